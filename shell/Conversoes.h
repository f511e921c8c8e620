#pragma once
// Whole numbers and dates typed into entry boxes, read as the screens'
// field conversions do: a text that is not one shows the conversion error
// and gives nothing, so the caller stores nothing. Empty texts (a date mask
// with only its separators included) are "no value", not an error.
#include <QDate>
#include <QString>
#include <optional>

namespace orlavo::shell {

QString TextoErroInteiro(const QString& texto);
QString TextoErroData(const QString& texto);

// True when the text holds no digit and no letter (e.g. "  /  /    ").
bool TextoVazioMascara(const QString& texto);

// nullopt with the message shown when the text is not a whole number;
// an empty text gives a null value (std::optional holding nullopt).
std::optional<std::optional<int>> ConverterInteiroOpcional(const QString& texto);
// The same for a "DD/MM/YYYY" date.
std::optional<std::optional<QDate>> ConverterDataOpcional(const QString& texto);

} // namespace orlavo::shell
