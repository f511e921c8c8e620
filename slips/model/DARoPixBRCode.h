#pragma once
// The dynamic PIX BR Code (EMV merchant-presented QR code of the Brazilian
// instant-payment standard): the payload points to a location URL where the
// payment's data is served; the amount and the transaction id live there.
#include "platform/Currency.h"

#include <QString>

namespace orlavo {

struct DARoPixDinamico {
    QString NomeRecebedor;   // merchant name (PixNomeLimpo, 25 characters)
    QString CidadeRecebedor; // merchant city (PixNomeLimpo, 15 characters)
    QString CEPRecebedor;    // postal code, written only when it has exactly 8 digits
    QString URL;             // location URL (the scheme is not carried; up to 77 characters)

    // The payload text, ending with its CRC16 field. Never raises (return
    // readers call it while reading a file): without a merchant name, a city
    // (after the cleaning) or a location URL, or with a URL longer than its
    // field or not plain ASCII, there is no valid payload and the result is
    // empty (a cut URL would point elsewhere).
    QString Gerar() const;
};

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF) of the payload's
// bytes (its text as UTF-8, ASCII once cleaned), as four upper-case
// hexadecimal digits.
QString PixCRC16(const QString& texto);

// ---- The cleaning both PIX builders share ----------------------------------
// A payload is ASCII once cleaned, so every field's length and the CRC count
// its bytes whatever reader decodes it.

// A merchant name or city: accented letters by their base letters, upper
// case, then only blanks, ",", "-", ".", "/", digits and A to Z, trimmed and
// cut to `maximo` (25 for the name, 15 for the city). Empty when nothing is
// left.
QString PixNomeLimpo(const QString& texto, int maximo);

// The additional text (field 50 of field 62): accented letters by their base
// letters, then only printable ASCII (0x20 to 0x7E), cut to 50.
QString PixInfoAdicionalLimpa(const QString& texto);

// The amount of field 54 as two decimals with ".": none for an amount of 0
// or less (the field is left out).
enum class TPixValor { Ausente, Codificado, ZeroAoArredondar, Longo };
TPixValor PixValorCampo(Currency valor, QString& texto);

// Whether every character is printable ASCII other than the blank (a key or
// a URL carried as it is).
bool PixAsciiSemBrancos(const QString& texto);

// The maximum of a key or location URL inside the merchant account field
// (26): its 99 characters less the 18 of the "br.gov.bcb.pix" identifier and
// the 4 of the value's own id and length.
inline constexpr qsizetype kPixMaximoChaveOuURL = 77;

} // namespace orlavo
