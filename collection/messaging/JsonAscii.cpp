/*
 * Rewrites JSON text as ASCII in a single pass that tracks whether it is inside a string and
 * whether a backslash came before; the value overload serialises compactly first and passes its
 * text through the same pass.
 */
#include "collection/messaging/JsonAscii.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orlavo::mensagens {

QString JsonAscii(const QString& json)
{
    QString out;
    out.reserve(json.size());
    bool emTexto = false, escape = false;
    for (const QChar c : json) {
        const ushort u = c.unicode();
        if (emTexto && !escape && (u < 32 || u > 127)) {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            continue;
        }
        if (escape) {
            // The short escapes of control characters are written as \u escapes too.
            static const QString curtos = QStringLiteral("bfnrt");
            // Same order as curtos: b is 8, f 12, n 10, r 13, t 9.
            static const ushort codigos[] = {8, 12, 10, 13, 9};
            const int i = curtos.indexOf(c);
            if (i >= 0) {
                out.chop(1);
                out += QStringLiteral("\\u%1").arg(codigos[i], 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
            escape = false;
            continue;
        }
        out += c;
        if (emTexto && c == QLatin1Char('\\')) {
            escape = true;
        } else if (c == QLatin1Char('"')) {
            emTexto = !emTexto;
        }
    }
    return out;
}

QString JsonAscii(const QJsonValue& valor)
{
    QByteArray texto;
    if (valor.isArray())
        texto = QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact);
    else if (valor.isObject())
        texto = QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
    else {
        // A bare value: wrapped in an array to serialise, then unwrapped.
        texto = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
        // Drops the two brackets: [5] becomes 5.
        texto = texto.mid(1, texto.size() - 2);
    }
    return JsonAscii(QString::fromUtf8(texto));
}

} // namespace orlavo::mensagens
