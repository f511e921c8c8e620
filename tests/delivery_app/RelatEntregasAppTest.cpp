// The deliveries printout as character grids: the first page's heading, the
// row mechanics (multi-line names and cells, rules, page changes at line 49),
// the totals block and the observations, which go on to a new page when the
// page is full.
#include "EntregasFixture.h"
#include "delivery_app/RelatEntregasApp.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/ImpressaoQString.h"
#include "support/LayoutImpressao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

// The plus signs stand in columns 1, 8, 28, 40, 56, 78, 84, 92, 101, 110 and 122. The cells
// checked below therefore start one further: 9 for the name, 41 for the notes, 57 for the loaned
// equipment and 79 for the quantity.
const QString kRegua = QStringLiteral("+------+-------------------+-----------+---------------+---------------------+-----+-------+--------+--------+-----------+");

// Gives each test a landscape report whose first page heading is already printed. The current row
// is the shared shell::LinhaImpressao, which tests set directly to start near the foot of a page
// instead of printing rows up to there.
class RelatTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        rel = std::make_unique<TRelatEntregasApp>(rd);
        rel->Iniciar("ANA", QDate(2026, 3, 10));
    }
    // Fields that are not given stay at their defaults, so the amounts print as zero and the text
    // cells stay blank.
    LinhaEntrega linha(int cod, const QString& nome = "CLIENTE")
    {
        LinhaEntrega e;
        e.codCliente = cod;
        e.nome = nome;
        return e;
    }
    QStringList grade(int pagina) { return rd.Documento().Grade(pagina); }
    // Line and column count from 1, as in the printed layout, while the page counts from 0. A line
    // that does not exist gives an empty text, so a wrong position fails the comparison and does
    // not crash.
    QString celula(int pagina, int linha, int coluna, int largura)
    {
        return grade(pagina).value(linha - 1).mid(coluna - 1, largura);
    }

    ui::TextReport rd{ui::TipoOrientacao::Paisagem};
    ui::CapturaRelatorios relatorios;
    // Declared last so that it is destroyed before the report it was made from.
    std::unique_ptr<TRelatEntregasApp> rel;
};

TEST_F(RelatTeste, PrimeiraPaginaCabecalhoEColunas)
{
    const QStringList g = grade(0);
    ASSERT_EQ(g.size(), 50);
    EXPECT_EQ(g[0], "+" + QString(120, '-') + "+");
    // The pieces add up to the frame's 122 columns: 20 + 41 + 13 + 31 + 16 + 1. A longer seller
    // name would need fewer blanks after it.
    EXPECT_EQ(g[1], "|RELATORIO DE VENDAS" + QString(41, ' ') + "VENDEDOR: ANA" + QString(31, ' ') + "DATA: 10/03/2026|");
    EXPECT_EQ(g[2], kRegua);
    EXPECT_EQ(g[3], "|Codigo|Cliente            |Contato    |Observacoes    |Prod Consig          |Quant|R$ Prod|R$ Atras|R$ Receb|R$ Prox Sem|");
    EXPECT_EQ(g[4], kRegua);
    EXPECT_EQ(g[49], "+------+-------------------+-----------+---------------+---------------------+-----+-------+--------+--------+-----------+");
    EXPECT_EQ(rel->Linha(), 6);
}

TEST_F(RelatTeste, LinhaSimplesValoresERegraLogoAbaixo)
{
    LinhaEntrega e = linha(123, "PADARIA");
    e.contato = "JOSE";
    e.quantidade = *Currency::parse("11,5");
    e.valorProduto = *Currency::parse("234,5");
    e.atrasado = Currency(90);
    e.recebido = *Currency::parse("87,5");
    e.formaPagto = "Pix: R$ 87,50";
    rel->ImprimirEntrega(e);
    // The received amount is followed by the first letter of the payment method, P for Pix. The
    // quantity keeps its single decimal, and the amount never set prints as 0,00.
    EXPECT_EQ(grade(0)[5], "|   123|PADARIA            |JOSE       |               |                     |11,5 | 234,50|  90,00 |87,50 P |      0,00 |");
    EXPECT_EQ(grade(0)[6], kRegua);
    EXPECT_EQ(rel->Linha(), 8);
}

TEST_F(RelatTeste, NomeDe40CaracteresOcupaTresLinhas)
{
    rel->ImprimirEntrega(linha(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ")));
    EXPECT_EQ(celula(0, 6, 9, 19), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(celula(0, 7, 9, 19), "TUVWXYZ0123456789WX");
    EXPECT_EQ(celula(0, 8, 9, 19), QStringLiteral("YZ").leftJustified(19));
    EXPECT_EQ(grade(0)[8], kRegua);
    EXPECT_EQ(rel->Linha(), 10);
}

TEST_F(RelatTeste, ObservacoesEConsignadoEmPecas)
{
    LinhaEntrega um = linha(1);
    um.observacoes = "UMA PECA";
    rel->ImprimirEntrega(um);
    // One piece: one empty line before the rule.
    EXPECT_EQ(celula(0, 6, 41, 15), QStringLiteral("UMA PECA").leftJustified(15));
    EXPECT_EQ(celula(0, 7, 41, 15), QString(15, QLatin1Char(' ')));
    EXPECT_EQ(grade(0)[7], kRegua);
    EXPECT_EQ(rel->Linha(), 9);

    LinhaEntrega tres = linha(2);
    tres.observacoes = QString(19, 'A') + QString(19, 'B') + "CCC";
    tres.consignado = "1 FREEZER";
    rel->ImprimirEntrega(tres);
    // Condensed pieces are wider than their column in the character grid: the
    // loaned equipment, printed after, covers the piece's last characters there.
    EXPECT_EQ(celula(0, 9, 41, 16), QString(16, 'A'));
    // The equipment text is only on the row's first line, so the second piece shows all its 19
    // characters although the column is 15 wide.
    EXPECT_EQ(celula(0, 10, 41, 19), QString(19, 'B'));
    EXPECT_EQ(celula(0, 11, 41, 3), "CCC");
    EXPECT_EQ(celula(0, 9, 57, 9), "1 FREEZER");
    // The rule two lines below the third piece.
    EXPECT_EQ(grade(0)[12], kRegua);
    EXPECT_EQ(rel->Linha(), 14);
}

TEST_F(RelatTeste, LinhaQueComecaNa49Ou50VaiParaOutraPagina)
{
    for (int inicio : {49, 50}) {
        // Stands in for a page already filled down to this line.
        shell::LinhaImpressao = inicio;
        const int paginas = rd.Paginas();
        // The customer code is the starting line itself, so the check on the new page can tell
        // which of the two rows it found.
        rel->ImprimirEntrega(linha(inicio));
        ASSERT_EQ(rd.Paginas(), paginas + 1) << inicio;
        const QStringList g = grade(paginas);
        // Continuation page: headings on line 2, the rule on line 3, the row from line 4.
        EXPECT_TRUE(g[1].startsWith("|Codigo|Cliente")) << inicio;
        EXPECT_EQ(g[2], kRegua);
        EXPECT_EQ(celula(paginas, 4, 2, 6), QStringLiteral("%1").arg(inicio, 6)) << inicio;
        EXPECT_EQ(rel->Linha(), 6);
    }
}

TEST_F(RelatTeste, ObservacaoQuePassaDa49ContinuaNaPaginaSeguinte)
{
    shell::LinhaImpressao = 48;
    LinhaEntrega e = linha(7);
    e.observacoes = QString(19, 'A') + QString(19, 'B') + "CCC";
    rel->ImprimirEntrega(e);
    ASSERT_EQ(rd.Paginas(), 2);
    EXPECT_EQ(celula(0, 48, 41, 19), QString(19, 'A'));
    EXPECT_EQ(celula(0, 49, 41, 19), QString(19, 'B'));
    EXPECT_EQ(celula(1, 4, 41, 3), "CCC");
    // The rest of the row continues on the new page, from line 4.
    EXPECT_EQ(celula(1, 4, 79, 5), "   0 ");
    EXPECT_EQ(grade(1)[5], kRegua);
}

// Every field at its longest, over two rows and the totals: no printed text
// runs into the next one or past the frame's last column, no amount is cut.
TEST_F(RelatTeste, ValoresMaisLongosSemSobreposicao)
{
    // Two equal rows, so that a cell running down into the following row would show up as well.
    for (int i = 0; i < 2; ++i) {
        LinhaEntrega e = linha(999999, QString(40, QLatin1Char('N')));
        e.contato = QString(30, QLatin1Char('C'));
        e.observacoes = QString(60, QLatin1Char('O'));
        e.consignado = QString(60, QLatin1Char('P'));
        e.quantidade = *Currency::parse("9999,5");
        e.valorProduto = *Currency::parse("99999,99");
        e.atrasado = *Currency::parse("99999,99");
        e.recebido = *Currency::parse("99999,99");
        e.proxSemana = *Currency::parse("99999,99");
        e.formaPagto = "Pix: R$ 99.999,99";
        rel->ImprimirEntrega(e);
        // Payment totals are fed by calls of their own, next to the one that prints the row.
        rel->SomarPagamento(e.formaPagto);
    }
    rel->Finalizar({"Cliente: 999999 - " + QString(100, QLatin1Char('X'))});
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    // Compared with an empty list and not by size, so a failure prints each fault that was found.
    EXPECT_EQ(FalhasRelatorioTexto(relatorios.visualizados[0]), std::vector<std::string>{});
}

TEST_F(RelatTeste, TotaisEObservacoes)
{
    LinhaEntrega e = linha(1);
    e.quantidade = Currency(10);
    e.valorProduto = *Currency::parse("1234,56");
    rel->ImprimirEntrega(e);
    rel->SomarPagamento("Pix: R$ 1.234,56");
    // This adds 10,00 to Dinheiro, while the Pix total expected below remains 1234,56 from the
    // first call: the method after the bar is not added.
    rel->SomarPagamento("Dinheiro: R$ 10,00|Pix: R$ 5,00");
    rel->SomarPagamento("Cartao: R$ 5,00");
    rel->Finalizar({"Cliente: 1 - Portao azul"});
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const QStringList g = relatorios.visualizados[0].Grade(0);
    EXPECT_TRUE(g[7].contains(QStringLiteral("Qtde Total Prod.: 10,00")));
    EXPECT_TRUE(g[8].contains(QStringLiteral("Valor Total Prod.: 1234,56")));
    EXPECT_TRUE(g[9].contains(QStringLiteral("Valor Nao Pago Total Prod.: 0,00")));
    EXPECT_TRUE(g[11].contains(QStringLiteral("Total em Dinheiro: R$: 10,00")));
    EXPECT_TRUE(g[12].contains(QStringLiteral("Total em Cheque: R$: 0,00")));
    EXPECT_TRUE(g[13].contains(QStringLiteral("Total em Boleto: R$: 0,00")));
    EXPECT_TRUE(g[14].contains(QStringLiteral("Total em Pix: R$: 1234,56")));
    // indexOf counts from 0, so adding the five characters gives the column, counted from 1, of
    // the last digit.
    EXPECT_EQ(g[7].indexOf(QStringLiteral("10,00")) + 5, 119);   // ends before column 120
    EXPECT_EQ(g[22].mid(2, 30), QStringLiteral("Obs.: Cliente: 1 - Portao azul"));
}

TEST_F(RelatTeste, TotaisAbaixoDa44VaoParaPaginaNova_ObservacoesNaoPassamDaUltimaLinha)
{
    shell::LinhaImpressao = 45;
    QStringList obs;
    for (int i = 1; i <= 40; ++i) obs << QStringLiteral("OBS %1").arg(i);
    rel->Finalizar(obs);
    const auto& doc = relatorios.visualizados.at(0);
    ASSERT_EQ(doc.Paginas(), 3);
    EXPECT_TRUE(doc.Grade(1)[0].contains("Qtde Total Prod.: 0,00"));
    // Observations from line 16 to 50 of the totals page, then from line 1 of the next.
    EXPECT_EQ(doc.Grade(1)[15].mid(2), "Obs.: OBS 1");
    EXPECT_EQ(doc.Grade(1)[49].mid(2), "Obs.: OBS 35");
    EXPECT_EQ(doc.Grade(2)[0].mid(2), "Obs.: OBS 36");
    EXPECT_EQ(doc.Grade(2)[4].mid(2), "Obs.: OBS 40");
}

// Mended: the totals block went to a new page only from line 45, so started
// on line 44 it left "Total em Pix" past the frame; a three-line name started
// on line 48 printed its last piece on the frame's bottom border. Both move
// whole to the next page when they do not fit above it.
TEST_F(RelatTeste, BlocoDeTotaisELinhaDeNomeLongoNaoChegamABordaDoQuadro)
{
    // The block reaches from the quantity line to the Pix line seven lines below. Started on 42 it
    // ends on 49, just above the border; started on 43 it would end on 50, so it moves to a new
    // page.
    for (const auto& [inicio, novaPagina] : {std::pair{42, false}, {43, true}, {44, true}}) {
        SCOPED_TRACE(inicio);
        // A capture and a report for each case, so index 0 is always that case's own document.
        ui::CapturaRelatorios captura;
        ui::TextReport r{ui::TipoOrientacao::Paisagem};
        TRelatEntregasApp rel2(r);
        rel2.Iniciar("ANA", QDate(2026, 3, 10));
        // Set after Iniciar(), which puts the shared row at 6 when it prints the heading.
        shell::LinhaImpressao = inicio;
        rel2.Finalizar({});
        const auto& doc = captura.visualizados.at(0);
        ASSERT_EQ(doc.Paginas(), novaPagina ? 2 : 1);
        const QStringList g = doc.Grade(doc.Paginas() - 1);
        const int primeira = novaPagina ? 1 : inicio;
        EXPECT_TRUE(g[primeira - 1].contains("Qtde Total Prod.: 0,00"));
        EXPECT_TRUE(g[primeira + 6].contains("Total em Pix: R$: 0,00"));
    }
    shell::LinhaImpressao = 48;
    rel->ImprimirEntrega(linha(9, QString(19, 'A') + QString(19, 'B') + "CCC"));
    ASSERT_EQ(rd.Paginas(), 2);
    EXPECT_EQ(celula(1, 4, 9, 19), QString(19, 'A'));
    EXPECT_EQ(celula(1, 5, 9, 19), QString(19, 'B'));
    EXPECT_EQ(celula(1, 6, 9, 3), "CCC");
    // No part of the name may stay behind on the first page.
    EXPECT_EQ(celula(0, 48, 9, 19).trimmed(), "");
}

// Needs the database fixture because the printout is made from a list that reads its deliveries
// from tables.
class ImprimirEntregasTeste : public EntregasFixture {};

TEST_F(ImprimirEntregasTeste, ListaFechadaPedeVendedorEObsDoVendedorEDaRota)
{
    TListaProdEntreguesApp app;
    // The list has not been searched yet, so it has no seller or day. The user gets a message and
    // no report is produced.
    ImprimirEntregas(app, ui::RDprint2());
    EXPECT_EQ(msgs.last(), "É necessário selecionar um vendedor e período!");
    EXPECT_EQ(relatorios.total(), 0);

    const QDate dia(2026, 3, 10);
    cliente(1, "PADARIA UM");
    venda(10, 1, dia.addDays(-1), dia, "ANA", {{"PQ", "2", "24"}});
    // Route 5 of seller 7 ties the rows together: resumopd puts sale 10 on it with its payment,
    // and resumofinaliza holds the route's closing note.
    executar(principal(), "INSERT INTO resumo (ID, IDVENDEDOR, DATASAIDA) VALUES (5, 7, :Par0)", {dia});
    executar(principal(), "INSERT INTO resumopd (IDRESUMO, IDVENDEDOR, DATASAIDA, NUMEROVENDA, VLPAGOCLI, FORMAPAGTO) "
                          "VALUES (5, 7, :Par0, 10, 24, 'Dinheiro: R$ 24,00')", {dia});
    executar(principal(), "INSERT INTO resumofinaliza (IDRESUMO, IDVENDEDOR, OBSERVACAO) VALUES (5, 7, 'ROTA OK')");
    executar(principal(), "INSERT INTO listaobs (NUMEROVENDA, OBSERVACOES1) VALUES (10, 'LIGAR ANTES')");
    // Fills the list for seller and day, which the second call to ImprimirEntregas depends on.
    app.Localizar({7, "ANA", dia});
    ImprimirEntregas(app, ui::RDprint2());
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const auto& doc = relatorios.visualizados[0];
    // The page size has to agree with the layout: 50 lines with the border on the last, and 122
    // columns, the width of the rule.
    EXPECT_EQ(doc.perfil.TamanhoQteLinhas, 50);
    EXPECT_EQ(doc.perfil.TamanhoQteColunas, 122);
    const QStringList g = doc.Grade(0);
    // Quantity 2 and 24,00 come from the sale, and the received 24,00 with D for Dinheiro from the
    // app's row for it.
    EXPECT_EQ(g[5], "|     1|PADARIA UM         |           |               |                     |   2 |  24,00|   0,00 |24,00 D |      0,00 |");
    EXPECT_TRUE(g[11].contains("Total em Dinheiro: R$: 24,00"));
    // The note of the sale comes first and the closing note of the route on the line after it.
    EXPECT_TRUE(g[22].mid(2).startsWith("Obs.: Cliente: 1 - LIGAR ANTES"));
    EXPECT_TRUE(g[23].mid(2).startsWith("Obs.: Cliente: 1 - ROTA OK"));
}

} // namespace
