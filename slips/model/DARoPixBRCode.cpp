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

// Plain letters, every control character a blank, trimmed and cut.
QString Limpo(const QString& texto, int maximo)
{
    QString t = PlainText(texto);
    for (QChar& c : t)
        if (c.unicode() < 32)
            c = u' ';
    return t.trimmed().left(maximo).trimmed();
}

bool OitoDigitos(const QString& s)
{
    if (s.size() != 8)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The location URL's room in the merchant account field (26), whose value
// holds at most 99 characters: 18 go to the "br.gov.bcb.pix" identifier and
// 4 to the URL's own id and length.
constexpr qsizetype kMaximoURL = 77;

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
    const QString nome = Limpo(NomeRecebedor, 25);
    const QString cidade = Limpo(CidadeRecebedor, 15);
    if (nome.isEmpty() || cidade.isEmpty() || url.isEmpty() || url.size() > kMaximoURL)
        return {};
    for (QChar c : url)
        if (c.unicode() <= 32 || c.unicode() >= 127)
            return {};

    QString p = Campo("00", QStringLiteral("01"));
    p += Campo("01", QStringLiteral("12"));
    p += Campo("26", Campo("00", QStringLiteral("br.gov.bcb.pix")) + Campo("25", url));
    p += Campo("52", QStringLiteral("0000"));
    p += Campo("53", QStringLiteral("986"));
    p += Campo("58", QStringLiteral("BR"));
    p += Campo("59", nome);
    p += Campo("60", cidade);
    const QString cep = CEPRecebedor.trimmed();
    if (OitoDigitos(cep))
        p += Campo("61", cep);
    p += Campo("62", Campo("05", QStringLiteral("***")));
    p += QStringLiteral("6304");
    return p + PixCRC16(p);
}

} // namespace orlavo
