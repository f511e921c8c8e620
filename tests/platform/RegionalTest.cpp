// Money and numbers as a person types and reads them.
#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

struct CasoEntrada {
    const char* texto;
    std::optional<int64_t> dezMilesimos;   // nullopt: refused
};

TEST(RegionalNumeros, EntradaDigitada)
{
    const CasoEntrada casos[] = {
        {"1.234,56", 12345600},     // comma present: dots separate thousands
        {"1234,56", 12345600},
        {"1234.56", 12345600},      // no comma: the dot is the decimal point
        {"1.234", 12340},           // ... even with three digits after it
        {"12,5", 125000},
        {"12.5", 125000},
        {"3", 30000},
        {"3,00", 30000},
        {" 1.234.567,89 ", 12345678900},
        {"-0,5", -5000},
        {"R$ 1.234,56", 12345600},
        {",5", 5000},
        {"0,12345", 1234},          // halves to even at the fifth decimal
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.2.3", std::nullopt},    // two dots without a comma
        {"1,234.56", std::nullopt}, // a dot after the comma
        {"12a", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto v = regional::parseNumber(QString::fromUtf8(c.texto));
        if (!c.dezMilesimos) {
            EXPECT_FALSE(v.has_value()) << c.texto;
            continue;
        }
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->raw(), *c.dezMilesimos) << c.texto;
    }
}

TEST(RegionalNumeros, ExibicaoComDuasCasas)
{
    const std::pair<int64_t, const char*> casos[] = {
        {12345600, "1.234,56"}, {125000, "12,50"}, {30000, "3,00"}, {0, "0,00"},
        {-12345678900, "-1.234.567,89"}, {50, "0,01"},   // 0,005 rounds away from zero
    };
    for (const auto& [raw, texto] : casos)
        EXPECT_EQ(regional::formatNumber(Currency::fromRaw(raw)), QString::fromUtf8(texto)) << texto;
    EXPECT_EQ(regional::formatMoney(Currency::fromRaw(12345600)), "R$ 1.234,56");
    EXPECT_EQ(regional::formatNumber(Currency::fromRaw(12345678), 4), "1.234,5678");
}

TEST(RegionalNumeros, ExibirEVoltarDaOMesmoValor)
{
    for (int64_t raw : {int64_t(12345600), int64_t(125000), int64_t(-5000), int64_t(1234567800)})
        EXPECT_EQ(regional::parseNumber(regional::formatNumber(Currency::fromRaw(raw)))->raw(), raw);
}

TEST(RegionalNumeros, ErrosDeConversaoEmPortugues)
{
    EXPECT_EQ(regional::invalidNumberText("abc"), QString::fromUtf8("Valor inválido: 'abc' não é um número."));
    EXPECT_FALSE(regional::parseInteger("1,5").has_value());
    EXPECT_EQ(*regional::parseInteger(" 42 "), 42);
}

} // namespace
