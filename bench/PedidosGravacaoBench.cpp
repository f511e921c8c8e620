// Storing an order of 50 items (header, log, seller, notes, attendant, items,
// transport, three bank-slip installments, totals, representative control)
// on an embedded main database, each store in its own transaction, and beside
// it the raw inserts of the same header and 50 item rows in one transaction.
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"
#include "orders/GravacaoPedido.h"
#include "BenchRegistro.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace orlavo;

namespace {

constexpr int kItens = 50;

// The members are destroyed in reverse order, so the connection closes before QTemporaryDir
// deletes the directory that holds its database file. Keep dir declared first.
struct Base {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> principal;
    pedidos::DadosGravacao dados;
    std::vector<pedidos::ItemGravacao> itens;

    Base()
    {
        db::ConnectionParams p;
        p.Database = dir.filePath("main.fdb");
        principal = db::Connection::Firebird(p);
        principal->CreateDatabase();
        for (const char* f : {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql",
                              "main_order_billing.sql", "main_orders.sql", "main_products_screens.sql"})
            db::ApplyScriptFile(*principal, QDir(db::SchemaDir()).filePath(QString::fromLatin1(f)));
        principal->ExecuteDirect("INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (1, 'CLIENTE')");
        // The rows hang together by value: customer 1 points through IDFORMAPAGTO to payment form
        // 1, which asks for a slip at 28 days, and QTDEPARCELAS 3 is where the three installments
        // come from. The representative is matched by the name REP, so a change to one row has to
        // be carried to the others.
        principal->ExecuteDirect("INSERT INTO CadClientesDetFormaPagto (ID, FORMAPAGTO, DIASVENCTO, EMITIRBOLETO) "
                                 "VALUES (1, 'BOLETO', 28, 'S')");
        principal->ExecuteDirect("INSERT INTO CadClientesDetTovaldine (CODCLIENTE, FORMAPAGTO, IDFORMAPAGTO, QTDEPARCELAS, "
                                 "REPRESENTANTE) VALUES (1, 'BOLETO', 1, 3, 'REP')");
        principal->ExecuteDirect("INSERT INTO CadRepresentantesTovaldine (CODREPRESENTANTE, REPRESENTANTE) VALUES (1, 'REP')");
        // The same NCM that every item below carries.
        principal->ExecuteDirect("INSERT INTO TabelaCEST (NCM, CEST) VALUES ('19059090', '1706200')");
        dados.numeroCli = 1;
        dados.nome = "CLIENTE";
        dados.nomeLista = "ANA-V";
        dados.codEmpresa = 1;
        dados.numAtendente = 1;
        dados.contato = "CONTATO";
        // Day first, as text: the day after hoje, which is given as a date.
        dados.dataSaida = "10/01/2027";
        dados.emitirNotaFiscal = true;
        dados.versaoFaturamento = 2;
        dados.usuario = "ANA";
        dados.hoje = QDate(2027, 1, 9);
        dados.agora = QTime(8, 0);
        // Products 7001 to 7050. The total is written out, not computed, so it has to follow the
        // other two by hand: 10 units at 1,5 make 15. The parse results are dereferenced
        // unchecked, so these literals must stay valid amounts with a decimal comma.
        for (int i = 1; i <= kItens; ++i) {
            pedidos::ItemGravacao it;
            it.codGrupo = "70";
            it.codProduto = QString::number(7000 + i);
            it.descricao = "PÃO DE QUEIJO";
            it.unidade = "PC";
            it.ncm = "19059090";
            it.cfop = "5101";
            it.quantidade = Currency::fromUnits(10);
            it.valorUnit = *Currency::parse("1,5");
            it.valorTotal = *Currency::parse("15");
            itens.push_back(it);
        }
    }

    // The baseline: it takes the same date and item list as the full store, so both write the same
    // number of items. Every call commits, and its rows stay in the database for the runs that
    // follow.
    void insercoesBrutas()
    {
        principal->StartTransaction();
        db::Query v(principal.get());
        v.SQL().SetText("INSERT INTO VENDAS (NUMEROCLI, NOME, DATAEMISSAO, STATUS) VALUES (1, 'CLIENTE', :Par0, 0) "
                        "RETURNING NUMEROVENDA");
        v.Params(0).SetValue(dados.hoje);
        // Open, not ExecSQL, because the insert returns a row: the number the database gave the
        // sale, needed as the key of each item row below.
        v.Open();
        const int numero = v.Fields(0).AsInteger();
        db::Query it(principal.get());
        it.SQL().SetText("INSERT INTO VENDASITENS (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, "
                         "VALORUNITITEM, VALORTOTALITEM) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7)");
        int l = 1;
        for (const auto& i : itens) {
            // Values are bound by position, so their order must match :Par0 to :Par7. A braced
            // list is evaluated left to right, and l++ numbers the items 1 to 50.
            const std::vector<db::Value> vals{numero, l++, i.codGrupo, i.codProduto, i.descricao, i.quantidade, i.valorUnit,
                                              i.valorTotal};
            for (size_t k = 0; k < vals.size(); ++k) it.Params(int(k)).SetValue(vals[k]);
            it.ExecSQL();
        }
        principal->Commit();
    }
};

// Built on the first call and shared by both benchmarks, so the schema is created once, before
// either timed loop starts, and both write to one growing database.
Base& base()
{
    static Base b;
    return b;
}

void BM_InsercoesBrutas(benchmark::State& state)
{
    Base& b = base();
    for (auto _ : state) b.insercoesBrutas();
}
BENCHMARK(BM_InsercoesBrutas)->Unit(benchmark::kMillisecond);

void BM_GravarPedido50Itens(benchmark::State& state)
{
    Base& b = base();
    QElapsedTimer t;
    constexpr int kBrutas = 5;
    // The baseline is the mean of five raw runs, in nanoseconds, taken on the same database just
    // before the loop. The library may call this function several times while it settles on an
    // iteration count, and each call measures the baseline again.
    t.start();
    for (int i = 0; i < kBrutas; ++i) b.insercoesBrutas();
    const double bruta = double(t.nsecsElapsed()) / kBrutas;
    double gravacao = 0;
    int n = 0;
    for (auto _ : state) {
        t.restart();
        const auto r = pedidos::GravarPedido(*b.principal, b.dados, b.itens);
        gravacao += double(t.nsecsElapsed());
        ++n;
        // Checked after the time is added, so the comparison is not part of gravacao. A store
        // without a sale number, or in a status other than PNF, marks the benchmark as failed.
        if (r.numeroVenda <= 0 || r.situacao != "PNF") state.SkipWithError("pedido não gravado");
    }
    state.counters["itens"] = kItens;
    // Nanoseconds over stores over 1e6 gives milliseconds per order. The ratio divides two
    // nanosecond means: 60 ms a store against 20 ms raw would read 3. With no iteration both
    // report 0 instead of dividing by zero.
    state.counters["ms_por_pedido"] = n ? gravacao / n / 1e6 : 0;
    state.counters["razao_insercoes_brutas"] = n ? gravacao / n / bruta : 0;
}
BENCHMARK(BM_GravarPedido50Itens)->Unit(benchmark::kMillisecond);

} // namespace

ORLAVO_BENCHMARK_MAIN(orlavo::RegistrarBoletoWS())
