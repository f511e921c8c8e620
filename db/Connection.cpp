/*
 * Gives the program one database interface over two engines, Firebird and SQLite. The kind passed
 * at construction picks the driver, and nearly all calls are forwarded to it. The parameters are
 * stored at construction and reach the driver with Connect or CreateDatabase. Savepoints are the
 * exception to plain forwarding: they are written as SQL here and demand an open transaction.
 */
#include "db/Connection.h"
#include "db/Driver.h"

namespace orlavo::db {

// A kind other than Firebird gets the SQLite driver, so a new engine needs its own case here.
Connection::Connection(DriverKind kind, ConnectionParams params)
    : kind_(kind), params_(std::move(params)),
      driver_(kind == DriverKind::Firebird ? detail::MakeFirebirdDriver() : detail::MakeSqliteDriver())
{
}

// Defined here because destroying the driver needs its complete type, which Driver.h provides.
Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::Firebird(ConnectionParams params)
{
    return std::unique_ptr<Connection>(new Connection(DriverKind::Firebird, std::move(params)));
}

// For SQLite the file path takes the place of the database name, and no user is passed.
std::unique_ptr<Connection> Connection::SQLite(const QString& path)
{
    ConnectionParams p;
    p.Database = path;
    p.CharSet = QStringLiteral("UTF8");
    p.User.clear();
    return std::unique_ptr<Connection>(new Connection(DriverKind::SQLite, std::move(p)));
}

void Connection::Connect() { driver_->Connect(params_); }
void Connection::Disconnect() { driver_->Disconnect(); }
bool Connection::Connected() const { return driver_->Connected(); }
void Connection::CreateDatabase() { driver_->CreateDatabase(params_); }
void Connection::StartTransaction() { driver_->StartTransaction(); }
void Connection::Commit() { driver_->Commit(); }
void Connection::Rollback() { driver_->Rollback(); }
bool Connection::InTransaction() const { return driver_->InTransaction(); }

namespace {
// SQLite would accept a SAVEPOINT outside a transaction and open one by itself, which the matching
// release would then commit. Demanding a transaction first makes both engines behave alike.
void exigirTransacao(const Connection& c)
{
    if (!c.InTransaction()) throw DbError(QStringLiteral("savepoint without an open transaction"));
}
} // namespace

// The name is put into the statement unquoted, so it must be a plain identifier, and the release
// or rollback must use the same one.
void Connection::Savepoint(const QString& name)
{
    exigirTransacao(*this);
    driver_->ExecuteDirect(QStringLiteral("SAVEPOINT ") + name);
}

void Connection::ReleaseSavepoint(const QString& name)
{
    exigirTransacao(*this);
    driver_->ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

// Undoes the work done since the savepoint but leaves the transaction open and the savepoint in
// place, so it can be rolled back to again.
void Connection::RollbackToSavepoint(const QString& name)
{
    exigirTransacao(*this);
    driver_->ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}
int64_t Connection::ExecuteDirect(const QString& sql) { return driver_->ExecuteDirect(sql); }
QString Connection::Plan(const QString& sql) { return driver_->Plan(sql); }
bool Connection::TableExists(const QString& table) { return driver_->TableExists(table); }

// Blanks around the column name and its case are ignored, so " nome " finds NOME; the table name
// is passed on as given.
bool Connection::HasColumn(const QString& table, const QString& column)
{
    const QStringList cols = driver_->ColumnNames(table);
    return cols.contains(column.trimmed(), Qt::CaseInsensitive);
}

QStringList Connection::ColumnNames(const QString& table) { return driver_->ColumnNames(table); }
QStringList Connection::PrimaryKey(const QString& table) { return driver_->PrimaryKey(table); }

int64_t Connection::GeneratorValue(const QString& name, int64_t increment)
{
    return driver_->GeneratorValue(name, increment);
}

// This is the same driver the methods above use, so work done through it falls within this
// connection's transaction.
detail::DriverConnection& Connection::Driver() { return *driver_; }

} // namespace orlavo::db
