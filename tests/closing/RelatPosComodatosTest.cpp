// Loaned-equipment position: the loans of the period by solicitation and
// product, one block per customer with its average purchase and all of its
// loans, blocks kept whole on a page, and the totals in all or per product.
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/LayoutImpressao.h"
#include "closing/RelatPosComodatos.h"
#include "closing/RelatPosComodatosForm.h"
#include "platform/ui/TextReport.h"
#include "shell/Telas.h"

#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Fixture for the loan position report. SetUp fills the product list and a March 2026 filter with
// both choices on kTodosComodatos, so a test changes just the filter field it is about. The
// helpers insert customers, loans and sales into principal(), and imprimir() runs the report and
// returns the lines of its pages joined in one list, where index n is row n of the first page.
class RelatPosComodatosTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_loans.sql"}; }

    void SetUp() override
    {
        FechamentoFixture::SetUp();
        for (const char* p : {"FORNO", "ESTUFA", "FREEZER"})
            executar(principal(), "INSERT INTO CadProdComodTovaldine (PRODUTO) VALUES (:Par0)", {QString::fromUtf8(p)});
        f.dataInicial = QDate(2026, 3, 1);
        f.dataFinal = QDate(2026, 3, 31);
        f.solicitacao = kTodosComodatos;
        f.produto = kTodosComodatos;
    }

    void cliente(int cod, const char* nome)
    {
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (:Par0, :Par1)",
                 {cod, QString::fromUtf8(nome)});
    }
    // Stores one loan with JOAO as the seller who took it out. The two return dates are filled
    // even when `devolve` is empty, so a loan without a return line on the page shows that the
    // line depends on the returning seller and not on the dates.
    void comodato(int cli, const char* produto, int qtde, const char* solic, const QDate& entrega,
                  const char* devolve = "")
    {
        executar(principal(),
                 "INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO, SOLICITACAO, "
                 "DTENTREGACONSIG, VENDEDORLEVACONSIG, VENDEDORDEVOLVE, DTRETORNOCOMODATO, DTDEVOLUCAOCONSIG) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, 'JOAO', :Par6, :Par7, :Par8)",
                 {cli, ++lanc, qtde, QString::fromUtf8(produto), QString::fromUtf8(solic), entrega,
                  QString::fromUtf8(devolve), QDate(2026, 4, 2), QDate(2026, 4, 3)});
    }
    // `total` must be text that Currency::parse accepts, with a decimal comma as in "50,50",
    // because the result is dereferenced directly.
    void venda(int numero, int cli, const char* nome, const QDate& saida, const char* total, const char* situacao = "PD")
    {
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA, TOTALGERAL, SITUACAO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {numero, cli, QString::fromUtf8(nome), saida, *Currency::parse(total), situacao});
    }

    // Meant for one call per test, since it expects exactly one report in `relatorios`. The checks
    // are EXPECT because the ASSERT macros of gtest need a function that returns void.
    QStringList imprimir()
    {
        ui::TextReport rd;
        EXPECT_TRUE(TRelatPosComodatos(principal()).Imprimir(f, rd));
        EXPECT_EQ(relatorios.total(), 1);
        QStringList linhas;
        for (int p = 0; p < rd.Documento().Paginas(); ++p) linhas << rd.Documento().Grade(p);
        return linhas;
    }

    // Incremented before use, so the loans of a test get distinct NUMLANCAMENTO values starting at
    // 1; gtest builds a new fixture object for every test.
    int lanc = 0;
    FiltroPosComodatos f;
};

TEST_F(RelatPosComodatosTeste, ClienteUmaVezComTodosOsComodatosEMediaPelaMetade)
{
    cliente(10, "PADARIA SOL");
    comodato(10, "FORNO", 2, "CONSIGNAÇÃO", QDate(2026, 3, 5));
    comodato(10, "ESTUFA", 1, "TROCA", QDate(2026, 3, 9), "MARIA");
    comodato(10, "FREEZER", 1, "RENOVAÇÃO", QDate(2026, 1, 9));   // outside the period: listed in the block
    venda(1, 10, "PADARIA SOL LTDA", QDate(2026, 3, 10), "100");
    // PNF counts towards the average just like the default PD.
    venda(2, 10, "PADARIA SOL LTDA", QDate(2026, 3, 20), "50,50", "PNF");
    venda(3, 10, "X", QDate(2026, 3, 21), "70", "PDC");     // cancelled
    venda(4, 10, "X", QDate(2026, 4, 1), "70");             // after the period
    const QStringList l = imprimir();
    EXPECT_EQ(l[0], "Relatorio de Posicao dos Comodatos");
    EXPECT_EQ(l[1], "Data Entrega de 01/03/2026 ate 31/03/2026");
    EXPECT_EQ(l[2], "Solicitacao: TODOS   |   Produto: TODOS");
    EXPECT_EQ(l[3], QString(84, '-'));
    // The average is (100 + 50,50) / 2 = 75,25; the PDC sale and the one of 1 April stay out. The
    // name comes from the sales, PADARIA SOL LTDA, and not from the customer record, PADARIA SOL.
    EXPECT_EQ(l[4], "Cliente: 10 - PADARIA SOL LTDA - Media compra no periodo: 75,25");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], em({{15, "Produto"}, {35, "|"}, {36, "Qtde"}, {39, "|"}, {44, "Solicitacao"}, {56, "|"},
                        {57, "Dt Entrega"}, {67, "|"}, {68, "Vendedor que Levou"}}));
    // Accents are dropped in print: CONSIGNAÇÃO is stored and CONSIGNACAO is expected.
    EXPECT_EQ(l[7], em({{1, "FORNO"}, {35, "|"}, {36, "2"}, {39, "|"}, {44, "CONSIGNACAO"}, {56, "|"},
                        {57, "05/03/2026"}, {67, "|"}, {68, "JOAO"}}));
    EXPECT_EQ(l[8], em({{1, "ESTUFA"}, {35, "|"}, {36, "1"}, {39, "|"}, {44, "TROCA"}, {56, "|"},
                        {57, "09/03/2026"}, {67, "|"}, {68, "JOAO"}}));
    // The return line follows ESTUFA because that loan has a returning seller. FORNO and FREEZER
    // hold the same two dates and get no such line.
    EXPECT_EQ(l[9], "Dt Ret Comod: 02/04/2026 - Dt Devol Consig: 03/04/2026 - Vendedor que Devol: MARIA");
    EXPECT_EQ(l[10], em({{1, "FREEZER"}, {35, "|"}, {36, "1"}, {39, "|"}, {44, "RENOVACAO"}, {56, "|"},
                         {57, "09/01/2026"}, {67, "|"}, {68, "JOAO"}}));
    EXPECT_EQ(l[11], QString(84, '-'));
    // Per product, the loans delivered in the period only.
    EXPECT_EQ(l[12], "Total de FORNO: 2");
    EXPECT_EQ(l[13], "Total de ESTUFA: 1");
    EXPECT_EQ(l[14], QString(84, '-'));
    EXPECT_EQ(l[15], "");
}

TEST_F(RelatPosComodatosTeste, SemPedidoNoPeriodoMediaZeroENomeDoCadastro)
{
    cliente(11, "MERCADO LUA");
    comodato(11, "FORNO", 1, "CONSIGNAÇÃO", QDate(2026, 3, 5));
    venda(9, 11, "MERCADO LUA", QDate(2026, 3, 6), "0");   // no value: does not qualify
    const QStringList l = imprimir();
    // The customer is still listed because of the loan; with no qualifying sale the average prints
    // as 0,00 instead of dividing by zero.
    EXPECT_EQ(l[4], "Cliente: 11 - MERCADO LUA - Media compra no periodo: 0,00");
}

TEST_F(RelatPosComodatosTeste, TrocaComTodosOsProdutosTotaisContamTodasAsSolicitacoes)
{
    cliente(10, "A");
    cliente(11, "B");
    comodato(10, "FORNO", 3, "CONSIGNAÇÃO", QDate(2026, 3, 5));
    comodato(11, "FORNO", 1, "TROCA", QDate(2026, 3, 6));
    f.solicitacao = QStringLiteral("TROCA");
    const QStringList l = imprimir();
    EXPECT_EQ(l[4], "Cliente: 11 - B - Media compra no periodo: 0,00");
    EXPECT_FALSE(l.join('\n').contains("Cliente: 10"));
    // The solicitation filter picks the customer blocks but not the totals: 3 of customer 10 under
    // CONSIGNAÇÃO plus 1 of customer 11 under TROCA give 4, although customer 10 has no block.
    EXPECT_TRUE(l.contains("Total de FORNO: 4"));
}

TEST_F(RelatPosComodatosTeste, ProdutoEscolhidoSomaOsSelecionados)
{
    cliente(10, "A");
    cliente(11, "B");
    comodato(10, "FORNO", 3, "CONSIGNAÇÃO", QDate(2026, 3, 5));
    comodato(11, "FORNO", 2, "TROCA", QDate(2026, 3, 6));
    comodato(11, "ESTUFA", 5, "TROCA", QDate(2026, 3, 6));
    f.produto = QStringLiteral("FORNO");
    const QStringList l = imprimir();
    // With one product chosen, a single total replaces the totals per product. It adds 3 + 2 over
    // both solicitations; counting the ESTUFA loan as well would give 10.
    EXPECT_TRUE(l.contains("Total de consignados: 5"));
    EXPECT_FALSE(l.join('\n').contains("Total de FORNO"));
}

TEST_F(RelatPosComodatosTeste, SemComodatoNadaImprime)
{
    // Delivered on 5 April, after the period, so no loan is left to print: Imprimir returns false
    // and no report is registered.
    comodato(10, "FORNO", 3, "CONSIGNAÇÃO", QDate(2026, 4, 5));
    ui::TextReport rd;
    EXPECT_FALSE(TRelatPosComodatos(principal()).Imprimir(f, rd));
    EXPECT_EQ(relatorios.total(), 0);
}

TEST_F(RelatPosComodatosTeste, BlocoQueCabeNoFimDaPaginaOuComecaOutra)
{
    // Twelve blocks of 5 lines from line 4 end on line 63; the 13th customer
    // has `n` loans (one in the period), a block of 4 + n lines from line 64.
    for (int n : {3, 4}) {
        // Both passes run on the same database, so the customers and loans of the first must go
        // before numbers 1 to 13 are inserted again.
        executar(principal(), "DELETE FROM CadClientesComodTovaldine");
        executar(principal(), "DELETE FROM CadClientes");
        for (int c = 1; c <= 13; ++c) {
            cliente(c, "C");
            comodato(c, "FORNO", 1, "TROCA", QDate(2026, 3, 5));
        }
        // These dates lie outside the period, so the extra loans lengthen the block of customer 13
        // without adding an ESTUFA total.
        for (int i = 1; i < n; ++i) comodato(13, "ESTUFA", 1, "TROCA", QDate(2025, 5, i));
        ui::TextReport rd;
        ASSERT_TRUE(TRelatPosComodatos(principal()).Imprimir(f, rd));
        const QStringList p1 = rd.Documento().Grade(0);
        // Row indices count from 0. Block k starts on row 4 + 5 x (k - 1), so block 12 starts on
        // row 59 and its closing rule falls on row 63.
        EXPECT_TRUE(p1[59].startsWith("Cliente: 12 - C"));
        if (n == 3) {
            // Fits exactly: lines 64 to 70; the closing rule and totals go to page 2.
            EXPECT_EQ(p1[63], QString(84, '-'));
            EXPECT_TRUE(p1[64].startsWith("Cliente: 13 - C"));
            EXPECT_TRUE(p1[69].startsWith("ESTUFA"));
            ASSERT_EQ(rd.Documento().Paginas(), 2);
            const QStringList p2 = rd.Documento().Grade(1);
            EXPECT_EQ(p2[0], QString(84, '-'));
            EXPECT_EQ(p2[1], "Total de FORNO: 13");
        } else {
            // A fourth loan would need row 70, so the whole block moves. The rule that closed
            // block 12 on row 63 in the other pass moves with it and opens page 2, leaving row 63
            // blank.
            EXPECT_EQ(p1[63], "");
            ASSERT_EQ(rd.Documento().Paginas(), 2);
            const QStringList p2 = rd.Documento().Grade(1);
            EXPECT_EQ(p2[0], QString(84, '-'));
            EXPECT_TRUE(p2[1].startsWith("Cliente: 13 - C"));
            EXPECT_TRUE(p2[7].startsWith("ESTUFA"));
            EXPECT_EQ(p2[8], QString(84, '-'));
        }
    }
}

TEST_F(RelatPosComodatosTeste, BlocoMaiorQueUmaPaginaComecaNelaESegueNaProxima_FalhaCorrigida)
{
    cliente(1, "UM");
    comodato(1, "FORNO", 1, "TROCA", QDate(2026, 3, 5));
    cliente(2, "DOIS");
    // With 80 loans the block is longer than any page, so moving it to a new page would not keep
    // it whole; it starts right after the block before it.
    for (int i = 0; i < 80; ++i) comodato(2, "ESTUFA", 1, "TROCA", QDate(2026, 3, 6));
    ui::TextReport rd;
    ASSERT_TRUE(TRelatPosComodatos(principal()).Imprimir(f, rd));
    // Customer 1 takes lines 4 to 8; customer 2's block of 84 lines starts on
    // line 9 of page 1 and runs on at the top of page 2.
    const QStringList p1 = rd.Documento().Grade(0), p2 = rd.Documento().Grade(1);
    EXPECT_TRUE(p1[4].startsWith("Cliente: 1 - UM"));
    EXPECT_EQ(p1[8], QString(84, '-'));
    EXPECT_TRUE(p1[9].startsWith("Cliente: 2 - DOIS"));
    EXPECT_TRUE(p1[11].contains("Vendedor que Levou"));
    // Counting from 0, the loans of customer 2 fill rows 12 to 69 of page 1, which is 58, and the
    // other 22 fill rows 0 to 21 of page 2.
    int naPagina1 = 0, naPagina2 = 0;
    for (const QString& l : p1) naPagina1 += l.startsWith("ESTUFA");
    for (const QString& l : p2) naPagina2 += l.startsWith("ESTUFA");
    EXPECT_EQ(naPagina1, 58);   // lines 13 to 70
    EXPECT_EQ(naPagina2, 22);   // lines 1 to 22
    // The continued block goes straight on with loans; neither the customer line nor the column
    // titles are repeated.
    EXPECT_TRUE(p2[0].startsWith("ESTUFA"));
    EXPECT_EQ(p2[22], QString(84, '-'));
    EXPECT_EQ(p2[23], "Total de FORNO: 1");
    EXPECT_EQ(p2[24], "Total de ESTUFA: 80");
}

// Every field at its longest: no printed text runs into the next one or
// past the page's last column, no quantity, amount or date is cut.
TEST_F(RelatPosComodatosTeste, ValoresMaisLongosSemSobreposicao)
{
    const QString produto(54, QLatin1Char('P'));
    executar(principal(), "INSERT INTO CadProdComodTovaldine (PRODUTO) VALUES (:Par0)", {produto});
    // The largest 32-bit signed integer, ten digits, is the widest customer code an int can hold.
    // The temporary byte array behind constData() lives until the end of the full statement, so
    // the pointer stays valid during the call.
    cliente(2147483647, QString(54, QLatin1Char('N')).toUtf8().constData());
    comodato(2147483647, produto.toUtf8().constData(), 99999, QString(32, QLatin1Char('S')).toUtf8().constData(),
             QDate(2026, 3, 31), QString(54, QLatin1Char('D')).toUtf8().constData());
    comodato(2147483647, "FORNO", 99999, QString(32, QLatin1Char('S')).toUtf8().constData(), QDate(2026, 3, 31),
             QString(54, QLatin1Char('D')).toUtf8().constData());
    // comodato() writes JOAO as the seller who took the loan out, so the longest name has to be
    // set afterwards, on both rows at once.
    executar(principal(), "UPDATE CadClientesComodTovaldine SET VENDEDORLEVACONSIG = :Par0", {QString(54, QLatin1Char('L'))});
    venda(99999901, 2147483647, QString(54, QLatin1Char('N')).toUtf8().constData(), QDate(2026, 3, 31), "9999999,99");
    // Two equal sales keep the average at the full 9999999,99, so the amount in the customer line
    // stays at its widest.
    venda(99999902, 2147483647, QString(54, QLatin1Char('N')).toUtf8().constData(), QDate(2026, 3, 30), "9999999,99");
    ui::TextReport rd;
    ASSERT_TRUE(TRelatPosComodatos(principal()).Imprimir(f, rd));
    // Comparing with an empty vector, rather than testing for emptiness, makes gtest print the
    // layout faults found.
    EXPECT_EQ(FalhasRelatorioTexto(rd.Documento()), std::vector<std::string>{});
    EXPECT_TRUE(rd.Documento().PaginaContem(0, "2147483647"));
}

TEST_F(RelatPosComodatosTeste, TelaExigeSolicitacaoEProdutoEAbrePelaFabrica)
{
    // The screen has to be registered before telas::Criar can build it from its name.
    RegistrarTelaRelatPosComodatos();
    QWidget dono;
    QWidget* w = telas::Criar("TRelatPosComodatosForm1", &dono);
    auto* tela = qobject_cast<TRelatPosComodatosForm1*>(w);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->ComboBox2->count(), 4);
    EXPECT_EQ(tela->ComboBox2->itemText(0), "TODOS");
    EXPECT_EQ(tela->ComboBox2->itemText(1), "FORNO");
    EXPECT_EQ(tela->ComboBox1->currentText(), "");
    EXPECT_EQ(tela->DateTimePicker1->date().day(), 1);
    // Picks a solicitation and leaves the product box alone: one choice without the other brings
    // up the message, and no report is made.
    tela->ComboBox1->setCurrentIndex(0);
    tela->BitBtn1Click();
    EXPECT_EQ(msgs.last(), QString::fromUtf8("É necessário selecionar a SOLICITAÇÃO e o CONSIGNADO"));
    EXPECT_EQ(relatorios.total(), 0);
    delete tela;
}

} // namespace
