#pragma once
// A query over a Connection: SQL text built line by line, parameters by name
// (":Nome") and by position (Params(0) is the first distinct parameter, e.g.
// ":Par0"), Open() for statements that return rows (also INSERT ... RETURNING),
// ExecSQL() for the rest. A "select * from <table>" query is editable: posted
// rows are written back to that table by its primary key.
#include "db/Connection.h"
#include "db/Dataset.h"
#include <QStringList>
#include <map>
#include <memory>

namespace orlavo::db {

namespace detail { class DriverStatement; }

// The SQL text as a list of lines (Delphi's TStrings).
class SqlLines {
public:
    void Clear();
    void Add(const QString& line);
    void SetText(const QString& text);
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    int Count() const { return int(lines_.size()); }
    const QStringList& Lines() const { return lines_; }
    std::function<void()> OnChange;

private:
    void Changed() { if (OnChange) OnChange(); }
    QStringList lines_;
};

class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }

    void SetValue(const Value& v) { value_ = v; }
    void AsString(const QString& v) { value_ = v; }
    void AsInteger(int v) { value_ = v; }
    void AsLargeInt(int64_t v) { value_ = Value(static_cast<long long>(v)); }
    void AsCurrency(Currency v) { value_ = v; }
    void AsFloat(double v) { value_ = v; }
    void AsDate(const QDate& v) { value_ = v; }
    void AsTime(const QTime& v) { value_ = v; }
    void AsDateTime(const QDateTime& v) { value_ = v; }
    void AsBoolean(bool v) { value_ = v; }
    void AsMemo(const QString& v) { value_ = v; }       // text blob
    void AsBlob(const QByteArray& v) { value_ = v; }    // binary blob
    void Clear() { value_ = Value(); }                                // NULL

    const Value& AsValue() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    QString AsString() const { return value_.toString(); }
    int AsInteger() const { return int(value_.toInt64()); }

private:
    QString name_;
    Value value_;
};

class Query : public Dataset {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query() override;

    Connection* GetConnection() const { return conn_; }
    void SetConnection(Connection* c);   // closes the query first

    SqlLines& SQL() { return sql_; }
    // The table that posted rows are written to (found from "select ... from T"
    // when not set).
    QString UpdateTable;

    int ParamCount();
    Param& Params(int i);
    Param& ParamByName(const QString& name);
    Param* FindParam(const QString& name);

    void Prepare();
    void ExecSQL();
    int64_t RowsAffected() const;

    void Close() override;

protected:
    void DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows) override;
    void WriteInsert(Row& row) override;
    void WriteUpdate(Row& row) override;
    void WriteDelete(const Row& row) override;
    void InTransaction(const std::function<void()>& fn) override;
    virtual QString SelectText();   // Table overrides
    bool dynamicText_ = false;      // SelectText() follows properties, not SQL()

private:
    void Unprepare();
    void SettleCount() const;
    const std::vector<char>& TableColumnFlags();
    std::unique_ptr<detail::DriverStatement>& WriteStatement(const QString& sql);
    void ParseParams(bool checkText = false);
    const std::vector<Value>& BoundValues();
    const QString& WriteTable();
    QStringList KeyFields();
    void RunWrite(std::unique_ptr<detail::DriverStatement>& st, const std::vector<Value>& values, bool count,
                  std::vector<Value>* returned = nullptr);

    Connection* conn_;
    SqlLines sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<int> occurrences_;   // param index for each placeholder in order
    std::vector<Value> bound_;       // the values of the last run, in placeholder order
    std::vector<Value> writeValues_; // the values of the last row update
    QString parsedFrom_;             // text the params were parsed from
    QString driverSql_;              // the text with placeholders
    std::unique_ptr<detail::DriverStatement> stmt_;
    mutable int64_t rowsAffected_ = 0;
    // The statement whose rows affected are still to be asked (see RowsAffected).
    mutable detail::DriverStatement* countFrom_ = nullptr;
    bool sqlChanged_ = true;
    QStringList keyCache_;
    QStringList tableColumns_;
    QString keyTable_;
    std::map<QString, std::unique_ptr<detail::DriverStatement>> writes_;
    // Write-back caches, valid while the statement text and the fields stay:
    // the table written to, which fields are its columns, and the UPDATE per
    // set of changed columns and pattern of null keys.
    QString writeTable_, writeTableFrom_;
    std::vector<char> columnFlags_;
    bool columnFlagsValid_ = false;
    std::vector<int> keyIndexes_;
    std::map<std::string, std::unique_ptr<detail::DriverStatement>*> updates_;
};

} // namespace orlavo::db
