#include "collection/gateway/PixBRCode.h"

#include "platform/Cp1252.h"

#include <stdexcept>

namespace orlavo::gateway {

namespace {

// Identifier, two-digit length and value; the value is already single-byte.
QByteArray Campo(const char* id, const QByteArray& valor)
{
    if (valor.size() > 99)
        throw std::invalid_argument("campo do BR Code maior que 99 bytes");
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

QByteArray Limpar(const QString& texto, int maximo)
{
    const QString maiusculo = texto.trimmed().toUpper();
    QByteArray r;
    for (QChar c : maiusculo) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'/' || (u >= u'0' && u <= u'9')
            || (u >= u'A' && u <= u'Z'))
            r += char(u);
    }
    return r.left(maximo);
}

QByteArray SomenteLetrasDigitos(const QString& texto, int maximo)
{
    QByteArray r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            r += char(u);
    }
    return r.left(maximo);
}

QByteArray Valor2Casas(Currency v)
{
    return QByteArray::fromStdString(v.formatPlain(2));
}

} // namespace

quint16 Crc16CcittFalse(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (char ch : bytes) {
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString MontarPixBRCode(const QString& Chave, const QString& Nome, const QString& Cidade, const QString& TxId,
                        Currency Valor, const QString& InfoAdicional)
{
    const QByteArray conta = Campo("00", "br.gov.bcb.pix") + Campo("01", ToCp1252(Chave.trimmed()));
    QByteArray txid = SomenteLetrasDigitos(TxId, 25);
    if (txid.isEmpty())
        txid = "***";
    QByteArray adicional = Campo("05", txid);
    if (!InfoAdicional.isEmpty())
        adicional += Campo("50", ToCp1252(InfoAdicional.left(50)));

    QByteArray p = Campo("00", "01") + Campo("01", "12") + Campo("26", conta) + Campo("52", "0000")
                   + Campo("53", "986");
    if (Valor > Currency())
        p += Campo("54", Valor2Casas(Valor));
    p += Campo("58", "BR") + Campo("59", Limpar(Nome, 25)) + Campo("60", Limpar(Cidade, 15)) + Campo("62", adicional);
    p += "6304";
    p += QByteArray::number(Crc16CcittFalse(p), 16).toUpper().rightJustified(4, '0');
    return FromCp1252(p);
}

} // namespace orlavo::gateway
