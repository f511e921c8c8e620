/*
 * Rewrites named parameters such as :id as positional ? marks in one pass. Quoted parts and
 * comments are copied untouched, so a colon there starts no parameter. Each distinct name is kept
 * once, and order holds the index of the name behind each ?, so values can be laid out by
 * position.
 */
#include "db/Driver.h"

namespace orlavo::db::detail {

ParsedSql ParseParams(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or identifier: copied as is ('' escapes a quote).
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Stops before the newline, which the next turn copies; i becomes j - 1 because the
            // loop adds one.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out.text += sql.mid(i, j - i);
            i = j - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1]) &&
                   !(i > 0 && sql[i - 1] == QLatin1Char(':'))) {
            // The second colon of a pair is excluded above, so x::int stays as written.
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int idx = -1;
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) { idx = k; break; }
            // The text ":a + :B + :A" becomes "? + ? + ?", with names a, B and order 0, 1, 0.
            if (idx < 0) {
                idx = int(out.names.size());
                out.names << name;
            }
            out.order.push_back(idx);
            out.text += QLatin1Char('?');
            i = j - 1;
        } else {
            out.text += c;
        }
    }
    return out;
}

} // namespace orlavo::db::detail
