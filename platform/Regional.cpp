/*
 * Turns dates, times and amounts into display text and parses typed text back. The date formatters
 * share one test for empty dates and give an empty text for them. Amounts leave grouping and
 * rounding to Currency, with typed input first reduced to a single form. Bad input comes back as
 * an invalid QDate or nullopt; the error texts are built by separate functions.
 */
#include "platform/Regional.h"

#include <QStringList>

namespace orlavo::regional {

bool isEmptyDate(const QDate& d)
{
    return !d.isValid() || d == QDate(1899, 12, 30) || d == QDate(1899, 12, 31);
}

QDate emptyToNull(const QDate& d) { return isEmptyDate(d) ? QDate() : d; }

QString formatDate(const QDate& d)
{
    return isEmptyDate(d) ? QString() : d.toString("dd/MM/yyyy");
}

QString formatTime(const QTime& t) { return t.isValid() ? t.toString("HH:mm:ss") : QString(); }

QString formatDateTime(const QDateTime& dt)
{
    // Checked before joining, because an empty date would otherwise leave a blank followed by the
    // time.
    if (!dt.isValid() || isEmptyDate(dt.date())) return {};
    return formatDate(dt.date()) + ' ' + formatTime(dt.time());
}

QDate parseDate(const QString& text)
{
    const QStringList parts = text.trimmed().split('/');
    if (parts.size() != 3) return {};
    bool okD = false, okM = false, okY = false;
    int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY) return {};
    // The length of the text decides, not its value: "49" gives 2049 and "50" gives 1950, while
    // "0049" stays year 49.
    if (parts[2].size() <= 2) y += (y < 50 ? 2000 : 1900);   // two-digit years
    // An impossible day such as 31/02/2024 yields an invalid QDate, the same result as unreadable
    // text.
    return QDate(y, m, d);
}

QString formatNumber(const Currency& value, int decimals)
{
    return QString::fromStdString(value.format(decimals));
}

QString formatMoney(const Currency& value, int decimals)
{
    return QStringLiteral("R$ ") + formatNumber(value, decimals);
}

std::optional<Currency> parseNumber(const QString& text)
{
    QString s = text.trimmed();
    QString sinal;
    // The sign comes off before the currency mark, so "-R$ 5,00" is read as minus five, while "R$
    // -5,00" fails the digit test below.
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        if (s.startsWith(u'-')) sinal = QStringLiteral("-");
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(QLatin1String("R$"))) s = s.mid(2).trimmed();
    if (s.isEmpty()) return std::nullopt;
    QString inteira, decimais;
    const qsizetype virgula = s.indexOf(u',');
    if (virgula >= 0) {
        if (s.indexOf(u',', virgula + 1) >= 0) return std::nullopt;
        inteira = s.left(virgula);
        decimais = s.mid(virgula + 1);
        if (decimais.contains(u'.')) return std::nullopt;
        // "1.234,56" leaves 1234 and 56. Dots are dropped wherever they stand in the whole part.
        inteira.remove(u'.');
    } else {
        // Without a comma "1.234" is one and 234 thousandths, whereas "1.234,00" is one thousand
        // two hundred and thirty-four.
        const qsizetype ponto = s.indexOf(u'.');
        if (ponto >= 0 && s.indexOf(u'.', ponto + 1) >= 0) return std::nullopt;
        inteira = ponto >= 0 ? s.left(ponto) : s;
        decimais = ponto >= 0 ? s.mid(ponto + 1) : QString();
    }
    // A lone comma or dot has neither part and is refused; one missing part is accepted.
    if (inteira.isEmpty() && decimais.isEmpty()) return std::nullopt;
    // isDigit also accepts the digits of other scripts, so the code limit narrows it to 0 to 9.
    for (const QString* parte : {&inteira, &decimais})
        for (QChar c : *parte)
            if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    // Handed over in one unambiguous form: digits, a comma and the decimals.
    const QString normal = sinal + (inteira.isEmpty() ? QStringLiteral("0") : inteira)
                         + (decimais.isEmpty() ? QString() : QStringLiteral(",") + decimais);
    // "-,5" arrives here as "-0,5" and "7," as "7".
    return Currency::parse(normal.toStdString());
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    // A value beyond 64 bits clears ok just as letters or "12.5" do, so overflow gives nullopt and
    // not a wrapped number.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString invalidNumberText(const QString& text)
{
    return QStringLiteral("Valor inválido: '%1' não é um número.").arg(text);
}

QString invalidIntegerText(const QString& text)
{
    return QStringLiteral("Valor inválido: '%1' não é um número inteiro.").arg(text);
}

QString invalidDateText(const QString& text)
{
    return QStringLiteral("Valor inválido: '%1' não é uma data.").arg(text);
}

QString formatInteger(qint64 value)
{
    // Goes through Currency to get the same thousands dots as amounts, with no decimals.
    return QString::fromStdString(Currency::fromUnits(value).format(0));
}

} // namespace orlavo::regional
