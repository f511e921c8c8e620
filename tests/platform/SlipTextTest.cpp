/*
 * Checks the functions that build and read fixed-width text fields: padding, character filters,
 * amounts as integers, integer parsing, and the check digits of CPF and CNPJ. They work on their
 * arguments alone, so the tests need no setup or order. Input that cannot be read is reported
 * through the result: an empty optional, the caller's default, false, or a non-empty message.
 */
#include "platform/SlipText.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(SlipText, FillingKeepsTheFirstCharacters)
{
    struct Caso { QString texto; int largura; QChar fill; QString direita; QString esquerda; };
    // Cutting keeps the start on both sides, so "12345" padded left to 3 gives "123" and not the
    // low digits "345".
    const Caso casos[] = {
        {"ABC", 5, u' ', "ABC  ", "  ABC"},
        {"123", 5, u'0', "12300", "00123"},
        {"ABCDEF", 3, u' ', "ABC", "ABC"},
        {"12345", 3, u'0', "123", "123"},   // numbers are cut too
        {"ABC", 3, u' ', "ABC", "ABC"},
        {"ABC", 0, u' ', "", ""},
        {"", 2, u'0', "00", "00"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PadRight(c.texto, c.largura, c.fill), c.direita) << c.texto.toStdString();
        EXPECT_EQ(PadLeft(c.texto, c.largura, c.fill), c.esquerda) << c.texto.toStdString();
    }
    EXPECT_EQ(IntToStrZero(42, 6), "000042");
}

TEST(SlipText, CharacterFilters)
{
    EXPECT_EQ(OnlyNumber("12.345-6/7a ç9"), "12345679");
    EXPECT_EQ(OnlyAlphaNum("ab-12.Çz Y"), "AB12ZY");   // Ç is not A-Z
    // Texts already clean come back as they are; a filter starting mid-text keeps the head.
    EXPECT_EQ(OnlyNumber("0057"), "0057");
    EXPECT_EQ(OnlyNumber("0057-"), "0057");
    EXPECT_EQ(OnlyNumber(""), "");
    EXPECT_EQ(OnlyAlphaNum("AB12"), "AB12");
    EXPECT_EQ(OnlyAlphaNum("AB12.x"), "AB12X");
    // Just a to z are raised; ç and ã stay in lower case.
    EXPECT_EQ(UpperAZ("ação bz"), "AçãO BZ");
}

TEST(SlipText, AccentsAreStrippedFromLettersOnly)
{
    EXPECT_EQ(TiraAcentos("JOÃO çãé ÀÉÎÕÜ ñÿ"), "JOAO cae AEIOU ny");
    EXPECT_EQ(TiraAcentos("Æ º ª 1-2"), "Æ º ª 1-2");
}

TEST(SlipText, PlainTextKeepsPrintableAsciiAndLineControls)
{
    // The euro sign becomes a blank instead of disappearing, so the text keeps its length and
    // later columns stay in place.
    EXPECT_EQ(PlainText("JOÃO\tX€\r\n\b~"), "JOAO X \r\n\b~");
    EXPECT_EQ(PlainText(QString(QChar(127))), " ");
}

TEST(SlipText, AmountsInCentsRoundHalvesToEven)
{
    struct Caso { int64_t raw; int64_t centavos; };
    // Raw amounts count ten-thousandths, so cents are raw / 100: 1250 is 12.5 and goes to the even
    // 12, 1350 is 13.5 and goes to 14, and 1251 is past the half and goes to 13.
    const Caso casos[] = {
        {12345600, 123456},   // 1 234,56
        {1250, 12},           // 0,125 -> 0,12
        {1350, 14},           // 0,135 -> 0,14
        {1251, 13},
        {-1250, -12},
        {0, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AmountToCents(Currency::fromRaw(c.raw)), c.centavos) << c.raw;
    EXPECT_EQ(AmountToScaled(Currency::fromRaw(12345), 3), 1234);   // 1,2345 -> 1,234 (even)
    EXPECT_EQ(AmountToScaled(Currency::fromRaw(12345), 0), 1);
}

TEST(SlipText, IntegerConversions)
{
    struct Caso { QString texto; std::optional<int64_t> valor; };
    // The lowest value has a magnitude one above the highest, so it does not fit if read as
    // positive and then negated.
    const Caso casos[] = {
        {"42", 42},
        {"  0042 ", 42},
        {"-7", -7},
        {"+3", 3},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TryStrToInt64(c.texto), c.valor) << c.texto.toStdString();
        // A field read in place, inside a longer line, reads the same.
        const QString linha = "ab" + c.texto + "cd";
        // The view has no terminator at its end; reading must stop at its length, or the "cd"
        // behind it would spoil the number.
        EXPECT_EQ(TryStrToInt64(QStringView(linha).mid(2, c.texto.size())), c.valor) << c.texto.toStdString();
        EXPECT_EQ(StrToInt64Def(c.texto, -1), c.valor.value_or(-1)) << c.texto.toStdString();
    }
    EXPECT_EQ(TryStrToInt("2147483647"), 2147483647);
    EXPECT_EQ(TryStrToInt("2147483648"), std::nullopt);
    EXPECT_EQ(StrToIntDef("2147483648", -1), -1);
    EXPECT_EQ(StrToIntDef("  15", 0), 15);
}

TEST(SlipText, CpfCheckDigits)
{
    // First digit: weights 10 down to 2 give 210, remainder 1 by 11, and a remainder below 2 means
    // 0. Second: weights 11 down to 2 give 255, remainder 2, so 11 - 2 = 9.
    EXPECT_TRUE(CPFValido("123.456.789-09"));
    EXPECT_TRUE(CPFValido("11144477735"));
    EXPECT_FALSE(CPFValido("123.456.789-00"));
    EXPECT_FALSE(CPFValido("1234567890"));       // 10 digits
    EXPECT_FALSE(CPFValido("123 456 789 09"));   // blanks are not punctuation
    EXPECT_TRUE(ValidarCPF("123.456.789-09").isEmpty());
    EXPECT_FALSE(ValidarCPF("123.456.789-00").isEmpty());
}

TEST(SlipText, CnpjCheckDigitsIncludingLetters)
{
    EXPECT_TRUE(CNPJValido("11.222.333/0001-81"));
    EXPECT_FALSE(CNPJValido("11.222.333/0001-82"));
    // A letter counts as its character code minus 48, so A is 17. The first sum is 459, remainder
    // 8 by 11, giving 3; the second is 424, remainder 6, giving 5.
    EXPECT_TRUE(CNPJValido("12.ABC.345/01DE-35"));   // alphanumeric CNPJ
    EXPECT_TRUE(CNPJValido("12.abc.345/01de-35"));
    EXPECT_FALSE(CNPJValido("12.ABC.345/01DE-3A"));  // check digits are digits
    EXPECT_FALSE(CNPJValido("1122233300018"));
    EXPECT_TRUE(ValidarCNPJ("11222333000181").isEmpty());
    EXPECT_FALSE(ValidarCNPJ("11222333000182").isEmpty());
}
