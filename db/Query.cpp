#include "db/Query.h"
#include "db/Driver.h"
#include <QRegularExpression>

namespace orlavo::db {

// ---- SqlLines ----

void SqlLines::Clear()
{
    lines_.clear();
    Changed();
}

void SqlLines::Add(const QString& line)
{
    lines_ << line;
    Changed();
}

void SqlLines::SetText(const QString& text)
{
    lines_ = text.split(QLatin1Char('\n'));
    Changed();
}

// ---- Query ----

namespace {

QString quoted(const QString& ident)
{
    QString s = ident;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

Query::Query(Connection* connection) : conn_(connection)
{
    sql_.OnChange = [this] {
        Close();
        Unprepare();
        sqlChanged_ = true;
    };
}

Query::~Query() = default;

void Query::SetConnection(Connection* c)
{
    Close();
    Unprepare();
    conn_ = c;
}

void Query::Unprepare()
{
    stmt_.reset();
    writes_.clear();
    keyTable_.clear();
    keyCache_.clear();
    tableColumns_.clear();
}

void Query::Close()
{
    Dataset::Close();
}

QString Query::SelectText()
{
    return sql_.Text();
}

void Query::ParseParams(bool checkText)
{
    // Parameters are looked up per row in loops: the text is only compared
    // again when it changed or when a statement is about to run.
    if (!sqlChanged_ && !checkText && !driverSql_.isEmpty())
        return;
    sqlChanged_ = false;
    const QString text = SelectText();
    if (text == parsedFrom_ && !driverSql_.isEmpty())
        return;
    detail::ParsedSql parsed = detail::ParseParams(text);
    // Values already given to a parameter of the same name are kept.
    std::vector<std::unique_ptr<Param>> params;
    for (const QString& name : parsed.names) {
        std::unique_ptr<Param> p;
        for (auto& old : params_)
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                p = std::move(old);
                break;
            }
        params.push_back(p ? std::move(p) : std::make_unique<Param>(name));
    }
    params_ = std::move(params);
    occurrences_ = std::move(parsed.order);
    driverSql_ = std::move(parsed.text);
    parsedFrom_ = text;
    stmt_.reset();
}

int Query::ParamCount()
{
    ParseParams();
    return int(params_.size());
}

Param& Query::Params(int i)
{
    ParseParams();
    if (i < 0 || i >= int(params_.size()))
        throw DbError(Prefixed(QStringLiteral("Parameter index out of range: %1").arg(i)));
    return *params_[size_t(i)];
}

Param* Query::FindParam(const QString& name)
{
    ParseParams();
    for (auto& p : params_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param& Query::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name))
        return *p;
    throw DbError(Prefixed(QStringLiteral("Parameter '%1' not found").arg(name)));
}

void Query::Prepare()
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("No connection")));
    if (!conn_->Connected())
        throw DbError(Prefixed(QStringLiteral("Not connected")));
    ParseParams(!stmt_ || dynamicText_);
    if (stmt_ && !stmt_->Valid())
        Unprepare();
    if (!stmt_)
        stmt_ = conn_->Driver().Prepare(driverSql_);
}

std::vector<Value> Query::BoundValues()
{
    std::vector<Value> values;
    values.reserve(occurrences_.size());
    for (int idx : occurrences_)
        values.push_back(params_[size_t(idx)]->AsValue());
    return values;
}

void Query::DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows)
{
    Prepare();
    std::vector<detail::RowValues> raw;
    rowsAffected_ = stmt_->Execute(BoundValues(), &raw);
    defs = stmt_->Columns();
    rows.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        rows[i].values = std::move(raw[i]);
}

void Query::ExecSQL()
{
    Prepare();
    if (!stmt_->Columns().empty()) {
        // INSERT ... RETURNING and the like: the returned row becomes the dataset.
        Close();
        Open();
        return;
    }
    rowsAffected_ = stmt_->Execute(BoundValues(), nullptr);
}

// ---- writing rows back ----

QString Query::WriteTable()
{
    if (!UpdateTable.isEmpty())
        return UpdateTable;
    const QString text = SelectText().simplified();
    static const QRegularExpression from(
        QStringLiteral("^select\\s+.+?\\s+from\\s+([A-Za-z_][A-Za-z0-9_$]*)(?:\\s+(?!where\\b|order\\b|group\\b)[A-Za-z_][A-Za-z0-9_]*)?\\s*(?:$|where\\b|order\\b|group\\b|rows\\b|limit\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b|\\bunion\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(text);
    if (!m.hasMatch() || join.match(text).hasMatch())
        throw DbError(Prefixed(QStringLiteral("Cannot modify a read-only dataset")));
    return m.captured(1);
}

QStringList Query::KeyFields()
{
    const QString table = WriteTable();
    if (keyTable_ != table) {
        keyTable_ = table;
        keyCache_ = conn_->PrimaryKey(table);
        tableColumns_ = conn_->ColumnNames(table);
        for (const QString& k : keyCache_)
            if (!FindField(k)) {
                keyCache_.clear();   // key not selected: match every column instead
                break;
            }
    }
    if (!keyCache_.isEmpty())
        return keyCache_;
    QStringList all;
    for (int i = 0; i < FieldCount(); ++i)
        if (!Fields(i).IsBlob() && tableColumns_.contains(Fields(i).FieldName(), Qt::CaseInsensitive))
            all << Fields(i).FieldName();
    return all;
}

void Query::RunWrite(const QString& sql, const std::vector<Value>& values, std::vector<Value>* returned)
{
    auto& st = writes_[sql];
    if (!st || !st->Valid())
        st = conn_->Driver().Prepare(sql);
    std::vector<detail::RowValues> rows;
    rowsAffected_ = st->Execute(values, returned ? &rows : nullptr);
    if (returned && !rows.empty())
        *returned = std::move(rows.front());
}

void Query::WriteInsert(Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("No connection")));
    const QString table = WriteTable();
    KeyFields();   // loads the table's columns
    QStringList cols, marks, back;
    std::vector<Value> values;
    std::vector<int> backIdx;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field& f = Fields(i);
        if (!tableColumns_.contains(f.FieldName(), Qt::CaseInsensitive))
            continue;
        if (!row.values[size_t(i)].isNull()) {
            cols << quoted(f.FieldName());
            marks << QStringLiteral("?");
            values.push_back(row.values[size_t(i)]);
        }
        if (!f.IsBlob()) {
            back << quoted(f.FieldName());
            backIdx.push_back(i);
        }
    }
    QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!back.isEmpty())
        sql += QStringLiteral(" RETURNING ") + back.join(QStringLiteral(", "));
    std::vector<Value> stored;
    RunWrite(sql, values, back.isEmpty() ? nullptr : &stored);
    // What the database stored (keys from generators, defaults, triggers).
    for (size_t k = 0; k < backIdx.size() && k < stored.size(); ++k)
        row.values[size_t(backIdx[k])] = std::move(stored[k]);
}

namespace {

void whereClause(const Dataset& ds, Dataset& self, const QStringList& keys, const std::vector<Value>& stored,
                 QStringList& conds, std::vector<Value>& values)
{
    (void)ds;
    for (const QString& k : keys) {
        const Field& f = self.FieldByName(k);
        const Value& v = stored[size_t(f.Index())];
        if (v.isNull()) {
            conds << quoted(f.FieldName()) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(f.FieldName()) + QStringLiteral(" = ?");
            values.push_back(v);
        }
    }
}

} // namespace

void Query::WriteUpdate(Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("No connection")));
    const QString table = WriteTable();
    const QStringList keys = KeyFields();
    const std::vector<Value>& stored = row.stored();
    QStringList sets;
    std::vector<Value> values;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field& f = Fields(i);
        if (!tableColumns_.contains(f.FieldName(), Qt::CaseInsensitive))
            continue;
        const Value& now = row.values[size_t(i)];
        const Value& was = stored[size_t(i)];
        if (now.isNull() == was.isNull() && (now.isNull() || Value::compare(now, was) == 0) &&
            now.storage().index() == was.storage().index())
            continue;
        sets << quoted(f.FieldName()) + QStringLiteral(" = ?");
        values.push_back(now);
    }
    if (sets.isEmpty())
        return;
    QStringList conds;
    whereClause(*this, *this, keys, stored, conds, values);
    RunWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" AND "))),
             values);
    if (rowsAffected_ == 0)
        throw DbError(Prefixed(QStringLiteral("Record not found or changed by another user")));
}

void Query::WriteDelete(const Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("No connection")));
    const QString table = WriteTable();
    const QStringList keys = KeyFields();
    QStringList conds;
    std::vector<Value> values;
    whereClause(*this, *this, keys, row.stored(), conds, values);
    RunWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, conds.join(QStringLiteral(" AND "))), values);
    if (rowsAffected_ == 0)
        throw DbError(Prefixed(QStringLiteral("Record not found or changed by another user")));
}

void Query::InTransaction(const std::function<void()>& fn)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("No connection")));
    if (conn_->InTransaction()) {
        fn();
        return;
    }
    conn_->StartTransaction();
    try {
        fn();
        conn_->Commit();
    } catch (...) {
        if (conn_->InTransaction())
            conn_->Rollback();
        throw;
    }
}

} // namespace orlavo::db
