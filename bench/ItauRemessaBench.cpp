// Itaú remittances written to a file the way the program
// writes them (TDARoBoleto::GerarRemessa: folder, temporary file, rename):
// CNAB 400 with 100,000 titles, CNAB 240 with 40,000 (its batch numbers its
// segments in five digits, two or three per title). Each figure is printed next to its target of 1,000,000
// titles per second. Run pinned to one core: taskset -c N ItauRemessaBench
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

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

std::unique_ptr<TDARoBoleto> NovoBoleto(TDARoLayoutRemessa layout, const QString& pasta)
{
    auto boleto = std::make_unique<TDARoBoleto>();
    boleto->Banco().SetTipoCobranca(cobItau);
    boleto->SetLayoutRemessa(layout);
    TDARoCedente& c = boleto->Cedente();
    c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0057"));
    c.SetConta(QStringLiteral("12345"));
    c.SetContaDigito(QStringLiteral("7"));
    boleto->SetDirArqRemessa(pasta);
    boleto->SetNomeArqRemessa(QStringLiteral("bench.rem"));
    return boleto;
}

void PreencherTitulos(TDARoBoleto& boleto, int quantos)
{
    const DateDays vencimento = DateDays::fromYmd(2025, 3, 10);
    for (int i = 0; i < quantos; ++i) {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("109"));
        t.SetNossoNumero(QString::number(10000000 + i));
        t.SetNumeroDocumento(QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0')));
        t.SetSeuNumero(t.NumeroDocumento());
        t.SetVencimento(vencimento);
        t.SetDataDocumento(DateDays::fromYmd(2025, 2, 28));
        t.SetValorDocumento(Currency::fromCents(10000 + i));
        t.SetValorMoraJuros(Currency::fromCents(15));
        t.SetDataMoraJuros(vencimento.addDays(1));
        if (i % 4 == 0) {
            t.SetPercentualMulta(Currency(2));
            t.Sacado().SetEmail(QStringLiteral("financeiro@cliente.com.br"));
        }
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pJuridica);
        s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
        s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
        s.SetNumero(QStringLiteral("120"));
        s.SetBairro(QStringLiteral("CENTRO"));
        s.SetCidade(QStringLiteral("SAO PAULO"));
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001-000"));
    }
}

void RemessaEmArquivo(benchmark::State& state, TDARoLayoutRemessa layout, int quantos)
{
    QTemporaryDir pasta;
    auto boleto = NovoBoleto(layout, pasta.path());
    PreencherTitulos(*boleto, quantos);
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

BENCHMARK_MAIN();
