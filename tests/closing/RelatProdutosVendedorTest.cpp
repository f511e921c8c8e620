// Seller products report: products of the seller's orders of the date summed
// per product, the units total without the products kept out of sums, the
// order count, the weight against the 540 kg goal, the printed page and the
// spreadsheet with its copy into the user's folder of the share.
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/LayoutImpressao.h"
#include "closing/PlanilhaProdutosVendedor.h"
#include "closing/RelatProdutosVendedor.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Turns text with a decimal comma into a Currency, for quantities as well as weights. The text
// must parse, because the result is dereferenced directly.
Currency kg(const char* t) { return *Currency::parse(t); }

TEST(MetaVendedor, QuinhentosEQuarentaQuilosNasBordas)
{
    // The goal includes its limit: 540 meets it and 539,9 does not. On Saturday and Sunday the day
    // decides before the weight, so even 900 kg gives the weekend text.
    const struct { const char* dia; const char* peso; const char* texto; } casos[] = {
        {"QUARTA-FEIRA", "540", "Vendedor: Meta batida"},
        {"QUARTA-FEIRA", "539,9", "Vendedor: Meta não batida"},
        {"SEXTA-FEIRA", "0", "Vendedor: Meta não batida"},
        {"SÁBADO", "900", "Meta não computada aos finais de semana"},
        {"SÁBADO", "0", "Meta não computada aos finais de semana"},
        {"DOMINGO", "540", "Meta não computada aos finais de semana"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.peso);
        EXPECT_EQ(TextoMetaVendedor(QString::fromUtf8(c.dia), kg(c.peso)), QString::fromUtf8(c.texto));
    }
}

// The cells of the first sheet of an .xlsx file, "A1" -> text (a number
// cell's value as written in the file); `numeros` gets the number cells.
QMap<QString, QString> celulas(const QString& arquivo, QStringList* numeros = nullptr)
{
    // An .xlsx file is a zip archive, and `unzip -p` writes one entry of it to standard output. If
    // the tool or the entry is missing the output is empty, so the map comes back empty and the
    // checks on its cells fail.
    const auto parte = [&](const char* nome) {
        QProcess p;
        p.start("unzip", {"-p", arquivo, nome});
        p.waitForFinished();
        return p.readAllStandardOutput();
    };
    // Text cells hold an index into this list rather than the text itself, so the order must be
    // that of the file. One entry is added per `t` element, which matches the indices as long as
    // each string is a single run of text.
    QStringList compartilhados;
    QXmlStreamReader s(parte("xl/sharedStrings.xml"));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == u"t") compartilhados << s.readElementText();
    QMap<QString, QString> r;
    QXmlStreamReader f(parte("xl/worksheets/sheet1.xml"));
    // `ref` and `texto` are set when a cell opens and used when its value element follows, so they
    // carry over between turns of the loop.
    QString ref;
    bool texto = true;
    while (!f.atEnd()) {
        if (f.readNext() != QXmlStreamReader::StartElement) continue;
        if (f.name() == u"c") {
            ref = f.attributes().value("r").toString();
            texto = f.attributes().value("t") == u"s";
            // Noted when the cell opens, before any value is seen, so an empty cell not marked as
            // text would be listed here too, while the map gets only cells that have a value.
            if (!texto && numeros) *numeros << ref;
        }
        if (f.name() == u"v") {
            const QString v = f.readElementText();
            r[ref] = texto ? compartilhados.value(v.toInt()) : v;
        }
    }
    return r;
}

// Fixture for the seller products report. SetUp points the install root at a temporary folder, so
// spreadsheets and the settings file land there, and prepares a request for seller ANA on a
// Wednesday. The orders go into principal(), spread over several tables by pedido() and item();
// Coletar reads them and leaves its summed rows in local(). The result it returns is then handed
// to printing or to the spreadsheet.
class RelatProdutosVendedorTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_orders.sql", "main_products_screens.sql"}; }

    void SetUp() override
    {
        FechamentoFixture::SetUp();
        paths::setInstallRoot(TempPath("Orlavo"));
        // Differs from `vendedor` on purpose of the checks: the page heading and the spreadsheet
        // name are expected to show ANA, not this key.
        p.chaveLista = "ANA-V";
        p.vendedor = "ANA";
        p.diaVisita = "QUARTA-FEIRA";
        p.dataSaida = dia;
        // The number 35501 is the one that pedido() puts before the bar in OBSERVACAO1, which is
        // how a collected order leads to the attendant BIA.
        executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA) VALUES (35501, 'BIA', 1)");
    }
    // Supplies the weight per unit. The description stored here is not the one printed; the report
    // shows the description of the order item.
    void produto(const char* grupo, const char* cod, const char* peso)
    {
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PESOKG) VALUES (:Par0, :Par1, :Par2, :Par3)",
                 {grupo, cod, QString("PRODUTO %1").arg(cod), kg(peso)});
    }
    // Writes the order header, its seller and its note under one number but no items; without a
    // call to item() the order is not counted. The part of `obs1` before the bar must be an
    // attendant's number, or Coletar throws.
    void pedido(int numero, const char* vendedor, const QDate& saida, const char* obs1 = "35501|x")
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA, SITUACAO, STATUS) "
                              "VALUES (:Par0, 35510, 'CLIENTE', :Par1, 'PDC', 0)", {numero, saida});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, :Par1)", {numero, vendedor});
        executar(principal(), "INSERT INTO VendasObs (NUMEROVENDA, OBSERVACAO1) VALUES (:Par0, :Par1)", {numero, obs1});
    }
    // The quantity may be negative, for a return. The product needs no CadProdutos row: it is
    // still summed, with a weight of 0.
    void item(int numero, const char* grupo, const char* cod, const char* qtde, const char* descricao)
    {
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE) "
                              "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)", {numero, grupo, cod, descricao, kg(qtde)});
    }

    ResultadoProdutosVendedor coletar()
    {
        return TRelatProdutosVendedor(principal(), local()).Coletar(p);
    }
    // The time is fixed so that the heading can be compared exactly. The report is closed before
    // its pages are read, and one call per test is assumed because exactly one preview is
    // expected.
    QStringList imprimir(const ResultadoProdutosVendedor& r, int* paginas = nullptr)
    {
        ui::TextReport rd;
        TRelatProdutosVendedor(principal(), local()).Imprimir(p, r, rd, QTime(14, 5, 9));
        rd.Fechar();
        EXPECT_EQ(relatorios.visualizados.size(), 1u);
        QStringList l;
        for (int i = 0; i < rd.Documento().Paginas(); ++i) l << rd.Documento().Grade(i);
        if (paginas) *paginas = rd.Documento().Paginas();
        return l;
    }

    // The weekday has to agree with `diaVisita`, which selects between the goal texts and the
    // weekend text.
    const QDate dia{2026, 6, 3};   // a Wednesday
    PedidoRelatProdutosVendedor p;
};

// The longest seller's and attendant's names, descriptions and the largest
// quantities: no printed text runs into the next one or past the page's last
// column, no number is cut. Mended: a quantity wider than its nine columns
// printed cut; it fills them with "*".
TEST_F(RelatProdutosVendedorTeste, ValoresMaisLongosSemSobreposicaoEQuantidadeLargaEmAsteriscos_FalhaCorrigida)
{
    executar(principal(), "UPDATE CadAtendentes SET ATENDENTE = :Par0", {QString(54, QLatin1Char('A'))});
    const QString vendedor(54, QLatin1Char('V'));
    // The request must carry the same long name as the orders inserted below, or none of them
    // would be collected.
    p.vendedor = vendedor;
    produto("10", "35501", "99,999");
    produto("20", "35503", "99,999");
    for (int n = 35501; n <= 35503; ++n) {
        pedido(n, vendedor.toUtf8().constData(), dia);
        item(n, "10", "35501", "33333,333", QString(240, QLatin1Char('D')).toUtf8().constData());
        item(n, "20", "35503", "99999,9999", QString(240, QLatin1Char('E')).toUtf8().constData());
    }
    const ResultadoProdutosVendedor r = coletar();
    ASSERT_EQ(r.pedidos, 3);
    ui::TextReport rd;
    TRelatProdutosVendedor(principal(), local()).Imprimir(p, r, rd, QTime(23, 59, 59));
    rd.Fechar();
    EXPECT_EQ(FalhasRelatorioTexto(rd.Documento()), std::vector<std::string>{});
    EXPECT_TRUE(rd.Documento().PaginaContem(0, "Qtde Pedidos: 3"));
    const QStringList l = rd.Documento().Grade(0);
    // 3 x 33333,333 = 99999,999 takes exactly the nine columns before the bar. value() returns an
    // empty string for a row that does not exist, so a page that is too short fails the check
    // instead of breaking the run.
    EXPECT_EQ(l.value(10).left(10), "99999,999|");   // 3 x 33333,333 fits whole
    // 3 x 99999,9999 = 299999,9997 needs eleven characters, so nine asterisks stand in its place.
    // Row 11 between the two is the rule after the first product.
    EXPECT_EQ(l.value(12).left(10), "*********|");   // 3 x 99999,9999 is wider than the column
}

TEST_F(RelatProdutosVendedorTeste, SomaPorProdutoTotaisEPagina)
{
    produto("10", "35501", "0,5");
    produto("10", "35502", "2");
    produto("20", "35503", "1");
    // This row, with NAOSOMAR set to FALSE, is what keeps product 10/35502 out of the units total,
    // although the column name reads the other way round. Its weight still counts.
    executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO, NAOSOMAR) VALUES ('10', '35502', FALSE)");
    pedido(35501, "ANA", dia);
    pedido(35502, "ANA", dia);
    pedido(35503, "ANA", dia);
    pedido(35504, "ANA", dia);                      // no items: not counted
    pedido(35505, "BETO", dia);                     // another seller
    pedido(35506, "ANA", dia.addDays(1));           // another date
    item(35501, "20", "35503", "3", "PAO DOCE");
    // Inserted after the group 20 item of the same order, yet expected ahead of it in the
    // collected rows: the order of insertion does not decide.
    item(35501, "10", "35501", "10", "PAO FRANCES");
    item(35502, "10", "35501", "5", "PAO FRANCES");
    item(35502, "10", "35502", "4", "BANDEJA");     // printed and weighed, left out of the units
    item(35503, "10", "35501", "2,5", "PAO FRANCES");
    item(35503, "20", "35504", "7", "");             // no description: neither quantity nor weight
    item(35505, "10", "35501", "100", "PAO FRANCES");
    item(35506, "10", "35501", "100", "PAO FRANCES");

    const ResultadoProdutosVendedor r = coletar();
    EXPECT_EQ(r.atendente, "BIA");
    // Orders 35501 to 35503. The last one has an item without a description but counts through its
    // 2,5 of PAO FRANCES.
    EXPECT_EQ(r.pedidos, 3);
    EXPECT_EQ(r.totalProdutos, kg("20,5"));          // 17,5 + 3
    EXPECT_EQ(r.totalKG, kg("19,75"));               // 17,5 x 0,5 + 4 x 2 + 3 x 1
    ASSERT_EQ(r.produtos.size(), 3u);
    // One row per product, in the order in which it first came up: order 35501 brings 10/35501 and
    // 20/35503, and order 35502 then adds 10/35502. The 17,5 is 10 + 5 + 2,5 over three orders.
    EXPECT_EQ(linhas(local(), "SELECT CodGrupo, CodProduto, Descricao, Quantidade, Vendedor, DataSaida "
                              "FROM ListaProdVendedores ORDER BY rowid"),
              QStringList({"10|35501|PAO FRANCES|17,5|ANA|03/06/2026", "20|35503|PAO DOCE|3|ANA|03/06/2026",
                           "10|35502|BANDEJA|4|ANA|03/06/2026"}));

    const QStringList l = imprimir(r);
    EXPECT_EQ(l[0], "Atendente: BIA | Vendedor: ANA | Data: 03/06/2026 - 14:05:09");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Total em produtos: 20,5 | Qtde Pedidos: 3 | Total KG: 19,75");
    // 19,75 kg on a Wednesday is below 540. The page prints the text without accents, while the
    // spreadsheet keeps them.
    EXPECT_EQ(l[4], "Vendedor: Meta nao batida");
    EXPECT_EQ(l[6], "PLACA:______________________________________");
    EXPECT_EQ(l[7], QString(83, '-'));
    // Columns count from 1. Quantities are aligned to end in column 9, just before the bar in
    // column 10, so "17,5" starts in column 6 and "4" in column 9.
    EXPECT_EQ(l[8], em({{6, "Qtde"}, {10, "|"}, {40, "Descricao"}}));
    EXPECT_EQ(l[9], QString(83, '-'));
    // By group, rows of one group in the order they were added.
    EXPECT_EQ(l[10], em({{6, "17,5"}, {10, "|"}, {11, "PAO FRANCES"}}));
    EXPECT_EQ(l[11], QString(83, '-'));
    // BANDEJA was collected last but is printed before PAO DOCE, because group 10 comes before
    // group 20. A rule follows each product, so products are two rows apart.
    EXPECT_EQ(l[12], em({{9, "4"}, {10, "|"}, {11, "BANDEJA"}}));
    EXPECT_EQ(l[14], em({{9, "3"}, {10, "|"}, {11, "PAO DOCE"}}));
    EXPECT_EQ(l[15], QString(83, '-'));
    EXPECT_EQ(l[16], "");
}

TEST_F(RelatProdutosVendedorTeste, QuantidadeZeroForaDaPaginaMasNaPlanilha)
{
    pedido(35501, "ANA", dia);
    pedido(35502, "ANA", dia);
    item(35501, "10", "35501", "2", "PAO FRANCES");
    // 2 - 2 leaves the product with a quantity of 0. The printed page skips it and starts with
    // BROA, while the spreadsheet keeps it as a row with 0.
    item(35502, "10", "35501", "-2", "PAO FRANCES");   // a return evens it out
    item(35502, "10", "35502", "1", "BROA");
    const ResultadoProdutosVendedor r = coletar();
    EXPECT_EQ(r.totalProdutos, kg("1"));
    const QStringList l = imprimir(r);
    EXPECT_EQ(l[10], em({{9, "1"}, {10, "|"}, {11, "BROA"}}));
    EXPECT_EQ(l[12], "");

    const QString arquivo = GravarPlanilhaProdutosVendedor(p, r, QTime(14, 5, 9), paths::under("XLS"));
    // The name is made of the seller and the order date as day, month and year, not of the time
    // passed in.
    EXPECT_EQ(arquivo, paths::installRoot() + "/XLS/ANA_03062026.xlsx");
    QStringList numeros;
    const auto c = celulas(arquivo, &numeros);
    // The quantities are number cells (the sheet sums them); the rest is text.
    EXPECT_EQ(numeros, (QStringList{"B6", "B7"}));
    EXPECT_EQ(c.value("A1"), "Atendente: BIA | Vendedor: ANA | Data: 03/06/2026 - 14:05:09");
    // No product was registered, so the weight is 0 although one unit is left.
    EXPECT_EQ(c.value("A3"), "Total em produtos: 1 | Qtde Pedidos: 2 | Total KG: 0");
    EXPECT_EQ(c.value("A4"), QString::fromUtf8("Vendedor: Meta não batida"));
    EXPECT_EQ(c.value("A5"), "PLACA:______________________________________");
    EXPECT_EQ(c.value("B6"), "0");
    EXPECT_EQ(c.value("C6"), "PAO FRANCES");
    EXPECT_EQ(c.value("B7"), "1");
    EXPECT_EQ(c.value("C7"), "BROA");
    // A1, A3, A4 and A5 plus B and C of rows 6 and 7; A2 has no value and so is not in the map.
    EXPECT_EQ(c.size(), 8);
}

TEST_F(RelatProdutosVendedorTeste, PlanilhaSemLinhasECopiaNaPastaDoUsuario)
{
    p.diaVisita = QString::fromUtf8("SÁBADO");
    // No order exists, and collecting still succeeds with an empty result. The attendant is then
    // unknown, which leaves the two spaces after "Atendente:" in A1.
    const ResultadoProdutosVendedor r = coletar();
    EXPECT_TRUE(r.produtos.empty());
    EXPECT_EQ(r.pedidos, 0);
    const QString arquivo = GravarPlanilhaProdutosVendedor(p, r, QTime(8, 0, 0), paths::under("XLS"));
    ASSERT_FALSE(arquivo.isEmpty());
    const auto c = celulas(arquivo);
    EXPECT_EQ(c.value("A1"), "Atendente:  | Vendedor: ANA | Data: 03/06/2026 - 08:00:00");
    EXPECT_EQ(c.value("A3"), "Total em produtos: 0 | Qtde Pedidos: 0 | Total KG: 0");
    EXPECT_EQ(c.value("A4"), QString::fromUtf8("Meta não computada aos finais de semana"));
    EXPECT_EQ(c.value("A5"), "PLACA:______________________________________");
    // Just the four heading cells; no product row is written.
    EXPECT_EQ(c.size(), 4);

    const QString share = TempPath("servidor/dados$");
    const QString pasta = PastaServidorUsuario(share, "maria");
    EXPECT_EQ(pasta, share + "/VESK80/XLS/maria");
    QDir().mkpath(pasta);
    // A file of the same name is already in the folder, so the copy has to replace it. QFile::copy
    // alone refuses when the target exists.
    QFile antigo(pasta + "/ANA_03062026.xlsx");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    ASSERT_TRUE(CopiarPlanilhaServidor(arquivo, pasta));
    // The old content is not a zip archive and would give no cells, so finding A5 shows that the
    // file was really replaced.
    EXPECT_EQ(celulas(pasta + "/ANA_03062026.xlsx").value("A5"), "PLACA:______________________________________");
    EXPECT_EQ(PastaServidorUsuario("", "maria"), "");   // no share configured: no copy
}

TEST_F(RelatProdutosVendedorTeste, NomeComPontosEBarrasFicaNaPasta)
{
    // Slashes become underscores, double dots do not survive and the name does not begin with a
    // dot, so the result is a single file name: "../../etc/ANA" turns into "_._etc_ANA" before the
    // date is added.
    EXPECT_EQ(NomePlanilhaProdutosVendedor("../../etc/ANA", dia), "_._etc_ANA_03062026.xlsx");
    p.vendedor = "../ANA";
    // An empty result is enough here, since the file name depends on the request alone.
    const QString arquivo = GravarPlanilhaProdutosVendedor(p, {}, QTime(8, 0, 0), paths::under("XLS"));
    EXPECT_EQ(arquivo, paths::installRoot() + "/XLS/_ANA_03062026.xlsx");
    EXPECT_TRUE(QFile::exists(arquivo));
    const QString share = TempPath("servidor/dados$");
    // The user name goes through the same kind of change, so it stays one folder below XLS.
    EXPECT_EQ(PastaServidorUsuario(share, "../../root"), share + "/VESK80/XLS/_._root");
    EXPECT_EQ(PastaServidorUsuario(share, ".."), "");   // nothing usable left: no folder at all
}

TEST_F(RelatProdutosVendedorTeste, ObservacaoSemNumeroInterrompeAColeta)
{
    // The text before the bar is a name and not a number, so no attendant can be looked up; the
    // collection stops with an exception instead of going on without one.
    pedido(35501, "ANA", dia, "BIA|x");
    item(35501, "10", "35501", "2", "PAO FRANCES");
    EXPECT_THROW(coletar(), std::exception);
}

TEST_F(RelatProdutosVendedorTeste, FalhaNaGravacaoNaoDeixaLinhasPela_Metade)
{
    pedido(35501, "ANA", dia);
    item(35501, "10", "35501", "2", "PAO FRANCES");
    // Two different products are needed: the first insert finds the list empty and passes, the
    // second sets off the trigger.
    item(35501, "10", "35502", "1", "BROA");
    // The rewrite fails after its first row.
    executar(local(), "CREATE TRIGGER falha_segunda BEFORE INSERT ON ListaProdVendedores "
                      "WHEN (SELECT COUNT(*) FROM ListaProdVendedores) > 0 "
                      "BEGIN SELECT RAISE(ABORT, 'falha simulada na gravação'); END");
    EXPECT_THROW(coletar(), std::exception);
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves an open transaction
    // open. The first row is gone only if the whole rewrite is one transaction that gets rolled
    // back.
    EXPECT_TRUE(linhas(local(), "SELECT CodProduto FROM ListaProdVendedores").isEmpty());
}

TEST_F(RelatProdutosVendedorTeste, ClienteDaVisitaSemPedidoRecusa)
{
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (35501, 'ANA', 1)");
    executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (35510, 'CLIENTE')");
    executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (35511, 'SEM PEDIDO')");
    // Both customers belong to ANA and have their visit on Wednesday, but only 35510 gets an order
    // below.
    for (int c : {35510, 35511}) {
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR) VALUES (:Par0, 'ANA')", {c});
        executar(principal(), "INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (:Par0, 'QUARTA-FEIRA')",
                 {c});
    }
    // Inserted directly, because pedido() would store the situation PDC and this order needs PD.
    executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA, SITUACAO, STATUS) "
                          "VALUES (35501, 35510, 'CLIENTE', :Par0, 'PD', 0)", {dia});
    executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (35501, 'ANA')");
    item(35501, "10", "35501", "2", "PAO FRANCES");
    TRelatProdutosVendedor r(principal(), local());
    // Customer 35511 is due a visit and has no order, so the check refuses. Once that visit day is
    // deleted, the same object accepts, so nothing from the first call may linger.
    EXPECT_FALSE(r.VerificarPedidos(p));
    executar(principal(), "DELETE FROM CadClientesDetDiaVisitaTV WHERE CODCLIENTE = 35511");
    EXPECT_TRUE(r.VerificarPedidos(p));
    EXPECT_TRUE(linhas(local(), "SELECT NumeroCli FROM ListaLancamentosPD").isEmpty());
}

TEST_F(RelatProdutosVendedorTeste, ExecucaoCompletaMostraGravaECopia)
{
    pedido(35501, "ANA", dia);
    item(35501, "10", "35501", "2", "PAO FRANCES");
    const QString share = TempPath("servidor/dados$");
    QFile ini(paths::installRoot() + "/ConnectionDefs_Orlavo.ini");
    // Opening a file for writing does not create its folder, so the install root must exist first.
    QDir().mkpath(paths::installRoot());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The run takes the share from this setting. Nothing is created under the share here, so the
    // run itself has to make the user's folder.
    ini.write(("[Vesk]\r\nCompartilhamentoDados=" + share + "\r\n").toUtf8());
    ini.close();
    shell::UsuarioLogado = "maria";
    EXPECT_TRUE(GerarRelatProdutosVendedor(p));
    // UsuarioLogado is shared by the whole program and must not reach other tests. The check above
    // is an EXPECT, which goes on after a failure, so this line still runs.
    shell::UsuarioLogado.clear();
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    EXPECT_TRUE(relatorios.visualizados[0].PaginaContem(0, "PAO FRANCES"));
    EXPECT_TRUE(QFile::exists(paths::installRoot() + "/XLS/ANA_03062026.xlsx"));
    EXPECT_TRUE(QFile::exists(share + "/VESK80/XLS/maria/ANA_03062026.xlsx"));
    // A complete run, copy included, shows no message.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(RelatProdutosVendedorTeste, RecusaSemPedidoMostraAMensagemENadaGera)
{
    executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (35511, 'SEM PEDIDO')");
    executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR) VALUES (35511, 'ANA')");
    executar(principal(), "INSERT INTO CadClientesDetDiaVisitaTV (CODCLIENTE, DIAVISITA) VALUES (35511, 'QUARTA-FEIRA')");
    // The refusal comes before any output: one message, then neither a preview nor a spreadsheet.
    EXPECT_FALSE(GerarRelatProdutosVendedor(p));
    EXPECT_EQ(msgs.texts(), QStringList{kMsgClientesSemPedido});
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_FALSE(QFile::exists(paths::installRoot() + "/XLS/ANA_03062026.xlsx"));
}

} // namespace

namespace {

// Lines of the order entry took stock (10 of 100); the report reloads the
// lists it shares with the order entry: the 10 go back before, once.
TEST_F(RelatProdutosVendedorTeste, CorrigidoVerificarPedidosDevolveOEstoqueDasLinhas)
{
    // The stock of 90 stands for 100 less the 10 that the first line below has already taken.
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, QTDEATUAL) "
                          "VALUES ('10', '35502', 'BROA', 90)");
    executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                      "BaixarEstoque, QtdeBaixada) VALUES (-35510, 1, '10', '35502', 'BROA', 10, 'S', 10)");
    // Marked 'N' and with no QtdeBaixada, so this line took nothing and must return nothing;
    // adding its 4 as well would give 104.
    executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                      "BaixarEstoque) VALUES (35501, 1, '10', '35502', 'BROA', 4, 'N')");
    TRelatProdutosVendedor r(principal(), local());
    QString erro;
    EXPECT_TRUE(r.VerificarPedidos(p, &erro)) << erro.toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = '35502'"), QStringList{"100"});
    // Emptying the list is what keeps the stock from being returned twice: the second call finds
    // no lines and the stock stays at 100 instead of rising to 110.
    EXPECT_TRUE(linhas(local(), "SELECT CodProduto FROM ListaItensPD").isEmpty());
    EXPECT_TRUE(r.VerificarPedidos(p, &erro));
    EXPECT_EQ(linhas(principal(), "SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = '35502'"), QStringList{"100"});
}

} // namespace
