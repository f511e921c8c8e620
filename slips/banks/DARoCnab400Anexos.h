#pragma once
// Pieces of the CNAB 400 remittance that several banks write the same way:
// the modulo-10 digit of an our-number, the "20" message record and the
// type-4 records of a title's invoices.
#include <QString>
#include <QStringList>

namespace orlavo {

class TDARoTitulo;

// Modulo 10 of a text of digits from the rightmost one with weights 2, 1,
// 2, ...; a product above 9 counts as the sum of its digits. The digit is 0
// when the sum is a multiple of 10, else 10 minus the remainder.
QString DigitoModulo10(const QString& digitos);

// The "20" record of a title's messages: the first four lines at 003-071,
// 072-140, 141-209 and 210-278 (69 characters each, blanks right), blanks
// to 394 and `numeroRegistro` at 395-400. Empty when the title has no message.
QString RegistroMensagens20(const TDARoTitulo& titulo, int numeroRegistro);

// One type-4 record per invoice of the title, in order: "4", the number
// (15, blanks right), the amount in cents (13), the issue date "ddmmyyyy",
// the access key (44, zeros left), blanks to 394 and the sequence (lines in
// the file + 1) at 395-400. The records keep their case.
void GerarRegistrosNFe(const TDARoTitulo& titulo, QStringList& remessa);

} // namespace orlavo
