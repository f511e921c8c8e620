/*
 * Builds the text of a dynamic PIX code as a chain of id, length and value fields closed by a
 * checksum. Gerar cleans the merchant's name and city, checks the URL, and gives up with an empty
 * text before writing any field if one of them is unusable. The cleaning keeps values in ASCII,
 * which makes character counts equal byte counts.
 */
#include "slips/model/DARoPixBRCode.h"

#include "platform/SlipText.h"

#include <cstdint>

namespace orlavo {

namespace {

// ID + two-digit length + value.
QString Campo(const char* id, const QString& valor)
{
    // "58" with "BR" gives "5802BR". The width of 2 is a minimum, so a value over 99 characters
    // would get a three-digit length and shift all that follows; callers must bound it first.
    return QLatin1StringView(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

// Compares against '0' to '9' because QChar::isDigit also accepts digits of other scripts.
bool OitoDigitos(const QString& s)
{
    if (s.size() != 8)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString PixNomeLimpo(const QString& texto, int maximo)
{
    // Accents go before the filter below, which would otherwise drop the whole letter: "São"
    // becomes "SAO", not "SO".
    const QString simples = TiraAcentos(texto);
    QString r;
    r.reserve(simples.size());
    for (QChar c : simples) {
        char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - (u'a' - u'A'));
        if (u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'/' || (u >= u'0' && u <= u'9') ||
            (u >= u'A' && u <= u'Z'))
            r += QChar(u);
    }
    // Trimmed again because the cut can fall just after a blank between two words.
    return r.trimmed().left(maximo).trimmed();
}

QString PixInfoAdicionalLimpa(const QString& texto)
{
    const QString simples = TiraAcentos(texto);
    QString r;
    r.reserve(simples.size());
    for (QChar c : simples)
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            r += c;
    return r.left(50);
}

TPixValor PixValorCampo(Currency valor, QString& texto)
{
    // Cleared first, so `texto` holds an amount only when the result is Codificado.
    texto.clear();
    if (valor <= Currency())
        return TPixValor::Ausente;
    const QString duasCasas = QString::fromStdString(valor.formatPlain(2));
    if (duasCasas == u"0.00")
        return TPixValor::ZeroAoArredondar;
    // Thirteen characters leave ten digits before the point: 9999999999.99 is the largest amount
    // that fits.
    if (duasCasas.size() > 13)
        return TPixValor::Longo;
    texto = duasCasas;
    return TPixValor::Codificado;
}

bool PixAsciiSemBrancos(const QString& texto)
{
    // An empty text passes, so callers test for emptiness themselves.
    for (QChar c : texto)
        if (c.unicode() <= 32 || c.unicode() >= 127)
            return false;
    return true;
}

QString PixCRC16(const QString& texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::uint16_t crc = 0xFFFF;
    for (const char ch : bytes) {
        // The cast to an unsigned byte keeps a negative char from spreading its sign over the high
        // bits. "123456789" gives 29B1.
        crc ^= std::uint16_t(std::uint8_t(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    // Zero-padded because the field's declared length is always 4.
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString DARoPixDinamico::Gerar() const
{
    QString url = URL.trimmed();
    for (const char* esquema : {"https://", "http://"})
        if (url.startsWith(QLatin1StringView(esquema), Qt::CaseInsensitive))
            url = url.mid(qsizetype(qstrlen(esquema)));
    const QString nome = PixNomeLimpo(NomeRecebedor, 25);
    const QString cidade = PixNomeLimpo(CidadeRecebedor, 15);
    // Length and characters are tested after the scheme is removed, so the scheme does not count
    // towards the limit.
    if (nome.isEmpty() || cidade.isEmpty() || url.isEmpty() || url.size() > kPixMaximoChaveOuURL ||
        !PixAsciiSemBrancos(url))
        return {};

    QString p = Campo("00", QStringLiteral("01"));
    p += Campo("01", QStringLiteral("12"));
    // A field holding two others: for a 40-character URL the inner part is 18 + 44 = 62 long, so
    // this one starts with "2662".
    p += Campo("26", Campo("00", QStringLiteral("br.gov.bcb.pix")) + Campo("25", url));
    p += Campo("52", QStringLiteral("0000"));
    p += Campo("53", QStringLiteral("986"));
    p += Campo("58", QStringLiteral("BR"));
    p += Campo("59", nome);
    p += Campo("60", cidade);
    const QString cep = CEPRecebedor.trimmed();
    // A postal code in another form, such as "12345-678", only drops this field; the payload is
    // still produced.
    if (OitoDigitos(cep))
        p += Campo("61", cep);
    p += Campo("62", Campo("05", QStringLiteral("***")));
    // The checksum covers its own id and length, so these go in before it is computed.
    p += QStringLiteral("6304");
    return p + PixCRC16(p);
}

} // namespace orlavo
