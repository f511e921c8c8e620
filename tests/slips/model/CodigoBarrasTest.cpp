/*
 * Checks the slip arithmetic end to end. Due dates become four-digit factors and return to dates;
 * bank, factor, amount and free field are joined into a 44-digit barcode, which is rewritten as
 * the typed line and read back. A last group decodes ITF25 letter patterns into digit pairs. The
 * cases share no state, so they may run in any order.
 */
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;

// The factor counts days from 1997-10-07, so 2000-07-03 gives 1000. After 9999 on 2025-02-21 it
// restarts at 1000, not at 0; earlier dates than the base and a null date give 0000.
TEST(FatorVencimento, CycleRestartsAfter9999)
{
    struct Caso { QDate data; const char* fator; };
    const Caso casos[] = {
        {QDate(2000, 7, 3), "1000"},
        {QDate(2000, 7, 2), "0999"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"},
        {QDate(1997, 10, 8), "0001"},
        {QDate(1997, 10, 7), "0000"},
        {QDate(1990, 1, 1), "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularFatorVencimento(DateDays::fromDate(c.data)), c.fator) << c.data.toString().toStdString();
    EXPECT_EQ(CalcularFatorVencimento(DateDays()), "0000");
    // The time of day does not count.
    EXPECT_EQ(CalcularFatorVencimento(DateDays(DateDays::fromYmd(2025, 2, 22).value() + 0.9)), "1000");
}

TEST(FatorVencimento, BackToADate)
{
    // The flag picks the cycle, since one factor can name two dates: 1000 is 2025-02-22 with true
    // and 2000-07-03 with false.
    EXPECT_EQ(CalcularVencimentoFatorParaData(1000, true), DateDays::fromYmd(2025, 2, 22));
    EXPECT_EQ(CalcularVencimentoFatorParaData(1000, false), DateDays::fromYmd(2000, 7, 3));
    EXPECT_TRUE(CalcularVencimentoFatorParaData(0, true).isNull());
    EXPECT_TRUE(CalcularVencimentoFatorParaData(0, false).isNull());
    // A factor read from a reply may be anything: far dates stay defined.
    EXPECT_EQ(CalcularVencimentoFatorParaData(9999, true), DateDays::fromYmd(2049, 10, 13));
    EXPECT_FALSE(CalcularVencimentoFatorParaData(UINT32_MAX, false).isNull());
}

TEST(FatorVencimento, RoundTripsInBothCycles)
{
    // Old cycle: 1997-10-08 to 2025-02-21; new cycle from 2025-02-22.
    for (int dia = DateDays::fromYmd(1997, 10, 8).wholeDays(); dia <= DateDays::fromYmd(2025, 2, 21).wholeDays(); ++dia) {
        const QString fator = CalcularFatorVencimento(DateDays(dia));
        ASSERT_EQ(CalcularVencimentoFatorParaData(fator.toUInt(), false), DateDays(dia)) << dia;
    }
    // The new cycle holds 9000 factors, 1000 to 9999, so the loop ends before the numbers run out.
    for (int dia = DateDays::fromYmd(2025, 2, 22).wholeDays(); dia < DateDays::fromYmd(2025, 2, 22).wholeDays() + 9000; ++dia) {
        const QString fator = CalcularFatorVencimento(DateDays(dia));
        ASSERT_EQ(CalcularVencimentoFatorParaData(fator.toUInt(), true), DateDays(dia)) << dia;
    }
    for (uint32_t f = 1000; f <= 9999; ++f)
        ASSERT_EQ(CalcularFatorVencimento(CalcularVencimentoFatorParaData(f, true)), QString::number(f));
}

TEST(CodigoBarras, WorkedExample)
{
    const QString codigo = MontarCodigoBarras(389, DateDays::fromYmd(2025, 2, 22), Currency::fromCents(12345),
                                              "1234567890123456789012345");
    EXPECT_EQ(codigo, "38991100000000123451234567890123456789012345");
    // The free field is split 5, 10 and 10, and each field gains a modulo 10 digit: 389912345 sums
    // to 47, so its digit is 3. The general digit, factor and amount follow unchanged.
    EXPECT_EQ(MontarLinhaDigitavel(codigo), "38991.23453 67890.123457 67890.123457 1 10000000012345");
}

TEST(CodigoBarras, GeneralDigitIsOneForRemaindersZeroAndOne)
{
    // The digit is 11 minus the remainder, with remainders 0 and 1 forced to 1. The last digit
    // weighs 2, so changing 5 to 0 takes 10 from the sum and moves remainder 1 to 2, giving 9.
    EXPECT_EQ(CalcularDigitoCodigoBarras("3899100000000123451234567890123456789012345"), "1");   // remainder 1
    EXPECT_EQ(CalcularDigitoCodigoBarras("3899100000000123451234567890123456789012305"), "1");   // remainder 0
    EXPECT_EQ(CalcularDigitoCodigoBarras("3899100000000123451234567890123456789012340"), "9");   // remainder 2
}

TEST(CodigoBarras, CalculatorSettingsAreSetByEachOperation)
{
    // The calculator arrives with modulo 10 settings that would spoil the modulo 11 general digit;
    // the typed line then needs modulo 10 from the same object.
    TDARoCalcDigito calc;
    calc.FormulaDigito = frModulo10;
    calc.MultiplicadorInicial = 1;
    calc.MultiplicadorFinal = 2;
    EXPECT_EQ(CalcularDigitoCodigoBarras("3899100000000123451234567890123456789012340", calc), "9");
    EXPECT_EQ(MontarLinhaDigitavel("38991100000000123451234567890123456789012345", calc),
              "38991.23453 67890.123457 67890.123457 1 10000000012345");
}

TEST(CodigoBarras, ValueFieldHoldsTenDigits)
{
    const QString free(25, u'0');
    EXPECT_EQ(MontarCodigoBarras(341, DateDays(), Currency::fromCents(123456), free).mid(9, 10), "0000123456");
    // Raw units are ten-thousandths, so 1250 is 12.5 cents and the field holds 12.
    EXPECT_EQ(MontarCodigoBarras(341, DateDays(), Currency::fromRaw(1250), free).mid(9, 10), "0000000012");   // 0,125
    EXPECT_EQ(MontarCodigoBarras(341, DateDays(), Currency::fromCents(9999999999), free).mid(9, 10), "9999999999");
    EXPECT_EQ(MontarCodigoBarras(341, DateDays(), Currency(), free).mid(5, 4), "0000");   // no due date
    // Eleven digits of cents, or a free field of three digits, must throw, because either would
    // shift the fixed positions.
    EXPECT_THROW(MontarCodigoBarras(341, DateDays(), Currency::fromCents(10000000000), free), EDARoBoleto);
    EXPECT_THROW(MontarCodigoBarras(341, DateDays(), Currency::fromCents(100), "123"), EDARoBoleto);
}

TEST(LinhaDigitavel, RoundTripWithTheBarcode)
{
    const QString livres[] = {"1234567890123456789012345", "0000000000000000000000000", "9999999999999999999999999",
                              "1090000012345678000012345"};
    for (const QString& livre : livres) {
        // Bank 1 must be padded to 001, or the size check of 44 would fail.
        for (int banco : {1, 237, 341, 748}) {
            const QString codigo = MontarCodigoBarras(banco, DateDays::fromYmd(2026, 12, 21),
                                                      Currency::fromCents(98765), livre);
            ASSERT_EQ(codigo.size(), 44);
            const QString linha = MontarLinhaDigitavel(codigo);
            EXPECT_EQ(linha.size(), 54);
            const QString digitos = ConverterCodigoBarrasITF25ParaLinhaDigitavel(codigo);
            EXPECT_EQ(digitos.size(), 47);
            EXPECT_EQ(CodigoBarrasDaLinhaDigitavel(linha), codigo);
            EXPECT_EQ(CodigoBarrasDaLinhaDigitavel(digitos), codigo);
        }
    }
    EXPECT_EQ(CodigoBarrasDaLinhaDigitavel("123"), "");
}

TEST(LinhaDigitavel, FirstFieldAlwaysCarriesNine)
{
    const QString linha = MontarLinhaDigitavel("34181100000000123451234567890123456789012345");
    EXPECT_EQ(linha.left(5), "34191");
}

TEST(LinhaDigitavel, ShortBarcodeGivesShortFields)
{
    EXPECT_NO_THROW(MontarLinhaDigitavel("123"));
    EXPECT_NO_THROW(MontarLinhaDigitavel(""));
}

TEST(BarrasITF25, DecodesPairs)
{
    // One letter sets a bar and a space: w widens the bar, N the space, W both. NnwwN thus has
    // bars nnwwn for 0 and spaces wnnnw for 1.
    EXPECT_EQ(DecodificarBarrasITF25("<nnWWnNnwwN>"), "0001");
    EXPECT_EQ(DecodificarBarrasITF25("nnWWnX"), "00");      // a trailing remainder is ignored
    EXPECT_EQ(DecodificarBarrasITF25("nWnWn"), "99");
    EXPECT_EQ(DecodificarBarrasITF25("wnNNwwWnnN"), "1032");
    EXPECT_EQ(DecodificarBarrasITF25(""), "");
}

TEST(BarrasITF25, InvalidBlockRaisesTheGeneralException)
{
    // EDARoBoleto derives from Exception, so its handler must come first to tell the two apart.
    try {
        // The second block has no wide space, so it matches no digit pair; the position in the
        // message counts blocks from 1.
        DecodificarBarrasITF25("nnWWnnnwwn");
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "must not be the slip error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Bloco inválido encontrado: \"nnwwn\" na posição 2"));
    }
}
