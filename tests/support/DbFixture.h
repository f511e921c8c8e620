#pragma once
// Fresh databases for tests: embedded Firebird and SQLite files in a
// temporary folder per test. A Firebird database with a given set of schema
// files is built once per process as a template and copied for each test.
#include "db/Connection.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace orlavo::test {

// Copies (building once per process) an embedded Firebird database with the
// schema files applied (names under db/schema, e.g. "main.sql",
// "sample_main.sql") to `path`.
void MakeFirebirdDatabase(const QString& path, const QStringList& scripts = {},
                          const QString& charset = QStringLiteral("WIN1254"));

// Connection parameters of an embedded database file.
db::ConnectionParams EmbeddedParams(const QString& path, const QString& charset = QStringLiteral("WIN1254"));

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A path inside this test's temporary folder.
    QString TempPath(const QString& name) const;

    // A connected embedded Firebird database, new for this test.
    std::unique_ptr<db::Connection> NewFirebird(const QStringList& scripts = {},
                                                const QString& fileName = QStringLiteral("test.fdb"),
                                                const QString& charset = QStringLiteral("WIN1254"));
    // A second connection to a database file made by NewFirebird.
    std::unique_ptr<db::Connection> OpenFirebird(const QString& fileName = QStringLiteral("test.fdb"),
                                                 const QString& charset = QStringLiteral("WIN1254"));
    // The same database file made by NewFirebird, reached through this
    // process's private Firebird server (see ServidorFirebird.h).
    std::unique_ptr<db::Connection> NewFirebirdServer(const QStringList& scripts = {},
                                                      const QString& fileName = QStringLiteral("test.fdb"),
                                                      const QString& charset = QStringLiteral("WIN1254"));
    std::unique_ptr<db::Connection> OpenFirebirdServer(const QString& fileName = QStringLiteral("test.fdb"),
                                                       const QString& charset = QStringLiteral("WIN1254"));
    // A connected SQLite database, new for this test, with the scripts applied.
    std::unique_ptr<db::Connection> NewSqlite(const QStringList& scripts = {},
                                              const QString& fileName = QStringLiteral("test.db3"));

    QTemporaryDir dir_;
};

} // namespace orlavo::test
