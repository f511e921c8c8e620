#include "db/MemTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>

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
// stable sort of the row order before each post. Mended: every post told
// watchers the rows were reset (a grid lost its row, column and widths); a
// post is now told as a move from the row's old place to its new one, and as
// nothing more when it keeps its place.
TEST(MemTable, PostedRowsTakeTheirStableSortPlaceToldAsAMoveNeverAReset)
{
    MemTable t;
    t.AddFieldDef("ID", FieldType::Integer);
    t.AddFieldDef("DIA", FieldType::Date);
    t.AddFieldDef("GRUPO", FieldType::Text, 4);
    t.SetIndexFieldNames("DIA;GRUPO");
    t.CreateDataSet();
    int resets = 0;
    std::vector<std::pair<int, int>> movidas;
    t.AddWatcher([&](DatasetEvent e, int linha) {
        resets += e == DatasetEvent::DataReset;
        if (e == DatasetEvent::RowMoved) movidas.emplace_back(t.LastMoveFrom(), linha);
    });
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
            movidas.clear();
            t.Post();
            EXPECT_EQ(resets, antes);
            const int agora = t.RecNo() - 1;
            if (agora == int(alvo))
                EXPECT_TRUE(movidas.empty());
            else
                EXPECT_EQ(movidas, (std::vector<std::pair<int, int>>{{int(alvo), agora}}));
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

// Many rows appended out of order (and then re-sorted under the index set
// afterwards) come out in the order of the field's values, NULL first, rows
// of equal key in the order they were appended: for every type an index can
// be on, for values of mixed types in a field without a type, and for two
// fields together. Each value grows with its key, so the reference order is
// the keys'.
TEST(MemTable, ManyAppendedRowsFollowTheIndexOfEachKindOfField)
{
    const QDate base(2026, 3, 1);
    using Gerador = std::function<Value(int)>;
    struct Campo { FieldType tipo; int faixa; Gerador valor; };
    const std::map<std::string, Campo> campos = {
        {"INTEIRO", {FieldType::Integer, 40, [](int k) { return Value(k * 3 - 50); }}},
        {"GRANDE", {FieldType::BigInt, 40, [](int k) { return Value((long long)(k) * 4000000000LL - 9); }}},
        {"TEXTO", {FieldType::Text, 40, [](int k) { return Value(QStringLiteral("Cliente ") + QChar(char16_t(0x60 + 3 * k))); }}},
        {"TEXTOPREFIXO", {FieldType::Text, 6, [](int k) { return Value(QString(k + 1, QLatin1Char('a'))); }}},
        {"DIA", {FieldType::Date, 40, [base](int k) { return Value(base.addDays(k - 20)); }}},
        {"MOMENTO", {FieldType::DateTime, 40, [base](int k) { return Value(QDateTime(base, QTime(0, 0)).addSecs(k * 25000)); }}},
        {"MOMENTOUTC", {FieldType::DateTime, 40, [base](int k) { return Value(QDateTime(base, QTime(0, 0), Qt::UTC).addSecs(k * 25000)); }}},
        {"HORA", {FieldType::Time, 40, [](int k) { return Value(QTime(0, 0).addSecs(k * 2011)); }}},
        {"VALOR", {FieldType::Decimal, 40, [](int k) { return Value(Currency::fromRaw(k * 12345 - 200000)); }}},
        {"QTD", {FieldType::Double, 40, [](int k) { return Value(k * 0.37 - 5); }}},
        {"LOGICO", {FieldType::Boolean, 2, [](int k) { return Value(k == 1); }}},
        // A field without a type keeps what it is given: whole and real numbers, compared as numbers.
        {"MISTO", {FieldType::Unknown, 40, [](int k) { return k % 2 ? Value(k + 0.0) : Value(k); }}},
    };
    const std::vector<std::vector<std::string>> indices = {
        {"INTEIRO"}, {"GRANDE"}, {"TEXTO"}, {"TEXTOPREFIXO"}, {"DIA"}, {"MOMENTO"}, {"MOMENTOUTC"}, {"HORA"},
        {"VALOR"}, {"QTD"}, {"LOGICO"}, {"MISTO"}, {"DIA", "TEXTO"}, {"LOGICO", "VALOR", "MOMENTO"}};
    for (const auto& indice : indices) {
        for (const bool depois : {false, true}) {
            SCOPED_TRACE(indice.front() + (indice.size() > 1 ? "+" : "") + (depois ? " (index set afterwards)" : ""));
            QStringList nomes;
            for (const auto& n : indice)
                nomes << QString::fromStdString(n);
            MemTable t;
            t.AddFieldDef("ID", FieldType::Integer);
            for (const auto& n : indice)
                t.AddFieldDef(QString::fromStdString(n), campos.at(n).tipo, campos.at(n).tipo == FieldType::Text ? 20 : 0,
                              campos.at(n).tipo == FieldType::Decimal ? 4 : 0);
            if (!depois)
                t.SetIndexFieldNames(nomes.join(u';'));
            t.CreateDataSet();
            // Per row its id and each field's key (-1: NULL).
            std::vector<std::pair<int, std::vector<int>>> esperado;
            uint32_t semente = 777;
            auto sorteio = [&](uint32_t n) { semente = semente * 1103515245u + 12345u; return int((semente >> 8) % n); };
            for (int id = 0; id < 300; ++id) {
                std::vector<int> chaves;
                t.Append();
                t.FieldByName("ID").AsInteger(id);
                for (const auto& n : indice) {
                    const Campo& c = campos.at(n);
                    const int k = sorteio(10) == 0 ? -1 : sorteio(uint32_t(c.faixa));
                    if (k >= 0)
                        t.FieldByName(QString::fromStdString(n)).SetValue(c.valor(k));
                    chaves.push_back(k);
                }
                t.Post();
                esperado.emplace_back(id, chaves);
            }
            if (depois)
                t.SetIndexFieldNames(nomes.join(u';'));
            std::stable_sort(esperado.begin(), esperado.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            std::vector<int> lidos, ids;
            for (t.First(); !t.Eof(); t.Next())
                lidos.push_back(t.FieldByName("ID").AsInteger());
            for (const auto& e : esperado)
                ids.push_back(e.first);
            EXPECT_EQ(lidos, ids);
        }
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
