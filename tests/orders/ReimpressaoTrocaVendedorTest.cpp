// The reprint of a stored order, the seller change and the item information
// window of the order entry, over embedded databases.
#include "PedidosFixture.h"
#include "orders/ConclusaoPedido.h"
#include "orders/ImpressoraPedido.h"
#include "orders/InfAdProd.h"
#include "orders/LancamentoPedidos.h"
#include "orders/RelatPedidos.h"
#include "orders/ReimpressaoPedido.h"
#include "orders/TrocarVendedor.h"
#include "platform/Paths.h"
#include "shell/MenuCadastrosApoio.h"
#include "support/Guardas.h"
#include "support/ScriptedInteractions.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>

using namespace orlavo;
using namespace orlavo::pedidos;
using namespace orlavo::test;

namespace {

// Drives the reprint, the seller change and the item window through the order-entry form, with
// order 28001 stored in the main database and a deliberately different version of its items in the
// local list. Hooks take the user's place: interacoes.dialogo acts inside a dialog, msgs collects
// messages and gives confirmations, and impresso receives the data of a report that would be
// shown. SetUp must fill the tables before it opens the form and the lists, which read them. The
// hooks are shared by the whole program, so TearDown puts them back.
class PedidoArmazenado : public PedidosFixture {
protected:
    test::ScriptedInteractions interacoes;
    std::unique_ptr<TLancamentoPedidos> tela;
    std::optional<DadosRelatPedido> impresso;
    std::function<std::optional<QString>()> impressora;

    void SetUp() override
    {
        // DbFixture's SetUp is called by name, so one in PedidosFixture would be passed over;
        // Preparar then receives the scripts that these tests need.
        DbFixture::SetUp();
        Preparar(false, {"main_collection.sql", "main_invoices.sql", "main_order_billing.sql", "main_order_cancel.sql"});
        // The last argument is the seller's company. CARLA alone belongs to company 2, which the
        // billing test relies on.
        vendedor(28010, "ANA", "S", 1);
        vendedor(28011, "BRUNO", "S", 1);
        vendedor(28012, "CARLA", "S", 2);
        vendedor(28013, "PEDIDO CANCELADO", "S", 1);
        vendedor(28014, "PEDIDO DEVOLVIDO", "S", 1);
        atendente(28020, "JULIA");
        cliente(28001, "MERCADO BOA VISTA LTDA", "BOA VISTA", "ANA");
        // Status PNFREJ, total 150 and exit date 21/12/2026 are the starting values that later
        // tests expect to find changed or untouched.
        pedido(28001, 28001, QDate(2026, 12, 21), "PNFREJ", QString(), "150", QDate(2026, 12, 20));
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (28001, 'ANA', 1)");
        executar(principal(), "UPDATE Vendas SET HORASAIDA = ? WHERE NUMEROVENDA = 28001", {QTime(8, 30)});
        executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE, CODEMPRESA) VALUES (28001, 28020, 1)");
        // The stored items are PAO FRANCES and PAO DOCE. The local list drops the second and adds
        // BOLO, so a rewrite of the items is easy to see.
        item(28001, 1, "PAO", "PAO FRANCES", "10", "10");
        item(28001, 2, "PAO", "PAO DOCE", "5", "8");
        executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT) "
                              "VALUES (28001, 28001, 1, '28001/1')");
        executar(principal(), "INSERT INTO VendasFatura (NUMEROVENDA, CODEMPRESA) VALUES (28001, 1)");
        executar(principal(), "INSERT INTO VendasTransp (NUMEROVENDA, CODEMPRESA) VALUES (28001, 1)");

        // Kept so that TearDown can restore the printer choice for later tests.
        impressora = Acoes().EscolherImpressora;
        Acoes().EscolherImpressora = [] { return std::optional<QString>("PDF"); };
        tela = std::make_unique<TLancamentoPedidos>(nullptr, QDate(2026, 12, 22));
        tela->FormShow();
        ASSERT_TRUE(tela->EscolherVendedor("ANA-V"));
        executar(local(), "INSERT INTO ListaLancamentosPD (NumeroCli, NumeroVenda, Nome, Situacao) "
                          "VALUES (28001, 28001, 'MERCADO BOA VISTA LTDA', 'PNFREJ')");
        // The local list: item 1 kept with a purchase order, item 2 with
        // quantity 0, item 3 new.
        itemLocal(1, "PAO FRANCES", "10", "10", "100", "0", "PC123", "1");
        itemLocal(2, "PAO DOCE", "0", "8", "0", "0");
        itemLocal(3, "BOLO", "2", "25", "55", "5");
        abrirListas();
        // Copies the data out, because the report form may be gone by the time a test looks at it.
        Apresentacao().RelatorioPedido = [this](const TRelatPedidosForm1& r) { impresso = r.dados; };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be removed before the fixture is destroyed.
        Apresentacao().RelatorioPedido = nullptr;
        tela.reset();
        Acoes().EscolherImpressora = impressora;
        PedidosFixture::TearDown();
    }

    // Adds one line to the local list. The product name serves as both code and description, and
    // the ICMS rate is fixed at 18. Amounts are given as text and turned into numbers from a
    // four-decimal integer, so "25" is 250000 / 10000 = 25.
    void itemLocal(int lanc, const QString& produto, const char* qtde, const char* unit, const char* total,
                   const char* st, const QString& xPed = QString(), const QString& nItem = QString())
    {
        executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Unidade, "
                          "ClasFiscal, SitTributaria, CFOP, Quantidade, ValorUnitItem, ValorTotalItem, ValorICMSST, "
                          "AliquotaIPIVenda, AliquotaICMSVenda, Desconto, xPed, nItemPed, EmitiuNFe) "
                          "VALUES (28001, ?, 'PAO', ?, ?, 'PC', '19059090', '0.10', '5.102', ?, ?, ?, ?, 0, 18, 0, ?, ?, 'N')",
                 {lanc, produto, produto, valor(qtde).raw() / 10000.0, valor(unit).raw() / 10000.0,
                  valor(total).raw() / 10000.0, valor(st).raw() / 10000.0, xPed, nItem});
    }
    // The rows are written by SQL behind the datasets' backs, so both must be closed and opened
    // again to show them. Sorting by NumeroLanc makes item 1 the first row.
    void abrirListas()
    {
        db::Query& l = *local_->QyListaLancamentosPD;
        l.Close();
        l.SQL().SetText("SELECT * FROM ListaLancamentosPD");
        l.Open();
        db::Query& it = *local_->QyListaItensPD;
        it.Close();
        it.SQL().SetText("SELECT * FROM ListaItensPD ORDER BY NumeroLanc");
        it.Open();
    }
    QStringList sql(const QString& s) { return linhas(principal(), s); }
};

} // namespace

TEST_F(PedidoArmazenado, ReprintUnderVersion1RewritesTheStoredItemsAndDropsQuantityZero)
{
    // This value decides whether the reprint rewrites the stored items: 1 does, 2 in the next test
    // does not.
    tela->VersaoFaturamentoAtual = 1;
    ReimprimirPedido(*tela);
    // Item 2 is gone and item 3 is new. The ICMS is 18% of the line total: 18 on 100 and 9.90 on
    // 55, where 55 is 2 x 25 plus 5 of ST. The '0.10' of the local list is stored as 010.
    EXPECT_EQ(sql("SELECT NUMEROLANC, CODPRODUTO, CAST(QUANTIDADE AS VARCHAR(20)), CAST(VALORTOTALITEM AS VARCHAR(20)), "
                  "SITTRIBUTARIA, CAST(VALORICMS AS VARCHAR(20)) FROM VendasItens ORDER BY NUMEROLANC"),
              (QStringList{"1|PAO FRANCES|10.0000|100.0000|010|18.0000", "3|BOLO|2.0000|55.0000|010|9.9000"}));
    // Item 3 has no purchase order, so it gets no row here.
    EXPECT_EQ(sql("SELECT NUMEROLANC, XPED, NITEMPED FROM VendasItensInfAdProd"), QStringList{"1|PC123|1"});
    // Header untouched.
    EXPECT_EQ(sql("SELECT TRIM(SITUACAO), CAST(TOTALGERAL AS VARCHAR(20)) FROM Vendas"), QStringList{"PNFREJ|150.0000"});
    ASSERT_TRUE(impresso);
    EXPECT_EQ(impresso->numeroPedido, "28001");
    // Joins the stored exit date with the HORASAIDA set in SetUp.
    EXPECT_EQ(impresso->dataSaida, "21/12/2026 08:30");
    // The field motorista carries the seller's name.
    EXPECT_EQ(impresso->motorista, "ANA");
    EXPECT_EQ(impresso->atendente, "JULIA");
    // The total is that of the stored header; the rewritten lines would add up to 155.
    EXPECT_EQ(impresso->valorTotal, "150,00");
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 1);
}

TEST_F(PedidoArmazenado, ReprintUnderVersion2OfAnOrderBeforeTheEnginePrintsTotalsWithoutST)
{
    // Moves the issue date back to 01/10/2026, which makes this an order from before the engine.
    executar(principal(), "UPDATE Vendas SET DATAEMISSAO = ?", {QDate(2026, 10, 1)});
    tela->VersaoFaturamentoAtual = 2;
    ReimprimirPedido(*tela);
    ASSERT_TRUE(impresso);
    // All three local lines are printed, including the one with quantity 0 that version 1 drops.
    ASSERT_EQ(impresso->itens.size(), 3u);
    // The 5 of ST is taken out of the local 55, leaving 2 x 25 = 50.
    EXPECT_EQ(impresso->itens[2].valorTotal, "50,00");
    EXPECT_EQ(impresso->itens[2].valorUnit, "25,00");
    // 100,00 + 0,00 + 50,00 from the local list.
    EXPECT_EQ(impresso->valorTotal, "150,00");
    // The reprint also clears the ST in the local list, not just on the paper.
    EXPECT_EQ(linhas(local(), "SELECT ValorICMSST FROM ListaItensPD WHERE NumeroLanc = 3"), QStringList{"0"});
    // The stored items stay as they were.
    EXPECT_EQ(contar(principal(), "VendasItens"), 2);
}

TEST_F(PedidoArmazenado, ReprintWithoutAListOrAStoredOrderSaysSo)
{
    // A closed list is reported before the main database is asked about the order.
    local_->QyListaLancamentosPD->Close();
    ReimprimirPedido(*tela);
    EXPECT_EQ(msgs.last(), "É necessário listar pedidos!");
    executar(principal(), "DELETE FROM Vendas");
    // The list shows the order again while its stored row is gone, which leads to the second
    // message.
    abrirListas();
    ReimprimirPedido(*tela);
    EXPECT_EQ(msgs.last(), "Pedido não existente na base de dados!");
    EXPECT_FALSE(impresso);
}

// With the print-to-file target chosen, the reprint writes its own PDF in the
// install root's PDF folder, as the conclusion does, and says where.
class ReimpressaoEmArquivo : public PedidoArmazenado {
protected:
    void SetUp() override
    {
        PedidoArmazenado::SetUp();
        // Makes the print-to-file target the chosen printer after the base SetUp has created the
        // form.
        tela->estado.status[0] = StatusImpressora(ImpressoraArquivoPdf);
        tela->VersaoFaturamentoAtual = 1;
    }
    QStringList pdfs() const { return QDir(paths::under("PDF")).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    // Points the install root at a temporary folder while the fixture lives. As a member it is set
    // before SetUp runs, so the form already starts with that folder.
    AoSair raiz = Trocar(paths::installRoot, paths::setInstallRoot, TempPath("raiz"));
};

TEST_F(ReimpressaoEmArquivo, ReimprimirGravaPedidoNaPastaPDFEDizOndeSemPrevia)
{
    // Drops what SetUp may have caused, so the full list of messages can be compared below.
    msgs.clear();
    ReimprimirPedido(*tela);
    EXPECT_FALSE(impresso);   // no preview: the file is the printout
    const QStringList gravados = pdfs();
    ASSERT_EQ(gravados.size(), 1) << msgs.texts().join("\n").toStdString();
    // The name has the order number, eight digits, a dash and six digits, which keeps it apart
    // from the plain pedido_28001.pdf checked at the end.
    EXPECT_TRUE(QRegularExpression(R"(^pedido_28001_\d{8}-\d{6}\.pdf$)").match(gravados[0]).hasMatch())
        << gravados[0].toStdString();
    const QString arquivo = QDir(paths::under("PDF")).filePath(gravados[0]);
    // Exactly one message is expected, and it holds the full path of the file.
    EXPECT_EQ(msgs.texts(), QStringList{TextoArquivoGravado(arquivo)});
    QProcess texto;
    // Needs the pdftotext program on the path. If it cannot start, its output is empty and the
    // next check fails.
    texto.start("pdftotext", {"-layout", arquivo, "-"});
    texto.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains("28001"));
    // The customer history's own file of the order is neither written nor removed.
    EXPECT_FALSE(QFile::exists(QDir(paths::under("PDF")).filePath("pedido_28001.pdf")));
}

TEST_F(ReimpressaoEmArquivo, PastaPDFQueNaoPodeSerGravadaDizOArquivoENadaEGravado)
{
    // The root must exist first, or the blocking file could not be created in it.
    QDir().mkpath(paths::installRoot());
    QFile bloqueio(paths::under("PDF"));   // a file where the folder should be
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    msgs.clear();
    ReimprimirPedido(*tela);
    EXPECT_FALSE(impresso);
    // The failure ends in one message that names the file, not in an exception that leaves the
    // reprint.
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains("pedido_28001_")) << msgs.texts()[0].toStdString();
}

TEST(SituacaoTrocaVendedor, PDAndFailuresGoBackOthersStay)
{
    struct Caso { const char* antes; const char* vendedor; const char* depois; };
    // With an ordinary seller PNFREJ, PDDVNFTEC and PNFCFIS go back to PD, while PNF, PDB and PDC
    // stay. The seller PEDIDO DEVOLVIDO turns PD and PDDNFIND into PDDV but leaves PDD alone.
    for (const Caso& c : std::vector<Caso>{{"PD", "BRUNO", "PD"}, {"PNFREJ", "BRUNO", "PD"},
                                          {"PDDVNFTEC", "BRUNO", "PD"}, {"PNFCFIS", "BRUNO", "PD"},
                                          {"PNF", "BRUNO", "PNF"}, {"PDB", "BRUNO", "PDB"}, {"PDC", "BRUNO", "PDC"},
                                          {"PD", "PEDIDO DEVOLVIDO", "PDDV"}, {"PDDNFIND", "PEDIDO DEVOLVIDO", "PDDV"},
                                          {"PDD", "PEDIDO DEVOLVIDO", "PDD"}})
        EXPECT_EQ(SituacaoAposTroca(c.antes, c.vendedor), QString::fromLatin1(c.depois)) << c.antes << " " << c.vendedor;
}

TEST_F(PedidoArmazenado, SellerChangeWritesSellerDateAndStatusAndTheRowLeaves)
{
    // With no seller row an update would change nothing, so the change has to insert one.
    executar(principal(), "DELETE FROM VendasVendedor");
    msgs.confirmations = {true};
    QStringList oferecidos;
    // Runs in place of the user. It fills the form, checks what it offers, then makes the choice
    // and accepts.
    interacoes.dialogo = [&](QDialog& d) {
        auto& f = dynamic_cast<TVendasTrocarVendedorForm1&>(d);
        f.FormShow();
        // Starts at 1 because the first entry of the box is not among the sellers expected below.
        for (int i = 1; i < f.DBLookupComboBox1->count(); ++i) oferecidos << f.DBLookupComboBox1->itemText(i);
        // The window opens with the stored exit date.
        EXPECT_EQ(f.MaskEdit1->text(), "21/12/2026");
        f.Escolher("BRUNO");
        f.MaskEdit1->setText("23/12/2026");
        return int(QDialog::Accepted);
    };
    TrocarVendedorPedido(*tela);
    // PEDIDO CANCELADO is not offered although it is stored like the others. CARLA is, in spite of
    // her other company.
    EXPECT_EQ(oferecidos, (QStringList{"ANA", "BRUNO", "CARLA", "PEDIDO DEVOLVIDO"}));
    EXPECT_EQ(msgs.last(), "Vendedor trocado com sucesso!");
    // PNFREJ has gone back to PD, and the date is the one typed in the window.
    EXPECT_EQ(sql("SELECT TRIM(SITUACAO), CAST(DATASAIDA AS VARCHAR(10)) FROM Vendas"), QStringList{"PD|2026-12-23"});
    // The missing seller row is inserted.
    EXPECT_EQ(sql("SELECT VENDEDOR, CODEMPRESA FROM VendasVendedor"), QStringList{"BRUNO|1"});
    // The order leaves the local list once its seller has changed.
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 0);
}

TEST_F(PedidoArmazenado, SellerWindowClosedWithTheChoiceClearedChangesNothing)
{
    msgs.confirmations = {true};
    interacoes.dialogo = [&](QDialog& d) {
        auto& f = dynamic_cast<TVendasTrocarVendedorForm1&>(d);
        f.Escolher("BRUNO");
        // This button clears the choice of BRUNO made just before.
        f.SpeedButton2->click();
        // Accepted is returned on purpose: the missing seller must stop the change, not the
        // dialog's result.
        return int(QDialog::Accepted);
    };
    TrocarVendedorPedido(*tela);
    EXPECT_EQ(sql("SELECT TRIM(SITUACAO) FROM Vendas"), QStringList{"PNFREJ"});
    EXPECT_EQ(sql("SELECT VENDEDOR FROM VendasVendedor"), QStringList{"ANA"});
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 1);
}

TEST_F(PedidoArmazenado, SellerOfAnotherCompanyMovesTheBillingRowsUnlessASlipExists)
{
    const int carla = 28012;
    // One CtrlBoleto row for the order is enough to block a move to another company.
    executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT) VALUES (28001, 1, '28001/1')");
    EXPECT_EQ(GravarTrocaVendedor(principal(), {28001, carla, "  /  /    "}), TextoTrocaOutraEmpresa);
    // The refusal leaves the seller row as it was, in both name and company.
    EXPECT_EQ(sql("SELECT VENDEDOR, CODEMPRESA FROM VendasVendedor"), QStringList{"ANA|1"});

    executar(principal(), "DELETE FROM CtrlBoleto");
    // An empty date mask means that the exit date is kept, as the last check of this test shows.
    EXPECT_EQ(GravarTrocaVendedor(principal(), {28001, carla, "  /  /    "}), QString());
    EXPECT_EQ(sql("SELECT VENDEDOR, CODEMPRESA FROM VendasVendedor"), QStringList{"CARLA|2"});
    // The billing, invoice and transport rows must follow the seller to company 2, or the order
    // would be split between two companies.
    for (const char* t : {"CtrlFaturamento", "VendasFatura", "VendasTransp"})
        EXPECT_EQ(sql(QStringLiteral("SELECT CODEMPRESA FROM %1").arg(t)), QStringList{"2"}) << t;
    EXPECT_EQ(sql("SELECT CAST(DATASAIDA AS VARCHAR(10)) FROM Vendas"), QStringList{"2026-12-21"});
}

TEST_F(PedidoArmazenado, SellerChangeWithADateThatDoesNotExistWritesNothing)
{
    // 31 February fits the mask but is no date. It is refused before anything is written, so
    // seller and status stay too.
    EXPECT_EQ(GravarTrocaVendedor(principal(), {28001, 28011, "31/02/2026"}), TextoDataSaidaInvalida);
    EXPECT_EQ(sql("SELECT VENDEDOR FROM VendasVendedor"), QStringList{"ANA"});
    EXPECT_EQ(sql("SELECT TRIM(SITUACAO) FROM Vendas"), QStringList{"PNFREJ"});
}

TEST_F(PedidoArmazenado, ItemInformationClosedWithXStillStoresTheTypedValues)
{
    // The window works on the current row of the list, so the position is set to item 1.
    local_->QyListaItensPD->First();
    interacoes.dialogo = [&](QDialog& d) {
        auto& f = dynamic_cast<TVendasInfAdProdForm1&>(d);
        EXPECT_EQ(f.Edit1->text(), "PC123");
        // The boxes limit the typing to 16 characters for the order number and 8 for its item.
        EXPECT_EQ(f.Edit1->maxLength(), 16);
        EXPECT_EQ(f.Edit2->maxLength(), 8);
        f.Edit1->setText("PC999");
        f.Edit2->setText("7");
        f.Edit3->setText("LOTE 12");
        // Closes with the panel and reports Rejected, yet the values are stored: this window has
        // no way to discard what was typed.
        f.PanelClose->click();
        return int(QDialog::Rejected);
    };
    NumeroPDCompra(*tela);
    EXPECT_EQ(linhas(local(), "SELECT xPed, nItemPed, infAdProd FROM ListaItensPD WHERE NumeroLanc = 1"),
              QStringList{"PC999|7|LOTE 12"});
}

TEST_F(PedidoArmazenado, ItemInformationOfAnIssuedOrderIsRefused)
{
    // One issued item is enough to refuse the whole order: item 3 is marked while the reopened
    // list stands on item 1.
    executar(local(), "UPDATE ListaItensPD SET EmitiuNFe = 'S' WHERE NumeroLanc = 3");
    abrirListas();
    // Set if a dialog opens at all, which shows that the refusal comes before the window.
    bool aberto = false;
    interacoes.dialogo = [&](QDialog&) { aberto = true; return 0; };
    NumeroPDCompra(*tela);
    EXPECT_EQ(msgs.last(), "Pedido já processado!");
    EXPECT_FALSE(aberto);
}

TEST_F(PedidoArmazenado, ReprintRewriteFailingAfterItsFirstWriteLeavesTheStoredItems)
{
    executar(principal(), "CREATE EXCEPTION E_TESTE 'falha injetada'");
    // Item 1 carries PC123, so the rewrite must insert into this table and fails there, after the
    // stored items have already been touched.
    executar(principal(), "CREATE TRIGGER T_TESTE FOR VendasItensInfAdProd ACTIVE BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    tela->VersaoFaturamentoAtual = 1;
    EXPECT_ANY_THROW(ReimprimirPedido(*tela));
    // PAO DOCE is still there and BOLO is not: the writes made before the failure were rolled back
    // together.
    EXPECT_EQ(sql("SELECT NUMEROLANC, CODPRODUTO FROM VendasItens ORDER BY NUMEROLANC"),
              (QStringList{"1|PAO FRANCES", "2|PAO DOCE"}));
    // Printing comes after the rewrite, so a failed one prints nothing.
    EXPECT_FALSE(impresso);
}

TEST_F(PedidoArmazenado, SellerChangeFailingAfterItsFirstWriteChangesNothing)
{
    executar(principal(), "CREATE EXCEPTION E_TESTE 'falha injetada'");
    // The order has a seller row, so the change updates it and meets this trigger.
    executar(principal(), "CREATE TRIGGER T_TESTE FOR VendasVendedor ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(GravarTrocaVendedor(principal(), {28001, 28011, "23/12/2026"}));
    // Status and exit date would have become PD and 23/12/2026. Their old values show that all the
    // writes share one transaction.
    EXPECT_EQ(sql("SELECT TRIM(SITUACAO), CAST(DATASAIDA AS VARCHAR(10)) FROM Vendas"),
              QStringList{"PNFREJ|2026-12-21"});
    EXPECT_EQ(sql("SELECT VENDEDOR FROM VendasVendedor"), QStringList{"ANA"});
}
