// Itaú remittances written to a file the way the program writes them
// (TDARoBoleto::GerarRemessa: folder, temporary file, rename): CNAB 400 with
// 100,000 titles, CNAB 240 with 40,000 (its batch numbers its segments in five
// digits, two or three per title). Each figure is printed next to its target
// of 1,000,000 titles per second. Run pinned to one core:
//   taskset -c N ItauRemessaBench
#include "ItauArquivos.h"
#include "BenchRegistro.h"
#include "slips/banks/DARoBancos.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace orlavo;

namespace {

constexpr int kTitulos400 = 100000;
constexpr int kTitulos240 = 40000;
constexpr double kMetaTitulosPorSegundo = 1000000.0;

void RemessaEmArquivo(benchmark::State& state, TDARoLayoutRemessa layout, int quantos)
{
    QTemporaryDir pasta;
    auto boleto = bench::NovoBoleto(layout);
    boleto->SetDirArqRemessa(pasta.path());
    bench::PreencherTitulos(*boleto, quantos);
    double segundos = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const QString nome = boleto->GerarRemessa(1);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (QFileInfo(nome).size() == 0)
            state.SkipWithError("remittance file not written");
    }
    state.SetItemsProcessed(state.iterations() * quantos);
    state.counters["titulos_por_segundo"] = segundos > 0 ? quantos * double(state.iterations()) / segundos : 0;
    state.counters["meta_titulos_por_segundo"] = kMetaTitulosPorSegundo;
}

void BM_ItauRemessaArquivo400(benchmark::State& state) { RemessaEmArquivo(state, c400, kTitulos400); }
void BM_ItauRemessaArquivo240(benchmark::State& state) { RemessaEmArquivo(state, c240, kTitulos240); }

} // namespace

BENCHMARK(BM_ItauRemessaArquivo400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItauRemessaArquivo240)->Unit(benchmark::kMillisecond);

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBancos())
