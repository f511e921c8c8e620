// Sellers' and attendants' balance: the products of the period summed per
// product for the seller's customers or the attendant's orders, the payment
// form filter, the printed columns and totals, and the TXT file's name.
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/LayoutImpressao.h"
#include "closing/BalancoPessoas.h"
#include "closing/BalancoPessoasForm.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "shell/Telas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Runs the sellers' and the attendants' balance against a test database, from the stored sales to
// the printed page and the two screens. A test inserts customers, sales and items, fills the
// shared filter f, and calls Localizar, which writes the summed products to a list in the local
// database. Itens reads that list back and Imprimir prints it, so a test that expects rows on
// paper must call Localizar first. The printed pages end up in relatorios, where the tests compare
// them line by line and column by column.
Currency n(const char* t) { return *Currency::parse(t); }

class BalancoTeste : public FechamentoFixture {
protected:
    // Replaces the base list instead of adding to it, so a script that these tests need must be
    // named here even when the base class has it.
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_orders.sql", "main_products_screens.sql"}; }

    void SetUp() override
    {
        FechamentoFixture::SetUp();
        // The TXT path is built from the install root, so the root moves to a temporary folder
        // before a test prints to a file.
        paths::setInstallRoot(TempPath("Orlavo"));
        // Both ends of the period count: sales of 2 and 31 March are summed below, one of 1 April
        // is not.
        f.dataInicial = QDate(2026, 3, 1);
        f.dataFinal = QDate(2026, 3, 31);
    }
    // The seller is stored by name in the customer's row and the sale carries none, so a sale
    // counts for whoever is its customer's seller at the time of the search. The payment form
    // comes from this row too.
    void cliente(int cod, const char* vendedor, const char* forma)
    {
        executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, FORMAPAGTO) "
                              "VALUES (:Par0, :Par1, :Par2)", {cod, vendedor, forma});
    }
    // Writes the sale without items; item adds them under the same number. The attendant is kept
    // in a table apart from the sale.
    void venda(int numero, int cli, const QDate& saida, const char* situacao = "PD", int atendente = 0)
    {
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATASAIDA, SITUACAO) "
                              "VALUES (:Par0, :Par1, :Par2, :Par3)", {numero, cli, saida, situacao});
        // Zero means a sale without an attendant: no link row is written.
        if (atendente)
            executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE) VALUES (:Par0, :Par1)",
                     {numero, atendente});
    }
    // Amounts are given as text with a decimal comma, such as "2,5". A text that is no number must
    // not be passed, because n dereferences the parse result unchecked. Items of one order take
    // different lanc numbers.
    void item(int numero, int lanc, const char* grupo, const char* produto, const char* qtde, const char* total = "0")
    {
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, QUANTIDADE, "
                              "VALORTOTALITEM) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {numero, lanc, grupo, produto, n(qtde), n(total)});
    }
    // Flattens each row to "group|product|quantity|total" in list order, so comparing two lists
    // checks the sorting as well as the sums. The numbers come without padding zeros: 12,5 and not
    // 12,50.
    QStringList itens(TBalancoPessoas& b)
    {
        QStringList r;
        for (const ItemBalanco& i : b.Itens())
            r << i.codGrupo + "|" + i.codProduto + "|" + db::Value(i.quantidade).toString() + "|"
                    + db::Value(i.valorTotal).toString();
        return r;
    }
    // Joins the lines of all pages into one list. A page has 70 lines, so line index k of the
    // second page is found at 70 + k.
    QStringList imprimir(TBalancoPessoas& b, const QString& txt = {}, int* paginas = nullptr)
    {
        ui::TextReport rd;
        b.Imprimir(f, rd, txt);
        // The capture keeps earlier reports, so this helper fits one print per test; a second call
        // would find two.
        EXPECT_EQ(relatorios.visualizados.size(), 1u);
        QStringList l;
        for (int i = 0; i < rd.Documento().Paginas(); ++i) l << rd.Documento().Grade(i);
        if (paginas) *paginas = rd.Documento().Paginas();
        return l;
    }

    FiltroBalanco f;
};

TEST_F(BalancoTeste, VendedorSomaPorProdutoOsPedidosDosClientesAtuais)
{
    cliente(35501, "ANA", "BOLETO");
    cliente(35502, "ANA", "PIX");
    cliente(35503, "BETO", "PIX");
    // The row's presence is what keeps a product out: NAOSOMAR is FALSE here and the 50 units of
    // 35599 are still not listed.
    executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO, NAOSOMAR) VALUES ('10', '35599', FALSE)");
    venda(35501, 35501, QDate(2026, 3, 2));
    venda(35502, 35502, QDate(2026, 3, 31), "PDC");   // cancelled: counts as well
    venda(35503, 35503, QDate(2026, 3, 5));           // another seller's customer
    venda(35504, 35501, QDate(2026, 4, 1));           // after the period
    item(35501, 1, "20", "35502", "3");
    item(35501, 2, "10", "35501", "10");
    item(35501, 3, "10", "35599", "50");              // kept out of sums: never listed
    item(35502, 1, "10", "35501", "2,5");
    item(35503, 1, "10", "35501", "100");
    item(35504, 1, "10", "35501", "100");
    f.pessoa = {35501, "ANA"};
    TBalancoPessoas b(BalancoVendedores(), principal(), local());
    b.Localizar(f);
    // Product 35501 adds 10 from the first order and 2,5 from the cancelled one, giving 12,5. The
    // two sales of 100 stay out, one for its seller and one for its date. Group 10 comes first
    // although group 20 was entered before it.
    EXPECT_EQ(itens(b), QStringList({"10|35501|12,5|0", "20|35502|3|0"}));

    const QString txt = paths::installRoot() + "/TXT/" + b.NomeArquivoTXT(f);
    // The name is built from the kind of balance, the person and both dates as day, month and year
    // without separators.
    EXPECT_EQ(b.NomeArquivoTXT(f), "BalancoVendedor_ANA_01032026_31032026.TXT");
    const QStringList l = imprimir(b, txt);
    EXPECT_EQ(l[0], QString::fromUtf8("Balanco de Vendedores"));
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Vendedor: ANA");
    EXPECT_EQ(l[3], QString(84, '-'));
    EXPECT_EQ(l[4], "     CODIGO DO GRUPO     |     CODIGO DO PRODUTO     |  QUANTIDADE");
    EXPECT_EQ(l[5], QString(84, '-'));
    // Quantities are aligned on the right: "12,5" starts at column 63 and "3" at column 66, so
    // both end at 66.
    EXPECT_EQ(l[6], em({{1, "10"}, {26, "|"}, {27, "35501"}, {54, "|"}, {63, "12,5"}}));
    EXPECT_EQ(l[7], em({{1, "20"}, {26, "|"}, {27, "35502"}, {54, "|"}, {66, "3"}}));
    EXPECT_EQ(l[8], "");
    // The TXT folder was missing: it is created.
    QFile arquivo(txt);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().contains("Vendedor: ANA"));
}

// Both balances with the longest codes, person's name and the largest
// quantities and amounts: no printed text runs into the next one or past the
// page's last column, no number is cut.
TEST_F(BalancoTeste, ValoresMaisLongosSemSobreposicao)
{
    const QString vendedor(54, QLatin1Char('V'));
    executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, FORMAPAGTO) VALUES (:Par0, :Par1, :Par2)",
             {35501, vendedor, QString(36, QLatin1Char('F'))});
    // Both sales also get an attendant, so the same rows feed the seller's case and the
    // attendant's.
    venda(35501, 35501, QDate(2026, 3, 2), "PD", 35520);
    venda(35502, 35501, QDate(2026, 3, 3), "PD", 35520);
    const QString grupo(16, QLatin1Char('G'));
    // Each of the two products appears in both orders, so the printed sums are twice the stored
    // values: 99999,9998 units and 9999999,98 in money per product. The attendants' total line
    // adds both products and is wider still.
    for (int v : {35501, 35502})
        for (int l = 1; l <= 2; ++l)
            executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, QUANTIDADE, "
                                  "VALORTOTALITEM) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                     {v, l, grupo, QString(29, QLatin1Char('0' + l)) + QLatin1Char('P'), n("49999,9999"),
                      n("4999999,99")});
    const struct { bool vendedores; } casos[] = {{true}, {false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vendedores ? "vendedores" : "atendentes");
        // The code changes with the balance, customer data for one and attendant 35520 for the
        // other, while the long name stays the same to test the heading.
        f.pessoa = {c.vendedores ? 35501 : 35520, vendedor};
        f.formaPagto = "TODOS";
        TBalancoPessoas b(c.vendedores ? BalancoVendedores() : BalancoAtendentes(), principal(), local());
        b.Localizar(f);
        // Prints directly because imprimir accepts only one captured report, and this loop makes
        // two.
        ui::TextReport rd;
        b.Imprimir(f, rd, {});
        EXPECT_EQ(FalhasRelatorioTexto(rd.Documento()), std::vector<std::string>{});
        // Proves that the rows were printed; an empty page would pass the overlap check as well.
        EXPECT_TRUE(rd.Documento().PaginaContem(0, grupo));
    }
}

TEST_F(BalancoTeste, AtendenteFiltraPelaFormaDePagamentoDoCliente)
{
    cliente(35501, "ANA", "PIX");
    // Stored in lower case on purpose: the BOLETO case below must still find this customer.
    cliente(35502, "ANA", "boleto");
    venda(35501, 35501, QDate(2026, 3, 2), "PD", 35520);
    venda(35502, 35502, QDate(2026, 3, 3), "PD", 35520);
    venda(35503, 35501, QDate(2026, 3, 3), "PD", 35521);   // another attendant
    venda(0, 35501, QDate(2026, 3, 4), "PD", 35520);       // no order number: skipped
    item(35501, 1, "10", "35501", "1000", "2345,5");
    item(35502, 1, "10", "35501", "2", "4,5");
    item(35502, 2, "10", "35502", "1", "1");
    item(35503, 1, "10", "35501", "7", "7");
    item(0, 1, "10", "35501", "9", "9");
    f.pessoa = {35520, "CARLA"};
    TBalancoPessoas b(BalancoAtendentes(), principal(), local());

    const struct { const char* forma; QStringList esperado; } casos[] = {
        {"TODOS", {"10|35501|1002|2350", "10|35502|1|1"}},
        {"PIX", {"10|35501|1000|2345,5"}},
        {"BOLETO", {"10|35501|2|4,5", "10|35502|1|1"}},
        {"CHEQUE", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        f.formaPagto = c.forma;
        // The same object searches again for each case, so every search must replace the previous
        // list and not add to it.
        b.Localizar(f);
        EXPECT_EQ(itens(b), c.esperado);
    }

    // The last case left the list empty, so it is filled again before printing.
    f.formaPagto = "TODOS";
    b.Localizar(f);
    EXPECT_EQ(b.NomeArquivoTXT(f), "BalancoAtendentes_CARLA_01032026_31032026.TXT");
    const QStringList l = imprimir(b);
    EXPECT_EQ(l[0], "Balanco de Atendentes");
    EXPECT_EQ(l[2], "Atendente: CARLA");
    EXPECT_EQ(l[4], "     CODIGO DO GRUPO     |    CODIGO DO PRODUTO    |QUANTIDADE|       TOTAL");
    // In this balance quantities print with two decimals. They end at column 67, before the bar at
    // 68, and amounts end at column 80.
    EXPECT_EQ(l[6], em({{1, "10"}, {27, "|"}, {28, "35501"}, {54, "|"}, {60, "1.002,00"}, {68, "|"}, {73, "2.350,00"}}));
    EXPECT_EQ(l[7], em({{1, "10"}, {27, "|"}, {28, "35502"}, {54, "|"}, {64, "1,00"}, {68, "|"}, {77, "1,00"}}));
    EXPECT_EQ(l[8], QString(84, '-'));
    // The totals add the two rows above: 1002 + 1 units and 2350 + 1 in money.
    EXPECT_EQ(l[9], em({{60, "1.003,00"}, {68, "|"}, {73, "2.351,00"}}));
    EXPECT_EQ(l[10], "");
}

// Without a search there are no rows to print. The heading block still comes out, and the line
// after its second rule is blank.
TEST_F(BalancoTeste, ImprimirAntesDeLocalizarSoCabecalho)
{
    f.pessoa = {35501, "ANA"};
    TBalancoPessoas b(BalancoVendedores(), principal(), local());
    const QStringList l = imprimir(b);
    EXPECT_EQ(l[5], QString(84, '-'));
    EXPECT_EQ(l[6], "");
}

TEST_F(BalancoTeste, NomeDaPessoaComBarrasNaoSaiDaPastaTXT)
{
    f.pessoa = {35501, "../../ANA/X"};
    TBalancoPessoas b(BalancoVendedores(), principal(), local());
    // Each slash becomes an underscore and each pair of dots a single dot, so "../../ANA/X" turns
    // into "._._ANA_X". The result holds no path separator and stays one file name inside the TXT
    // folder.
    EXPECT_EQ(b.NomeArquivoTXT(f), "BalancoVendedor_._._ANA_X_01032026_31032026.TXT");
}

TEST_F(BalancoTeste, QuebraDePaginaRepeteCabecalho_TotaisQueNaoCabemVaoParaAProximaPagina)
{
    cliente(35501, "ANA", "PIX");
    venda(35501, 35501, QDate(2026, 3, 2), "PD", 35520);
    // The temporary byte array lives until the whole call has ended, so the pointer handed to item
    // stays valid while it is used.
    for (int i = 0; i < 63; ++i) item(35501, i + 1, "10", QString::number(35600 + i).toUtf8().constData(), "1", "1");
    f.pessoa = {35520, "CARLA"};
    f.formaPagto = "TODOS";
    TBalancoPessoas b(BalancoAtendentes(), principal(), local());
    b.Localizar(f);
    int paginas = 0;
    const QStringList l = imprimir(b, {}, &paginas);
    // Stops here on any other page count, because the indexes from 70 on would lie outside the
    // list.
    ASSERT_EQ(paginas, 2);
    EXPECT_TRUE(l[68].startsWith("10"));                   // the 63rd row, on line 69
    EXPECT_EQ(l[69], "");                                  // no rule left at the foot of the page
    EXPECT_EQ(l[70], "Balanco de Atendentes");             // page 2 repeats the heading block
    EXPECT_EQ(l[70 + 6], QString(84, '-'));
    EXPECT_EQ(l[70 + 7], em({{63, "63,00"}, {68, "|"}, {76, "63,00"}}));
}

TEST_F(BalancoTeste, SessentaEQuatroLinhasDeVendedorQuebramDepoisDaLinha69)
{
    cliente(35501, "ANA", "PIX");
    venda(35501, 35501, QDate(2026, 3, 2));
    for (int i = 0; i < 64; ++i) item(35501, i + 1, "10", QString::number(35600 + i).toUtf8().constData(), "1");
    f.pessoa = {35501, "ANA"};
    TBalancoPessoas b(BalancoVendedores(), principal(), local());
    b.Localizar(f);
    int paginas = 0;
    const QStringList l = imprimir(b, {}, &paginas);
    ASSERT_EQ(paginas, 2);
    EXPECT_TRUE(l[68].contains("35662"));
    EXPECT_EQ(l[70 + 2], "Vendedor: ANA");
    EXPECT_TRUE(l[70 + 6].contains("35663"));
}

// Two products are needed here: with a single one the rewrite would finish before the trigger
// could stop it.
TEST_F(BalancoTeste, FalhaAoGravarNaoDeixaListaPelaMetade)
{
    cliente(35501, "ANA", "PIX");
    venda(35501, 35501, QDate(2026, 3, 2));
    item(35501, 1, "10", "35501", "1");
    item(35501, 2, "10", "35502", "1");
    f.pessoa = {35501, "ANA"};
    TBalancoPessoas b(BalancoVendedores(), principal(), local());
    b.Localizar(f);
    ASSERT_EQ(b.Itens().size(), 2u);
    // The rewrite fails after its first row.
    executar(local(), "CREATE TRIGGER falha_segunda BEFORE INSERT ON ListaItens "
                      "WHEN (SELECT COUNT(*) FROM ListaItens) > 0 "
                      "BEGIN SELECT RAISE(ABORT, 'falha simulada na gravação'); END");
    // The trigger lets a row into an empty list only. The rewrite clears the list, inserts its
    // first row and is stopped at the second, so keeping the old list means undoing both the
    // clearing and that insert.
    EXPECT_THROW(b.Localizar(f), std::exception);
    EXPECT_EQ(b.Itens().size(), 2u);   // the previous list stands
}

TEST_F(BalancoTeste, TelasAbremPelaFabricaEValidam)
{
    // NULL in INATIVO counts as active, so CARLA is the one attendant offered below.
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA, INATIVO) "
                          "VALUES (35520, 'CARLA', 1, NULL)");
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA, INATIVO) "
                          "VALUES (35521, 'ALICE', 1, 'S')");
    // The factory creates these screens by name, so they are registered before the first Criar.
    RegistrarTelasBalanco();
    std::unique_ptr<QWidget> v(telas::Criar("TBalancoVendedoresForm1"));
    auto* vend = qobject_cast<TBalancoVendedoresForm1*>(v.get());
    ASSERT_TRUE(vend);
    const QDate hoje = QDate::currentDate();
    // The screens open on the whole current month: in February 2026 that would be the 1st to the
    // 28th.
    EXPECT_EQ(vend->DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(vend->DateTimePicker2->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    vend->BitBtn1Click();
    EXPECT_EQ(msgs.last(), QString::fromUtf8("É necessário selecionar o vendedor!"));

    std::unique_ptr<QWidget> a(telas::Criar("TBalancoAtendentesForm1"));
    auto* atend = qobject_cast<TBalancoAtendentesForm1*>(a.get());
    ASSERT_TRUE(atend && atend->ComboBox1);
    ASSERT_EQ(atend->DBLookupComboBox1->count(), 1);   // the inactive one is not listed
    atend->BitBtn1Click();
    EXPECT_EQ(msgs.last(), QString::fromUtf8("É necessário selecionar um(a) atendente!"));
    // The checks run in a fixed order, attendant before payment form, so choosing the attendant
    // brings up the next message.
    atend->DBLookupComboBox1->setCurrentIndex(0);
    atend->BitBtn1Click();
    EXPECT_EQ(msgs.last(), QString::fromUtf8("É necessário selecionar a forma de pagamento!"));
    atend->ComboBox1->setCurrentText("todos");
    atend->BitBtn1Click();
    EXPECT_EQ(msgs.shown.size(), 3u);
    atend->BitBtn2Click();
    EXPECT_EQ(relatorios.visualizados.size(), 1u);
}

} // namespace
