// The price formulas of the product screens as tables, with the worked
// examples of the maintenance and readjustment screens.
#include "products/PrecosProduto.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

Currency c(const char* t) { return *Currency::parse(t); }

struct CasoMarkup {
    const char* usarIVA;
    const char *p, *m, *v;
    const char* preco;   // nullptr: unchanged
};

} // namespace

TEST(PrecosProduto, PrecoDeCompraDoBrutoEPercentuais)
{
    EXPECT_EQ(CalcularPrecoCompra(c("10"), c("10"), c("5"), c("0")), c("9,45"));
    EXPECT_EQ(CalcularPrecoCompra(c("100"), c("10"), c("5"), c("0")), c("94,5"));
    EXPECT_EQ(TextoNumero(CalcularPrecoCompra(c("10"), c("10"), c("5"), c("0")), 4), "9,4500");
}

TEST(PrecosProduto, PrecoPorMarkupEmCadaConfiguracao)
{
    const CasoMarkup casos[] = {
        // maintenance screen: P 100, M 20, V 50
        {"Não", "100", "20", "50", "120"},
        {"Sim", "100", "20", "50", "110"},
        {"Sim - Markup", "100", "20", "50", "110"},
        {"Sim - Preço Compra", "100", "20", "50", "180"},
        // a zero markup adds the IVA only, a negative one keeps the purchase price
        {"Sim", "100", "0", "50", "150"},
        {"Sim - Preço Compra", "100", "0", "50", "150"},
        {"Sim - Markup", "100", "-5", "50", "100"},
        {"Sim - Preço Compra", "100", "-5", "50", "100"},
        // readjustment: F 94,5, MA 30, V 50
        {"Não", "94,5", "30", "50", "122,85"},
        {"Sim - Markup", "94,5", "30", "50", "108,675"},
        {"Sim - Preço Compra", "94,5", "30", "50", "184,275"},
        {"", "100", "20", "50", nullptr},
        {"Talvez", "100", "20", "50", nullptr},
    };
    for (const auto& k : casos) {
        const auto r = PrecoPorMarkup(QString::fromUtf8(k.usarIVA), c(k.p), c(k.m), c(k.v));
        SCOPED_TRACE(std::string(k.usarIVA) + " P=" + k.p + " M=" + k.m);
        if (!k.preco)
            EXPECT_FALSE(r.has_value());
        else
            ASSERT_EQ(r, c(k.preco));
    }
}

TEST(PrecosProduto, MarkupEPrecoNosDoisSentidos)
{
    // A typed price gives its markup, and that markup gives the price back.
    EXPECT_EQ(MarkupPorPreco(c("12"), c("10")), c("20"));
    EXPECT_EQ(TextoNumero(MarkupPorPreco(c("12"), c("10")), 4), "20,0000");
    EXPECT_EQ(PrecoPorMarkup("Não", c("10"), MarkupPorPreco(c("12"), c("10")), Currency()), c("12"));
    EXPECT_EQ(MarkupPorPreco(*PrecoPorMarkup("Não", c("94,5"), c("30"), Currency()), c("94,5")), c("30"));
    EXPECT_EQ(MarkupPorPreco(c("9"), c("10")), c("-10"));
}

TEST(PrecosProduto, MarkupDeQuocienteNaoExato_CorrecaoDoArredondamentoAntesDoVezesCem)
{
    // (preço − compra) × 100 / compra with one rounding at the end: the four
    // decimals are those of the exact quotient.
    const struct {
        const char *compra, *preco, *markup;
    } casos[] = {
        {"3", "10", "233,3333"},     // 700 / 3 = 233,33333...
        {"6,13", "7,77", "26,7537"}, // 164 / 6,13 = 26,753670...
        {"3", "2", "-33,3333"},
        {"7", "8", "14,2857"},       // 100 / 7 = 14,285714...
        {"10", "12", "20,0000"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.compra) + " -> " + k.preco);
        EXPECT_EQ(TextoNumero(MarkupPorPreco(c(k.preco), c(k.compra)), 4), k.markup);
    }
}

TEST(PrecosProduto, AntecipacaoSTDentroEFora_ForaSemContarCompraEIPIDuasVezes)
{
    // P 100, R 10, V 40, I 18: ipi 10, iva 44, base 154.
    EXPECT_EQ(AntecipacaoST(Aquisicao::Dentro, c("100"), c("18"), c("10"), c("40")), c("9,72"));
    // FORA is I × base / 100: the base already holds the purchase price and the IPI.
    EXPECT_EQ(AntecipacaoST(Aquisicao::Fora, c("100"), c("18"), c("10"), c("40")), c("27,72"));
    EXPECT_EQ(TextoNumero(AntecipacaoST(Aquisicao::Fora, c("100"), c("18"), c("10"), c("40")), 4), "27,7200");
}

TEST(PrecosProduto, PrecosArredondadosAQuatroCasasComMetadesAoPar)
{
    // 0,00005 of a price rounds to the even fourth decimal.
    EXPECT_EQ(Percentual(c("0,0001"), c("50")), c("0,0000"));   // 0,00005 -> 0,0000
    EXPECT_EQ(Percentual(c("0,0003"), c("50")), c("0,0002"));   // 0,00015 -> 0,0002
}

TEST(PrecosProduto, LeituraDasCaixasDeNumero)
{
    EXPECT_EQ(LerNumero("12.5"), c("12,5"));
    EXPECT_EQ(LerNumero("12,5"), c("12,5"));
    EXPECT_FALSE(LerNumero("abc").has_value());
    EXPECT_FALSE(LerNumero("").has_value());
    EXPECT_EQ(LerNumeroOu0("abc"), Currency());
}
