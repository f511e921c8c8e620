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
#include "shell/MenuOpcoes.h"
#include "shell/MenuPrincipal.h"
#include "shell/PainelCtrl.h"
#include "delivery_app/MenuAcessoDadosApp.h"
#include "orders/LancamentoPedidos.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/Telas.h"
#include "PercursoTelas.h"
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

using test::Processar;
using test::VigiaModal;

class TelasAmostra : public test::PercursoTelas {};

} // namespace

TEST_F(TelasAmostra, CadaTelaRegistradaAbreSemCaixaDeMensagem)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    Percorrer(msgs, [&](test::TelaAberta& aberta) {
        EXPECT_TRUE(aberta.excecao.isEmpty()) << aberta.excecao.toStdString();
        EXPECT_FALSE(aberta.tela.isNull()) << "the factory made no screen";
        EXPECT_TRUE(aberta.janelas.isEmpty()) << aberta.janelas.join("; ").toStdString();
        QStringList ditos = aberta.dialogos;
        for (const auto& m : msgs.shown) ditos << m.kind + ": " + m.text;
        EXPECT_EQ(ditos, Esperados(aberta.classe)) << ditos.join("\n").toStdString();
    });
}

TEST_F(TelasAmostra, PainelEMenusSoMostramIndisponivelParaTelaNaoConstruida)
{
    test::ScriptedMessages msgs;
    Entrar(msgs);
    ASSERT_FALSE(HasFatalFailure());
    VigiaModal vigia;
    interacoes.dialogo = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList indisponiveis;

    // Every option of the menus of options, each screen closed before the next.
    auto percorrerMenu = [&](QWidget* tela) {
        auto* menu = qobject_cast<shell::TMenuOpcoes*>(tela);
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
    interacoes.dialogo = nullptr;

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
