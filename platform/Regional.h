#pragma once
// Brazilian regional formats, in one place: dates "DD/MM/YYYY", amounts with
// "," for decimals and "." between thousands. The dates 30/12/1899 and
// 31/12/1899 read from a database stand for an empty date.
#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orlavo::regional {

QString formatDate(const QDate& d);                 // "" for an empty date
QString formatDateTime(const QDateTime& dt);        // "DD/MM/YYYY HH:MM:SS"
QString formatTime(const QTime& t);                 // "HH:MM:SS"
QDate parseDate(const QString& text);               // "DD/MM/YYYY" or "D/M/YY"; invalid on error
bool isEmptyDate(const QDate& d);                   // null, invalid, 30/12/1899 or 31/12/1899
QDate emptyToNull(const QDate& d);                  // empty dates become a null QDate

QString formatNumber(const Currency& value, int decimals = 2);   // "1.234,56"
std::optional<Currency> parseNumber(const QString& text);
QString formatInteger(qint64 value);                             // "1.234"

} // namespace orlavo::regional
