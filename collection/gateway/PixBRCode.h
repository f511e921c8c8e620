#pragma once
// The static PIX BR Code payload of one bank slip (the EMV merchant-presented
// QR code text as the Brazilian central bank's BR Code rules apply it).
#include "platform/Currency.h"

#include <QByteArray>
#include <QString>

namespace orlavo::gateway {

// The payload for the key, the beneficiary's name and city, the transaction
// id, the amount (field "54" only above zero) and an optional additional
// text. The name, the city and the additional text are cleaned as the slip
// model's builder cleans them (DARoPixBRCode.h), so the payload is ASCII and
// every length and the CRC count its bytes. The transaction id keeps only
// ASCII letters and digits, at most 25 ("***" when none is left, as the BR
// Code rules ask for a payload without one). Raises std::invalid_argument
// naming the field for what cannot be encoded: an empty key, one that is not
// plain ASCII or longer than its tag allows, a name or city empty after the
// cleaning, an amount above zero that is 0.00 with two decimals or longer
// than 13 characters.
QString MontarPixBRCode(const QString& Chave, const QString& Nome, const QString& Cidade, const QString& TxId,
                        Currency Valor, const QString& InfoAdicional);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR) of the bytes.
quint16 Crc16CcittFalse(const QByteArray& bytes);

} // namespace orlavo::gateway
