#pragma once
// Text in a client character set (WIN1254, LATIN1/ISO8859_1, UTF8, NONE).
#include <QByteArray>
#include <QString>

namespace orlavo::db::detail {

// The text in composed form (NFC): an accent typed or pasted as a letter
// followed by a combining mark becomes the one accented letter, so that it
// is counted as one character and encoded in the one-byte sets. Text with
// no character from the combining range on is returned as it is.
QString ComporTexto(const QString& s);

class TextCodec {
public:
    enum class Kind { Cp1254, Latin1, Utf8 };
    explicit TextCodec(const QString& charset = QStringLiteral("UTF8"));
    // Both compose the text first (ComporTexto).
    QByteArray encode(const QString& s) const;
    // Writes the encoded text at `out` when it takes at most `capacity`
    // bytes; answers the bytes written, or -1 (nothing written) when it does
    // not fit or the character set is not one byte a character.
    int encodeInto(const QString& s, char* out, int capacity) const;
    QString decode(const char* data, int size) const;
    Kind kind() const { return kind_; }
    int maxBytesPerChar() const { return kind_ == Kind::Utf8 ? 4 : 1; }

private:
    Kind kind_;
};

} // namespace orlavo::db::detail
