// Itaú bank files at the size of a large day: a CNAB 400 remittance of
// 100,000 titles written to memory, and a CNAB 240 return of 100,000 titles
// read into titles. Reported as titles per second.
#include "ItauArquivos.h"
#include "BenchRegistro.h"
#include "slips/banks/DARoBancos.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QStringList>

using namespace orlavo;
using namespace orlavo::bench;

namespace {

constexpr int kTitulos = 100000;

void BM_ItauRemessa400(benchmark::State& state)
{
    auto boleto = NovoBoleto(c400);
    PreencherTitulos(*boleto, kTitulos);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(1, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The strategy's records alone, without the component's text conversion and
// file writing: the part of the remittance the bank layout owns.
void BM_ItauRegistros400(benchmark::State& state)
{
    auto boleto = NovoBoleto(c400);
    PreencherTitulos(*boleto, kTitulos);
    TDARoBanco& banco = boleto->Banco();
    for (auto _ : state) {
        QStringList remessa;
        remessa.reserve(kTitulos * 2);
        banco.GerarRegistroHeader400(1, remessa);
        for (TDARoTitulo& t : boleto->ListadeBoletos())
            banco.GerarRegistroTransacao400(t, remessa);
        banco.GerarRegistroTrailler400(remessa);
        benchmark::DoNotOptimize(remessa.size());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BM_ItauRetorno240(benchmark::State& state)
{
    auto boleto = NovoBoleto(c240);
    const QByteArray arquivo = Retorno240(kTitulos);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(arquivo);
        buffer.open(QIODevice::ReadOnly);
        boleto->LerRetorno(&buffer);
        if (boleto->ListadeBoletos().Count() != kTitulos)
            state.SkipWithError("wrong number of titles read");
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The strategy's reader alone on lines already decoded: the component's
// file decoding left out, the creation of the titles kept.
void BM_ItauLeitura240(benchmark::State& state)
{
    auto boleto = NovoBoleto(c240);
    const QStringList linhas = SplitLines(FromCp1252(Retorno240(kTitulos)));
    TDARoBanco& banco = boleto->Banco();
    for (auto _ : state) {
        banco.LerRetorno240(linhas);
        if (boleto->ListadeBoletos().Count() != kTitulos)
            state.SkipWithError("wrong number of titles read");
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

} // namespace

BENCHMARK(BM_ItauRemessa400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItauRegistros400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItauRetorno240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItauLeitura240)->Unit(benchmark::kMillisecond);

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBancos())
