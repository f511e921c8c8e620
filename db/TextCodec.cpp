/*
 * Converts between QString and the bytes of a client character set. The constructor picks the kind
 * once from the name; both encoders compose the text first, while decode() does not.
 */
#include "db/TextCodec.h"
#include "db/Cp1254.h"
#include <cstring>

namespace orlavo::db::detail {

QString ComporTexto(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x0300) return s.normalized(QString::NormalizationForm_C);
    return s;
}

TextCodec::TextCodec(const QString& charset)
{
    // Names match trimmed and in any case; a name not listed below, NONE included, is handled as
    // UTF-8.
    const QString c = charset.trimmed().toUpper();
    if (c == u"WIN1254")
        kind_ = Kind::Cp1254;
    else if (c == u"LATIN1" || c == u"ISO8859_1")
        kind_ = Kind::Latin1;
    else
        kind_ = Kind::Utf8;
}

QByteArray TextCodec::encode(const QString& texto) const
{
    const QString s = ComporTexto(texto);
    switch (kind_) {
    case Kind::Cp1254: return toCp1254(s);
    case Kind::Latin1: return s.toLatin1();
    case Kind::Utf8: break;
    }
    return s.toUtf8();
}

int TextCodec::encodeInto(const QString& texto, char* out, int capacity) const
{
    const QString s = ComporTexto(texto);
    // In a one-byte set the composed length is also the byte count, so the fit is known before
    // `out` is touched.
    if (kind_ == Kind::Utf8 || s.size() > capacity)
        return -1;
    if (kind_ == Kind::Cp1254)
        return toCp1254(s, out);
    const QByteArray bytes = s.toLatin1();
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return int(bytes.size());
}

QString TextCodec::decode(const char* data, int size) const
{
    switch (kind_) {
    case Kind::Cp1254: return fromCp1254(data, size);
    case Kind::Latin1: return QString::fromLatin1(data, size);
    case Kind::Utf8: break;
    }
    return QString::fromUtf8(data, size);
}

} // namespace orlavo::db::detail
