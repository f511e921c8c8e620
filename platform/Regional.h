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

// Display of amounts and numbers: "." between thousands, "," before the
// decimals, always `decimals` places (0..4): 1234.5 -> "1.234,50". Only what a
// person reads goes through here; files, the database and the text read back
// from a field use the plain forms (Currency::formatPlain, field values).
QString formatNumber(const Currency& value, int decimals = 2);   // "1.234,56"
// "R$ 1.234,56": where a caption shows the currency sign.
QString formatMoney(const Currency& value, int decimals = 2);
QString formatInteger(qint64 value);                             // "1.234"

// Input typed by a person: with a comma present, the comma is the decimal
// separator and dots separate thousands ("1.234,56"); without one, a single
// dot is the decimal point ("1234.56", "1.5"). Blanks around, a sign and a
// leading "R$" are accepted; more than four decimals round halves to even.
// Anything else (letters, two commas, two dots without a comma, a dot after
// the comma) gives nullopt.
std::optional<Currency> parseNumber(const QString& text);
// Whole numbers typed by a person: digits with an optional sign and blanks around.
std::optional<qint64> parseInteger(const QString& text);

// The conversion errors shown to a person.
QString invalidNumberText(const QString& text);    // "Valor inválido: 'abc' não é um número."
QString invalidIntegerText(const QString& text);   // "Valor inválido: 'abc' não é um número inteiro."
QString invalidDateText(const QString& text);      // "Valor inválido: 'abc' não é uma data."

} // namespace orlavo::regional
