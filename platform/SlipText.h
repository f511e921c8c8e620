#pragma once
// Text rules of fixed-width bank records and the small conversions that go
// with them, the one home of the text helpers the screens share too: filling
// to a width, keeping digits or letters and digits, accent
// stripping, record upper-casing, amounts in cents, integer conversions and the
// CPF / CNPJ check digits.
#include "platform/Currency.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace orlavo {

// ---- Filling to a width ---------------------------------------------------
// Both keep the FIRST `width` characters of a longer text (numbers included);
// a shorter text is filled with `fill` on the right (PadRight) or on the left
// (PadLeft). A width of 0 or less gives an empty text.
QString PadRight(const QString& text, int width, QChar fill = u' ');
QString PadLeft(const QString& text, int width, QChar fill = u' ');
// The same filled with blanks, under the names the screens and reports use.
inline QString CompletarDireita(const QString& texto, int largura) { return PadRight(texto, largura); }
inline QString CompletarEsquerda(const QString& texto, int largura) { return PadLeft(texto, largura); }
// Zero-filled decimal text of an integer: PadLeft(QString::number(n), width, '0').
QString IntToStrZero(int64_t value, int width);

// ---- Character filters ----------------------------------------------------
// Keeps only the characters '0'..'9', in order.
QString SomenteNumeros(const QString& texto);
// The same, under the name the bank records use.
inline QString OnlyNumber(const QString& text) { return SomenteNumeros(text); }
// Keeps only A-Z, a-z and 0-9, upper-casing the letters.
QString OnlyAlphaNum(const QString& text);
// Replaces accented Latin letters by their plain letter ("JOÃO" -> "JOAO",
// "ç" -> "c"); every other character is left as it is.
QString TiraAcentos(const QString& text);
// "Plain X" of the record rules: accents stripped, then every character
// outside 32..126 other than backspace (8), line feed (10) and carriage
// return (13) becomes a blank.
QString PlainText(const QString& text);
// Upper-cases the letters a to z only; accented letters stay as they are.
QString UpperAZ(const QString& text);

// ---- Amounts --------------------------------------------------------------
// The value times 100 rounded to an integer, halves to even.
int64_t AmountToCents(Currency value);
// The value times 10^decimals (0..4) rounded halves to even.
int64_t AmountToScaled(Currency value, int decimals);

// ---- Integer conversions --------------------------------------------------
// Both accept blanks around an optional sign followed by decimal digits and
// nothing else; a value outside 64 bits is not a number.
// Strict: nullopt when the text is not such a number (empty text included).
std::optional<int64_t> TryStrToInt64(const QString& text);
std::optional<int64_t> TryStrToInt64(QStringView text);
// Lenient: `fallback` when the text is not such a number.
int64_t StrToInt64Def(const QString& text, int64_t fallback);
// The 32-bit form: a number outside 32 bits is not a number.
std::optional<int> TryStrToInt(const QString& text);
int StrToIntDef(const QString& text, int fallback);

// ---- CPF / CNPJ -----------------------------------------------------------
// The published check-digit rules. The document may carry ".", "/" and "-",
// which are ignored; anything else that does not belong makes it invalid.
// A CPF is 11 digits. A CNPJ is 14 characters: 12 letters (A-Z) or digits
// followed by two check digits (the alphanumeric CNPJ: each character counts
// as its code minus 48).
bool CPFValido(const QString& documento);
bool CNPJValido(const QString& documento);
// Empty when valid, else the Portuguese reason ("CPF inválido", ...).
QString ValidarCPF(const QString& documento);
QString ValidarCNPJ(const QString& documento);

} // namespace orlavo
