// The order printed in the layout of the tables: header fields and item
// columns at their places, widths and styles, the frame texts by ImpBordas,
// thirteen items to a page, and the workstation's printer kind deciding the
// model, the preview and the separator between the two copies.
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/LayoutImpressao.h"
#include "closing/ImpressaoPedidoPPI.h"
#include "platform/ui/TextReport.h"
#include "support/SchemaFiles.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

class ImpressaoPedidoPPITeste : public FechamentoFixture {
protected:
    // The layout tables and the customer details come from scripts of their own, which the base
    // list does not have.
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_customer_details.sql", "main_order_layout.sql"};
    }

    void SetUp() override
    {
        FechamentoFixture::SetUp();
        // Frame texts are on by default; the tests about the frame call pagina again with another
        // value.
        pagina("S");
        // Each entry gives field, line, column, width and style. Several widths are shorter than
        // their values so that the cutting shows in the results: VENDEDOR has 4 columns for "JOAO
        // SILVA".
        for (const auto& [campo, linha, coluna, tamanho, detalhe] : std::initializer_list<
                 std::tuple<const char*, int, int, int, const char*>>{
                 {"NÚMERO DO PEDIDO", 3, 1, 40, "NORMAL + NEGRITO"},
                 {"DATA DE EMISSÃO", 3, 50, 10, "NORMAL"},
                 {"CONTATO", 4, 1, 10, "NORMAL"},
                 {"VENDEDOR", 4, 40, 4, "COMP12"},
                 {"PONTO DE REFERÊNCIA", 5, 1, 8, "NORMAL"},
                 {"ATENDENTE", 5, 40, 15, "NORMAL"},
                 {"DIA ENTREGA", 6, 1, 20, "NORMAL"},
                 {"RAZÃO SOCIAL", 7, 1, 25, "NORMAL"},
                 {"ENDEREÇO", 8, 1, 5, "NORMAL"},
                 {"CPF/CNPJ", 10, 1, 18, "NORMAL"},
                 {"INSCRIÇÃO ESTADUAL", 10, 30, 5, "NORMAL"},
                 {"QUANTIDADE TOTAL DO PEDIDO", 30, 1, 6, "NORMAL + NEGRITO"},
                 {"VALOR TOTAL DO PEDIDO", 30, 40, 12, "NORMAL + NEGRITO"}})
            campo_("ConfigCabecalhoPPI", campo, linha, coluna, tamanho, detalhe);
        for (const auto& [campo, coluna, tamanho] : std::initializer_list<std::tuple<const char*, int, int>>{
                 {"QUANTIDADE", 1, 5}, {"UNIDADE", 8, 2}, {"DESCRIÇÃO", 12, 20}, {"PREÇO UNITÁRIO", 40, 10},
                 {"VALOR TOTAL ITEM", 55, 10}})
            campo_("ConfigCorpoPPI", campo, 12, coluna, tamanho, "NORMAL");

        // The total of 1234,5 differs on purpose from the sum of the items, 31, which shows that
        // the printout takes it from the sale.
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                 "VALUES (500, 10, 'PADARIA SOL LTDA', '2026-03-05', 1234.5, 'PD')");
        executar(principal(),
                 "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, CONTATO, PONTOREF, FORMAPAGTO) "
                 "VALUES (10, 'ANA MARIA SOUZA', 'PERTO DA IGREJA', 'BOLETO')");
        // The first note carries the attendant's number before the bar, here 7 for RITA DE CASSIA.
        // The second gives the delivery day.
        executar(principal(), "INSERT INTO VendasObs (NUMEROVENDA, OBSERVACAO1, OBSERVACAO2) "
                              "VALUES (500, '7|LIGAR ANTES', 'SEGUNDA-FEIRA')");
        executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE) VALUES (7, 'RITA DE CASSIA')");
        executar(principal(),
                 "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA, TIPO, CPF_CNPJ, INSCESTADUAL, ENDERECO_NF, "
                 "NUMERO_NF, BAIRRO_NF, CIDADE_NF, FONE1_NF) VALUES (10, 'PADARIA SOL LTDA', 'PADARIA SOL', 'J', "
                 "'12.345.678/0001-90', '123456789', 'RUA DA NOTA', '99', 'VILA', 'PIRACICABA', '30000000')");
        // The delivery address differs from the one in the customer's register, so the printed
        // street shows which of them was used.
        executar(principal(), "INSERT INTO CadClientesEnt (CODCLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, FONE1) "
                              "VALUES (10, 'RUA DAS FLORES', '12', 'CENTRO', 'LIMEIRA', '34410000')");
        // Listing a product in this table keeps it out of the total quantity, though its line is
        // still printed.
        executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO) VALUES ('12', 'INFO')");
        item(1, "2", "UN", "PAO FRANCES", "0,5", "1", "01", "001");
        item(2, "1,5", "KG", "BOLO DE CENOURA ESPECIAL", "20", "30", "01", "002");
        item(3, "3", "CX", "CAIXA", "0", "0", "12", "INFO");   // printed, not counted
    }

    // Removes the old row first, so there is one page setting even when a test calls this after
    // SetUp.
    void pagina(const char* bordas, int cpp = 10)
    {
        executar(principal(), "DELETE FROM CONFIGPAGINAPPI");
        executar(principal(), "INSERT INTO CONFIGPAGINAPPI (LINHAS, COLUNAS, CPP, IMPBORDAS) VALUES (66, 80, :Par0, :Par1)",
                 {cpp, bordas});
    }
    // The table name goes into the text because an SQL parameter can't stand for a table; the
    // values are bound. Field names are converted from UTF-8 since they hold accents and must
    // match what the printing looks up.
    void campo_(const char* tabela, const char* campo, int linha, int coluna, int tamanho, const char* detalhe)
    {
        executar(principal(),
                 QStringLiteral("INSERT INTO %1 (CAMPO, LINHA, COLUNA, TAMANHO, DETALHE) VALUES (:Par0, :Par1, :Par2, "
                                ":Par3, :Par4)")
                     .arg(QLatin1String(tabela)),
                 {QString::fromUtf8(campo), linha, coluna, tamanho, detalhe});
    }
    // Adds to order 500, where SetUp has used numbers 1 to 3. A test takes 4 or more, or deletes
    // the items first.
    void item(int lanc, const char* qtde, const char* un, const char* descricao, const char* unit, const char* total,
              const char* grupo, const char* produto)
    {
        executar(principal(),
                 "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, QUANTIDADE, UNIDADE, DESCRICAO, VALORUNITITEM, "
                 "VALORTOTALITEM, CODGRUPO, CODPRODUTO) VALUES (500, :Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, "
                 ":Par7)",
                 {lanc, *Currency::parse(qtde), un, descricao, *Currency::parse(unit), *Currency::parse(total), grupo,
                  produto});
    }
    // Sets the printer kind for one computer. It affects imprimir only when pc is "PC36", the name
    // passed there.
    void tipo(const char* pc, const char* impressora, bool preview)
    {
        executar(principal(), "INSERT INTO SELECIONATPIMP (NOMEPC, IMPRESSORA, PREVIEW) VALUES (:Par0, :Par1, :Par2)",
                 {pc, impressora, preview});
    }
    // Builds a new printing object on each call, so changes made to the tables since the last
    // print are read again. The result tells whether the order was found and printed.
    bool imprimir()
    {
        TImpressaoPedidoPPI p(principal());
        p.linhaFirma = QStringLiteral("PADARIA TOVALDINE - FONE: (19) 3441-0000");
        ui::TextReport rd;
        return p.Imprimir(500, QStringLiteral("JOAO SILVA"), QStringLiteral("PC36"), rd);
    }
    // Counts documents from zero, taking direct prints when there are any and previews otherwise.
    // On a dot-matrix printer index 1 is the separator and not the second copy. The reference is
    // lost once relatorios is cleared.
    const ui::DocumentoRelatorio& copia(int n)
    {
        return relatorios.impressos.empty() ? relatorios.visualizados.at(size_t(n)) : relatorios.impressos.at(size_t(n));
    }
};

TEST_F(ImpressaoPedidoPPITeste, CamposNosLugaresDasTabelasComMolduraEmDuasVias)
{
    tipo("PC36", "GRAFICO", false);
    ASSERT_TRUE(imprimir());
    // A graphic printer gets the two copies and nothing between them.
    ASSERT_EQ(relatorios.impressos.size(), 2u);
    EXPECT_TRUE(relatorios.visualizados.empty());
    for (const ui::DocumentoRelatorio& d : relatorios.impressos) {
        EXPECT_EQ(d.perfil.Impressora, ui::ModeloImpressora::Grafico);
        // Lines, columns and pitch all come from the page row written by pagina.
        EXPECT_EQ(d.perfil.TamanhoQteLinhas, 66);
        EXPECT_EQ(d.perfil.TamanhoQteColunas, 80);
        EXPECT_EQ(d.perfil.FonteTamanhoPadrao, ui::TamanhoFonte::S10cpp);
        ASSERT_EQ(d.Paginas(), 1);
    }
    const QStringList l = copia(0).Grade(0);
    EXPECT_EQ(copia(1).Grade(0), l);
    EXPECT_EQ(l[0], "PADARIA TOVALDINE - FONE: (19) 3441-0000");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], em({{1, "No CADASTRO: 10 - No PEDIDO: 500"}, {50, "EMISSAO: 05/03/2026"}}));
    // For these two fields the width covers the value alone: ten characters of the contact, ending
    // in a blank, after a label that is not counted.
    EXPECT_EQ(l[3], em({{1, "CONTATO: ANA MARIA "}, {40, "VENDEDOR: JOAO"}}));
    // ATENDENTE is measured with its label: "ATENDENTE: RITA" fills the 15 columns. The reference
    // point beside it is cut without counting the label.
    EXPECT_EQ(l[4], em({{1, "PONTO REF: PERTO DA"}, {40, "ATENDENTE: RITA"}}));
    EXPECT_EQ(l[5], "DIA ENTREGA: SEGUNDA");
    // Label and day together fill the 20 columns, which cuts "SEGUNDA-FEIRA" after its seventh
    // letter.
    EXPECT_EQ(l[6], "Razao Social: PADARIA SOL | Forma Pagto");
    // The 25 columns after the label hold the trade name and then the start of the payment form's
    // label, so BOLETO no longer fits.
    EXPECT_EQ(l[7], "End.: RUA DAS FLORES, 12");
    // One layout row prints two lines: the street on its own line, then district, city and phone
    // on the next. Its width of 5 does not cut the street.
    EXPECT_EQ(l[8], "CENTRO | LIMEIRA| Fone: 34410000");
    EXPECT_EQ(l[9], em({{1, "12.345.678/0001-90"}, {30, "12345"}}));
    EXPECT_EQ(l[10], "");
    EXPECT_EQ(l[11], em({{1, "QTDE"}, {8, "|UN"}, {12, "|DESCRICAO"}, {40, "|VALOR UNIT"}, {55, "|VALOR TOTAL"}}));
    EXPECT_EQ(l[12], em({{1, "2"}, {8, "|UN"}, {12, "|PAO FRANCES"}, {40, "0,50"}, {55, "1,00"}}));
    // The description is cut after 20 characters, and the bar before it is not one of them.
    // Quantities print without padding zeros, prices with two decimals.
    EXPECT_EQ(l[13], em({{1, "1,5"}, {8, "|KG"}, {12, "|BOLO DE CENOURA ESPE"}, {40, "20,00"}, {55, "30,00"}}));
    EXPECT_EQ(l[14], em({{1, "3"}, {8, "|CX"}, {12, "|CAIXA"}, {40, "0,00"}, {55, "0,00"}}));
    for (int i = 15; i < 30; ++i) EXPECT_EQ(l[i], "") << i;
    // The labelled totals on the line after their fields' line; the quantity
    // leaves out the product kept out of sums.
    EXPECT_EQ(l[30], em({{1, "Qtde Total Ped.: 3,5"}, {40, "Valor Total Ped.: 1.234,50"}}));
    EXPECT_EQ(l[34], "     ______________________________          ______________________________");
    EXPECT_EQ(l[35], "             ASS. CLIENTE                            ASS. VENDEDOR");
    EXPECT_EQ(l[36], "");
}

// A number wider than its field is never cut (12,375 would read 12,37 in
// five columns): it fills the field with "*"; texts are still cut.
TEST_F(ImpressaoPedidoPPITeste, NumeroMaisLargoQueOCampoPreencheComAsteriscos)
{
    // The quantity needs six characters and has five columns. The price prints as 12.345.678,90,
    // thirteen characters for ten columns. Both fields turn into asterisks while the rest of the
    // line is unchanged.
    item(4, "12,375", "UN", "PAO DE QUEIJO", "12345678,9", "1", "01", "003");
    tipo("PC36", "GRAFICO", false);
    ASSERT_TRUE(imprimir());
    const QStringList l = copia(0).Grade(0);
    EXPECT_EQ(l[15], em({{1, "*****"}, {8, "|UN"}, {12, "|PAO DE QUEIJO"}, {40, "**********"}, {55, "1,00"}}));
}

TEST_F(ImpressaoPedidoPPITeste, CatorzeItensEmDuasPaginasESeparadorNaMatricial)
{
    // Clears the three items of SetUp so that the count is exactly 14.
    executar(principal(), "DELETE FROM VendasItens");
    for (int i = 1; i <= 14; ++i) item(i, "1", "UN", QString("ITEM %1").arg(i).toUtf8().constData(), "1", "1", "01", "001");
    // The preview flag is set, yet nothing is previewed below: a dot-matrix printer prints
    // directly.
    tipo("PC36", "MATRICIAL", true);
    ASSERT_TRUE(imprimir());
    EXPECT_TRUE(relatorios.visualizados.empty());
    // Copy, separator, copy, in that order, which is why the loop visits only 0 and 2.
    ASSERT_EQ(relatorios.impressos.size(), 3u);
    for (int c : {0, 2}) {
        const ui::DocumentoRelatorio& d = relatorios.impressos[size_t(c)];
        EXPECT_EQ(d.perfil.Impressora, ui::ModeloImpressora::Epson);
        ASSERT_EQ(d.Paginas(), 2);
        const QStringList p1 = d.Grade(0);
        for (int i = 1; i <= 13; ++i) EXPECT_TRUE(p1[11 + i].contains(QStringLiteral("|ITEM %1").arg(i))) << i;
        EXPECT_EQ(p1[25], "");
        const QStringList p2 = d.Grade(1);
        // The second page repeats neither header nor titles: item 14 stands on its first line.
        EXPECT_EQ(p2[0], em({{1, "1"}, {8, "|UN"}, {12, "|ITEM 14"}, {40, "1,00"}, {55, "1,00"}}));
        // The totals stay at their layout line on the last page and cover all 14 items, not just
        // those of that page.
        EXPECT_EQ(p2[30], em({{1, "Qtde Total Ped.: 14"}, {40, "Valor Total Ped.: 1.234,50"}}));
    }
    // Between the copies: three lines of blanks at 12 characters per inch.
    const ui::DocumentoRelatorio& s = relatorios.impressos[1];
    EXPECT_EQ(s.perfil.FonteTamanhoPadrao, ui::TamanhoFonte::S12cpp);
    EXPECT_FALSE(s.perfil.OpcoesPreview.Preview);
    ASSERT_EQ(s.Paginas(), 1);
    // Must stop on a different count, because the loop reads elements 0 to 2.
    ASSERT_EQ(s.paginas[0].elementos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.paginas[0].elementos[size_t(i)].linha, i + 1);
        EXPECT_EQ(s.paginas[0].elementos[size_t(i)].texto, "  ");
    }
}

// Exactly the number that fits. The page break may only come with a fourteenth item; breaking
// after the thirteenth would leave a sheet with nothing but totals.
TEST_F(ImpressaoPedidoPPITeste, TrezeItensFicamNumaPaginaSemFolhaSoDeTotais)
{
    executar(principal(), "DELETE FROM VendasItens");
    for (int i = 1; i <= 13; ++i) item(i, "1", "UN", "PAO", "1", "1", "01", "001");
    tipo("PC36", "GRAFICO", false);
    ASSERT_TRUE(imprimir());
    ASSERT_EQ(relatorios.impressos.size(), 2u);
    EXPECT_EQ(relatorios.impressos[0].Paginas(), 1);
    EXPECT_TRUE(relatorios.impressos[0].Grade(0)[30].startsWith("Qtde Total Ped.: 13"));
}

TEST_F(ImpressaoPedidoPPITeste, DetalheDesconhecidoOuCampoSemLinhaNaoImprime)
{
    tipo("PC36", "GRAFICO", false);
    // Bold alone is not a known style name, so the field is hidden and not printed in some default
    // style.
    executar(principal(), "UPDATE ConfigCabecalhoPPI SET DETALHE = 'NEGRITO' WHERE CAMPO = 'CONTATO'");
    executar(principal(), "DELETE FROM ConfigCabecalhoPPI WHERE CAMPO = 'CPF/CNPJ'");
    // An unknown style on an item column hides its title and its values in every row; the other
    // columns keep their places.
    executar(principal(), "UPDATE ConfigCorpoPPI SET DETALHE = 'COMP15' WHERE CAMPO = 'UNIDADE'");
    // Missing or hidden fields are no failure: the order still prints and the result is true.
    ASSERT_TRUE(imprimir());
    const QStringList l = copia(0).Grade(0);
    EXPECT_EQ(l[3], em({{40, "VENDEDOR: JOAO"}}));
    EXPECT_EQ(l[9], em({{30, "12345"}}));
    EXPECT_EQ(l[11], em({{1, "QTDE"}, {12, "|DESCRICAO"}, {40, "|VALOR UNIT"}, {55, "|VALOR TOTAL"}}));
    EXPECT_EQ(l[12], em({{1, "2"}, {12, "|PAO FRANCES"}, {40, "0,50"}, {55, "1,00"}}));
}

TEST_F(ImpressaoPedidoPPITeste, SemBordasOuBordasVazias)
{
    tipo("PC36", "GRAFICO", false);
    // "N": bare totals on their fields' line, no bar before unit and description.
    pagina("N");
    ASSERT_TRUE(imprimir());
    QStringList l = copia(0).Grade(0);
    EXPECT_EQ(l[0], "");
    // No titles: the items start on the item columns' line.
    EXPECT_EQ(l[11], em({{1, "2"}, {8, "UN"}, {12, "PAO FRANCES"}, {40, "0,50"}, {55, "1,00"}}));
    EXPECT_EQ(l[29], em({{1, "3,5"}, {40, "1.234,50"}}));
    EXPECT_EQ(l[30], "");
    EXPECT_EQ(l[34], "");
    // Neither: the bars stay, and neither the frame nor the totals print.
    relatorios.impressos.clear();
    // The captured prints were cleared just before, otherwise copia(0) would give the first layout
    // again.
    pagina("");
    ASSERT_TRUE(imprimir());
    l = copia(0).Grade(0);
    EXPECT_EQ(l[0], "");
    // Bars and titles depend on different values: only "N" removes the bars, and only "S" prints
    // the titles.
    EXPECT_EQ(l[11], em({{1, "2"}, {8, "|UN"}, {12, "|PAO FRANCES"}, {40, "0,50"}, {55, "1,00"}}));
    EXPECT_EQ(l[29], "");
    EXPECT_EQ(l[30], "");
    EXPECT_EQ(l[34], "");
}

TEST_F(ImpressaoPedidoPPITeste, ComputadorSemLinhaGraficoComPreviewSemSeparador)
{
    // Another computer's dot-matrix row does not bring the separator to this one.
    tipo("OUTRO", "MATRICIAL", false);
    // The printer is looked up by computer name. With no row for PC36 the order goes to the
    // graphic model with a preview.
    ASSERT_TRUE(imprimir());
    EXPECT_TRUE(relatorios.impressos.empty());
    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    EXPECT_EQ(relatorios.visualizados[0].perfil.Impressora, ui::ModeloImpressora::Grafico);
}

TEST_F(ImpressaoPedidoPPITeste, PedidoInexistenteNadaImprime)
{
    TImpressaoPedidoPPI p(principal());
    ui::TextReport rd;
    // An unknown order gives false and leaves no report behind, neither printed nor previewed.
    EXPECT_FALSE(p.Imprimir(999, QString(), QStringLiteral("PC36"), rd));
    EXPECT_EQ(relatorios.total(), 0);
}

TEST(EstiloDetalhePPI, DezNomesEOsOutrosEscondem)
{
    using ui::Estilo;
    // A style name is matched as a whole, so "NEGRITO" is refused although it appears in five
    // valid names. A missing style means the field is not printed; it is not the same as NORMAL.
    const std::pair<const char*, std::optional<ui::Estilos>> casos[] = {
        {"EXPANDIDO", Estilo::expandido},
        {"NORMAL", Estilo::normal},
        {"COMP12", Estilo::comp12},
        {"COMP17", Estilo::comp17},
        {"COMP20", Estilo::comp20},
        {"EXPANDIDO + NEGRITO", Estilo::negrito | Estilo::expandido},
        {"NORMAL + NEGRITO", Estilo::negrito | Estilo::normal},
        {"COMP12 + NEGRITO", Estilo::negrito | Estilo::comp12},
        {"COMP17 + NEGRITO", Estilo::negrito | Estilo::comp17},
        {"COMP20 + NEGRITO", Estilo::negrito | Estilo::comp20},
        {"COMP15", std::nullopt},
        {"NEGRITO", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [nome, estilo] : casos) EXPECT_EQ(EstiloDetalhePPI(QString::fromUtf8(nome)), estilo) << nome;
    EXPECT_EQ(PitchPPI(5), ui::TamanhoFonte::S05cpp);
    EXPECT_EQ(PitchPPI(17), ui::TamanhoFonte::S17cpp);
    // A pitch outside the known ones gives no value, and it is not moved to the nearest one.
    EXPECT_EQ(PitchPPI(11), std::nullopt);
}


// The set-up's sample layout prints the sample open order within its page.
class ImpressaoPedidoPPIAmostra : public FechamentoFixture {
protected:
    // Loads the full set of main scripts in place of the small layout above, because these tests
    // print order 36001 with the layout that comes with them.
    QStringList esquemas() const override { return SchemaFiles("main"); }
};

TEST_F(ImpressaoPedidoPPIAmostra, LayoutDeAmostraImprimeOPedidoEmAberto)
{
    TImpressaoPedidoPPI p(principal());
    p.linhaFirma = QStringLiteral("TOVALDINE");
    ui::TextReport rd;
    ASSERT_TRUE(p.Imprimir(36001, QStringLiteral("CARLOS ROTA NORTE"), QStringLiteral("PC36"), rd));
    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    const ui::DocumentoRelatorio& d = relatorios.visualizados[0];
    ASSERT_EQ(d.Paginas(), 1);
    // Checks the length of every line, so a field placed too far to the right is found whatever
    // its text.
    for (const QString& l : d.Grade(0)) EXPECT_LE(l.size(), 82) << l.toStdString();
    EXPECT_TRUE(d.PaginaContem(0, "No PEDIDO: 36001"));
    EXPECT_TRUE(d.PaginaContem(0, "|PAO DE QUEIJO CONGELADO 1KG"));
    EXPECT_TRUE(d.PaginaContem(0, "Qtde Total Ped.: 5"));
    EXPECT_TRUE(d.PaginaContem(0, "Valor Total Ped.: 46,50"));
}

// The sample order with its texts at their longest and the largest
// quantities and amounts: no printed text runs into the next one or past the
// page's last column, and no number is cut.
TEST_F(ImpressaoPedidoPPIAmostra, ValoresMaisLongosSemSobreposicao)
{
    // The update raises both stored totals of the sale to eight digits before the comma, the
    // widest amount the order prints.
    executar(principal(), "UPDATE Vendas SET NOME = :Par0, TOTALPROD = 99999999.99, TOTALGERAL = 99999999.99 "
                          "WHERE NUMEROVENDA = 36001", {QString(54, QLatin1Char('N'))});
    // All items of the order get the long description and the large numbers, so each printed row
    // is put to the test.
    executar(principal(), "UPDATE VendasItens SET DESCRICAO = :Par0, QUANTIDADE = 99999.9999, "
                          "VALORUNITITEM = 9999999.99, VALORTOTALITEM = 99999999.99 WHERE NUMEROVENDA = 36001",
             {QString(240, QLatin1Char('D'))});
    executar(principal(), "UPDATE CadClientes SET NOME = :Par0 WHERE CODCLIENTE = 1", {QString(54, QLatin1Char('R'))});
    TImpressaoPedidoPPI p(principal());
    p.linhaFirma = QString(80, QLatin1Char('T'));
    ui::TextReport rd;
    ASSERT_TRUE(p.Imprimir(36001, QString(54, QLatin1Char('V')), QStringLiteral("PC36"), rd));
    // With no captured document the loop below would check nothing and the test would pass.
    ASSERT_FALSE(relatorios.visualizados.empty());
    for (const ui::DocumentoRelatorio& d : relatorios.visualizados)
        EXPECT_EQ(FalhasRelatorioTexto(d), std::vector<std::string>{});
    // Confirms that the order was really printed, since a blank page has no overlaps either.
    EXPECT_TRUE(relatorios.visualizados[0].PaginaContem(0, "No PEDIDO: 36001"));
}

} // namespace
