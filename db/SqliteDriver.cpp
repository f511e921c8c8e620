// SQLite driver over the C API. Column types come from the declared types
// (NUMERIC(p,s) is read back exactly as Currency); dates are stored as ISO text.
#include "db/Driver.h"
#include "db/DecimalText.h"
#include "db/TextCodec.h"
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace orlavo::db::detail {

namespace {

FieldDef declared(const char* name, const char* decl)
{
    FieldDef d;
    d.Name = QString::fromUtf8(name);
    const QString t = QString::fromUtf8(decl ? decl : "").toUpper();
    static const QRegularExpression sizes(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = sizes.match(t);
    if (t.isEmpty())
        d.Type = FieldType::Unknown;
    else if (t.contains(u"BOOL"))
        d.Type = FieldType::Boolean;
    else if (t.contains(u"BIGINT") || t.contains(u"INT64"))
        d.Type = FieldType::BigInt;
    else if (t.contains(u"INT"))
        d.Type = FieldType::Integer;
    else if (t.contains(u"MEMO") || t.contains(u"CLOB") || t.contains(u"SUB_TYPE TEXT") || t.contains(u"SUB_TYPE 1"))
        d.Type = FieldType::Memo;
    else if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"STRING"))
        d.Type = FieldType::Text;
    else if (t.contains(u"BLOB"))
        d.Type = FieldType::Blob;
    else if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        d.Type = FieldType::Double;
    else if (t.contains(u"NUMERIC") || t.contains(u"DECIMAL") || t.contains(u"MONEY") || t.contains(u"CURRENCY")) {
        d.Type = FieldType::Decimal;
        d.Scale = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : (m.hasMatch() ? 0 : 4);
    } else if (t.contains(u"DATETIME") || t.contains(u"TIMESTAMP"))
        d.Type = FieldType::DateTime;
    else if (t.contains(u"DATE"))
        d.Type = FieldType::Date;
    else if (t.contains(u"TIME"))
        d.Type = FieldType::Time;
    else
        d.Type = FieldType::Unknown;
    if (d.Type == FieldType::Text && m.hasMatch())
        d.Size = m.captured(1).toInt();
    return d;
}

// A REAL that is the double nearest to a number of at most four decimals
// and fifteen digits is that number: its text (the fifteen-digit or shortest
// form SQLite prints) is that number's, so it is read without printing it.
// Any other REAL gives nothing and is read through its text.
std::optional<Currency> quatroCasas(double v)
{
    const double escalado = v * 10000.0;
    if (!(std::fabs(escalado) < 1e15))
        return std::nullopt;
    const long long n = std::llround(escalado);
    if (double(n) / 10000.0 != v)
        return std::nullopt;
    return Currency::fromRaw(n);
}

QString isoTime(const QTime& t)
{
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// "yyyy-MM-dd" of a date of the years 1 to 9999, written by hand (the
// formatted QDate::toString reads its pattern at every call); other dates
// go through it.
QByteArray isoDate(const QDate& d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (!d.isValid() || y < 1 || y > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    char b[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10), '-',
                  char('0' + m / 10), char('0' + m % 10), '-', char('0' + day / 10), char('0' + day % 10)};
    return QByteArray(b, 10);
}

class SqliteConnection;

class SqliteStatement final : public DriverStatement {
public:
    SqliteStatement(SqliteConnection* conn, sqlite3_stmt* stmt);
    ~SqliteStatement() override;
    bool Valid() const override { return conn_ && stmt_; }
    int ParamCount() const override { return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0; }
    const std::vector<FieldDef>& Columns() const override { return columns_; }
    int64_t Execute(const std::vector<Value>& params, std::vector<RowValues>* rows) override
    {
        if (!rows)
            return Run(params, nullptr);
        const RowSink into = [rows](RowValues& r) { rows->push_back(std::move(r)); };
        return Run(params, &into);
    }
    int64_t ExecuteEach(const std::vector<Value>& params, const RowSink& sink) override { return Run(params, &sink); }
    void Invalidate()
    {
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        conn_ = nullptr;
    }

private:
    int64_t Run(const std::vector<Value>& params, const RowSink* rows);
    Value Read(int i);
    SqliteConnection* conn_;
    sqlite3_stmt* stmt_;
    std::vector<FieldDef> columns_;
};

class SqliteConnection final : public DriverConnection {
public:
    ~SqliteConnection() override { Disconnect(); }

    void Connect(const ConnectionParams& p) override
    {
        Disconnect();
        const QByteArray path = p.Database.toUtf8();
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(db);
            throw DbError(QStringLiteral("%1: %2").arg(msg, p.Database));
        }
        db_ = db;
        sqlite3_busy_timeout(db_, 60000);
        sqlite3_extended_result_codes(db_, 1);
    }
    void CreateDatabase(const ConnectionParams& p) override { Connect(p); }

    void Disconnect() override
    {
        for (SqliteStatement* s : statements_)
            s->Invalidate();
        statements_.clear();
        if (db_) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }
    bool Connected() const override { return db_ != nullptr; }

    void StartTransaction() override
    {
        if (InTransaction())
            throw DbError(QStringLiteral("Já há uma transação ativa"));
        Exec("BEGIN");
    }
    void Commit() override
    {
        if (!InTransaction())
            throw DbError(QStringLiteral("Não há transação ativa"));
        Exec("COMMIT");
    }
    void Rollback() override
    {
        if (!InTransaction())
            throw DbError(QStringLiteral("Não há transação ativa"));
        Exec("ROLLBACK");
    }
    bool InTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

    std::unique_ptr<DriverStatement> Prepare(const QString& sql) override
    {
        CheckConnected();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* s = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s, &tail) != SQLITE_OK)
            throw ErroDoMotor(Error());
        if (!s)
            throw DbError(QStringLiteral("Comando SQL vazio"));
        return std::make_unique<SqliteStatement>(this, s);
    }

    int64_t ExecuteDirect(const QString& sql) override
    {
        CheckConnected();
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroDoMotor(Error());
        return sqlite3_changes64(db_);
    }

    QString Plan(const QString& sql) override
    {
        auto s = Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + ParseParams(sql).text);
        std::vector<RowValues> rows;
        s->Execute(std::vector<Value>(size_t(s->ParamCount())), &rows);
        QStringList lines;
        for (const RowValues& r : rows)
            if (!r.empty()) lines << r.back().toString();
        return lines.join(QLatin1Char('\n'));
    }

    QStringList ColumnNames(const QString& table) override
    {
        return Strings("SELECT name FROM pragma_table_info(?) ORDER BY cid", table);
    }
    QStringList PrimaryKey(const QString& table) override
    {
        return Strings("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", table);
    }
    bool TableExists(const QString& table) override
    {
        return !Strings("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) = lower(?)",
                        table).isEmpty();
    }
    int64_t GeneratorValue(const QString&, int64_t) override
    {
        throw DbError(QStringLiteral("O SQLite não tem geradores"));
    }

    sqlite3* Db() const { return db_; }
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    void Forget(SqliteStatement* s) { statements_.erase(s); }
    void Remember(SqliteStatement* s) { statements_.insert(s); }

private:
    void CheckConnected() const
    {
        if (!db_)
            throw SemConexao({});
    }
    void Exec(const char* sql)
    {
        CheckConnected();
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroDoMotor(Error());
    }
    QStringList Strings(const char* sql, const QString& arg)
    {
        auto s = Prepare(QString::fromLatin1(sql));
        std::vector<RowValues> rows;
        s->Execute({arg}, &rows);
        QStringList out;
        for (const auto& r : rows)
            out << r[0].toString();
        return out;
    }

    sqlite3* db_ = nullptr;
    std::set<SqliteStatement*> statements_;
};

SqliteStatement::SqliteStatement(SqliteConnection* conn, sqlite3_stmt* stmt) : conn_(conn), stmt_(stmt)
{
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i)
        columns_.push_back(declared(sqlite3_column_name(stmt_, i), sqlite3_column_decltype(stmt_, i)));
    conn_->Remember(this);
}

SqliteStatement::~SqliteStatement()
{
    if (conn_)
        conn_->Forget(this);
    Invalidate();
}

Value SqliteStatement::Read(int i)
{
    const int kind = sqlite3_column_type(stmt_, i);
    if (kind == SQLITE_NULL)
        return {};
    FieldDef& d = columns_[size_t(i)];
    if (d.Type == FieldType::Unknown) {
        // Expression columns take the type of their first value.
        d.Type = kind == SQLITE_INTEGER ? FieldType::BigInt
               : kind == SQLITE_FLOAT ? FieldType::Double
               : kind == SQLITE_BLOB ? FieldType::Blob : FieldType::Text;
    }
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                 sqlite3_column_bytes(stmt_, i));
    };
    switch (d.Type) {
    case FieldType::Integer:
    case FieldType::BigInt:
        if (kind == SQLITE_INTEGER)
            return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
        break;
    case FieldType::Double:
        if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT)
            return sqlite3_column_double(stmt_, i);
        break;
    case FieldType::Decimal: {
        if (kind == SQLITE_INTEGER)
            return Currency::fromUnits(sqlite3_column_int64(stmt_, i));
        if (kind == SQLITE_FLOAT)
            if (auto c = quatroCasas(sqlite3_column_double(stmt_, i)))
                return *c;
        // A REAL prints in its shortest exact form (up to 15 digits); read that text exactly.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        if (auto c = parseDecimalText(t, sqlite3_column_bytes(stmt_, i)))
            return *c;
        break;
    }
    case FieldType::Boolean:
        if (kind == SQLITE_INTEGER)
            return sqlite3_column_int64(stmt_, i) != 0;
        break;
    case FieldType::Blob:
        // A text stored in a column declared BLOB (the local tables' memo
        // columns) is text in the database's encoding, not bytes.
        if (kind == SQLITE_TEXT)
            return text();
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    case FieldType::Text:
    case FieldType::Memo:
        return text();
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (kind == SQLITE_TEXT) {
            try {
                return Value(text()).convertedTo(d.Type);
            } catch (const DbError&) {
                return text();
            }
        }
        break;
    case FieldType::Unknown:
        break;
    }
    // A value stored under another type than declared: keep it as it is.
    switch (kind) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    default: return text();
    }
}

int64_t SqliteStatement::Run(const std::vector<Value>& params, const RowSink* rows)
{
    if (!conn_ || !stmt_)
        throw SemConexao({});
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    const int n = sqlite3_bind_parameter_count(stmt_);
    for (int i = 0; i < n && size_t(i) < params.size(); ++i) {
        const Value& v = params[size_t(i)];
        const int k = i + 1;
        int rc = SQLITE_OK;
        const auto& raw = v.storage();
        if (v.isNull())
            rc = sqlite3_bind_null(stmt_, k);
        else if (auto x = std::get_if<int64_t>(&raw))
            rc = sqlite3_bind_int64(stmt_, k, *x);
        else if (auto x = std::get_if<double>(&raw))
            rc = sqlite3_bind_double(stmt_, k, *x);
        else if (auto x = std::get_if<Currency>(&raw)) {
            const std::string t = x->formatPlain(4);
            rc = sqlite3_bind_text(stmt_, k, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
        } else if (auto x = std::get_if<QByteArray>(&raw))
            rc = sqlite3_bind_blob(stmt_, k, x->constData(), int(x->size()), SQLITE_TRANSIENT);
        else if (auto x = std::get_if<bool>(&raw))
            rc = sqlite3_bind_int(stmt_, k, *x ? 1 : 0);
        else {
            QByteArray u;
            if (auto d = std::get_if<QDate>(&raw))
                u = isoDate(*d);
            else if (auto tm = std::get_if<QTime>(&raw))
                u = isoTime(*tm).toUtf8();
            else if (auto dt = std::get_if<QDateTime>(&raw))
                u = isoDate(dt->date()) + ' ' + isoTime(dt->time()).toUtf8();
            else if (auto text = std::get_if<QString>(&raw))
                u = detail::ComporTexto(*text).toUtf8();
            else
                u = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, k, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw ErroDoMotor(conn_->Error());
    }
    const int cols = int(columns_.size());
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            const QString msg = conn_->Error();
            sqlite3_reset(stmt_);
            throw ErroDoMotor(msg);
        }
        if (rows) {
            RowValues row;
            row.reserve(size_t(cols));
            for (int i = 0; i < cols; ++i)
                row.push_back(Read(i));
            (*rows)(row);
        }
    }
    const int64_t changes = sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes64(conn_->Db());
    sqlite3_reset(stmt_);
    return changes;
}

} // namespace

std::unique_ptr<DriverConnection> MakeSqliteDriver()
{
    return std::make_unique<SqliteConnection>();
}

} // namespace orlavo::db::detail
