#pragma once
// A database connection: Firebird (embedded when HostName is empty, a server
// otherwise) or SQLite, behind one interface.
//
// Transactions: by default every statement (and every posted row) commits on
// its own (autocommit). StartTransaction() opens an explicit read-committed
// transaction that covers everything until Commit() or Rollback().
#include "db/DbError.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace orlavo::db {

namespace detail { class DriverConnection; }

enum class DriverKind { Firebird, SQLite };

struct ConnectionParams {
    QString Database;         // file path (or alias on a server)
    QString HostName;         // empty: the embedded engine opens the file
    int Port = 3050;
    QString CharSet = QStringLiteral("WIN1254");   // WIN1254, LATIN1, UTF8 (Firebird)
    QString User = QStringLiteral("SYSDBA");
    QString Password;         // a protected setting, never logged
    QString LibraryLocation;  // client library path, kept for display/config (libfbclient is linked)
};

class Connection {
public:
    // A Firebird connection (not yet connected).
    static std::unique_ptr<Connection> Firebird(ConnectionParams params);
    // A SQLite connection over a file (created when missing on Connect()).
    static std::unique_ptr<Connection> SQLite(const QString& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    DriverKind Kind() const { return kind_; }
    // Parameters may be changed while disconnected.
    ConnectionParams& Params() { return params_; }
    const ConnectionParams& Params() const { return params_; }

    void Connect();
    void Disconnect();   // rolls back an open transaction
    bool Connected() const;

    // Creates the database file (Firebird: with the client character set as the
    // default character set) and leaves the connection connected to it.
    void CreateDatabase();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Savepoints inside the open explicit transaction (Firebird and SQLite):
    // a rollback to one undoes only what was done since it was set.
    void Savepoint(const QString& name);
    void ReleaseSavepoint(const QString& name);
    void RollbackToSavepoint(const QString& name);

    // Runs one statement without parameters (DDL, scripts). Returns rows affected.
    int64_t ExecuteDirect(const QString& sql);
    // The plan the engine chooses for a statement (named parameters allowed),
    // prepared but not run: Firebird's detailed plan ("Table ... Full Scan",
    // "Index ... Range Scan"), SQLite's EXPLAIN QUERY PLAN lines.
    QString Plan(const QString& sql);

    // Metadata (names compared without regard to case).
    bool TableExists(const QString& table);
    bool HasColumn(const QString& table, const QString& column);
    QStringList ColumnNames(const QString& table);
    QStringList PrimaryKey(const QString& table);
    // GEN_ID(name, increment) on Firebird; raises on SQLite.
    int64_t GeneratorValue(const QString& name, int64_t increment = 0);

    // The driver behind this connection (used by the datasets).
    detail::DriverConnection& Driver();

private:
    Connection(DriverKind kind, ConnectionParams params);
    DriverKind kind_;
    ConnectionParams params_;
    std::unique_ptr<detail::DriverConnection> driver_;
};

} // namespace orlavo::db
