/*
 * Runs a schema script statement by statement on a connection. Both file entry points read the
 * whole file as UTF-8 and share one splitter. One stops at the first failing statement by raising;
 * the other rolls that statement back, notes it and goes on. Either raises when the file cannot be
 * opened.
 */
#include "db/SchemaLoader.h"
#include "db/Driver.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef ORLAVO_SOURCE_DIR
#define ORLAVO_SOURCE_DIR ""
#endif

namespace orlavo::db {

namespace {
constexpr int kKeepGoingLockSeconds = 3;
}

QStringList SplitScript(const QString& text)
{
    QStringList out;
    QStringList current;
    // Closes the statement gathered so far; repeated separators add nothing, so the list holds no
    // empty statement.
    auto flush = [&] {
        QString stmt = current.join(QLatin1Char('\n')).trimmed();
        if (stmt.endsWith(QLatin1Char(';')))
            stmt.chop(1);   // Firebird takes no statement terminator
        stmt = stmt.trimmed();
        if (!stmt.isEmpty())
            out << stmt;
        current.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        // Compared after trimming, so an indented separator or one ending in a carriage return
        // still counts. A line such as "END;" does not, which keeps trigger bodies whole.
        if (t == u";") {
            flush();
        } else if (t.startsWith(u"--") && current.isEmpty()) {
            continue;
        } else if (!(t.isEmpty() && current.isEmpty())) {
            current << line;
        }
    }
    flush();
    return out;
}

void ApplyScript(Connection& conn, const QString& text, const QString& origin)
{
    // Each statement commits on its own: Firebird only sees a new table after
    // the transaction that created it has committed.
    for (const QString& stmt : SplitScript(text)) {
        try {
            conn.ExecuteDirect(stmt);
        } catch (const DbError& e) {
            const QString first = stmt.section(QLatin1Char('\n'), 0, 0);
            throw DbError(QStringLiteral("%1: %2\n%3").arg(origin.isEmpty() ? QStringLiteral("script") : origin,
                                                           first, e.message()));
        }
    }
}

void ApplyScriptFile(Connection& conn, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler %1: %2").arg(path, f.errorString()));
    ApplyScript(conn, QString::fromUtf8(f.readAll()), QFileInfo(path).fileName());
}

QStringList ApplyScriptFileKeepGoing(Connection& conn, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler %1: %2").arg(path, f.errorString()));
    QStringList failures;
    for (const QString& stmt : SplitScript(QString::fromUtf8(f.readAll()))) {
        try {
            // A table another attachment holds makes the engine wait: not long.
            conn.Driver().StartTransactionWithLockTimeout(kKeepGoingLockSeconds);
            conn.ExecuteDirect(stmt);
            conn.Commit();
        } catch (const DbError& e) {
            // A start or commit can fail with no transaction open, and the SQLite driver raises on
            // a rollback then. One left open would make the next start fail.
            if (conn.InTransaction()) {
                try { conn.Rollback(); } catch (const DbError&) {}
            }
            // An index on a table another attachment is using cannot be built
            // now; the next run tries it again.
            QString what = stmt;
            // The marker is 19 characters long, so EXECUTE STATEMENT 'CREATE INDEX IX ON T (A)' is
            // reported as CREATE INDEX IX ON T (A). A statement without the marker is reported by
            // its own first line.
            const qsizetype at = stmt.indexOf(QLatin1String("EXECUTE STATEMENT '"));
            if (at >= 0)
                what = stmt.mid(at + 19).section(QLatin1Char('\''), 0, 0);
            failures << QStringLiteral("%1: %2\n%3").arg(QFileInfo(path).fileName(),
                                                       what.section(QLatin1Char('\n'), 0, 0), e.message());
        }
    }
    return failures;
}

QString SchemaDir()
{
    const QString env = qEnvironmentVariable("ORLAVO_SCHEMA_DIR");
    if (!env.isEmpty())
        return env;
    return QDir(QStringLiteral(ORLAVO_SOURCE_DIR)).filePath(QStringLiteral("db/schema"));
}

} // namespace orlavo::db
