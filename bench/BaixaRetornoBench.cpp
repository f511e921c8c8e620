// The return-file write-off at the size of a large day: an Itaú CNAB 400
// return of 10,000 paid titles written off against databases holding 10,000
// slips (main database and Vesk, embedded Firebird), beside reading the same
// file alone. Reported as the time per title and the ratio of the whole run
// to the reading. The titles commit in groups on each database: the run is
// measured with the databases' forced writes (a disk flush at every commit,
// the engine's default) and without them in the temporary folder, with forced
// writes in a folder on a real disk (ORLAVO_BENCH_DISCO, else the build
// folder; skipped when that folder is in memory), printed against the run in
// memory with its ratio next to the target of 2, and once more with both
// databases reached through a private Firebird server on
// this machine (as the office's workstations reach theirs), printed against
// the same work on the embedded engine. Then the cost that must follow the
// work, not the database: 1,000 titles written off against 10,000 and
// 100,000 slips, the cost per title printed with its growth next to the
// target (within 1.5 times between the two sizes).
#include "collection/BaixaRemessas.h"
#include "db/Query.h"
#include "platform/Cp1252.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "tests/collection/CobrancaTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/SchemaFiles.h"
#include "tests/support/ServidorFirebird.h"

#include "bench/BenchCrescimento.h"
#include "bench/BenchDisco.h"
#include "bench/BenchServidor.h"
#include "bench/BenchFirebird.h"
#include "bench/BenchSql.h"
#include "slips/banks/DARoBancos.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <QTemporaryDir>
#include <map>
#include <memory>

using namespace orlavo;
using orlavo::bench::Executar;
using orlavo::bench::Preparada;
using orlavo::bench::CopiaSemEscritaForcada;
using namespace orlavo::teste_cobranca;

namespace {

// 10,000 titles; ORLAVO_BENCH_TITULOS gives another count (profiling).
const int kTitulos = bench::Contagem(10000);
using bench::Pasta;

QString Documento(int i) { return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')); }
QString NossoNumero(int i) { return QString::number(10000000 + i); }

// The template databases with `boletos` sales of one slip each (every
// schema file of each database, so every index the set-up makes is there),
// and the return file paying the first `pagos` of them.
struct Bases {
    QString principal, vesk, arquivo;
    explicit Bases(int boletos = kTitulos, int pagos = kTitulos, int bytesPdf = 2048, int bytesTxt = 400)
    {
        // The return file is made from the tests' Itaú sample.
        if (DadosTeste(QStringLiteral("itau/retorno400.ret")).isEmpty()) {
            std::fprintf(stderr, "ORLAVO_TEST_DATA must name the tests' data folder (tests/data)\n");
            std::exit(2);
        }
        const QString sufixo = QStringLiteral("%1_%2").arg(boletos).arg(pagos);
        principal = Pasta().filePath("modelo_main" + sufixo + ".fdb");
        vesk = Pasta().filePath("modelo_vesk" + sufixo + ".fdb");
        test::MakeFirebirdDatabase(principal, test::SchemaFiles("main", false));
        test::MakeFirebirdDatabase(vesk, test::SchemaFiles("vesk", false));
        auto m = db::Connection::Firebird(test::EmbeddedParams(principal));
        auto v = db::Connection::Firebird(test::EmbeddedParams(vesk));
        m->Connect();
        v->Connect();
        v->ExecuteDirect("INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ) VALUES (1, 'TOVALDINE ALIMENTOS LTDA', "
                         "'11.222.333/0001-81')");
        v->ExecuteDirect("INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, CEDENTE, "
                         "CPF_CNPJ, LAYOUT, CARTEIRA) VALUES (1, '341-7', '12345', '7', '0057', "
                         "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '400', '109')");
        m->StartTransaction();
        v->StartTransaction();
        auto venda = Preparada(*m, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME) VALUES (:Par0, :Par1, 'CLIENTE')");
        auto boleto = Preparada(*m, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VALORFAT, NOSSONUMERO, "
                                         "PAGO) VALUES (:Par0, 1, :Par1, 100, :Par2, 'N')");
        auto fat = Preparada(*m, "INSERT INTO CtrlFaturamento (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VALORFAT, PAGO) "
                                      "VALUES (:Par0, 1, :Par1, 100, 'N')");
        auto pdf = Preparada(*m, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                                      "VALUES (1, :Par0, :Par1, :Par2)");
        auto txt = Preparada(*m, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, "
                                      "BAIXADO) VALUES (1, :Par0, :Par1, :Par2, 'S')");
        auto conta = Preparada(*v, "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO) "
                                        "VALUES (1, :Par0, 'N', :Par1)");
        auto fatVesk = Preparada(*v, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, PAGO) VALUES (:Par0, :Par1, 'N')");
        auto vendaVesk = Preparada(*v, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA) VALUES (:Par0, 1)");
        std::vector<TituloItau> titulos;
        titulos.reserve(size_t(pagos));
        for (int i = 1; i <= boletos; ++i) {
            const int numero = 100000 + i;
            Executar(*venda, {numero, 5000 + i});
            Executar(*boleto, {numero, Documento(i), NossoNumero(i)});
            Executar(*fat, {numero, Documento(i)});
            Executar(*pdf, {numero, Documento(i), QByteArray(bytesPdf, 'P')});
            Executar(*txt, {numero, Documento(i), QByteArray(bytesTxt, 'R')});
            Executar(*conta, {NossoNumero(i), QDate(2025, 3, 10)});
            Executar(*fatVesk, {numero, Documento(i)});
            Executar(*vendaVesk, {numero});
            if (i > pagos) continue;
            TituloItau t;
            t.documento = Documento(i);
            t.nossoNumero = NossoNumero(i);
            t.nome = QStringLiteral("CLIENTE %1").arg(i);
            titulos.push_back(t);
        }
        v->Commit();
        m->Commit();
        m->Disconnect();
        v->Disconnect();
        arquivo = Pasta().filePath("CN170325_" + sufixo + ".RET");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(WriteCp1252Lines(RetornoItau400(titulos)));
    }
};

Bases& Modelo()
{
    static Bases b;
    return b;
}

void PrepararComponente(TDARoBoleto& b)
{
    b.Banco().SetTipoCobranca(cobItau);
    b.Cedente().SetNome("TOVALDINE ALIMENTOS LTDA");
    b.Cedente().SetCNPJCPF("11222333000181");
    b.Cedente().SetAgencia("0057");
    b.Cedente().SetConta("12345");
    b.Cedente().SetContaDigito("7");
}

double SegundosLeitura()
{
    TDARoBoleto b;
    PrepararComponente(b);
    b.SetNomeArqRetorno(Modelo().arquivo);
    QElapsedTimer relogio;
    relogio.start();
    b.LerRetorno();
    return double(relogio.nsecsElapsed()) / 1e9;
}

void BM_LeituraDoRetorno(benchmark::State& state)
{
    Modelo();
    double total = 0;
    for (auto _ : state)
        total += SegundosLeitura();
    state.counters["ms_por_titulo"] = total / double(state.iterations()) * 1000.0 / kTitulos;
}

// One write-off over the copies `m` and `v` of a template, reached through
// the private server when `servidor`: the seconds of the write-off alone,
// the benchmark's timing resumed once everything is set up; the titles
// written off in `baixados`.
double UmaBaixa(benchmark::State& state, const Bases& modelo, const QString& m, const QString& v, bool servidor,
                int& baixados)
{
    auto principal = db::Connection::Firebird(servidor ? test::ServidorFirebird::Instancia().Params(m)
                                                       : test::EmbeddedParams(m));
    auto vesk = db::Connection::Firebird(servidor ? test::ServidorFirebird::Instancia().Params(v)
                                                  : test::EmbeddedParams(v));
    principal->Connect();
    vesk->Connect();
    TDARoBoleto boleto;
    ui::TextReport impressora;
    ui::CapturaRelatorios capturados;
    cobranca::TBaixaRemessas baixa(*principal, *vesk, nullptr, boleto, impressora);
    int id = 0;
    baixa.Conferir("1-TOVALDINE ALIMENTOS LTDA", "341-7", "12345", id);
    state.ResumeTiming();

    QElapsedTimer relogio;
    relogio.start();
    const cobranca::ResultadoBaixaRemessas r = baixa.Executar("1-TOVALDINE ALIMENTOS LTDA", id, modelo.arquivo);
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    baixados = r.pagosBaixados;
    return segundos;
}

// Seconds per run of the embedded variant with forced writes, for the
// server variant's ratio; of the run in memory without them, for the disk's.
double segundosEmbutido = 0;
double segundosSemEscritaForcada = 0;

// The run over copies of the template databases; `forcada` keeps the
// databases' forced writes (a disk flush at every commit); `servidor` reaches
// them through the private server; `disco` keeps the copies in the folder on
// a real disk.
void BaixaDoRetorno(benchmark::State& state, bool forcada, bool servidor = false, bool disco = false)
{
    if (disco && !bench::DiscoReal(state)) return;
    Modelo();
    const double leitura = SegundosLeitura();
    double total = 0;
    static int corrida = 0;   // a new pair of copies for every run of every variant
    for (auto _ : state) {
        state.PauseTiming();
        const QString nm = QStringLiteral("main%1.fdb").arg(corrida);
        const QString nv = QStringLiteral("vesk%1.fdb").arg(corrida++);
        const QString m = disco ? bench::Disco().filePath(nm) : Pasta().filePath(nm);
        const QString v = disco ? bench::Disco().filePath(nv) : Pasta().filePath(nv);
        if (forcada) {
            QFile::copy(Modelo().principal, m);
            QFile::copy(Modelo().vesk, v);
        } else {
            CopiaSemEscritaForcada(Modelo().principal, m);
            CopiaSemEscritaForcada(Modelo().vesk, v);
        }
        int baixados = 0;
        total += UmaBaixa(state, Modelo(), m, v, servidor, baixados);
        if (baixados != kTitulos)
            state.SkipWithError("not every title was written off");
        if (disco) {
            QFile::remove(m);
            QFile::remove(v);
        }
    }
    const double porCorrida = total / double(state.iterations());
    if (!forcada) segundosSemEscritaForcada = porCorrida;
    if (disco)
        bench::ImprimirRazaoDisco(state, QStringLiteral("Baixa de retorno de %1 titulos").arg(kTitulos), porCorrida,
                                  segundosSemEscritaForcada);
    state.counters["s_por_corrida"] = porCorrida;
    state.counters["ms_por_titulo"] = porCorrida * 1000.0 / kTitulos;
    state.counters["razao_sobre_leitura"] = porCorrida / leitura;
    if (forcada && !servidor && !disco) segundosEmbutido = porCorrida;
    if (servidor && segundosEmbutido > 0) {
        state.counters["razao_sobre_embutido"] = porCorrida / segundosEmbutido;
        std::printf("Baixa de retorno pelo servidor: %.2f vezes o motor embutido\n", porCorrida / segundosEmbutido);
    }
}

void BM_BaixaDoRetorno(benchmark::State& state) { BaixaDoRetorno(state, true); }
void BM_BaixaDoRetornoNoServidor(benchmark::State& state) { BaixaDoRetorno(state, true, true); }
void BM_BaixaDoRetornoSemEscritaForcada(benchmark::State& state) { BaixaDoRetorno(state, false); }
void BM_BaixaDoRetornoNoDisco(benchmark::State& state) { BaixaDoRetorno(state, true, false, true); }

// 1,000 titles against a database of `state.range(0)` slips, without forced
// writes (the lookups are measured, not the disk). The cost per title of the
// smaller size is kept to print the growth at the larger one.
constexpr int kTitulosCrescimento = 1000;
double msPorTituloMenor = 0;

void BM_BaixaCrescimento(benchmark::State& state)
{
    const int boletos = int(state.range(0));
    static std::map<int, std::unique_ptr<Bases>> modelos;
    auto& modelo = modelos[boletos];
    // Small stored files: the sizes measure the lookups, not the disk.
    if (!modelo) modelo = std::make_unique<Bases>(boletos, kTitulosCrescimento, 64, 64);
    double total = 0;
    static int corrida = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString m = Pasta().filePath(QStringLiteral("cmain%1.fdb").arg(corrida));
        const QString v = Pasta().filePath(QStringLiteral("cvesk%1.fdb").arg(corrida++));
        CopiaSemEscritaForcada(modelo->principal, m);
        CopiaSemEscritaForcada(modelo->vesk, v);
        int baixados = 0;
        total += UmaBaixa(state, *modelo, m, v, false, baixados);
        if (baixados != kTitulosCrescimento)
            state.SkipWithError("not every title was written off");
        QFile::remove(m);
        QFile::remove(v);
    }
    const double ms = total / double(state.iterations()) * 1000.0 / kTitulosCrescimento;
    state.counters["ms_por_titulo"] = ms;
    bench::ImprimirCrescimento(state,
                               QStringLiteral("Baixa de %1 titulos contra %2 boletos").arg(kTitulosCrescimento).arg(boletos),
                               ms, "ms por titulo", msPorTituloMenor, true);
}

} // namespace

BENCHMARK(BM_LeituraDoRetorno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaixaDoRetorno)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BaixaDoRetornoSemEscritaForcada)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BaixaDoRetornoNoDisco)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BaixaDoRetornoNoServidor)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BaixaCrescimento)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    orlavo::RegistrarBancos();
    orlavo::RegistrarBoletoWS();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FixarCpusDoServidor();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
