#pragma once
// The dynamic PIX BR Code (EMV merchant-presented QR code of the Brazilian
// instant-payment standard): the payload points to a location URL where the
// payment's data is served; the amount and the transaction id live there.
#include <QString>

namespace orlavo {

struct DARoPixDinamico {
    QString NomeRecebedor;   // merchant name (up to 25 characters, accents removed)
    QString CidadeRecebedor; // merchant city (up to 15 characters)
    QString CEPRecebedor;    // postal code, written only when it has exactly 8 digits
    QString URL;             // location URL (the scheme is not carried; up to 77 characters)

    // The payload text, ending with its CRC16 field. Never raises: without a
    // merchant name, a city or a location URL, or with a URL longer than its
    // field, there is no valid payload and the result is empty (a cut URL
    // would point elsewhere).
    QString Gerar() const;
};

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF) of the payload text,
// as four upper-case hexadecimal digits.
QString PixCRC16(const QString& texto);

} // namespace orlavo
