#pragma once
// Windows-1254 (Turkish) text conversion for the Firebird WIN1254 client
// character set. It equals Windows-1252 except six letters; the Portuguese
// accented letters are the same.
#include <QByteArray>
#include <QString>

namespace orlavo::db {

QByteArray toCp1254(const QString& text);     // unmappable characters become '?'
// The same written at `out` (text.size() bytes); answers the bytes written.
int toCp1254(const QString& text, char* out);
QString fromCp1254(const QByteArray& bytes);
QString fromCp1254(const char* data, int size);

} // namespace orlavo::db
