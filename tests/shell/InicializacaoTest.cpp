/*
 * Runs the start sequence, ExecutarOrlavo, with its event loop off, against a temporary install
 * folder and hand-made steps, then reads the outcome from the scripted messages, the main window
 * and the global user and rights variables. The main window outlives the call through the global
 * MenuPrincipalForm1, so a test can go on to click its tree or show it again. Rights come from
 * ModulosUsuario, which a test may change between two clicks. The last test builds the control
 * panel by itself and follows its buttons as screens open and close.
 */
#include "TestApp.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Comum.h"
#include "shell/Inicializacao.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"
#include "support/ScriptedMessages.h"
#include "support/FabricaTelaTeste.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// Each test gets its own install root and starts with no user and no rights, because those globals
// would otherwise carry over from the test before.
class Inicio : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        paths::setInstallRoot(root.path());
        // The lock lives in the temporary root too, so an instance running elsewhere on the
        // machine does not make these starts fail.
        platform::SingleInstance::setLockFolder(root.path());
        ModulosUsuario.clear();
        UsuarioLogado.clear();
    }
    void TearDown() override
    {
        // ExecutarOrlavo leaves the window behind for the test to inspect, so it is destroyed
        // here. A start refused early leaves the pointer null, and deleting null does nothing.
        delete MenuPrincipalForm1.data();
    }

    // The start-up steps of a database with one user "ana"/"123" holding `modulos`.
    PassosInicio passos(bool temUsuarios, QStringList modulos, QString usuario = "ana", QString senha = "123")
    {
        PassosInicio p;
        // The steps run after this function has returned, so the lambdas copy its arguments
        // instead of referring to them.
        p.ExistemUsuarios = [=] { return temUsuarios; };
        p.MostrarLogin = [=](QWidget*) { return std::pair{usuario, senha}; };
        p.Autenticar = [=](const QString& u, const QString& s) {
            // The globals are filled only on a match; after a wrong password UsuarioLogado stays
            // as SetUp left it, empty.
            if (u != "ana" || s != "123") return false;
            UsuarioLogado = u;
            ModulosUsuario = modulos;
            return true;
        };
        // Fields are parted by bars: the first becomes CodEmpresaPadrao (7) and the next two are
        // shown in the window's Label5.
        p.DadosEmpresaPadrao = [] { return QString("7|TOVALDINE ALIMENTOS LTDA|TOVALDINE|"); };
        // Ending the program only raises a flag here, so the test process keeps running and can
        // check it.
        p.TerminarAplicacao = [this] { terminou = true; };
        return p;
    }

    // Starts from the official path, so the install folder check passes and the given steps decide
    // the rest. With the loop off the call returns once the start is done.
    int iniciar(PassosInicio p)
    {
        ConfiguracaoInicio cfg;
        cfg.caminhoPrograma = CaminhoOficialPrograma();
        cfg.Passos = [p] { return p; };
        cfg.executarLaco = false;
        return ExecutarOrlavo(cfg);
    }

    TMenuPrincipalForm1* janela() { return static_cast<TMenuPrincipalForm1*>(MenuPrincipalForm1.data()); }

    QTemporaryDir root;
    test::ScriptedMessages script;
    bool terminou = false;
};

// The tables the start could not create: one message, a line each, once the main window shows.
TEST_F(Inicio, TabelasNaoCriadasNumaMensagemDepoisDaJanela)
{
    bool janelaVisivel = false;
    ConfiguracaoInicio cfg;
    cfg.caminhoPrograma = CaminhoOficialPrograma();
    cfg.Passos = [p = passos(true, {})] { return p; };
    cfg.AvisosDepoisDaJanela = [&] {
        // Records whether the window is already visible at the moment the warnings are asked for,
        // which is what fixes the order.
        janelaVisivel = janela() && janela()->isVisible();
        return QStringList{"Não foi possível criar a tabela A no banco de dados principal: causa 1",
                           "Não foi possível criar a tabela B no banco de dados principal: causa 2"};
    };
    cfg.executarLaco = false;
    EXPECT_EQ(ExecutarOrlavo(cfg), 0);
    EXPECT_TRUE(janelaVisivel);
    ASSERT_FALSE(script.shown.empty());
    EXPECT_EQ(script.last(), "Não foi possível criar a tabela A no banco de dados principal: causa 1\r\n"
                             "Não foi possível criar a tabela B no banco de dados principal: causa 2");
    // Two lines but one match: both tables came in the same message, not one box each.
    EXPECT_EQ(script.texts().filter("Não foi possível criar a tabela").size(), 1);
}

TEST_F(Inicio, RefusesToRunOutsideTheInstallFolder)
{
    ConfiguracaoInicio cfg;
    cfg.caminhoPrograma = "/tmp/outro/orlavo";
    cfg.executarLaco = false;
    // A refused start also returns 0, so the refusal is told by the single warning and the window
    // that was never created.
    EXPECT_EQ(ExecutarOrlavo(cfg), 0);
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].kind, "warning");
    EXPECT_EQ(script.last(), "O CRM está sendo executado fora da pasta oficial de instalação.\r\n\r\n"
                             "Pasta atual: /tmp/outro/\r\nPasta correta: " + root.path() + "/\r\n\r\n"
                             "O sistema será encerrado.");
    EXPECT_TRUE(MenuPrincipalForm1.isNull());
    // The comparison ignores letter case.
    EXPECT_TRUE(NaPastaOficial(CaminhoOficialPrograma().toUpper().replace(root.path().toUpper(), root.path())));
}

TEST_F(Inicio, ASecondInstanceIsRefused)
{
    // Must stay in scope for the whole test: it holds the lock that the start below runs into.
    platform::SingleInstance primeira;
    ASSERT_TRUE(primeira.acquire("Orlavo.exe"));
    EXPECT_EQ(iniciar(passos(true, {})), 0);
    EXPECT_EQ(script.last(), "O sistema já está aberto!");
    EXPECT_TRUE(MenuPrincipalForm1.isNull());
}

TEST_F(Inicio, WithoutUsersTheMenuStaysClosedAndModulesAreDenied)
{
    iniciar(passos(false, {}));
    ASSERT_NE(janela(), nullptr);
    EXPECT_TRUE(script.contains("Não foi definido nenhuma permissões de usuário!"));
    EXPECT_FALSE(janela()->MenuLateralAberto());
    EXPECT_EQ(CodEmpresaPadrao, 7);
    EXPECT_EQ(janela()->Label5->text(), "TOVALDINE ALIMENTOS LTDA | TOVALDINE");
    // The answer is left in the global ModuloPermitido rather than returned. With an empty rights
    // list it must be false.
    VerificarPermissaoModulo("Cadastro de Clientes");
    EXPECT_FALSE(ModuloPermitido);
}

TEST_F(Inicio, AWrongPasswordEndsTheProgram)
{
    iniciar(passos(true, {}, "ana", "errada"));
    EXPECT_TRUE(script.contains("Usuário ou senha inválido!"));
    EXPECT_TRUE(terminou);
    EXPECT_TRUE(UsuarioLogado.isEmpty());
}

TEST_F(Inicio, InstallFolderIsCleanedOfPdfAndXmlFilesOnly)
{
    // b.XML checks that the extension is matched whatever its case, and c.txt that other files
    // stay. Each QFile closes at the end of its turn, before the cleaning runs.
    for (const char* f : {"a.pdf", "b.XML", "c.txt"}) { QFile x(root.filePath(f)); ASSERT_TRUE(x.open(QIODevice::WriteOnly)); }
    QDir(root.path()).mkpath("PDF");
    { QFile x(root.filePath("PDF/d.pdf")); ASSERT_TRUE(x.open(QIODevice::WriteOnly)); }
    // The cleaning covers the top of the install folder only, so PDF/d.pdf survives.
    iniciar(passos(true, {"Cadastro de Clientes"}));
    EXPECT_FALSE(QFile::exists(root.filePath("a.pdf")));
    EXPECT_FALSE(QFile::exists(root.filePath("b.XML")));
    EXPECT_TRUE(QFile::exists(root.filePath("c.txt")));
    EXPECT_TRUE(QFile::exists(root.filePath("PDF/d.pdf")));
}

TEST_F(Inicio, APauseAKilledMergeLeftIsCheckedOnceAfterTheLogin)
{
    // The check itself (stale pause resumed, the operator's kept) is the
    // collection tests' (PausaEmissorTest).
    PassosInicio p = passos(true, {});
    QStringList usuarios;
    // Noting the user at the time of the call shows the order: "ana" can be there only if the
    // login came first.
    p.RetomarEmissorPausado = [&] { usuarios << UsuarioLogado; };
    iniciar(p);
    EXPECT_EQ(usuarios, QStringList{"ana"});
    // Calling FormShow directly runs the check a second time; hiding and showing the window after
    // that must not add a third.
    janela()->FormShow();
    EXPECT_EQ(usuarios.size(), 2);
    janela()->hide();
    janela()->show();
    EXPECT_EQ(usuarios.size(), 2);
    // Only checks that the real steps supply this function; it is not called.
    EXPECT_TRUE(PassosReais().RetomarEmissorPausado);
}

TEST_F(Inicio, TreeClicksCheckTheModuleAndEmbedTheScreen)
{
    // Static because its address is handed to the registry, which this test does not clear when it
    // ends.
    static QPointer<QWidget> CadClientesForm1;
    telas::RegistrarGlobal("CadClientesForm1", &CadClientesForm1);
    test::FabricaTelaTeste clientes("TCadClientesForm1", [](QWidget* p) { auto* w = new QWidget(p); w->resize(200, 100); return w; });
    iniciar(passos(true, {"Cadastro de Vendedores"}));
    // Replaces the real focus test, so the result does not depend on whether the window system
    // gave the tree the focus.
    janela()->ArvoreTemFoco = [] { return true; };
    EXPECT_TRUE(janela()->MenuLateralAberto());

    // The only right held is for another register, so the click is refused before a screen is
    // made.
    janela()->TreeView1Click(1);
    EXPECT_EQ(script.last(), "Acesso negado!");
    EXPECT_TRUE(CadClientesForm1.isNull());

    ModulosUsuario = {"cadastro de clientes"};   // captions match without regard to case
    janela()->TreeView1Click(1);
    ASSERT_FALSE(CadClientesForm1.isNull());
    EXPECT_EQ(CadClientesForm1->parentWidget(), janela()->Panel2);

    // The control panel hides the menu and frees the register first.
    janela()->TreeView1Click(6);
    EXPECT_TRUE(CadClientesForm1.isNull());
    EXPECT_FALSE(PainelCtrlTovaldineForm1.isNull());
    EXPECT_FALSE(janela()->MenuLateralAberto());
    PainelCtrlTovaldineForm1->close();
    // The closed screen is deleted later through a posted event, and no event loop runs here, so
    // that event is delivered by hand. The menu is expected open again after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela()->MenuLateralAberto());

    // Without the focus on the tree a click only frees the open screens.
    janela()->ArvoreTemFoco = [] { return false; };
    janela()->TreeView1Click(1);
    EXPECT_TRUE(CadClientesForm1.isNull());
}

TEST(PainelCtrl, ScreensHoldTheirButtonsUntilTheyClose)
{
    test::qtApp();
    test::ScriptedMessages script;
    test::FabricaTelaTeste pedidos("TVendasLancPedidosTovaldineForm1", [](QWidget* p) { return new QWidget(p); });
    test::FabricaTelaTeste clientes("TCadClientesForm1", [](QWidget* p) { return new QWidget(p); });
    // This factory throws, to show that the panel catches the failure and turns its text into a
    // message.
    test::FabricaTelaTeste remessas("TMenuJuntarRemessaForm1", [](QWidget*) -> QWidget* { throw std::runtime_error("falhou"); });
    // With just this right the order entry opens as well, while btJuntarRemessas is refused until
    // its module is added further down.
    ModulosUsuario = {"Cadastro de Clientes"};
    TPainelCtrlTovaldineForm1 painel;

    painel.Abrir(painel.btLancPedidos);
    QWidget* pedido = painel.PedidoAberto();
    ASSERT_NE(pedido, nullptr);
    EXPECT_FALSE(painel.btRelatorios->isEnabled());
    EXPECT_FALSE(painel.SpeedButton0->isEnabled());
    EXPECT_TRUE(painel.btCadClientes->isEnabled());
    painel.Abrir(painel.btLancPedidos);                 // guarded: still the same one
    EXPECT_EQ(painel.PedidoAberto(), pedido);

    painel.Abrir(painel.btCadClientes);
    QWidget* cad = painel.TelaAberta(painel.btCadClientes);
    ASSERT_NE(cad, nullptr);
    // Opening a second screen hides the order entry without closing it, so the same widget can
    // come back when the second one goes.
    EXPECT_TRUE(pedido->isHidden());
    cad->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pedido->isHidden());
    EXPECT_FALSE(painel.btRelatorios->isEnabled());     // still held by the order entry
    EXPECT_TRUE(painel.btCadClientes->isEnabled());

    pedido->close();
    // The buttons are freed when the screen is gone, so the pending deletion has to be delivered
    // before they are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(painel.btRelatorios->isEnabled());
    EXPECT_TRUE(painel.SpeedButton0->isEnabled());

    // A denied module and a screen that fails to open leave the column enabled.
    painel.Abrir(painel.btJuntarRemessas);
    EXPECT_EQ(script.last(), "Acesso negado!");
    ModulosUsuario << "Juntar Remessas";
    // Now the right is there and the factory is reached; its exception text is shown and no button
    // stays held.
    painel.Abrir(painel.btJuntarRemessas);
    EXPECT_EQ(script.last(), "falhou");
    EXPECT_TRUE(painel.btLancPedidos->isEnabled());
    EXPECT_TRUE(painel.SpeedButton0->isEnabled());
}

} // namespace
