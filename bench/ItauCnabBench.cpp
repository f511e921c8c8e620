// Itaú bank files at the size of a large day: a CNAB 400 remittance of
// 100,000 titles written to memory, and a CNAB 240 return of 100,000 titles
// read into titles. Reported as titles per second.
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "ItauBenchTitulos.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QStringList>

#include <memory>

using namespace orlavo;
using orlavo::bench::NovoBoleto;

namespace {

constexpr int kTitulos = 100000;

void BM_ItauRemessa400(benchmark::State& state)
{
    auto boleto = NovoBoleto(c400);
    orlavo::bench::PreencherTitulos(*boleto, kTitulos);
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
    orlavo::bench::PreencherTitulos(*boleto, kTitulos);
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

QString Campo(QString& linha, int de, const QString& valor)
{
    linha.replace(de - 1, valor.size(), valor);
    return linha;
}

QByteArray Retorno240()
{
    QStringList linhas;
    QString header(240, u' ');
    Campo(header, 1, QStringLiteral("34100000"));
    Campo(header, 18, QStringLiteral("211222333000181"));
    Campo(header, 53, QStringLiteral("00057 000000012345 7"));
    Campo(header, 143, QStringLiteral("215032025101500000043"));
    linhas << header;
    QString lote(240, u' ');
    Campo(lote, 1, QStringLiteral("34100011T01  030 2"));
    linhas << lote;
    int seq = 0;
    for (int i = 0; i < kTitulos; ++i) {
        QString t(240, u' ');
        Campo(t, 1, QStringLiteral("34100013") + IntToStrZero(++seq, 5) + QStringLiteral("T 06"));
        Campo(t, 38, QStringLiteral("109") + QString::number(10000000 + i) + QStringLiteral("0"));
        Campo(t, 59, QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0')));
        Campo(t, 74, QStringLiteral("10032025") + IntToStrZero(10000 + i, 15));
        Campo(t, 199, IntToStrZero(250, 15) + QStringLiteral("0000000000"));
        linhas << t;
        QString u(240, u' ');
        Campo(u, 1, QStringLiteral("34100013") + IntToStrZero(++seq, 5) + QStringLiteral("U 06"));
        Campo(u, 18, IntToStrZero(15, 15) + QString(45, u'0') + IntToStrZero(10000 + i, 15));
        Campo(u, 138, QStringLiteral("1703202518032025"));
        linhas << u;
    }
    QString trailerLote(240, u' ');
    Campo(trailerLote, 1, QStringLiteral("34100015"));
    linhas << trailerLote;
    QString trailer(240, u' ');
    Campo(trailer, 1, QStringLiteral("34199999"));
    linhas << trailer;
    return WriteCp1252Lines(linhas);
}

void BM_ItauRetorno240(benchmark::State& state)
{
    auto boleto = NovoBoleto(c240);
    const QByteArray arquivo = Retorno240();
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
    const QStringList linhas = SplitLines(FromCp1252(Retorno240()));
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

BENCHMARK_MAIN();
