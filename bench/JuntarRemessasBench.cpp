// The collection remittance merge at the size of a large day: 5,000 stored
// remittance texts of one company (one slip per sale, embedded Firebird main
// database and Vesk) written out, read back, rebuilt as 5,000 titles of one
// Itaú CNAB 400 file and archived. Reported in titles per second, with the
// databases' forced writes (the engine's default) and without them. The
// emitter pause's waits are left out: they are a fixed quarter of a second.
#include "collection/JuntarRemessas.h"
#include "db/Query.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "slips/model/DARoBoleto.h"
#include "tests/collection/CobrancaTeste.h"
#include "tests/support/DbFixture.h"

#include "bench/BenchFirebird.h"
#include "bench/BenchSql.h"
#include "BenchRegistro.h"
#include "slips/banks/DARoBancos.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace orlavo;
using orlavo::teste_cobranca::TextoRemessa400;
using orlavo::bench::Executar;
using orlavo::bench::Preparada;

namespace {

// 5,000 texts; ORLAVO_BENCH_TITULOS gives another count (profiling).
const int kTextos = bench::Contagem(5000);
using bench::Pasta;

QString Documento(int i) { return QStringLiteral("%1/1").arg(100000 + i); }

// The template databases: 5,000 sales of one slip, billing row and pending text each.
struct Bases {
    QString principal, vesk;
    Bases()
    {
        principal = Pasta().filePath("modelo_main.fdb");
        vesk = Pasta().filePath("modelo_vesk.fdb");
        test::MakeFirebirdDatabase(principal, {"main.sql", "main_records.sql", "main_collection.sql",
                                                 "main_remessas_juntadas.sql"});
        test::MakeFirebirdDatabase(vesk, {"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_merges.sql"});
        auto m = db::Connection::Firebird(test::EmbeddedParams(principal));
        auto v = db::Connection::Firebird(test::EmbeddedParams(vesk));
        m->Connect();
        v->Connect();
        v->ExecuteDirect("INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ) VALUES (1, 'TOVALDINE ALIMENTOS LTDA', "
                         "'11.222.333/0001-81')");
        db::Query cfg(v.get());
        cfg.SQL().Add("INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, CEDENTE, "
                      "CPF_CNPJ, LAYOUT, CARTEIRA, CAMINHOREMESSA) VALUES (1, '341-7', '12345', '7', '0057', "
                      "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '400', '109', :Par0)");
        cfg.Params(0).AsString(Pasta().filePath("remessa"));
        cfg.ExecSQL();
        m->ExecuteDirect("INSERT INTO SERVICOS (EMISSORNFE) VALUES ('R')");
        m->ExecuteDirect("INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                         "CIDADE_NF, UF_NF, CEP_NF) VALUES (1, 'MERCADO BOA VISTA LTDA', '12.345.678/0001-90', "
                         "'RUA DO COMERCIO', '15', 'CENTRO', 'CAMPINAS', 'SP', '13010000')");
        m->StartTransaction();
        auto venda = Preparada(*m, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME) VALUES (:Par0, 1, 'CLIENTE')");
        auto boleto = Preparada(*m, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, "
                                    "VALORFAT, NOSSONUMERO, PAGO) VALUES (:Par0, 1, :Par1, :Par2, 100, :Par3, 'N')");
        auto fat = Preparada(*m, "INSERT INTO CtrlFaturamento (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VALORFAT, PAGO) "
                                 "VALUES (:Par0, 1, :Par1, 100, 'N')");
        auto txt = Preparada(*m, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, "
                                 "BAIXADO) VALUES (1, :Par0, :Par1, :Par2, 'N')");
        for (int i = 1; i <= kTextos; ++i) {
            const int numero = 100000 + i;
            Executar(*venda, {numero});
            Executar(*boleto, {numero, Documento(i), QDate(2025, 3, 10), QString::number(10000000 + i)});
            Executar(*fat, {numero, Documento(i)});
            Executar(*txt, {numero, Documento(i), TextoRemessa400(Documento(i))});
        }
        m->Commit();
        m->Disconnect();
        v->Disconnect();
    }
};

Bases& Modelo()
{
    static Bases b;
    return b;
}

// The run over copies of the template databases; `forcada` keeps the
// databases' forced writes (a disk flush at every commit: each stored text is
// marked as it is written and each file's billing rows are one transaction).
void Juntar(benchmark::State& state, bool forcada)
{
    Modelo();
    paths::setInstallRoot(Pasta().filePath("Orlavo"));
    double total = 0;
    static int corrida = 0;   // a new pair of copies for every run of every variant
    for (auto _ : state) {
        state.PauseTiming();
        const QString m = Pasta().filePath(QStringLiteral("main%1.fdb").arg(corrida));
        const QString v = Pasta().filePath(QStringLiteral("vesk%1.fdb").arg(corrida++));
        if (forcada) {
            QFile::copy(Modelo().principal, m);
            QFile::copy(Modelo().vesk, v);
        } else {
            bench::CopiaSemEscritaForcada(Modelo().principal, m);
            bench::CopiaSemEscritaForcada(Modelo().vesk, v);
        }
        QDir(paths::under("Remessa341")).removeRecursively();
        auto principal = db::Connection::Firebird(test::EmbeddedParams(m));
        auto vesk = db::Connection::Firebird(test::EmbeddedParams(v));
        principal->Connect();
        vesk->Connect();
        TDARoBoleto boleto;
        cobranca::TJuntarRemessas juntar(*principal, *vesk, boleto);
        juntar.Ganchos.Aguardar = [](int) {};
        state.ResumeTiming();

        QElapsedTimer relogio;
        relogio.start();
        const cobranca::ResultadoJuntarRemessas r = juntar.Executar(1);
        total += double(relogio.nsecsElapsed()) / 1e9;
        if (r.titulos != kTextos || r.arquivados != kTextos)
            state.SkipWithError("not every text was merged");
    }
    const double porCorrida = total / double(state.iterations());
    state.counters["s_por_corrida"] = porCorrida;
    state.counters["titulos_por_segundo"] = kTextos / porCorrida;
}

void BM_JuntarRemessas(benchmark::State& state) { Juntar(state, true); }
void BM_JuntarRemessasSemEscritaForcada(benchmark::State& state) { Juntar(state, false); }

} // namespace

BENCHMARK(BM_JuntarRemessas)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_JuntarRemessasSemEscritaForcada)->Unit(benchmark::kSecond)->Iterations(1);

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBancos(); orlavo::RegistrarBoletoWS())
