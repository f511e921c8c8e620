#include "db/MemTable.h"
#include <gtest/gtest.h>
#include <algorithm>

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


// Posted appends and edits land where a stable sort of all rows puts them:
// equal keys keep their order, and an edited row keeps its place among the
// rows of its new key that stood before and after it. The reference is a
// stable sort of the row order before each post; every post tells watchers
// the rows were reset.
TEST(MemTable, PostedRowsTakeTheirStableSortPlace)
{
    MemTable t;
    t.AddFieldDef("ID", FieldType::Integer);
    t.AddFieldDef("DIA", FieldType::Date);
    t.AddFieldDef("GRUPO", FieldType::Text, 4);
    t.SetIndexFieldNames("DIA;GRUPO");
    t.CreateDataSet();
    int resets = 0;
    t.AddWatcher([&](DatasetEvent e, int) { resets += e == DatasetEvent::DataReset; });
    struct Linha { int id; QDate dia; QString grupo; };
    std::vector<Linha> esperado;
    auto atual = [&] {
        std::vector<Linha> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back({t.FieldByName("ID").AsInteger(), t.FieldByName("DIA").AsDate(), t.FieldByName("GRUPO").AsString()});
        return out;
    };
    auto ordenar = [](std::vector<Linha>& v) {
        std::stable_sort(v.begin(), v.end(), [](const Linha& a, const Linha& b) {
            return a.dia != b.dia ? a.dia < b.dia : a.grupo < b.grupo;
        });
    };
    uint32_t semente = 12345;
    auto sorteio = [&](uint32_t n) { semente = semente * 1103515245u + 12345u; return (semente >> 8) % n; };
    const QDate base(2026, 12, 1);
    for (int id = 0; id < 400; ++id) {
        const QDate dia = base.addDays(int(sorteio(5)));
        const QString grupo = QString(QChar('A' + int(sorteio(3))));
        if (id % 3 == 2 && !esperado.empty()) {
            // Edit a row somewhere in the table to a key that may repeat others.
            const size_t alvo = sorteio(uint32_t(esperado.size()));
            t.SetRecNo(int(alvo) + 1);
            ASSERT_EQ(t.FieldByName("ID").AsInteger(), esperado[alvo].id);
            t.Edit();
            t.FieldByName("DIA").AsDate(dia);
            t.FieldByName("GRUPO").AsString(grupo);
            const int antes = resets;
            t.Post();
            EXPECT_EQ(resets, antes + 1);
            EXPECT_EQ(t.FieldByName("ID").AsInteger(), esperado[alvo].id);   // the cursor follows the row
            esperado[alvo].dia = dia;
            esperado[alvo].grupo = grupo;
            ordenar(esperado);
        } else {
            t.Append();
            t.FieldByName("ID").AsInteger(id);
            t.FieldByName("DIA").AsDate(dia);
            t.FieldByName("GRUPO").AsString(grupo);
            t.Post();
            EXPECT_EQ(t.FieldByName("ID").AsInteger(), id);   // the cursor follows the posted row
            esperado.push_back({id, dia, grupo});
            ordenar(esperado);
        }
        const auto agora = atual();
        ASSERT_EQ(agora.size(), esperado.size());
        for (size_t k = 0; k < agora.size(); ++k)
            ASSERT_EQ(agora[k].id, esperado[k].id) << "posição " << k << " depois do id " << id;
    }
}

// 100,000 rows appended one by one to a table with a date index, out of
// the index order, are all kept and read back in index order. How the time
// grows is measured by bench/MemTableBench.
TEST(MemTable, AppendingManyIndexedRowsKeepsThemAllInOrder)
{
    MemTable t;
    t.AddFieldDef("ID", FieldType::Integer);
    t.AddFieldDef("DIA", FieldType::Date);
    t.SetIndexFieldNames("DIA");
    t.CreateDataSet();
    const QDate base(2026, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        t.Append();
        t.FieldByName("ID").AsInteger(i);
        t.FieldByName("DIA").AsDate(base.addDays((i * 7919) % 365));
        t.Post();
    }
    EXPECT_EQ(t.RecordCount(), 100000);
    t.First();
    EXPECT_EQ(t.FieldByName("DIA").AsDate(), base);
    int lidas = 0;
    QDate anterior = base;
    for (; !t.Eof(); t.Next()) {
        const QDate dia = t.FieldByName("DIA").AsDate();
        ASSERT_GE(dia, anterior) << "linha " << lidas;
        anterior = dia;
        ++lidas;
    }
    EXPECT_EQ(lidas, 100000);
}

} // namespace
