// The in-memory table with an index: 100,000 rows appended one by one in no
// particular order and then read in index order (target: under 0.5 s with
// each kind of index: on an integer, a text, a date, a timestamp, an exact
// decimal, a real, and on a date and a text together), and edits posted in
// the middle of a full table.
#include "db/MemTable.h"
#include <benchmark/benchmark.h>
#include <QDate>
#include <vector>

using namespace orlavo::db;

namespace {

constexpr int kRows = 100000;

void Definir(MemTable& t, const char* indice)
{
    t.AddFieldDef("ID", FieldType::Integer);
    t.AddFieldDef("DIA", FieldType::Date);
    t.AddFieldDef("NOME", FieldType::Text, 30);
    t.AddFieldDef("VALOR", FieldType::Decimal, 0, 2);
    t.AddFieldDef("MOMENTO", FieldType::DateTime);
    t.AddFieldDef("QTD", FieldType::Double);
    t.SetIndexFieldNames(indice);
    t.CreateDataSet();
}

// A thousand moments of the first quarter, made once: making a local
// timestamp looks the time zone up, which is not the table's work.
const std::vector<QDateTime>& Momentos()
{
    static const std::vector<QDateTime> momentos = [] {
        std::vector<QDateTime> v;
        for (int k = 0; k < 1000; ++k)
            v.emplace_back(QDate(2026, 1, 1).addDays((k * 13) % 90), QTime(0, 0).addSecs((k * 3637) % 86400));
        return v;
    }();
    return momentos;
}

void Preencher(MemTable& t, int n)
{
    const QDate base(2026, 1, 1);
    const std::vector<QDateTime>& momentos = Momentos();
    for (int i = 0; i < n; ++i) {
        t.Append();
        t.FieldByName("ID").AsInteger((i * 7919) % n);
        t.FieldByName("DIA").AsDate(base.addDays((i * 31) % 365));
        t.FieldByName("NOME").AsString(QStringLiteral("Cliente %1").arg(i % 977));
        t.FieldByName("VALOR").AsCurrency(orlavo::Currency::fromRaw((int64_t(i) * 104729 % 500000) * 100));
        t.FieldByName("MOMENTO").AsDateTime(momentos[size_t((i * 7) % 1000)]);
        t.FieldByName("QTD").AsFloat(((i * 7) % 1000) * 0.25);
        t.Post();
    }
}

void Append(benchmark::State& state, const char* indice)
{
    Momentos();
    for (auto _ : state) {
        MemTable t;
        Definir(t, indice);
        Preencher(t, kRows);
        t.First();   // the appended rows in index order
        benchmark::DoNotOptimize(t.FieldByName("ID").AsInteger());
    }
    state.counters["target_s"] = 0.5;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void EditPost(benchmark::State& state)
{
    MemTable t;
    Definir(t, "DIA;ID");
    Preencher(t, kRows);
    int i = 0;
    for (auto _ : state) {
        t.SetRecNo(1 + (i * 104729) % kRows);
        t.Edit();
        t.FieldByName("DIA").AsDate(QDate(2026, 1, 1).addDays(i % 365));
        t.Post();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(Append, IndiceInteiro, "ID")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceTexto, "NOME")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceData, "DIA")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceDataHora, "MOMENTO")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceDecimal, "VALOR")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceReal, "QTD")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Append, IndiceDataNome, "DIA;NOME")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EditPost)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
