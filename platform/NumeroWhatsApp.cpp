/*
 * Reduces a telephone text to its digits, strips prefixes and accepts what is left by its length
 * and country code.
 */
#include "platform/NumeroWhatsApp.h"

namespace orlavo {

QString NumeroWhatsApp(const QString& fone)
{
    QString d;
    for (const QChar c : fone)
        if (c >= u'0' && c <= u'9')
            d.append(c);
    qsizetype zeros = 0;
    while (zeros < d.size() && d[zeros] == u'0')
        ++zeros;
    d.remove(0, zeros);
    // +55 (011) 98765-4321 has 14 digits here; without its third it becomes 5511987654321, which
    // fits the 13-digit case.
    if (d.startsWith(QLatin1String("550")))
        d.remove(2, 1);
    // Length decides before the prefix does, so area code 55 works too: 55987654321 becomes
    // 5555987654321.
    if (d.size() == 10 || d.size() == 11)
        return QStringLiteral("55") + d;
    if ((d.size() == 12 || d.size() == 13) && d.startsWith(QLatin1String("55")))
        return d;
    return {};
}

} // namespace orlavo
