#include "db/MemTable.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::db;

namespace {

void Produtos(MemTable& t)
{
    t.AddFieldDef("CODIGO", FieldType::Integer);
    t.AddFieldDef("GRUPO", FieldType::Text, 10);
    t.AddFieldDef("PRECO", FieldType::Decimal, 0, 4);
    t.CreateDataSet();
    const std::tuple<int, const char*, const char*> rows[] = {{3, "B", "1,5"}, {1, "B", "2"}, {2, "A", "0,25"}};
    for (auto [c, g, p] : rows) {
        t.Append();
        t.FieldByName("CODIGO").AsInteger(c);
        t.FieldByName("GRUPO").AsString(g);
        t.FieldByName("PRECO").AsString(p);
        t.Post();
    }
}

std::vector<int> Codes(MemTable& t)
{
    std::vector<int> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back(t.FieldByName("codigo").AsInteger());
    return out;
}

TEST(MemTable, KeepsRowsInIndexOrderAndLocates)
{
    MemTable t;
    Produtos(t);
    EXPECT_EQ(Codes(t), (std::vector<int>{3, 1, 2}));
    t.SetIndexFieldNames("GRUPO;CODIGO");
    EXPECT_EQ(Codes(t), (std::vector<int>{2, 1, 3}));
    t.Append();
    t.FieldByName("CODIGO").AsInteger(0);
    t.FieldByName("GRUPO").AsString("B");
    t.Post();
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 0);   // cursor stays on the posted row
    EXPECT_EQ(Codes(t), (std::vector<int>{2, 0, 1, 3}));
    ASSERT_TRUE(t.Locate("CODIGO", {3}));
    EXPECT_EQ(t.FieldByName("PRECO").AsCurrency(), Currency::fromCents(150));
    t.Edit();
    t.FieldByName("GRUPO").AsString("A");
    t.Post();
    EXPECT_EQ(Codes(t), (std::vector<int>{2, 3, 0, 1}));
}

TEST(MemTable, EmptiedAndRedefined)
{
    MemTable t;
    Produtos(t);
    t.EmptyDataSet();
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_THROW(t.AddFieldDef("X", FieldType::Text), DbError);
    t.ClearFieldDefs();
    EXPECT_FALSE(t.Active());
    t.AddFieldDef("X", FieldType::Text, 5);
    t.CreateDataSet();
    EXPECT_EQ(t.FieldCount(), 1);
    EXPECT_EQ(t.FindField("CODIGO"), nullptr);
}

TEST(MemTable, CopiesAnotherDataset)
{
    MemTable a;
    Produtos(a);
    MemTable b;
    b.CopyDataSet(a);
    EXPECT_EQ(b.RecordCount(), 3);
    b.Last();
    EXPECT_EQ(b.FieldByName("PRECO").AsCurrency(), Currency::fromCents(25));
}

} // namespace
