/*
 * Checks a check-digit calculator that is driven by public settings: the caller sets weights,
 * formula and document, runs Calcular, then reads the digit sum, remainder and digit. Weights are
 * applied from the rightmost character and cycle between the initial and final values. Several
 * tests reuse one calculator, so they also expect a second Calcular to start from a fresh sum.
 */
#include "platform/CalcDigito.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(CalcDigito, NewCalculatorIsModulo11WithWeights2To9)
{
    TDARoCalcDigito c;
    EXPECT_EQ(c.MultiplicadorInicial, 2);
    EXPECT_EQ(c.MultiplicadorFinal, 9);
    EXPECT_EQ(c.FormulaDigito, frModulo11);

    // Eleven ones: weights 2..9 then 2, 3, 4 -> 53, remainder 9, digit 2.
    c.Documento = "11111111111";
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 53);
    EXPECT_EQ(c.ModuloFinal(), 9);
    EXPECT_EQ(c.DigitoFinal(), 2);
}

TEST(CalcDigito, Modulo11RemaindersZeroAndOneGiveZero)
{
    TDARoCalcDigito c;
    // 11 minus remainder 1 would be 10, which is no single digit. The second document turns the 4
    // under weight 3 into 0, so the sum drops by 12 and the remainder goes from 1 to 0.
    c.Documento = "3899100000000123451234567890123456789012345";
    c.Calcular();
    EXPECT_EQ(c.ModuloFinal(), 1);
    EXPECT_EQ(c.DigitoFinal(), 0);
    c.Documento = "3899100000000123451234567890123456789012305";
    c.Calcular();
    EXPECT_EQ(c.ModuloFinal(), 0);
    EXPECT_EQ(c.DigitoFinal(), 0);
}

TEST(CalcDigito, StartingWeightIsUsedOnlyInsideTheRange)
{
    TDARoCalcDigito c;
    c.Documento = "11";
    c.MultiplicadorAtual = 5;   // weights 5, 6
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 11);
    // The setting is ignored, not clamped: weights 2 and 3 give 5.
    c.MultiplicadorAtual = 10;  // outside 2..9: starts at 2
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 5);
}

TEST(CalcDigito, DecreasingWeightsReturnToTheInitialWeight)
{
    TDARoCalcDigito c;
    // An initial weight above the final one makes the weights step downwards.
    c.MultiplicadorInicial = 3;
    c.MultiplicadorFinal = 2;
    c.Documento = "11111";     // 3, 2, 3, 2, 3
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 13);
}

TEST(CalcDigito, Modulo10AddsTheDigitsOfProducts)
{
    TDARoCalcDigito c;
    c.FormulaDigito = frModulo10;
    c.MultiplicadorInicial = 1;
    c.MultiplicadorFinal = 2;
    // Set once for the whole table, so it must hold across the Calcular calls.
    c.MultiplicadorAtual = 2;   // weights 2, 1, 2, 1 ... from the right
    struct Caso { const char* doc; int soma; int digito; };
    const Caso casos[] = {
        {"6", 3, 7},               // 12 counts as 3
        {"0", 0, 0},               // remainder 0 gives 0
        {"389912345", 47, 3},      // first field of a typeable line
        {"6789012345", 43, 7},
    };
    for (const auto& k : casos) {
        c.Documento = k.doc;
        c.Calcular();
        EXPECT_EQ(c.SomaDigitos(), k.soma) << k.doc;
        EXPECT_EQ(c.DigitoFinal(), k.digito) << k.doc;
    }
}

TEST(CalcDigito, PisFormulaEqualsModulo11AndCharactersAreNotValidated)
{
    TDARoCalcDigito c;
    c.FormulaDigito = frModulo10PIS;
    c.Documento = "11111111111";
    c.Calcular();
    EXPECT_EQ(c.DigitoFinal(), 2);
    // 65 - 48 = 17, times weight 2 gives 34.
    c.Documento = "A";          // ('A' - '0') * 2
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 34);
}

TEST(CalcDigito, CalculoPadraoResetsTheSettings)
{
    TDARoCalcDigito c;
    c.MultiplicadorInicial = 1;
    c.MultiplicadorFinal = 2;
    c.MultiplicadorAtual = 2;
    c.FormulaDigito = frModulo10;
    c.CalculoPadrao();
    EXPECT_EQ(c.MultiplicadorInicial, 2);
    EXPECT_EQ(c.MultiplicadorFinal, 9);
    // Zero lies outside 2..9, so the next calculation starts at the initial weight.
    EXPECT_EQ(c.MultiplicadorAtual, 0);
    EXPECT_EQ(c.FormulaDigito, frModulo11);
}
