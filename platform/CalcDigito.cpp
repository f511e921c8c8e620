/*
 * Computes a check digit by weighting the characters of Documento from right to left and reducing
 * the sum by modulo 10 or 11. The weights cycle between the two multiplier limits, upwards or
 * downwards.
 */
#include "platform/CalcDigito.h"

namespace orlavo {

void TDARoCalcDigito::CalculoPadrao()
{
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = frModulo11;
}

void TDARoCalcDigito::Calcular()
{
    soma_ = 0;
    digito_ = 0;
    modulo_ = 0;

    // A current multiplier outside the range, such as the default 0 with 2 to 9, starts at the
    // initial one.
    int peso = (MultiplicadorAtual >= MultiplicadorInicial && MultiplicadorAtual <= MultiplicadorFinal)
                   ? MultiplicadorAtual
                   : MultiplicadorInicial;
    const bool decrescente = MultiplicadorFinal < MultiplicadorInicial;

    // Read through the constant data: indexing the text would check for a
    // shared copy at every character.
    const char16_t* const digitos = reinterpret_cast<const char16_t*>(Documento.constData());
    const bool modulo10 = FormulaDigito == frModulo10;
    for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
        int produto = peso * (int(digitos[i]) - int(u'0'));
        if (modulo10 && produto > 9)
            produto = produto / 10 + produto % 10;   // 12 counts as 1 + 2
        soma_ += produto;

        if (decrescente) {
            if (--peso < MultiplicadorFinal)
                peso = MultiplicadorInicial;
        } else {
            if (++peso > MultiplicadorFinal)
                peso = MultiplicadorInicial;
        }
    }

    if (FormulaDigito == frModulo10) {
        modulo_ = soma_ % 10;
        digito_ = modulo_ == 0 ? 0 : 10 - modulo_;
    } else {
        // "123" with weights 2 to 9 sums 6 + 6 + 4 = 16, remainder 5, digit 6. Remainders 0 and 1
        // would give 11 and 10, which don't fit one digit, so both become 0.
        modulo_ = soma_ % 11;
        digito_ = (modulo_ == 0 || modulo_ == 1) ? 0 : 11 - modulo_;
    }
}

} // namespace orlavo
