/*
 * Runs the program's start-up: checks the path and the single instance, sets the locale, creates
 * the main window and data modules, then enters the message loop. PassosReais packs the real
 * start-up actions as functions, and ExecutarOrlavo hands the main window whichever set the
 * configuration supplies. The steps share the global MD, so those that use it must wait until the
 * data modules exist.
 */
#include "shell/Inicializacao.h"

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ui/Traducoes.h"
#include "shell/Complementos.h"
#include "shell/EmpresaPadrao.h"
#include "shell/Login.h"
#include "shell/ModuloDados.h"
#include "shell/PausaEmissor.h"
#include "shell/Comum.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>

namespace orlavo::shell {

QString CaminhoOficialPrograma()
{
    QString p = paths::map("C:\\Orlavo\\Orlavo.exe");
#ifndef _WIN32
    // Removes the four characters of ".exe".
    p.chop(4);   // programs carry no extension here
#endif
    return p;
}

// The file name is compared too, so a renamed program in the right folder is refused as well.
bool NaPastaOficial(const QString& caminho)
{
    return QFileInfo(caminho).absoluteFilePath().compare(CaminhoOficialPrograma(), Qt::CaseInsensitive) == 0;
}

QString TextoForaDaPastaOficial(const QString& pastaAtual)
{
    return QStringLiteral("O CRM está sendo executado fora da pasta oficial de instalação.\r\n\r\n")
         + "Pasta atual: " + pastaAtual + "\r\n"
         + "Pasta correta: " + paths::installRoot() + "/\r\n\r\n"
         + "O sistema será encerrado.";
}

// The functions look up MD and the other globals when called, not when built here, so this set can
// be made before the data modules are created.
PassosInicio PassosReais()
{
    PassosInicio p;
    p.AjustarCamposCadEmpresas = [] { AjustarCamposCadEmpresas(); };
    p.VerAtualizacoes = [] { VerAtualizacoes(); };
    p.AtualizacaoEmAndamento = [] { return AtualizacaoEmAndamento; };
    p.ExistemUsuarios = [] {
        db::Query& q = *MD->QyPermissoes;
        // Closing first makes Open run the query afresh, and the query is left closed afterwards.
        q.Close();
        q.Open();
        const bool tem = !q.IsEmpty();
        q.Close();
        return tem;
    };
    p.MostrarLogin = [](QWidget* parent) {
        TLoginForm1 login(parent);
        // The global points to a local form, so it is valid only while the dialog runs and is
        // cleared before the form is destroyed. The typed texts are copied out while the form
        // still exists.
        LoginForm1 = &login;
        login.exec();
        LoginForm1 = nullptr;
        return std::pair{login.Edit1->text(), login.Edit2->text()};
    };
    p.Autenticar = [](const QString& usuario, const QString& senha) {
        auto u = ConferirLogin(*MD->ZConnection1, usuario, senha);
        // A failed check returns before any user is applied, so the logged-in state stays as it
        // was.
        if (!u) return false;
        AplicarUsuarioLogado(*MD->ZConnection1, *u, usuario);
        return true;
    };
    p.VincularBancoDistribuidora = [](int n) { MD->VincularBancoDistribuidora(n); };
    // Reads UsuarioLogado at the time of the call, so it belongs after a successful login. Without
    // a connection it does nothing.
    p.RetomarEmissorPausado = [] {
        if (MD && MD->ZConnection1)
            RetomarPausaAbandonadaNoInicio(*MD->ZConnection1, UsuarioLogado, ObterNomeComputador().toUpper());
    };
    p.CarregarParametrosBackup = [] { LerParametrosBackup(); };
    p.DadosEmpresaPadrao = [] { return DadosEmpresaPadrao; };
    // Queued because quit has no effect before the message loop runs; the posted call waits until
    // the loop can take it.
    p.TerminarAplicacao = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    return p;
}

// The order matters: both refusals return 0 before any window or data module exists.
int ExecutarOrlavo(ConfiguracaoInicio cfg)
{
    const QString programa = cfg.caminhoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : cfg.caminhoPrograma;
    // 1. Only the installed program runs.
    if (!NaPastaOficial(programa)) {
        Aviso(TextoForaDaPastaOficial(QFileInfo(programa).absolutePath() + "/"));
        return 0;
    }
    // 2. Regional formats: "." thousands, "," decimals, "DD/MM/YYYY" dates.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The toolkit's own texts (standard buttons, file dialog) in Portuguese.
    ui::CarregarTraducoesQt();
    // 3. One instance per user, held while the program runs.
    platform::SingleInstance instancia;
    // The lock is a local object, so it lasts until this function returns, past the end of the
    // message loop.
    if (!instancia.acquire("Orlavo.exe")) {
        ShowMessage("O sistema já está aberto!");
        return 0;
    }
    // 4. The application's title.
    QApplication::setApplicationName("Orlavo");
    QApplication::setApplicationDisplayName("Orlavo");
    if (cfg.RegistrarTelas) cfg.RegistrarTelas();
    // 5. The main window first, then the data modules in their order.
    PassosInicio passos = cfg.Passos ? cfg.Passos() : PassosInicio{};
    auto* janela = new TMenuPrincipalForm1(passos);
    // A data module that fails is reported, one message each, and start-up goes on.
    if (cfg.CriarModulosDados)
        for (const QString& falha : cfg.CriarModulosDados()) messages().error(falha);
    // Shown only after the data modules are created, because its first show reads through them.
    janela->show();
    if (cfg.AvisosDepoisDaJanela) {
        const QStringList avisos = cfg.AvisosDepoisDaJanela();
        if (!avisos.isEmpty()) ShowMessage(avisos.join(QStringLiteral("\r\n")));
    }
    // Without the loop the window stays open and alive when this returns.
    if (!cfg.executarLaco) return 0;
    // 6. The message loop.
    const int r = QApplication::exec();
    // Widgets must be destroyed while the QApplication still exists, and here it does.
    delete janela;
    return r;
}

} // namespace orlavo::shell
