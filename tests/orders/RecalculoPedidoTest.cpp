/*
 * Exercises the recalculation of an order's item lines and of the totals shown below them. A first
 * rule decides whether the fiscal engine applies; RecalcularItens then walks the open item query,
 * asks the engine or computes the line itself, writes the line totals back and returns the order's
 * totals. The engine here is a function set by the fixture, which records the products it is asked
 * about, so tests can check both the figures and which lines reached it.
 */
#include "orders/RecalculoPedido.h"

#include "PedidosFixture.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {
const auto c = orlavo::test::valor;
} // namespace

TEST(RecalculoRegras, QuandoOMotorFiscalAplica)
{
    // The engine needs version 2 and the list flag. An order without a stored row always
    // qualifies; a stored one does from an issue date of 3 November 2026 on, so 2 November is the
    // last day that keeps its totals.
    const struct { int versao; bool lista; int numero; bool existe; QDate emissao; bool aplica; } casos[] = {
        {2, true, -15, false, {}, true},                     // new order
        {2, true, 0, false, {}, true},
        {2, true, 40, true, QDate(2026, 11, 2), false},      // keeps its stored totals
        {2, true, 40, true, QDate(2026, 11, 3), true},
        {2, true, 40, false, {}, true},                      // Vendas row missing
        {2, true, 40, true, {}, false},                      // no issue date
        {1, true, -15, false, {}, false},
        {2, false, -15, false, {}, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(MotorFiscalAplica(k.versao, {k.lista, k.numero, k.existe, k.emissao}), k.aplica);
    }
}

TEST(RecalculoRegras, TextoDosTotais)
{
    // Trailing zeros are dropped from quantities, while money is shown with two decimals and a
    // thousands dot.
    EXPECT_EQ(FormatarQuantidade(c("12")), QString("12"));
    EXPECT_EQ(FormatarQuantidade(c("12,5")), QString("12,5"));
    EXPECT_EQ(FormatarQuantidade(c("0,125")), QString("0,125"));
    TotaisPedido t;
    EXPECT_EQ(TextoTotais(t), QString("Qtde. Produtos: 0 | Total Geral: R$ 0,00"));
    t.quantidade = c("17");
    t.total = c("1234,5");
    EXPECT_EQ(TextoTotais(t), QString("Qtde. Produtos: 17 | Total Geral: R$ 1.234,50"));
}

namespace {

// Fixture that fills the local item list and supplies a context with a scripted engine. The
// context holds a raw pointer to the query and a callback into the fixture, so it must not outlive
// either.
class Recalculo : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false);
        itens_ = std::make_unique<db::Query>(&local());
    }
    // The two stored values seed the line's total and ICMS-ST, so a test can see whether a
    // recalculation replaced or kept them.
    void item(int lanc, const char* grupo, const char* produto, const char* qtde, const char* unit, const char* desc,
              const char* bonificado = "N", const char* totalGuardado = "0", const char* stGuardado = "0")
    {
        executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                          "ValorUnitItem, Desconto, Bonificado, ValorTotalItem, ValorICMSST) "
                          "VALUES (-10, ?, ?, ?, 'ITEM', ?, ?, ?, ?, ?, ?)",
                 {lanc, grupo, produto, c(qtde), c(unit), c(desc), bonificado, c(totalGuardado), c(stGuardado)});
    }
    // Has to run again after rows are changed by direct SQL, since the open query still holds what
    // it read before.
    void abrir()
    {
        itens_->Close();
        itens_->SQL().SetText("SELECT * FROM ListaItensPD ORDER BY NumeroLanc");
        itens_->Open();
    }
    QStringList totais()
    {
        return linhas(local(), "SELECT NumeroLanc, ValorTotalItem, ValorICMSST FROM ListaItensPD ORDER BY NumeroLanc");
    }
    ContextoRecalculo ctx(int versao, bool aplica)
    {
        ContextoRecalculo k;
        k.itens = itens_.get();
        k.versaoFaturamento = versao;
        k.motorAplica = aplica;
        k.codCliente = 10;
        k.motor = [this](const ItemParaMotor& i) {
            chamadas << i.codProduto;
            EXPECT_EQ(i.codCliente, 10);
            // Product 7002 is the scripted failure; its message must reach the user through
            // TextoFalhaMotor.
            if (i.codProduto == "7002") return RespostaMotor{false, "Nenhuma regra fiscal vigente para o produto 7002."};
            // The engine's answer for 10 x 18,90 less 9,00: net 180,00 plus ICMS-ST 12,34.
            return RespostaMotor{true, {}, c("192,34"), c("12,34")};
        };
        return k;
    }
    std::unique_ptr<db::Query> itens_;
    QStringList chamadas;
};

} // namespace

TEST_F(Recalculo, TresItensComOMotorEUmaFalha)
{
    item(1, "70", "7001", "10", "18,9", "9");
    item(2, "70", "7002", "3", "9,5", "1,5");
    item(3, "70", "7003", "2", "0", "0", "S");     // bonus line
    item(4, "14", "1401", "5", "3", "0");          // group 14 never counts
    abrir();
    // The recalculation moves through the query, so the cursor is parked on the second row to
    // check that it is put back there.
    itens_->SetRecNo(2);
    const TotaisPedido t = RecalcularItens(ctx(2, true));
    // The bonus line and the group 14 line never reach the engine.
    EXPECT_EQ(chamadas, (QStringList{"7001", "7002"}));
    // Where the engine fails, the line falls back to quantity x unit value less discount, 3 x 9,5
    // - 1,5 = 27, with no ICMS-ST.
    EXPECT_EQ(totais(), (QStringList{"1|192,34|12,34", "2|27|0", "3|0|0", "4|0|0"}));
    // Group 14 is left out of the quantity, 10 + 3 + 2 = 15, although its value of 15 is part of
    // the total.
    EXPECT_EQ(t.quantidade, c("15"));
    // The total is the one the store writes under version 2: each line's unit
    // value x quantity less its discount (180 + 27 + 0 + 15), the ICMS-ST
    // the engine computed beside it.
    EXPECT_EQ(t.total, c("222"));
    EXPECT_EQ(t.icmsST, c("12,34"));
    EXPECT_EQ(TextoTotais(t), QString("Qtde. Produtos: 15 | Total Geral: R$ 222,00 | ICMS-ST: R$ 12,34"));
    EXPECT_EQ(t.falhasMotor, 1);
    EXPECT_TRUE(TextoFalhaMotor(t).contains("Nenhuma regra fiscal vigente para o produto 7002."))
        << TextoFalhaMotor(t).toStdString();
    EXPECT_EQ(itens_->RecNo(), 2);
}

TEST_F(Recalculo, VersaoUmSemDescontoEPedidoAntigoGuardado)
{
    item(1, "70", "7001", "3", "0,3333", "1");
    item(2, "70", "7002", "2", "9,5", "0", "N", "50", "2");
    abrir();
    TotaisPedido t = RecalcularItens(ctx(1, false));
    EXPECT_TRUE(chamadas.isEmpty());
    // Version 1 ignores the discount of 1 on the first line, so 3 x 0,3333 stays 0,9999, and the
    // stored 50 on the second is replaced by 2 x 9,5 = 19.
    EXPECT_EQ(totais(), (QStringList{"1|0,9999|0", "2|19|2"}));   // version 1 leaves ICMS-ST alone
    EXPECT_EQ(t.total, c("19,9999"));

    // Puts back the stored 50 that the version 1 run overwrote, to see it kept this time.
    executar(local(), "UPDATE ListaItensPD SET ValorTotalItem = 50 WHERE NumeroLanc = 2");
    abrir();
    t = RecalcularItens(ctx(2, false));   // stored order issued before the engine
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_EQ(totais(), (QStringList{"1|0,9999|0", "2|50|2"}));
    // The lines keep what they show; the total is what the store would write
    // for them (3 x 0,3333 - 1 + 2 x 9,50).
    EXPECT_EQ(t.total, c("18,9999"));
    EXPECT_EQ(t.quantidade, c("5"));
}

TEST_F(Recalculo, SemItens)
{
    abrir();
    const TotaisPedido t = RecalcularItens(ctx(2, true));
    EXPECT_EQ(TextoTotais(t), QString("Qtde. Produtos: 0 | Total Geral: R$ 0,00"));
}
