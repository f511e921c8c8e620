#pragma once
// Byte codings used by the web-service layer: base64 and base64url, percent
// coding of form and query values, PEM to DER, and the Windows-1252 code page
// in which the web-service log is written.
#include <QByteArray>
#include <QString>

namespace orlavo::ws {

QByteArray base64(const QByteArray& dados);
// base64url without trailing '=' (as JSON Web Tokens carry it).
QByteArray base64Url(const QByteArray& dados);
QByteArray base64UrlDecode(const QByteArray& texto);

// Every character other than A-Z, a-z, 0-9, '-', '.', '_' and '~' becomes
// '%' and its UTF-8 bytes as two upper-case hexadecimal digits each.
QString percentEncode(const QString& texto);
// Each '%' followed by two hexadecimal digits becomes that byte (UTF-8).
QString percentDecode(const QString& texto);

// True when the text holds "BEGIN" and, after it, "END".
bool pareceUmPEM(const QByteArray& texto);
// The base64 lines between the first BEGIN marker line and the END marker
// line decoded; a text that is no PEM is returned unchanged.
QByteArray pemParaDer(const QByteArray& texto);

// Windows-1252: text to bytes (characters without a code become '?') and back.
QByteArray paraCp1252(const QString& texto);
QString deCp1252(const QByteArray& bytes);
// The round trip through the code page: characters it lacks become '?'.
QString viaCp1252(const QString& texto);

// Bytes read as UTF-8, or in Windows-1252 when they are not valid UTF-8.
QString utf8OuCp1252(const QByteArray& bytes);

} // namespace orlavo::ws
