// Loading the order entry's local lists for one seller with 2,000 customers
// (each visited on the date, each with a stored order of ten items: 20,000
// items) from an embedded main database into the local work database, and
// beside it one raw read of the same rows through the client API.
#include "db/Query.h"
#include "db/SchemaLoader.h"
#include "orders/ListasPedidos.h"
#include "shell/ModuloDados_SQLite.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace orlavo;

namespace {

constexpr int kClientes = 2000;
constexpr int kItensPorPedido = 10;
const QDate kData(2026, 6, 3);   // a Wednesday

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> principal;
    std::unique_ptr<shell::TMD_SQLite> local;

    Base()
    {
        db::ConnectionParams p;
        p.Database = dir.filePath("main.fdb");
        principal = db::Connection::Firebird(p);
        principal->CreateDatabase();
        for (const char* f : {"main.sql", "main_records.sql", "main_orders.sql", "main_products_screens.sql"})
            db::ApplyScriptFile(*principal, QDir(db::SchemaDir()).filePath(QString::fromLatin1(f)));
        principal->ExecuteDirect("INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (1, 'ANA', 1)");
        principal->StartTransaction();
        db::Query cli(principal.get()), det(principal.get()), vis(principal.get()), ven(principal.get()),
            vv(principal.get()), it(principal.get());
        cli.SQL().SetText("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF) "
                          "VALUES (:C, :N, :F, '11', '30001000', '11', '98887777')");
        det.SQL().SetText("INSERT INTO CADCLIENTESDETTOVALDINE (CODCLIENTE, VENDEDOR, CONTATO, FORMAPAGTO, OBSERVACOES) "
                          "VALUES (:C, 'ANA', 'CONTATO', 'BOLETO', 'ENTREGAR CEDO')");
        vis.SQL().SetText("INSERT INTO CADCLIENTESDETDIAVISITATV (CODCLIENTE, DIAVISITA) VALUES (:C, 'QUARTA-FEIRA')");
        ven.SQL().SetText("INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, STATUS, "
                          "TOTALGERAL) VALUES (:V, :C, :N, :E, :S, 'PD', 0, 150)");
        vv.SQL().SetText("INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:V, 'ANA')");
        it.SQL().SetText("INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, CLASFISCAL, "
                         "CEST, UNIDADE, QUANTIDADE, DESCONTO, VALORUNITITEM, VALORTOTALITEM) VALUES (:V, :L, '70', :P, "
                         "'PÃO DE QUEIJO', '19059090', '1706200', 'PC', 10, 0, 1.5, 15)");
        for (int c = 1; c <= kClientes; ++c) {
            cli.ParamByName("C").AsInteger(c);
            cli.ParamByName("N").AsString(QStringLiteral("CLIENTE %1 LTDA").arg(c));
            cli.ParamByName("F").AsString(QStringLiteral("CLIENTE %1").arg(c));
            cli.ExecSQL();
            det.ParamByName("C").AsInteger(c);
            det.ExecSQL();
            vis.ParamByName("C").AsInteger(c);
            vis.ExecSQL();
            ven.ParamByName("V").AsInteger(c);
            ven.ParamByName("C").AsInteger(c);
            ven.ParamByName("N").AsString(QStringLiteral("CLIENTE %1 LTDA").arg(c));
            ven.ParamByName("E").AsDate(kData.addDays(-1));
            ven.ParamByName("S").AsDate(kData);
            ven.ExecSQL();
            vv.ParamByName("V").AsInteger(c);
            vv.ExecSQL();
            for (int l = 1; l <= kItensPorPedido; ++l) {
                it.ParamByName("V").AsInteger(c);
                it.ParamByName("L").AsInteger(l);
                it.ParamByName("P").AsString(QString::number(7000 + l));
                it.ExecSQL();
            }
        }
        principal->Commit();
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
        if (!r.ok || r.clientes != kClientes || r.itens != kClientes * kItensPorPedido)
            state.SkipWithError(("carga incompleta: " + r.erro).toStdString().c_str());
    }
    state.counters["clientes"] = kClientes;
    state.counters["itens"] = kClientes * kItensPorPedido;
    state.counters["razao_sql_bruta"] = n ? carga / n / bruta : 0;
}
BENCHMARK(BM_CarregarPedidosClientesVendedor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
