/*
 * Recognizes gzip, zlib and zip by their first bytes and unpacks them through one zlib loop,
 * falling back to the body as received whenever the data does not hold up.
 */
#include "slips/webservice/Descompactar.h"

#include <zlib.h>

namespace orlavo::ws {

namespace {

// windowBits: 15 + 16 gzip, 15 zlib, -15 raw deflate.
bool inflar(const QByteArray& entrada, int windowBits, QByteArray& saida)
{
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada.constData()));
    z.avail_in = uInt(entrada.size());
    char buf[16384];
    int rc = Z_OK;
    saida.clear();
    // Only Z_STREAM_END counts as success. An error leaves its own code in rc and truncated input
    // leaves Z_OK, so both return false; saida may then hold partial data, which the caller drops.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        saida.append(buf, qsizetype(sizeof buf - z.avail_out));
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break; // truncated input
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

// Little-endian reads without bounds checks; the caller guarantees the bytes exist.
quint32 le16(const QByteArray& b, qsizetype i) { return quint8(b[i]) | (quint32(quint8(b[i + 1])) << 8); }
quint32 le32(const QByteArray& b, qsizetype i) { return le16(b, i) | (le16(b, i + 2) << 16); }

} // namespace

QByteArray descompactarSeNecessario(const QByteArray& corpo)
{
    QByteArray saida;
    if (corpo.size() >= 2 && quint8(corpo[0]) == 0x1F && quint8(corpo[1]) == 0x8B)
        return inflar(corpo, 15 + 16, saida) ? saida : corpo;
    // A zlib header has method 8 in the low nibble, a 16-bit value divisible by 31 and no preset
    // dictionary: 78 9C is 30876 = 31 * 996. JSON starting with "{" (7B) fails the nibble test.
    if (corpo.size() >= 2 && (quint8(corpo[0]) & 0x0F) == 8 && ((quint8(corpo[0]) << 8) | quint8(corpo[1])) % 31 == 0
        && (quint8(corpo[1]) & 0x20) == 0)
        return inflar(corpo, 15, saida) ? saida : corpo;
    if (corpo.size() >= 30 && corpo.startsWith(QByteArray("PK\x03\x04", 4))) {
        const quint32 metodo = le16(corpo, 8);
        const quint32 tamanho = le32(corpo, 18);
        // Data follows the 30-byte local header, the name and the extra field: a name of 8 and no
        // extra give 38.
        const qsizetype inicio = 30 + qsizetype(le16(corpo, 26)) + qsizetype(le16(corpo, 28));
        if (inicio > corpo.size())
            return corpo;
        const QByteArray dados = corpo.mid(inicio);
        if (metodo == 0)
            return tamanho <= quint32(dados.size()) ? dados.left(tamanho) : corpo;
        // Raw deflate marks its own end, so the zip records after the entry are ignored.
        if (metodo == 8)
            return inflar(dados, -15, saida) ? saida : corpo;
    }
    return corpo;
}

} // namespace orlavo::ws
