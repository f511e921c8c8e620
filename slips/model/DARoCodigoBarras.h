#pragma once
// The FEBRABAN collection barcode (44 digits), its typeable line (47 digits),
// the due-date factor and the Interleaved 2 of 5 bar decoder. The strategy
// base's virtual operations call these with the strategy's own calculator.
#include "platform/CalcDigito.h"
#include "platform/Currency.h"
#include "platform/DateDays.h"

#include <QString>
#include <cstdint>

namespace orlavo {

// Due-date factor: "0000" for no date; else (days since 2000-07-03 mod 9000)
// + 1000, a result of 0 or below giving 0, written with 4 digits. The cycle
// restarts every 9000 days: 2025-02-21 is 9999, 2025-02-22 is 1000 again.
QString CalcularFatorVencimento(DateDays vencimento);

// The factor back to a date: 0 gives 0 (no date); with `reset22Fev2025`
// 2025-02-22 + (factor - 1000) days, else 1997-10-07 + factor days.
DateDays CalcularVencimentoFatorParaData(uint32_t fatorVencimento, bool reset22Fev2025);

// General check digit of the 43 digits (barcode without position 5): modulo
// 11 with weights 2 to 9 (the calculator is reset to that); digits 1 to 9 as
// they are, "1" for the remainders 0 and 1.
QString CalcularDigitoCodigoBarras(const QString& digitos43, TDARoCalcDigito& calc);
QString CalcularDigitoCodigoBarras(const QString& digitos43);

// The value field of the barcode: cents, halves to even, 10 digits. A value of
// 100 000 000,00 or more, or below zero, raises EDARoBoleto (it cannot be
// written without losing digits).
QString ValorCodigoBarras(Currency valorDocumento);

// The 44-digit barcode: bank (3 digits) + "9" + general digit + factor +
// value + the bank's 25-character free field. A free field that is not 25
// characters raises EDARoBoleto.
QString MontarCodigoBarras(int numeroBanco, DateDays vencimento, Currency valorDocumento,
                           const QString& campoLivre, TDARoCalcDigito& calc);
QString MontarCodigoBarras(int numeroBanco, DateDays vencimento, Currency valorDocumento,
                           const QString& campoLivre);

// The printed typeable line of a barcode, e.g.
// "38991.23453 67890.123457 67890.123457 1 10000000012345". The calculator is
// set to modulo 10 with weights 2, 1, 2, 1 ... from the right. A shorter
// barcode gives shorter fields (missing positions read as nothing).
QString MontarLinhaDigitavel(const QString& codigoBarras, TDARoCalcDigito& calc);
QString MontarLinhaDigitavel(const QString& codigoBarras);

// The selector's conversion: the typeable line of the barcode, digits only
// (47 digits for a 44-digit barcode).
QString ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& codigoBarras);

// The barcode back from a typeable line (blanks and dots allowed). Empty when
// the line does not have 47 digits.
QString CodigoBarrasDaLinhaDigitavel(const QString& linhaDigitavel);

// Decodes an Interleaved 2 of 5 bar text: "<" and ">" removed, then blocks of
// five characters, each a digit pair ("nnWWn" is 00, "NnwwN" is 01; a
// remainder shorter than five is ignored). A block that is no pair raises
// Exception "Bloco inválido encontrado: \"<block>\" na posição <n>".
QString DecodificarBarrasITF25(const QString& barras);

} // namespace orlavo
