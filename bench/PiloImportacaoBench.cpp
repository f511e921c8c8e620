// Importing a large day of the Pilo branch's app orders as sales: 5,000 app
// orders of 10 items each (embedded Firebird main database) imported by one
// search, each order a sale, its billing row and its items in the search's
// one transaction; beside it the raw inserts of the same 5,000 sales, billing
// rows and 50,000 items in one transaction, and the ratio between the two.
#include "db/Query.h"
#include "delivery_app/ListaPedidosAppPilo.h"
#include "shell/ModuloDados.h"
#include "tests/support/DbFixture.h"

#include "bench/BenchSql.h"
#include "BenchRegistro.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTime>

using namespace orlavo;
using orlavo::bench::Executar;
using orlavo::bench::Preparada;

namespace {

// 5,000 orders; ORLAVO_BENCH_TITULOS gives another count (profiling).
const int kPedidos = bench::Contagem(5000);
// Used for the products, the app items and the raw inserts alike. The order value of 150 in the
// SQL texts is ten items at 15, so a change here means changing those amounts too.
constexpr int kItens = 10;
// Stored as each order's DATASAIDA and passed to the search as its day; the two must agree.
const QDate kDia(2027, 1, 11);

// Order i gets the time i seconds after midnight, so order 5000 is at 01:23:20. The remainder
// starts again at midnight after 86,400 orders.
QTime hora(int i) { return QTime(0, 0).addSecs(i % 86400); }

// The template database: the seller and the day's app orders with their items.
struct Modelo {
    // The initializer runs before the constructor body, so the path is ready when the database is
    // made.
    QString arquivo = bench::Pasta().filePath("modelo_main.fdb");
    Modelo()
    {
        test::MakeFirebirdDatabase(arquivo, {"main.sql", "main_records.sql", "main_collection.sql",
                                             "main_delivery_app.sql", "main_delivery_app_pilo.sql",
                                             "main_delivery_app_pilo_vendas.sql"});
        auto c = db::Connection::Firebird(test::EmbeddedParams(arquivo));
        c->Connect();
        // The same code, name and company that the benchmark hands to Localizar.
        c->ExecuteDirect("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                         "VALUES (1, 'PAULO PILO', 1, 'N')");
        c->StartTransaction();
        // The registered customers and products the orders name (the import refuses others).
        auto cliente = Preparada(*c, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (:Par0, 'CLIENTE')");
        for (int i = 1; i <= 50; ++i) Executar(*cliente, {i});
        auto produto = Preparada(*c, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) "
                                     "VALUES ('01', :Par0, 'PAO DE QUEIJO 1KG')");
        for (int l = 1; l <= kItens; ++l) Executar(*produto, {QString::number(1000 + l)});
        // Customers go round 1 to 50 through 1 + i % 50: order 49 takes customer 50 and order 50
        // takes customer 1, so each one named was registered above. The two payments in the text,
        // 100 and 50, add up to VLPAGOCLI.
        auto pedido = Preparada(*c, "INSERT INTO RESUMOPD_PILO (IDRESUMO_PILO, IDVENDEDOR, DATASAIDA, HORAENVIO, "
                                    "NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROCLI, NOME, VLPAGOCLI, FORMAPAGTO, "
                                    "FINALIZASEMPAGTO) VALUES (1, 1, :Par0, :Par1, :Par2, 0, :Par3, 'CLIENTE', 150, "
                                    "'Dinheiro: R$ 100,00|Pix: R$ 50,00', 'N')");
        auto item = Preparada(*c, "INSERT INTO RESUMOPD_ITENS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROLANC, "
                                  "CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) "
                                  "VALUES (:Par0, 0, :Par1, '01', :Par2, 'PAO DE QUEIJO 1KG', 1, 15, 15)");
        for (int i = 1; i <= kPedidos; ++i) {
            Executar(*pedido, {kDia, hora(i), i, 1 + i % 50});
            for (int l = 1; l <= kItens; ++l) Executar(*item, {i, l, QString::number(1000 + l)});
        }
        // The template is copied as a plain file afterwards, so its rows must be committed and the
        // connection closed before anyone calls copia.
        c->Commit();
        c->Disconnect();
    }
};

Modelo& modelo()
{
    static Modelo m;
    return m;
}

// Each call yields a new file, main0.fdb, main1.fdb and so on, because QFile::copy does not
// overwrite an existing one. The raw inserts and the import thus start from the same template, and
// neither sees rows the other wrote.
QString copia()
{
    static int n = 0;
    const QString destino = bench::Pasta().filePath(QStringLiteral("main%1.fdb").arg(n++));
    QFile::copy(modelo().arquivo, destino);
    return destino;
}

// The same rows written straight: sale, billing row and items of each order.
double insercoesBrutas()
{
    // Copying and connecting come before the timer starts; preparing the three statements, the
    // inserts and the commit are inside it. The result is in seconds.
    auto c = db::Connection::Firebird(test::EmbeddedParams(copia()));
    c->Connect();
    QElapsedTimer t;
    t.start();
    c->StartTransaction();
    // :Par1 stands twice, so one value fills both the issue and the departure date, and the hour
    // is parameter 2.
    auto venda = Preparada(*c, "INSERT INTO Vendas (NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALPROD, "
                               "TOTALGERAL, SITUACAO, STATUS) VALUES (:Par0, 'CLIENTE', :Par1, :Par1, :Par2, 150, 150, "
                               "'PD', 0) RETURNING NUMEROVENDA");
    auto fat = Preparada(*c, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, PAGO, EMISSAO, "
                             "VALORFAT) VALUES (:Par0, :Par1, 1, 'DN|PX', 'N', :Par2, 150)");
    auto item = Preparada(*c, "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, EMISSAO, "
                              "DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM, EMITIUNFE) VALUES (:Par0, :Par1, "
                              "'01', :Par2, :Par3, 'PAO DE QUEIJO 1KG', 1, 15, 15, 'N')");
    for (int i = 1; i <= kPedidos; ++i) {
        venda->Close();
        venda->Params(0).AsInteger(1 + i % 50);
        venda->Params(1).AsDate(kDia);
        venda->Params(2).AsTime(hora(i));
        venda->Open();
        // The sale number comes from the database and must be read while the result is open; the
        // billing row and the items use it as their key.
        const int numero = venda->Fields(0).AsInteger();
        venda->Close();
        Executar(*fat, {numero, 1 + i % 50, kDia});
        for (int l = 1; l <= kItens; ++l) Executar(*item, {numero, l, QString::number(1000 + l), kDia});
    }
    c->Commit();
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_ImportarPedidosPilo(benchmark::State& state)
{
    // Builds the template before the loop, so its cost falls outside the measured time.
    modelo();
    double bruta = 0, importacao = 0;
    for (auto _ : state) {
        // The library's clock stands still while the raw run, the second copy and the connection
        // are made; only the import is meant to count.
        state.PauseTiming();
        bruta += insercoesBrutas();
        shell::TMD md;
        md.ZConnection1->Params() = test::EmbeddedParams(copia());
        md.ZConnection1->Connect();
        // The global points at a local object. It is set before pilo is constructed and cleared
        // before md goes out of scope, so it never outlives the module. Since md is declared
        // first, pilo is destroyed before it.
        shell::MD = &md;
        entregas::TListaPedidosAppPilo pilo;
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        // The own timer covers just this call. The count returned must equal the orders in the
        // template, or the run is reported as failed.
        const int importados = pilo.Localizar({1, "PAULO PILO", 1}, kDia);
        importacao += double(t.nsecsElapsed()) / 1e9;
        if (importados != kPedidos) state.SkipWithError("not every order was imported");
        state.PauseTiming();
        pilo.Fechar();
        shell::MD = nullptr;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["pedidos"] = kPedidos;
    state.counters["s_importacao"] = importacao / n;
    state.counters["s_insercoes_brutas"] = bruta / n;
    // Both totals cover the same iterations, so they are divided directly: 12 s of import against
    // 4 s of raw inserts gives 3.
    state.counters["razao_insercoes_brutas"] = bruta > 0 ? importacao / bruta : 0;
}

} // namespace

// One iteration, so the averages above are the figures of a single import and a single raw run.
BENCHMARK(BM_ImportarPedidosPilo)->Unit(benchmark::kSecond)->Iterations(1);

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBoletoWS())
