// The open balance of an order over its billing rows: distinct unpaid
// installments by number, each max(ValorFat - ValorPagto, 0), capped at the total.
#include "FechamentoFixture.h"
#include "closing/SaldoPedido.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Dereferences the parse result unchecked, so each literal in the table must be a valid amount.
Currency c(const char* t) { return *Currency::parse(t); }

// One row of the table: the installments as number, billed, paid and mark, then the order's total
// that caps the sum, then the expected balance.
struct Caso {
    const char* nome;
    std::vector<ParcelaFaturamento> parcelas;
    const char* total;
    const char* saldo;
};

TEST(SaldoPedido, TabelaDeParcelas)
{
    // An empty mark counts as unpaid, and 's' and 'c' work like their capitals. The second case
    // adds 50 and 50 - 10 to reach 90; the cap case adds 80 and 80 but stops at the total of 100.
    const std::vector<Caso> casos = {
        {"uma parcela em aberto", {{"1", c("100"), c("0"), "N"}}, "100", "100"},
        {"duas parcelas em aberto somam", {{"1", c("50"), c("0"), "N"}, {"2", c("50"), c("10"), ""}}, "100", "90"},
        {"parcela repetida conta uma vez",
         {{"1", c("50"), c("0"), "N"}, {"1", c("50"), c("0"), "N"}, {"2", c("50"), c("20"), "N"}}, "100", "80"},
        {"parcela paga fica de fora", {{"1", c("50"), c("50"), "S"}, {"2", c("50"), c("0"), "N"}}, "100", "50"},
        {"tudo pago", {{"1", c("50"), c("50"), "S"}, {"2", c("50"), c("50"), "s"}}, "100", "0"},
        // Mended: a cancelled installment owes nothing either.
        {"parcela cancelada fica de fora", {{"1", c("50"), c("0"), "C"}, {"2", c("50"), c("0"), "N"}}, "100", "50"},
        {"pedido cancelado", {{"1", c("100"), c("0"), "c"}}, "100", "0"},
        {"pagamento igual ao valor", {{"1", c("50"), c("50"), "N"}}, "50", "0"},
        {"nunca acima do total do pedido", {{"1", c("80"), c("0"), "N"}, {"2", c("80"), c("0"), "N"}}, "100", "100"},
        {"sem parcelas", {}, "100", "0"},
        // Mended: paid above the bill owes nothing and never offsets another installment.
        {"parcela paga acima da conta", {{"1", c("100"), c("150"), "N"}}, "100", "0"},
        {"parcela paga acima nao desconta a outra",
         {{"1", c("100"), c("150"), "N"}, {"2", c("100"), c("0"), "N"}}, "200", "100"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(SaldoEmAberto(k.parcelas, c(k.total)), c(k.saldo)) << k.nome;
}

class SaldoPedidoBanco : public FechamentoFixture {
protected:
    QStringList esquemas() const override { return {"main.sql", "main_records.sql", "main_collection.sql"}; }
};

TEST_F(SaldoPedidoBanco, LeAsParcelasDoPedidoDoCliente)
{
    // The argument order is billed, paid, then the mark, as in the fixture table above.
    const auto fat = [this](int venda, int cli, const char* num, const char* valor, const char* pago, const char* p) {
        executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, VALORFAT, VALORPAGTO, PAGO) "
                              "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {venda, cli, num, c(valor), c(pago), p});
    };
    fat(1, 10, "1/2", "60", "0", "N");
    fat(1, 10, "1/2", "60", "0", "N");      // the same installment again
    fat(1, 10, "2/2", "60", "25,50", "N");
    fat(1, 11, "1/1", "999", "0", "N");     // another customer's row
    fat(2, 10, "1/1", "40", "40", "S");
    // The repeated 1/2 counts once, so 60 + (60 - 25,50) = 94,50, below the total of 120. The 999
    // of customer 11 stays out although it has the same order number.
    EXPECT_EQ(SaldoEmAbertoPedido(principal(), 1, 10, c("120")), c("94,50"));
    // The same rows with a smaller total show the cap: 94,50 becomes 90.
    EXPECT_EQ(SaldoEmAbertoPedido(principal(), 1, 10, c("90")), c("90"));
    EXPECT_EQ(SaldoEmAbertoPedido(principal(), 2, 10, c("40")), c("0"));
}

} // namespace
