// Settlement of a period on a real database: the load and its repairs of the
// billing rows, "Gravar", the value adjustment, loose receipts, the totals'
// rounding, the printout and the return-file view of a sale.
#include "FechamentoFixture.h"
#include "closing/BaixaPedidos.h"
#include "closing/BaixaPedidosForm.h"
#include "closing/BaixaPedidosRemessa.h"
#include "closing/MenusFechamentoRelatorios.h"
#include "db/MemTable.h"
#include "db/SchemaLoader.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"
#include "shell/ImpressaoQString.h"
#include "shell/Telas.h"
#include "support/FabricaTelaTeste.h"
#include "support/Guardas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include <QColor>
#include <QTableView>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>
#include <csignal>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// The result of Currency::parse is dereferenced without a test, so texto must be a number it
// accepts. The literals use a decimal comma and up to four decimals, as in "3,3351", which the
// rounding cases rely on.
Currency R(const char* texto) { return *Currency::parse(texto); }

// Runs one TBaixaPedidos on the memory table that stands for the grid and on the main test
// database. The helpers fall into two groups: venda, boleto and fat work on the database, while
// linha, campo, valor and editar work on the grid's current row. Tests compare the two sides to
// show when a change has reached the database and when it is still only in the grid.
class BaixaPedidosTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override
    {
        // With the delivery app's tables the settlement reads (sellers of app
        // sales, loose receipts) and the branch import's link of app orders to sales.
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_delivery_app.sql",
                "main_delivery_app_pilo.sql", "main_delivery_app_pilo_vendas.sql", "main_settlement.sql"};
    }
    // The base comes first because the constructor of TBaixaPedidos takes md_'s table and the main
    // connection. DefinirTabela then has to run before a load, and also before the printing tests,
    // which append rows to the table by hand.
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        baixa = std::make_unique<TBaixaPedidos>(*md_->TableTemp, principal());
        baixa->DefinirTabela();
    }
    // baixa was built on the table and connection that the base fixture manages, so it goes before
    // the base is torn down.
    void TearDown() override
    {
        baixa.reset();
        FechamentoFixture::TearDown();
    }
    // Writes the sale alone, with no CtrlFaturamento row, so the billing rows a test finds later
    // come from the load unless the test inserts its own. The default situation is one the load
    // lists; "PDC" is one it leaves out.
    void venda(int numero, int cliente, const QDate& emissao, const char* total, const char* situacao = "PEDIDO")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                              "VALUES (:a, :b, :c, :d, :e)",
                 {numero, cliente, emissao, R(total), situacao});
    }
    // An invalid pagto, which is the default, is stored as NULL. VALORPAGTO follows pago: "S"
    // stores the full valor and other states store NULL, so a partly paid slip cannot be made with
    // this helper.
    void boleto(int venda, int empresa, const char* fat, const QDate& venc, const char* valor, const char* pago = "N",
                const QDate& pagto = {})
    {
        executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                              "PAGO, DATAPAGTO, VALORPAGTO) VALUES (:a, :b, :c, :d, :e, :f, :g, :h)",
                 {venda, empresa, fat, venc, R(valor), pago, pagto.isValid() ? db::Value(pagto) : db::Value(),
                  pago == QString("S") ? db::Value(R(valor)) : db::Value()});
    }
    // One text for each billing row in order of insertion, with the seven fields joined by "|" and
    // NULL shown as nothing. An unpaid row of 100 without a slip reads "|N|100||||" followed by
    // the audit text: the empty places are the slip number, the paid value, the payment date and
    // the history.
    QStringList fat(int venda)
    {
        return linhas(principal(), QStringLiteral("SELECT NUMEROFAT, PAGO, VALORFAT, VALORPAGTO, DATAPAGTO, HISTORICO, "
                                                  "OBSERVACAO FROM CtrlFaturamento WHERE NUMEROVENDA = %1 ORDER BY IDPK")
                                       .arg(venda));
    }
    // Moves the grid's cursor to the sale and leaves it there; campo, valor, editar, Ajustar and
    // AplicarRecebimento then work on that row. It returns false when the load did not list the
    // sale, so tests assert it before they go on.
    bool linha(int venda) { return md_->TableTemp->Locate("NumeroVenda", {venda}); }
    QString campo(const char* nome) { return md_->TableTemp->FieldByName(nome).AsString(); }
    Currency valor(const char* nome) { return md_->TableTemp->FieldByName(nome).AsCurrency(); }
    // Changes the current grid row in memory only; the database sees the change when Gravar runs.
    // The Edit and Post pair is needed around each assignment, and the cursor must already be on
    // the wanted row.
    void editar(const char* nome, const db::Value& v)
    {
        md_->TableTemp->Edit();
        md_->TableTemp->FieldByName(nome).SetValue(v);
        md_->TableTemp->Post();
    }
    // The period of the sample sales.
    const QDate de{2026, 3, 1}, ate{2026, 3, 31};
    std::unique_ptr<TBaixaPedidos> baixa;
};

// Each value is rounded to cents before it is added, with a half going to the even digit: 10,005
// becomes 10,00 and 10,015 becomes 10,02. What is to be received comes from the balance, also for
// a paid row, and is negative while money is owed. A cancelled row adds its billed value to the
// cancelled total and nothing to the other two.
TEST(BaixaPedidosTotais, CadaParcelaArredondadaPelaAbnt)
{
    struct Caso { const char* pago; const char* fat; const char* pagto; const char* saldo; const char* recebido;
                  const char* aReceber; const char* cancelado; };
    const Caso casos[] = {
        {"N", "100,00", "0", "-100,00", "0,00", "-100,00", "0,00"},
        {"S", "10,00", "10,005", "0,005", "10,00", "0,00", "0,00"},     // 5 after an even digit stays
        {"S", "10,00", "10,015", "0,015", "10,02", "0,02", "0,00"},     // 5 after an odd digit goes up
        {"N", "10,00", "3,3351", "-6,6649", "3,34", "-6,66", "0,00"},   // above half goes up
        {"C", "10,005", "7,00", "0", "0,00", "0,00", "10,00"},          // cancelled: only its total
        {"", "1,00", "0", "-1,00", "0,00", "-1,00", "0,00"},            // empty state counts as not paid
    };
    for (const Caso& c : casos) {
        // A fresh accumulator for each case, so one row's rounding cannot hide in another's sum.
        // Adding several rows is checked separately below.
        TotaisBaixa t;
        t.Somar(c.pago, R(c.fat), R(c.pagto), R(c.saldo));
        EXPECT_EQ(t.recebido, R(c.recebido)) << c.pago << " " << c.pagto;
        EXPECT_EQ(t.aReceber, R(c.aReceber)) << c.pago << " " << c.pagto;
        EXPECT_EQ(t.cancelado, R(c.cancelado)) << c.pago << " " << c.fat;
    }
    TotaisBaixa dois;
    dois.Somar("C", R("10,00"), {}, {});
    dois.Somar("C", R("15,00"), {}, {});
    EXPECT_EQ(dois.TextoCancelado(), "Total Cancelado: R$ 25,00");
    EXPECT_EQ(TotaisBaixa().TextoRecebido(), "Total Recebido: R$ 0,00");
    EXPECT_EQ(TotaisBaixa().TextoAReceber(), "Total à Receber: R$ 0,00");
    TotaisBaixa grande;
    grande.Somar("N", R("1234,56"), {}, R("-1234,56"));
    EXPECT_EQ(grande.TextoAReceber(), "Total à Receber: R$ -1.234,56");
}

// DistribuirAteLimite fills the instalments in order, each up to its own limit, and the last one
// takes whatever is left, even above its limit: 120 over 50 and 50 gives 50 and 70. With 30 over
// three of 50, the first takes it all and the others get zero.
TEST(BaixaPedidosTotais, DistribuicaoDasParcelas)
{
    EXPECT_EQ(DistribuirAteLimite(R("100"), {R("50"), R("50")}), (std::vector<Currency>{R("50"), R("50")}));
    EXPECT_EQ(DistribuirAteLimite(R("70"), {R("50"), R("50")}), (std::vector<Currency>{R("50"), R("20")}));
    EXPECT_EQ(DistribuirAteLimite(R("120"), {R("50"), R("50")}), (std::vector<Currency>{R("50"), R("70")}));
    EXPECT_EQ(DistribuirAteLimite(R("30"), {R("50"), R("50"), R("50")}),
              (std::vector<Currency>{R("30"), R("0"), R("0")}));
    // The division is cut to cents and the last part takes the difference, so the parts add up to
    // the original value: 33,33 + 33,33 + 33,34 = 100,00.
    EXPECT_EQ(DividirEmCentavos(R("100"), 3), (std::vector<Currency>{R("33,33"), R("33,33"), R("33,34")}));
    EXPECT_EQ(DividirEmCentavos(R("80"), 1), (std::vector<Currency>{R("80")}));
}

// An empty state has the colour of an unpaid one, in line with the totals, which also count it as
// not paid.
TEST(BaixaPedidosCores, TextoPorSituacao)
{
    EXPECT_EQ(TBaixaPedidos::CorTexto("S"), "#008000");
    EXPECT_EQ(TBaixaPedidos::CorTexto("N"), "#FF0000");
    EXPECT_EQ(TBaixaPedidos::CorTexto(""), "#FF0000");
    EXPECT_EQ(TBaixaPedidos::CorTexto("C"), "#8B4513");
}

// Each sale takes a different repair path, told apart by the number that opens the audit text: 3
// for a row made from the sale itself, 1 for a row made from a slip, 4 for an existing row that
// was edited. Loading again must find these rows and add none.
TEST_F(BaixaPedidosTeste, CargaReparaFaturamentoSemDuplicar)
{
    venda(2001, 2001, QDate(2026, 3, 5), "100,00");                // no slip, no billing row
    venda(2002, 2001, QDate(2026, 3, 6), "100,00");                // two slips, no billing rows
    boleto(2002, 1, "2002/1", QDate(2026, 4, 6), "40,00");
    // 1899-12-30 is day zero of the Delphi date type, a stored form of "no date". The billing row
    // copied from this slip must show an empty payment date, while its 60,00 still counts as paid.
    boleto(2002, 1, "2002/2", QDate(2026, 5, 6), "60,00", "S", QDate(1899, 12, 30));
    venda(2003, 2002, QDate(2026, 3, 7), "55,00");                 // delivery payment not marked paid
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, PAGO, EMISSAO, VALORFAT, "
                          "VALORPAGTO, HISTORICO) VALUES (2003, 2002, 0, 'N', '2026-03-07', 55, 0, 'BAIXA AUTOMÁTICA')");
    executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (2003, 'ANA', 4)");
    venda(2004, 2002, QDate(2026, 3, 8), "20,00", "PDC");           // not listed
    venda(2005, 2002, QDate(2026, 4, 1), "20,00");                  // out of the period
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (2001, 'BETO')");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, IDVENDEDOR) VALUES (2001, 2001)");

    // Customer 0 means every customer. Sale 2003 is still listed by this load although the same
    // load marks it as paid; it drops out on the next one.
    baixa->Localizar(de, ate, 0);
    ASSERT_EQ(md_->TableTemp->RecordCount(), 3);
    EXPECT_EQ(fat(2001), QStringList{"|N|100|||" "|3 - Registro inserido pelo CRM - BaixaPedidosForm1"});
    EXPECT_EQ(fat(2002), (QStringList{"2002/1|N|40|0||" "|1 - Registro inserido pelo CRM - BaixaPedidosForm1",
                                      "2002/2|S|60|60||BAIXA AUT. CNAB|1 - Registro inserido pelo CRM - BaixaPedidosForm1"}));
    // The delivery's automatic write-off had left the row unpaid with value 0. The load completes
    // it: paid in full at 55, dated with the issue date 07/03/2026, and with company 4 taken from
    // VendasVendedor in place of 0.
    EXPECT_EQ(fat(2003), QStringList{"|S|55|55|07/03/2026|BAIXA AUTOMÁTICA|4 - Registro editado pelo CRM - BaixaPedidosForm1"});
    EXPECT_EQ(linhas(principal(), "SELECT CODEMPRESA FROM CtrlFaturamento WHERE NUMEROVENDA = 2003"), QStringList{"4"});

    ASSERT_TRUE(linha(2001));
    EXPECT_EQ(campo("Pago"), "N");
    EXPECT_EQ(valor("Saldo"), R("-100"));
    EXPECT_EQ(campo("Vendedor"), "BETO");
    ASSERT_TRUE(linha(2003));
    EXPECT_EQ(campo("Pago"), "S");
    EXPECT_EQ(valor("ValorPagto"), R("55"));
    EXPECT_EQ(campo("Vendedor"), "ANA");
    // Sale 2001 owes 100, sale 2002 owes 40 because its second slip of 60 is paid, and 2003 is
    // settled: -100 - 40 + 0 = -140.
    EXPECT_EQ(baixa->Totais().TextoAReceber(), "Total à Receber: R$ -140,00");

    baixa->Localizar(de, ate, 0);
    EXPECT_EQ(md_->TableTemp->RecordCount(), 2);   // 2003 is settled now
    // One row for 2001, two for 2002 and the one inserted for 2003. The second load added nothing.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"4"});
    // Nothing of customer 2002 is left to list: 2003 is settled, 2004 has a situation that is not
    // listed and 2005 was issued after the period.
    baixa->Localizar(de, ate, 2002);
    EXPECT_EQ(md_->TableTemp->RecordCount(), 0);
}

// The billing row of slip 2007/1 is paid with 44 while the slip itself is open with 45. The load
// must not bring the two into line: the row keeps its value, its history and its empty audit text.
// Slip 2007/2 has no billing row, so one is inserted with the slip's own payment date.
TEST_F(BaixaPedidosTeste, LinhaJaPagaDoBoletoNuncaEMexidaPelaCarga)
{
    venda(2007, 2001, QDate(2026, 3, 5), "90,00");
    boleto(2007, 1, "2007/1", QDate(2026, 4, 5), "45,00");
    boleto(2007, 1, "2007/2", QDate(2026, 5, 5), "45,00", "S", QDate(2026, 3, 20));
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, PAGO, VALORFAT, "
                          "VALORPAGTO, HISTORICO) VALUES (2007, 2001, 1, '2007/1', 'S', 45, 44, 'PAGO NO BALCAO')");
    // An open row keeps the sale pending.
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, PAGO, VALORFAT) "
                          "VALUES (2007, 2001, 1, '2007/X', 'N', 1)");
    baixa->Localizar(de, ate, 0);
    ASSERT_EQ(md_->TableTemp->RecordCount(), 1);
    EXPECT_EQ(fat(2007), (QStringList{"2007/1|S|45|44||PAGO NO BALCAO|", "2007/X|N|1||||",
                                      "2007/2|S|45|45|20/03/2026|BAIXA AUT. CNAB|1 - Registro inserido pelo CRM - BaixaPedidosForm1"}));
}

// Follows one period from load to second load, with an adjustment and a loose receipt on sale 2001
// and a full payment on sale 2002. The steps depend on each other: the receipt goes to the row
// left current by the adjustment, and the final counts include the results of both sales.
TEST_F(BaixaPedidosTeste, FluxoAjusteRecebimentoEGravar)
{
    venda(2001, 2001, QDate(2026, 3, 5), "100,00");
    venda(2002, 2001, QDate(2026, 3, 6), "100,00");
    // The slip due later is inserted first, so the order of insertion and the order of due dates
    // differ. The checks after Gravar show that the slip written is 2002/1, the first inserted,
    // and not the one due first.
    boleto(2002, 1, "2002/1", QDate(2026, 5, 6), "50,00");
    boleto(2002, 1, "2002/2", QDate(2026, 4, 6), "50,00");
    executar(principal(), "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, ATIVO) "
                          "VALUES (1, 1, '2002/1', 'S')");
    // Dated on the last day of the period to show that the end date is included; the next receipt
    // is one day later and must be left out.
    executar(principal(), "INSERT INTO RecebimentoAvulso (ID, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO, BAIXADO) "
                          "VALUES (1, 2001, 30, '2026-03-31', 'N')");
    executar(principal(), "INSERT INTO RecebimentoAvulso (ID, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO, BAIXADO) "
                          "VALUES (2, 2001, 99, '2026-04-01', 'N')");
    baixa->Localizar(de, ate, 0);
    ASSERT_EQ(md_->TableTemp->RecordCount(), 2);

    // Adjust 2001 to 80,00.
    ASSERT_TRUE(linha(2001));
    EXPECT_EQ(baixa->Ajustar("100.00", "   ", "X"), "É necessário preencher todos os campos!");
    EXPECT_EQ(baixa->Ajustar("100.00", "80", "   "), "É necessário preencher todos os campos!");
    EXPECT_EQ(baixa->Ajustar("100.00", "ABC", "ERRO"), regional::invalidNumberText("ABC"));   // mended: refused
    EXPECT_EQ(linhas(principal(), "SELECT TOTALGERAL FROM Vendas WHERE NUMEROVENDA = 2001"), QStringList{"100"});
    EXPECT_EQ(baixa->Ajustar("100.00", "80,00", "DESCONTO"), "");
    EXPECT_EQ(linhas(principal(), "SELECT TOTALGERAL FROM Vendas WHERE NUMEROVENDA = 2001"), QStringList{"80"});
    EXPECT_EQ(linhas(principal(), "SELECT MOTIVOAJUSTE FROM VendasAjuste WHERE NUMEROVENDA = 2001"),
              QStringList{"DESCONTO"});
    // The adjustment writes the new value to both the billed and the paid field while PAGO stays
    // "N", under its own audit text. The grid still shows the 80 as owed, so the stored paid value
    // alone does not mean that the sale was settled.
    EXPECT_EQ(linhas(principal(), "SELECT VALORFAT, VALORPAGTO, PAGO, OBSERVACAO FROM CtrlFaturamento WHERE NUMEROVENDA = 2001"),
              QStringList{"80|80|N|Registro editado pelo CRM - BaixaPedidosAjustarForm1"});
    // The adjustment must leave the cursor on the same sale, because the receipt below is applied
    // to the current row.
    EXPECT_EQ(campo("NumeroVenda"), "2001");
    EXPECT_EQ(valor("Saldo"), R("-80"));
    EXPECT_EQ(campo("Ajustado"), "S");

    // A receipt of the period; the one a day after the period is not listed.
    const auto lista = baixa->RecebimentosAvulsos(de, ate);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(baixa->AplicarRecebimento(lista[0]), "");
    // The receipt is still "N" in the database at this point, so the refusal comes from what baixa
    // remembers of the first application. Without it, one receipt could be counted twice before
    // Gravar.
    EXPECT_EQ(baixa->AplicarRecebimento(lista[0]), "Este recebimento já foi baixado!");
    EXPECT_EQ(valor("ValorPagto"), R("30"));
    // Applying a receipt only changes the grid. It is marked as used by Gravar, together with the
    // row it pays.
    EXPECT_EQ(linhas(principal(), "SELECT BAIXADO FROM RecebimentoAvulso WHERE ID = 1"), QStringList{"N"});

    // 2002 paid in full.
    ASSERT_TRUE(linha(2002));
    editar("Pago", "S");
    editar("ValorPagto", R("100"));
    const ResultadoGravar r = baixa->Gravar();
    // Two rows differ from what was loaded: 2001 through the receipt and 2002 through the edit.
    EXPECT_EQ(r.gravadas, 2);
    EXPECT_TRUE(r.puladas.isEmpty()) << r.puladas.join(";").toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT BAIXADO FROM RecebimentoAvulso WHERE ID = 1"), QStringList{"S"});
    const QString hoje = regional::formatDate(QDate::currentDate());
    // The 100 is spread over the two billing rows by their values, 50 and 50. The user gave no
    // payment date, so today's is stored.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT, PAGO, VALORFAT, VALORPAGTO, DATAPAGTO FROM CtrlFaturamento "
                                  "WHERE NUMEROVENDA = 2002 ORDER BY NUMEROFAT"),
              (QStringList{"2002/1|S|50|50|" + hoje, "2002/2|S|50|50|" + hoje}));
    // Only the first slip is written, with its share of 50 and not the full 100. Its online
    // registration becomes inactive with the same 50, and the second slip stays open.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT, PAGO, VALORPAGTO FROM CtrlBoleto WHERE NUMEROVENDA = 2002 ORDER BY IDPK"),
              (QStringList{"2002/1|S|50", "2002/2|N|"}));
    EXPECT_EQ(linhas(principal(), "SELECT ATIVO, VALORPAGO FROM BoletosAPIWS"), QStringList{"N|50"});
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO FROM CtrlFaturamento WHERE NUMEROVENDA = 2001"),
              QStringList{"N|30"});
    // The total counts what came in, also on a sale that is still unpaid: 30 from the receipt on
    // 2001 plus 100 on 2002.
    EXPECT_EQ(baixa->Totais().TextoRecebido(), "Total Recebido: R$ 130,00");

    // A second load lists only 2001, without new billing rows.
    baixa->Localizar(de, ate, 0);
    EXPECT_EQ(md_->TableTemp->RecordCount(), 1);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"3"});
}

// Gravar is all or nothing when it fails: the exception at the third row must also undo the two
// rows handled before it. The snapshot includes the audit text, so a row rewritten with the same
// amounts would be noticed too.
TEST_F(BaixaPedidosTeste, FalhaNaTerceiraLinhaNaoGravaNada)
{
    for (int i = 0; i < 4; ++i) venda(2010 + i, 2001, QDate(2026, 3, 5 + i), "10,00");
    baixa->Localizar(de, ate, 0);
    const QStringList antes = linhas(principal(), "SELECT IDPK, PAGO, VALORPAGTO, OBSERVACAO FROM CtrlFaturamento ORDER BY IDPK");
    for (md_->TableTemp->First(); !md_->TableTemp->Eof(); md_->TableTemp->Next()) {
        md_->TableTemp->Edit();
        md_->TableTemp->FieldByName("Pago").AsString("S");
        md_->TableTemp->FieldByName("ValorPagto").AsCurrency(R("10"));
        md_->TableTemp->Post();
    }
    // Gravar calls this with a row number as it works through the grid. Throwing from it makes
    // Gravar fail part of the way, without touching the database.
    EXPECT_THROW(baixa->Gravar([](int linha) {
        if (linha == 3) throw std::runtime_error("falha injetada");
    }),
                 std::exception);
    EXPECT_EQ(linhas(principal(), "SELECT IDPK, PAGO, VALORPAGTO, OBSERVACAO FROM CtrlFaturamento ORDER BY IDPK"), antes);
}

// Unlike Gravar, the load keeps what it finished before a failure. The sales are dated today
// because the screen's period is left as it opens.
TEST_F(BaixaPedidosTeste, CargaComVendaRecusadaNoMeioDeixaAsAnterioresGravadas)
{
    // 160 sales without a billing row: the load writes one for each; the
    // database refuses the 150th sale's.
    for (int i = 1; i <= 160; ++i) venda(3000 + i, 2001, QDate::currentDate(), "10,00");
    executar(principal(), "CREATE EXCEPTION RECUSA_TESTE 'faturamento recusado pelo teste'");
    executar(principal(), "CREATE TRIGGER RECUSA_FATURAMENTO FOR CtrlFaturamento BEFORE INSERT AS BEGIN "
                          "IF (NEW.NUMEROVENDA = 3150) THEN EXCEPTION RECUSA_TESTE; END");
    // The load goes through the screen, which must turn the database's exception into a message
    // for the user and not let it out of the click.
    TBaixaPedidosForm1 tela;
    tela.BitBtn1Click();
    EXPECT_EQ(msgs.last(), kFalhaOperacao);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento WHERE NUMEROVENDA < 3150"), QStringList{"149"});
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(DISTINCT NUMEROVENDA) FROM CtrlFaturamento WHERE NUMEROVENDA < 3150"),
              QStringList{"149"});
    // The load stops at the refused sale: neither 3150 nor any of the ten after it has a row.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento WHERE NUMEROVENDA >= 3150"), QStringList{"0"});

    // Without the refusal the next load writes the rest, each sale once.
    executar(principal(), "DROP TRIGGER RECUSA_FATURAMENTO");
    msgs.clear();
    tela.BitBtn1Click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(md_->TableTemp->RecordCount(), 160);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*), COUNT(DISTINCT NUMEROVENDA) FROM CtrlFaturamento"),
              QStringList{"160|160"});
    tela.close();
}

// The child's side of the crash below: loads March 2026 on the main
// database of the folder ORLAVO_TESTE_QUEDA and kills itself, without a
// word, once the sale ORLAVO_TESTE_QUEDA_VENDA (1-based, in load order) is
// done and its group is still open. Run only by that test.
TEST(BaixaPedidosQueda, DISABLED_ProcessoFilho)
{
    const QString pasta = qEnvironmentVariable("ORLAVO_TESTE_QUEDA");
    ASSERT_FALSE(pasta.isEmpty());
    // The value is 0 when the variable is missing or not a number. The counter below then never
    // matches, the load ends normally, and the parent fails on its check for a crash exit.
    const int venda = qEnvironmentVariableIntValue("ORLAVO_TESTE_QUEDA_VENDA");
    auto principal = db::Connection::Firebird(EmbeddedParams(pasta + QStringLiteral("/main.fdb")));
    principal->Connect();
    db::MemTable tabela;
    TBaixaPedidos baixa(tabela, *principal);
    baixa.DefinirTabela();
    int feitas = 0;
    baixa.Localizar(QDate(2026, 3, 1), QDate(2026, 3, 31), 0, [&] {
        // SIGKILL cannot be caught, so no destructor, commit or rollback runs in this process. An
        // exception would unwind the stack and would not leave the database as a power cut or a
        // killed program does.
        if (++feitas == venda)
            ::raise(SIGKILL);
    });
}

// A load cut off by the death of its process must leave nothing that makes the next load write a
// sale twice. The parent prepares the database, lets a child process load it and die at the 20th
// sale, then repeats the load itself.
TEST_F(BaixaPedidosTeste, CargaMortaNoMeioDeUmGrupoESegundaCargaGravaCadaVendaUmaVez)
{
    // 30 sales without a billing row: the load writes one for each.
    for (int i = 1; i <= 30; ++i) venda(4000 + i, 2001, QDate(2026, 3, 1 + i % 28), "10,00");
    const QString pasta = QFileInfo(TempPath("main.fdb")).absolutePath();
    // The engine opens a database for one process at a time.
    md_->ZConnection1->Disconnect();
    md_->ZConnection2->Disconnect();
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORLAVO_TESTE_QUEDA"), pasta);
    env.insert(QStringLiteral("ORLAVO_TESTE_QUEDA_VENDA"), QStringLiteral("20"));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this same test program, limited by the filter to the one test that kills
    // itself. That test is disabled to keep it out of normal runs, so the second argument is
    // needed or the filter would run nothing.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BaixaPedidosQueda.DISABLED_ProcessoFilho"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(filho.waitForFinished(600000));
    // A child that failed an assertion or finished its load would exit normally, and the checks
    // below would then prove nothing about an interrupted load.
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    md_->ZConnection1->Connect();
    md_->ZConnection2->Connect();
    // What the dead load left: at most one billing row a sale, and not every
    // sale's (the open group was lost with the process).
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM (SELECT NUMEROVENDA FROM CtrlFaturamento "
                                  "GROUP BY NUMEROVENDA HAVING COUNT(*) > 1)"),
              QStringList{"0"});
    const QStringList antes = linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento");
    ASSERT_EQ(antes.size(), 1);
    // The exact number is not checked because it depends on how many sales the load commits in one
    // group. Fewer than 30 is enough to show that the load was cut short.
    EXPECT_LT(antes[0].toInt(), 30);

    baixa->Localizar(de, ate, 0);
    EXPECT_EQ(md_->TableTemp->RecordCount(), 30);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*), COUNT(DISTINCT NUMEROVENDA), MIN(NUMEROVENDA), MAX(NUMEROVENDA) "
                                  "FROM CtrlFaturamento"),
              QStringList{"30|30|4001|4030"});
    // All rows have the audit text of one made from the sale itself, both those left by the dead
    // load and those written by this one.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento WHERE OBSERVACAO = :a", {kObsInseridoVenda}),
              QStringList{"30"});
    // A third load finds every row and writes none.
    baixa->Localizar(de, ate, 0);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"30"});
}

// The grid still holds 2020 as unpaid when Gravar runs. Writing every row, and not just the
// changed ones, would put that old state over the payment from the return file.
TEST_F(BaixaPedidosTeste, PagaPorRetornoDepoisDaCargaContinuaPaga)
{
    venda(2020, 2001, QDate(2026, 3, 5), "10,00");
    venda(2021, 2001, QDate(2026, 3, 5), "20,00");
    boleto(2020, 1, "2020/1", QDate(2026, 4, 5), "10,00");
    baixa->Localizar(de, ate, 0);
    // A return file pays the slip meanwhile.
    executar(principal(), "UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 10, HISTORICO = 'BAIXA AUT. CNAB' "
                          "WHERE NUMEROVENDA = 2020");
    executar(principal(), "UPDATE CtrlBoleto SET PAGO = 'S', VALORPAGTO = 10 WHERE NUMEROVENDA = 2020");
    ASSERT_TRUE(linha(2021));
    editar("Pago", "S");
    editar("ValorPagto", R("20"));
    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 1);
    // Untouched in the grid, 2020 is neither written nor read again, so not listed.
    EXPECT_TRUE(r.puladas.isEmpty()) << r.puladas.join(";").toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO, HISTORICO FROM CtrlFaturamento WHERE NUMEROVENDA = 2020"),
              QStringList{"S|10|BAIXA AUT. CNAB"});
    EXPECT_EQ(linhas(principal(), "SELECT PAGO FROM CtrlBoleto WHERE NUMEROVENDA = 2020"), QStringList{"S"});
}

// BAIXADO starts as NULL, which counts as free just as "N" does. Once someone else has used the
// receipt, Gravar must leave the whole row alone: the sale keeps its empty paid value and is
// reported as skipped, with no exception.
TEST_F(BaixaPedidosTeste, RecebimentoBaixadoPorOutroDepoisDeAplicadoPulaALinha)
{
    venda(2025, 2001, QDate(2026, 3, 5), "30,00");
    executar(principal(), "INSERT INTO RecebimentoAvulso (ID, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO, BAIXADO) "
                          "VALUES (7, 2001, 30, '2026-03-01', NULL)");
    baixa->Localizar(de, ate, 0);
    const auto lista = baixa->RecebimentosAvulsos(de, ate);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(baixa->AplicarRecebimento(lista[0]), "");
    executar(principal(), "UPDATE RecebimentoAvulso SET BAIXADO = 'S' WHERE ID = 7");   // another workstation
    const ResultadoGravar r = baixa->Gravar();
    EXPECT_EQ(r.gravadas, 0);
    ASSERT_EQ(r.puladas.size(), 1);
    EXPECT_TRUE(r.puladas[0].startsWith("Venda 2025")) << r.puladas[0].toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO FROM CtrlFaturamento WHERE NUMEROVENDA = 2025"),
              QStringList{"N|"});
}

// The sale's total, the adjustment record, the billing rows and the grid must change together or
// not at all.
TEST_F(BaixaPedidosTeste, AjusteQueFalhaNaoDeixaNada)
{
    venda(2026, 2001, QDate(2026, 3, 5), "30,00");
    baixa->Localizar(de, ate, 0);
    // The billing rows refuse the adjustment, after the sale's total was written.
    executar(principal(), "CREATE EXCEPTION E_TESTE 'falha injetada'");
    // The condition lets through the audit texts of the load and of Gravar, which begin with a
    // number and a dash. The adjustment's text begins with "Registro editado", so only that update
    // is refused.
    executar(principal(), "CREATE TRIGGER T_TESTE FOR CtrlFaturamento BEFORE UPDATE AS BEGIN "
                          "IF (NEW.OBSERVACAO STARTING WITH 'Registro editado') THEN EXCEPTION E_TESTE; END");
    EXPECT_THROW(baixa->Ajustar("30,00", "25", "ERRO"), std::exception);
    EXPECT_EQ(linhas(principal(), "SELECT TOTALGERAL FROM Vendas WHERE NUMEROVENDA = 2026"), QStringList{"30"});
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM VendasAjuste").isEmpty());
    EXPECT_EQ(valor("ValorFat"), R("30"));
}

// 100,01 in two parts gives 50,00 and 50,01. The odd cent goes to 2027/2, which is due later,
// although it was inserted first: the split does not follow the order of insertion.
TEST_F(BaixaPedidosTeste, AjusteDivideEmCentavosPelasParcelas)
{
    venda(2027, 2001, QDate(2026, 3, 5), "100,00");
    boleto(2027, 1, "2027/2", QDate(2026, 5, 5), "50,00");
    boleto(2027, 1, "2027/1", QDate(2026, 4, 5), "50,00");
    baixa->Localizar(de, ate, 0);
    EXPECT_EQ(baixa->Ajustar("100,00", "100,01", "ARREDONDAMENTO"), "");
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROFAT, VALORFAT, VALORPAGTO, PAGO FROM CtrlFaturamento ORDER BY NUMEROFAT"),
              (QStringList{"2027/1|50|50|N", "2027/2|50,01|50,01|N"}));
}

// Cancelling reaches further in the billing than in the slips: both billing rows become "C" with
// their paid value left empty, but only the first slip does, and its online registration stays
// active. Paying a sale, in contrast, makes the registration inactive.
TEST_F(BaixaPedidosTeste, CanceladaCancelaTodasAsLinhasEPrimeiroBoleto)
{
    venda(2030, 2001, QDate(2026, 3, 5), "10,00");
    boleto(2030, 1, "2030/1", QDate(2026, 4, 5), "5,00");
    boleto(2030, 1, "2030/2", QDate(2026, 5, 5), "5,00");
    executar(principal(), "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, ATIVO) "
                          "VALUES (1, 1, '2030/1', 'S')");
    baixa->Localizar(de, ate, 0);
    // Gives one billing row another customer after the load. It must still be cancelled with the
    // rest, so the rows are found by sale and not by customer, and a changed customer does not
    // make Gravar skip the sale.
    executar(principal(), "UPDATE CtrlFaturamento SET NUMEROCLI = 9 WHERE NUMEROFAT = '2030/2'");
    // No linha call is needed: the load listed a single sale, and that is the current row.
    editar("Pago", "C");
    baixa->Gravar();
    EXPECT_EQ(linhas(principal(), "SELECT PAGO, VALORPAGTO, HISTORICO, OBSERVACAO FROM CtrlFaturamento ORDER BY IDPK"),
              (QStringList{"C||PEDIDO CANCELADO|5 - Registro editado pelo CRM - BaixaPedidosForm1",
                           "C||PEDIDO CANCELADO|5 - Registro editado pelo CRM - BaixaPedidosForm1"}));
    EXPECT_EQ(linhas(principal(), "SELECT PAGO FROM CtrlBoleto ORDER BY IDPK"), (QStringList{"C", "N"}));
    EXPECT_EQ(linhas(principal(), "SELECT ATIVO FROM BoletosAPIWS"), QStringList{"S"});
    EXPECT_EQ(baixa->Totais().TextoCancelado(), "Total Cancelado: R$ 10,00");
}

// Recalcular works on the grid alone; nothing is saved here. A row whose paid value reaches its
// billed value becomes "S", but a cancelled one keeps its state even when the amounts match, and
// its 10,00 goes to the cancelled total and not to the received one.
TEST_F(BaixaPedidosTeste, RecalcularMarcaQuitadasENuncaMudaCancelada)
{
    venda(2040, 2001, QDate(2026, 3, 5), "10,00");
    venda(2041, 2001, QDate(2026, 3, 6), "10,00");
    baixa->Localizar(de, ate, 0);
    ASSERT_TRUE(linha(2040));
    editar("ValorPagto", R("10"));
    ASSERT_TRUE(linha(2041));
    editar("Pago", "C");
    editar("ValorPagto", R("10"));
    baixa->Recalcular();
    ASSERT_TRUE(linha(2040));
    EXPECT_EQ(campo("Pago"), "S");
    ASSERT_TRUE(linha(2041));
    EXPECT_EQ(campo("Pago"), "C");
    EXPECT_EQ(baixa->Totais().TextoRecebido(), "Total Recebido: R$ 10,00");
    EXPECT_EQ(baixa->Totais().TextoCancelado(), "Total Cancelado: R$ 10,00");
}

// The rows go straight into the grid table, with no load and no sales in the database, since the
// printout takes its rows from the grid. They cover each state: paid, paid with value zero, partly
// paid, empty and cancelled. One customer has a trade name and the other has none, so both ways of
// choosing the printed name are used.
class BaixaPedidosImpressao : public BaixaPedidosTeste {
protected:
    void SetUp() override
    {
        BaixaPedidosTeste::SetUp();
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (2001, 'JOAO DA SILVA', '')");
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (2002, 'MERCADO X', 'MX')");
        auto& t = *md_->TableTemp;
        const auto add = [&](int venda, int cli, const char* pago, const char* vf, const char* vp, const char* hist) {
            t.Append();
            t.FieldByName("NumeroVenda").AsInteger(venda);
            t.FieldByName("NumeroCli").AsInteger(cli);
            t.FieldByName("Emissao").AsDate(QDate(2026, 3, 5));
            t.FieldByName("ValorFat").AsCurrency(R(vf));
            t.FieldByName("Pago").AsString(pago);
            t.FieldByName("ValorPagto").AsCurrency(R(vp));
            // The balance is paid minus billed, so a debt is negative: 10 paid of 30 gives -20.
            t.FieldByName("Saldo").AsCurrency(R(vp) - R(vf));
            t.FieldByName("Historico").AsString(hist);
            t.FieldByName("Vendedor").AsString("ANA");
            if (QString(pago) == "S") t.FieldByName("DataPagto").AsDate(QDate(2026, 3, 10));
            t.Post();
        };
        add(2001, 2001, "S", "100,00", "100,00", "PAGO");
        add(2002, 2002, "S", "50,00", "0", "");
        add(2003, 2002, "N", "30,00", "10,00", "");
        add(2004, 2001, "", "20,00", "0", "");
        add(2005, 2001, "C", "15,00", "0", "PEDIDO CANCELADO");
    }
    // Returns the lines of the first page of the latest report, counted from zero, so g[6] is the
    // seventh printed line. Earlier reports stay in the list, which is why the last one is taken.
    QStringList imprimir(OpcaoImpressao o, bool porCliente)
    {
        EXPECT_EQ(baixa->Imprimir(o, de, ate, porCliente, ui::RDprint1()), "");
        EXPECT_FALSE(relatorios.visualizados.empty());
        return relatorios.visualizados.empty() ? QStringList() : relatorios.visualizados.back().Grade(0);
    }
    static QString regua() { return QString(84, '-'); }
};

// The list with its fields at their longest, with and without the customer
// line: nothing runs into the next text or past column 84, no number or date is cut.
TEST_F(BaixaPedidosImpressao, ValoresMaisLongosSemSobreposicao)
{
    executar(principal(), "UPDATE CadClientes SET NOME = :Par0, FANTASIA = ''", {QString(54, QLatin1Char('C'))});
    auto& t = *md_->TableTemp;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.FieldByName("ValorFat").AsCurrency(R("99999,99"));
        t.FieldByName("ValorPagto").AsCurrency(R("99999,99"));
        t.FieldByName("Historico").AsString(QString(40, QLatin1Char('H')));
        t.FieldByName("Vendedor").AsString(QString(54, QLatin1Char('V')));
        t.FieldByName("DataPagto").AsDate(QDate(2026, 3, 10));
        t.Post();
    }
    // Adds what the edited rows lack: a sale number of eight digits and a negative balance of the
    // greatest length.
    t.Append();
    t.FieldByName("NumeroVenda").AsInteger(99999999);
    t.FieldByName("NumeroCli").AsInteger(2001);
    t.FieldByName("Emissao").AsDate(QDate(2026, 3, 5));
    t.FieldByName("ValorFat").AsCurrency(R("99999,99"));
    t.FieldByName("Pago").AsString("N");
    t.FieldByName("ValorPagto").AsCurrency(R("0"));
    t.FieldByName("Saldo").AsCurrency(R("-99999,99"));
    t.FieldByName("Historico").AsString(QString(40, QLatin1Char('H')));
    t.FieldByName("Vendedor").AsString(QString(54, QLatin1Char('V')));
    t.Post();
    for (const bool porCliente : {false, true}) {
        SCOPED_TRACE(porCliente ? "por cliente" : "geral");
        imprimir(OpcaoImpressao::Todos, porCliente);
        ASSERT_FALSE(relatorios.visualizados.empty());
        EXPECT_EQ(FalhasRelatorioTexto(relatorios.visualizados.back()), std::vector<std::string>{});
    }
}

// The missing option is tested with rows present and the missing rows with a valid option, so each
// message has a single cause.
TEST_F(BaixaPedidosImpressao, MensagensSemOpcaoOuSemLinhas)
{
    EXPECT_EQ(baixa->Imprimir(OpcaoImpressao::Nenhuma, de, ate, false, ui::RDprint1()),
              "É necessário selecionar uma opção para impressão!");
    md_->TableTemp->EmptyDataSet();
    EXPECT_EQ(baixa->Imprimir(OpcaoImpressao::Todos, de, ate, false, ui::RDprint1()),
              "É necessário selecionar um período e clicar em LOCALIZAR antes de gerar o relatório!");
}

// Sale 2002 is marked as paid but with value zero, so only 2001 is printed. Without the customer
// tick each row takes three lines: the data, the customer and a rule. That is why two rules follow
// each other here: one closes the row and the other opens the totals.
TEST_F(BaixaPedidosImpressao, PagosDeixaDeForaValorZeroESomaRecebido)
{
    const QStringList g = imprimir(OpcaoImpressao::Pagos, false);
    EXPECT_EQ(g[0], "Listagem de Pedidos");
    EXPECT_EQ(g[1], "Periodo de 01/03/2026 ate 31/03/2026");
    EXPECT_EQ(g[2], "Imprimir valores pagos");
    EXPECT_EQ(g[3], regua());
    EXPECT_EQ(g[4], "Dt Emissao|No Venda|Vl Venda| Dt Pagto |Vl Pagto|          Historico     | Vendedor");
    EXPECT_EQ(g[5], regua());
    EXPECT_EQ(g[6], "05/03/2026|    2001| 100,00 |10/03/2026| 100,00 |PAGO                    |ANA");
    EXPECT_EQ(g[7], "Cliente JOAO DA SILVA");
    EXPECT_EQ(g[8], regua());
    EXPECT_EQ(g[9], regua());
    EXPECT_EQ(g[10], QStringLiteral("Total Recebido: R$ 100,00").rightJustified(79));
    EXPECT_EQ(g[11], QStringLiteral("Total Receber: R$ 0,00").rightJustified(79));
}

// With the customer tick the heading gains a line and each row shrinks to one. The name comes from
// the current row, but the rows are not filtered by it: 2004 belongs to another customer and is
// still printed. The two balances of -20 give -40, while the 10,00 already paid on 2003 is left
// out of the received total.
TEST_F(BaixaPedidosImpressao, NaoPagosIncluiEstadoVazioPorCliente)
{
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {2003}));
    const QStringList g = imprimir(OpcaoImpressao::NaoPagos, true);
    EXPECT_EQ(g[2], "Cliente MX");   // the current row's customer: its trade name
    EXPECT_EQ(g[3], "Imprimir valores nao pagos");
    EXPECT_TRUE(g[7].startsWith("05/03/2026|    2003|  30,00 |          |  10,00 |")) << g[7].toStdString();
    EXPECT_TRUE(g[8].startsWith("05/03/2026|    2004|  20,00 |          |   0,00 |")) << g[8].toStdString();
    EXPECT_EQ(g[9], regua());
    EXPECT_EQ(g[10], QStringLiteral("Total Recebido: R$ 0,00").rightJustified(79));
    EXPECT_EQ(g[11], QStringLiteral("Total Receber: R$ -40,00").rightJustified(79));
}

// Five rows of three lines from index 6 put the closing rule at 21. Received is 100 + 10 = 110. To
// receive is -50 - 20 - 20 - 15 = -105, which includes the cancelled sale, unlike the totals shown
// on the screen.
TEST_F(BaixaPedidosImpressao, TodosSomaTambemCanceladas)
{
    const QStringList g = imprimir(OpcaoImpressao::Todos, false);
    EXPECT_EQ(g[21], regua());
    EXPECT_EQ(g[22], QStringLiteral("Total Recebido: R$ 110,00").rightJustified(79));
    EXPECT_EQ(g[23], QStringLiteral("Total Receber: R$ -105,00").rightJustified(79));
}

// A row is never split across pages and the totals are never lost: 70
// lines a page; without the customer tick the heading takes lines 1 to 6 and
// each row three lines from line 7 (21 rows a page), with it the heading takes
// lines 1 to 7 and each row one line from line 8 (63 rows a page); the rule
// and the two totals need three lines and move under a new heading when the
// page has no room for them.
class BaixaPedidosQuebraPagina : public BaixaPedidosTeste {
protected:
    void SetUp() override
    {
        BaixaPedidosTeste::SetUp();
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (2001, 'JOAO DA SILVA', '')");
    }
    static QString regua() { return QString(84, '-'); }
    // Replaces the grid with n paid sales of 1,00 numbered from 3001, so a row's number gives its
    // position and the received total must equal n. The cursor goes back to the first row because
    // the customer heading is read from the current one.
    void preencher(int n)
    {
        auto& t = *md_->TableTemp;
        t.EmptyDataSet();
        for (int i = 0; i < n; ++i) {
            t.Append();
            t.FieldByName("NumeroVenda").AsInteger(3001 + i);
            t.FieldByName("NumeroCli").AsInteger(2001);
            t.FieldByName("Emissao").AsDate(QDate(2026, 3, 5));
            t.FieldByName("ValorFat").AsCurrency(R("1"));
            t.FieldByName("Pago").AsString("S");
            t.FieldByName("ValorPagto").AsCurrency(R("1"));
            t.FieldByName("Saldo").AsCurrency(Currency());
            t.FieldByName("DataPagto").AsDate(QDate(2026, 3, 10));
            t.Post();
        }
        t.First();
    }
};

TEST_F(BaixaPedidosQuebraPagina, NenhumaLinhaNemTotalSePerdeNoFimDaPagina_MendedFault)
{
    struct Posicao { int pagina, linha; };
    for (const bool porCliente : {false, true}) {
        const int primeira = porCliente ? 8 : 7, altura = porCliente ? 1 : 3, porPagina = porCliente ? 63 : 21;
        // The counts lie around a full page. Without the tick, 20 rows leave exactly enough room
        // for the totals, 21 fill the page and 22 start another. With it, 61 to 63 rows still fit
        // but the totals do not, and 64 puts one row on the second page.
        for (const int n : porCliente ? std::vector<int>{61, 62, 63, 64} : std::vector<int>{20, 21, 22, 23}) {
            SCOPED_TRACE((porCliente ? "por cliente, " : "sem cliente, ") + std::to_string(n) + " linhas");
            preencher(n);
            relatorios.visualizados.clear();
            ASSERT_EQ(baixa->Imprimir(OpcaoImpressao::Todos, de, ate, porCliente, ui::RDprint1()), "");
            ASSERT_EQ(relatorios.visualizados.size(), 1u);
            const ui::DocumentoRelatorio& doc = relatorios.visualizados.back();
            // Positions count lines from 1 as on paper, while Grade counts from 0. A page or line
            // that does not exist gives an empty text, so a lost row shows up as a failed
            // comparison with its number and not as a crash.
            const auto linhaEm = [&](Posicao p) {
                return p.pagina < doc.Paginas() ? doc.Grade(p.pagina).value(p.linha - 1) : QString();
            };
            for (int i = 0; i < n; ++i) {
                const Posicao p{i / porPagina, primeira + altura * (i % porPagina)};
                EXPECT_TRUE(linhaEm(p).startsWith(QStringLiteral("05/03/2026|    %1|").arg(3001 + i)))
                    << "linha " << i + 1 << ": " << linhaEm(p).toStdString();
                if (!porCliente) {
                    EXPECT_EQ(linhaEm({p.pagina, p.linha + 1}), "Cliente JOAO DA SILVA") << "linha " << i + 1;
                    EXPECT_EQ(linhaEm({p.pagina, p.linha + 2}), regua()) << "linha " << i + 1;
                }
            }
            // The totals: after the last row when three lines are left, else on a new page.
            const int naUltima = n - porPagina * ((n - 1) / porPagina);
            Posicao total{(n - 1) / porPagina, primeira + altura * naUltima};
            if (total.linha + 2 > 70) total = {total.pagina + 1, primeira};
            // Also rules out an empty page after the totals.
            EXPECT_EQ(doc.Paginas(), total.pagina + 1);
            EXPECT_EQ(linhaEm(total), regua());
            EXPECT_EQ(linhaEm({total.pagina, total.linha + 1}),
                      QStringLiteral("Total Recebido: R$ %1,00").arg(n).rightJustified(79));
            EXPECT_EQ(linhaEm({total.pagina, total.linha + 2}), QStringLiteral("Total Receber: R$ 0,00").rightJustified(79));
            for (int pagina = 0; pagina < doc.Paginas(); ++pagina) {
                EXPECT_EQ(linhaEm({pagina, 1}), "Listagem de Pedidos") << "página " << pagina + 1;
                EXPECT_EQ(linhaEm({pagina, primeira - 2}), QStringLiteral("Dt Emissao|No Venda|Vl Venda| Dt Pagto |Vl Pagto|          Historico     | Vendedor"))
                    << "página " << pagina + 1;
            }
        }
    }
}

// The file name in the log has spaces around it and a path with "..", while the stored file has
// the same name without the spaces. The test shows that the name is trimmed for the lookup and
// that only its last part is used for the file written.
TEST_F(BaixaPedidosTeste, RemessaBaixaArquivoDaPrimeiraLinhaNaPastaTmp)
{
    // Set before the download so that the TMP folder lies inside the test's own folder.
    paths::setInstallRoot(TempPath("Orlavo"));
    executar(principal(), "INSERT INTO RetornoRemessaLog (ARQUIVORETORNO, NUMEROVENDA, CODEMPRESA) VALUES "
                          "(' C:\\Vesk80\\..\\RET01.ret ', 2050, 1)");
    executar(principal(), "INSERT INTO RetornoRemessaLog (ARQUIVORETORNO, NUMEROVENDA, CODEMPRESA) VALUES ('RET02.ret', 2050, 1)");
    executar(principal(), "INSERT INTO RetornoRemessaArquivo (CODEMPRESA, ARQUIVORETORNO, CONTEUDO) VALUES "
                          "(1, 'C:\\Vesk80\\..\\RET01.ret', 'LINHA 1\nLINHA Ç')");
    TBaixaPedidosRemessa r(principal());
    // A sale without a log entry has no file, and asking for the download then gives an empty path
    // and no error.
    r.Carregar(2051);
    EXPECT_FALSE(r.TemArquivo());
    EXPECT_EQ(r.BaixarArquivo(), "");
    r.Carregar(2050);
    ASSERT_TRUE(r.TemArquivo());
    const QString caminho = r.BaixarArquivo();
    EXPECT_EQ(caminho, TempPath("Orlavo") + "/TMP/RET01.ret");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored text has bare line feeds and no final one. The written file has CR LF after each
    // line, the last included, and the Ç as the single byte C7 of the Windows code page, not as
    // UTF-8.
    EXPECT_EQ(f.readAll(), QByteArray("LINHA 1\r\nLINHA \xC7\r\n"));
    // A blank name is replaced by one built from the date and time, with leading zeros: 14:05:09
    // becomes 140509.
    EXPECT_EQ(TBaixaPedidosRemessa::NomeArquivo("  ", QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9))),
              "Retorno_20260303_140509.txt");
}

TEST_F(BaixaPedidosTeste, ProcedimentoExistenteNaoESubstituido)
{
    // main_settlement.sql is left out here so that the test's own procedure exists before the
    // script is applied.
    auto c = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql"}, "propria.fdb");
    executar(*c, "CREATE PROCEDURE SP_TITULOS_PENDENTES_VENDA (A DATE, B DATE, C INTEGER) RETURNS (NUMEROVENDA INTEGER) "
                 "AS BEGIN NUMEROVENDA = 42; SUSPEND; END");
    db::ApplyScriptFile(*c, db::SchemaDir() + "/main_settlement.sql");
    EXPECT_EQ(linhas(*c, "SELECT NUMEROVENDA FROM SP_TITULOS_PENDENTES_VENDA('2026-01-01', '2026-01-31', 0)"),
              QStringList{"42"});
}

TEST_F(BaixaPedidosTeste, TelaAbrePeloMenuECarrega)
{
    // The closing screens' real factories, for this test only.
    test::FabricasTelasTeste fabricas;
    closing::RegistrarTelasFechamento();
    EXPECT_TRUE(telas::TemFabrica("TBaixaPedidosForm1"));
    // Dated today so that it falls in the period the screen proposes when it opens, which this
    // test does not change.
    venda(2060, 2001, QDate::currentDate(), "12,34");
    TBaixaPedidosForm1 tela;
    EXPECT_EQ(tela.Panel4->text(), "   Cliente:");
    EXPECT_EQ(tela.Label4->text(), "Total à Receber: R$ 0,00");
    tela.BitBtn1Click();
    EXPECT_EQ(tela.Label4->text(), "Total à Receber: R$ -12,34");
    const QModelIndex celula = tela.DBGrid1->model()->index(0, 0);
    EXPECT_EQ(celula.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));   // not paid: red
    EXPECT_EQ(celula.data(Qt::BackgroundRole).value<QColor>(), QColor(238, 248, 249));
    // Makes the customer choice come back empty. With the customer box ticked, the load must then
    // list nothing and clear the total; falling back to customer 0 would list the sales of every
    // customer.
    test::GuardaValor semCliente(TBaixaPedidosForm1::EscolherCliente, [](QWidget*) { return std::nullopt; });
    tela.CheckBox1->setChecked(true);
    tela.BitBtn1Click();
    EXPECT_EQ(md_->TableTemp->RecordCount(), 0);
    EXPECT_EQ(tela.Label4->text(), "Total à Receber: R$ 0,00");
    tela.close();
}

} // namespace
