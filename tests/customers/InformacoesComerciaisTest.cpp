// The customers' commercial information: the period's billing rows and
// their totals, and "Gravar" storing only what changed, with the current
// accounts matched on the document.
#include "customers/CadClientesInfComerciais.h"
#include "customers/InformacoesComerciais.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

// Makes gtest print a QString as quoted text in failures. It stays outside the unnamed namespace
// because gtest finds PrintTo by argument-dependent lookup, and QString belongs to the global
// namespace.
static inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// The period the tests open: January 2027. It filters on the due date, since all the invoices
// below were issued on 20/12/2026.
const QDate De(2027, 1, 1), Ate(2027, 1, 31);

// Fills one customer's invoices with a row for each payment state, plus one outside the period and
// one of another customer, and gives two of the documents current account rows. Tests edit the
// opened rows, call Gravar and compare the tables.
class InfComerciais : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        test::qtApp();
        conn = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_commercial_info.sql"}, "main.fdb");
        sql("INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (29510, 'CONFEITARIA ESTRELA LTDA')");
        // Inserts one invoice. The sale number and issue date are the same for all of them, so
        // just the customer, the due date and the payment columns set the rows apart. Amounts are
        // text with a decimal comma, and each must parse because the result is dereferenced.
        const auto fatura = [&](int cli, const char* fat, const char* venc, const char* valor, const db::Value& pago,
                                const db::Value& valorPagto, const db::Value& dataPagto) {
            test::ExecutarSql(*conn,
                              "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, EMISSAO, NUMEROFAT, VENCIMENTOFAT, "
                              "VALORFAT, PAGO, VALORPAGTO, DATAPAGTO) VALUES (29510, ?, ?, ?, ?, ?, ?, ?, ?)",
                              {cli, QDate(2026, 12, 20), fat, QDate::fromString(venc, "dd/MM/yyyy"),
                               *Currency::parse(valor), pago, valorPagto, dataPagto});
        };
        // The amount received, 98,50, differs from the 100 billed, so the totals show which of the
        // two was added.
        fatura(29510, "29510_1", "05/01/2027", "100", "S", *Currency::parse("98,5"), QDate(2027, 1, 6));
        fatura(29510, "29510_2", "10/01/2027", "200", "S", db::Value(), QDate(2027, 1, 10));
        fatura(29510, "29510_3", "15/01/2027", "300", "N", db::Value(), db::Value());
        // PAGO is NULL here, which must count as unpaid just like "N".
        fatura(29510, "29510_4", "20/01/2027", "50,25", db::Value(), db::Value(), db::Value());
        fatura(29510, "29510_5", "25/01/2027", "70", "C", db::Value(), db::Value());
        fatura(29510, "29510_6", "10/02/2027", "999", "N", db::Value(), db::Value());   // outside the period
        fatura(29511, "29511_1", "15/01/2027", "888", "N", db::Value(), db::Value());   // another customer
        // Document 29510_3 has one row in each account table, the pair that a payment must update.
        // 29510_1 is already paid and credited, and must stay as it is.
        sql("INSERT INTO ContaCorrente (NUMDOCUMENTO, DATAVENCTO) VALUES ('29510_3', '2027-01-15')");
        sql("INSERT INTO ContaCorrenteDoc (NUMDOCUMENTO, DATAVENCTO) VALUES ('29510_3', '2027-01-15')");
        sql("INSERT INTO ContaCorrente (NUMDOCUMENTO, DATAVENCTO, CREDITO) VALUES ('29510_1', '2027-01-05', 100)");
        shell::UsuarioLogado = "RITA";
    }
    void TearDown() override
    {
        shell::UsuarioLogado.clear();
        conn.reset();
    }
    void sql(const QString& s) { test::ExecutarSql(*conn, s); }
    QStringList linhas(const QString& s) { return test::LinhasSql(*conn, s); }
    // Marks a payment (or another change) on the grid's row of a document.
    static void editar(db::Query& f, const char* fat, const std::vector<std::pair<const char*, db::Value>>& valores)
    {
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on to
        // its own checks.
        ASSERT_TRUE(f.Locate("NUMEROFAT", {QString::fromLatin1(fat)}));
        f.Edit();
        for (const auto& [campo, v] : valores) f.FieldByName(QLatin1String(campo)).SetValue(v);
        // Post keeps the change in the opened rows; the tests then call Gravar to store it.
        f.Post();
    }
    // Reads the customer's invoices from the table, not from the opened rows and without the
    // period, so a change outside January would show too.
    QStringList faturas()
    {
        return linhas("SELECT NUMEROFAT, PAGO, DATAPAGTO, VALORPAGTO, HISTORICO FROM CtrlFaturamento "
                      "WHERE NUMEROCLI = 29510 ORDER BY NUMEROFAT");
    }
    test::ScriptedMessages msgs;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(InfComerciais, LinhasDoPeriodoETotais)
{
    InformacoesComerciais inf(*conn, 29510);
    inf.Abrir(De, Ate);
    QStringList docs;
    for (db::Query& f = inf.Faturas(); !f.Eof(); f.Next()) docs << f.FieldByName("NUMEROFAT").AsString().trimmed();
    EXPECT_EQ(docs, QStringList({"29510_1", "29510_2", "29510_3", "29510_4", "29510_5"}));
    // 98,50 paid plus the unpaid amount of a paid row without one; "C" counts nowhere.
    EXPECT_EQ(TextoTotalRecebido(inf.Totais().recebido), "Total Recebido: R$ 298,50");
    // 300 of the "N" row plus 50,25 of the row with PAGO NULL. The invoice of February and the
    // other customer's stay out.
    EXPECT_EQ(TextoTotalAReceber(inf.Totais().aReceber), QString::fromUtf8("Total à Receber: R$ 350,25"));

    // Opening another period on the same object starts the totals again: with no rows they are
    // zero, not what January left.
    inf.Abrir(QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_EQ(TextoTotalRecebido(inf.Totais().recebido), "Total Recebido: R$ 0,00");
    EXPECT_EQ(TextoTotalAReceber(inf.Totais().aReceber), QString::fromUtf8("Total à Receber: R$ 0,00"));
    EXPECT_TRUE(inf.Faturas().IsEmpty());

    // "C" is coloured as paid although it enters neither total; NULL, empty and blank are not
    // paid.
    for (const auto& [pago, verde] : std::initializer_list<std::pair<const char*, bool>>{
             {"S", true}, {"C", true}, {"N", false}, {"", false}, {" ", false}})
        EXPECT_EQ(LinhaPaga(pago), verde) << pago;
}

TEST_F(InfComerciais, GravarSoEscreveEAuditaAsLinhasAlteradasEAcertaAContaCorrente)
{
    InformacoesComerciais inf(*conn, 29510);
    inf.Abrir(De, Ate);
    editar(inf.Faturas(), "29510_3", {{"PAGO", "S"}, {"DATAPAGTO", QDate(2027, 1, 16)}, {"VALORPAGTO", *Currency::parse("300")},
                                      {"HISTORICO", QString::fromUtf8("PAGO ATRASADO")}});
    // Changes the history alone, so the row is written and audited but there is no payment to
    // carry to the current account.
    editar(inf.Faturas(), "29510_4", {{"HISTORICO", "AGUARDANDO"}});
    // Taken before Gravar, to compare afterwards with the row of a paid invoice that nobody
    // edited.
    const QStringList antes = linhas("SELECT NUMDOCUMENTO, DATAVENCTO, CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '29510_1'");
    ASSERT_TRUE(inf.Gravar());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(faturas().join("\n").toStdString(), QStringList({"29510_1|S|06/01/2027|98,5|", "29510_2|S|10/01/2027||",
                                      QString::fromUtf8("29510_3|S|16/01/2027|300|PAGO ATRASADO"),
                                      "29510_4||||AGUARDANDO", "29510_5|C|||", "29510_6|N|||"}).join("\n").toStdString());
    // The payment moves the account's date from 15/01 to the payment day, 16/01, and credits the
    // 300 received. ContaCorrenteDoc gets the same date.
    EXPECT_EQ(linhas("SELECT DATAVENCTO, CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '29510_3'"),
              QStringList{"16/01/2027|300"});
    EXPECT_EQ(linhas("SELECT DATAVENCTO FROM ContaCorrenteDoc WHERE NUMDOCUMENTO = '29510_3'"), QStringList{"16/01/2027"});
    // The paid row that was not touched moves nothing in its current account.
    EXPECT_EQ(linhas("SELECT NUMDOCUMENTO, DATAVENCTO, CREDITO FROM ContaCorrente WHERE NUMDOCUMENTO = '29510_1'"), antes);
    // One audit row per changed invoice, each with the customer's name, the document and the
    // logged user. The two invoices already paid before add none.
    EXPECT_EQ(linhas("SELECT MODULO, OPERACAO, USUARIO FROM TabOpSistema ORDER BY IDPK"),
              QStringList({QString::fromUtf8("Cadastro de Clientes|ALTEROU - INFORMAÇÕES COMERCIAIS CONFEITARIA ESTRELA "
                                             "LTDA - FAT Nº 29510_3|RITA"),
                           QString::fromUtf8("Cadastro de Clientes|ALTEROU - INFORMAÇÕES COMERCIAIS CONFEITARIA ESTRELA "
                                             "LTDA - FAT Nº 29510_4|RITA")}));

    // Nothing changed: nothing written and no audit row (each paid row used to be audited again).
    InformacoesComerciais outra(*conn, 29510);
    outra.Abrir(De, Ate);
    ASSERT_TRUE(outra.Gravar());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM TabOpSistema"), QStringList{"2"});
}

TEST_F(InfComerciais, DocumentoEmVariasLinhasDaContaCorrenteNaoGravaNadaEAvisa)
{
    // A second row with the same document: the match is no longer unique, so Gravar cannot tell
    // which one to update.
    sql("INSERT INTO ContaCorrente (NUMDOCUMENTO, DATAVENCTO) VALUES ('29510_3', '2027-01-15')");
    InformacoesComerciais inf(*conn, 29510);
    inf.Abrir(De, Ate);
    // This edit has no problem of its own. It is here to show that the ambiguous document stops
    // the other invoices as well.
    editar(inf.Faturas(), "29510_4", {{"HISTORICO", "AGUARDANDO"}});
    editar(inf.Faturas(), "29510_3", {{"PAGO", "S"}, {"DATAPAGTO", QDate(2027, 1, 16)}, {"VALORPAGTO", *Currency::parse("300")}});
    // Read from the table after the edits and before Gravar, so equality below means that Gravar
    // stored none of them.
    const QStringList antes = faturas();
    EXPECT_FALSE(inf.Gravar());
    EXPECT_EQ(msgs.texts(),
              QStringList{QString::fromUtf8("O documento 29510_3 está em 2 registros de ContaCorrente! Nenhuma alteração foi gravada.")});
    EXPECT_EQ(faturas(), antes);
    // Both rows keep the original date; neither is picked as the match.
    EXPECT_EQ(linhas("SELECT DATAVENCTO FROM ContaCorrente WHERE NUMDOCUMENTO = '29510_3'"),
              QStringList({"15/01/2027", "15/01/2027"}));
    EXPECT_EQ(linhas("SELECT DATAVENCTO FROM ContaCorrenteDoc"), QStringList{"15/01/2027"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM TabOpSistema"), QStringList{"0"});
}

TEST_F(InfComerciais, ATelaAbrePeloPeriodoDoDialogoComTotaisECores)
{
    // The screen takes its connection, customer and period from globals, so the test fills them
    // first. This module opens a second connection to the same database file that the fixture
    // filled.
    shell::TMD md;
    md.ZConnection1->Params() = test::EmbeddedParams(TempPath("main.fdb"));
    md.ZConnection1->Connect();
    shell::MD = &md;
    shell::CodClienteAtual = 29510;
    // The period dialog is not shown; its two edits are filled as if the user had typed the dates.
    shell::TPeriodoForm1 periodo;
    periodo.MaskEdit1->setText("01/01/2027");
    periodo.MaskEdit2->setText("31/01/2027");
    shell::PeriodoForm1 = &periodo;
    // Criar finds the screen by name, so the registration has to come before it.
    RegistrarTelaInfComerciais();
    std::unique_ptr<QWidget> w(telas::Criar("TCadClientesInfComerciaisForm1"));
    auto* tela = qobject_cast<TCadClientesInfComerciaisForm1*>(w.get());
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Informações Comerciais"));
    tela->show();
    EXPECT_EQ(tela->Label1->text(), "Total Recebido: R$ 298,50");
    EXPECT_EQ(tela->Label2->text(), QString::fromUtf8("Total à Receber: R$ 350,25"));
    QAbstractItemModel* m = tela->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 5);
    ASSERT_EQ(m->columnCount(), 8);
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
    // Sorted so that the check covers which columns exist and not their order.
    titulos.sort();
    EXPECT_EQ(titulos, QStringList({"Data Pagto", QString::fromUtf8("Emissão"), QString::fromUtf8("Histórico"),
                                    QString::fromUtf8("Número Fat"), "Pago", "Valor Fat", "Valor Pagto", "Vencto Fat"}));
    // Rows follow the documents: row 0 is 29510_1, paid, so green; row 2 is 29510_3 with "N" and
    // row 3 is 29510_4 with NULL, both red.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The billing amount is read-only; the payment columns take typing.
    for (int c = 0; c < m->columnCount(); ++c) {
        // The column is identified by its title, so the check holds in whatever order the grid has
        // them.
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        const bool editavel = QStringList({"Pago", "Data Pagto", "Valor Pagto", QString::fromUtf8("Histórico")}).contains(t);
        EXPECT_EQ(bool(m->flags(m->index(2, c)) & Qt::ItemIsEditable), editavel) << t.toStdString();
    }
    tela->SpeedButton1Click();   // nothing changed: closes without writing
    EXPECT_EQ(tela->result(), QDialog::Accepted);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM TabOpSistema"), QStringList{"0"});
    // The screen is destroyed while the globals are still set. They are cleared next because they
    // point to locals of this test, and a later test must not find them dangling.
    w.reset();
    shell::PeriodoForm1 = nullptr;
    shell::MD = nullptr;
    shell::CodClienteAtual = 0;
}

} // namespace
