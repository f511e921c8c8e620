// The settlement load ("Baixa de Pedidos", "Localizar" for every customer of
// a period) at 1,000, 10,000 and 100,000 sales still to settle, every one in
// the period: each sale with its seller, one open bank slip and the billing
// row of that slip, which the load brings up to date with the slip; beside
// them as many sales of the year before, settled, that the load must not
// read. The
// databases have every schema file of the main database, so every index the
// set-up makes is there, and are written without forced writes in the
// temporary folder (the lookups are measured, not the disk). The cost per
// sale of each size is printed with its growth from the size before, next to
// the target of linear (within 1.5 times). At 1,000 and 10,000 sales the load
// runs again with forced writes in a folder on a real disk
// (ORLAVO_BENCH_DISCO, else the build folder; skipped when that folder is in
// memory), printed against the run in memory with its ratio next to the
// target of 2.
#include "closing/BaixaPedidos.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "tests/support/DbFixture.h"
#include "tests/support/SchemaFiles.h"

#include "bench/BenchCrescimento.h"
#include "bench/BenchDisco.h"
#include "bench/BenchFirebird.h"
#include "bench/BenchSql.h"
#include "BenchRegistro.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <map>

using namespace orlavo;
using bench::CopiaSemEscritaForcada;
using bench::Pasta;

namespace {

const QDate kInicio(2025, 1, 1);
constexpr int kDiasDoPeriodo = 365;

// The template database of `vendas` sales, filled by blocks that run in the
// engine (one statement per table: 100,000 sales take seconds, not minutes).
QString Modelo(int vendas)
{
    const QString arquivo = Pasta().filePath(QStringLiteral("modelo_baixa_%1.fdb").arg(vendas));
    if (QFile::exists(arquivo)) return arquivo;
    test::MakeFirebirdDatabase(arquivo, test::SchemaFiles("main", false));
    auto c = db::Connection::Firebird(test::EmbeddedParams(arquivo));
    c->Connect();
    // Sale i: customer 1 + i mod 5,000, issued on a day of the period; its
    // slip "i/1" of company 1 and that slip's billing row, both open.
    const auto bloco = [&](const QString& insercao) { bench::EmBloco(*c, vendas, insercao + ';'); };
    const QString emissao = QStringLiteral("DATEADD(MOD(:i, %1) DAY TO DATE '%2')")
                                .arg(kDiasDoPeriodo)
                                .arg(kInicio.toString(Qt::ISODate));
    bloco(QStringLiteral("INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, "
                         "TOTALGERAL) VALUES (100000 + :i, 1 + MOD(:i, 5000), 'CLIENTE', %1, %1, 'PD', 150)")
              .arg(emissao));
    bloco(QStringLiteral("INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (100000 + :i, 'ANA', 1)"));
    bloco(QStringLiteral("INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO) "
                         "VALUES (100000 + :i, 1, :i || '/1', DATEADD(30 DAY TO %1), 150, 'N')")
              .arg(emissao));
    bloco(QStringLiteral("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, EMISSAO, "
                         "NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO) VALUES (100000 + :i, 1 + MOD(:i, 5000), 1, 'BE', "
                         "%1, :i || '/1', DATEADD(30 DAY TO %1), 150, 'N')")
              .arg(emissao));
    // The year before: as many sales again, settled (their billing rows
    // paid), which the load of the period must not read.
    bloco(QStringLiteral("INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, "
                         "TOTALGERAL) VALUES (:i, 1 + MOD(:i, 5000), 'CLIENTE', DATEADD(-1 YEAR TO %1), "
                         "DATEADD(-1 YEAR TO %1), 'PD', 150)")
              .arg(emissao));
    bloco(QStringLiteral("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, EMISSAO, "
                         "NUMEROFAT, VALORFAT, VALORPAGTO, PAGO) VALUES (:i, 1 + MOD(:i, 5000), 1, 'BE', "
                         "DATEADD(-1 YEAR TO %1), 'A' || :i || '/1', 150, 150, 'S')")
              .arg(emissao));
    bench::RecalcularEstatisticas(*c);
    c->Disconnect();
    return arquivo;
}

double msPorVendaAnterior = 0;
// Seconds of the load in memory, by size, for the disk case's ratio.
std::map<int, double> segundosEmMemoria;
// The sizes the disk case runs again (their templates are kept for it).
constexpr int kMaiorNoDisco = 10000;

// The load over a copy of the template; `disco`: with forced writes, in the
// folder on a real disk.
void CargaBaixaPedidos(benchmark::State& state, bool disco)
{
    const int vendas = int(state.range(0));
    if (disco && !bench::DiscoReal(state)) return;
    const QString modelo = Modelo(vendas);
    double total = 0;
    int carregadas = 0;
    static int corrida = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString nome = QStringLiteral("baixa%1.fdb").arg(corrida++);
        const QString arquivo = disco ? bench::Disco().filePath(nome) : Pasta().filePath(nome);
        if (disco)
            QFile::copy(modelo, arquivo);
        else
            CopiaSemEscritaForcada(modelo, arquivo);
        {
            auto principal = db::Connection::Firebird(test::EmbeddedParams(arquivo));
            principal->Connect();
            db::MemTable tabela;
            closing::TBaixaPedidos baixa(tabela, *principal);
            baixa.DefinirTabela();
            state.ResumeTiming();
            QElapsedTimer relogio;
            relogio.start();
            baixa.Localizar(kInicio, kInicio.addDays(kDiasDoPeriodo), 0);
            total += double(relogio.nsecsElapsed()) / 1e6;
            carregadas = tabela.RecordCount();
            state.PauseTiming();
        }
        QFile::remove(arquivo);
        state.ResumeTiming();
    }
    if (carregadas != vendas) state.SkipWithError("not every sale was loaded");
    const double ms = total / double(state.iterations()) / vendas;
    const double segundos = total / 1000.0 / double(state.iterations());
    state.counters["vendas"] = vendas;
    state.counters["ms_por_venda"] = ms;
    if (disco) {
        bench::ImprimirRazaoDisco(state, QStringLiteral("Baixa de Pedidos, carga de %1 vendas").arg(vendas), segundos,
                                  segundosEmMemoria[vendas]);
        QFile::remove(modelo);
        return;
    }
    segundosEmMemoria[vendas] = segundos;
    bench::ImprimirCrescimento(state,
                               QStringLiteral("Baixa de Pedidos, carga de %1 vendas (%2 s)")
                                   .arg(vendas)
                                   .arg(segundos, 0, 'f', 1),
                               ms, "ms por venda", msPorVendaAnterior);
    if (vendas > kMaiorNoDisco) QFile::remove(modelo);
}

void BM_CargaBaixaPedidos(benchmark::State& state) { CargaBaixaPedidos(state, false); }
void BM_CargaBaixaPedidosNoDisco(benchmark::State& state) { CargaBaixaPedidos(state, true); }
BENCHMARK(BM_CargaBaixaPedidos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CargaBaixaPedidosNoDisco)->Arg(1000)->Arg(kMaiorNoDisco)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBoletoWS())
