// The orders the existing-orders window shows: from "Listar Pedidos" all the
// customer's orders except cancelled ones, newest first; when the user
// advances, the customer's orders numbered from the first one departing from
// yesterday on.
#include "PedidosFixture.h"
#include "orders/PedidosExistentes.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::test;

namespace {

class PedidosExistentesAbertura : public PedidosFixture {
protected:
    const QDate hoje{2026, 6, 3};

    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false);
        // Customer 500: orders 10 (ten days ago), 11 (cancelled, two days
        // ago), 12 (yesterday) and 14 (today); customer 501: order 13 (today).
        const struct { int numero, cliente, dias; const char* situacao; } vendas[] = {
            {10, 500, -10, "PD"}, {11, 500, -2, "PDC"}, {12, 500, -1, "PD"}, {13, 501, 0, "PD"}, {14, 500, 0, "PD"},
        };
        for (const auto& v : vendas)
            executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATASAIDA, SITUACAO) VALUES (?, ?, ?, ?, ?)",
                     {v.numero, v.cliente, "CLIENTE", hoje.addDays(v.dias), v.situacao});
    }

    QStringList mostrados()
    {
        QStringList out;
        db::Query& q = *shell::MD->QyVendas;
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName("NUMEROVENDA").AsString();
        return out;
    }
};

TEST_F(PedidosExistentesAbertura, ListarPedidosMostraOsDoClienteSemCanceladosDoMaisNovo)
{
    ASSERT_TRUE(pedidos::AbrirPedidosCliente(500));
    EXPECT_EQ(mostrados(), QStringList({"14", "12", "10"}));
}

TEST_F(PedidosExistentesAbertura, AoAvancarMostraOsNumeradosDesdeOPrimeiroQueSaiDeOntemEmDiante)
{
    ASSERT_TRUE(pedidos::AbrirPedidosRecentes(500, hoje));
    EXPECT_EQ(mostrados(), QStringList({"14", "12"}));
    // Order 13 (another customer's) and the older ones stay out; a customer
    // with nothing departing from yesterday on shows nothing.
    executar(principal(), "UPDATE Vendas SET DATASAIDA = ? WHERE NUMEROCLI = 500", {hoje.addDays(-5)});
    EXPECT_FALSE(pedidos::AbrirPedidosRecentes(500, hoje));
}

} // namespace
