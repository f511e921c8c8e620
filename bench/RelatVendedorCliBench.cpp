// The seller's sales sheet for one visit weekday with 500 customers (each
// with an order of the date of four items, an older order with an open
// installment, a loan and a delivery address) written to TXT and PDF: the
// whole run of the report screen (scratch tables, sheet, listing, map,
// files), and the two exports alone over the finished pages. Then the sheet
// at 50, 500 and 5,000 customers (every schema file of the main database, so
// every index the set-up makes is there), the cost per customer printed with
// its growth from the size before, next to the target (within 1.5 times).
#include "bench/BenchCrescimento.h"
#include "closing/MenuRelatProdutos.h"
#include "closing/RelatVendedorCli.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportRender.h"
#include "shell/ModuloDados_SQLite.h"
#include "tests/support/SchemaFiles.h"
#include "slips/webservice/DARoBoletoWSRegistro.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

using namespace orlavo;

namespace {

// Times the sheet through Base, which fills a Firebird database in a temporary folder, opens the
// local SQLite side and runs the report screen's button handler. The three benchmarks of fixed
// size share one Base, so the two exports reuse the pages a full run has left, or make them first
// when there are none. The growth benchmark builds a separate Base for each size and hands the
// cost per customer on to the next, so its sizes have to run in ascending order.
constexpr int kClientes = 500;
constexpr int kItens = 4;
// Keep this in step with 'SEGUNDA-FEIRA', the visit day stored for each customer and asked for in
// executar.
const QDate kData(2026, 6, 1);   // a Monday

// Members are destroyed in reverse order: the menu goes before the report and the connections it
// was given by reference, and the folder is removed last, once both databases are closed.
struct Base {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> principal;
    std::unique_ptr<shell::TMD_SQLite> local;
    ui::TextReport rd{ui::TipoOrientacao::Paisagem};
    std::unique_ptr<closing::TMenuRelatProdutos> menu;

    explicit Base(int clientes = kClientes)
    {
        paths::setInstallRoot(dir.filePath("Orlavo"));
        db::ConnectionParams p;
        p.Database = dir.filePath("main.fdb");
        principal = db::Connection::Firebird(p);
        // This leaves the connection open, so no Connect follows.
        principal->CreateDatabase();
        // Firebird lets rows be inserted only once the tables' creation is committed, so the
        // scripts run before the load's transaction starts.
        for (const QString& f : test::SchemaFiles("main", false))
            db::ApplyScriptFile(*principal, QDir(db::SchemaDir()).filePath(f));
        // One transaction covers the whole load, 15 rows per customer: 7,500 at 500 customers and
        // 75,000 at 5,000.
        principal->StartTransaction();
        db::Query cli(principal.get()), det(principal.get()), vis(principal.get()), ent(principal.get()),
            ven(principal.get()), vv(principal.get()), it(principal.get()), fat(principal.get()), com(principal.get()),
            obs(principal.get());
        cli.SQL().SetText("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, DDD1_NF, FONE1_NF, DDD2_NF, FONE2_NF) "
                          "VALUES (:C, :N, :F, '47', '33001000', '47', '99887777')");
        // :C appears twice, so a single assignment sets both the customer code and NUMITINERARIO,
        // giving each customer a different itinerary number. The seller 'ANA' is the one executar
        // asks for.
        det.SQL().SetText("INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, NUMITINERARIO, CONTATO, FORMAPAGTO, "
                          "OBSERVACOES) VALUES (:C, 'ANA', :C, 'CONTATO DO CLIENTE', 'BOLETO', "
                          "'ENTREGAR ANTES DAS 9H NA PORTA DOS FUNDOS')");
        vis.SQL().SetText("INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (:C, 'SEGUNDA-FEIRA')");
        ent.SQL().SetText("INSERT INTO CadClientesEnt (CODCLIENTE, UF, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, DDD1, FONE1) "
                          "VALUES (:C, 'SC', '89010000', 'RUA DAS FLORES, FUNDOS', '100', 'CENTRO', 'BLUMENAU', '47', "
                          "'33001000')");
        // The total is a fixed 150, the same as VALORFAT below, and not the sum of the items (four
        // of 15 make 60).
        ven.SQL().SetText("INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, TOTALGERAL) "
                          "VALUES (:V, :C, 'CLIENTE', :E, :S, 'PD', 150)");
        vv.SQL().SetText("INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:V, 'ANA')");
        it.SQL().SetText("INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, DESCRICAO, "
                         "QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) VALUES (:V, :L, :E, '70', :P, 'PAO DE QUEIJO', 10, "
                         "1.5, 15)");
        // 50 paid of 150 with PAGO 'N' leaves 100 open.
        fat.SQL().SetText("INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, VALORFAT, VALORPAGTO, PAGO) "
                          "VALUES (:V, :C, '1/1', 150, 50, 'N')");
        com.SQL().SetText("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO) "
                          "VALUES (:C, 1, 1, 'FREEZER HORIZONTAL')");
        obs.SQL().SetText("INSERT INTO CadClientesComodObsTovaldine (CODCLIENTE, ASSINADO) VALUES (:C, TRUE)");
        for (int c = 1; c <= clientes; ++c) {
            cli.ParamByName("C").AsInteger(c);
            cli.ParamByName("N").AsString(QStringLiteral("PANIFICADORA E CONFEITARIA CLIENTE NUMERO %1").arg(c));
            cli.ParamByName("F").AsString(QString());
            cli.ExecSQL();
            // These five inserts need nothing but the customer code, and run after the customer's
            // own row exists.
            for (db::Query* q : {&det, &vis, &ent, &com, &obs}) {
                q->ParamByName("C").AsInteger(c);
                q->ExecSQL();
            }
            // The order of the date and an older one still open.
            for (int k = 0; k < 2; ++k) {
                // Even numbers are the orders of the date and odd ones the older orders: customer
                // 1 gets 2 and 3, customer 2 gets 4 and 5, so no two customers share a number.
                const int venda = c * 2 + k;
                ven.ParamByName("V").AsInteger(venda);
                ven.ParamByName("C").AsInteger(c);
                // The order of the date is issued on 31 May and leaves on 1 June; the older one
                // has 25 May for both dates.
                ven.ParamByName("E").AsDate(k == 0 ? kData.addDays(-1) : kData.addDays(-7));
                ven.ParamByName("S").AsDate(k == 0 ? kData : kData.addDays(-7));
                ven.ExecSQL();
                vv.ParamByName("V").AsInteger(venda);
                vv.ExecSQL();
            }
            // Items go to the even order alone, with products 7001 to 7004 for every customer.
            for (int l = 1; l <= kItens; ++l) {
                it.ParamByName("V").AsInteger(c * 2);
                it.ParamByName("L").AsInteger(l);
                it.ParamByName("E").AsDate(kData.addDays(-1));
                it.ParamByName("P").AsString(QString::number(7000 + l));
                it.ExecSQL();
            }
            // The installment belongs to the odd, older order.
            fat.ParamByName("V").AsInteger(c * 2 + 1);
            fat.ParamByName("C").AsInteger(c);
            fat.ExecSQL();
        }
        principal->Commit();
        // A static hook, replaced for the whole process and before DataModuleCreate, so that a
        // call from there on does nothing.
        shell::TMD_SQLite::BaixarComplementos = [] {};
        local = std::make_unique<shell::TMD_SQLite>(dir.filePath("local.db3"));
        local->DataModuleCreate();
        menu = std::make_unique<closing::TMenuRelatProdutos>(*principal, *local->FDConnection1, rd);
        // Answers success without opening the file, which keeps a viewer out of the timing.
        menu->Ficha().AbrirArquivo = [](const QString&) { return true; };
    }

    // Runs the report once. The file names are read after the handler returns true, and both files
    // must then exist for the run to count.
    bool executar()
    {
        closing::OpcoesRelatProdutos op;
        op.entrada = QStringLiteral("ANA-V");
        op.diaVisita = QStringLiteral("SEGUNDA-FEIRA");
        op.data = kData;
        op.imprimirVendedores = true;
        return menu->SpeedButton1Click(op) && QFileInfo::exists(menu->Ficha().ArquivoTXT)
            && QFileInfo::exists(menu->Ficha().ArquivoPDF);
    }
};

// Built on the first call, hence after main has created the QApplication, and not at all when the
// filter leaves out the benchmarks that use it. Callers fetch it before their loop, so the load is
// not timed.
Base& base()
{
    static Base b;
    return b;
}

void BM_FichaVendedor500Clientes(benchmark::State& state)
{
    Base& b = base();
    for (auto _ : state)
        if (!b.executar()) state.SkipWithError("a ficha não gerou os arquivos");
    state.counters["clientes"] = kClientes;
    // Read after the loop, from the document the last run left.
    state.counters["paginas"] = b.menu->Ficha().Documento().Paginas();
}
BENCHMARK(BM_FichaVendedor500Clientes)->Unit(benchmark::kMillisecond);

void BM_FichaVendedorSomenteTXT(benchmark::State& state)
{
    Base& b = base();
    // With a filter that skips the full run there are no pages yet, so one untimed run makes them.
    if (b.menu->Ficha().Documento().Paginas() == 0) b.executar();
    const QString arquivo = b.dir.filePath("ficha.TXT");
    for (auto _ : state)
        if (!ui::GravarTXT(b.menu->Ficha().Documento(), arquivo, nullptr)) state.SkipWithError("TXT");
    state.counters["paginas"] = b.menu->Ficha().Documento().Paginas();
}
BENCHMARK(BM_FichaVendedorSomenteTXT)->Unit(benchmark::kMillisecond);

// Like the TXT export, it needs finished pages and writes over the same file in each iteration.
void BM_FichaVendedorSomentePDF(benchmark::State& state)
{
    Base& b = base();
    if (b.menu->Ficha().Documento().Paginas() == 0) b.executar();
    const QString arquivo = b.dir.filePath("ficha.pdf");
    for (auto _ : state)
        if (!ui::GravarPDF(b.menu->Ficha().Documento(), arquivo, nullptr)) state.SkipWithError("PDF");
    state.counters["paginas"] = b.menu->Ficha().Documento().Paginas();
}
BENCHMARK(BM_FichaVendedorSomentePDF)->Unit(benchmark::kMillisecond);

// The whole sheet at a size; the milliseconds per customer of the size
// before are kept to print the growth.
double msPorClienteAnterior = 0;

void BM_FichaCrescimento(benchmark::State& state)
{
    const int clientes = int(state.range(0));
    static std::map<int, std::unique_ptr<Base>> bases;
    auto& b = bases[clientes];
    if (!b) b = std::make_unique<Base>(clientes);
    double total = 0;
    // A stopwatch of its own, because the figure is printed from inside this function, before the
    // library reports its times.
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        if (!b->executar()) state.SkipWithError("a ficha não gerou os arquivos");
        total += double(relogio.nsecsElapsed()) / 1e6;
    }
    // For example, one run of 2,000 ms at 500 customers gives 4 ms per customer.
    const double ms = total / double(state.iterations()) / clientes;
    state.counters["ms_por_cliente"] = ms;
    // At 50 customers the previous figure is still 0, as no size came before.
    bench::ImprimirCrescimento(state, QStringLiteral("Ficha com %1 clientes").arg(clientes), ms, "ms por cliente",
                               msPorClienteAnterior);
    b.reset();   // the next size's files only
}
// A single fixed iteration also stops the library from calling the function again to find a count,
// which would rebuild the database each time after the reset.
BENCHMARK(BM_FichaCrescimento)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    orlavo::RegistrarBoletoWS();
    // Must come before QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
