// The sample install, logged in as the sample user, opens every screen the
// program registers: each one is created, shown and left to run its opening
// work, and none shows a message box or lets an exception out. The list of
// screens is the factory registry itself, so a new screen is covered as soon
// as it is registered.
#include "app/RegistroTelas.h"
#include "shell/Comum.h"
#include "shell/Inicializacao.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/MenuPrincipal.h"
#include "shell/PainelCtrl.h"
#include "closing/MenuOpcoes.h"
#include "delivery_app/MenuAcessoDadosApp.h"
#include "orders/LancamentoPedidos.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/Telas.h"
#include "support/InstalacaoAmostra.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// What a screen says on opening by design with the sample data.
struct Esperado {
    const char* classe;
    const char* tipo;   // as the scripted responder records it; "dialogo" for a dialog run
    const char* texto;
};
const Esperado kEsperados[] = {
    // Order entry asks which printer the orders go to as it opens.
    {"TVendasLancPedidosTovaldineForm1", "dialogo", "QPrintDialog"},
};

QStringList Esperados(const QString& classe)
{
    QStringList r;
    for (const Esperado& e : kEsperados)
        if (e.classe && classe == QLatin1String(e.classe))
            r << QStringLiteral("%1: %2").arg(QLatin1String(e.tipo), QString::fromUtf8(e.texto));
    return r;
}

// Lets the screen run what it does once shown (timers of zero, deferred loads).
void Processar(int ms)
{
    QDeadlineTimer fim(ms);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!fim.hasExpired());
}

// A window of its own that blocks (a dialog run with exec outside the shell's
// runner) is noted and closed, so one screen cannot hold the run.
class VigiaModal {
public:
    explicit VigiaModal(const QPointer<QWidget>* propria = nullptr)
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this, propria] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || (propria && modal == propria->data())) return;
            janelas << QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            else modal->close();
        });
        timer_.start();
    }
    QStringList janelas;

private:
    QTimer timer_;
};

// The caption of each "not available" placeholder shown, the rest forgotten.
QStringList Indisponiveis(test::ScriptedMessages& msgs)
{
    QStringList r;
    for (const auto& m : msgs.shown)
        if (m.text.endsWith(telas::TextoTelaNaoDisponivel({})) || m.text.startsWith("Tela não disponível"))
            r << m.text.section("\r\n", 0, 0);
    msgs.clear();
    return r;
}

class TelasAmostra : public test::InstalacaoAmostra {
protected:
    // Starts the sample install and logs in as the sample user.
    void Entrar(test::ScriptedMessages& msgs)
    {
        ConfiguracaoInicio cfg;
        cfg.caminhoPrograma = CaminhoOficialPrograma();
        cfg.CriarModulosDados = [] { return CriarModulosDados(); };
        cfg.Passos = [] {
            PassosInicio p = PassosReais();
            p.MostrarLogin = [](QWidget*) { return std::pair<QString, QString>{"admin", "admin"}; };
            return p;
        };
        cfg.RegistrarTelas = RegistrarTelas;
        cfg.executarLaco = false;
        ASSERT_EQ(ExecutarOrlavo(cfg), 0);
        ASSERT_EQ(UsuarioLogado, "admin");
        ASSERT_NE(Painel(), nullptr);
        Processar(50);
        ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0].text.toStdString();
    }
    // The main window's work area.
    static QWidget* Painel()
    {
        auto* menu = qobject_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data());
        return menu ? menu->Panel2 : nullptr;
    }
};

TEST_F(TelasAmostra, CadaTelaRegistradaAbreSemCaixaDeMensagem)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* painel = Painel();
    const QStringList classes = telas::Fabricas();
    ASSERT_GT(classes.size(), 40);
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        msgs.clear();
        QPointer<QWidget> tela;
        QStringList dialogos;
        VigiaModal vigia(&tela);
        // Dialogs run through the shell are noted and cancelled.
        ExecutarDialogo = [&](QDialog& d) {
            dialogos << QStringLiteral("dialogo: ") + QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
        QString excecao;
        try {
            tela = telas::Criar(classe, painel);
            if (tela) {
                tela->show();
                Processar(150);
            }
        } catch (const std::exception& e) {
            excecao = QString::fromUtf8(e.what());
        } catch (...) {
            excecao = QStringLiteral("exceção desconhecida");
        }
        ExecutarDialogo = nullptr;
        EXPECT_TRUE(excecao.isEmpty()) << excecao.toStdString();
        EXPECT_FALSE(tela.isNull()) << "the factory made no screen";
        EXPECT_TRUE(vigia.janelas.isEmpty()) << vigia.janelas.join("; ").toStdString();
        QStringList ditos = dialogos;
        for (const auto& m : msgs.shown) ditos << m.kind + ": " + m.text;
        EXPECT_EQ(ditos, Esperados(classe)) << ditos.join("\n").toStdString();
        if (tela) {
            tela->close();
            delete tela.data();
        }
        telas::FecharFormularios();
        Processar(20);
    }
}

TEST_F(TelasAmostra, PainelEMenusSoMostramIndisponivelParaTelaNaoConstruida)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    VigiaModal vigia;
    ExecutarDialogo = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList indisponiveis;

    // Every option of the menus of options, each screen closed before the next.
    auto percorrerMenu = [&](QWidget* tela) {
        auto* menu = qobject_cast<closing::TMenuOpcoes*>(tela);
        if (!menu) return;
        for (QRadioButton* r : menu->Opcoes) {
            SCOPED_TRACE(r->text().toStdString());
            r->setChecked(true);
            menu->SpeedButton1Click();
            Processar(100);
            indisponiveis << Indisponiveis(msgs);
            for (QWidget* aberta : menu->TelasAbertas()) delete aberta;
            Processar(20);
        }
    };

    auto* painel = new TPainelCtrlTovaldineForm1(Painel());
    PainelCtrlTovaldineForm1 = painel;
    painel->show();
    for (QPushButton* b : {painel->btLancPedidos, painel->btCadClientes, painel->btRelatorios, painel->btFechamentos,
                           painel->btCadastros, painel->btNFNaoEmitidas, painel->btNotasFiscaisBoletos,
                           painel->btListaPedEntApp, painel->btJuntarRemessas, painel->btBaixaRemessas,
                           painel->btRetRemssaUnificada, painel->btHistoricoCliente, painel->btHistoricoVendInativo}) {
        SCOPED_TRACE(b->text().toStdString());
        painel->Abrir(b);
        Processar(100);
        indisponiveis << Indisponiveis(msgs);
        if (QPointer<QWidget> tela = painel->TelaAberta(b)) {
            percorrerMenu(tela);
            delete tela.data();
        }
        Processar(20);
    }
    delete painel;

    // The delivery-app menu, one option to a menu as the menu goes once used.
    for (int i = 0; i < 4; ++i) {
        auto* menu = qobject_cast<entregas::TMenuAcessoDadosAppForm1*>(telas::Criar("TMenuAcessoDadosAppForm1", Painel()));
        ASSERT_NE(menu, nullptr);
        QRadioButton* opcoes[] = {menu->RadioButton1, menu->RadioButton2, menu->RadioButton3, menu->RadioButton4};
        opcoes[i]->setChecked(true);
        QPointer<QWidget> tela = menu->SpeedButton1Click();
        Processar(100);
        indisponiveis << Indisponiveis(msgs);
        EXPECT_FALSE(tela.isNull()) << i;
        delete tela.data();
        delete menu;
    }
    ExecutarDialogo = nullptr;

    // Every tool of the order entry is installed: none falls to the placeholder.
    const pedidos::AcoesLancPedidos& a = pedidos::Acoes();
    const std::pair<const char*, const pedidos::AcoesLancPedidos::Acao*> ferramentas[] = {
        {"Concluir", &a.Concluir}, {"BuscarProdutos", &a.BuscarProdutos}, {"ListarPedidos", &a.ListarPedidos},
        {"TipoImpressora", &a.TipoImpressora}, {"CancelarPedido", &a.CancelarPedido},
        {"DevolverPedido", &a.DevolverPedido}, {"TrocarVendedor", &a.TrocarVendedor},
        {"ReimprimirPedido", &a.ReimprimirPedido}, {"NumeroPDCompra", &a.NumeroPDCompra},
        {"ReprocessarPedido", &a.ReprocessarPedido}, {"ReenviarMensagem", &a.ReenviarMensagem},
        {"ErrosEmissao", &a.ErrosEmissao}, {"LerMensagens", &a.LerMensagens}, {"MensagemPorId", &a.MensagemPorId},
        {"Mensagens", &a.Mensagens}, {"PedidosExistentes", &a.PedidosExistentes}};
    for (const auto& [nome, acao] : ferramentas) EXPECT_TRUE(bool(*acao)) << nome;

    // Every button and option opens a built screen.
    EXPECT_EQ(indisponiveis, QStringList{});
}

} // namespace
