#pragma once
// Text in a client character set (WIN1254, LATIN1/ISO8859_1, UTF8, NONE).
#include <QByteArray>
#include <QString>

namespace orlavo::db::detail {

class TextCodec {
public:
    enum class Kind { Cp1254, Latin1, Utf8 };
    explicit TextCodec(const QString& charset = QStringLiteral("UTF8"));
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
