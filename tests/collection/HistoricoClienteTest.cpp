// The customer history on a real main database: the pending-titles
// procedure, the list with its four kinds of billing-row reconciliation, the
// rollback of a failing run, the signed-receipt page and the order PDF sent to
// a fake messaging service on 127.0.0.1.
#include "collection/HistoricoCliente.h"
#include "collection/HistoricoClienteEnvio.h"
#include "collection/HistoricoClienteForm.h"
#include "db/MemTable.h"
#include "platform/Paths.h"
#include "shell/ImpressaoQString.h"
#include "shell/Telas.h"
#include "support/LocalHttpServer.h"
#include "support/ModulosDadosFixture.h"
#include "support/SchemaFiles.h"
#include "support/ScriptedMessages.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::cobranca;
using namespace orlavo::test;

namespace {

// Takes amounts written with a decimal comma. The parse result is dereferenced unchecked, so each
// literal must be a valid amount. More than two decimals may be given: "20,005" is used below to
// reach the rounding of half a cent.
Currency R(const char* texto) { return *Currency::parse(texto); }

// Gives each test a main database with two customers and a defined temporary table. The helpers
// insert rows straight into the tables that Listar reads; fat() then reads back what was stored
// and lista() what would be displayed, so a test can tell a wrong write from a wrong display.
class HistoricoClienteTeste : public ModulosDadosFixture {
protected:
    QStringList esquemas() const override { return SchemaFiles("main", false); }
    void SetUp() override
    {
        // The base goes first: md_ and principal(), used below, come from it.
        ModulosDadosFixture::SetUp();
        // The order PDF goes to a folder under the install root, so the root is moved into the
        // test's temporary directory.
        paths::setInstallRoot(TempPath("Orlavo"));
        // Both customers start with a NULL WhatsApp. The sending tests depend on this, as a stored
        // number would be used without asking.
        cliente(29701, "MERCADO AURORA", "");
        cliente(29702, "PADARIA SOL", "");
        historico = std::make_unique<THistoricoCliente>(*md_->TableTemp, principal());
        // Listar fills this table, so its fields are defined before a test can call it.
        historico->DefinirTabela();
    }
    void TearDown() override
    {
        // The object was built on md_->TableTemp and principal(), so it goes before the base takes
        // those down.
        historico.reset();
        // The root is set through a free function and would outlast this fixture, so it is put
        // back to empty for the next test.
        paths::setInstallRoot({});
        ModulosDadosFixture::TearDown();
    }
    void cliente(int codigo, const char* nome, const char* whatsapp)
    {
        // An empty WhatsApp text is stored as NULL, not as an empty string. The trade name simply
        // repeats the name.
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, WHATSAPP) VALUES (:a, :b, :c, :d)",
                 {codigo, nome, nome, *whatsapp ? db::Value(whatsapp) : db::Value()});
    }
    // The status is a db::Value, not text, so that a test can store NULL, which the pending-titles
    // procedure must treat differently from 'PDC'.
    void venda(int numero, int cli, const QDate& emissao, const char* total, const db::Value& situacao = "PEDIDO")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                              "VALUES (:a, :b, :c, :d, :e)",
                 {numero, cli, emissao, R(total), situacao});
    }
    void boleto(int numero, const char* fat, const QDate& venc, const char* valor, const char* pago = "N",
                const QDate& pagto = {})
    {
        // Company is fixed at 1. The paid value follows the flag: "S" stores the whole slip value,
        // anything else NULL. The payment date is independent of the flag, and an invalid QDate
        // becomes NULL.
        executar(principal(), "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, "
                              "PAGO, DATAPAGTO, VALORPAGTO) VALUES (:a, 1, :c, :d, :e, :f, :g, :h)",
                 {numero, fat, venc, R(valor), pago, pagto.isValid() ? db::Value(pagto) : db::Value(),
                  QString(pago) == "S" ? db::Value(R(valor)) : db::Value()});
    }
    void faturamento(int numero, int cli, int empresa, const char* fat, const char* cobranca, const QDate& venc,
                     const char* valor, const db::Value& pago, const char* historico = "")
    {
        // The paid value starts at 0 even for a row marked "S", and payment date and note are not
        // filled. Whatever fat() later shows in those columns was therefore written by the code
        // under test. Empty texts and an invalid due date become NULL.
        executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, COBRANCA, "
                              "VENCIMENTOFAT, VALORFAT, VALORPAGTO, PAGO, HISTORICO, EMISSAO) "
                              "VALUES (:a, :b, :c, :d, :e, :f, :g, 0, :h, :i, :j)",
                 {numero, cli, empresa, *fat ? db::Value(fat) : db::Value(), *cobranca ? db::Value(cobranca) : db::Value(),
                  venc.isValid() ? db::Value(venc) : db::Value(), R(valor), pago,
                  *historico ? db::Value(historico) : db::Value(), QDate(2026, 3, 1)});
    }
    QStringList fat(int numero)
    {
        // Ordering by IDPK puts the rows seeded by the test before those added by Listar. NULL
        // shows as nothing between the bars, which tells an inserted row with no paid value ("||")
        // from a seeded one ("|0|").
        return linhas(principal(), "SELECT NUMEROFAT, COBRANCA, PAGO, VALORFAT, VALORPAGTO, DATAPAGTO, HISTORICO, "
                                   "CODEMPRESA, OBSERVACAO FROM CtrlFaturamento WHERE NUMEROVENDA = :a ORDER BY IDPK",
                      {numero});
    }
    // The list's rows in its order, as "sale|bill|due|value|paid|pay date|paid value|balance|history|seller|adjusted".
    QStringList lista()
    {
        QStringList out;
        db::MemTable& t = *md_->TableTemp;
        // The loop leaves the table's cursor past the last row, so a test that reads single fields
        // afterwards has to locate its row first.
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList c;
            for (const char* n : {"NumeroVenda", "NumeroFat", "VencimentoFat", "ValorFat", "Pago", "DataPagto",
                                  "ValorPagto", "Saldo", "Historico", "Vendedor", "Ajustado"})
                c << t.FieldByName(n).AsString().trimmed();
            out << c.join('|');
        }
        return out;
    }
    // The sales the procedure returns for a customer (0: all) in March 2026.
    QStringList pendentes(int cli)
    {
        // ORDER BY 1 sorts by sale number, so the expectations do not depend on the order in which
        // the procedure returns its rows.
        return linhas(principal(), "SELECT NUMEROVENDA FROM SP_TITULOS_PENDENTES_VENDA(:a, :b, :c) ORDER BY 1",
                      {de, ate, cli});
    }

    // Both ends belong to the period: sales issued on 1 and on 31 March are expected in the
    // result.
    const QDate de{2026, 3, 1}, ate{2026, 3, 31};
    // Held by pointer because it can only be built once the base SetUp has run.
    std::unique_ptr<THistoricoCliente> historico;
    // Stands in for the user: answers are queued in inputs before the call, and what was
    // displayed, input prompts included, is kept in shown.
    ScriptedMessages msgs;
};

// A sale is pending when it has no billing row at all or at least one that is neither "S" nor "C".
// The cases break one condition at a time, so a wrong number in the result points to the rule that
// failed.
TEST_F(HistoricoClienteTeste, ProcedimentoPeriodoSituacaoClienteEFaturamento)
{
    // Each entry of pagos becomes one billing row with that flag, and nullptr becomes a NULL flag.
    // An empty vector means a sale without billing rows.
    struct Caso { int venda, cli; QDate emissao; db::Value situacao; std::vector<const char*> pagos; };
    const Caso casos[] = {
        {29721, 29701, QDate(2026, 3, 10), db::Value(), {}},             // no billing row, no status
        {29722, 29701, QDate(2026, 3, 10), "PDC", {}},                   // PDC: never
        {29723, 29701, QDate(2026, 2, 28), "PEDIDO", {}},                // before the period
        {29724, 29701, QDate(2026, 4, 1), "PEDIDO", {}},                 // after the period
        {29725, 29702, QDate(2026, 3, 10), "PEDIDO", {}},                // another customer
        {29726, 29701, QDate(2026, 3, 10), "PEDIDO", {"S", "C"}},        // paid and cancelled only
        {29727, 29701, QDate(2026, 3, 10), "PEDIDO", {"S", "N"}},        // one still open
        {29728, 29701, QDate(2026, 3, 10), "PEDIDO", {nullptr}},         // Pago not filled: open
        {29729, 29701, QDate(2026, 3, 10), "PEDIDO", {"S"}},
        {29730, 29701, QDate(2026, 3, 1), "PEDIDO", {}},                 // first day
        {29731, 29701, QDate(2026, 3, 31), "PEDIDO", {"C", "N"}},        // last day
    };
    for (const Caso& c : casos) {
        venda(c.venda, c.cli, c.emissao, "10,00", c.situacao);
        for (const char* p : c.pagos)
            faturamento(c.venda, c.cli, 1, "", "", {}, "5", p ? db::Value(p) : db::Value());
    }
    // 29721 checks the NULL status: in SQL a bare SITUACAO <> 'PDC' is unknown for NULL and would
    // drop the sale. 29727 and 29731 stay because one open row is enough, whatever the others say.
    EXPECT_EQ(pendentes(0), (QStringList{"29721", "29725", "29727", "29728", "29730", "29731"}));
    EXPECT_EQ(pendentes(29701), (QStringList{"29721", "29727", "29728", "29730", "29731"}));
    EXPECT_EQ(pendentes(29702), QStringList{"29725"});
    // Checks the other columns Listar can draw on. The sale has no billing row, so its customer,
    // issue date and total must come from the sale itself.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, EMISSAO, TOTALGERAL FROM SP_TITULOS_PENDENTES_VENDA(:a, :b, 29702)",
                     {de, ate}),
              QStringList{"29702|10/03/2026|10"});
}

// The numbers 1 to 4 in the comments below are the ones that Listar writes at the start of
// OBSERVACAO, so the expected notes show which case handled each sale.
TEST_F(HistoricoClienteTeste, ListaConciliaOsQuatroCasos)
{
    // 3: neither slip nor billing row; adjusted.
    venda(29711, 29701, QDate(2026, 3, 5), "100,00");
    // This row supplies both the seller shown in the list and the company, 4, of the billing row
    // that gets inserted.
    executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (29711, 'ANA', 4)");
    executar(principal(), "INSERT INTO VendasAjuste (NUMEROVENDA, MOTIVOAJUSTE, DATAAJUSTE) "
                          "VALUES (29711, 'VALOR CORRIGIDO', '2026-03-15')");
    // 2: slip paid at the bank, its slip-collected billing row still open; seller from the app.
    venda(29712, 29701, QDate(2026, 3, 6), "120,00");
    boleto(29712, "29712/1", QDate(2026, 4, 6), "120,00", "S", QDate(2026, 3, 20));
    faturamento(29712, 29701, 1, "29712/1", "B", QDate(2026, 4, 6), "120", "N");
    // Sale 29712 has no VendasVendedor row. Its seller is reached through the app's order summary:
    // sale 29712 gives seller 29790, who is BETO.
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR) VALUES (29790, 'BETO')");
    executar(principal(), "INSERT INTO RESUMOPD_PILO (NUMEROVENDA_APP, IDVENDEDOR) VALUES (29712, 29790)");
    // 1: two slips: the first was renumbered in its billing row (same due date),
    // the second has no row and was paid with the empty date "30/12/1899".
    venda(29713, 29701, QDate(2026, 3, 7), "90,00");
    // Slip and billing row carry different numbers, 29713/1 and X-1, but share the due date 7
    // April. They must be taken as the same title, or a duplicate row would be inserted.
    boleto(29713, "29713/1", QDate(2026, 4, 7), "45,00");
    // 30/12/1899 is day zero of Delphi's date type, that is, a date never filled in. It must reach
    // the billing row as no date at all.
    boleto(29713, "29713/2", QDate(2026, 5, 7), "45,00", "S", QDate(1899, 12, 30));
    faturamento(29713, 29701, 1, "X-1", "B", QDate(2026, 4, 7), "45", "N");
    // 4: written off in the delivery app but left open, no payment date, company 0.
    venda(29714, 29701, QDate(2026, 3, 8), "55,00");
    // Three repairs are expected in this one row: the flag becomes "S" with the full 55 as paid
    // value, the due date 10 March serves as payment date, and company 0 gives way to the 7 of the
    // VendasVendedor row below.
    faturamento(29714, 29701, 0, "", "", QDate(2026, 3, 10), "55", "N", "BAIXA AUTOMÁTICA");
    executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (29714, 'CAIO', 7)");
    // A cancelled row has no balance; an open one its value in minus.
    venda(29715, 29701, QDate(2026, 3, 9), "50,00");
    faturamento(29715, 29701, 1, "29715/1", "D", QDate(2026, 4, 9), "30", "C");
    // 20,005 lies exactly between two cents. Rounding half to even gives 20,00, so the list shows
    // 20 and a balance of -20, where rounding half up would give 20,01.
    faturamento(29715, 29701, 1, "29715/2", "D", QDate(2026, 5, 9), "20,005", "N");
    // Another customer's sale is not listed.
    venda(29716, 29702, QDate(2026, 3, 9), "10,00");

    int contagem = 0;
    // The callback receives the progress count, and the last value is kept. It counts sales, not
    // titles: five sales here, though the list ends with seven rows.
    historico->Listar(de, ate, 29701, [&](int feitas) { contagem = feitas; });
    EXPECT_EQ(contagem, 5);

    // The inserted row takes the sale's total as its value and stays open, with no bill number,
    // collection code or due date.
    EXPECT_EQ(fat(29711), QStringList{"||N|100||||4|3 - Registro inserido pelo CRM - HistoricoClienteForm1"});
    // Settling from the slip changes the collection code from B to BE and copies the slip's paid
    // value and payment date.
    EXPECT_EQ(fat(29712), QStringList{"29712/1|BE|S|120|120|20/03/2026|BAIXA AUT. CNAB|1|"
                                      "2 - Registro editado pelo CRM - HistoricoClienteForm1"});
    // The renumbered row must come out exactly as seeded, with an empty note. Only the second slip
    // gets a new row, already paid but without a payment date.
    EXPECT_EQ(fat(29713), (QStringList{"X-1|B|N|45|0|||1|",
                                       "29713/2|BE|S|45|45||BAIXA AUT. CNAB|1|"
                                       "1 - Registro inserido pelo CRM - HistoricoClienteForm1"}));
    EXPECT_EQ(fat(29714), QStringList{"||S|55|55|10/03/2026|BAIXA AUTOMÁTICA|7|"
                                      "4 - Registro editado pelo CRM - HistoricoClienteForm1"});
    // Reconciliation writes to the database, so a sale outside the chosen customer must not
    // receive a billing row either.
    EXPECT_EQ(fat(29716), QStringList{});

    // The balance is paid minus due: 0 - 100 = -100 for 29711 and 120 - 120 = 0 for 29712. The
    // cancelled 29715/1 is the exception, with 0 although nothing was paid of its 30.
    EXPECT_EQ(lista(), (QStringList{
                           "29711|||100|N||0|-100||ANA|S",
                           "29712|29712/1|06/04/2026|120|S|20/03/2026|120|0|BAIXA AUT. CNAB|BETO|",
                           "29713|X-1|07/04/2026|45|N||0|-45|||",
                           "29713|29713/2|07/05/2026|45|S||45|0|BAIXA AUT. CNAB||",
                           "29714||10/03/2026|55|S|10/03/2026|55|0|BAIXA AUTOMÁTICA|CAIO|",
                           "29715|29715/1|09/04/2026|30|C||0|0|||",
                           "29715|29715/2|09/05/2026|20|N||0|-20|||",
                       }));
    // Needed because lista() has just left the cursor at the end of the table.
    ASSERT_TRUE(md_->TableTemp->Locate("NumeroVenda", {29711}));
    EXPECT_EQ(md_->TableTemp->FieldByName("MotivoAjuste").AsString(), "VALOR CORRIGIDO");
    EXPECT_EQ(md_->TableTemp->FieldByName("DataAjuste").AsDate(), QDate(2026, 3, 15));
    EXPECT_EQ(md_->TableTemp->FieldByName("CodEmpresa").AsInteger(), 4);

    // A second run finds everything reconciled and writes nothing new.
    historico->Listar(de, ate, 29701);
    // Five rows were seeded and the first run inserted two, for 29711 and 29713/2. An eighth row
    // would mean that a sale was reconciled twice.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"7"});
    // One row for 29711 and two each for 29713 and 29715. The count also shows that the table is
    // refilled: appending to the seven earlier rows would give twelve.
    EXPECT_EQ(md_->TableTemp->RecordCount(), 5);   // 29712 and 29714 are paid now; 29711, 29713 and 29715 remain
}

TEST_F(HistoricoClienteTeste, VendaRepetidaPeloProcedimentoListadaUmaVez)
{
    // The firm's own procedure may return a sale more than once.
    executar(principal(), "DROP PROCEDURE SP_TITULOS_PENDENTES_VENDA");
    // The two returned rows differ in SITUACAO, so a DISTINCT over all columns would still leave
    // both; the repetition has to be recognised by sale number. No Vendas row exists for 29741, so
    // the listed total can only come from the procedure.
    executar(principal(), "CREATE PROCEDURE SP_TITULOS_PENDENTES_VENDA (A DATE, B DATE, C INTEGER) RETURNS ("
                          "NUMEROVENDA INTEGER, NUMEROCLI INTEGER, EMISSAO DATE, TOTALGERAL NUMERIC(18,4), "
                          "SITUACAO VARCHAR(12)) AS BEGIN NUMEROVENDA = 29741; NUMEROCLI = 29701; "
                          "EMISSAO = '2026-03-02'; TOTALGERAL = 12.345; SITUACAO = 'A'; SUSPEND; "
                          "SITUACAO = 'B'; SUSPEND; END");
    historico->Listar(de, ate, 29701);
    // Its open row for the total 12,345 shows 12,34 (ABNT NBR 5891: an exact half goes to the even cent).
    EXPECT_EQ(lista(), QStringList{"29741|||12,34|N||0|-12,34|||"});
}

// The order of the sales matters: 29711 needs an insert, which succeeds, and 29712 then needs an
// update, which fails. Only so is there something to roll back.
TEST_F(HistoricoClienteTeste, FalhaDepoisDaPrimeiraEscritaNaoDeixaNada)
{
    venda(29711, 29701, QDate(2026, 3, 5), "100,00");
    venda(29712, 29701, QDate(2026, 3, 6), "120,00");
    boleto(29712, "29712/1", QDate(2026, 4, 6), "120,00", "S", QDate(2026, 3, 20));
    faturamento(29712, 29701, 1, "29712/1", "B", QDate(2026, 4, 6), "120", "N");
    executar(principal(), "CREATE EXCEPTION E_FALHA_HIST 'falha injetada'");
    // The trigger fires on updates alone and only for 29712, so the seeding above and the insert
    // for 29711 are not disturbed.
    executar(principal(), "CREATE TRIGGER T_FALHA_HIST FOR CtrlFaturamento ACTIVE BEFORE UPDATE POSITION 0 AS "
                          "BEGIN IF (NEW.NUMEROVENDA = 29712) THEN EXCEPTION E_FALHA_HIST; END");
    EXPECT_ANY_THROW(historico->Listar(de, ate, 29701));
    EXPECT_EQ(fat(29711), QStringList{});   // the first sale's insert went back too
    EXPECT_EQ(fat(29712), QStringList{"29712/1|B|N|120|0|||1|"});
    // The temporary table must be empty as well, or the screen would show titles whose
    // reconciliation was undone.
    EXPECT_EQ(md_->TableTemp->RecordCount(), 0);
    // A transaction left open would carry over into the next operation on the same connection.
    EXPECT_FALSE(principal().InTransaction());
}

TEST_F(HistoricoClienteTeste, PaginaDoComprovanteAssinado)
{
    const QString pasta = TempPath("tmp");
    EXPECT_EQ(GravarPreviewComprovante(principal(), 29711, pasta), "");   // no receipt
    // A receipt row with a zero-length photo counts as no receipt: the result is an empty path, as
    // when the row is absent.
    executar(principal(), "INSERT INTO COMPROVANTEPDASSIN (NUMEROVENDA, FOTO) VALUES (29712, :a)", {QByteArray()});
    EXPECT_EQ(GravarPreviewComprovante(principal(), 29712, pasta), "");   // empty photo
    // Four bytes are enough to check the embedding. The first three encode to "/9j/" and the last
    // one to "4A==", which is the text expected in the img tag.
    executar(principal(), "INSERT INTO COMPROVANTEPDASSIN (NUMEROVENDA, FOTO) VALUES (29711, :a)",
             {QByteArray("\xFF\xD8\xFF\xE0", 4)});
    const QString arquivo = GravarPreviewComprovante(principal(), 29711, pasta);
    EXPECT_EQ(arquivo, pasta + "/PreviewComprovante_29711.html");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Carriage returns and blank lines are dropped, so line endings do not matter to the
    // comparison. Indentation is kept and does matter.
    const QStringList linhasHtml = QString::fromUtf8(f.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts);
    // The print height of 277mm is the 297mm of the sheet less the 10mm @page margin at top and
    // bottom. Changing one of these means changing the others, here and in the generated page.
    const QStringList esperadas = {
        "<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">", "<style>", "@page {", "  size: A4 portrait;",
        "  margin: 10mm;", "}", "html, body {", "  margin: 0;", "  padding: 0;", "  background: #d9d9d9;", "}",
        ".pagina {", "  width: 210mm;", "  height: 297mm;", "  margin: 10mm auto;", "  background: white;",
        "  display: flex;", "  align-items: center;", "  justify-content: center;", "  box-sizing: border-box;",
        "  padding: 10mm;", "  box-shadow: 0 0 10px rgba(0,0,0,0.30);", "}", ".pagina img {", "  max-width: 100%;",
        "  max-height: 100%;", "  object-fit: contain;", "}", "@media print {", "  html, body {",
        "    background: white;", "  }", "  .pagina {", "    margin: 0;", "    box-shadow: none;", "    width: 100%;",
        "    height: 277mm;", "  }", "}", "</style>", "</head>", "<body>", "<div class=\"pagina\">",
        "<img src=\"data:image/jpeg;base64,/9j/4A==\">", "</div>", "</body>", "</html>"};
    EXPECT_EQ(linhasHtml, esperadas);
}

// Adds one complete order, 29711, with every table the printed order draws on, and a local server
// in place of the messaging service. The tests can thus follow an order from the stored rows to
// the HTTP request.
class HistoricoEnvioTeste : public HistoricoClienteTeste {
protected:
    void SetUp() override
    {
        HistoricoClienteTeste::SetUp();
        // The total of 1234.5 differs on purpose from the items' sum of 200, which shows that the
        // printed total is the sale's own and is not added up again.
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALGERAL, "
                              "SITUACAO) VALUES (29711, 29701, '2026-03-05', '2026-03-06', '14:30:59', 1234.5, 'PEDIDO')");
        executar(principal(), "UPDATE CadClientes SET ENDERECO_NF = 'RUA A', NUMERO_NF = '10', BAIRRO_NF = 'CENTRO', "
                              "CIDADE_NF = 'LINS', CEP_NF = '16400000', DDD1_NF = '14', FONE1_NF = '35220000' "
                              "WHERE CODCLIENTE = 29701");
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, PONTOREF, CONTATO, FORMAPAGTO) "
                              "VALUES (29701, 'AO LADO DA IGREJA', 'JOANA', 'BOLETO 14 DIAS')");
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (29711, 'ANA', 1)");
        executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE) VALUES (29791, 'BIA')");
        executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE) VALUES (29711, 29791)");
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, "
                              "UNIDADE, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) VALUES "
                              "(29711, 1, '01', '0001', 'PAO DE QUEIJO', 'KG', 10, 20, 200)");
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, "
                              "UNIDADE, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) VALUES "
                              "(29711, 2, '09', '0009', 'CAIXA TERMICA', 'UN', 2, 0, 0)");
        // Being listed here takes the product out of the quantity total: 10 is expected, not 10 +
        // 2 = 12. The item itself still appears in the order.
        executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO) VALUES ('09', '0009')");
        // Filled by position: base address, token, service, template. The address comes from the
        // running local server, so it can only be set at run time.
        config = {servidor.url() + "/api/v1", kToken, kServico, kTemplate};
    }
    QString pdf() const { return paths::under("PDF") + "/pedido_29711.pdf"; }

    const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const QString kServico = QStringLiteral("11111111-2222-3333-4444-555555555555");
    const QString kTemplate = QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
    // Google Test builds a new fixture for each test, so the request count starts at zero every
    // time.
    LocalHttpServer servidor;
    shell::ConfiguracaoDigisac config;
};

TEST_F(HistoricoEnvioTeste, DadosDoPedidoArmazenado)
{
    const pedidos::DadosRelatPedido d = DadosPedidoArmazenado(principal(), 29711);
    EXPECT_EQ(d.numeroPedido, "29711");
    EXPECT_EQ(d.cadastro, "29701");
    // The seconds of 14:30:59 are cut off, not rounded up to 14:31.
    EXPECT_EQ(d.dataSaida, "06/03/2026 14:30");
    // The driver's field is filled with the seller of the sale.
    EXPECT_EQ(d.motorista, "ANA");
    EXPECT_EQ(d.atendente, "BIA");
    EXPECT_EQ(d.cliente, "MERCADO AURORA");
    EXPECT_EQ(d.endereco, "RUA A, 10");
    EXPECT_EQ(d.complemento, "CENTRO | LINS | CEP: 16400000");
    EXPECT_EQ(d.fone, "(14) 35220000 | Contato: JOANA");
    EXPECT_EQ(d.pontoRef, "AO LADO DA IGREJA");
    EXPECT_EQ(d.formaPagto, "BOLETO 14 DIAS");
    ASSERT_EQ(d.itens.size(), 2u);
    EXPECT_EQ(d.itens[0].descricao, "PAO DE QUEIJO");
    EXPECT_EQ(d.itens[0].valorTotal, "200,00");
    EXPECT_EQ(d.qtdeTotal, "10");   // the thermal box is not counted
    EXPECT_EQ(d.valorTotal, "1.234,50");

    // A delivery address replaces the invoice address.
    executar(principal(), "INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, DDD1, FONE1) "
                          "VALUES (29701, 'RUA B', '20', 'VILA', 'BAURU', '17000000', '14', '32000000')");
    // Street, district, city, postcode and phone all switch to the delivery record, while the
    // contact JOANA still comes from the customer's details.
    const pedidos::DadosRelatPedido e = DadosPedidoArmazenado(principal(), 29711);
    EXPECT_EQ(e.endereco, "RUA B, 20");
    EXPECT_EQ(e.complemento, "VILA | BAURU | CEP: 17000000");
    EXPECT_EQ(e.fone, "(14) 32000000 | Contato: JOANA");
}

TEST_F(HistoricoEnvioTeste, SemNumeroPedeGuardaComCinquentaECincoEEnvia)
{
    // The punctuation is removed and the country code 55 put in front: (14) 99876-5432 becomes
    // 5514998765432, the form that is both stored and sent.
    msgs.inputs.push_back(QStringLiteral("(14) 99876-5432"));
    // The reply has to be queued before Enviar runs, since the request is answered during that
    // call.
    servidor.enfileirar(RespostaHttp::json(201, "{\"id\":\"m1\"}"));
    TEnvioPedidoWhatsApp(principal(), config).Enviar(29711);
    EXPECT_EQ(msgs.last(), "Pedido 29711 enviado com sucesso pelo WhatsApp.");
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.front().kind, "input");
    EXPECT_EQ(linhas(principal(), "SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = 29701"),
              QStringList{"5514998765432"});
    // An ASSERT, because the next line reads the first request and must not run when there is
    // none.
    ASSERT_EQ(servidor.totalRequisicoes(), 1);
    const RequisicaoHttp r = servidor.requisicoes()[0];
    EXPECT_EQ(r.alvo, "/api/v1/messages");
    EXPECT_EQ(r.cabecalho("Authorization"), "Bearer " + kToken.toUtf8());
    const QJsonObject corpo = QJsonDocument::fromJson(r.corpo).object();
    EXPECT_EQ(corpo["number"].toString(), "5514998765432");
    EXPECT_EQ(corpo["serviceId"].toString(), kServico);
    EXPECT_EQ(corpo["hsmId"].toString(), kTemplate);
    EXPECT_EQ(corpo["file"]["name"].toString(), "pedido_29711.pdf");
    // Checks that the attachment is the document itself, Base64-encoded, and not merely its name:
    // a PDF file starts with "%PDF".
    EXPECT_TRUE(QByteArray::fromBase64(corpo["file"]["base64"].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_EQ(corpo["parameters"][1]["parameters"][0]["text"].toString(), "29711");
    EXPECT_FALSE(QFile::exists(pdf()));   // removed after the send

    // The stored number is used next time without asking; a refusal is shown.
    msgs.clear();
    servidor.enfileirar(RespostaHttp::json(400, "{\"message\":\"template\"}"));
    TEnvioPedidoWhatsApp(principal(), config).Enviar(29711);
    // The list holds a single text. An input prompt would appear in it as well, so this also
    // proves that the number was not asked for again.
    EXPECT_EQ(msgs.texts(), QStringList{"Não foi possível enviar o pedido pelo WhatsApp.\r\n\r\n"
                                        "Erro Digisac. HTTP 400 - {\"message\":\"template\"}"});
}

TEST_F(HistoricoEnvioTeste, NumeroNaoInformadoOuLongoDemaisNaoEnvia)
{
    // An empty optional is a cancelled prompt, and "sem numero" is an answer without a single
    // digit. Both must end as a cancelled send, not as an invalid number.
    for (const std::optional<QString>& resposta : {std::optional<QString>(), std::optional<QString>("sem numero")}) {
        msgs.clear();
        msgs.inputs.push_back(resposta);
        TEnvioPedidoWhatsApp(principal(), config).Enviar(29711);
        EXPECT_EQ(msgs.last(), "Envio cancelado. WhatsApp não informado.");
    }
    // More digits than a number has, or a number without its area code:
    // refused, nothing stored nor sent.
    for (const QString& digitado : {QString(23, '9'), QStringLiteral("98765-4321")}) {
        msgs.clear();
        msgs.inputs.push_back(digitado);
        TEnvioPedidoWhatsApp(principal(), config).Enviar(29711);
        // mid(1) skips the prompt, which is the first text recorded. The typed value is added to
        // the failure message to tell the two rounds apart.
        EXPECT_EQ(msgs.texts().mid(1), QStringList{"Número do WhatsApp inválido."}) << digitado.toStdString();
        EXPECT_EQ(servidor.totalRequisicoes(), 0);
        // The refused number must not be stored, or the next send would use it without asking.
        // NULL reads back as an empty text.
        EXPECT_EQ(linhas(principal(), "SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = 29701"), QStringList{""});
    }
}

TEST_F(HistoricoClienteTeste, TelaAbrePelaFabricaListaELiberaATabela)
{
    RegistrarTelasHistoricoCliente();
    ASSERT_TRUE(telas::TemFabrica("THistoricoClienteForm1"));
    // Issued today and not within de and ate, because the screen opens with the current month as
    // its period.
    venda(29711, 29701, QDate::currentDate(), "100,00");
    auto* tela = static_cast<THistoricoClienteForm1*>(telas::Criar("THistoricoClienteForm1"));
    ASSERT_NE(tela, nullptr);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(tela->DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(tela->DateTimePicker2->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    // Replaces the customer selection dialog, which would otherwise wait for a user. The returned
    // pair converts to the optional that the hook yields.
    THistoricoClienteForm1::EscolherCliente = [](QWidget*) { return std::make_pair(29701, QStringLiteral("MERCADO AURORA")); };
    tela->SpeedButton1Click();
    EXPECT_EQ(tela->Panel3->text(), "   29701 - MERCADO AURORA");
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 1);
    QStringList colunas;
    const QHeaderView* cabecalho = tela->DBGrid1->horizontalHeader();
    // logicalIndex turns the position on screen into the model's column, so the titles are
    // compared in the order the user sees, even where the grid moves columns.
    for (int i = 0; i < cabecalho->count(); ++i)
        colunas << tela->DBGrid1->model()->headerData(cabecalho->logicalIndex(i), Qt::Horizontal).toString();
    EXPECT_EQ(colunas, (QStringList{"Emissão", "Número Fat.", "Vencto Fat.", "Número Venda", "Valor Total", "Pago",
                                    "Data Pagto", "Valor Pagto", "Saldo", "Histórico", "Vendedor", "Ajustado", "Motivo",
                                    "Data Ajuste"}));
    EXPECT_TRUE(msgs.shown.empty());

    // A cancelled choice leaves an empty list and no message.
    THistoricoClienteForm1::EscolherCliente = [](QWidget*) { return std::optional<std::pair<int, QString>>(); };
    tela->SpeedButton1Click();
    EXPECT_EQ(md_->TableTemp->RecordCount(), 0);
    EXPECT_EQ(tela->Panel3->text(), "");
    EXPECT_TRUE(msgs.shown.empty());
    // The hook is static and would stay set for later tests, so it is cleared here.
    THistoricoClienteForm1::EscolherCliente = nullptr;
    tela->close();
    // The table belongs to the shared data module and outlives the screen. Closing must hand it
    // back without fields or index, so that another user of it can define its own.
    EXPECT_TRUE(md_->TableTemp->FieldDefs().empty());
    EXPECT_EQ(md_->TableTemp->IndexFieldNames(), "");
    delete tela;
}

} // namespace
