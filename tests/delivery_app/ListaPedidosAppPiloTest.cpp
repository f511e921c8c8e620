// The branch's app orders imported as sales: one search imports each order
// once (customer 0 and 999999 become the seller), the billing row and the
// items as the app left them, a failure on the last order leaves nothing,
// a second search cannot start while one runs, and the collection codes.
#include "EntregasFixture.h"
#include "db/SchemaLoader.h"
#include "delivery_app/ListaPedidosAppPilo.h"
#include "delivery_app/ListaPedidosAppPiloForm.h"
#include "delivery_app/TotalizacaoPedidosAppPilo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTableView>
#include <array>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

// The day of the orders made in SetUp(). Tests that need a day to themselves add one or two days
// to it, which keeps SetUp's orders out of their counts.
const QDate kDia(2026, 3, 10);

TEST(CodigosCobranca, TabelaDasFormas)
{
    // The text is cut at each bar, the label before the colon is looked up, and the codes are
    // joined with bars again; the amount is dropped. At most seven pieces are read: in the long
    // case the eighth, a second Pix, gives no code, and seven leading bars use up the limit with
    // empty pieces.
    const std::pair<const char*, const char*> casos[] = {
        {"Dinheiro: R$ 2,00|Pix: R$ 1,75", "DN|PX"},
        {"", ""},
        {"Cheque: R$ 1.234,56", "CH"},
        {"Boleto: R$ 1,00|Crédito: R$ 2,00|Débito: R$ 3,00", "BL|CR|DB"},
        {"Vale: R$ 3,00", "Vale"},                       // outside the table: kept
        {"dinheiro: R$ 1,00", "dinheiro"},               // the match is exact
        {"Dinheiro: R$ 1,00||Pix: R$ 2,00", "DN|PX"},    // empty piece skipped
        {"Pix", "PX"},
        {"Dinheiro|Cheque|Boleto|Pix|Crédito|Débito|Dinheiro|Pix", "DN|CH|BL|PX|CR|DB|DN"},   // seven pieces
        {"|||||||Pix: R$ 1,00", ""},                     // the eighth piece is ignored
    };
    for (const auto& [forma, codigos] : casos)
        EXPECT_EQ(CodigosCobranca(QString::fromUtf8(forma)), QString::fromUtf8(codigos)) << forma;
}

// Seeds a small batch of app orders that every test starts from: orders 1, 2 and 3 belong to
// seller 7 and order 4 to seller 8. A plain localizar() therefore imports three orders, and tests
// add rows before calling it to change that outcome.
class PiloTeste : public EntregasFixture {
protected:
    // Appends to the base list so that the app tables, and the table linking app orders to sales,
    // exist before SetUp() inserts anything.
    QStringList esquemas() const override
    {
        return EntregasFixture::esquemas() << "main_delivery_app_pilo.sql" << "main_delivery_app_pilo_vendas.sql";
    }
    void SetUp() override
    {
        EntregasFixture::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                              "VALUES (7, 'ANA', 3, 'N')");
        // A second seller exists so that his order can show that a search takes in one seller's
        // orders only.
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                              "VALUES (8, 'BETO', 4, 'N')");
        // The registered customers and products the app orders name.
        for (int c : {501, 502, 503}) cliente(c, "CLIENTE");
        produto("G1", "P1");
        produto("G2", "P9");
        // The two items add up to the amount paid: 2 x 1.25 + 1 x 1.25 = 3.75.
        pedido(1, 501, "PADARIA", "09:00:00", "N", "Dinheiro: R$ 2,00|Pix: R$ 1,75", "3.75");
        item(1, 1, "G1", "P1", "PAO", "2", "1.25", "2.5");
        item(1, 2, "G1", "P1", "PAO", "1", "1.25", "1.25");
        // Customer 0 makes the seller the customer of the sale, and the 'S' for closing without
        // payment means no billing row is written.
        pedido(2, 0, "BALCAO", "10:00:00", "S", "", "0");
        item(2, 1, "G2", "P9", "BOLO", "1", "10", "10");
        // The other customer number replaced by the seller. The order has no items, so its sale
        // comes out with a total of 0.
        pedido(3, 999999, "SEM CADASTRO", "11:00:00", "N", "", "0");
        // Same day and time as order 1 but under seller 8; it would raise the expected counts if
        // the seller were not part of the search.
        pedido(4, 502, "OUTRO", "09:00:00", "N", "Pix: R$ 5,00", "5", 8);
        item(4, 1, "G1", "P1", "PAO", "4", "1.25", "5");
    }
    // Writes one app order under route 70 with CRM number 0. It registers no customer, so any
    // number other than 0 and 999999 needs a cliente() call first, or the import refuses the
    // order. The amount has to be parseable, because the result of Currency::parse is dereferenced
    // unchecked.
    void pedido(int app, int cli, const char* nome, const char* hora, const char* semPagto, const char* forma,
                const char* pago, int vendedor = 7, const QDate& dia = kDia)
    {
        executar(principal(),
                 "INSERT INTO RESUMOPD_PILO (IDRESUMO_PILO, IDVENDEDOR, DATASAIDA, HORAENVIO, NUMEROVENDA_APP, "
                 "NUMEROVENDA_CRM, NUMEROCLI, NOME, FINALIZASEMPAGTO, FORMAPAGTO, VLPAGOCLI) "
                 "VALUES (70, :Par0, :Par1, :Par2, :Par3, 0, :Par4, :Par5, :Par6, :Par7, :Par8)",
                 {vendedor, dia, QTime::fromString(hora), app, cli, nome, semPagto, forma, *Currency::parse(pago)});
    }
    // Registers the product that an item names; an item whose group and code are not registered
    // gets its whole order refused.
    void produto(const char* grupo, const char* codigo)
    {
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES (:Par0, :Par1, 'X')",
                 {grupo, codigo});
    }
    // Adds a line to the order with the same app number and CRM number 0. The total is stored as
    // given and not worked out from quantity and unit price, so callers keep the three consistent
    // themselves.
    void item(int app, int lanc, const char* grupo, const char* produto, const char* descricao, const char* qtde,
              const char* unit, const char* total)
    {
        executar(principal(),
                 "INSERT INTO RESUMOPD_ITENS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROLANC, CODGRUPO, CODPRODUTO, "
                 "DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) VALUES (:Par0, 0, :Par1, :Par2, :Par3, :Par4, "
                 ":Par5, :Par6, :Par7)",
                 {app, lanc, grupo, produto, descricao, *Currency::parse(qtde), *Currency::parse(unit),
                  *Currency::parse(total)});
    }
    // Runs the import for seller 7 on kDia and returns how many orders it imported, or -1 when a
    // search is already running. The callback is called during the import, which lets a test act
    // in the middle of it.
    int localizar(const std::function<void()>& porLinha = {})
    {
        return pilo.Localizar({7, "ANA", 3}, kDia, porLinha);
    }
    // Gives each sale as one text with its fields joined by bars, in the order the sales were
    // numbered. There is no filter, so an unexpected sale shows up as an extra row.
    QStringList vendas()
    {
        return linhas(principal(), "SELECT NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALPROD, TOTALGERAL, "
                                   "SITUACAO, STATUS FROM Vendas ORDER BY NUMEROVENDA");
    }
    // Takes the time from the sale so that expected rows can be told apart without knowing
    // generated sale numbers. COBRANCA holds bars of its own, so "DN|PX" in an expected row is one
    // field.
    QStringList faturas()
    {
        return linhas(principal(), "SELECT v.HORASAIDA, f.NUMEROCLI, f.CODEMPRESA, f.OBSERVACAO, f.COBRANCA, f.PAGO, "
                                   "f.EMISSAO, f.VALORFAT FROM CtrlFaturamento f JOIN Vendas v ON "
                                   "v.NUMEROVENDA = f.NUMEROVENDA ORDER BY f.NUMEROVENDA");
    }
    // The inner join leaves out items whose sale does not exist, so tests looking for leftovers
    // count VendasItens directly.
    QStringList itens()
    {
        return linhas(principal(), "SELECT v.HORASAIDA, i.NUMEROLANC, i.CODGRUPO, i.CODPRODUTO, i.DESCRICAO, "
                                   "i.QUANTIDADE, i.VALORUNITITEM, i.VALORTOTALITEM, i.EMITIUNFE, i.EMISSAO "
                                   "FROM VendasItens i JOIN Vendas v ON v.NUMEROVENDA = i.NUMEROVENDA "
                                   "ORDER BY i.NUMEROVENDA, i.NUMEROLANC");
    }
    TListaPedidosAppPilo pilo;
};

TEST_F(PiloTeste, ImportarDuasVezesImportaUmaVez_Clientes0E999999ViramOVendedor)
{
    ASSERT_EQ(localizar(), 3);
    // The sale takes the day and time of the app order, and both totals are the sum of its items:
    // 3.75, 10 and 0. In the second and third rows number and name are the seller's, not the
    // BALCAO and SEM CADASTRO of the app.
    const QStringList esperadas = {"501|PADARIA|10/03/2026|10/03/2026|09:00:00|3,75|3,75|PD|0",
                                   "7|ANA|10/03/2026|10/03/2026|10:00:00|10|10|PD|0",
                                   "7|ANA|10/03/2026|10/03/2026|11:00:00|0|0|PD|0"};
    EXPECT_EQ(vendas(), esperadas);
    const QString obs = "Registro inserido pelo CRM - ListaPedidosAppPiloForm1";
    // The order closed without payment has no billing row.
    EXPECT_EQ(faturas(), (QStringList{"09:00:00|501|3|" + obs + "|DN|PX|N|10/03/2026|3,75",
                                      "11:00:00|7|3|" + obs + "||N|10/03/2026|0"}));
    // Items are stamped with the day of the import, while the sale and its billing row carry the
    // day of the order.
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(itens(), (QStringList{"09:00:00|1|G1|P1|PAO|2|1,25|2,5|N|" + hoje,
                                    "09:00:00|2|G1|P1|PAO|1|1,25|1,25|N|" + hoje,
                                    "10:00:00|1|G2|P9|BOLO|1|10|10|N|" + hoje}));
    // The shell's shared sale number has to end at the last number the import used.
    EXPECT_EQ(shell::ProximoNumeroVenda,
              linhas(principal(), "SELECT MAX(NUMEROVENDA) FROM Vendas").value(0).toInt());

    // The second search only lists.
    ASSERT_EQ(localizar(), 0);
    EXPECT_EQ(vendas(), esperadas);
    EXPECT_EQ(faturas().size(), 2);
    EXPECT_EQ(itens().size(), 3);
    // The list still shows all three orders after a search that imported none, since listing does
    // not depend on importing.
    EXPECT_EQ(pilo.Pedidos().RecordCount(), 3);
}

TEST_F(PiloTeste, LinhasDeItensJaExistentesSobONumeroSaoReescritas)
{
    // GEN_ID with a step of 0 reads the generator without moving it, so adding 1 gives the number
    // that the first imported sale will receive.
    const int proximo = linhas(principal(), "SELECT GEN_ID(gen_vendas_id, 0) + 1 FROM RDB$DATABASE").value(0).toInt();
    executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE) "
                          "VALUES (:Par0, 1, 'G1', 'P1', 'VELHO', 99)", {proximo});
    ASSERT_EQ(localizar(), 3);
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROLANC, DESCRICAO, QUANTIDADE, EMITIUNFE FROM VendasItens "
                                  "WHERE NUMEROVENDA = :Par0 ORDER BY NUMEROLANC", {proximo}),
              (QStringList{"1|PAO|2|N", "2|PAO|1|N"}));
}

TEST_F(PiloTeste, PedidoSemHoraDeEnvioTambemEImportadoUmaVez_NuloComparadoComNulo)
{
    // HORAENVIO is left out of the insert and stays null. In SQL an equals comparison with null is
    // never true, so a plain match on the time would not find the sale again.
    executar(principal(), "INSERT INTO RESUMOPD_PILO (IDRESUMO_PILO, IDVENDEDOR, DATASAIDA, NUMEROVENDA_APP, "
                          "NUMEROVENDA_CRM, NUMEROCLI, NOME, FINALIZASEMPAGTO) VALUES (70, 7, :Par0, 5, 0, 503, 'SEM HORA', 'S')",
             {kDia});
    // The three orders of SetUp() and this one.
    ASSERT_EQ(localizar(), 4);
    EXPECT_EQ(localizar(), 0);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM Vendas WHERE NUMEROCLI = 503 AND HORASAIDA IS NULL"),
              QStringList{"1"});
}

TEST_F(PiloTeste, FalhaNoUltimoPedidoDesfazTodaABusca)
{
    // The product must be registered, because an unknown one would get order 3 refused before its
    // items reach the trigger.
    produto("G3", "FALHA");
    item(3, 1, "G3", "FALHA", "X", "1", "1", "1");
    executar(principal(), "CREATE EXCEPTION E_FALHA_TESTE 'falha simulada'");
    // Fails the insert of that one item only. Orders 1 and 2 go through first, so the empty tables
    // below show that the whole search is undone and not just the failing order.
    executar(principal(), "CREATE TRIGGER TR_FALHA_TESTE FOR VendasItens BEFORE INSERT AS "
                          "BEGIN IF (NEW.CODPRODUTO = 'FALHA') THEN EXCEPTION E_FALHA_TESTE; END");
    EXPECT_ANY_THROW(localizar());
    // If the flag stayed set after an exception, each later search would be turned away with -1.
    EXPECT_FALSE(pilo.Importando());
    EXPECT_TRUE(vendas().isEmpty());
    EXPECT_TRUE(faturas().isEmpty());
    // Counted without the join of itens(), which would hide items left behind without a sale.
    EXPECT_TRUE(linhas(principal(), "SELECT COUNT(*) FROM VendasItens") == QStringList{"0"});
    EXPECT_FALSE(pilo.Itens().Active());
    executar(principal(), "DROP TRIGGER TR_FALHA_TESTE");
    // With the trigger gone the same data imports in full, so the failed run left no link or sale
    // that would make an order count as already imported.
    EXPECT_EQ(localizar(), 3);
}

TEST_F(PiloTeste, DoisPedidosDoClienteComOMesmoTotalViramDuasVendas_FalhaCorrigida)
{
    // Both orders share customer, day, time and total (4 x 1.25 = 5 and 1 x 5 = 5). Only the
    // payment and the product differ, so matching on the shared fields would merge them.
    const QDate dia = kDia.addDays(1);
    pedido(10, 501, "PADARIA", "09:00:00", "N", "Dinheiro: R$ 5,00", "5", 7, dia);
    item(10, 1, "G1", "P1", "PAO", "4", "1.25", "5");
    pedido(11, 501, "PADARIA", "09:00:00", "N", "Pix: R$ 5,00", "5", 7, dia);
    item(11, 1, "G2", "P9", "BOLO", "1", "5", "5");
    EXPECT_EQ(pilo.Localizar({7, "ANA", 3}, dia), 2);
    // Joining billing and items through the sale number shows that payment and product of the same
    // order ended up together: DN with P1 and PX with P9.
    EXPECT_EQ(linhas(principal(), "SELECT f.COBRANCA, i.CODPRODUTO FROM Vendas v JOIN CtrlFaturamento f ON "
                                  "f.NUMEROVENDA = v.NUMEROVENDA JOIN VendasItens i ON i.NUMEROVENDA = v.NUMEROVENDA "
                                  "WHERE v.DATAEMISSAO = :Par0 ORDER BY v.NUMEROVENDA", {dia}),
              (QStringList{"DN|P1", "PX|P9"}));
    // Each app order is linked to its own sale; the next search only lists.
    EXPECT_EQ(linhas(principal(), "SELECT L.NUMEROVENDA_APP, L.NUMEROVENDA_CRM FROM VENDAS_APP_PILO L JOIN Vendas v "
                                  "ON v.NUMEROVENDA = L.NUMEROVENDA WHERE v.DATAEMISSAO = :Par0 ORDER BY 1", {dia}),
              (QStringList{"10|0", "11|0"}));
    EXPECT_EQ(pilo.Localizar({7, "ANA", 3}, dia), 0);
    // Both orders are counted as already imported, so the 0 above does not come from an empty
    // search.
    EXPECT_EQ(pilo.UltimaImportacao().jaImportados, 2);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM Vendas WHERE DATAEMISSAO = :Par0", {dia}), QStringList{"2"});
}

TEST_F(PiloTeste, VendaImportadaAntesDoVinculoEReconhecidaEVinculadaUmaVez)
{
    // Order 1 was imported before the link table existed.
    executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, "
                          "TOTALGERAL, SITUACAO) VALUES (900, 501, 'PADARIA', :Par0, :Par0, '09:00:00', 3.75, 'PD')",
             {kDia});
    // Another app order of the same customer, time and total.
    pedido(9, 501, "PADARIA", "09:00:00", "N", "", "3.75");
    // The total equals that of order 1, 2.5 + 1.25 = 3.75, so sale 900 would fit either order.
    item(9, 1, "G2", "P9", "BOLO", "1", "3.75", "3.75");
    EXPECT_EQ(localizar(), 3);   // 2, 3 and 9: 9 does not take the sale order 1 stands for
    // The old sale gets its link during the search, which lets later searches go by the link and
    // no longer by comparing fields.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA FROM VENDAS_APP_PILO WHERE NUMEROVENDA_APP = 1"),
              QStringList{"900"});
    // Sale 900, standing for order 1, and the new sale of order 9.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM Vendas WHERE NUMEROCLI = 501"), QStringList{"2"});
    EXPECT_EQ(localizar(), 0);
    // Sale 900 and the new sales of orders 2, 3 and 9.
    EXPECT_EQ(vendas().size(), 4);
}

TEST_F(PiloTeste, DuasEstacoesImportandoOMesmoLoteImportamCadaPedidoUmaVez_FalhaCorrigida)
{
    // A connection of its own to the same database, so that the two imports run in separate
    // transactions as on two computers.
    auto outra = OpenFirebird("main.fdb");
    ResultadoImportacaoPilo primeira;
    bool correu = false;
    // The other workstation imports the whole batch while this one is past its
    // check of the first order and before that order's writes.
    const int aqui = localizar([&] {
        // The callback can come more than once, and the other import must run only on the first
        // call.
        if (correu) return;
        correu = true;
        // Called as a free function on the other connection, so the running search held by pilo
        // does not turn it away.
        primeira = ImportarPedidosPilo(*outra, {7, "ANA", 3}, kDia);
    });
    EXPECT_EQ(primeira.importados, 3);
    EXPECT_EQ(aqui, 0);
    // Order 1 had passed its check before the other import ran, so the clash is met when it is
    // written and the order is skipped. Orders 2 and 3 are checked afterwards and are found
    // already imported: 0 + 1 + 2 makes the three orders.
    EXPECT_EQ(pilo.UltimaImportacao().pulados, 1);
    EXPECT_EQ(pilo.UltimaImportacao().jaImportados, 2);
    EXPECT_EQ(vendas().size(), 3);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VendasItens"), QStringList{"3"});
    // Two rows for three sales, because order 2 was closed without payment.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"2"});
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VENDAS_APP_PILO"), QStringList{"3"});
    EXPECT_TRUE(pilo.UltimaImportacao().Relatorio().startsWith(
        "Pedidos importados: 0\nPedidos pulados (importados em outro computador): 1\n"));
}

TEST_F(PiloTeste, PedidosQueNaoPodemEstarCertosSaoRecusadosComOMotivo_FalhaCorrigida)
{
    const QDate dia = kDia.addDays(2);
    // One app order per case with the reason expected for its refusal; the reason is written
    // without the order's number and name, which the loop puts in front.
    struct Caso {
        int app, cliente;
        QList<std::array<const char*, 5>> itens;   // group, product, quantity, unit, total
        const char* motivo;                        // empty: imported
    };
    // Each refused case breaks one rule and is sound otherwise. Order 21 has a good first item, so
    // it shows that one bad item refuses the whole order and that the message names that item's
    // line.
    const QList<Caso> casos = {
        {20, 777, {{"G1", "P1", "1", "1.25", "1.25"}}, "cliente 777 não cadastrado"},
        {21, 501, {{"G1", "P1", "1", "1.25", "1.25"}, {"G9", "P9", "1", "1", "1"}}, "item 2: produto G9/P9 não cadastrado"},
        {22, 501, {{nullptr, nullptr, nullptr, nullptr, nullptr}}, "item 1 sem dados"},
        {23, 501, {{"G1", "P1", "0", "1.25", "0"}}, "item 1 com quantidade zero ou negativa"},
        {24, 501, {{"G1", "P1", "-2", "1", "-2"}}, "item 1 com quantidade zero ou negativa"},
        {25, 502, {{"G1", "P1", "1", "-2", "-2"}}, "item 1 com valor negativo"},
        {26, 501, {{"G1", "P1", "2", "1.25", "2.5"}}, ""},
        {27, 0, {}, ""},   // no items: a sale of 0
    };
    QStringList esperados;
    for (const Caso& k : casos) {
        pedido(k.app, k.cliente, "NOME", "08:00:00", "N", "Dinheiro: R$ 2,00", "2", 7, dia);
        int lanc = 0;
        // Inserts directly because item() cannot write nulls: a nullptr in the table becomes an
        // empty db::Value, which case 22 needs in all its fields.
        for (const auto& i : k.itens)
            executar(principal(),
                     "INSERT INTO RESUMOPD_ITENS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROLANC, CODGRUPO, "
                     "CODPRODUTO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) VALUES (:Par0, 0, :Par1, :Par2, :Par3, "
                     ":Par4, :Par5, :Par6)",
                     {k.app, ++lanc, i[0] ? db::Value(i[0]) : db::Value(), i[1] ? db::Value(i[1]) : db::Value(),
                      i[2] ? db::Value(*Currency::parse(i[2])) : db::Value(),
                      i[3] ? db::Value(*Currency::parse(i[3])) : db::Value(),
                      i[4] ? db::Value(*Currency::parse(i[4])) : db::Value()});
        // The 0 after the slash is the CRM number that pedido() stores for each order.
        if (*k.motivo) esperados << QStringLiteral("Pedido %1/0 - NOME: %2").arg(k.app).arg(QString::fromUtf8(k.motivo));
    }
    // The first pass imports orders 26 and 27, which are linked and not imported again. Refused
    // orders get no link, so the second pass checks them anew and reports the same list.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(pilo.Localizar({7, "ANA", 3}, dia), vez == 0 ? 2 : 0);
        EXPECT_EQ(pilo.UltimaImportacao().recusados, esperados);   // refused again: still not imported
    }
    // Only the two sound orders wrote anything.
    EXPECT_EQ(linhas(principal(), "SELECT v.NUMEROCLI, v.TOTALGERAL, f.VALORFAT FROM Vendas v JOIN CtrlFaturamento f "
                                  "ON f.NUMEROVENDA = v.NUMEROVENDA WHERE v.DATAEMISSAO = :Par0 ORDER BY v.NUMEROVENDA",
                     {dia}),
              (QStringList{"501|2,5|2", "7|0|2"}));
    // The numbers 20 to 25 are the six refused orders; a link for one of them would stop it from
    // being imported after its data is corrected.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VENDAS_APP_PILO WHERE NUMEROVENDA_APP BETWEEN 20 AND 25"),
              QStringList{"0"});
    EXPECT_TRUE(pilo.UltimaImportacao().Relatorio().contains("Pedidos recusados: 6\n\nPedido 20/0 - NOME: cliente 777"));
}

// A main database whose link table could not be created: the import stops
// before writing anything instead of importing orders it could not link.
TEST_F(PiloTeste, SemATabelaDoVinculoNadaEImportado)
{
    // Removes the table after the schema was applied, leaving the rest of the database and the
    // pending orders in place.
    principal().ExecuteDirect("DROP TABLE VENDAS_APP_PILO");
    try {
        localizar();
        // Reached only if the import did not throw.
        ADD_FAILURE() << "a importação seguiu sem a tabela do vínculo";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("A importação não pode ser feita: a tabela VENDAS_APP_PILO "
                                                              "não existe no banco de dados principal."));
    }
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM Vendas"), QStringList{"0"});
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"0"});
    // Stopping this early must also release the running state, or the next search would be
    // refused.
    EXPECT_FALSE(pilo.Importando());
}

TEST_F(PiloTeste, TabelaDoVinculoCriadaSoQuandoFalta)
{
    ASSERT_EQ(localizar(), 3);
    // Applied again to a database that has it (an existing install): nothing changes.
    db::ApplyScriptFile(principal(), db::SchemaDir() + "/main_delivery_app_pilo_vendas.sql");
    // Counted before the next search, because that search links recognised sales again and could
    // cover up links the script had lost.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VENDAS_APP_PILO"), QStringList{"3"});
    EXPECT_EQ(localizar(), 0);
}

TEST_F(PiloTeste, BuscaEmCursoRecusaOutra)
{
    // The -2 is neither a count nor the refusal value, so finding -1 afterwards proves that the
    // inner search was tried and turned away.
    int respostas = 0, dentro = -2;
    localizar([&] {
        // Only the first callback tries a second search; the outer one then goes on and still
        // imports its three orders.
        if (respostas++ == 0) dentro = localizar();
    });
    EXPECT_EQ(dentro, -1);
    EXPECT_EQ(vendas().size(), 3);
}

TEST_F(PiloTeste, DetalhesDoPedidoAtual)
{
    // The ID 70 is the route number that pedido() gives to each order.
    executar(principal(), "INSERT INTO RESUMO_PILO (ID, IDVENDEDOR, DATASAIDA, VLDINHEIRO) VALUES (70, 7, :Par0, 2)", {kDia});
    executar(principal(), "INSERT INTO RESUMOPD_OBS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, OBSERVACOES) "
                          "VALUES (1, 0, 'portao azul')");
    executar(principal(), "INSERT INTO RecebimentoAvulso_Pilo (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                          "VALUES (7, 501, 12.5, :Par0)", {kDia});
    // Received the day before, so it must stay out: DBGrid5 below has one row, the 12,50.
    executar(principal(), "INSERT INTO RecebimentoAvulso_Pilo (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                          "VALUES (7, 501, 99, :Par0)", {kDia.addDays(-1)});
    executar(principal(), "INSERT INTO PRODUTOSNAOVENDIDOS_PILO (DATADEVOL, IDVENDEDOR, CODPRODUTO, QUANTIDADE) "
                          "VALUES (:Par0, 8, 'P1', 3)", {kDia});
    TListaPedidosAppPiloForm1 tela;
    EXPECT_EQ(tela.DBLookupComboBox1->currentText(), "ANA");   // the list's first seller
    // The date has to be set before the click, because the search takes its day from the picker.
    tela.DateTimePicker1->setDate(kDia);
    tela.SpeedButton1Click();
    EXPECT_EQ(vendas().size(), 3);
    // The screen shows the import's report as a message, including the counts that are zero.
    EXPECT_EQ(msgs.last(), "Pedidos importados: 3\nPedidos pulados (importados em outro computador): 0\n"
                           "Pedidos recusados: 0");
    QAbstractItemModel* pedidos = tela.DBGrid1->model();
    ASSERT_EQ(pedidos->rowCount(), 3);
    ASSERT_EQ(pedidos->columnCount(), 8);
    EXPECT_EQ(pedidos->headerData(0, Qt::Horizontal).toString(), "Cód. Cliente");
    EXPECT_EQ(pedidos->headerData(6, Qt::Horizontal).toString(), "R$ Pago");
    // The grid shows the payment text as the app sent it; the short codes are used only in the
    // billing row.
    EXPECT_EQ(pedidos->data(pedidos->index(0, 7)).toString(), "Dinheiro: R$ 2,00|Pix: R$ 1,75");
    QAbstractItemModel* itensGrade = tela.DBGrid2->model();
    ASSERT_EQ(itensGrade->rowCount(), 2);
    EXPECT_EQ(itensGrade->headerData(5, Qt::Horizontal).toString(), "R$ Total");
    // Amounts get two decimals in the grid, while linhas() gives the same value as 2,5.
    EXPECT_EQ(itensGrade->data(itensGrade->index(0, 5)).toString(), "2,50");
    EXPECT_EQ(tela.DBGrid3->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid4->model()->rowCount(), 1);
    ASSERT_EQ(tela.DBGrid5->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid5->model()->data(tela.DBGrid5->model()->index(0, 1)).toString(), "12,50");
    EXPECT_EQ(tela.DBGrid6->model()->rowCount(), 1);
    // The second order has its own item and no note.
    tela.DBGrid1->selectRow(1);
    // Changing the row in the orders grid is enough to reload the detail grids, without a new
    // search.
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid4->model()->rowCount(), 0);
    EXPECT_EQ(tela.PageControl1->tabText(1), "Produtos não Vendidos");
}

} // namespace

namespace {

// Loads the sample data on top of PiloTeste. SetUp() is inherited, so its four orders are present
// too, and the tests search for the sample seller to keep clear of them.
class AmostraPiloTeste : public PiloTeste {
protected:
    QStringList esquemas() const override
    {
        return PiloTeste::esquemas() << "sample_main_delivery_app.sql" << "sample_main_delivery_app_pilo.sql";
    }
};

TEST_F(AmostraPiloTeste, RotaPiloDeHojeImportaTresPedidos)
{
    // The sample data may bring sales of its own, so the test compares with the count before the
    // import.
    const int antes = vendas().size();
    ASSERT_EQ(pilo.Localizar({38001, "PAULO PILO", 1}, QDate::currentDate()), 3);
    EXPECT_EQ(vendas().size(), antes + 3);
    // The company and the fixed note of the import pick out the rows it wrote. Three orders leave
    // two billing rows here, and the first has the seller's own number, 38001, as customer.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, COBRANCA, VALORFAT FROM CtrlFaturamento WHERE CODEMPRESA = 1 "
                                  "AND OBSERVACAO = 'Registro inserido pelo CRM - ListaPedidosAppPiloForm1' "
                                  "ORDER BY NUMEROVENDA"),
              (QStringList{"38001|DN|64", "38002|PX|45"}));
    EXPECT_EQ(pilo.Avulsos().RecordCount(), 1);
    EXPECT_EQ(pilo.NaoVendidos().RecordCount(), 1);
}

} // namespace

namespace {

TEST_F(AmostraPiloTeste, TotaisDasRotasPiloDeHojeEDeOntem)
{
    TTotalizacaoPedidosAppPilo t;
    // Each day fills an object of its own, so nothing from today's route can remain in yesterday's
    // result. No import is run first.
    LinhasTotalizacao hoje;
    t.Localizar(38001, QDate::currentDate(), hoje);
    // expenses 22 + 80; received 64 + 45; net 109 - 0 - (102 + 18)
    EXPECT_EQ(hoje.totalLiquido, QStringLiteral("Total Líquido: -11,00"));
    EXPECT_EQ(hoje.devolvidosRotulo, "Qtde Devolvidos: 2 ");
    EXPECT_EQ(hoje.tipoFinalizacao, -1);
    LinhasTotalizacao ontem;
    t.Localizar(38001, QDate::currentDate().addDays(-1), ontem);
    // Yesterday's route has a closing type and a note, while today's keeps -1.
    EXPECT_EQ(ontem.tipoFinalizacao, 0);
    EXPECT_EQ(ontem.observacao, "Rota conferida, valores batem com o app.");
}

} // namespace
