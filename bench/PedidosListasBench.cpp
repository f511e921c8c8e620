// Loading the order entry's local lists for one seller with 2,000 customers
// (each visited on the date, each with a stored order of ten items: 20,000
// items) from an embedded main database into the local work database, and
// beside it one raw read of the same rows through the client API. Then the
// list at 1,000, 10,000 and 50,000 customers, its cost per customer printed
// with its growth.
#include "bench/BenchCrescimento.h"
#include "bench/BenchSql.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"
#include "orders/ListasPedidos.h"
#include "shell/ModuloDados_SQLite.h"
#include "tests/support/SchemaFiles.h"
#include "BenchRegistro.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <map>

using namespace orlavo;

namespace {

constexpr int kClientes = 2000;
constexpr int kItensPorPedido = 10;
const QDate kData(2026, 6, 3);   // a Wednesday

// `clientes` customers of ANA, each visited on the date, each with a stored
// order of the date of `itens` items; with `historico`, each also with an
// older order of as many items a week before (rows the list must not read).
struct Base {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> principal;
    std::unique_ptr<shell::TMD_SQLite> local;
    int clientes = kClientes;
    int itens = kItensPorPedido;

    explicit Base(int nClientes = kClientes, int nItens = kItensPorPedido, bool historico = false)
        : clientes(nClientes), itens(nItens)
    {
        db::ConnectionParams p;
        p.Database = dir.filePath("main.fdb");
        principal = db::Connection::Firebird(p);
        principal->CreateDatabase();
        // Every schema file of the main database, so every index the set-up makes is there.
        for (const QString& f : test::SchemaFiles("main", false))
            db::ApplyScriptFile(*principal, QDir(db::SchemaDir()).filePath(f));
        db::Connection& c = *principal;
        c.ExecuteDirect("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (1, 'ANA', 1)");
        bench::EmBloco(c, clientes,
                "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF) "
                "VALUES (:i, 'CLIENTE ' || :i || ' LTDA', 'CLIENTE ' || :i, '11', '30001000', '11', '98887777');");
        bench::EmBloco(c, clientes,
                "INSERT INTO CADCLIENTESDETTOVALDINE (CODCLIENTE, VENDEDOR, CONTATO, FORMAPAGTO, OBSERVACOES) "
                "VALUES (:i, 'ANA', 'CONTATO', 'BOLETO', 'ENTREGAR CEDO');");
        bench::EmBloco(c, clientes, "INSERT INTO CADCLIENTESDETDIAVISITATV (CODCLIENTE, DIAVISITA) VALUES (:i, 'QUARTA-FEIRA');");
        // Order i of the date; order clientes + i a week before.
        for (int semana = 0; semana < (historico ? 2 : 1); ++semana) {
            const QDate saida = kData.addDays(-7 * semana);
            const QString numero = QStringLiteral("(:i + %1)").arg(semana * clientes);
            bench::EmBloco(c, clientes,
                    QStringLiteral("INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, "
                                   "STATUS, TOTALGERAL) VALUES (%1, :i, 'CLIENTE ' || :i || ' LTDA', DATE '%2', "
                                   "DATE '%3', 'PD', 0, 150);")
                        .arg(numero, saida.addDays(-1).toString(Qt::ISODate), saida.toString(Qt::ISODate)));
            bench::EmBloco(c, clientes,
                    QStringLiteral("INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (%1, 'ANA');").arg(numero));
            bench::EmBloco(c, clientes,
                    QStringLiteral("l = 1; WHILE (l <= %1) DO BEGIN INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, "
                                   "CODGRUPO, CODPRODUTO, DESCRICAO, CLASFISCAL, CEST, UNIDADE, QUANTIDADE, DESCONTO, "
                                   "VALORUNITITEM, VALORTOTALITEM) VALUES (%2, :l, '70', 7000 + :l, 'PÃO DE QUEIJO', "
                                   "'19059090', '1706200', 'PC', 10, 0, 1.5, 15); l = l + 1; END")
                        .arg(itens)
                        .arg(numero));
        }
        bench::RecalcularEstatisticas(c);
        shell::TMD_SQLite::BaixarComplementos = [] {};
        local = std::make_unique<shell::TMD_SQLite>(dir.filePath("local.db3"));
        local->DataModuleCreate();
    }

    pedidos::ContextoCarga ctx()
    {
        pedidos::ContextoCarga k;
        k.principal = principal.get();
        k.local = local->FDConnection1.get();
        k.telaPedidos = true;
        k.codEmpresaLista = 1;
        k.codVendedorLista = 1;
        k.hoje = kData;
        return k;
    }

    // One raw read of the same rows: the day's orders with their items.
    int64_t leituraBruta()
    {
        db::Query q(principal.get());
        q.SQL().SetText("SELECT V.NUMEROVENDA, V.NUMEROCLI, I.NUMEROLANC, I.CODGRUPO, I.CODPRODUTO, I.DESCRICAO, "
                        "I.QUANTIDADE, I.VALORUNITITEM, I.VALORTOTALITEM FROM VENDAS V "
                        "JOIN VENDASITENS I ON I.NUMEROVENDA = V.NUMEROVENDA WHERE V.DATASAIDA = :D");
        q.ParamByName("D").AsDate(kData);
        q.Open();
        int64_t n = 0;
        for (q.First(); !q.Eof(); q.Next()) n += q.Fields(0).AsInteger();
        return n;
    }
};

Base& base()
{
    static Base b;
    return b;
}

void BM_LeituraSqlBruta(benchmark::State& state)
{
    Base& b = base();
    for (auto _ : state) benchmark::DoNotOptimize(b.leituraBruta());
}
BENCHMARK(BM_LeituraSqlBruta)->Unit(benchmark::kMillisecond);

void BM_CarregarPedidosClientesVendedor(benchmark::State& state)
{
    Base& b = base();
    QElapsedTimer t;
    t.start();
    constexpr int kBrutas = 3;
    for (int i = 0; i < kBrutas; ++i) b.leituraBruta();
    const double bruta = double(t.nsecsElapsed()) / kBrutas;
    double carga = 0;
    int n = 0;
    for (auto _ : state) {
        t.restart();
        const pedidos::ResultadoCarga r =
            pedidos::CarregarPedidosClientesVendedor(b.ctx(), "ANA-V", 0, false, kData);
        carga += double(t.nsecsElapsed());
        ++n;
        if (!r.ok || r.clientes != b.clientes || r.itens != b.clientes * b.itens)
            state.SkipWithError(("carga incompleta: " + r.erro).toStdString().c_str());
    }
    state.counters["clientes"] = kClientes;
    state.counters["itens"] = kClientes * kItensPorPedido;
    state.counters["razao_sql_bruta"] = n ? carga / n / bruta : 0;
}
BENCHMARK(BM_CarregarPedidosClientesVendedor)->Unit(benchmark::kMillisecond);

// The day's list of one seller at 1,000, 10,000 and 50,000 customers (four
// items an order, and a week of history as large as the day): the cost per
// customer printed with its growth from the size before, next to the target
// of linear (within 1.5 times).
constexpr int kItensCrescimento = 4;
double msPorClienteAnterior = 0;

void BM_ListasCrescimento(benchmark::State& state)
{
    const int clientes = int(state.range(0));
    static std::map<int, std::unique_ptr<Base>> bases;
    auto& b = bases[clientes];
    if (!b) b = std::make_unique<Base>(clientes, kItensCrescimento, true);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const pedidos::ResultadoCarga r = pedidos::CarregarPedidosClientesVendedor(b->ctx(), "ANA-V", 0, false, kData);
        total += double(relogio.nsecsElapsed()) / 1e6;
        if (!r.ok || r.clientes != clientes || r.itens != clientes * kItensCrescimento)
            state.SkipWithError(("carga incompleta: " + r.erro).toStdString().c_str());
    }
    const double ms = total / double(state.iterations()) / clientes;
    state.counters["clientes"] = clientes;
    state.counters["ms_por_cliente"] = ms;
    bench::ImprimirCrescimento(state, QStringLiteral("Listas de pedidos com %1 clientes").arg(clientes), ms,
                               "ms por cliente", msPorClienteAnterior);
    b.reset();   // the next size's files only
}
BENCHMARK(BM_ListasCrescimento)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBoletoWS())
