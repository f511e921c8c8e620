/*
 * Exercises the rebuilding of a seller's order lists in the local database from the main one, for
 * one day or for a period. The rule tests call the pure helpers directly; the database tests put
 * rows in the main database, run a loader with a key such as "ANA-V" and read back
 * ListaLancamentosPD and ListaItensPD. The day loader also lists customers due a visit on that
 * weekday who have no order, under a negative number. A new load replaces what the previous one
 * left, so a test can run several in a row.
 */
#include "orders/ListasPedidos.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {
const auto c = orlavo::test::valor;
} // namespace

TEST(ListasPedidosRegras, ChaveEsufixo)
{
    // A suffix is split off when it is exactly -V or -A, and the space before it goes too.
    // Anything else, such as JOAO-X, stays whole and counts as a seller. A bare "-A" is accepted
    // and gives an empty name.
    const struct { const char* chave; const char* nome; const char* sufixo; } casos[] = {
        {"ANA-V", "ANA", "-V"},
        {"CARLA SOUZA -A", "CARLA SOUZA", "-A"},
        {"TODOS", "TODOS", "-V"},
        {"PEDIDO CANCELADO", "PEDIDO CANCELADO", "-V"},
        {"PEDIDO CANCELADO-V", "PEDIDO CANCELADO", "-V"},
        {"PEDIDO DEVOLVIDO-V", "PEDIDO DEVOLVIDO", "-V"},
        {"JOAO", "JOAO", "-V"},          // no recognised suffix: the whole key, a seller
        {"JOAO-X", "JOAO-X", "-V"},
        {"-A", "", "-A"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.chave);
        const ChaveVendedor r = SepararChaveVendedor(k.chave);
        EXPECT_EQ(r.chave, QString::fromUtf8(k.nome));
        EXPECT_EQ(r.sufixo, QString(k.sufixo));
    }
    EXPECT_TRUE(SepararChaveVendedor("PEDIDO CANCELADO-V").cancelados());
    EXPECT_TRUE(SepararChaveVendedor("X-A").atendente());
}

TEST(ListasPedidosRegras, Medias)
{
    // The weekly figure is total x 7 / 30 kept to four decimals, and the fortnightly one is half
    // the total: 300 gives 70 and 150, while 100 gives 23,3333 and 50.
    const struct { const char* total; const char* semanal; const char* quinzenal; } casos[] = {
        {"300", "70", "150"},
        {"100", "23,3333", "50"},
        {"0", "0", "0"},
        {"1234,56", "288,064", "617,28"},
        {"10", "2,3333", "5"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.total);
        const MediasCompras m = CalcularMedias(c(k.total));
        EXPECT_EQ(m.semanal, c(k.semanal));
        EXPECT_EQ(m.quinzenal, c(k.quinzenal));
        EXPECT_EQ(m.mensal, c(k.total));
    }
}

TEST(ListasPedidosRegras, DiaDeVisitaEsituacoes)
{
    // The result is compared with the weekday text stored for customer visits, so accents and the
    // "-FEIRA" ending have to match exactly.
    EXPECT_EQ(DiaVisitaDe(QDate(2026, 6, 6)), QString::fromUtf8("SÁBADO"));
    EXPECT_EQ(DiaVisitaDe(QDate(2026, 6, 7)), QString("DOMINGO"));
    EXPECT_EQ(DiaVisitaDe(QDate(2026, 6, 3)), QString("QUARTA-FEIRA"));
    EXPECT_EQ(DiaVisitaDe(QDate(2026, 6, 2)), QString::fromUtf8("TERÇA-FEIRA"));
    // PDD is left out of the listed situations on purpose: an order in that state is not shown, as
    // the day test below checks with order 502.
    EXPECT_EQ(SituacoesListadas().size(), 17);
    EXPECT_TRUE(SituacoesListadas().contains("PNFREJ"));
    EXPECT_TRUE(SituacoesListadas().contains("PDDVNFTEC"));
    EXPECT_FALSE(SituacoesListadas().contains("PDD"));
}

namespace {

// Fixture for the loader tests. It registers its own consumption verifier while a test runs and
// supplies a ready context, so a test has to add just its customers, visits and orders.
class ListasPedidosDb : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false);
        // The loader reaches the verifier through this global pointer, which refers to a member of
        // the fixture.
        DefinirVerificadorConsumo(&verificador);
    }
    void TearDown() override
    {
        // Unregistered before the fixture is destroyed, otherwise the global pointer would outlive
        // the object it refers to.
        DefinirVerificadorConsumo(nullptr);
        PedidosFixture::TearDown();
    }

    // Without an argument no company is imposed and the items take theirs from the product data;
    // with one, that company goes to the loaded items. The connections are passed as pointers, so
    // the context must not outlive the fixture.
    ContextoCarga ctx(std::optional<int> empresa = std::nullopt)
    {
        ContextoCarga k;
        k.principal = &principal();
        k.local = &local();
        k.telaPedidos = true;
        k.codEmpresaLista = empresa;
        k.codVendedorLista = 7;
        k.hoje = hoje;
        return k;
    }
    // Gives one text per listed row with the columns joined by "|", for instance "13|-13|BAR
    // TRES|ANA|0". The ordering makes the comparison independent of the order of insertion.
    QStringList clientes()
    {
        return linhas(local(), "SELECT NumeroCli, NumeroVenda, Nome, Vendedor, CarregaItens FROM ListaLancamentosPD "
                               "ORDER BY NumeroCli, NumeroVenda");
    }

    struct Verificador : VerificadorConsumoComodato {
        void VerificarConsumoComodato(int cod) override { chamadas << cod; }
        QList<int> chamadas;
    } verificador;
    // A Wednesday.
    const QDate dia{2026, 6, 3};
    // One week after the day being loaded, so a test can tell the loaded day from the current
    // date, which drives the averages.
    const QDate hoje{2026, 6, 10};
};

} // namespace

TEST_F(ListasPedidosDb, PedidosDoDiaEClientesDaVisita)
{
    vendedor(7, "ANA");
    cliente(10, "PADARIA UM LTDA", "PADARIA UM", "ANA");
    cliente(11, "MERCADO DOIS", "", "ANA");
    cliente(12, "OUTRO VENDEDOR", "", "BETO");
    cliente(13, "SEM PEDIDO", "BAR TRES", "ANA");
    visita(11, "QUARTA-FEIRA");
    visita(12, "QUARTA-FEIRA");
    visita(13, "QUARTA-FEIRA");
    // A second visit on another weekday must neither duplicate the customer nor matter for a load
    // of Wednesday.
    visita(13, "QUINTA-FEIRA");
    pedido(500, 10, dia, "PD", "ANA");
    pedido(501, 10, dia, "PNFREJ", "ANA");     // a second order of the same customer
    pedido(502, 11, dia, "PDD", "ANA");        // concluded cash order: not listed, no placeholder either
    item(500, 1, "70", "7001", "10", "18,9");
    item(500, 2, "70", "7002", "2", "9,5");

    const ResultadoCarga r = CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QStringList l = clientes();
    ASSERT_EQ(l.size(), 2) << l.join("\n").toStdString();
    // Either 500 or 501 may stand for customer 10. The last column follows the choice: 1 for order
    // 500, which has items, and 0 for 501, which has none.
    EXPECT_TRUE(l[0].startsWith("10|50")) << l[0].toStdString();   // listed once, with one of its orders
    EXPECT_TRUE(l[0].endsWith("|PADARIA UM|ANA|1") || l[0].endsWith("|PADARIA UM|ANA|0")) << l[0].toStdString();
    // The placeholder number is the customer code negated, so it cannot clash with a positive
    // order number.
    EXPECT_EQ(l[1], QString("13|-13|BAR TRES|ANA|0"));
    EXPECT_EQ(verificador.chamadas, QList<int>{7});
}

TEST_F(ListasPedidosDb, ItensGuardamNcmCestEEmpresa)
{
    vendedor(7, "ANA");
    cliente(10, "PADARIA UM LTDA", "PADARIA UM", "ANA");
    pedido(500, 10, dia, "PD", "ANA");
    item(500, 1, "70", "7001", "10", "18,9");
    item(500, 2, "70", "7002", "2", "9,5");
    executar(principal(), "INSERT INTO VendasItensInfAdProd (NUMEROVENDA, NUMEROLANC, XPED, NITEMPED, INFADPROD) "
                          "VALUES (500, 2, 'PC-77', '3', 'LOTE 9')");
    // Product 7001 gets company 4 from this row. Product 7002 has no such row, so the CodEmpresa
    // of its item stays empty in the first load.
    executar(principal(), "INSERT INTO CadProdutosFat (CODEMPRESA, CODGRUPO, CODPRODUTO) VALUES (4, '70', '7001')");

    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia).ok);
    EXPECT_EQ(linhas(local(), "SELECT NumeroLanc, ClasFiscal, NCM, CEST, Quantidade, ValorUnitItem, xPed, nItemPed, "
                              "infAdProd, CodEmpresa, Bonificado FROM ListaItensPD ORDER BY NumeroLanc"),
              (QStringList{"1|19059090|19059090|1706200|10|18,9||||4|N", "2|19059090|19059090|1706200|2|9,5|PC-77|3|LOTE 9||N"}));
    EXPECT_EQ(linhas(local(), "SELECT CarregaItens FROM ListaLancamentosPD"), QStringList{"1"});

    // A chosen seller with a company gives that company to every item.
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(2), "ANA-V", 0, false, dia).ok);
    // DISTINCT returning a single "2" shows that the company in the context replaces both the 4 of
    // item 1 and the blank of item 2.
    EXPECT_EQ(linhas(local(), "SELECT DISTINCT CodEmpresa FROM ListaItensPD"), QStringList{"2"});
}

TEST_F(ListasPedidosDb, PedidoGravadoSubstituiOMarcador)
{
    vendedor(7, "ANA");
    cliente(13, "SEM PEDIDO", "BAR TRES", "ANA");
    visita(13, "QUARTA-FEIRA");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia).ok);
    EXPECT_EQ(clientes(), QStringList{"13|-13|BAR TRES|ANA|0"});
    pedido(600, 13, dia, "PNFREJ", "ANA");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia).ok);
    EXPECT_EQ(clientes(), QStringList{"13|600|BAR TRES|ANA|0"});
    // Situation PDB is not listed, yet the order still exists for that day, so it also keeps the
    // placeholder away and the list ends up empty.
    executar(principal(), "UPDATE Vendas SET SITUACAO = 'PDB' WHERE NUMEROVENDA = 600");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia).ok);
    EXPECT_TRUE(clientes().isEmpty());
}

TEST_F(ListasPedidosDb, TodosSemVendedoresForaDaListaGeral)
{
    vendedor(7, "ANA");
    vendedor(8, "BETO", "N");
    cliente(10, "A", "", "ANA");
    cliente(11, "B", "", "BETO");
    cliente(12, "C", "", QString());    // details without a seller
    for (int c : {10, 11, 12}) visita(c, "QUARTA-FEIRA");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "TODOS", 0, false, dia).ok);
    EXPECT_EQ(clientes(), QStringList{"10|-10|A|ANA|0"});
}

// With a "-A" key the match is made on the attendant, for visits and for orders alike. Customer 12
// has no visit and enters through order 700, whose link to CARLA is the VendasAtendente row and
// not its empty seller.
TEST_F(ListasPedidosDb, AtendenteComparadoComOAtendente)
{
    atendente(3, "CARLA");
    cliente(10, "A", "", "ANA", "CARLA");
    cliente(11, "B", "", "CARLA");          // a seller's field holding the attendant's name does not count
    cliente(12, "C", "", "ANA", "CARLA");
    visita(10, "QUARTA-FEIRA");
    visita(11, "QUARTA-FEIRA");
    pedido(700, 12, dia, "PD", QString());
    executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE, CODEMPRESA) VALUES (700, 3, 1)");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "CARLA-A", 0, false, dia).ok);
    EXPECT_EQ(clientes(), (QStringList{"10|-10|A|CARLA|0", "12|700|PEDIDO 700|CARLA|0"}));
    EXPECT_EQ(SufixoVendedorAtendente, QString("-A"));
}

TEST_F(ListasPedidosDb, SabadoEMediasDosUltimos30Dias)
{
    vendedor(7, "ANA");
    cliente(10, "A", "", "ANA");
    visita(10, QString::fromUtf8("SÁBADO"));
    // The window counts today as its thirtieth day, so the 29th day back is still inside. Here 200
    // + 100 = 300, which gives 70 a week and 150 a fortnight. It hangs on hoje and not on the
    // loaded Saturday: order 801 is later than that day and still counts.
    pedido(800, 10, hoje.addDays(-29), "PNF", "ANA", "200");
    pedido(801, 10, hoje, "PNF", "ANA", "100");
    pedido(802, 10, hoje.addDays(-30), "PNF", "ANA", "5000");   // outside the 30 days
    pedido(803, 10, hoje.addDays(-3), "PDC", "ANA", "7000");    // cancelled
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, QDate(2026, 6, 6)).ok);
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, MediaSemanal, MediaQuinzenal, MediaMensal FROM ListaLancamentosPD"),
              QStringList{"-10|70|150|300"});
}

TEST_F(ListasPedidosDb, VerificacaoSemItensEsvaziaAsListasEmSilencio)
{
    vendedor(7, "ANA");
    cliente(10, "A", "", "ANA");
    cliente(11, "B", "", "ANA");
    pedido(500, 10, dia, "PD", "ANA");
    item(500, 1, "70", "7001", "1", "1");
    // The fourth argument turns on check mode, which succeeds here because the one listed order
    // has an item.
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, true, dia).ok);
    EXPECT_EQ(contar(local(), "ListaItensPD"), 0);   // check mode copies no item
    // The visit adds a placeholder for customer 11, which has no items, and that alone makes the
    // next check fail.
    visita(11, "QUARTA-FEIRA");
    const ResultadoCarga r = CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, true, dia);
    EXPECT_FALSE(r.ok);
    // semItens with an empty erro lets the caller tell this outcome from a database failure, which
    // does carry a text.
    EXPECT_TRUE(r.semItens);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 0);
}

// Under the cancelled key the list has a row per order, so customer 10 appears twice, whereas the
// seller's list shows a customer once.
TEST_F(ListasPedidosDb, CanceladosListaCadaPedido)
{
    vendedor(7, "ANA");
    cliente(10, "A", "", "ANA");
    pedido(500, 10, dia, "PDC", "PEDIDO CANCELADO");
    pedido(501, 10, dia, "PDC", "PEDIDO CANCELADO");
    pedido(502, 10, dia, "PD", "ANA");
    ASSERT_TRUE(CarregarPedidosClientesVendedor(ctx(), "PEDIDO CANCELADO-V", 0, false, dia).ok);
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda FROM ListaLancamentosPD ORDER BY NumeroVenda"),
              (QStringList{"500", "501"}));
}

TEST_F(ListasPedidosDb, CargaQueFalhaDizPorQueENaoDeixaNadaPelaMetade)
{
    vendedor(7, "ANA");
    cliente(10, "A", "", "ANA");
    pedido(500, 10, dia, "PD", "ANA");
    item(500, 1, "70", "7001", "1", "1");
    // A leftover from an earlier load. It must be gone after the failure too: the lists end empty,
    // not restored to their previous content.
    executar(local(), "INSERT INTO ListaLancamentosPD (NumeroCli, NumeroVenda) VALUES (99, 99)");
    // The customers' rows are written; the first item's row fails.
    executar(local(), "CREATE TRIGGER falha_itens BEFORE INSERT ON ListaItensPD "
                      "BEGIN SELECT RAISE(ABORT, 'falha simulada na gravação'); END");
    const ResultadoCarga r = CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("falha simulada")) << r.erro.toStdString();
    EXPECT_EQ(contar(local(), "ListaLancamentosPD"), 0);
    EXPECT_EQ(contar(local(), "ListaItensPD"), 0);

    executar(local(), "DROP TRIGGER falha_itens");
    // Now the failure comes from reading the main database. The message has to name the missing
    // table, and semItens stays false because this is an error and not a lack of items.
    executar(principal(), "DROP TABLE CADCLIENTESDETDIAVISITATV");
    const ResultadoCarga r2 = CarregarPedidosClientesVendedor(ctx(), "ANA-V", 0, false, dia);
    EXPECT_FALSE(r2.ok);
    EXPECT_FALSE(r2.semItens);
    EXPECT_TRUE(r2.erro.contains("CADCLIENTESDETDIAVISITATV", Qt::CaseInsensitive)) << r2.erro.toStdString();
}

TEST_F(ListasPedidosDb, PeriodoDeUmVendedor)
{
    vendedor(7, "ANA");
    cliente(10, "PADARIA", "", "ANA");
    pedido(500, 10, QDate(2026, 6, 1), "PD", "ANA");
    pedido(501, 10, QDate(2026, 6, 5), "PD", "ANA");
    pedido(502, 10, QDate(2026, 6, 6), "PD", "ANA");            // after the period
    pedido(503, 10, QDate(2026, 6, 2), "PNF", "ANA");           // only "PD" is listed
    pedido(504, 10, QDate(2026, 6, 3), "PD", QString());        // no seller row
    pedido(505, 77, QDate(2026, 6, 4), "PD", "ANA");            // customer missing from CadClientes
    item(500, 1, "70", "7001", "3", "2");
    // Both ends belong to the period: order 500 leaves on the first day and 501 on the last, while
    // 502, one day later, stays out.
    const QDate de(2026, 6, 1), ate(2026, 6, 5);
    ResultadoCarga r = CarregarPedidosVendedorPeriodo(ctx(), "ANA-V", 0, false, de, ate);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Sorted by departure, 505 (4 June) comes before 501 (5 June). With no customer row to read,
    // 505 shows the name kept on the order.
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, Nome, Vendedor, CarregaItens FROM ListaLancamentosPD "
                              "ORDER BY DataSaida, NumeroVenda"),
              (QStringList{"500|PADARIA|ANA|1", "505|PEDIDO 505|ANA|0", "501|PADARIA|ANA|0"}));
    EXPECT_EQ(contar(local(), "ListaItensPD"), 1);
    r = CarregarPedidosVendedorPeriodo(ctx(), "TODOS", 0, false, de, ate);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, Vendedor FROM ListaLancamentosPD ORDER BY NumeroVenda"),
              (QStringList{"500|ANA", "501|ANA", "504|", "505|ANA"}));
    // Check mode fails because 501 and 505 have no items, even though 500 has one.
    r = CarregarPedidosVendedorPeriodo(ctx(), "ANA-V", 0, true, de, ate);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.semItens);
}
