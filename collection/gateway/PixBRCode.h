#pragma once
// The static PIX BR Code payload of one bank slip (the EMV merchant-presented
// QR code text as the Brazilian central bank's BR Code rules apply it).
#include "platform/Currency.h"

#include <QByteArray>
#include <QString>

namespace orlavo::gateway {

// The payload for the key, the beneficiary's name and city, the transaction
// id, the amount (field "54" only above zero) and an optional additional
// text. Every field's length and the CRC are counted over the payload's
// Windows-1252 bytes; the name and the city keep only blanks, ",-./", digits
// and A-Z after upper-casing (accented letters are dropped); the transaction
// id keeps only ASCII letters and digits, at most 25 ("***" when none is
// left, as the BR Code rules ask for a payload without one). A key that
// does not fit its field raises std::invalid_argument.
QString MontarPixBRCode(const QString& Chave, const QString& Nome, const QString& Cidade, const QString& TxId,
                        Currency Valor, const QString& InfoAdicional);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR) of the bytes.
quint16 Crc16CcittFalse(const QByteArray& bytes);

} // namespace orlavo::gateway
