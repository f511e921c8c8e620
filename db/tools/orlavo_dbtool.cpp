// orlavo_dbtool: creates and loads databases from the schema files, with the
// same loader the test fixtures use.
//
//   orlavo_dbtool create <database> <script>...   create the embedded Firebird
//                                                  database when missing, then apply the scripts
//   orlavo_dbtool apply  <database> <script>...   apply scripts to an existing database
//   orlavo_dbtool ensure <database> <script>...   apply scripts whose statements each
//                                                  act only when needed (indexes created
//                                                  when missing): a statement that fails
//                                                  is reported and the others still run
//   orlavo_dbtool sqlite <file> <script>...       the same on a SQLite file
//   orlavo_dbtool secret <key>                     when the protected settings file
//                                                  holds no <key> yet, stores the
//                                                  line read from standard input
//                                                  (the file is created owner-only)
//
// Options (before the command): --charset <name> (default WIN1254),
// --schema-dir <dir> (default: the source tree's db/schema), --host <host>,
// --port <n>. Script names without a folder are looked up in the schema
// folder. The database user and password are the protected settings DbUser
// and DbPassword (the embedded engine does not check them).
#include "db/Connection.h"
#include "db/SchemaLoader.h"
#include "platform/IniFile.h"
#include "platform/ProtectedSettings.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

using namespace orlavo;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: orlavo_dbtool [--charset C] [--schema-dir D] [--host H] [--port N] "
                 "create|apply|ensure|sqlite <database> <script>... | secret <key>\n");
    return 2;
}

QString scriptPath(const QString& schemaDir, const QString& name)
{
    if (name.contains(QLatin1Char('/')) || QFileInfo::exists(name))
        return name;
    return QDir(schemaDir).filePath(name);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString charset = QStringLiteral("WIN1254");
    QString schemaDir = db::SchemaDir();
    QString host;
    int port = 3050;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString val = args.takeFirst();
        if (opt == u"--charset") charset = val;
        else if (opt == u"--schema-dir") schemaDir = val;
        else if (opt == u"--host") host = val;
        else if (opt == u"--port") port = val.toInt();
        else return usage();
    }
    if (args.size() < 2)
        return usage();
    const QString command = args.takeFirst();
    const QString database = args.takeFirst();
    if (command == u"secret") {
        // The value comes on standard input, never on the command line.
        if (IniFile(ProtectedSettings::filePath()).hasKey(QStringLiteral("Secrets"), database)) {
            std::printf("%s: %s already set\n", qPrintable(ProtectedSettings::filePath()), qPrintable(database));
            return 0;
        }
        QTextStream in(stdin);
        const QString value = in.readLine();
        if (!ProtectedSettings::set(database, value)) {
            std::fprintf(stderr, "orlavo_dbtool: cannot write %s\n", qPrintable(ProtectedSettings::filePath()));
            return 1;
        }
        std::printf("%s: %s written\n", qPrintable(ProtectedSettings::filePath()), qPrintable(database));
        return 0;
    }
    try {
        std::unique_ptr<db::Connection> conn;
        if (command == u"sqlite") {
            conn = db::Connection::SQLite(database);
            conn->Connect();
        } else if (command == u"create" || command == u"apply" || command == u"ensure") {
            db::ConnectionParams p;
            p.Database = database;
            p.HostName = host;
            p.Port = port;
            p.CharSet = charset;
            p.User = ProtectedSettings::get(QStringLiteral("DbUser"), QStringLiteral("SYSDBA"));
            p.Password = ProtectedSettings::get(QStringLiteral("DbPassword"));
            conn = db::Connection::Firebird(p);
            if (command == u"create") {
                if (host.isEmpty() && QFileInfo::exists(database)) {
                    std::printf("%s exists, left as it is\n", qPrintable(database));
                    return 0;
                }
                if (host.isEmpty())
                    QDir().mkpath(QFileInfo(database).absolutePath());
                conn->CreateDatabase();
            } else {
                conn->Connect();
            }
        } else {
            return usage();
        }
        for (const QString& s : args) {
            if (command == u"ensure") {
                const QStringList failures = db::ApplyScriptFileKeepGoing(*conn, scriptPath(schemaDir, s));
                for (const QString& f : failures)
                    std::fprintf(stderr, "orlavo_dbtool: %s: not done now, tried again at the next start: %s\n",
                                 qPrintable(database), qPrintable(f));
                std::printf("%s: %s applied%s\n", qPrintable(database), qPrintable(s),
                            failures.isEmpty() ? "" : " (with statements left for the next start)");
                continue;
            }
            db::ApplyScriptFile(*conn, scriptPath(schemaDir, s));
            std::printf("%s: %s applied\n", qPrintable(database), qPrintable(s));
        }
        conn->Disconnect();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "orlavo_dbtool: %s\n", e.what());
        // A database created here but not loaded is removed, so a rerun starts clean.
        if (command == u"create" && host.isEmpty())
            QFile::remove(database);
        return 1;
    }
    return 0;
}
