/*
 * Fills, filters and converts text for fixed-width records, and checks CPF and CNPJ numbers. The
 * functions keep no state between calls, so they can be called in any order. The strict parser
 * over QStringView is the base of the integer conversions: the others narrow its range or replace
 * a failure by a fallback. The document checks share semPontuacao, whose empty result on a foreign
 * character makes the length tests after it refuse the text.
 */
#include "platform/SlipText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orlavo {

QString PadRight(const QString& text, int width, QChar fill)
{
    // Needed before left(): a negative count there returns the whole text instead of nothing.
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), fill);
}

QString PadLeft(const QString& text, int width, QChar fill)
{
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), fill) + text;
}

QString IntToStrZero(int64_t value, int width)
{
    return PadLeft(QString::number(value), width, u'0');
}

QString SomenteNumeros(const QString& texto)
{
    // Already digits only (agency, account, most codes): the text itself.
    const char16_t* u = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && u[i] >= u'0' && u[i] <= u'9')
        ++i;
    if (i == n)
        return texto;
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    // The first i characters are already digits and are copied as a block, so writing goes on from
    // there: "12.3-4" stops the scan at i = 2 and ends with k = 4, "1234".
    qsizetype k = i;
    std::copy(u, u + i, o);
    for (; i < n; ++i)
        if (u[i] >= u'0' && u[i] <= u'9')
            o[k++] = u[i];
    // The buffer was allocated for n characters without being filled; what lies past k was never
    // written and must be cut off.
    out.truncate(k);
    return out;
}

QString OnlyAlphaNum(const QString& text)
{
    // Lower-case letters are left out on purpose: they have to end the prefix scan so that the
    // loop below can upper-case them. With them included, "ab1" would be returned unchanged.
    const auto mantido = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); };
    const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && mantido(u[i]))
        ++i;
    if (i == n)
        return text;
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    qsizetype k = i;
    std::copy(u, u + i, o);
    for (; i < n; ++i) {
        const char16_t c = u[i];
        if (c >= u'a' && c <= u'z')
            o[k++] = char16_t(c - u'a' + u'A');
        else if (mantido(c))
            o[k++] = c;
    }
    out.truncate(k);
    return out;
}

QString TiraAcentos(const QString& texto)
{
    // An accent typed as a combining mark is joined to its letter first
    // (NFC), and then dropped with the other accents.
    bool compor = false;
    // The combining marks start at U+0300, so text made only of lower codes, precomposed "ã"
    // included, skips the normalization.
    for (QChar c : texto)
        compor = compor || c.unicode() >= 0x0300;
    const QString text = compor ? texto.normalized(QString::NormalizationForm_C) : texto;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80 || !c.isLetter()) {
            out += c;
            continue;
        }
        // A letter whose canonical decomposition starts with a plain Latin
        // letter followed by combining marks loses the marks.
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        // "ç" decomposes into "c" and a cedilla mark, so it becomes "c". "ø" has no canonical
        // decomposition: d holds one character, onlyMarks stays false and the letter is kept.
        const QChar base = d.isEmpty() ? c : d.front();
        const bool plainBase = base.unicode() < 0x80 && base.isLetter();
        bool onlyMarks = d.size() > 1;
        for (qsizetype i = 1; i < d.size(); ++i)
            if (d[i].category() != QChar::Mark_NonSpacing)
                onlyMarks = false;
        out += (plainBase && onlyMarks) ? base : c;
    }
    return out;
}

QString PlainText(const QString& text)
{
    // Accents have to go first: the loop below turns what is outside the plain range into blanks,
    // so "ã" would end as a blank instead of "a".
    QString out = TiraAcentos(text);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (!((u >= 32 && u <= 126) || u == 8 || u == 10 || u == 13))
            c = u' ';
    }
    return out;
}

QString UpperAZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return out;
}

int64_t AmountToCents(Currency value)
{
    return value.toCents(Rounding::HalfEven);
}

int64_t AmountToScaled(Currency value, int decimals)
{
    return value.toScaled(decimals, Rounding::HalfEven);
}

std::optional<int64_t> TryStrToInt64(const QString& text)
{
    return TryStrToInt64(QStringView(text));
}

std::optional<int64_t> TryStrToInt64(QStringView text)
{
    // Fixed-width fields are mostly bare digits: no blanks to look for then.
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // When both ends are already a digit or a leading sign, trimmed() would find nothing to
    // remove; otherwise the blanks go here.
    const QStringView t = !text.isEmpty() && digito(text.back()) && (digito(text.front()) || text.front() == u'+' || text.front() == u'-')
        ? text
        : text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Stops empty text and a lone sign, which would otherwise pass the loops below and count as 0.
    if (i == t.size())
        return std::nullopt;
    // Up to 18 digits cannot overflow: no bound to check per digit.
    if (t.size() - i <= 18) {
        int64_t valor = 0;
        for (; i < t.size(); ++i) {
            const char16_t u = t[i].unicode();
            if (u < u'0' || u > u'9')
                return std::nullopt;
            valor = valor * 10 + (u - u'0');
        }
        return negative ? -valor : valor;
    }
    // Accumulate negatively so that the minimum value fits.
    int64_t acc = 0;
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    for (; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const int d = u - u'0';
        // Tests acc * 10 - d >= min without computing it, since division truncates toward zero.
        // With acc = -922337203685477580 a digit 8 gives the limit -922337203685477580 and passes,
        // landing on min; a digit 9 gives -922337203685477579 and is refused.
        if (acc < (min + d) / 10)
            return std::nullopt;
        acc = acc * 10 - d;
    }
    if (!negative) {
        // The minimum has no positive counterpart in 64 bits, so 9223372036854775808 without a
        // minus sign is refused before the negation overflows.
        if (acc == min)
            return std::nullopt;
        return -acc;
    }
    return acc;
}

int64_t StrToInt64Def(const QString& text, int64_t fallback)
{
    return TryStrToInt64(text).value_or(fallback);
}

std::optional<int> TryStrToInt(const QString& text)
{
    const auto v = TryStrToInt64(text);
    // The range is checked on the 64-bit value before the cast, so 2147483648 gives nullopt
    // instead of wrapping.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

int StrToIntDef(const QString& text, int fallback)
{
    return TryStrToInt(text).value_or(fallback);
}

namespace {

// The document without its punctuation, or empty when it holds anything else.
QString semPontuacao(const QString& documento)
{
    QString out;
    for (QChar c : documento.trimmed()) {
        if (c == u'.' || c == u'/' || c == u'-')
            continue;
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!ok)
            return {};
        // Upper-casing here lets a CNPJ typed with small letters reach the check digits with the
        // codes of A to Z.
        out += c.toUpper();
    }
    return out;
}

// Modulo 11 check digit over `n` characters with weights 2..9 from the right.
int digitoMod11(const QString& s, qsizetype n)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = n - 1; i >= 0; --i) {
        soma += (s[i].unicode() - u'0') * peso;
        // After 9 the weights start again at 2, so 12 characters get 5 4 3 2 9 8 7 6 5 4 3 2 from
        // the left.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool CPFValido(const QString& documento)
{
    const QString d = semPontuacao(documento);
    if (d.size() != 11)
        return false;
    for (QChar c : d)
        if (!isDigit(c))
            return false;
    // CPF weights run 2..11 from the right: the first digit over 9 digits
    // (weights 2..10), the second over 10 digits (2..11).
    for (int n : {9, 10}) {
        // For 123456789 the first sum is 210, remainder 1, digit 0; with that 0 included the
        // second sum is 255, remainder 2, digit 9. So 123.456.789-09 is valid.
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (d[i].unicode() - u'0') * (n + 1 - i);
        const int resto = soma % 11;
        const int dv = resto < 2 ? 0 : 11 - resto;
        if (d[n].unicode() - u'0' != dv)
            return false;
    }
    return true;
}

bool CNPJValido(const QString& documento)
{
    const QString d = semPontuacao(documento);
    // Only the last two positions must be digits. The second check runs over 13 characters, the
    // first check digit included.
    if (d.size() != 14 || !isDigit(d[12]) || !isDigit(d[13]))
        return false;
    // Letters count as their code minus 48 (A = 17); weights 2..9 from the right.
    return digitoMod11(d, 12) == d[12].unicode() - u'0'
        && digitoMod11(d, 13) == d[13].unicode() - u'0';
}

QString ValidarCPF(const QString& documento)
{
    const QString d = semPontuacao(documento);
    if (d.size() != 11)
        return QStringLiteral("CPF deve ter 11 dígitos");
    // Only a text of 11 letters and digits gets this far; one with a foreign character was emptied
    // and got the length message above.
    return CPFValido(d) ? QString() : QStringLiteral("CPF inválido");
}

QString ValidarCNPJ(const QString& documento)
{
    const QString d = semPontuacao(documento);
    if (d.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres");
    return CNPJValido(d) ? QString() : QStringLiteral("CNPJ inválido");
}

} // namespace orlavo
