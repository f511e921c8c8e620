// The month's routes by closing state over a small month: four routes of
// two sellers in March (two not closed, one OK, one with problems) and two
// outside it; expected lines worked out by hand from the route values.
#include "EntregasFixture.h"
#include "delivery_app/FechamentoRotaAbas.h"
#include "delivery_app/TotalizacaoMensal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

// Keeps the last totals in `grades`, so a test calls totalizar first and then reads single lines
// through valor. A further totalizar call replaces the figures of the one before.
class MensalTeste : public EntregasFixture {
protected:
    void SetUp() override
    {
        EntregasFixture::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (7, 'ANA', 'N')");
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (8, 'BETO', 'N')");
        // The column order here is the order of the values in each row of `rotas`, so a column
        // added or moved has to be changed in all six rows too.
        const char* insere = "INSERT INTO resumo (ID, IDVENDEDOR, DATASAIDA, TIPOFINALIZACAO, VLALMOCO, VLCOMBUSTIVEL, "
                             "VLOUTROS2, QTDE10, VLTOTALNOTAS, VLTOTALMOEDAS, QTDEDINHEIRO, VLDINHEIRO, VLCHEQUE, VLPIX, "
                             "VLBOLETO, VLDESCONTO, VLNAOPAGOS, QTDEDEVOLVIDOS, VLTOTALPEDIDOS, QTDEPRODUTOS) VALUES ";
        const char* rotas[] = {
            "(1, 7, '2026-03-03', NULL, 10, 0, 0, 3, 90, 0.5, 2, 100, 50, 20, 30, 5, 15, 1, 1234.5, 12.5)",
            "(2, 8, '2026-03-03', NULL, 0, 200, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(3, 7, '2026-03-10', 0, 25, 0, 0, 0, 0, 0, 0, 300, 0, 1000, 0, 0, 0, 0, 0, 0)",
            "(4, 7, '2026-03-15', 1, 0, 0, 7.25, 0, 0, 0, 0, 7.25, 0, 0, 0, 0, 3, 0, 0, 0)",
            "(5, 7, '2026-04-01', NULL, 99, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(6, 7, '2025-03-03', 0, 99, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0)",
        };
        for (const char* r : rotas) executar(principal(), QString::fromLatin1(insere) + QString::fromLatin1(r));
    }
    // With no seller given the filter takes the routes of both sellers. Query5 still holds the
    // selected routes afterwards, which is why the tests can count them.
    bool totalizar(const QString& mes, const QString& ano, std::optional<int> vendedor = std::nullopt)
    {
        FiltroMensal f{mes, ano, vendedor};
        return TotalizarMes(f, *md_->Query5, grades);
    }
    // `grade` counts from 0 but `linha` from 1, to match the numbering of the rows on screen, so
    // `linha` must be at least 1.
    QString valor(int grade, int linha) const { return grades[size_t(grade)][size_t(linha - 1)]; }

    std::array<TotaisMensais, 3> grades;
};

TEST_F(MensalTeste, TresPassagensPorEstadoDeFechamento)
{
    ASSERT_TRUE(totalizar("3", "2026"));
    struct Caso { int grade, linha; const char* esperado; };
    const Caso casos[] = {
        // not closed: routes 1 and 2
        {0, 1, "10,00"}, {0, 3, "200,00"}, {0, 7, "0"}, {0, 9, "3"}, {0, 14, "90,00"}, {0, 15, "0,50"},
        {0, 16, "2"}, {0, 17, "-60,00"}, {0, 19, "50,00"}, {0, 21, "20,00"}, {0, 23, "30,00"}, {0, 25, "5,00"},
        {0, 27, "15,00"}, {0, 28, "1"}, {0, 29, "35,00"}, {0, 30, "1.234,50"}, {0, 31, "12,5"}, {0, 32, "210,00"},
        {0, 33, "20,00"},
        // closed OK: route 3
        {1, 1, "25,00"}, {1, 17, "275,00"}, {1, 21, "1.000,00"}, {1, 29, "1.275,00"}, {1, 32, "25,00"},
        {1, 33, "1.275,00"}, {1, 3, "0,00"},
        // closed with problems: route 4
        {2, 5, "7,25"}, {2, 17, "0,00"}, {2, 27, "3,00"}, {2, 29, "0,00"}, {2, 32, "7,25"}, {2, 33, "-3,00"},
    };
    for (const Caso& c : casos) EXPECT_EQ(valor(c.grade, c.linha), c.esperado) << c.grade << "/" << c.linha;
    // One query result serves the three grids, so the count covers routes of every closing state.
    EXPECT_EQ(md_->Query5->RecordCount(), 4);

    // One seller's routes only.
    ASSERT_TRUE(totalizar("3", "2026", 8));
    // Route 2 alone: 50 of cash less 200 of fuel. The zero in the next grid shows that the 275,00
    // of the earlier call is gone.
    EXPECT_EQ(valor(0, 17), "-150,00");
    EXPECT_EQ(valor(1, 17), "0,00");
    EXPECT_EQ(md_->Query5->RecordCount(), 1);
}

TEST_F(MensalTeste, MesSemRotasECamposFaltando)
{
    // A month without routes is still a success, and its lines hold zeros in their usual format
    // rather than blanks.
    ASSERT_TRUE(totalizar("2", "2026"));
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(valor(g, 1), "0,00");
        EXPECT_EQ(valor(g, 7), "0");
        EXPECT_EQ(valor(g, 33), "0,00");
    }
    EXPECT_EQ(md_->Query5->RecordCount(), 0);
    EXPECT_FALSE(totalizar("", "2026"));
    EXPECT_EQ(msgs.last(), "É necessário preencher todos os campos!");
    EXPECT_FALSE(totalizar("3", "20a6"));
    EXPECT_EQ(msgs.last(), "É necessário informar um ano válido!");
}

TEST_F(MensalTeste, AbaEscreveAsGradesEColoreAsRotas)
{
    TFechamentoMensalAba aba(*md_->Query4, true);
    aba.CarregarVendedores();
    ASSERT_EQ(aba.ComboBoxVendedor->count(), 3);
    EXPECT_EQ(aba.ComboBoxVendedor->itemText(0), "TODOS");
    aba.ComboBoxMes->setCurrentText("3");
    aba.EditAno->setText("2026");
    aba.SpeedButton3Click();
    for (QTableWidget* g : aba.StringGrid) {
        // Row 0 is the header and the 33 summary lines follow, so a grid row has the same number
        // as the line passed to valor.
        ASSERT_EQ(g->rowCount(), 34);
        EXPECT_EQ(g->item(0, 0)->text(), "Descrição Geral");
        EXPECT_EQ(g->item(0, 1)->text(), "Total Geral");
        EXPECT_EQ(g->item(17, 0)->text(), "Vl Total Dinheiro");
        EXPECT_EQ(g->item(33, 0)->text(), "Total Líquido");
        EXPECT_EQ(g->columnWidth(1), 200);
    }
    EXPECT_EQ(aba.StringGrid[2]->item(33, 1)->text(), "-3,00");
    QAbstractItemModel* m = aba.DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 4);
    // Rows 0 and 1 are the routes not yet closed and give no background at all; row 2 is the one
    // closed OK and row 3 the one with problems.
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(m->data(m->index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // Clearing empties the year and the value column but leaves the labels, so the grid can be
    // filled again without being rebuilt.
    aba.Limpar();
    EXPECT_EQ(aba.EditAno->text(), "");
    EXPECT_EQ(aba.StringGrid[0]->item(33, 1)->text(), "");
    EXPECT_EQ(aba.StringGrid[0]->item(0, 0)->text(), "Descrição Geral");
}

} // namespace
