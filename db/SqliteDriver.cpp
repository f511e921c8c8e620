// SQLite driver over the C API. Column types come from the declared types
// (NUMERIC(p,s) is read back exactly as Currency); dates are stored as ISO text.
#include "db/Driver.h"
#include "db/DecimalText.h"
#include "db/TextCodec.h"
#include <QRegularExpression>
#include <cmath>
#include <cstring>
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

// "yyyy-MM-dd" of a date of the years 1 to 9999, written by hand into `out`
// (the formatted QDate::toString reads its pattern at every call; `out`
// keeps its room from run to run); other dates go through it.
void isoDateInto(const QDate& d, QByteArray& out)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (!d.isValid() || y < 1 || y > 9999) {
        out = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        return;
    }
    const char t[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10),
                        '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + day / 10), char('0' + day % 10)};
    out.resize(10);
    std::memcpy(out.data(), t, 10);
}

QByteArray isoDate(const QDate& d)
{
    QByteArray out;
    isoDateInto(d, out);
    return out;
}

// The UTF-8 bytes of a text written into `out` (its room reused from run to
// run) when every character is below U+0300: one or two bytes each, and
// already composed (ComporTexto leaves it as it is). Any other text gives
// false and is encoded the general way.
bool utf8Into(const QString& s, QByteArray& out)
{
    const qsizetype n = s.size();
    out.resize(2 * n);
    char* b = out.data();
    qsizetype k = 0;
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            b[k++] = char(c);
        } else if (c < 0x0300) {
            b[k++] = char(0xC0 | (c >> 6));
            b[k++] = char(0x80 | (c & 0x3F));
        } else {
            return false;
        }
    }
    out.resize(k);
    return true;
}

// The date of a stored "yyyy-MM-dd" text read straight from its bytes; an
// invalid date or any other text gives nothing and is read the general way.
std::optional<QDate> dataIso(const unsigned char* t, int n)
{
    if (!t || n != 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    int v[8];
    static constexpr int pos[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int k = 0; k < 8; ++k) {
        const unsigned char c = t[pos[k]];
        if (c < '0' || c > '9')
            return std::nullopt;
        v[k] = c - '0';
    }
    const QDate d(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
    if (!d.isValid())
        return std::nullopt;
    return d;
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
    // The bytes of the texts bound for the current run, one slot a
    // parameter: they outlive the step, so SQLite binds them without a copy.
    std::vector<QByteArray> textos_;
    bool pendente_ = false;   // stepped and not reset since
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
    // The column's value taken once (one pass through the connection's
    // mutex) and read through the value calls, which take none: a
    // connection is only ever used from one thread at a time.
    sqlite3_value* const cv = sqlite3_column_value(stmt_, i);
    const int kind = sqlite3_value_type(cv);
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
        // The text first, then its length in bytes, as SQLite asks.
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(cv));
        return QString::fromUtf8(t, sqlite3_value_bytes(cv));
    };
    switch (d.Type) {
    case FieldType::Integer:
    case FieldType::BigInt:
        if (kind == SQLITE_INTEGER)
            return Value(static_cast<long long>(sqlite3_value_int64(cv)));
        break;
    case FieldType::Double:
        if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT)
            return sqlite3_value_double(cv);
        break;
    case FieldType::Decimal: {
        if (kind == SQLITE_INTEGER)
            return Currency::fromUnits(sqlite3_value_int64(cv));
        if (kind == SQLITE_FLOAT)
            if (auto c = quatroCasas(sqlite3_value_double(cv)))
                return *c;
        // A REAL prints in its shortest exact form (up to 15 digits); read that text exactly.
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(cv));
        if (auto c = parseDecimalText(t, sqlite3_value_bytes(cv)))
            return *c;
        break;
    }
    case FieldType::Boolean:
        if (kind == SQLITE_INTEGER)
            return sqlite3_value_int64(cv) != 0;
        break;
    case FieldType::Blob:
        // A text stored in a column declared BLOB (the local tables' memo
        // columns) is text in the database's encoding, not bytes.
        if (kind == SQLITE_TEXT)
            return text();
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(cv)), sqlite3_value_bytes(cv));
    case FieldType::Text:
    case FieldType::Memo:
        return text();
    case FieldType::Date:
        if (kind == SQLITE_TEXT) {
            // The text the driver stores: no detour through a QString.
            const unsigned char* t = sqlite3_value_text(cv);
            if (auto d = dataIso(t, sqlite3_value_bytes(cv)))
                return *d;
        }
        [[fallthrough]];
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
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_value_int64(cv)));
    case SQLITE_FLOAT: return sqlite3_value_double(cv);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(cv)), sqlite3_value_bytes(cv));
    default: return text();
    }
}

int64_t SqliteStatement::Run(const std::vector<Value>& params, const RowSink* rows)
{
    if (!conn_ || !stmt_)
        throw SemConexao({});
    // A run ends with the statement reset; one left half-read (a row taker
    // that threw) is reset here.
    if (pendente_)
        sqlite3_reset(stmt_);
    pendente_ = false;
    const int n = sqlite3_bind_parameter_count(stmt_);
    // Every parameter given is bound again below; only those left over must
    // lose what an earlier run bound.
    if (size_t(n) > params.size())
        sqlite3_clear_bindings(stmt_);
    if (textos_.size() < size_t(n))
        textos_.resize(size_t(n));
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
            QByteArray& u = textos_[size_t(i)];
            u.resize(qsizetype(t.size()));
            std::memcpy(u.data(), t.data(), t.size());
            rc = sqlite3_bind_text(stmt_, k, u.constData(), int(u.size()), SQLITE_STATIC);
        } else if (auto x = std::get_if<QByteArray>(&raw))
            rc = sqlite3_bind_blob(stmt_, k, x->constData(), int(x->size()), SQLITE_TRANSIENT);
        else if (auto x = std::get_if<bool>(&raw))
            rc = sqlite3_bind_int(stmt_, k, *x ? 1 : 0);
        else {
            QByteArray& u = textos_[size_t(i)];
            if (auto d = std::get_if<QDate>(&raw))
                isoDateInto(*d, u);
            else if (auto tm = std::get_if<QTime>(&raw))
                u = isoTime(*tm).toUtf8();
            else if (auto dt = std::get_if<QDateTime>(&raw))
                u = isoDate(dt->date()) + ' ' + isoTime(dt->time()).toUtf8();
            else if (auto text = std::get_if<QString>(&raw)) {
                if (!utf8Into(*text, u))
                    u = detail::ComporTexto(*text).toUtf8();
            } else
                u = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, k, u.constData(), int(u.size()), SQLITE_STATIC);
        }
        if (rc != SQLITE_OK)
            throw ErroDoMotor(conn_->Error());
    }
    const int cols = int(columns_.size());
    pendente_ = true;
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            const QString msg = conn_->Error();
            sqlite3_reset(stmt_);
            pendente_ = false;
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
    pendente_ = false;
    return changes;
}

} // namespace

std::unique_ptr<DriverConnection> MakeSqliteDriver()
{
    return std::make_unique<SqliteConnection>();
}

} // namespace orlavo::db::detail
