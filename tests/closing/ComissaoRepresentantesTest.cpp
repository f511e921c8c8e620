// Representatives' commission: the two formulas, the grouping by customer with
// the repair of a delivery stored without its customer, "Gravar" and the printout.
#include "FechamentoFixture.h"
#include "closing/ComissaoRepresentantes.h"
#include "closing/ComissaoRepresentantesForm.h"
#include "db/MemTable.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Checks the representatives' commission from the bare arithmetic up to the screen. The first
// tests call the formula and the filter checks without a database. The others store deliveries,
// let Localizar group them by customer into the shared TableTemp, and then read, edit, save or
// print that table. Gravar takes the payment marks from TableTemp and writes them back to the main
// database, so a search must come before it and edits must be posted.
Currency R(const char* texto) { return *Currency::parse(texto); }

// One row of the formula table. The name is printed when a case fails, which tells the rows apart.
struct CasoFormula {
    const char* nome;
    FormulaComissao formula;
    int entregas;
    int pacotes;
    const char* totalProd;
    int minimo;
    // Without a value the case expects no commission at all, which is a different result from a
    // commission of zero.
    std::optional<const char*> esperado;
};

TEST(ComissaoFormulas, TabelaDeCasos)
{
    // Package table: average 2 pays 15,00 and 4 pays 30,00; no row for 3.
    const std::map<int64_t, Currency> tabela{{2, R("15,00")}, {4, R("30,00")}};
    // Formula 1 looks up the average in the table up to and including 100 deliveries; above that
    // it pays 420 x 10 = 4200,00. Formula 2 pays 45% of the total per delivery, 1000 / 4 x 0,45 =
    // 112,50, and uses the table only as a gate: its average must have a row, but the row's value
    // is not paid. With 101 deliveries the average is 4, which has a row, so the limit alone
    // refuses it.
    const CasoFormula casos[] = {
        {"F1 above 100 deliveries: packages x 10", FormulaComissao::Formula1, 150, 420, "0", 1, "4200,00"},
        {"F1 average 2,5 rounds to 2", FormulaComissao::Formula1, 100, 250, "0", 1, "15,00"},
        {"F1 average 3,5 rounds to 4", FormulaComissao::Formula1, 100, 350, "0", 1, "30,00"},
        {"F1 average not in the table", FormulaComissao::Formula1, 100, 300, "0", 1, std::nullopt},
        {"F2 total / deliveries x 45%", FormulaComissao::Formula2, 4, 10, "1000,00", 1, "112,50"},
        {"F2 above 100 deliveries gives nothing", FormulaComissao::Formula2, 101, 404, "1000,00", 1, std::nullopt},
        {"F2 average not in the table", FormulaComissao::Formula2, 4, 12, "1000,00", 1, std::nullopt},
        {"F2 rounds to cents", FormulaComissao::Formula2, 3, 6, "100,00", 1, "15,00"},
        {"minimum 3, two deliveries", FormulaComissao::Formula1, 2, 4, "0", 3, std::nullopt},
        {"minimum met exactly", FormulaComissao::Formula1, 3, 6, "0", 3, "15,00"},
    };
    for (const auto& c : casos) {
        // The minimum is checked apart from the table: two deliveries with average 2 would earn
        // 15,00 but give nothing when three are required.
        const auto v = CalcularComissaoRepresentante(c.formula, c.entregas, c.pacotes, R(c.totalProd), c.minimo, tabela);
        if (c.esperado)
            EXPECT_EQ(v, R(*c.esperado)) << c.nome;
        else
            EXPECT_FALSE(v.has_value()) << c.nome;
    }
    // Halves go to the even neighbour, so 2,5 falls to 2 while 3,5 rises to 4. Other fractions go
    // to the nearest whole number. The choice matters because the result is the key into the
    // package table.
    EXPECT_EQ(MediaPacotesPorEntrega(5, 2), 2);   // 2,5
    EXPECT_EQ(MediaPacotesPorEntrega(7, 2), 4);   // 3,5
    EXPECT_EQ(MediaPacotesPorEntrega(8, 3), 3);   // 2,67
}

// Each step fills in one more field and expects the next message, which fixes the order of the
// checks. An empty text means the filter is complete.
TEST(ComissaoFormulas, ConferenciasNaOrdem)
{
    FiltroComissaoRep f;
    EXPECT_EQ(TComissaoRepresentantes::Conferir(f), "É necessário selecionar um representante!");
    f.codRepresentante = 7;
    // An untouched date mask still holds its slashes and blanks, and this must count as no date.
    f.dataInicial = f.dataFinal = "  /  /    ";
    EXPECT_EQ(TComissaoRepresentantes::Conferir(f), "É necessário digitar um período!");
    // One date is enough to pass the period check: the final date is still the blank mask here.
    f.dataInicial = "01/03/2026";
    EXPECT_EQ(TComissaoRepresentantes::Conferir(f), "É necessário selecionar o tipo de comissão!");
    f.comissoes = "PAGAS";
    EXPECT_EQ(TComissaoRepresentantes::Conferir(f), "É necessário selecionar uma fórmula!");
    f.formula = FormulaComissao::Formula2;
    EXPECT_EQ(TComissaoRepresentantes::Conferir(f), "");
}

// Gives every test the same package table, 2 packages for 15 and 3 for 20, two customers, and a
// filter for representative 7 over March. Tests change only the filter fields they are about.
class ComissaoRepresentantesTeste : public FechamentoFixture {
protected:
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        executar(principal(), "INSERT INTO CadTabPacotesTovaldine (QTDEPACOTES, VALOR) VALUES (2, 15)");
        executar(principal(), "INSERT INTO CadTabPacotesTovaldine (QTDEPACOTES, VALOR) VALUES (3, 20)");
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (10, 'PADARIA A LTDA', 'PADARIA A')");
        // The empty trade name makes the listing fall back on the name stored in the sale.
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (11, 'MERCADO B LTDA', '')");
        // The object works on the data module's own table, so the base set-up must have run before
        // this line.
        comissao = std::make_unique<TComissaoRepresentantes>(*md_->TableTemp, principal(), *md_->ZConnection2);
        comissao->DefinirTabela();
        filtro.codRepresentante = 7;
        filtro.nomeRepresentante = "JOSE";
        filtro.dataInicial = "01/03/2026";
        filtro.dataFinal = "31/03/2026";
        filtro.comissoes = "NÃO PAGAS";
        filtro.formula = FormulaComissao::Formula1;
    }

    // Stores a sale and its delivery with the same date. A negative codEntrega copies the sale's
    // customer; zero can't serve as that default because it stands for a delivery that lost its
    // customer.
    void venda(int numero, int cliente, const QString& nome, const QDate& entrega, int pacotes, const char* total,
               int codEntrega = -1, const char* pago = "N", const char* rep = "7")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA) VALUES (:Par0, :Par1, :Par2, :Par3)",
                 {numero, cliente, nome, entrega});
        executar(principal(),
                 "INSERT INTO CtrlRepTovaldine (NUMREPRESENTANTE, NUMEROVENDA, CODCLIENTE, DATAENTREGA, PAGO, QTDEPACOTES, "
                 "TOTALPROD) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)",
                 {rep, numero, codEntrega < 0 ? cliente : codEntrega, entrega, pago, pacotes, R(total)});
    }

    // Reads the grid row by row and leaves its cursor at the end, so a test that edits afterwards
    // must position it again.
    QStringList grade()
    {
        QStringList out;
        db::MemTable& t = *md_->TableTemp;
        for (t.First(); !t.Eof(); t.Next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(t.FieldByName("CodCliente").AsString(), t.FieldByName("Nome").AsString(),
                            t.FieldByName("NumeroVenda").AsString(), t.FieldByName("QtdeEntregas").AsString(),
                            t.FieldByName("QtdePacotes").AsString(), t.FieldByName("ValorComissao").AsString(),
                            t.FieldByName("Pago").AsString());
        return out;
    }

    std::unique_ptr<TComissaoRepresentantes> comissao;
    FiltroComissaoRep filtro;
};

TEST_F(ComissaoRepresentantesTeste, AgrupaPorClienteReparaCodigoZeroERemoveZerados)
{
    venda(100, 10, "PADARIA A LTDA", QDate(2026, 3, 2), 2, "50");
    venda(101, 10, "PADARIA A LTDA", QDate(2026, 3, 3), 3, "60");
    venda(102, 11, "MERCADO B LTDA", QDate(2026, 3, 4), 3, "70", 0);   // stored without its customer
    venda(103, 10, "PADARIA A LTDA", QDate(2026, 4, 1), 9, "90");      // outside the period
    venda(104, 12, "SEM CADASTRO", QDate(2026, 3, 5), 5, "10");        // average 5: not in the table
    // This delivery and the next differ from a counted one in a single field each, so either
    // filter failing would change customer 11's totals.
    venda(105, 11, "MERCADO B LTDA", QDate(2026, 3, 6), 2, "10", -1, "S");   // already paid
    venda(106, 11, "MERCADO B LTDA", QDate(2026, 3, 6), 2, "10", -1, "N", "8");   // another representative

    const Currency total = comissao->Localizar(filtro);
    // Customer 10: 2 deliveries, 5 packages, average 2,5 -> 2 -> 15,00.
    // Customer 11: 1 delivery of 3 packages -> 20,00, named after the sale (no trade name).
    EXPECT_EQ(grade(), (QStringList{"10|PADARIA A|100 101|2|5|15|N", "11|MERCADO B LTDA|102|1|3|20|N"}));
    // The returned total covers only the rows that stay in the grid, 15 + 20. Customer 12 has no
    // commission and its row is removed.
    EXPECT_EQ(total, R("35,00"));
    // The customer is found again through the sale's number and written to the delivery in the
    // database, not just shown in the grid.
    EXPECT_EQ(linhas(principal(), "SELECT CODCLIENTE FROM CtrlRepTovaldine WHERE NUMEROVENDA = 102"), QStringList{"11"});
}

// Two deliveries of 2 packages average 2 and would pay 15,00, so the minimum of 3 is the only
// thing that empties the grid and brings the total to zero.
TEST_F(ComissaoRepresentantesTeste, MinimoDeEntregasEscondeCliente)
{
    venda(100, 10, "PADARIA A LTDA", QDate(2026, 3, 2), 2, "50");
    venda(101, 10, "PADARIA A LTDA", QDate(2026, 3, 3), 2, "60");
    filtro.minimoEntregas = 3;
    EXPECT_EQ(comissao->Localizar(filtro), Currency());
    EXPECT_TRUE(md_->TableTemp->IsEmpty());
}

TEST_F(ComissaoRepresentantesTeste, GravarMarcaPagasECriaUmaLinhaPorClienteNumaTransacao)
{
    venda(100, 10, "PADARIA A LTDA", QDate(2026, 3, 2), 2, "50");
    venda(101, 10, "PADARIA A LTDA", QDate(2026, 3, 3), 2, "60");
    venda(102, 11, "MERCADO B LTDA", QDate(2026, 3, 4), 2, "70");
    comissao->Localizar(filtro);
    db::MemTable& t = *md_->TableTemp;
    // Stops if the customer is missing, because Edit would then change whatever row the cursor is
    // on.
    ASSERT_TRUE(t.Locate("CodCliente", {10}));
    t.Edit();
    t.FieldByName("Pago").AsString("S");
    t.FieldByName("DataPagto").AsDate(QDate(2026, 4, 10));
    t.Post();

    // One edited grid row stands for all of the customer's deliveries: sales 100 and 101 both take
    // the mark and the date, and a single commission row is added. Customer 11 was not marked, so
    // sale 102 stays unpaid and gets no commission row.
    comissao->Gravar(filtro);
    // The grid is emptied after saving, so the next save needs a new search.
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, PAGO, DATAPAGTO FROM CtrlRepTovaldine ORDER BY NUMEROVENDA"),
              (QStringList{"100|S|10/04/2026", "101|S|10/04/2026", "102|N|"}));
    EXPECT_EQ(linhas(principal(), "SELECT NUMREPRESENTANTE, CODCLIENTE, PAGO FROM CtrlComisRepTovaldine"),
              QStringList{"7|10|S"});
}

TEST_F(ComissaoRepresentantesTeste, GravarQueFalhaNaoDeixaNada)
{
    venda(100, 10, "PADARIA A LTDA", QDate(2026, 3, 2), 2, "50");
    // The search runs while every table is still in place, so the failure further down can only
    // come from saving.
    comissao->Localizar(filtro);
    db::MemTable& t = *md_->TableTemp;
    t.First();
    t.Edit();
    t.FieldByName("Pago").AsString("S");
    t.Post();
    // The paid-commission row cannot be written: the delivery row's update goes back too.
    executar(principal(), "DROP TABLE CtrlComisRepTovaldine");
    EXPECT_ANY_THROW(comissao->Gravar(filtro));
    EXPECT_EQ(linhas(principal(), "SELECT PAGO FROM CtrlRepTovaldine"), QStringList{"N"});
}

TEST_F(ComissaoRepresentantesTeste, ImpressaoQuePassaDaPaginaContinuaComCabecalho)
{
    // 75 customers of one delivery of 2 packages each: 15,00 each.
    principal().StartTransaction();
    // These customers have no register row, so their names come from the sale. The codes run from
    // 500 to 574, which lets a printed code tell the row's position.
    for (int i = 0; i < 75; ++i) venda(1000 + i, 500 + i, QStringLiteral("CLIENTE %1").arg(i), QDate(2026, 3, 2), 2, "10");
    principal().Commit();
    comissao->Localizar(filtro);
    comissao->Imprimir(filtro, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const ui::DocumentoRelatorio& doc = relatorios.visualizados[0];
    // Five heading lines leave 65 rows on a page of 70 lines. The remaining 10 rows, the rule and
    // the total go to page 2.
    ASSERT_EQ(doc.Paginas(), 2);
    const QStringList p1 = doc.Grade(0), p2 = doc.Grade(1);
    EXPECT_EQ(p1[0], "Relatorio de Comissoes de Representantes");
    // Printed text loses its accents: the filter says "NÃO PAGAS".
    EXPECT_EQ(p1[1], "Representante: JOSE | Comissoes NAO PAGAS | Periodo: 01/03/2026 a 31/03/2026");
    EXPECT_EQ(p1[3], "Cod. Cli|                  Cliente                  |Entr|Pcts|Vl Comissao|Dt Pagto");
    // Row line: code ending at column 8, name at 10, counts ending before 58 and 63, value before 75.
    EXPECT_EQ(p1[5], "     500|" + QStringLiteral("CLIENTE 0").leftJustified(43) + "|   1|   2|      15,00|");
    EXPECT_EQ(p1[69].left(9), "     564|");   // the 65th row on the last line
    EXPECT_EQ(p2[3], p1[3]);
    EXPECT_EQ(p2[5].left(9), "     565|");
    EXPECT_EQ(p2[14].left(9), "     574|");
    EXPECT_EQ(p2[15], QString(84, '-'));
    EXPECT_EQ(p2[16], QString(67, ' ') + "A Pagar");
    // 75 x 15,00 = 1.125,00. Label and amount both end at column 74, under the commission column.
    EXPECT_EQ(p2[17], QString(66, ' ') + "1.125,00");
}

// The printout with its fields at their longest: nothing runs into the next
// text or past column 84, no number is cut.
TEST_F(ComissaoRepresentantesTeste, ImpressaoComValoresMaisLongosSemSobreposicao)
{
    // Two deliveries of 999 packages average 999, so the table needs a row for that number;
    // without it the customer would be dropped and the page would have nothing long to check.
    executar(principal(), "INSERT INTO CadTabPacotesTovaldine (QTDEPACOTES, VALOR) VALUES (999, 99999)");
    venda(99999901, 999999, QString(54, QLatin1Char('N')), QDate(2026, 3, 2), 999, "99999,99");
    venda(99999902, 999999, QString(54, QLatin1Char('N')), QDate(2026, 3, 3), 999, "99999,99");
    filtro.nomeRepresentante = QString(54, QLatin1Char('R'));
    comissao->Localizar(filtro);
    comissao->Imprimir(filtro, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    EXPECT_EQ(FalhasRelatorioTexto(relatorios.visualizados[0]), std::vector<std::string>{});
}

TEST_F(ComissaoRepresentantesTeste, TelaLocalizaETotaliza)
{
    venda(100, 10, "PADARIA A LTDA", QDate(2026, 3, 2), 2, "50");
    executar(principal(), "INSERT INTO CadRepresentantesTovaldine (CODREPRESENTANTE, REPRESENTANTE) VALUES (7, 'JOSE')");
    // The screen receives no connection; it works through the data modules that the fixture has
    // bound.
    TComissaoRepresentantesTovaldineForm1 tela;
    tela.BitBtn1Click();
    EXPECT_EQ(msgs.last(), "É necessário selecionar um representante!");
    tela.DBLookupComboBox1->setCurrentIndex(0);
    // Only the digits are set; the field's mask supplies the slashes.
    tela.MaskEdit1->setText("01032026");
    tela.MaskEdit2->setText("31032026");
    // Typed in lower case, the choice must work like "NÃO PAGAS".
    tela.ComboBox1->setEditText("não pagas");
    tela.RadioButton1->setChecked(true);
    tela.BitBtn1Click();
    EXPECT_EQ(tela.Label5->text(), "Total de comissões à pagar: R$ 15,00");
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    // February has no day 31. The screen must answer with a message and not let the error escape
    // from the click.
    tela.MaskEdit2->setText("31022026");
    tela.BitBtn1Click();
    EXPECT_TRUE(msgs.last().contains("não é uma data válida")) << msgs.last().toStdString();
    tela.close();
}

} // namespace
