/*
 * Converts between text and the byte forms used in web-service messages: Base64, percent-encoding,
 * DER taken out of PEM, and Windows-1252. The functions keep no state between calls and report no
 * errors; input that cannot be converted is passed through, skipped or replaced. Both Windows-1252
 * directions read one constant table, and the last two functions build on them.
 */
#include "slips/webservice/Codificacao.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace orlavo::ws {

QByteArray base64(const QByteArray& dados) { return dados.toBase64(); }

QByteArray base64Url(const QByteArray& dados)
{
    return dados.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Padding may be present or absent. Characters outside the alphabet are skipped, so damaged input
// still yields bytes.
QByteArray base64UrlDecode(const QByteArray& texto)
{
    return QByteArray::fromBase64(texto, QByteArray::Base64UrlEncoding);
}

// Escapes the UTF-8 bytes, not the characters: "é" becomes "%C3%A9" and a space "%20".
QString percentEncode(const QString& texto)
{
    static const char hex[] = "0123456789ABCDEF";
    QString saida;
    for (const char c : texto.toUtf8()) {
        // Where char is signed, a byte above 0x7F would otherwise give a negative index into hex.
        const auto b = static_cast<unsigned char>(c);
        const bool livre = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
                           || b == '-' || b == '.' || b == '_' || b == '~';
        if (livre) {
            saida += QChar(b);
        } else {
            saida += QChar('%');
            saida += QChar(hex[b >> 4]);
            saida += QChar(hex[b & 0x0F]);
        }
    }
    return saida;
}

namespace {
int valorHex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

QString percentDecode(const QString& texto)
{
    const QByteArray entrada = texto.toUtf8();
    // Bytes are gathered first and decoded once at the end, because one character may span several
    // escapes.
    QByteArray saida;
    for (qsizetype i = 0; i < entrada.size(); ++i) {
        // An incomplete or non-hexadecimal escape is copied as it stands, as is "+".
        if (entrada[i] == '%' && i + 2 < entrada.size()) {
            const int alto = valorHex(entrada[i + 1]);
            const int baixo = valorHex(entrada[i + 2]);
            if (alto >= 0 && baixo >= 0) {
                saida += char(alto * 16 + baixo);
                i += 2;
                continue;
            }
        }
        saida += entrada[i];
    }
    return QString::fromUtf8(saida);
}

bool pareceUmPEM(const QByteArray& texto)
{
    const qsizetype inicio = texto.indexOf("BEGIN");
    return inicio >= 0 && texto.indexOf("END", inicio + 5) >= 0;
}

QByteArray pemParaDer(const QByteArray& texto)
{
    if (!pareceUmPEM(texto))
        return texto;
    QByteArray corpo;
    bool dentro = false;
    for (QByteArray linha : texto.split('\n')) {
        // Also drops the carriage return of CRLF line ends.
        linha = linha.trimmed();
        if (linha.startsWith("-----BEGIN")) {
            dentro = true;
            continue;
        }
        // Stopping here means that just the first block of a chain is decoded.
        if (linha.startsWith("-----END"))
            break;
        // Encapsulated headers ("Proc-Type: ...") are not base64.
        if (dentro && !linha.contains(':'))
            corpo += linha;
    }
    return QByteArray::fromBase64(corpo);
}

namespace {
// Code points of the bytes 0x80-0x9F of Windows-1252 (0 where undefined).
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

QByteArray paraCp1252(const QString& texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    // Whole code points, so a character outside the BMP gives one "?" instead of two.
    for (const char32_t cp : texto.toUcs4()) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            saida += char(cp);
            continue;
        }
        char byte = '?';
        // The index gives the byte: U+20AC is entry 0, hence 0x80.
        for (std::size_t i = 0; i < kAlto.size(); ++i)
            if (kAlto[i] != 0 && kAlto[i] == cp)
                byte = char(0x80 + i);
        saida += byte;
    }
    return saida;
}

QString deCp1252(const QByteArray& bytes)
{
    QString saida;
    saida.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kAlto[b - 0x80] != 0)
            saida += QChar(kAlto[b - 0x80]);
        else
            saida += QChar(b);
    }
    return saida;
}

// The round trip turns what Windows-1252 cannot hold into "?".
QString viaCp1252(const QString& texto) { return deCp1252(paraCp1252(texto)); }

QString utf8OuCp1252(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily; storing the QString runs it, so hasError() must come afterwards. A
    // lone 0xE9 fails here and is read as "é".
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? deCp1252(bytes) : texto;
}

} // namespace orlavo::ws
