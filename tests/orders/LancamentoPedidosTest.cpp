/*
 * Exercises the order entry form through its buttons, labels and model, then compares the widgets,
 * the local item list, the main database and the messages shown. The fixture installs replacement
 * actions first and builds the form afterwards, since the form asks for the printer while it
 * starts. Tests usually call localizar to fill the customer grid, then wait longer than the
 * debounce interval, because selecting a row reloads items and flags with a delay. Later tests
 * host the form in the control panel, and the grid colours are checked as a plain function without
 * a form.
 */
#include "orders/Bonificacao.h"
#include "orders/LancamentoPedidos.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "shell/PainelCtrl.h"

#include "PedidosFixture.h"

#include "platform/Regional.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {

// Gives the tests a live form over prepared databases. The replacement product search reads the
// fixture's own fields, so form, hooks and databases have to be taken down in that order.
class LancamentoPedidosTela : public PedidosFixture {
protected:
    void SetUp() override
    {
        // Calls the DbFixture step by name and leaves the preparation to Preparar below; both have
        // to finish before the form is built, because the form reads sellers and settings from the
        // databases.
        DbFixture::SetUp();
        Preparar(true);
        // Assigning an empty set drops hooks left by an earlier test. The printer hook must be in
        // place before the form exists: the first status panel already reads "Impressora: PDF"
        // without any click.
        Acoes() = {};
        Acoes().EscolherImpressora = [] { return std::optional<QString>("PDF"); };
        // Product search: adds the chosen item the way the search does.
        Acoes().BuscarProdutos = [this](TLancamentoPedidos& p) {
            // This is the shared local item dataset, the same table the tests read back through
            // local(), so an item appended here reaches the form's totals.
            db::Query& it = *shell::MD_SQLite->QyListaItensPD;
            const int lanc = ProximoNumeroLanc();
            it.Append();
            it.FieldByName("NumeroVenda").AsInteger(p.NumeroVendaSelecionado());
            it.FieldByName("NumeroLanc").AsInteger(lanc);
            it.FieldByName("CodGrupo").AsString("70");
            it.FieldByName("CodProduto").AsString(produto);
            it.FieldByName("Descricao").AsString("PRODUTO");
            it.FieldByName("Unidade").AsString("PC");
            // The parse result is dereferenced unchecked, so quantidade must hold a valid number,
            // with a comma as the decimal sign.
            it.FieldByName("Quantidade").AsCurrency(*Currency::parse(quantidade.toStdString()));
            it.FieldByName("ValorUnitItem").AsCurrency(*Currency::parse("18,9"));
            it.FieldByName("Desconto").AsCurrency(Currency());
            it.FieldByName("Bonificado").AsString("N");
            it.Post();
            AplicarBonificacao(lanc, it.FieldByName("Quantidade").AsCurrency());
        };
        // Without a parent widget the unique_ptr is the form's sole owner.
        tela = std::make_unique<TVendasLancPedidosTovaldineForm1>(nullptr);
        tela->show();
        esperar(20);
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and databases it works with still exist.
        tela.reset();
        // The search hook captures this fixture, and Acoes() outlives the test, so a hook left
        // behind would point to a destroyed object.
        Acoes() = {};
        PedidosFixture::TearDown();
    }
    TLancamentoPedidos& p() { return tela->Pedido(); }
    // Runs a search for today's date. A failed ASSERT leaves only this helper, and the calling
    // test carries on with the grid as it was.
    void localizar(const QString& vendedor)
    {
        ASSERT_TRUE(p().EscolherVendedor(vendedor));
        tela->DateTimePicker1->setDate(QDate::currentDate());
        tela->SpeedButton1->click();
    }
    // Gives 0 when no customer has this CNPJ, because value(0) of an empty list is an empty string
    // and toInt() turns that into 0.
    int codCliente(const char* cnpj)
    {
        return linhas(principal(), QString("SELECT CODCLIENTE FROM CadClientes WHERE CPF_CNPJ = '%1'").arg(cnpj))
            .value(0).toInt();
    }

    std::unique_ptr<TVendasLancPedidosTovaldineForm1> tela;
    // Product and quantity are read when the hook runs, not when it is installed, so a test can
    // change them before it clicks the search button.
    QString produto = "7001";
    QString quantidade = "10";
};

} // namespace

// Follows one order from the choice of seller to the details view and back, with each stage
// relying on the one before it.
TEST_F(LancamentoPedidosTela, DoVendedorAoPedidoRecalculado)
{
    EXPECT_EQ(tela->StatusBar1[0]->text(), QString("Impressora: PDF"));
    EXPECT_EQ(p().VersaoFaturamentoAtual, 2);
    const QStringList nomes = p().NomesVendedores();
    EXPECT_TRUE(nomes.contains("MARCOS ROTA NORTE-V"));
    EXPECT_TRUE(nomes.contains("JULIANA ATENDIMENTO-A"));
    EXPECT_TRUE(nomes.contains("PEDIDO CANCELADO-V"));

    localizar("MARCOS ROTA NORTE-V");
    EXPECT_EQ(tela->StatusBar1[1]->text(), QString("Total de Clientes: 2"));
    // The extra 150 ms is a margin over the debounce timer; the selected customer's flags and
    // items are loaded only when that timer fires.
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    const int cli = codCliente("44.555.666/0001-81");
    // A customer without an order stands in the grid as a placeholder whose order number is the
    // negated customer code: code 12 would give -12.
    EXPECT_EQ(p().NumeroVendaSelecionado(), -cli);
    EXPECT_TRUE(tela->SpeedButton3->isEnabled());          // no overdue bills
    EXPECT_FALSE(tela->Panel3->isHidden());                // special prices
    EXPECT_TRUE(tela->SpeedButton5->isEnabled());

    tela->SpeedButton7->click();                           // product search adds 10 cheese breads
    EXPECT_EQ(linhas(local(), "SELECT NumeroLanc, CodProduto, Quantidade, Bonificado FROM ListaItensPD "
                              "ORDER BY NumeroLanc"),
              (QStringList{"1|7001|10|N", "2|7002|1|S"}));
    // 10 x 18,90 = 189,00; ICMS-ST on a base of 189,00 x 1,4 at 18 % less the own 34,02 = 13,61.
    // "Total Geral" is the amount the store writes; the ICMS-ST is shown beside it.
    EXPECT_EQ(tela->Label9->text(), QString("Qtde. Produtos: 11 | Total Geral: R$ 189,00 | ICMS-ST: R$ 13,61"));
    // The row total includes the tax, 189,00 + 13,61 = 202,61, whereas the label keeps the two
    // amounts apart. The bonus row has zero in both columns, yet its piece counts in the label's
    // 11 products.
    EXPECT_EQ(linhas(local(), "SELECT ValorTotalItem, ValorICMSST FROM ListaItensPD ORDER BY NumeroLanc"),
              (QStringList{"202,61|13,61", "0|0"}));
    // The third panel is where a failed tax calculation is reported, so an empty text means that
    // both rows were calculated.
    EXPECT_TRUE(tela->StatusBar1[2]->text().isEmpty());

    tela->SpeedButton3->click();                           // AVANÇAR to the details
    EXPECT_EQ(p().PassoPedido, -2);
    EXPECT_TRUE(tela->PanelLancProd->isHidden());
    EXPECT_FALSE(tela->PanelDetPedido->isHidden());
    // The date box starts at tomorrow, written in the regional date format.
    EXPECT_EQ(tela->MaskEdit1->text(), regional::formatDate(QDate::currentDate().addDays(1)));
    EXPECT_TRUE(tela->SpeedButton2->isEnabled());
    EXPECT_GE(tela->DBLookupComboBox2->count(), 2);       // the attendants

    // Empties the record so that the comparison below proves the click produced exactly one
    // message.
    msgs.clear();
    tela->SpeedButton2->click();                           // CONCLUIR comes with the order storing
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("CONCLUIR\r\n\r\nEsta tela ainda não está disponível.")});

    tela->SpeedButton4->click();                           // VOLTAR
    EXPECT_EQ(p().PassoPedido, 0);
    EXPECT_FALSE(tela->PanelLancProd->isHidden());
}

// Checks that quick row changes are joined into one reload, which uses the row selected last.
TEST_F(LancamentoPedidosTela, VariasMudancasRapidasUmaRecarga)
{
    localizar("MARCOS ROTA NORTE-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    int recargas = 0;
    // Connected after the first load has settled, so the counter sees only reloads caused by the
    // selections below.
    QObject::connect(&p(), &TLancamentoPedidos::listasReabertas, [&] { ++recargas; });
    const int antes = p().FDataChangeVersao;
    p().SelecionarLinha(2);
    // The pauses have to stay shorter than the debounce interval; otherwise a reload would slip in
    // between and the zero check below would fail.
    esperar(50);
    p().SelecionarLinha(1);
    esperar(50);
    p().SelecionarLinha(2);
    EXPECT_EQ(recargas, 0);
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    EXPECT_EQ(recargas, 1);
    // The version rises with every selection, not with every reload: three selections add 3 while
    // the reload counter stops at 1.
    EXPECT_EQ(p().FDataChangeVersao, antes + 3);
    // Rows count from 1, so row 2 is the second of this seller's two customers.
    EXPECT_EQ(p().NumeroVendaSelecionado(), -codCliente("55.666.777/0001-81"));
}

TEST_F(LancamentoPedidosTela, TitulosVencidosBloqueiamOAvanco)
{
    const int cli = codCliente("66.777.888/0001-81");
    // A bill hangs on an order rather than on the customer, so an order this customer already has
    // is looked up first.
    const QString numero = linhas(principal(), QString("SELECT NUMEROVENDA FROM Vendas WHERE NUMEROCLI = %1").arg(cli)).value(0);
    // Due ten days ago and unpaid, which makes it overdue. It is stored before the search because
    // the check runs when the customer's row is loaded.
    executar(principal(), "INSERT INTO CTRLBOLETO (NUMEROVENDA, CODEMPRESA, NUMEROFAT, NOSSONUMERO, VENCIMENTOFAT, "
                          "VALORFAT, PAGO) VALUES (?, 1, 'F-1', '0001', ?, 117.3, 'N')",
             {numero.toInt(), QDate::currentDate().addDays(-10)});
    localizar("SILVIA ROTA SUL-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    EXPECT_FALSE(tela->SpeedButton3->isEnabled());
    ASSERT_FALSE(msgs.shown.empty());
    // With the texts joined, startsWith requires the notice about overdue bills to be the first
    // message shown.
    EXPECT_TRUE(msgs.texts().join("\n").startsWith(QString::fromUtf8("Este cliente possui pendências financeiras:")));
}

TEST_F(LancamentoPedidosTela, FalhaDoMotorNaLinhaDeStatusSemCaixa)
{
    // Replaces the tax engine with one that refuses each item, and does so before an item is
    // added, so the recalculation meets the failure.
    p().motor = [](const ItemParaMotor&) { return RespostaMotor{false, "Regra fiscal ausente."}; };
    localizar("MARCOS ROTA NORTE-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    // Drops messages from loading the customer, so the empty check concerns only the added
    // product.
    msgs.clear();
    tela->SpeedButton7->click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(tela->StatusBar1[2]->text().contains("Regra fiscal ausente.")) << tela->StatusBar1[2]->text().toStdString();
    // Quantity and total do not depend on the engine: 10 x 18,90 is still 189,00 and the bonus
    // piece still counts. Only the ICMS-ST part disappears from the text.
    EXPECT_EQ(tela->Label9->text(), QString("Qtde. Produtos: 11 | Total Geral: R$ 189,00"));
}

// Deleting works on the local copy of the items; the stored order keeps its row in the main
// database.
TEST_F(LancamentoPedidosTela, ExcluirProdutoMudaSoAListaLocal)
{
    const int cli = codCliente("44.555.666/0001-81");
    executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, STATUS, "
                          "TOTALGERAL) VALUES (9001, ?, 'X', ?, ?, 'PD', 0, 37.8)",
             {cli, QDate::currentDate(), QDate::currentDate()});
    // The order is tied to the seller by the bare name; the "-V" ending belongs to the entry in
    // the list of sellers.
    executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (9001, 'MARCOS ROTA NORTE')");
    executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, QUANTIDADE, "
                          "VALORUNITITEM, VALORTOTALITEM) VALUES (9001, 1, '70', '7003', 2, 18.9, 37.8)");
    localizar("MARCOS ROTA NORTE-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    p().SelecionarLinha(2);   // placeholders (no issue date) come first
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    ASSERT_EQ(p().NumeroVendaSelecionado(), 9001);
    EXPECT_FALSE(tela->SpeedButton3->isEnabled());         // an order with items waits for the search
    // Queues a "yes" for the question asked before the deletion.
    msgs.confirmations = {true};
    p().ExcluirProduto();
    EXPECT_EQ(contar(local(), "ListaItensPD"), 0);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VendasItens WHERE NUMEROVENDA = 9001"), QStringList{"1"});
    // The totals are worked out again after the deletion, so an emptied list shows zeros instead
    // of the old 37,80.
    EXPECT_EQ(tela->Label9->text(), QString("Qtde. Produtos: 0 | Total Geral: R$ 0,00"));
}

TEST_F(LancamentoPedidosTela, CopiaAutomaticaDoUltimoPedido)
{
    const int cli = codCliente("66.777.888/0001-81");
    // The flag has to be set before the search, since the copy is made while the customer's row
    // loads.
    executar(principal(), "INSERT INTO CadClientesLemb (CODCLIENTE, CLIPROCPEDAUTOMATICO) VALUES (?, TRUE)", {cli});
    localizar("SILVIA ROTA SUL-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    // The copy does not create an order: the number stays the negative placeholder, and the copied
    // items carry it too.
    ASSERT_EQ(p().NumeroVendaSelecionado(), -cli);
    const QStringList copiados{"-" + QString::number(cli) + "|1|7001|5|19059090|1706200|N",
                               "-" + QString::number(cli) + "|2|7002|2,4|19059090|1706200|N"};
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, NumeroLanc, CodProduto, Quantidade, NCM, CEST, Bonificado "
                              "FROM ListaItensPD ORDER BY NumeroLanc"),
              copiados);
    EXPECT_FALSE(tela->SpeedButton3->isEnabled());   // an order with items
    // Selecting the row again does not copy the order a second time (the
    // copy goes only into an order without items).
    p().DataSource1DataChange();
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    // A second copy would leave four rows here.
    EXPECT_EQ(contar(local(), "ListaItensPD"), 2);
}

TEST_F(LancamentoPedidosTela, PedidosCanceladosTravamAsAcoes)
{
    // No wait is needed, because the search itself switches these buttons rather than the delayed
    // reload.
    localizar("PEDIDO CANCELADO-V");
    EXPECT_FALSE(tela->SpeedButton13->isEnabled());
    EXPECT_FALSE(tela->SpeedButton10->isEnabled());
    // An empty name lifts the seller filter: 3 customers are found, against 2 for MARCOS alone.
    localizar("");
    EXPECT_TRUE(tela->SpeedButton13->isEnabled());
    EXPECT_EQ(tela->StatusBar1[1]->text(), QString("Total de Clientes: 3"));
}

TEST_F(LancamentoPedidosTela, PainelDeControleAbreOLancamento)
{
    // The panel can open the order entry only after its screens are registered.
    RegistrarTelasPedidos();
    shell::TPainelCtrlTovaldineForm1 painel;
    painel.show();
    painel.Abrir(painel.btLancPedidos);
    EXPECT_TRUE(qobject_cast<TVendasLancPedidosTovaldineForm1*>(painel.PedidoAberto()));
    EXPECT_FALSE(painel.btLancPedidos->isEnabled());
    painel.Abrir(painel.btLancPedidos);                   // one at a time
    EXPECT_EQ(painel.findChildren<TVendasLancPedidosTovaldineForm1*>().size(), 1);
    painel.PedidoAberto()->close();
    // close() merely schedules the deletion. Sending the DeferredDelete events runs it at once,
    // and the button is enabled again only when the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(painel.btLancPedidos->isEnabled());
}

// The order entry's side menu opens inside it: the panel's button column
// stays where it is and nothing is drawn over it; the order entry keeps
// filling the work area.
TEST_F(LancamentoPedidosTela, MenuLateralAbreDentroDoLancamentoSemCobrirOsBotoesDoPainel)
{
    RegistrarTelasPedidos();
    shell::TPainelCtrlTovaldineForm1 painel;
    painel.resize(1280, 800);
    painel.show();
    painel.Abrir(painel.btLancPedidos);
    auto* pedido = qobject_cast<TVendasLancPedidosTovaldineForm1*>(painel.PedidoAberto());
    ASSERT_NE(pedido, nullptr);
    // Lets the layout settle, so the column measured next is its final position and can serve as
    // the reference.
    QCoreApplication::processEvents();
    const QRect coluna = painel.SplitView1->geometry();
    for (const bool aberto : {true, false}) {
        SCOPED_TRACE(aberto);
        // Emitting the signal runs the connected slots directly; the first pass opens the menu and
        // the second closes it.
        emit pedido->SpeedButton10->clicked();
        QCoreApplication::processEvents();
        EXPECT_EQ(pedido->SplitView1->isHidden(), !aberto);
        // The toggle shows the arrow of its glyph as an icon, never the glyph as text.
        EXPECT_EQ(pedido->SpeedButton10->text(), QString());
        EXPECT_FALSE(pedido->SpeedButton10->icon().isNull());
        EXPECT_EQ(pedido->SpeedButton10->property("orlavoIcone").toInt(), aberto ? 0xE72B : 0xE72A);
        EXPECT_FALSE(painel.SplitView1->isHidden());
        EXPECT_EQ(painel.SplitView1->geometry(), coluna);
        EXPECT_EQ(pedido->geometry(), painel.Panel1->rect());
        // The menu's own geometry is relative to its parent, so its corner is mapped to the
        // panel's coordinates before it is compared with the button column.
        const QRect menu(pedido->SplitView1->mapTo(&painel, QPoint()), pedido->SplitView1->size());
        if (aberto) {
            EXPECT_FALSE(menu.intersects(coluna));
        }
    }
    pedido->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Mended: the panel's "Cadastro de Clientes", taken away by the details
// view, never came back. It comes back as it was before (enabled, or still
// disabled when it was), and the side menu closes as the details view opens.
TEST_F(LancamentoPedidosTela, BotaoDoCadastroDeClientesVoltaComoEstavaEMenuLateralFechaNosDetalhes)
{
    RegistrarTelasPedidos();
    shell::TPainelCtrlTovaldineForm1 painel;
    // The order entry reaches the panel's button through this global pointer. It is set to a local
    // object here, so it is cleared again before the test ends.
    shell::PainelCtrlTovaldineForm1 = &painel;
    painel.resize(1280, 800);
    painel.show();
    painel.Abrir(painel.btLancPedidos);
    auto* pedido = qobject_cast<TVendasLancPedidosTovaldineForm1*>(painel.PedidoAberto());
    ASSERT_NE(pedido, nullptr);
    QCoreApplication::processEvents();
    TLancamentoPedidos& p = pedido->Pedido();
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes);
        painel.btCadClientes->setEnabled(antes);
        emit pedido->SpeedButton10->clicked();   // the side menu open
        ASSERT_FALSE(pedido->SplitView1->isHidden());
        // Sets the state by hand and emits the signal, which stands in for the model moving to the
        // details view.
        p.estado.vistaDetalhes = true;
        p.estado.cadClientesPainel = false;
        emit p.estadoMudou();
        EXPECT_FALSE(painel.btCadClientes->isEnabled());
        EXPECT_TRUE(pedido->SplitView1->isHidden());
        // A repeated signal must not save the button's state again: it is disabled by now, and on
        // the first pass it would then come back disabled instead of enabled.
        emit p.estadoMudou();   // told again while away
        p.estado.vistaDetalhes = false;
        p.estado.cadClientesPainel = true;
        emit p.estadoMudou();
        EXPECT_EQ(painel.btCadClientes->isEnabled(), antes);
    }
    shell::PainelCtrlTovaldineForm1 = nullptr;
}

TEST_F(LancamentoPedidosTela, CamposVaziosDaLinhaAtual)
{
    // Blanks count as empty just like NULL, so the first row is empty in both fields; on the
    // second row the single "7" is enough to make the pair not empty.
    executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, xPed, nItemPed) VALUES (1, 1, '  ', NULL)");
    executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, xPed, nItemPed) VALUES (1, 2, NULL, '7')");
    db::Query q(&local());
    q.SQL().SetText("SELECT * FROM ListaItensPD ORDER BY NumeroLanc");
    q.Open();
    EXPECT_TRUE(TodosCamposVazios(q, {"xPed", "nItemPed"}));
    q.Next();
    EXPECT_FALSE(TodosCamposVazios(q, {"xPed", "nItemPed"}));
    EXPECT_TRUE(TodosCamposVazios(q, {"xPed"}));
}

TEST(LancamentoPedidosRegras, CoresDaGradeDeClientes)
{
    // The delivery limit lies seven days before today. An issue date of 1 May is earlier and turns
    // the cell red, while the cases dated 3 June fall on the limit itself and do not.
    const QDate hoje(2026, 6, 10), entrega(2026, 6, 3);
    auto k = CoresClienteCelula(QDate(2026, 5, 1), "PD", "Nome", false, hoje, entrega);
    EXPECT_EQ(k.fundo, visual::MapearCorPaleta(QColor(Qt::red)));
    k = CoresClienteCelula(QDate(2026, 6, 3), "PNFREJ", "Nome", false, hoje, entrega);
    EXPECT_EQ(k.fundo, QColor(220, 235, 255));
    EXPECT_EQ(k.fonte, QColor(0, 70, 140));
    k = CoresClienteCelula(QDate(2026, 6, 3), "PD", "MediaQuinzenal", false, hoje, entrega);
    EXPECT_EQ(k.fundo, QColor(220, 240, 220));
    // Here the flag changes only the font: red letters on a white background, even though the date
    // and status match the previous case.
    k = CoresClienteCelula(QDate(2026, 6, 3), "PD", "Nome", true, hoje, entrega);
    EXPECT_EQ(k.fundo, QColor(Qt::white));
    EXPECT_EQ(k.fonte, visual::MapearCorPaleta(QColor(Qt::red)));
}

TEST_F(LancamentoPedidosTela, FecharOCadastroDeClientesReleONumeroPDCompra)
{
    localizar("MARCOS ROTA NORTE-V");
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    const int cli = codCliente("44.555.666/0001-81");
    ASSERT_EQ(p().NumeroVendaSelecionado(), -cli);
    EXPECT_FALSE(tela->SpeedButton16->isEnabled());
    // The customer register ticks the flag and closes: it calls the order entry by this name.
    executar(principal(), "UPDATE CadClientesLemb SET INFORMARNUMPDCOMPXPED = TRUE WHERE CODCLIENTE = ?", {cli});
    // The method is found by its name at run time, so renaming it would still compile;
    // invokeMethod would then return false and this check would fail. On the same thread the call
    // is direct, so the button can be checked at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "CadastroClientesFechado"));
    EXPECT_TRUE(tela->SpeedButton16->isEnabled());
    executar(principal(), "UPDATE CadClientesLemb SET INFORMARNUMPDCOMPXPED = FALSE WHERE CODCLIENTE = ?", {cli});
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "CadastroClientesFechado"));
    EXPECT_FALSE(tela->SpeedButton16->isEnabled());
    // On the cancelled orders the flag is not read.
    localizar("PEDIDO CANCELADO-V");
    // Sets the flag for every customer, so the button would be enabled whichever row is selected
    // if the flag were read here.
    executar(principal(), "UPDATE CadClientesLemb SET INFORMARNUMPDCOMPXPED = TRUE");
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "CadastroClientesFechado"));
    EXPECT_FALSE(tela->SpeedButton16->isEnabled());
}
