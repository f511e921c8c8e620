/*
 * Turns entry-box text into a nested optional: the outer level tells whether the text was
 * acceptable, the inner one whether it held a value.
 */
#include "shell/Conversoes.h"

#include "platform/Messages.h"
#include "platform/Regional.h"

namespace orlavo::shell {

QString TextoErroInteiro(const QString& texto)
{
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
}

QString TextoErroData(const QString& texto)
{
    return QStringLiteral("'%1' não é uma data válida").arg(texto);
}

bool TextoVazioMascara(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isLetterOrNumber()) return false;
    return true;
}

std::optional<std::optional<int>> ConverterInteiroOpcional(const QString& texto)
{
    const QString t = texto.trimmed();
    // Returning std::nullopt here would empty the outer level and so report a failure instead of
    // "no value".
    if (t.isEmpty()) return std::optional<int>();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        messages().error(TextoErroInteiro(texto));
        return std::nullopt;
    }
    return std::optional<int>(v);
}

std::optional<std::optional<QDate>> ConverterDataOpcional(const QString& texto)
{
    // Tested before parsing because trimming an untouched mask still leaves its slashes, which
    // would be reported as a wrong date.
    if (TextoVazioMascara(texto)) return std::optional<QDate>();
    const QDate d = regional::parseDate(texto.trimmed());
    if (!d.isValid()) {
        messages().error(TextoErroData(texto));
        return std::nullopt;
    }
    return std::optional<QDate>(d);
}

} // namespace orlavo::shell
