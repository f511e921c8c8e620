#pragma once
// The modulo calculator behind every check digit of the bank-slip family.
// Weights cycle from the rightmost character between MultiplicadorInicial and
// MultiplicadorFinal; the weighted sum becomes a digit by modulo 11 or 10.
#include <QString>

namespace orlavo {

enum TDARoCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

class TDARoCalcDigito {
public:
    // The digits to weigh, most significant first (not validated).
    QString Documento;
    // Weight of the rightmost digit and the weight the cycle returns to.
    int MultiplicadorInicial = 2;
    // Weight at which the cycle turns back.
    int MultiplicadorFinal = 9;
    // Optional starting weight, used when it lies between the two above.
    int MultiplicadorAtual = 0;
    TDARoCalcDigFormula FormulaDigito = frModulo11;

    // Weights 2 to 9, no starting weight, modulo 11.
    void CalculoPadrao();
    // Computes SomaDigitos, ModuloFinal and DigitoFinal from Documento.
    void Calcular();

    int SomaDigitos() const { return soma_; }
    int ModuloFinal() const { return modulo_; }
    int DigitoFinal() const { return digito_; }

private:
    int soma_ = 0;
    int modulo_ = 0;
    int digito_ = 0;
};

} // namespace orlavo
