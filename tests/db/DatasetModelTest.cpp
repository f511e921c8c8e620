/*
 * Builds a small in-memory table and checks what a grid would get from a DatasetModel laid over
 * it: cell text, captions, roles, flags and counts. Table and model share one cursor, so the tests
 * move or edit on one side and look at the other. The model is created after the table is filled
 * and open, and later changes must reach it without rebuilding it.
 */
#include "db/DatasetModel.h"
#include "db/MemTable.h"
#include "platform/GradeRoles.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::db;

namespace {

struct Grid : ::testing::Test {
    void SetUp() override
    {
        t.AddFieldDef("ID", FieldType::Integer);
        t.AddFieldDef("NOME", FieldType::Text, 20);
        t.AddFieldDef("OBS", FieldType::Memo);
        t.AddFieldDef("VALOR", FieldType::Decimal, 0, 2);
        t.FieldSetup("NOME").DisplayLabel = "Nome do cliente";
        // Hiding ID shifts the model's columns away from the field order: column 0 is NOME, 1 is
        // OBS and 2 is VALOR.
        t.FieldSetup("ID").Visible = false;
        t.FieldSetup("OBS").OnGetText = [](const Field& f) { return f.AsString(); };
        t.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName("ID").AsInteger(i);
            t.FieldByName("NOME").AsString(QStringLiteral("c%1").arg(i));
            t.FieldByName("OBS").AsString(QStringLiteral("nota %1").arg(i));
            // The amounts are 10.50, 21.00 and 31.50, so row 2 of the model must show 31,50.
            t.FieldByName("VALOR").AsCurrency(Currency::fromCents(i * 1050));
            t.Post();
        }
        t.First();
    }
    MemTable t;
};

TEST_F(Grid, ShowsVisibleFieldsWithCaptionsAndMemoText)
{
    DatasetModel m(&t);
    EXPECT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Nome do cliente");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Obs");   // a field without caption: its name for a person
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "c2");
    EXPECT_EQ(m.data(m.index(2, 1)).toString(), "nota 3");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "10,50");   // amounts without a format: two decimals
    // Set after the model exists, so the format has to be looked up at read time. The pattern has
    // a comma for thousands and a point for decimals, while the text comes out the other way
    // round: 123456789 cents reads 1.234.567,89.
    t.FieldByName("VALOR").DisplayFormat = "#,##0.00";
    EXPECT_EQ(m.data(m.index(2, 2)).toString(), "31,50");
    t.Edit();
    t.FieldByName("VALOR").AsCurrency(Currency::fromCents(123456789));
    t.Post();
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "1.234.567,89");
    EXPECT_EQ(t.RecNo(), 1);   // reading rows does not move the cursor
}

TEST_F(Grid, TellsTheDelegateTextWidthsAndAmountColumns)
{
    DatasetModel m(&t);
    EXPECT_EQ(m.data(m.index(0, 0), grade::RoleTamanhoMaximo).toInt(), 20);
    EXPECT_FALSE(m.data(m.index(0, 0), grade::RoleNumerico).toBool());
    EXPECT_TRUE(m.data(m.index(0, 2), grade::RoleNumerico).toBool());
    EXPECT_EQ(LegendaDoCampo("USUARIO"), QString::fromUtf8("Usuário"));
    EXPECT_EQ(LegendaDoCampo("DDD1_NF"), "Ddd1 nf");
    // The product finder's stock column used to read "Qtdeatual".
    EXPECT_EQ(LegendaDoCampo("QtdeAtual"), "Qtde Atual");
    // The customer finder's document column used to read "Cpf cnpj".
    EXPECT_EQ(LegendaDoCampo("CPF_CNPJ"), "CPF/CNPJ");
}

TEST_F(Grid, CurrentRowFollowsTheCursorBothWays)
{
    DatasetModel m(&t);
    std::vector<int> rows;
    QObject::connect(&m, &DatasetModel::currentRowChanged, [&](int r) { rows.push_back(r); });
    t.Next();
    // Model rows count from 0 and RecNo from 1: one Next from the first record reports row 1,
    // exactly once.
    EXPECT_EQ(rows, std::vector<int>{1});
    m.setCurrentRow(2);
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(m.currentRow(), 2);
}

TEST_F(Grid, EditsPostOnlyWhenEditable)
{
    DatasetModel m(&t);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 0), "x"));
    m.setReadOnly(false);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    // The cursor was on row 0. Writing to row 1 edits and posts that record and leaves the cursor
    // there, which is why the field read below sees the new name.
    EXPECT_TRUE(m.setData(m.index(1, 0), "novo"));
    EXPECT_EQ(t.State(), DatasetState::Browse);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "novo");
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "novo");
}

TEST_F(Grid, FollowsInsertsDeletesAndClose)
{
    DatasetModel m(&t);
    t.Append();
    t.FieldByName("NOME").AsString("c4");
    t.Post();
    EXPECT_EQ(m.rowCount(), 4);
    // The cursor is still on the row just posted, so this removes c4 and not one of the three from
    // SetUp.
    t.Delete();
    EXPECT_EQ(m.rowCount(), 3);
    t.Close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

} // namespace
