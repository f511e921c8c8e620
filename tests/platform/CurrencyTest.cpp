/*
 * Checks a fixed-point money type that keeps an amount as a 64-bit count of ten-thousandths, so
 * raw 12345 is 1,2345. The tests compare raw integers, which makes rounding errors of a single
 * unit visible. They cover the rounding rules, arithmetic, the two text readers, formatting,
 * conversions to and from other scales, and the refusal to wrap at the 64-bit limits.
 */
#include "platform/Currency.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>

using orlavo::Currency;
using orlavo::Rounding;

namespace {

// Both raw and expected are in ten-thousandths: rounding to 2 decimals keeps the scale and only
// clears the last two digits, as in 12344 -> 12300.
struct RoundCase { int64_t raw; int decimals; Rounding rule; int64_t expected; };

// Empty fixture: it only ties the RoundCase rows below to the parameterized test.
class CurrencyRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CurrencyRounding, RoundsExactly)
{
    const auto& c = GetParam();
    EXPECT_EQ(Currency::fromRaw(c.raw).rounded(c.decimals, c.rule).raw(), c.expected);
}

// Each row runs as a test of its own. Negative rows mirror the positive ones, so a rule must work
// on the magnitude and not round towards minus infinity. In the last two rows 1,5 and 2,5 both
// become 2, the even neighbour.
INSTANTIATE_TEST_SUITE_P(Rules, CurrencyRounding, ::testing::Values(
    // ABNT NBR 5891 to cents: below half down, above half up, exact half to even.
    RoundCase{12344, 2, Rounding::Abnt5891, 12300},
    RoundCase{12351, 2, Rounding::Abnt5891, 12400},
    RoundCase{12350, 2, Rounding::Abnt5891, 12400},   // 1,235 -> 1,24 (3 odd)
    RoundCase{12450, 2, Rounding::Abnt5891, 12400},   // 1,245 -> 1,24 (4 even)
    RoundCase{-12450, 2, Rounding::Abnt5891, -12400},
    RoundCase{-12351, 2, Rounding::Abnt5891, -12400},
    // Halves to even to cents.
    RoundCase{250, 2, Rounding::HalfEven, 200},
    RoundCase{350, 2, Rounding::HalfEven, 400},
    RoundCase{-250, 2, Rounding::HalfEven, -200},
    // Halves away from zero.
    RoundCase{250, 2, Rounding::HalfAwayFromZero, 300},
    RoundCase{-250, 2, Rounding::HalfAwayFromZero, -300},
    RoundCase{249, 2, Rounding::HalfAwayFromZero, 200},
    // Truncation and whole units.
    RoundCase{-19999, 2, Rounding::TowardZero, -19900},
    RoundCase{15000, 0, Rounding::HalfEven, 20000},
    RoundCase{25000, 0, Rounding::HalfEven, 20000}));

TEST(Currency, ProductsAndQuotientsRoundHalvesToEvenAtFourDecimals)
{
    // 0,0001 * 0,5 = 0,00005 -> 0,0000 (even); 0,0003 * 0,5 = 0,00015 -> 0,0002
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0);
    // 10 / 3 = 3,33333..., kept as 3,3333. Dividing by a Currency and by a plain integer must
    // agree.
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2);
    EXPECT_EQ((Currency(10) / Currency(3)).raw(), 33333);
    EXPECT_EQ(Currency(10).dividedBy(3).raw(), 33333);
    EXPECT_EQ((Currency::fromCents(1999) * 3).toCents(), 5997);
}

TEST(Currency, ParsesBrazilianAndPlainTexts)
{
    // With a comma present, the dots are thousands separators. With a lone dot the digits after it
    // decide: "1234.56" has two, so it is a decimal point, while "1.234" has three and reads as
    // 1234. Digits past the fourth decimal round halves to even: 0,00015 is 1.5 units and gives 2.
    struct { const char* text; int64_t raw; } ok[] = {
        {"1.234,56", 12345600}, {"1234,56", 12345600}, {"-0,5", -5000},
        {"1234.56", 12345600}, {"1.234", 12340000}, {"1.234.567,8", 12345678000},
        {" 12 ", 120000}, {"0,00005", 0}, {"0,00015", 2}, {"R$ 10,00", 100000},
    };
    for (auto& c : ok) {
        auto v = Currency::parse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    // The last text is all digits but exceeds the 64-bit range, so it is refused like malformed
    // input.
    for (const char* bad : {"", "abc", "1,2,3x", "-", "99999999999999999999"})
        EXPECT_FALSE(Currency::parse(bad).has_value()) << bad;
    EXPECT_TRUE(Currency::parseOr0("x").isZero());
}

// Numbers written by programs (NF-e XML, JSON) are read in their writer's
// format: a '.' is always the decimal point and nothing is guessed; the
// typed-amount reader keeps its own reading of the same texts.
TEST(Currency, MachineNumbersReadAsTheirWritersWriteThem)
{
    struct Caso {
        const char* texto;
        std::optional<int64_t> estrito;   // raw ten-thousandths, nullopt when refused
        std::optional<int64_t> digitado;  // what parse() makes of it
    };
    // The first row shows why two readers exist: "11.000" is 11 to parsePlain and 11000 to parse.
    // The strict reader also refuses a plus sign, spaces, a currency prefix, an exponent and a
    // point without digits on both sides. The last two rows sit on either side of INT64_MAX, one
    // ten-thousandth apart.
    const Caso casos[] = {
        {"11.000", 110000, 110000000},
        {"0.5", 5000, 5000},
        {"1234.5678", 12345678, 12345678},
        {"-3.000", -30000, -30000000},
        {"1,5", std::nullopt, 15000},
        {"1.234,56", std::nullopt, 12345600},
        {"", std::nullopt, std::nullopt},
        {"7", 70000, 70000},
        {"1.25005", 12500, 12500},          // halves to even at four decimals
        {"1.23456789012345678901", 12346, 12346},
        {"+1.5", std::nullopt, 15000},
        {" 1.5", std::nullopt, 15000},
        {"1.", std::nullopt, 10000},
        {".5", std::nullopt, 5000},
        {"1e3", std::nullopt, std::nullopt},
        {"R$ 1.50", std::nullopt, 15000},
        {"1.2.3", std::nullopt, 1230000},   // typed: thousands groups
        {"-", std::nullopt, std::nullopt},
        {"922337203685477.5807", INT64_MAX, INT64_MAX},
        {"922337203685477.5808", std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto v = Currency::parsePlain(c.texto);
        EXPECT_EQ(v.has_value(), c.estrito.has_value()) << '"' << c.texto << '"';
        // The presence checks above do not stop the test on a mismatch, so both values are tested
        // before either is dereferenced.
        if (v && c.estrito) EXPECT_EQ(v->raw(), *c.estrito) << c.texto;
        const auto d = Currency::parse(c.texto);
        EXPECT_EQ(d.has_value(), c.digitado.has_value()) << '"' << c.texto << '"';
        if (d && c.digitado) EXPECT_EQ(d->raw(), *c.digitado) << c.texto;
    }
}

TEST(Currency, FormatsBrazilianText)
{
    EXPECT_EQ(Currency::fromRaw(12345678900).format(), "1.234.567,89");
    EXPECT_EQ(Currency::fromRaw(-5000).format(), "-0,50");
    EXPECT_EQ(Currency::fromRaw(12345).format(4), "1,2345");
    // The second argument turns off the thousands separators.
    EXPECT_EQ(Currency::fromRaw(12345600).format(2, false), "1234,56");
    EXPECT_EQ(Currency::fromRaw(12345600).formatPlain(), "1234.56");
    EXPECT_EQ(Currency(0).format(0), "0");
}

TEST(Currency, DoubleAndScaledConversions)
{
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    // A double cannot hold 2.675 exactly, so the conversion has to round to the nearest
    // ten-thousandth; cutting off the rest could lose a unit.
    EXPECT_EQ(Currency::fromDouble(-2.675).raw(), -26750);
    // The second argument is the number of decimals in the integer: 1234 with 2 is 12,34, or raw
    // 123400. More than four decimals must be rounded away, fewer are scaled up.
    EXPECT_EQ(Currency::fromScaled(1234, 2).raw(), 123400);
    EXPECT_EQ(Currency::fromScaled(123456789, 6).raw(), 1234568);  // 123,456789 -> 123,4568
    // 12,3456 is 1234.56 cents, which rounds to 1235.
    EXPECT_EQ(Currency::fromRaw(123456).toScaled(2), 1235);
    EXPECT_EQ(Currency::fromRaw(123456).toCents(Rounding::HalfEven), 1235);
}

} // namespace

namespace {

TEST(Currency, AritmeticaQueEstouraLevantaErroEmVezDeDarAVolta)
{
    // The largest amount a return file's 13-digit field holds, 99.999.999.999,99:
    // ten thousand of them exceed the 64-bit range.
    const Currency maior = Currency::fromCents(9999999999999);
    Currency soma;
    // One amount is raw 999999999999900, so 9223 additions still fit in 64 bits and the next one
    // throws. The sum must keep its last good value, since the check below reads it after the
    // exception.
    EXPECT_THROW(
        {
            for (int i = 0; i < 10000; ++i)
                soma += maior;
        },
        std::overflow_error);
    EXPECT_GT(soma, Currency());   // what was summed before the failure never wrapped

    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    EXPECT_THROW(max + Currency::fromRaw(1), std::overflow_error);
    EXPECT_THROW(min - Currency::fromRaw(1), std::overflow_error);
    // The 64-bit range has one more negative value than positive ones, so the minimum has no
    // counterpart for negation or abs().
    EXPECT_THROW(-min, std::overflow_error);
    EXPECT_THROW(min.abs(), std::overflow_error);
    EXPECT_THROW(max * int64_t(2), std::overflow_error);
    EXPECT_THROW(max * Currency(2), std::overflow_error);
    // Dividing by 0,5 doubles the amount, so a quotient can overflow too.
    EXPECT_THROW(max / Currency::fromRaw(5000), std::overflow_error);
    // Going from 2 to 4 decimals multiplies by 100, ten times more than INT64_MAX / 10 allows.
    // toScaled(6) overflows by the same factor of 100 in the other direction.
    EXPECT_THROW(Currency::fromScaled(INT64_MAX / 10, 2), std::overflow_error);
    EXPECT_THROW(max.toScaled(6), std::overflow_error);

    // At the edges, still exact.
    EXPECT_EQ((max - Currency::fromRaw(1) + Currency::fromRaw(1)).raw(), INT64_MAX);
    // One unit above the minimum is -INT64_MAX, the lowest value whose magnitude still fits.
    EXPECT_EQ((min + Currency::fromRaw(1)).abs().raw(), INT64_MAX);
    EXPECT_EQ((-max).raw(), -INT64_MAX);
}

} // namespace
