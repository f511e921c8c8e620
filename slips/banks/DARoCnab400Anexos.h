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

// The "20" record of message lines: "20", each line cut and padded with
// blanks to 69 characters from position 003 on, blanks to 394 and
// `numeroRegistro` at 395-400. Empty without lines.
QString RegistroMensagens20(const QStringList& linhas, int numeroRegistro);

// The type-4 records of a title's invoices, in order, `porRegistro` (1 to 3)
// invoices to a record: "4", one 80-character block per invoice (number, 15,
// blanks right; amount in cents, 13; issue date "ddmmyyyy"; access key, 44,
// zeros left), the blocks a last record lacks as `enchimento` (when given),
// blanks to 394 and the sequence (lines in the file + 1) at 395-400. The
// records keep their case.
void GerarRegistrosNFe(const TDARoTitulo& titulo, QStringList& remessa, int porRegistro = 1,
                       const QString& enchimento = {});

} // namespace orlavo
