/*
 * Cleans a text in a fixed order (replace, collapse dots, drop leading dots, trim) and appends the
 * result to a folder.
 */
#include "platform/SafeFileName.h"

namespace orlavo::paths {

QString safeFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool reservado = c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"'
            || c == u'<' || c == u'>' || c == u'|' || c.unicode() < 0x20 || c.unicode() == 0x7f;
        out += reservado ? QChar(u'_') : c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("."));
    while (out.startsWith(u'.')) out.remove(0, 1);
    out = out.trimmed();
    return out;
}

QString fileInFolder(const QString& folder, const QString& name)
{
    const QString seguro = safeFileName(name);
    if (seguro.isEmpty()) return {};
    // Trailing separators go first, so "notas//" and "x.pdf" give "notas/x.pdf"; a folder of "/"
    // alone becomes empty here and still gives "/x.pdf".
    QString pasta = folder;
    while (pasta.endsWith(u'/') || pasta.endsWith(u'\\')) pasta.chop(1);
    return pasta + u'/' + seguro;
}

} // namespace orlavo::paths
