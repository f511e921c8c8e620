/*
 * Runs SQL text with named parameters through a driver statement, and writes edited rows of a
 * one-table select back to that table. A change of text closes the query and drops its statements;
 * the next run parses the parameters, prepares, and binds the values in placeholder order. The row
 * writers first work out the write table, its columns and its key, and then share RunWrite. The
 * affected-row count is fetched late: countFrom_ borrows a statement owned by stmt_ or writes_, so
 * it has to be settled or cleared before that statement is destroyed.
 */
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
    // The inverse of Text(), which joins with the same character. An empty text gives one empty
    // line, so Count() is then 1, not 0 as after Clear().
    lines_ = text.split(QLatin1Char('\n'));
    Changed();
}

// ---- Query ----

namespace {

QString quoted(const QString& ident)
{
    // Quotes inside the name are doubled, as SQL asks: a"b becomes "a""b".
    QString s = ident;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

Query::Query(Connection* connection) : conn_(connection)
{
    // Runs on every edit of the text, so adding a line to an open query closes it. The parameters
    // are not parsed here but at their next use, so a text built from many lines is not parsed
    // once per line.
    sql_.OnChange = [this] {
        Close();
        Unprepare();
        sqlChanged_ = true;
    };
}

Query::~Query() = default;

void Query::SetConnection(Connection* c)
{
    // Done while conn_ is still the old connection, because the prepared statements came from its
    // driver.
    Close();
    Unprepare();
    conn_ = c;
}

// May call the driver in spite of being const, and so may throw; the count and its source are
// mutable for this.
int64_t Query::RowsAffected() const
{
    SettleCount();
    return rowsAffected_;
}

// Asks for the rows affected that the last write left unasked.
void Query::SettleCount() const
{
    if (detail::DriverStatement* st = countFrom_) {
        // Cleared before the call, so that a driver error is not met again by the next caller.
        countFrom_ = nullptr;
        rowsAffected_ = st->AffectedByLast();
    }
}

void Query::Unprepare()
{
    // The count is asked first, as the statement it belongs to is destroyed below. A failure here
    // is swallowed: dropping the statements must go on, and rowsAffected_ keeps its previous
    // number.
    try {
        SettleCount();
    } catch (const DbError&) {
        countFrom_ = nullptr;
    }
    // These are pointers to slots inside writes_, so the two maps are emptied together.
    updates_.clear();
    writeTable_.clear();
    writeTableFrom_.clear();
    columnFlagsValid_ = false;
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
    // Names are distinct, while the order has one entry per placeholder: ":A, :B, :A" gives the
    // names A, B and the order 0, 1, 0.
    detail::ParsedSql parsed = detail::ParseParams(text);
    // Values already given to a parameter of the same name are kept.
    std::vector<std::unique_ptr<Param>> params;
    for (const QString& name : parsed.names) {
        std::unique_ptr<Param> p;
        for (auto& old : params_)
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                // Moving the parameter leaves a null in params_, which is why the search tests
                // `old` first. The object itself stays at its address, so a Param reference held
                // by a caller outlives a change of text as long as the name is still used.
                p = std::move(old);
                break;
            }
        params.push_back(p ? std::move(p) : std::make_unique<Param>(name));
    }
    params_ = std::move(params);
    occurrences_ = std::move(parsed.order);
    driverSql_ = std::move(parsed.text);
    parsedFrom_ = text;
    // Only a count owed by stmt_ is settled here, since that statement goes next. One owed by a
    // statement in writes_ can wait, as those are not touched.
    if (countFrom_ && countFrom_ == stmt_.get())
        SettleCount();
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
        throw DbError(Prefixed(QStringLiteral("Índice de parâmetro fora do intervalo: %1").arg(i)));
    return *params_[size_t(i)];
}

// Answers null for an unknown name, where ParamByName throws. Names match without regard to case.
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
    throw DbError(Prefixed(QStringLiteral("Parâmetro '%1' não encontrado").arg(name)));
}

void Query::Prepare()
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("Sem conexão com o banco de dados.")));
    if (!conn_->Connected())
        throw SemConexao(conn_->Params().Database);
    // The text is compared again when there is no statement yet, or when it follows properties
    // that can change without SqlLines noticing. If it differs, ParseParams drops stmt_ and a new
    // one is made below.
    ParseParams(!stmt_ || dynamicText_);
    if (stmt_ && !stmt_->Valid())
        Unprepare();
    if (!stmt_)
        stmt_ = conn_->Driver().Prepare(driverSql_);
}

// The parameters' values in placeholder order, in a vector kept between runs.
const std::vector<Value>& Query::BoundValues()
{
    // A parameter used twice is repeated: occurrences_ 0, 1, 0 gives the values of parameters 0, 1
    // and 0.
    bound_.resize(occurrences_.size());
    for (size_t k = 0; k < occurrences_.size(); ++k)
        bound_[k] = params_[size_t(occurrences_[k])]->AsValue();
    return bound_;
}

void Query::DoOpen(std::vector<FieldDef>& defs, std::vector<Row>& rows)
{
    Prepare();
    // The run below sets rowsAffected_ itself; a count still owed by an earlier write would later
    // overwrite it.
    countFrom_ = nullptr;
    columnFlagsValid_ = false;
    // Each row read becomes a dataset row at once.
    rows.clear();
    rowsAffected_ = stmt_->ExecuteEach(BoundValues(), [&rows](detail::RowValues& r) {
        rows.emplace_back().values = std::move(r);
    });
    defs = stmt_->Columns();
}

void Query::ExecSQL()
{
    Prepare();
    if (!stmt_->Columns().empty()) {
        // INSERT ... RETURNING and the like: the returned row becomes the dataset.
        Close();
        // Nothing has been executed so far, so the statement runs once, in DoOpen, which also sets
        // the count.
        Open();
        return;
    }
    // The count of the write before is superseded: nobody can read it once
    // this one runs, so it is not asked for.
    countFrom_ = nullptr;
    try {
        stmt_->ExecuteUncounted(BoundValues(), nullptr);
    } catch (...) {
        // A statement that fails changes nothing.
        rowsAffected_ = 0;
        throw;
    }
    // Set only after success, so RowsAffected() never asks a statement that failed.
    countFrom_ = stmt_.get();
}

// ---- writing rows back ----

const QString& Query::WriteTable()
{
    if (!UpdateTable.isEmpty())
        return UpdateTable;
    // A query's text changes only through SQL(), which clears the cache; a
    // table's text follows its properties and is compared each time.
    QString text;
    if (dynamicText_) {
        text = SelectText();
        if (!writeTable_.isEmpty() && text == writeTableFrom_)
            return writeTable_;
    } else {
        if (!writeTable_.isEmpty())
            return writeTable_;
        text = SelectText();
    }
    // Line breaks and runs of spaces become single spaces, so the patterns can treat the text as
    // one line.
    const QString simple = text.simplified();
    // Accepts one table with an optional alias, followed by the end or a known clause: "select *
    // from T x where ID = 1" captures T, while "select * from A, B" does not match and is
    // read-only.
    static const QRegularExpression from(
        QStringLiteral("^select\\s+.+?\\s+from\\s+([A-Za-z_][A-Za-z0-9_$]*)(?:\\s+(?!where\\b|order\\b|group\\b)[A-Za-z_][A-Za-z0-9_]*)?\\s*(?:$|where\\b|order\\b|group\\b|rows\\b|limit\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b|\\bunion\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(simple);
    if (!m.hasMatch() || join.match(simple).hasMatch())
        throw DbError(Prefixed(QStringLiteral("O conjunto de dados é somente leitura")));
    writeTable_ = m.captured(1);
    writeTableFrom_ = text;
    return writeTable_;
}

QStringList Query::KeyFields()
{
    const QString table = WriteTable();
    if (keyTable_ != table) {
        keyTable_ = table;
        // Looked up once per table name; Unprepare empties keyTable_, which forces a new lookup.
        keyCache_ = conn_->PrimaryKey(table);
        tableColumns_ = conn_->ColumnNames(table);
        columnFlagsValid_ = false;
        for (const QString& k : keyCache_)
            if (!FindField(k)) {
                // A partial key is of no use: with key A, B and only A selected, a WHERE on A
                // alone could hit several rows.
                keyCache_.clear();   // key not selected: match every column instead
                break;
            }
    }
    if (!keyCache_.isEmpty())
        return keyCache_;
    // Without a usable key, a row is identified by its non-blob fields that are columns of the
    // table; computed fields are left out.
    QStringList all;
    for (int i = 0; i < FieldCount(); ++i)
        if (!Fields(i).IsBlob() && tableColumns_.contains(Fields(i).FieldName(), Qt::CaseInsensitive))
            all << Fields(i).FieldName();
    return all;
}

// Per field, whether it is a column of the write table; also fills the key
// fields' indexes. Computed once per opening (and write table).
const std::vector<char>& Query::TableColumnFlags()
{
    // Catches an UpdateTable that was changed while the query stayed open.
    if (keyTable_ != WriteTable())
        columnFlagsValid_ = false;
    if (!columnFlagsValid_ || columnFlags_.size() != size_t(FieldCount())) {
        // Must come before the loop, because KeyFields() fills tableColumns_.
        const QStringList names = KeyFields();
        columnFlags_.assign(size_t(FieldCount()), 0);
        for (int i = 0; i < FieldCount(); ++i)
            columnFlags_[size_t(i)] = tableColumns_.contains(Fields(i).FieldName(), Qt::CaseInsensitive);
        keyIndexes_.clear();
        for (const QString& k : names)
            keyIndexes_.push_back(FieldByName(k).Index());
        columnFlagsValid_ = true;
    }
    return columnFlags_;
}

std::unique_ptr<detail::DriverStatement>& Query::WriteStatement(const QString& sql)
{
    // An unknown text gets an empty slot, which RunWrite prepares on first use. Map entries keep
    // their address when others are added, so updates_ can point to slots and RunWrite can
    // recognise one by its address.
    return writes_[sql];
}

void Query::RunWrite(std::unique_ptr<detail::DriverStatement>& st, const std::vector<Value>& values, bool count,
                     std::vector<Value>* returned)
{
    // As in ExecSQL: the count left unasked by the write before is superseded
    // (and the statement it belongs to may be made again below).
    countFrom_ = nullptr;
    if (!st || !st->Valid()) {
        // Find the text this slot was made for.
        for (auto& [sql, slot] : writes_)
            if (&slot == &st) {
                st = conn_->Driver().Prepare(sql);
                break;
            }
    }
    std::vector<detail::RowValues> rows;
    try {
        // Callers that check the count at once ask for it now; for the others it is left to
        // RowsAffected().
        if (count) {
            rowsAffected_ = st->Execute(values, returned ? &rows : nullptr);
        } else {
            st->ExecuteUncounted(values, returned ? &rows : nullptr);
            countFrom_ = st.get();
        }
    } catch (...) {
        rowsAffected_ = 0;
        throw;
    }
    if (returned && !rows.empty())
        *returned = std::move(rows.front());
}

void Query::WriteInsert(Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("Sem conexão com o banco de dados.")));
    const QString table = WriteTable();
    const std::vector<char>& isColumn = TableColumnFlags();
    QStringList cols, marks, back;
    std::vector<Value> values;
    std::vector<int> backIdx;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field& f = Fields(i);
        if (!isColumn[size_t(i)])
            continue;
        // Null fields are left out, so the database can apply the column's default. With ID null
        // and NOME 'x' the text is INSERT INTO T ("NOME") VALUES (?) RETURNING "ID", "NOME".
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
    RunWrite(WriteStatement(sql), values, false, back.isEmpty() ? nullptr : &stored);
    // What the database stored (keys from generators, defaults, triggers).
    for (size_t k = 0; k < backIdx.size() && k < stored.size(); ++k)
        row.values[size_t(backIdx[k])] = std::move(stored[k]);
}

namespace {

// In SQL "= NULL" is never true, so a null key needs IS NULL, which has no placeholder. Keys A = 5
// and B null give "A" = ? AND "B" IS NULL, and whereValues skips the same nulls to supply just the
// 5.
QString whereText(Dataset& self, const std::vector<int>& keys, const std::vector<Value>& stored)
{
    QStringList conds;
    for (int k : keys)
        conds << quoted(self.Fields(k).FieldName())
                     + (stored[size_t(k)].isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
    return conds.join(QStringLiteral(" AND "));
}

void whereValues(const std::vector<int>& keys, const std::vector<Value>& stored, std::vector<Value>& values)
{
    for (int k : keys)
        if (!stored[size_t(k)].isNull())
            values.push_back(stored[size_t(k)]);
}

} // namespace

void Query::WriteUpdate(Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("Sem conexão com o banco de dados.")));
    // Comes first because it also fills keyIndexes_, whose size the pattern needs.
    const std::vector<char>& isColumn = TableColumnFlags();
    const std::vector<Value>& stored = row.stored();
    // Only the changed columns are set, so that what another program changed
    // meanwhile in the others stays; the text is kept per such pattern.
    std::string pattern(size_t(FieldCount()) + keyIndexes_.size(), '0');
    std::vector<Value>& values = writeValues_;
    values.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        if (!isColumn[size_t(i)])
            continue;
        const Value& now = row.values[size_t(i)];
        const Value& was = stored[size_t(i)];
        // A field counts as unchanged only if nullness, value and held type all agree.
        if (now.isNull() == was.isNull() && (now.isNull() || Value::compare(now, was) == 0) &&
            now.storage().index() == was.storage().index())
            continue;
        pattern[size_t(i)] = '1';
        values.push_back(now);
    }
    // Nothing changed means no statement is run.
    if (values.empty())
        return;
    // The pattern has one character per field and then one per key: of three fields with one key,
    // changing the second gives "0100", or "010n" if the stored key is null. Null keys are part of
    // it because they change the WHERE text.
    for (size_t k = 0; k < keyIndexes_.size(); ++k)
        if (stored[size_t(keyIndexes_[k])].isNull())
            pattern[size_t(FieldCount()) + k] = 'n';
    auto& slot = updates_[pattern];
    if (!slot) {
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i)
            if (pattern[size_t(i)] == '1')
                sets << quoted(Fields(i).FieldName()) + QStringLiteral(" = ?");
        slot = &WriteStatement(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                   .arg(WriteTable(), sets.join(QStringLiteral(", ")), whereText(*this, keyIndexes_, stored)));
    }
    // The key values follow the new ones, as WHERE follows SET. They are the stored ones, so a row
    // whose key was edited is still found.
    whereValues(keyIndexes_, stored, values);
    RunWrite(*slot, values, true);
    if (rowsAffected_ == 0)
        throw RegistroAlterado(Prefixed(QStringLiteral("O registro não foi encontrado ou foi alterado por outro usuário.")));
}

void Query::WriteDelete(const Row& row)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("Sem conexão com o banco de dados.")));
    // Called only to fill keyIndexes_.
    TableColumnFlags();
    std::vector<Value> values;
    whereValues(keyIndexes_, row.stored(), values);
    RunWrite(WriteStatement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(WriteTable(), whereText(*this, keyIndexes_, row.stored()))),
             values, true);
    if (rowsAffected_ == 0)
        throw RegistroAlterado(Prefixed(QStringLiteral("O registro não foi encontrado ou foi alterado por outro usuário.")));
}

void Query::InTransaction(const std::function<void()>& fn)
{
    if (!conn_)
        throw DbError(Prefixed(QStringLiteral("Sem conexão com o banco de dados.")));
    // Inside a transaction already open, fn just joins it: commit or rollback stays with whoever
    // started it, and an error passes through.
    if (conn_->InTransaction()) {
        fn();
        return;
    }
    conn_->StartTransaction();
    try {
        fn();
        conn_->Commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, and then there is nothing
        // to roll back.
        if (conn_->InTransaction())
            conn_->Rollback();
        throw;
    }
}

} // namespace orlavo::db
