#pragma once
// The dynamic PIX BR Code (EMV merchant-presented QR code of the Brazilian
// instant-payment standard): the payload points to a location URL where the
// payment's data is served; the amount and the transaction id live there.
#include <QString>

namespace orlavo {

struct DARoPixDinamico {
    QString NomeRecebedor;   // merchant name (up to 25 characters, accents removed)
    QString CidadeRecebedor; // merchant city (up to 15 characters)
    QString CEPRecebedor;    // postal code (8 digits), left out when empty
    QString URL;             // location URL (the scheme is not carried)

    // The payload text, ending with its CRC16 field.
    QString Gerar() const;
};

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF) of the payload text,
// as four upper-case hexadecimal digits.
QString PixCRC16(const QString& texto);

} // namespace orlavo
