#pragma once
// The driver side of a connection (Firebird or SQLite). Internal to db/.
// Statements take '?' placeholders; the datasets translate named parameters.
#include "db/Connection.h"
#include "db/Dataset.h"
#include <functional>
#include <memory>
#include <vector>

namespace orlavo::db::detail {

using RowValues = std::vector<Value>;
// Takes each row as the statement reads it (and may move its values away).
using RowSink = std::function<void(RowValues&)>;

class DriverStatement {
public:
    virtual ~DriverStatement() = default;
    virtual bool Valid() const = 0;   // false once its connection went away
    virtual int ParamCount() const = 0;
    virtual const std::vector<FieldDef>& Columns() const = 0;
    // Runs with the values bound in placeholder order. Rows, when the statement
    // returns any (SELECT, INSERT ... RETURNING), are appended to *rows (when
    // given). Returns the rows affected. Autocommits outside a transaction.
    virtual int64_t Execute(const std::vector<Value>& params, std::vector<RowValues>* rows) = 0;
    // The same, each row handed to `sink` as soon as it is read.
    virtual int64_t ExecuteEach(const std::vector<Value>& params, const RowSink& sink) = 0;
    // The same for callers that may never read the rows affected: asking the
    // engine for them costs a round of its own on Firebird, so AffectedByLast()
    // asks only when somebody wants the count (until the statement runs again).
    virtual void ExecuteUncounted(const std::vector<Value>& params, std::vector<RowValues>* rows)
    {
        last_ = Execute(params, rows);
    }
    virtual int64_t AffectedByLast() { return last_; }

protected:
    int64_t last_ = 0;
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;
    virtual void Connect(const ConnectionParams& p) = 0;
    virtual void CreateDatabase(const ConnectionParams& p) = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;
    virtual void StartTransaction() = 0;
    // A transaction whose lock waits end after `seconds`; drivers without
    // such waits open their usual one.
    virtual void StartTransactionWithLockTimeout(int seconds)
    {
        (void)seconds;
        StartTransaction();
    }
    // A transaction that never waits on a row another one holds: the
    // conflict is raised at once. Drivers without lock waits open their
    // usual one.
    virtual void StartTransactionNoWait() { StartTransaction(); }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    virtual std::unique_ptr<DriverStatement> Prepare(const QString& sql) = 0;
    virtual int64_t ExecuteDirect(const QString& sql) = 0;
    // The engine's plan of a statement, prepared but not run.
    virtual QString Plan(const QString& sql) = 0;
    virtual QStringList ColumnNames(const QString& table) = 0;
    virtual QStringList PrimaryKey(const QString& table) = 0;
    virtual bool TableExists(const QString& table) = 0;
    virtual int64_t GeneratorValue(const QString& name, int64_t increment) = 0;
};

std::unique_ptr<DriverConnection> MakeFirebirdDriver();
std::unique_ptr<DriverConnection> MakeSqliteDriver();

// Named/positional parameters of a SQL text: ":Name" outside quotes and
// comments becomes '?'. `names` lists the distinct names in order of first
// appearance; `order` gives, per placeholder, the index into `names`.
struct ParsedSql {
    QString text;
    QStringList names;
    std::vector<int> order;
};
ParsedSql ParseParams(const QString& sql);

} // namespace orlavo::db::detail
