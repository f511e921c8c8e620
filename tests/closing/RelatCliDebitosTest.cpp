// Customers in debt: which orders of the period are open and with what
// balance, the filters, the local tables written as one unit, the list on
// the text printer with its customer blocks kept whole on a page, and the screen.
#include "FechamentoFixture.h"
#include "LinhaEsperada.h"
#include "support/CasosSaldoAberto.h"
#include "support/LayoutImpressao.h"
#include "support/ScriptedInteractions.h"
#include "closing/RelatCliDebitos.h"
#include "closing/RelatCliDebitosForm.h"
#include "platform/ui/TextReport.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/Telas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Seeds customers, orders and installments in the main database, runs the debt search over them
// and checks what comes out. Localizar(f) produces the rows, the totals and the local tables;
// tabela() reads the rows back as text, and Imprimir lays the same result out in pages. A search
// therefore has to come before a check or a printout, and has to be repeated after the filter or
// the data changes. The last two tests drive the screen over the same tables instead of calling
// the report class directly.
class RelatCliDebitosTeste : public FechamentoFixture {
protected:
    test::ScriptedInteractions interacoes;
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql", "main_loans.sql"};
    }

    void SetUp() override
    {
        FechamentoFixture::SetUp();
        // The default issue date of venda(), 5 March, falls inside this period, so an order is in
        // range unless a test passes another date; 1 April is the first day outside.
        f.dataInicial = QDate(2026, 3, 1);
        f.dataFinal = QDate(2026, 3, 31);
    }
    // The client chooser is a static hook of the form, and the lambda put there captures locals of
    // a test by reference. It is cleared here, also after a failed assertion, so that no later
    // test calls into a stack frame that is gone.
    void TearDown() override
    {
        TRelatCliDebitosForm1::EscolherCliente = nullptr;
        FechamentoFixture::TearDown();
    }

    // A customer takes two rows: the status that the active or inactive filter looks at, and the
    // details with the seller and the payment form. The form is stored as a text, which the list
    // shows, and as a number, which the filter compares, so a test must keep the two in step.
    void cliente(int cod, const char* status, const char* vendedor = "JOAO", const char* forma = "BOLETO", int idForma = 1)
    {
        executar(principal(), "INSERT INTO CadClientesStatus (CODCLIENTE, STATUS) VALUES (:Par0, :Par1)", {cod, status});
        executar(principal(),
                 "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, FORMAPAGTO, IDFORMAPAGTO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3)",
                 {cod, vendedor, forma, idForma});
    }
    // The order leaves one day after its issue. The two dates differ on purpose in the checks: an
    // order issued on 5 March is printed with 06/03/2026, the departure date. Amounts are texts
    // with a decimal comma and must parse, because the result is dereferenced without a test.
    void venda(int numero, int cli, const char* total, const QDate& emissao = QDate(2026, 3, 5),
               const char* situacao = "PD")
    {
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, TOTALGERAL, SITUACAO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)",
                 {numero, cli, QStringLiteral("CLIENTE %1").arg(cli), emissao, emissao.addDays(1),
                  *Currency::parse(total), situacao});
    }
    // With the defaults the installment is fully open: flag N and nothing paid. The two arguments
    // can disagree, which lets a test settle an installment by the flag or by the paid value
    // separately.
    void parcela(int venda, int cli, const char* fat, const char* valor, const char* pago = "N",
                 const char* valorPagto = "0")
    {
        executar(principal(),
                 "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, VALORFAT, VALORPAGTO, PAGO) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {venda, cli, fat, *Currency::parse(valor), *Currency::parse(valorPagto), pago});
    }
    // The entry number runs on over the whole test and is not restarted per customer, so two loans
    // do not share a number and a later call gets the higher one.
    void comodato(int cli, const char* produto)
    {
        executar(principal(),
                 "INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO, MARCA) "
                 "VALUES (:Par0, :Par1, :Par2, 'WICTORY')",
                 {cli, ++lanc, produto});
    }
    // An order of one open installment of its whole value.
    void pedidoAberto(int numero, int cli, const char* total)
    {
        venda(numero, cli, total);
        parcela(numero, cli, "1", total);
    }

    // One text per row, in the order the search returned them, so comparing lists checks the order
    // as well. The four texts go into a single arg() call, which replaces them at once; a percent
    // sign inside a name would not be taken for a further placeholder.
    QStringList tabela(TRelatCliDebitos& r)
    {
        QStringList out;
        for (const LinhaCliDebito& l : r.Linhas())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(l.numeroVenda)
                       .arg(l.numeroCli)
                       .arg(l.nome, l.vendedor, QString::fromStdString(l.totalGeral.format(2)), l.formaPagto);
        return out;
    }

    QStringList paginas(const ui::TextReport& rd)
    {
        QStringList out;
        for (int p = 0; p < rd.Documento().Paginas(); ++p) out << rd.Documento().Grade(p).join('\n');
        return out;
    }

    FiltroCliDebitos f;
    int lanc = 0;
};

// Puts one order for each way a balance can arise under customer 10, so that a wrong rule shows up
// both as a wrong row and as a wrong total. Customer 11 is kept apart by the status filter until
// the second search.
TEST_F(RelatCliDebitosTeste, SelecaoDosDebitosPorSaldoCompartilhadoDoPedido)
{
    cliente(10, "ATIVO");
    cliente(11, "INATIVO", "MARIA", "DINHEIRO", 2);
    // Two open installments: both enter the order's open balance.
    venda(101, 10, "150");
    parcela(101, 10, "1", "100");
    parcela(101, 10, "2", "50");
    // The same installment twice counts once.
    venda(102, 10, "80");
    parcela(102, 10, "1", "80");
    parcela(102, 10, "1", "80");
    // Paid by its flag, and paid by its value: not listed.
    venda(103, 10, "90");
    parcela(103, 10, "1", "90", "S", "90");
    venda(104, 10, "40");
    parcela(104, 10, "1", "40", "N", "40");
    // Partly paid: what is left.
    venda(105, 10, "100");
    parcela(105, 10, "1", "100", "N", "30");
    // A cancelled order and an order issued after the period are not listed.
    venda(106, 10, "70", QDate(2026, 3, 5), "PDC");
    parcela(106, 10, "1", "70");
    venda(107, 10, "70", QDate(2026, 4, 1));
    parcela(107, 10, "1", "70");
    // The balance never exceeds the order's total.
    venda(108, 10, "60", QDate(2026, 3, 9), "PNF");
    parcela(108, 10, "1", "100");
    // An inactive customer's debt.
    pedidoAberto(109, 11, "25");

    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    // Order 101 owes 100 + 50 = 150, 102 owes 80 once, 105 owes 100 - 30 = 70, and 108 is held to
    // its total of 60 although its installment is 100. Together they make the 360,00 and the 4
    // orders checked below.
    EXPECT_EQ(tabela(r), (QStringList{"101|10|CLIENTE 10|JOAO|150,00|BOLETO", "102|10|CLIENTE 10|JOAO|80,00|BOLETO",
                                      "105|10|CLIENTE 10|JOAO|70,00|BOLETO", "108|10|CLIENTE 10|JOAO|60,00|BOLETO"}));
    EXPECT_EQ(r.TextoTotalCliente(10), QString::fromUtf8("Total em Débito: 360,00"));
    EXPECT_EQ(r.TextoTotais(), "| Total Geral: 360,00 | Total de Pedidos em Aberto: 4");

    // The flag switches between the two groups and does not add the inactive ones to the active.
    // The sums table is read directly to show that the second search replaced the row of customer
    // 10 instead of adding to it.
    f.ativos = false;
    r.Localizar(f);
    EXPECT_EQ(tabela(r), QStringList{"109|11|CLIENTE 11|MARIA|25,00|DINHEIRO"});
    EXPECT_EQ(r.TextoTotais(), "| Total Geral: 25,00 | Total de Pedidos em Aberto: 1");
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli FROM RelatCliDebitosSoma"), QStringList{"11"});
}

// An installment paid above its bill owes nothing and never offsets another.
TEST_F(RelatCliDebitosTeste, SaldosDaTabelaDeCasosContraASomaAMao_FalhaCorrigida)
{
    cliente(10, "ATIVO");
    QStringList esperadas;
    // Cases that owe nothing are seeded too but expected to be absent, so the list proves both the
    // balance and the exclusion. The comparison is ordered: the case table has to be in the order
    // in which the report lists its rows.
    for (const CasoSaldoAberto& k : CasosSaldoAberto()) {
        venda(k.numeroVenda, 10, k.totalGeral);
        for (const ParcelaSaldo& p : k.parcelas) parcela(k.numeroVenda, 10, p.numeroFat, p.valorFat, p.pago, p.valorPagto);
        if (*Currency::parse(k.deve) > Currency())
            esperadas << QStringLiteral("%1|10|CLIENTE 10|JOAO|%2|BOLETO")
                             .arg(k.numeroVenda)
                             .arg(QString::fromStdString(Currency::parse(k.deve)->format(2)));
    }
    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    EXPECT_EQ(tabela(r), esperadas);
    // The total comes from a constant kept beside the cases, not from adding the expected rows
    // here, so a wrong amount in one case cannot cancel itself out on both sides.
    EXPECT_EQ(r.TextoTotalCliente(10),
              QString::fromUtf8("Total em Débito: ") + QString::fromStdString(Currency::parse(kTotalSaldoAberto)->format(2)));
}

TEST_F(RelatCliDebitosTeste, VendaCanceladaNaBaixaNaoEDebito_FalhaCorrigida)
{
    cliente(10, "ATIVO");
    // Cancelled in the settlement: its billing row "C", the sale still "PD".
    venda(301, 10, "100");
    // The sale itself still looks open, with an unpaid 100, so the flag of the installment is what
    // has to keep it out. The 90 of order 302 is then the whole debt: 301 may appear neither in
    // the rows, nor in the total, nor in the count.
    parcela(301, 10, "1", "100", "C");
    pedidoAberto(302, 10, "90");
    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    EXPECT_EQ(tabela(r), QStringList{"302|10|CLIENTE 10|JOAO|90,00|BOLETO"});
    EXPECT_EQ(r.TextoTotalCliente(10), QString::fromUtf8("Total em Débito: 90,00"));
    EXPECT_EQ(r.TextoTotais(), "| Total Geral: 90,00 | Total de Pedidos em Aberto: 1");
}

TEST_F(RelatCliDebitosTeste, FiltrosPorClienteVendedorEFormaDePagamento)
{
    cliente(10, "ATIVO", "JOAO", "BOLETO", 1);
    cliente(11, "ATIVO", "MARIA", "BOLETO", 1);
    cliente(12, "ATIVO", "MARIA", "DINHEIRO", 2);
    pedidoAberto(201, 10, "10");
    pedidoAberto(202, 11, "20");
    pedidoAberto(203, 12, "30");
    TRelatCliDebitos r(principal(), local());
    // Reads the rows at the moment of the call, so the same lambda serves after each new search.
    const auto vendas = [&] {
        QStringList out;
        for (const LinhaCliDebito& l : r.Linhas()) out << QString::number(l.numeroVenda);
        return out;
    };
    r.Localizar(f);
    EXPECT_EQ(vendas(), (QStringList{"201", "202", "203"}));
    // The filter object is kept between searches, so conditions add up: MARIA gives 202 and 203,
    // and MARIA with payment form 2 leaves 203.
    f.vendedor = QStringLiteral("MARIA");
    r.Localizar(f);
    EXPECT_EQ(vendas(), (QStringList{"202", "203"}));
    f.idFormaPagto = 2;
    r.Localizar(f);
    EXPECT_EQ(vendas(), QStringList{"203"});
    // The seller is cleared before the customer is set, so the last search combines customer 11
    // with payment form 1 and nothing else.
    f.vendedor.clear();
    f.cliente = 11;
    f.idFormaPagto = 1;
    r.Localizar(f);
    EXPECT_EQ(vendas(), QStringList{"202"});
}

// Makes a second search fail half way and checks that the local tables still hold the first one
// complete. Were the rows written without one enclosing unit, the failure would leave customer 10
// alone in them.
TEST_F(RelatCliDebitosTeste, FalhaNaPesquisaDeixaAPesquisaAnterior)
{
    cliente(10, "ATIVO");
    cliente(11, "ATIVO");
    pedidoAberto(301, 10, "10");
    pedidoAberto(302, 11, "20");
    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    ASSERT_EQ(r.Linhas().size(), 2u);
    // Without its installment, order 302 would no longer be found. Seeing it in the tables
    // afterwards shows that the old rows came back, and not that the new search happened to write
    // the same ones.
    executar(principal(), "DELETE FROM CtrlFaturamento WHERE NUMEROVENDA = 302");
    // The second customer fails after the first one's order was written.
    EXPECT_THROW(r.Localizar(f,
                             [](int feitos) {
                                 if (feitos == 1) throw std::runtime_error("falha");
                             }),
                 std::runtime_error);
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda FROM RelatCliDebitos ORDER BY NumeroVenda"),
              (QStringList{"301", "302"}));
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli FROM RelatCliDebitosSoma ORDER BY NumeroCli"), (QStringList{"10", "11"}));
}

// Checks the printed page line by line. The first loaned product shares the line of the order and
// the next ones follow below it, and the products are repeated for each order of the customer.
TEST_F(RelatCliDebitosTeste, ListagemComProdutosAoLadoETotais)
{
    cliente(10, "ATIVO", "JOAO", "BOLETO 28 DIAS");
    cliente(11, "ATIVO", "JOAO", "PIX");
    pedidoAberto(401, 10, "150");
    pedidoAberto(402, 10, "80");
    pedidoAberto(403, 11, "1234,5");
    comodato(10, "FORNO WICTORY GRANDE 220V");
    comodato(10, "ESTUFA");
    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    ui::TextReport rd;
    ASSERT_TRUE(r.Imprimir(f, rd));
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    ASSERT_EQ(rd.Documento().Paginas(), 1);
    const QStringList l = rd.Documento().Grade(0);
    EXPECT_EQ(rd.Documento().perfil.TamanhoQteLinhas, 70);
    EXPECT_EQ(rd.Documento().perfil.TamanhoQteColunas, 84);
    EXPECT_EQ(l[0], "Listagem de Clientes em Debito - Vendedor JOAO");
    EXPECT_EQ(l[1], "Periodo de 01/03/2026 ate 31/03/2026 | Clientes Ativos");
    EXPECT_EQ(l[2], QString(84, '-'));
    EXPECT_EQ(l[3], em({{1, "Cod Cliente"}, {12, "|"}, {17, "Fantasia"}, {29, "|"}, {30, "Dt  Entr"}, {37, "|"},
                        {38, "Vl Ped"}, {44, "|"}, {49, "Consignado"}, {63, "|"}, {64, "VL Total"}, {72, "|"},
                        {73, "Forma Pagto"}}));
    EXPECT_EQ(l[4], QString(84, '-'));
    // The product is cut to 18 characters, columns 45 to 62, which keeps it clear of the separator
    // at 63 in the heading. Amounts are aligned on the right: 150,00 from 65 and 80,00 from 66
    // both end at 70.
    EXPECT_EQ(l[5], em({{1, "10"}, {12, "|"}, {13, "CLIENTE 10"}, {29, "|"}, {30, "06/03/2026"}, {45, "FORNO WICTORY GRAN"},
                        {65, "150,00"}, {72, "|"}, {73, "BOLETO 28 D"}}));
    EXPECT_EQ(l[6], em({{45, "ESTUFA"}}));
    // The customer's total ends before column 84 on the line of its last order.
    EXPECT_EQ(l[7], em({{1, "10"}, {12, "|"}, {13, "CLIENTE 10"}, {29, "|"}, {30, "06/03/2026"}, {45, "FORNO WICTORY GRAN"},
                        {66, "80,00"}, {72, "|"}, {73, "BOLETO 28 D"}, {78, "230,00"}}));
    // The customer's total, 150 + 80 = 230,00, stands on the order's line above and not on this
    // product line, although the product is the last line of the block.
    EXPECT_EQ(l[8], em({{45, "ESTUFA"}}));
    EXPECT_EQ(l[9], em({{1, "11"}, {12, "|"}, {13, "CLIENTE 11"}, {29, "|"}, {30, "06/03/2026"},
                        {64, "1234,50"}, {72, "|"}, {73, "PIX"}}));
    // The last customer's total at the same column as the others.
    EXPECT_EQ(l[10], em({{77, "1234,50"}}));
    EXPECT_EQ(l[11], QString(84, '-'));
    // 230,00 + 1234,50 = 1464,50. This line and the next are aligned on the right at column 82: 20
    // characters from 63 and 29 from 54.
    EXPECT_EQ(l[12], em({{63, "Total Geral: 1464,50"}}));
    EXPECT_EQ(l[13], em({{54, "Total de Pedidos em Aberto: 3"}}));
    EXPECT_EQ(l[14], "");
}

// The list with every field at its longest: no printed text runs into the
// next one or past column 84, no amount or date is cut.
TEST_F(RelatCliDebitosTeste, ListagemComValoresMaisLongosSemSobreposicao)
{
    const QString vendedor(54, QLatin1Char('V'));
    // The temporary made by toUtf8() lives until the end of the statement, so the pointer is valid
    // for the whole call. Storing it in a variable first would leave it dangling.
    cliente(1234567, "ATIVO", vendedor.toUtf8().constData(), "BOLETO BANCARIO EM 28 DIAS COM JUROS");
    cliente(7654321, "ATIVO", vendedor.toUtf8().constData(), "PIX NA ENTREGA DO PEDIDO AO CLIENTE");
    pedidoAberto(99999901, 1234567, "9999999,99");
    pedidoAberto(99999902, 1234567, "9999999,99");
    pedidoAberto(99999903, 7654321, "9999999,99");
    // There is no WHERE, so the long name replaces the one venda() wrote in all three orders.
    executar(principal(), "UPDATE Vendas SET NOME = :Par0", {QString(54, QLatin1Char('N'))});
    comodato(1234567, "FORNO WICTORY GRANDE TURBO A GAS COM PEDRA REFRAT 220V");
    TRelatCliDebitos r(principal(), local());
    r.Localizar(f);
    ui::TextReport rd;
    ASSERT_TRUE(r.Imprimir(f, rd));
    const ui::DocumentoRelatorio& doc = rd.Documento();
    // The layout check returns a list of faults, so a failure prints what collided. The two checks
    // below add that the amounts are there in full: 3 x 9999999,99 = 29999999,97.
    EXPECT_EQ(FalhasRelatorioTexto(doc), std::vector<std::string>{});
    EXPECT_TRUE(doc.PaginaContem(0, "Total Geral: 29999999,97"));
    EXPECT_TRUE(doc.PaginaContem(0, "9999999,99"));
}

// Leaves exactly one free line on page 1 and varies the height of the next block between one and
// two lines, the two sides of the decision to break the page.
TEST_F(RelatCliDebitosTeste, BlocoQueCabeNoFimDaPaginaOuComecaOutra)
{
    // 64 orders of customer 1 fill lines 6 to 69; customer 2 has one order
    // and `n` loaned products; customer 3, the last, one order and its total.
    for (int n : {1, 2}) {
        // Both rounds use the same order and customer numbers, so the rows of the first have to go
        // before the second is seeded. A table name cannot be a bound parameter, hence the text
        // replacement.
        for (const char* t : {"Vendas", "CtrlFaturamento", "CadClientesStatus", "CadClientesDetTovaldine",
                              "CadClientesComodTovaldine"})
            executar(principal(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        cliente(1, "ATIVO");
        cliente(2, "ATIVO");
        // A seller different from the others, so that the heading of page 2 tells which customer
        // opened the page.
        cliente(3, "ATIVO", "PEDRO");
        for (int v = 1; v <= 64; ++v) pedidoAberto(1000 + v, 1, "1");
        pedidoAberto(2001, 2, "2");
        for (int p = 1; p <= n; ++p) comodato(2, p == 1 ? "FORNO" : "ESTUFA");
        pedidoAberto(3001, 3, "3");
        TRelatCliDebitos r(principal(), local());
        r.Localizar(f);
        ui::TextReport rd;
        ASSERT_TRUE(r.Imprimir(f, rd));
        ASSERT_EQ(rd.Documento().Paginas(), 2);
        const QStringList p1 = rd.Documento().Grade(0);
        const QStringList p2 = rd.Documento().Grade(1);
        EXPECT_TRUE(p1[68].startsWith("1 ")) << p1[68].toStdString();
        EXPECT_TRUE(p1[68].endsWith("64,00")) << p1[68].toStdString();
        if (n == 1) {
            // Customer 2 fits on line 70; customer 3 and its total line do not.
            EXPECT_TRUE(p1[69].startsWith("2 "));
            EXPECT_EQ(p1[69].mid(44, 5), "FORNO");
            EXPECT_TRUE(p1[69].endsWith("2,00"));
            // The heading takes the seller from the customer that opens the page: PEDRO here, JOAO
            // in the other branch, where customer 2 comes first.
            EXPECT_EQ(p2[0], "Listagem de Clientes em Debito - Vendedor PEDRO");
            EXPECT_TRUE(p2[5].startsWith("3 "));
            EXPECT_EQ(p2[6], em({{80, "3,00"}}));
            EXPECT_EQ(p2[7], QString(84, '-'));
            // 64 + 2 + 3 = 69,00: the general total covers both pages.
            EXPECT_EQ(p2[8], em({{65, "Total Geral: 69,00"}}));
        } else {
            // Customer 2's two lines do not fit on line 70: its block opens page 2.
            EXPECT_EQ(p1[69], "");
            EXPECT_EQ(p2[0], "Listagem de Clientes em Debito - Vendedor JOAO");
            EXPECT_TRUE(p2[5].startsWith("2 "));
            EXPECT_EQ(p2[6], em({{45, "ESTUFA"}}));
            EXPECT_TRUE(p2[7].startsWith("3 "));
            EXPECT_EQ(p2[8], em({{80, "3,00"}}));
            EXPECT_EQ(p2[9], QString(84, '-'));
        }
    }
}

TEST_F(RelatCliDebitosTeste, TelaAbrePelaFabricaComAtivosOuInativosEPesquisaVazia)
{
    // The factory finds the screen by its name, so the registration has to come before
    // telas::Criar.
    RegistrarTelaRelatCliDebitos();
    executar(principal(), "INSERT INTO CadClientesDetFormaPagto (FORMAPAGTO) VALUES ('PIX')");
    executar(principal(), "INSERT INTO CadClientesDetFormaPagto (FORMAPAGTO) VALUES ('BOLETO')");
    QWidget dono;
    auto* tela = qobject_cast<TRelatCliDebitosForm1*>(telas::Criar("TRelatCliDebitosForm1", &dono));
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->DateTimePicker1->date().day(), 1);
    // The period opens on the whole current month. Adding a month to day 1 and taking one day off
    // gives its last day whatever its length, for instance 1 March, 1 April, 31 March.
    EXPECT_EQ(tela->DateTimePicker2->date(), tela->DateTimePicker1->date().addMonths(1).addDays(-1));
    EXPECT_TRUE(tela->CheckBox2->isChecked());
    EXPECT_FALSE(tela->CheckBox3->isChecked());
    // The two boxes exclude each other in both directions: ticking one clears the other, and
    // clearing it ticks the first again, so the screen is not left without a choice.
    tela->CheckBox3->setChecked(true);
    EXPECT_FALSE(tela->CheckBox2->isChecked());
    tela->CheckBox3->setChecked(false);
    EXPECT_TRUE(tela->CheckBox2->isChecked());
    ASSERT_EQ(tela->DBLookupComboBox1->count(), 2);
    // PIX was inserted first, so BOLETO at index 0 shows that the list is sorted. Index -1 means
    // that no payment form is preselected.
    EXPECT_EQ(tela->DBLookupComboBox1->itemText(0), "BOLETO");
    EXPECT_EQ(tela->DBLookupComboBox1->currentIndex(), -1);

    // The seller finder closed without a choice: everyone, nothing in debt.
    int finders = 0;
    // Answers the modal dialog in place of a user; 0 is the rejected result. The count proves that
    // the search did ask for a seller once.
    interacoes.dialogo = [&](QDialog&) {
        ++finders;
        return 0;
    };
    tela->BitBtn1Click();
    EXPECT_EQ(finders, 1);
    EXPECT_EQ(tela->Label2->text(), "| Total Geral: 0,00 | Total de Pedidos em Aberto: 0");
    // With an empty result both buttons do nothing, neither a report nor a message.
    tela->BitBtn2Click();
    tela->BitBtn3Click();
    EXPECT_EQ(relatorios.total(), 0);
    EXPECT_TRUE(msgs.texts().isEmpty());
    // The screen has a parent on the stack; deleting it here takes it out of the parent's
    // children, so it is not deleted a second time.
    delete tela;
}

TEST_F(RelatCliDebitosTeste, TelaListaOClienteEscolhidoEMostraSeusComodatosSemReentrada)
{
    cliente(10, "ATIVO");
    cliente(11, "ATIVO");
    pedidoAberto(501, 10, "10");
    pedidoAberto(502, 11, "20");
    comodato(11, "FORNO");
    comodato(11, "ESTUFA");
    QWidget dono;
    // Declared after its parent, so it is destroyed first. In the opposite order the parent would
    // try to delete an object that lives on the stack.
    TRelatCliDebitosForm1 tela(&dono);
    tela.DateTimePicker1->setDate(f.dataInicial);
    tela.DateTimePicker2->setDate(f.dataFinal);
    tela.CheckBox1->setChecked(true);
    // While the search runs, a second search and closing the screen are refused.
    int escolhas = 0;
    // Starts as true so that a false afterwards can only come from the refused close().
    bool fechou = true;
    TRelatCliDebitosForm1::EscolherCliente = [&](QWidget*) {
        ++escolhas;
        // Runs inside the first search, which is waiting for the customer. If this call were
        // accepted it would open the chooser again, and the count below would pass 1.
        tela.BitBtn1Click();
        fechou = tela.close();
        return std::optional<int>(11);
    };
    tela.BitBtn1Click();
    EXPECT_EQ(escolhas, 1);
    EXPECT_FALSE(fechou);
    // The lock is released once the search ends; a button left disabled would block the next
    // search.
    EXPECT_TRUE(tela.BitBtn1->isEnabled());
    ASSERT_NE(tela.DBGrid1->model(), nullptr);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Número Venda"));
    ASSERT_NE(tela.DBGrid2->model(), nullptr);
    // The second grid follows the customer of the order found: the two loaned products of customer
    // 11.
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 2);
    EXPECT_EQ(tela.Label1->text(), QString::fromUtf8("Total em Débito: 20,00"));
    EXPECT_EQ(tela.Label2->text(), "| Total Geral: 20,00 | Total de Pedidos em Aberto: 1");
    tela.BitBtn2Click();
    EXPECT_EQ(relatorios.visualizados.size(), 1u);
}

} // namespace
