#pragma once
// The document validator of the registers: CPF, CNPJ, SUFRAMA registration and
// the state registration (inscrição estadual) of each of the 27 states, every
// state with its own published check-digit rule. Punctuation typed or shown by
// the masked boxes (".", "-", "/", "_" and blanks) is ignored; any other
// character that does not belong makes the document invalid. The screens use
// the answers as advice: the user may keep a value the validator rejects.
#include <QString>
#include <QStringList>

namespace orlavo::validador {

// CPF: 11 digits with both check digits right; a CPF of one repeated digit
// ("111.111.111-11") is not a registration and is invalid.
bool CPFValido(const QString& documento);
// CNPJ: 14 characters with both check digits right (the alphanumeric CNPJ
// included); a CNPJ of one repeated digit is invalid.
bool CNPJValido(const QString& documento);
// SUFRAMA registration: 9 digits (8 digits read with a leading zero) whose last
// digit is the modulo 11 check digit of the first eight.
bool SuframaValida(const QString& inscricao);
// State registration of `uf` (two letters, any case). An unknown state is
// invalid. "ISENTO" and empty texts are the caller's business: they are invalid here.
bool InscricaoEstadualValida(const QString& inscricao, const QString& uf);

// The 27 states, in alphabetical order.
const QStringList& UFs();

} // namespace orlavo::validador
