/*
 * Gives a test its own database files. A Firebird file is copied from a template kept for the
 * whole process, one template for each script list and charset, while an SQLite file is opened in
 * the test's folder and gets its scripts run directly. The New methods for Firebird make the file,
 * then pass to the matching Open method; each hands the caller a connected connection to own. The
 * templates and their mutex are shared by all fixtures, the paths are not.
 */
#include "DbFixture.h"
#include "ServidorFirebird.h"
#include "db/SchemaLoader.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <mutex>
#include <unistd.h>

namespace orlavo::test {

namespace {

// The embedded engine's lock folder: one per user, shared by the test
// processes (each works on its own files).
void prepareEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A value already in the environment wins over the per-user folder.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString lock = QDir::temp().filePath(QStringLiteral("orlavo-fblock-%1").arg(getuid()));
            QDir().mkpath(lock);
            qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
        }
    });
}

struct Templates {
    std::mutex mutex;
    std::unique_ptr<QTemporaryDir> dir;
    // Script order is part of the key: main.sql then sample_main.sql in WIN1254 gives
    // "main.sql|sample_main.sql#WIN1254".
    QHash<QString, QString> files;   // scripts + charset -> template file
    int made = 0;
};

Templates& templates()
{
    static Templates t;
    return t;
}

} // namespace

db::ConnectionParams EmbeddedParams(const QString& path, const QString& charset)
{
    db::ConnectionParams p;
    p.Database = path;
    p.CharSet = charset;
    p.User = QStringLiteral("SYSDBA");
    return p;
}

void MakeFirebirdDatabase(const QString& path, const QStringList& scripts, const QString& charset)
{
    prepareEngine();
    Templates& t = templates();
    // Held through build and copy, so two threads can't build the same template twice.
    std::lock_guard lock(t.mutex);
    const QString key = scripts.join(QLatin1Char('|')) + QLatin1Char('#') + charset;
    if (!t.files.contains(key)) {
        if (!t.dir)
            t.dir = std::make_unique<QTemporaryDir>();
        const QString file = t.dir->filePath(QStringLiteral("template%1.fdb").arg(++t.made));
        auto conn = db::Connection::Firebird(EmbeddedParams(file, charset));
        try {
            conn->CreateDatabase();
            for (const QString& s : scripts)
                db::ApplyScriptFile(*conn, QDir(db::SchemaDir()).filePath(s));
            // The template must be closed before its file is copied below.
            conn->Disconnect();
        } catch (...) {
            // A failed build leaves neither file nor key, so the next call tries again with a new
            // number.
            conn->Disconnect();
            QFile::remove(file);
            throw;
        }
        t.files.insert(key, file);
    }
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(path);
    if (!QFile::copy(t.files.value(key), path))
        throw db::DbError(QStringLiteral("Cannot copy the template database to %1").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

void DbFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
}

QString DbFixture::TempPath(const QString& name) const
{
    return dir_.filePath(name);
}

std::unique_ptr<db::Connection> DbFixture::NewFirebird(const QStringList& scripts, const QString& fileName,
                                                       const QString& charset)
{
    MakeFirebirdDatabase(TempPath(fileName), scripts, charset);
    return OpenFirebird(fileName, charset);
}

std::unique_ptr<db::Connection> DbFixture::OpenFirebird(const QString& fileName, const QString& charset)
{
    prepareEngine();
    auto conn = db::Connection::Firebird(EmbeddedParams(TempPath(fileName), charset));
    conn->Connect();
    return conn;
}

std::unique_ptr<db::Connection> DbFixture::NewFirebirdServer(const QStringList& scripts, const QString& fileName,
                                                             const QString& charset)
{
    // The file is still built and copied through the embedded engine; only the returned connection
    // goes through the server.
    MakeFirebirdDatabase(TempPath(fileName), scripts, charset);
    return OpenFirebirdServer(fileName, charset);
}

std::unique_ptr<db::Connection> DbFixture::OpenFirebirdServer(const QString& fileName, const QString& charset)
{
    auto conn = db::Connection::Firebird(ServidorFirebird::Instancia().Params(TempPath(fileName), charset));
    conn->Connect();
    return conn;
}

std::unique_ptr<db::Connection> DbFixture::NewSqlite(const QStringList& scripts, const QString& fileName)
{
    auto conn = db::Connection::SQLite(TempPath(fileName));
    conn->Connect();
    // There is no template here: a second call with the same name runs the scripts again on the
    // same file.
    for (const QString& s : scripts)
        db::ApplyScriptFile(*conn, QDir(db::SchemaDir()).filePath(s));
    return conn;
}

} // namespace orlavo::test
