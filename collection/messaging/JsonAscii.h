#pragma once
// JSON text in plain ASCII: every character of a string below 32 or above
// 127 written as a \u escape (a character beyond 16 bits as its two UTF-16
// halves), as the messaging service's requests and stored answers are kept.
#include <QJsonValue>
#include <QString>

namespace orlavo::mensagens {

// Re-writes compact JSON text with its non-ASCII and control characters escaped.
QString JsonAscii(const QString& json);
// A parsed value as compact ASCII JSON text.
QString JsonAscii(const QJsonValue& valor);

} // namespace orlavo::mensagens
