/*
 * Builds the payload as nested identifier-length-value fields and closes it with a checksum.
 * MontarPixBRCode first cleans and checks its inputs, leaving by exception at the first one it
 * cannot encode, and only then joins the fields in their fixed order. The checksum has to come
 * last because it covers all the text before it. No state is kept between calls.
 */
#include "collection/gateway/PixBRCode.h"

#include "slips/model/DARoPixBRCode.h"

#include <stdexcept>

namespace orlavo::gateway {

namespace {

[[noreturn]] void Recusar(const QString& motivo)
{
    throw std::invalid_argument(QStringLiteral("PIX BR Code: %1").arg(motivo).toStdString());
}

// Identifier, two-digit length and value; the value is ASCII, so its
// characters are its bytes.
QByteArray Campo(const char* id, const QByteArray& valor)
{
    // The length has exactly two digits, so 100 bytes would shift everything a reader parses after
    // it. Templates pass through here too, so their inner headers count towards the 99.
    if (valor.size() > 99)
        Recusar(QStringLiteral("o campo %1 tem %2 bytes (máximo 99)").arg(QLatin1StringView(id)).arg(valor.size()));
    // For example, "58" with "BR" gives "5802BR".
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

QByteArray SomenteLetrasDigitos(const QString& texto, int maximo)
{
    QByteArray r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            r += char(u);
    }
    // The cut comes after the filter, so dropped characters do not use up the limit: "AB-12" with
    // a maximum of 4 gives "AB12".
    return r.left(maximo);
}

} // namespace

quint16 Crc16CcittFalse(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (char ch : bytes) {
        // The cast through quint8 keeps a negative char from spreading its sign bits over the
        // register.
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString MontarPixBRCode(const QString& Chave, const QString& Nome, const QString& Cidade, const QString& TxId,
                        Currency Valor, const QString& InfoAdicional)
{
    const QString chave = Chave.trimmed();
    if (chave.isEmpty())
        Recusar(QStringLiteral("a chave PIX está vazia"));
    if (!PixAsciiSemBrancos(chave))
        Recusar(QStringLiteral("a chave PIX tem caracteres fora do ASCII ou brancos"));
    if (chave.size() > kPixMaximoChaveOuURL)
        Recusar(QStringLiteral("a chave PIX tem %1 caracteres (máximo %2)").arg(chave.size()).arg(kPixMaximoChaveOuURL));
    const QString nome = PixNomeLimpo(Nome, 25);
    if (nome.isEmpty())
        Recusar(QStringLiteral("o nome do beneficiário (campo 59) fica vazio após a limpeza"));
    const QString cidade = PixNomeLimpo(Cidade, 15);
    if (cidade.isEmpty())
        Recusar(QStringLiteral("a cidade do beneficiário (campo 60) fica vazia após a limpeza"));
    QString valor;
    // Recusar does not return, so the two refusing cases need no break.
    switch (PixValorCampo(Valor, valor)) {
    case TPixValor::ZeroAoArredondar:
        Recusar(QStringLiteral("o valor (campo 54) %1 fica 0.00 com duas casas")
                    .arg(QString::fromStdString(Valor.format(4))));
    case TPixValor::Longo:
        Recusar(QStringLiteral("o valor (campo 54) %1 passa de 13 caracteres")
                    .arg(QString::fromStdString(Valor.format(2))));
    case TPixValor::Ausente:
    case TPixValor::Codificado:
        break;
    }

    // The first subfield takes 18 bytes and the key's header 4, which leaves 77 of field 26's 99
    // for the key.
    const QByteArray conta = Campo("00", "br.gov.bcb.pix") + Campo("01", chave.toLatin1());
    QByteArray txid = SomenteLetrasDigitos(TxId, 25);
    if (txid.isEmpty())
        txid = "***";
    QByteArray adicional = Campo("05", txid);
    const QString info = PixInfoAdicionalLimpa(InfoAdicional);
    if (!info.isEmpty())
        adicional += Campo("50", info.toLatin1());

    QByteArray p = Campo("00", "01") + Campo("01", "12") + Campo("26", conta) + Campo("52", "0000")
                   + Campo("53", "986");
    if (!valor.isEmpty())
        p += Campo("54", valor.toLatin1());
    p += Campo("58", "BR") + Campo("59", nome.toLatin1()) + Campo("60", cidade.toLatin1()) + Campo("62", adicional);
    p += "6304";
    // The checksum also covers its own "6304" header, so that is appended first. Padding keeps
    // four digits: 0xA3 becomes "00A3".
    p += QByteArray::number(Crc16CcittFalse(p), 16).toUpper().rightJustified(4, '0');
    return QString::fromLatin1(p);
}

} // namespace orlavo::gateway
