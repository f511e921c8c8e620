// Program entry: the shell's start-up with the real data modules, login and
// update check, and the screens of every subsystem registered.
#include "app/RegistroTelas.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/Complementos.h"
#include "shell/EmpresaPadrao.h"
#include "shell/Inicializacao.h"
#include "shell/Login.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"

#include <QApplication>
#include <QLineEdit>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

PassosInicio passosReais()
{
    PassosInicio p;
    p.AjustarCamposCadEmpresas = [] { AjustarCamposCadEmpresas(); };
    p.VerAtualizacoes = [] { VerAtualizacoes(); };
    p.AtualizacaoEmAndamento = [] { return AtualizacaoEmAndamento; };
    p.ExistemUsuarios = [] {
        db::Query& q = *MD->QyPermissoes;
        q.Close();
        q.Open();
        const bool tem = !q.IsEmpty();
        q.Close();
        return tem;
    };
    p.MostrarLogin = [](QWidget* parent) {
        TLoginForm1 login(parent);
        LoginForm1 = &login;
        login.exec();
        LoginForm1 = nullptr;
        return std::pair{login.Edit1->text(), login.Edit2->text()};
    };
    p.Autenticar = [](const QString& usuario, const QString& senha) {
        auto u = ConferirLogin(*MD->ZConnection1, usuario, senha);
        if (!u) return false;
        AplicarUsuarioLogado(*MD->ZConnection1, *u, usuario);
        return true;
    };
    p.VincularBancoDistribuidora = [](int n) { MD->VincularBancoDistribuidora(n); };
    p.CarregarParametrosBackup = [] { LerParametrosBackup(); };
    p.DadosEmpresaPadrao = [] { return DadosEmpresaPadrao; };
    p.TerminarAplicacao = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::MessageBoxes caixas;
    setMessages(&caixas);

    ConfiguracaoInicio cfg;
    cfg.CriarModulosDados = [] { return CriarModulosDados(); };
    cfg.Passos = passosReais;
    cfg.RegistrarTelas = RegistrarTelas;
    const int r = ExecutarOrlavo(cfg);
    LiberarModulosDados();
    setMessages(nullptr);
    return r;
}
