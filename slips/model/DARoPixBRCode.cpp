#include "slips/model/DARoPixBRCode.h"

#include "platform/SlipText.h"

#include <cstdint>

namespace orlavo {

namespace {

// ID + two-digit length + value.
QString Campo(const char* id, const QString& valor)
{
    return QLatin1StringView(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

QString Limpo(const QString& texto, int maximo) { return PlainText(texto).trimmed().left(maximo); }

} // namespace

QString PixCRC16(const QString& texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::uint16_t crc = 0xFFFF;
    for (const char ch : bytes) {
        crc ^= std::uint16_t(std::uint8_t(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString DARoPixDinamico::Gerar() const
{
    QString url = URL.trimmed();
    for (const char* esquema : {"https://", "http://"})
        if (url.startsWith(QLatin1StringView(esquema), Qt::CaseInsensitive))
            url = url.mid(qsizetype(qstrlen(esquema)));

    QString p = Campo("00", QStringLiteral("01"));
    p += Campo("01", QStringLiteral("12"));
    p += Campo("26", Campo("00", QStringLiteral("br.gov.bcb.pix")) + Campo("25", url.left(77)));
    p += Campo("52", QStringLiteral("0000"));
    p += Campo("53", QStringLiteral("986"));
    p += Campo("58", QStringLiteral("BR"));
    p += Campo("59", Limpo(NomeRecebedor, 25));
    p += Campo("60", Limpo(CidadeRecebedor, 15));
    const QString cep = OnlyNumber(CEPRecebedor).left(8);
    if (!cep.isEmpty())
        p += Campo("61", cep);
    p += Campo("62", Campo("05", QStringLiteral("***")));
    p += QStringLiteral("6304");
    return p + PixCRC16(p);
}

} // namespace orlavo
