// The loaned-equipment consumption check, and the inactive sellers' history.
#include "PedidosFixture.h"
#include "orders/ConsumoComodato.h"
#include "orders/HistoricoVendedorInativo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using namespace orlavo::test;

namespace {

// Each test starts with two registered products, lends them to customers with emprestimo, bills
// those customers with faturado, and reads the outcome through verificar. A customer's weekly
// target comes from the lent product, so a FREEZER on loan means 100,00 must have been billed.
class ConsumoTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        conn = NewFirebird({"main.sql", "main_records.sql", "main_loans.sql", "main_billing_limits.sql"});
        // Weekly consumption 100,00 for the freezer; 0 for the rack.
        ExecutarSql(*conn, "INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FREEZER', 100)");
        ExecutarSql(*conn, "INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('EXPOSITOR', 0)");
    }
    // Without a seller the column is stored as NULL, not 0. A returned loan differs from an open
    // one only by having today's date in DTDEVOLUCAOCONSIG.
    void emprestimo(int cliente, int numero, const char* produto, std::optional<int> vendedor = 5, bool devolvido = false)
    {
        ExecutarSql(*conn,
                    "INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO, IDVENDEDORLEVACONSIG, "
                    "DTDEVOLUCAOCONSIG) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)",
                    {cliente, numero, produto, vendedor ? db::Value(*vendedor) : db::Value(),
                     devolvido ? db::Value(QDate::currentDate()) : db::Value()});
    }
    // The amount is text with a decimal comma, such as "69,99". The parse result is dereferenced
    // unchecked, so it must be valid. Dates count back from today, so diasAtras 0 is a sale made
    // today.
    void faturado(int cliente, const char* valor, int diasAtras)
    {
        ExecutarSql(*conn, "INSERT INTO TABFATURAMENTOACUM (NUMEROCLI, VALOR, DATAFAT) VALUES (:Par0, :Par1, :Par2)",
                    {cliente, *Currency::parse(valor), QDate::currentDate().addDays(-diasAtras)});
    }
    // Flattens each result row to "customer|billed|difference|percent|status" in the order the
    // query delivers them, so the expectations also check the sorting.
    QStringList verificar(int vendedor)
    {
        // The checker borrows the connection, which the fixture keeps owning. The rows are copied
        // to strings before the checker goes out of scope.
        TConsumoComodato c([this] { return conn.get(); });
        c.VerificarConsumoComodato(vendedor);
        QStringList out;
        for (c.Qy()->First(); !c.Qy()->Eof(); c.Qy()->Next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(c.Qy()->FieldByName("CODCLIENTE").AsString(), c.Qy()->FieldByName("FATURADO_7DIAS").AsString(),
                            c.Qy()->FieldByName("DIFERENCA").AsString(), c.Qy()->FieldByName("PERCENTUAL").AsString(),
                            c.Qy()->FieldByName("STATUS").AsString().trimmed());
        return out;
    }
    std::unique_ptr<db::Connection> conn;
};

TEST_F(ConsumoTeste, StatusNasBordasEFiltros)
{
    // 70 billed of 100 leaves a difference of 30 and gives 70 %, the lowest value that still
    // counts as ATENCAO.
    emprestimo(1, 1, "FREEZER");   faturado(1, "70,00", 0);            // exactly 70 %: ATENCAO
    emprestimo(2, 1, "FREEZER");   faturado(2, "69,99", 3);            // a cent less: CRITICO
    emprestimo(3, 1, "FREEZER");   faturado(3, "100,00", 1);           // target met: not listed
    // If the sale of 8 days ago counted, the sum would be 140 and the customer would drop off the
    // list. Being listed with 90 proves the cut.
    emprestimo(4, 1, "FREEZER");   faturado(4, "90,00", 7); faturado(4, "50,00", 8);   // 7 days counts, 8 does not
    // Customers 5, 6 and 7 have no billing at all, so only the return, the zero target or the
    // missing registration can keep them out.
    emprestimo(5, 1, "FREEZER", 5, true);                              // returned
    emprestimo(6, 1, "EXPOSITOR");                                      // no weekly consumption
    emprestimo(7, 1, "NAO CADASTRADO");                                 // not in the register
    emprestimo(8, 1, "FREEZER", 9);                                     // another seller took it
    emprestimo(9, 1, "FREEZER", std::nullopt);                          // no seller
    // Seller 0 means no seller filter, so the loan with a NULL seller appears too. The lowest
    // percentage comes first: 0, 0, 69,99, 70, 90.
    EXPECT_EQ(verificar(0), (QStringList{"8|0|100|0|CRITICO", "9|0|100|0|CRITICO", "2|69,99|30,01|69,99|CRITICO",
                                         "1|70|30|70|ATENCAO", "4|90|10|90|ATENCAO"}));
    // Filtering by seller 5 removes customer 8, taken by seller 9, and customer 9, whose seller is
    // NULL.
    EXPECT_EQ(verificar(5), (QStringList{"2|69,99|30,01|69,99|CRITICO", "1|70|30|70|ATENCAO", "4|90|10|90|ATENCAO"}));
}

TEST_F(ConsumoTeste, LeituraDoClienteENovaVerificacaoDescartaAAnterior)
{
    emprestimo(1, 1, "FREEZER");
    // 80 of 100 is above the 70 % limit but short of the target, hence ATENCAO with 20 missing.
    faturado(1, "80,00", 0);
    TConsumoComodato c([this] { return conn.get(); });
    c.VerificarConsumoComodato(0);
    const db::Query* primeiro = c.Qy();
    const auto r = c.DoCliente(1);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, "ATENCAO");
    EXPECT_EQ(r->diferenca, *Currency::parse("20"));
    EXPECT_FALSE(c.DoCliente(2).has_value());
    // Billing now adds up to 80 + 20 = 100, which meets the target, so the second check must find
    // nobody.
    faturado(1, "20,00", 0);
    c.VerificarConsumoComodato(0);
    EXPECT_NE(c.Qy(), nullptr);
    // A check that finds nobody still leaves an open, empty query. Only Fechar turns Qy into null.
    EXPECT_TRUE(c.Qy()->IsEmpty());
    (void)primeiro;
    c.Fechar();
    EXPECT_EQ(c.Qy(), nullptr);
}

class HistoricoInativoTeste : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(true);
        // Codes 801 and 803 have a company and must be offered. 802 and 804 cover the two ways of
        // having none, 0 and NULL.
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) VALUES (801, 'ZECA SAIU', 1, 'S')");
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) VALUES (802, 'SEM EMPRESA', 0, 'S')");
        executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA, INATIVO) VALUES (803, 'ANA SAIU', 1, 'S')");
        executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA, INATIVO) VALUES (804, 'SEM EMPRESA', NULL, 'S')");
        // An order still to be delivered by the seller who left.
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, TOTALGERAL, SITUACAO, "
                              "STATUS) SELECT 8801, MIN(CODCLIENTE), 'CLIENTE', CURRENT_DATE - 3, CURRENT_DATE - 2, 50, 'PD', 0 "
                              "FROM CadClientes");
        // The order is tied to its seller by name, not by code 801.
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (8801, 'ZECA SAIU', 1)");
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, "
                              "VALORUNITITEM, VALORTOTALITEM) VALUES (8801, 1, '70', '1', 'ITEM', 1, 50, 50)");
    }
};

TEST_F(HistoricoInativoTeste, ListaSoInativosComEmpresaETrocarEsvaziaAsListas)
{
    THistoricoVendedorInativoForm1 tela;
    QStringList nomes;
    for (int i = 0; i < tela.DBLookupComboBox1->count(); ++i) nomes << tela.DBLookupComboBox1->itemText(i);
    // Sellers and attendants are merged into one list sorted by name, and the suffix tells the
    // source: A for CadAtendentes, V for CadVendedoresTovaldine.
    EXPECT_EQ(nomes, (QStringList{"ANA SAIU-A", "ZECA SAIU-V"}));
    EXPECT_EQ(tela.DBLookupComboBox1->itemData(1).toString(), "V-801");

    // With nobody chosen every seller's orders of the period are listed, with the seller column.
    tela.DateTimePicker1->setDate(QDate::currentDate().addYears(-1));
    // The period runs from a year ago to 30 days ahead, so order 8801, issued three days ago and
    // due out two days ago, falls inside it.
    tela.DateTimePicker2->setDate(QDate::currentDate().addDays(30));
    tela.SpeedButton1Click();
    // Stops the test here if there is no model, because the loop below dereferences it.
    ASSERT_NE(tela.DBGrid1->model(), nullptr);
    bool comVendedor = false;
    for (int c = 0; c < tela.DBGrid1->model()->columnCount(); ++c)
        comVendedor |= tela.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().trimmed() == "Vendedor";
    EXPECT_TRUE(comVendedor);
    EXPECT_GT(linhas(local(), "SELECT NumeroVenda FROM ListaLancamentosPD").size(), 0);

    // Choosing a person empties the lists at once.
    tela.DBLookupComboBox1->setCurrentIndex(1);
    // The handler is called directly after the index is set, standing in for the user's click on
    // ZECA SAIU.
    tela.DBLookupComboBox1Click();
    EXPECT_TRUE(linhas(local(), "SELECT NumeroVenda FROM ListaLancamentosPD").isEmpty());
    // Emptying the local table is not enough: the grid must also let go of its model.
    EXPECT_EQ(tela.DBGrid1->model(), nullptr);
    tela.close();
    EXPECT_TRUE(linhas(local(), "SELECT NumeroVenda FROM ListaItensPD").isEmpty());
}

} // namespace
