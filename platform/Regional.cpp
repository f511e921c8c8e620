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
    if (parts[2].size() <= 2) y += (y < 50 ? 2000 : 1900);   // two-digit years
    return QDate(y, m, d);
}

QString formatNumber(const Currency& value, int decimals)
{
    return QString::fromStdString(value.format(decimals));
}

std::optional<Currency> parseNumber(const QString& text)
{
    return Currency::parse(text.toStdString());
}

QString formatInteger(qint64 value)
{
    return QString::fromStdString(Currency::fromUnits(value).format(0));
}

} // namespace orlavo::regional
