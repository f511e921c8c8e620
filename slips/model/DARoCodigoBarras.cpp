/*
 * Builds the 44-digit bar code of a bank slip and its 47-digit typed line, and converts back from
 * the line or from bar-font text. MontarCodigoBarras joins bank, currency digit, due-date factor,
 * amount and free field into 43 digits, then inserts a check digit as the fifth.
 * MontarLinhaDigitavel rearranges those 44 digits into five fields, three of them with a check
 * digit of their own. The overloads taking a TDARoCalcDigito reconfigure the caller's object; the
 * others use a fresh one.
 */
#include "slips/model/DARoCodigoBarras.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <array>

namespace orlavo {

namespace {

// Base dates of the factor: 2000-07-03 is factor 1000 and the start of the
// count; 1997-10-07 is the old base (factor 0); 2025-02-22 restarts at 1000.
// Day counts are written out so that no static initialisation order matters.
constexpr DateDays kBaseFator(36710);   // 2000-07-03
// Lies 1000 days before kBaseFator, so adding a factor to this base agrees with the count that
// gives 2000-07-03 the factor 1000.
constexpr DateDays kBaseAntiga(35710);  // 1997-10-07
// Exactly 9000 days after kBaseFator, which is why the remainder in CalcularFatorVencimento
// restarts on this day without a special case.
constexpr DateDays kReinicio(45710);    // 2025-02-22

// Interleaved 2 of 5 widths of the digits 0-9 (n narrow, w wide).
constexpr std::array<const char*, 10> kLarguras = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};

// The five characters of the pair (d1, d2): d1's widths, upper case where
// d2's element is wide.
QString padraoDoPar(int d1, int d2)
{
    // Example: for 1 (wnnnw) and 2 (nwnnw) the result is "wNnnW".
    QString p;
    for (int k = 0; k < 5; ++k) {
        const QChar c = QLatin1Char(kLarguras[d1][k]);
        p += kLarguras[d2][k] == 'w' ? c.toUpper() : c;
    }
    return p;
}

// Copy semantics of positions from 1: missing positions give nothing.
QString trecho(const QString& s, int de, int tamanho)
{
    // A start outside the text gives an empty string and a range running past the end is cut
    // short, so a short bar code yields a short line, not an error.
    if (de < 1 || de > s.size())
        return {};
    return s.mid(de - 1, tamanho);
}

// The formula and multipliers must already be set in `calc`; only the digits change from one field
// to the next.
QString campoComDigito(const QString& digitos, TDARoCalcDigito& calc)
{
    calc.Documento = digitos;
    calc.Calcular();
    return digitos + QString::number(calc.DigitoFinal());
}

// "12345" + "67890" + digit -> "12345.67890d"
QString pontuado(const QString& campo)
{
    return campo.left(5) + u'.' + campo.mid(5);
}

} // namespace

QString CalcularFatorVencimento(DateDays vencimento)
{
    if (vencimento.isNull())
        return QStringLiteral("0000");
    const int dias = DaysBetween(kBaseFator, vencimento);
    // 2025-02-21 is 8999 days after the base and gives 9999; 2025-02-22 is 9000 days, remainder 0,
    // and gives 1000. A date shortly before the base has a negative remainder: 2000-07-02 gives
    // 999 and 1997-10-07 gives 0.
    int fator = dias % 9000 + 1000;   // the remainder takes the sign of dias
    if (fator <= 0)
        fator = 0;
    return IntToStrZero(fator, 4);
}

DateDays CalcularVencimentoFatorParaData(uint32_t fatorVencimento, bool reset22Fev2025)
{
    // Mirrors the "0000" written for a slip without a due date.
    if (fatorVencimento == 0)
        return {};
    const int64_t fator = fatorVencimento;
    // Factors repeat every 9000 days, so the number alone cannot tell the cycle and the caller's
    // flag decides: 1000 is 2025-02-22 with the reset and 2000-07-03 without it.
    const int64_t dias = reset22Fev2025 ? kReinicio.wholeDays() + fator - 1000
                                        : kBaseAntiga.wholeDays() + fator;
    return DateDays(double(dias));
}

QString CalcularDigitoCodigoBarras(const QString& digitos43, TDARoCalcDigito& calc)
{
    calc.CalculoPadrao();
    calc.Documento = digitos43;
    calc.Calcular();
    const int d = calc.DigitoFinal();
    // Results outside 1 to 9 become 1, so the digit is one character and never 0.
    return (d >= 1 && d <= 9) ? QString::number(d) : QStringLiteral("1");
}

QString CalcularDigitoCodigoBarras(const QString& digitos43)
{
    TDARoCalcDigito calc;
    return CalcularDigitoCodigoBarras(digitos43, calc);
}

QString ValorCodigoBarras(Currency valorDocumento)
{
    const int64_t centavos = AmountToCents(valorDocumento);
    // The field has exactly ten digits; a longer amount or a minus sign would shift the free field
    // after it. 1234.56 becomes "0000123456".
    if (centavos < 0 || centavos > 9'999'999'999LL) {
        throw EDARoBoleto(QStringLiteral("Valor do documento %1 não cabe no código de barras (máximo 99.999.999,99)")
                              .arg(QString::fromStdString(valorDocumento.format())));
    }
    return IntToStrZero(centavos, 10);
}

QString MontarCodigoBarras(int numeroBanco, DateDays vencimento, Currency valorDocumento,
                           const QString& campoLivre, TDARoCalcDigito& calc)
{
    // Only the length is checked, not that the characters are digits. With 3 + 1 + 4 + 10
    // positions before it, 25 makes the 43 that the check digit is computed over.
    if (campoLivre.size() != 25) {
        throw EDARoBoleto(QStringLiteral("Campo livre do código de barras deve ter 25 posições: \"%1\"").arg(campoLivre));
    }
    const QString semDigito = IntToStrZero(numeroBanco, 3) + u'9' + CalcularFatorVencimento(vencimento)
                              + ValorCodigoBarras(valorDocumento) + campoLivre;
    const QString digito = CalcularDigitoCodigoBarras(semDigito, calc);
    return semDigito.left(4) + digito + semDigito.mid(4);
}

QString MontarCodigoBarras(int numeroBanco, DateDays vencimento, Currency valorDocumento,
                           const QString& campoLivre)
{
    TDARoCalcDigito calc;
    return MontarCodigoBarras(numeroBanco, vencimento, valorDocumento, campoLivre, calc);
}

QString MontarLinhaDigitavel(const QString& codigoBarras, TDARoCalcDigito& calc)
{
    // Set once for all three fields. The object belongs to the caller, so these settings replace
    // whatever it held before.
    calc.FormulaDigito = frModulo10;
    calc.MultiplicadorInicial = 1;
    calc.MultiplicadorFinal = 2;
    calc.MultiplicadorAtual = 2;

    // Field 1 always carries "9" as its fourth digit.
    const QString campo1 = campoComDigito(trecho(codigoBarras, 1, 3) + u'9' + trecho(codigoBarras, 20, 5), calc);
    // The free field starts at position 20 of the bar code: its first five digits are in field 1,
    // the next ten here and the last ten in field 3.
    const QString campo2 = campoComDigito(trecho(codigoBarras, 25, 10), calc);
    const QString campo3 = campoComDigito(trecho(codigoBarras, 35, 10), calc);
    // Field 4 is the bar code's own check digit; field 5 holds the factor and amount, 14 digits
    // without a check digit.
    const QString campo4 = trecho(codigoBarras, 5, 1);
    const QString campo5 = trecho(codigoBarras, 6, 14);
    return pontuado(campo1) + u' ' + pontuado(campo2) + u' ' + pontuado(campo3) + u' ' + campo4 + u' ' + campo5;
}

QString MontarLinhaDigitavel(const QString& codigoBarras)
{
    TDARoCalcDigito calc;
    return MontarLinhaDigitavel(codigoBarras, calc);
}

QString ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& codigoBarras)
{
    return OnlyNumber(MontarLinhaDigitavel(codigoBarras));
}

QString CodigoBarrasDaLinhaDigitavel(const QString& linhaDigitavel)
{
    const QString l = OnlyNumber(linhaDigitavel);
    // Separators are already gone, so only the count of digits matters. The three field digits, at
    // indexes 9, 20 and 31, are dropped below without being compared.
    if (l.size() != 47)
        return {};
    // Line: AAAB C CCCC x | DDDDD DDDDD y | EEEEE EEEEE z | K | UUUUVVVVVVVVVV
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

QString DecodificarBarrasITF25(const QString& barras)
{
    // Built on the first call and kept; the index of a pattern is the value of its pair.
    static const std::array<QString, 100> padroes = [] {
        std::array<QString, 100> p;
        for (int i = 0; i < 100; ++i)
            p[i] = padraoDoPar(i / 10, i % 10);
        return p;
    }();

    QString texto = barras;
    texto.remove(u'<').remove(u'>');
    QString resultado;
    // Five characters encode two digits, so "wNnnW" gives "12". Characters left over after the
    // last full block are not read.
    const qsizetype blocos = texto.size() / 5;
    for (qsizetype b = 0; b < blocos; ++b) {
        const QString bloco = texto.mid(b * 5, 5);
        int par = -1;
        for (int i = 0; i < 100 && par < 0; ++i)
            if (padroes[i] == bloco)
                par = i;
        if (par < 0) {
            // The position reported is the block's number from 1, not a character offset.
            throw Exception(QStringLiteral("Bloco inválido encontrado: \"%1\" na posição %2").arg(bloco).arg(b + 1));
        }
        resultado += IntToStrZero(par, 2);
    }
    return resultado;
}

} // namespace orlavo
