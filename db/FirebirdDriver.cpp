// Firebird driver over the OO API of libfbclient (Firebird 3).
// Embedded when no host is given: the Engine12 provider opens the file in process.
#include "db/Driver.h"
#include "db/TextCodec.h"
#include <firebird/Interface.h>
#include <ibase.h>
#include <QRegularExpression>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <mutex>
#include <set>

using namespace Firebird;

namespace orlavo::db::detail {

namespace {

// The embedded engine catches SIGINT and SIGTERM to shut itself down and
// would then leave the process running: once it has finished, end the
// process as the signal's default action would.
int endAfterSignalShutdown(const int reason, const int, void*)
{
    // _exit() runs no atexit handlers, so the fb_shutdown() registered in master() is not called
    // again for an engine that has just finished. The exit status is 143 for either signal; other
    // shutdown reasons let the process go on.
    if (reason == fb_shutrsn_signal)
        _exit(128 + SIGTERM);
    return 0;
}

IMaster* master()
{
    // The static is initialised once, even with several threads, and the callback is in place
    // before any caller can attach.
    static IMaster* m = [] {
        IMaster* mm = fb_get_master_interface();
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, endAfterSignalShutdown, fb_shut_finish, nullptr);
        // The embedded engine keeps threads: stop it before the process ends.
        std::atexit([] { fb_shutdown(0, fb_shutrsn_app_stopped); });
        return mm;
    }();
    return m;
}

// Set when the thread's pool is gone (the thread or the program ending):
// statuses still made then, by connections that close last, are the
// client's own again.
thread_local bool statusPoolGone = false;

// The status objects of a thread, kept for the next calls: the client makes
// each on the heap, and every statement run needs one.
class StatusPool {
public:
    ~StatusPool()
    {
        // The flag goes up before the list is emptied, so that a Status ending later on this
        // thread disposes of its object instead of giving it to a dead pool.
        statusPoolGone = true;
        for (IStatus* s : free_)
            s->dispose();
    }
    IStatus* Take()
    {
        // The last status given back is the first one reused; the client is asked for a new one
        // only when none is kept.
        if (free_.empty())
            return master()->getStatus();
        IStatus* s = free_.back();
        free_.pop_back();
        return s;
    }
    void Give(IStatus* s)
    {
        // Eight spare objects are kept at most. More exist only while calls are nested deeper than
        // that, and they are disposed of on return.
        if (free_.size() >= 8) {
            s->dispose();
            return;
        }
        // Resetting before storing means the next user does not find the previous call's error in
        // it.
        s->init();
        free_.push_back(s);
    }

private:
    std::vector<IStatus*> free_;
};

// One pool per thread needs no lock, because a Status is made and ended on the stack of the same
// thread.
thread_local StatusPool statusPool;

// One status per call; FbException is turned into DbError with the driver's text.
class Status {
public:
    // st_ is declared before w_ because the wrapper is built over it.
    Status() : st_(statusPoolGone ? master()->getStatus() : statusPool.Take()), w_(st_) {}
    ~Status()
    {
        // The flag is read again here: the pool may have gone between this object's making and its
        // end.
        if (statusPoolGone)
            st_->dispose();
        else
            statusPool.Give(st_);
    }
    // A copy would give the same status back twice, and two later calls would then share it.
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    // Lets `&st` be passed wherever the Firebird interface wants a status wrapper, which throws
    // FbException when a call reports an error. The address of the Status itself is not reachable
    // this way.
    ThrowStatusWrapper* operator&() { return &w_; }
    ThrowStatusWrapper* get() { return &w_; }

private:
    IStatus* st_;
    ThrowStatusWrapper w_;
};

QString statusText(const FbException& e)
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    return QString::fromUtf8(buf).trimmed();
}

// The first error code of a status vector (0 when none).
ISC_STATUS firstCode(const FbException& e)
{
    // A status vector is a run of tag and value pairs: the code is in v[1] only when v[0] says
    // that an error code follows.
    const intptr_t* v = e.getStatus()->getErrors();
    return v && v[0] == isc_arg_gds ? ISC_STATUS(v[1]) : 0;
}

// Codes with which the client says the server can no longer be reached on
// an attachment that was open.
bool connectionLost(ISC_STATUS code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return false;
    }
}

// Declared ahead because raise() is used by the class itself; the body follows once FbConnection
// is complete.
class FbConnection;
// Drops an attachment whose server went away and gives the error to raise.
[[noreturn]] void raiseLost(FbConnection* conn, const FbException& e);

// Turns a client error into the layer's own exceptions. With a connection given, a lost server
// also changes that connection's state through Lost(); without one, the error is only translated.
[[noreturn]] void raise(const FbException& e, FbConnection* conn = nullptr)
{
    if (conn && connectionLost(firstCode(e)))
        raiseLost(conn, e);
    throw ErroDoMotor(statusText(e));
}

// Runs one client call and returns its result. raise() never returns, so the catch needs no value
// of its own.
template <class F> auto guarded(F&& f, FbConnection* conn = nullptr) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        raise(e, conn);
    }
}

constexpr int64_t kIscDateOffset = 2400001;   // Julian day of 17 Nov 1858

// Firebird counts days from its own day 0. For 1 January 2000 the Julian day is 2451545, which
// gives 51544; decodeDate() adds the offset back.
ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kIscDateOffset); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(int64_t(d) + kIscDateOffset); }
// Firebird counts time in ten-thousandths of a second, ten to the millisecond: 00:00:01.500 is
// 1500 ms and becomes 15000. Reading back drops what is finer than a millisecond.
ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int((t / 10) % 86400000)); }

// A prepared statement with its message buffers. The constructor reads the layouts once; each
// Run() then converts the values, fills the input message and hands out rows one at a time. The
// connection knows its live statements and calls Invalidate() on them when the attachment goes,
// after which Valid() is false and running raises. The buffers are shared by all runs, so one
// statement must not run again from inside its own row sink.
class FbStatement final : public DriverStatement {
public:
    FbStatement(FbConnection* conn, IStatement* stmt);
    ~FbStatement() override;
    bool Valid() const override { return conn_ && stmt_; }
    int ParamCount() const override { return int(inCount_); }
    const std::vector<FieldDef>& Columns() const override { return columns_; }
    int64_t Execute(const std::vector<Value>& params, std::vector<RowValues>* rows) override
    {
        if (!rows)
            return Run(params, nullptr, true);
        // The row can be moved away because ReadRow() clears and refills it before the next one.
        const RowSink into = [rows](RowValues& r) { rows->push_back(std::move(r)); };
        return Run(params, &into, true);
    }
    int64_t ExecuteEach(const std::vector<Value>& params, const RowSink& sink) override
    {
        return Run(params, &sink, true);
    }
    // Runs like Execute() but leaves the count unasked; AffectedByLast() fetches it if it is
    // wanted.
    void ExecuteUncounted(const std::vector<Value>& params, std::vector<RowValues>* rows) override
    {
        if (!rows) {
            Run(params, nullptr, false);
            return;
        }
        const RowSink into = [rows](RowValues& r) { rows->push_back(std::move(r)); };
        Run(params, &into, false);
    }
    int64_t AffectedByLast() override;
    // Lets go of every client object and cuts the link to the connection; calling it again does
    // nothing.
    void Invalidate();   // the connection went away

    // How one parameter travels in the message. The type is kept without its nullable bit, so that
    // it compares directly with the SQL_ constants.
    struct ParamSlot { unsigned type; unsigned length; int scale; int subType; };

private:
    int64_t Run(const std::vector<Value>& params, const RowSink* rows, bool count);
    IMessageMetadata* InputFor(const std::vector<Value>& params, ThrowStatusWrapper* st);
    void FillInput(const std::vector<Value>& params, ITransaction* tra, ThrowStatusWrapper* st);
    void ReadRow(const unsigned char* buf, ITransaction* tra, ThrowStatusWrapper* st, RowValues& out);

    // Not owned; null once the connection has let the statement go.
    FbConnection* conn_;
    IStatement* stmt_;
    unsigned type_ = 0;
    unsigned inCount_ = 0;
    // The server's own description of the parameters, and the starting point of every layout built
    // for them.
    IMessageMetadata* inDescribed_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    std::vector<FieldDef> columns_;
    // Where a column lies in outBuf_ and how to read it; the entries run parallel to columns_.
    struct OutCol { unsigned type; int scale; unsigned offset, nullOffset, length, charset; int subType; };
    std::vector<OutCol> outCols_;
    // Holds one row, overwritten by each fetch.
    std::vector<unsigned char> outBuf_;
    // Input message built for the last parameter types, reused while they fit.
    IMessageMetadata* inBuilt_ = nullptr;
    bool countPending_ = false;   // the last execute left its rows affected unasked
    // The layout that inBuilt_ was made with; the two must change together, or a fitting test
    // would pass for the wrong message.
    std::vector<ParamSlot> inSig_;
    std::vector<ParamSlot> sigScratch_;          // the layout the current values ask for
    std::vector<ParamSlot> described_;           // the server's description of each parameter
    // Positions inside inBuf_, read once for each layout instead of once for each run.
    std::vector<unsigned> inOffset_, inNullOffset_, inLength_;
    std::vector<unsigned char> inBuf_;
};

// One attachment and at most one explicit transaction. Statements run through Transacted(), in the
// explicit transaction or in one of their own. When the server goes away, Lost() drops the client
// objects and sets lost_, and the next CheckConnected() attaches again with params_. If an
// explicit transaction was open, unitLost_ blocks all further statements until Rollback() or
// Commit() has acknowledged the loss.
class FbConnection final : public DriverConnection {
public:
    ~FbConnection() override { Disconnect(); }

    void Connect(const ConnectionParams& p) override { Attach(p, false); }
    void CreateDatabase(const ConnectionParams& p) override { Attach(p, true); }

    void Disconnect() override
    {
        // A deliberate disconnect clears both marks, so a later statement raises instead of
        // attaching again.
        lost_ = false;
        unitLost_ = false;
        // Statements go first, while the attachment they were prepared on still exists.
        // Invalidate() does not call Forget(), so the set is not changed during the loop.
        for (FbStatement* s : statements_)
            s->Invalidate();
        statements_.clear();
        Status st;
        try {
            if (tra_) {
                // Work not committed is undone. A successful rollback also releases the object, so
                // release() is called only after a failure; detach() below works the same way.
                tra_->rollback(&st);
                tra_ = nullptr;
            }
        } catch (const FbException&) {
            if (tra_) tra_->release();
            tra_ = nullptr;
        }
        try {
            if (att_) {
                att_->detach(&st);
                att_ = nullptr;
            }
        } catch (const FbException&) {
            if (att_) att_->release();
            att_ = nullptr;
        }
    }

    // A server attachment that was lost still counts as connected: the next
    // statement attaches again (or says why it cannot).
    bool Connected() const override { return att_ != nullptr || lost_; }

    // The server went away under an open attachment: everything not committed
    // is gone with it. The client objects are let go without talking to the
    // server, and the next use attaches again.
    [[noreturn]] void Lost(const FbException& e)
    {
        for (FbStatement* s : statements_)
            s->Invalidate();
        statements_.clear();
        // Must be read before tra_ is cleared: it tells whether a unit of work was cut short or
        // just a single statement.
        unitLost_ = tra_ != nullptr;
        if (tra_) tra_->release();
        tra_ = nullptr;
        if (att_) att_->release();
        att_ = nullptr;
        lost_ = true;
        throw DbError(QStringLiteral("A conexão com o servidor Firebird %1 foi perdida; o que não foi confirmado "
                                     "não foi gravado. (%2)").arg(ServerName(params_), statusText(e)));
    }

    static QString ServerName(const ConnectionParams& p)
    {
        // A port of 0 or less means Firebird's usual 3050.
        return QStringLiteral("%1, porta %2").arg(p.HostName).arg(p.Port > 0 ? p.Port : 3050);
    }

    void StartTransaction() override
    {
        CheckConnected();
        if (tra_)
            throw DbError(QStringLiteral("Já há uma transação ativa"));
        // An explicit transaction is always opened for writing, since what will run in it is not
        // known yet.
        tra_ = Begin(false);
    }
    void StartTransactionWithLockTimeout(int seconds) override
    {
        CheckConnected();
        if (tra_)
            throw DbError(QStringLiteral("Já há uma transação ativa"));
        tra_ = Begin(false, seconds);
    }
    void StartTransactionNoWait() override
    {
        CheckConnected();
        if (tra_)
            throw DbError(QStringLiteral("Transaction already active"));
        // Without waiting there is no lock timeout to give. The other options are those of
        // Begin().
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_nowait};
        Status st;
        // If the start fails, the exception leaves before the assignment and tra_ stays null.
        tra_ = guarded([&] { return att_->startTransaction(&st, sizeof tpb, tpb); }, this);
    }
    void Commit() override
    {
        // The loss is told once, here, and clearing the mark lets the next transaction start on a
        // new attachment.
        if (!tra_ && unitLost_) {
            unitLost_ = false;
            throw DbError(QStringLiteral("A conexão com o servidor Firebird %1 foi perdida antes da confirmação; "
                                         "nada desta operação foi gravado.").arg(ServerName(params_)));
        }
        if (!tra_)
            throw DbError(QStringLiteral("Não há transação ativa"));
        Status st;
        // A commit that fails leaves tra_ set, so the caller can still roll back. If it failed
        // because the server went away, Lost() has already released it and set unitLost_, which
        // Rollback() then clears.
        guarded([&] { tra_->commit(&st); }, this);
        tra_ = nullptr;
    }
    void Rollback() override
    {
        if (!tra_ && unitLost_) {   // the server already threw the unit away
            unitLost_ = false;
            return;
        }
        if (!tra_)
            throw DbError(QStringLiteral("Não há transação ativa"));
        Status st;
        ITransaction* t = tra_;
        // Cleared before the call: whatever the rollback answers, the connection is no longer in a
        // transaction. A server lost at this point therefore leaves no unit waiting to be rolled
        // back.
        tra_ = nullptr;
        guarded([&] { t->rollback(&st); }, this);
    }
    // A lost unit still counts as open, so that callers who test this before rolling back do so
    // and clear the mark.
    bool InTransaction() const override { return tra_ != nullptr || unitLost_; }

    std::unique_ptr<DriverStatement> Prepare(const QString& sql) override
    {
        CheckConnected();
        const QByteArray text = codec_.encode(sql);
        // The transaction serves only to prepare. The statement outlives it and later runs in
        // whichever transaction Transacted() gives it.
        return Transacted(true, [&](ITransaction* tra, ThrowStatusWrapper* st) {
            // Length 0 means that the text ends at its null byte. Asking for the metadata now lets
            // the FbStatement constructor read it without further trips to the server.
            IStatement* s = att_->prepare(st, tra, 0, text.constData(), SQL_DIALECT_V6,
                                          IStatement::PREPARE_PREFETCH_METADATA);
            return std::make_unique<FbStatement>(this, s);
        });
    }

    int64_t ExecuteDirect(const QString& sql) override
    {
        auto s = Prepare(sql);
        return s->Execute({}, nullptr);
    }

    QString Plan(const QString& sql) override
    {
        CheckConnected();
        // The engine knows only '?', so named parameters are replaced first; Prepare() expects
        // that to have been done already.
        const QByteArray text = codec_.encode(ParseParams(sql).text);
        return Transacted(true, [&](ITransaction* tra, ThrowStatusWrapper* st) {
            IStatement* s = att_->prepare(st, tra, 0, text.constData(), SQL_DIALECT_V6, 0);
            QString plan;
            try {
                // The text belongs to the statement and is copied into the QString before the
                // statement is freed.
                const char* p = s->getPlan(st, true);
                plan = p ? QString::fromUtf8(p).trimmed() : QString();
            } catch (...) {
                s->release();
                throw;
            }
            s->free(st);
            return plan;
        });
    }

    QStringList ColumnNames(const QString& table) override
    {
        // The system tables pad their names with blanks, hence TRIM. Sorting by position gives the
        // columns in the table's own order.
        return Strings("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                       "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION", table);
    }
    QStringList PrimaryKey(const QString& table) override
    {
        // The key's columns are those of the index behind the constraint, in index order, which
        // matters for a key of several columns.
        return Strings("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                       "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                       "WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND rc.RDB$RELATION_NAME = ? "
                       "ORDER BY s.RDB$FIELD_POSITION", table);
    }
    bool TableExists(const QString& table) override
    {
        return !Strings("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?",
                        table).isEmpty();
    }
    int64_t GeneratorValue(const QString& name, int64_t increment) override
    {
        // A generator's name cannot be bound as a parameter and goes into the text itself, so only
        // a plain identifier is let through; an empty name is refused as well.
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
        if (!ident.match(name).hasMatch())
            throw DbError(QStringLiteral("Nome de gerador inválido: %1").arg(name));
        // An increment of 0 reads the current value without moving it. Generators stand outside
        // transactions: a rollback does not give a value back.
        auto s = Prepare(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(name).arg(increment));
        std::vector<RowValues> rows;
        s->Execute({}, &rows);
        return rows.empty() ? 0 : rows[0][0].toInt64();
    }

    // Runs fn in the open transaction, or in one of its own that commits
    // (rolled back on failure).
    template <class F> auto Transacted(bool readOnly, F&& fn) -> decltype(fn(nullptr, nullptr))
    {
        // An open explicit transaction is used as it is: readOnly is then ignored, nothing is
        // committed, and after a failure it stays open for the caller to decide. Otherwise the
        // call stands alone, committed before returning.
        Status st;
        ITransaction* own = nullptr;
        try {
            ITransaction* tra = tra_;
            if (!tra)
                tra = own = Begin(readOnly);
            // A void result cannot be kept in a variable across the commit, so it has a branch of
            // its own.
            if constexpr (std::is_void_v<decltype(fn(nullptr, nullptr))>) {
                fn(tra, st.get());
                if (own) own->commit(&st);
            } else {
                // The result is returned only after the commit went through; a commit that fails
                // raises instead.
                auto r = fn(tra, st.get());
                if (own) own->commit(&st);
                return r;
            }
        } catch (const FbException& e) {
            if (own) {
                // This comes before raise() because Lost() knows only tra_, not this private
                // transaction. A second failure here is swallowed so that the first error is the
                // one reported.
                try { Status s2; own->rollback(&s2); } catch (const FbException&) { own->release(); }
            }
            raise(e, this);
        } catch (...) {
            // Errors that are not the client's, such as a parameter that is too long or an
            // exception from a row sink, must end the private transaction too.
            if (own) {
                try { Status s2; own->rollback(&s2); } catch (const FbException&) { own->release(); }
            }
            throw;
        }
    }

    IAttachment* Attachment() const { return att_; }
    const TextCodec& Codec() const { return codec_; }
    unsigned CharsetId() const { return charsetId_; }
    void Forget(FbStatement* s) { statements_.erase(s); }
    // Called at the end of the FbStatement constructor, and Forget() in its destructor, so the set
    // never holds a statement that has been destroyed.
    void Remember(FbStatement* s) { statements_.insert(s); }

private:
    // Called before att_ is used, by everything that prepares a statement or opens an explicit
    // transaction. It may attach again, so a call after a loss can take as long as a connection
    // does.
    void CheckConnected()
    {
        // A unit of work that lost its server stays failed until it is rolled
        // back: its later statements must not run on their own.
        if (unitLost_)
            throw DbError(QStringLiteral("A conexão com o servidor Firebird %1 foi perdida; desfaça a operação e "
                                         "tente novamente.").arg(ServerName(params_)));
        if (!att_ && lost_) {
            // Attach() writes params_, so it is given a copy rather than a reference to the member
            // it replaces.
            const ConnectionParams p = params_;
            try {
                Attach(p, false);
            } catch (...) {
                // Attach() starts with Disconnect(), which cleared the mark; without it the
                // connection would count as closed for good.
                lost_ = true;   // tried again on the next use
                throw;
            }
        }
        // Reached when the connection was never opened or was closed on purpose.
        if (!att_)
            throw SemConexao(params_.Database);
    }

    ITransaction* Begin(bool readOnly, int lockTimeout = 60)
    {
        // Read committed, record versions, wait on locks up to 60 seconds
        // unless told otherwise.
        const auto t = static_cast<uint32_t>(lockTimeout > 0 ? lockTimeout : 1);
        // The 4 is the length of the timeout that follows, lowest byte first: 60 seconds are 3C 00
        // 00 00 and 300 are 2C 01 00 00. A timeout of 0 or less was raised to 1 above.
        const unsigned char tpb[] = {isc_tpb_version3,
                                     static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write),
                                     isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait,
                                     isc_tpb_lock_timeout, 4,
                                     static_cast<unsigned char>(t & 0xFF), static_cast<unsigned char>((t >> 8) & 0xFF),
                                     static_cast<unsigned char>((t >> 16) & 0xFF),
                                     static_cast<unsigned char>((t >> 24) & 0xFF)};
        Status st;
        return guarded([&] { return att_->startTransaction(&st, sizeof tpb, tpb); }, this);
    }

    // Opens or creates the database and then asks it for the character set's id. The order
    // matters: that query goes through Prepare(), which needs att_ set, and its text is encoded by
    // codec_.
    void Attach(const ConnectionParams& p, bool create)
    {
        Disconnect();
        // Stored before the attempt, so that error texts and a later attachment use these
        // parameters even if this one fails.
        params_ = p;
        codec_ = TextCodec(p.CharSet);
        // Firebird knows Latin-1 as ISO8859_1.
        QString charset = p.CharSet.isEmpty() ? QStringLiteral("UTF8") : p.CharSet.trimmed().toUpper();
        if (charset == u"LATIN1")
            charset = QStringLiteral("ISO8859_1");
        QString target = p.Database;
        // A server is addressed as host/port:database; without a host the database name is used
        // alone, as a file path.
        if (!p.HostName.isEmpty())
            target = QStringLiteral("%1/%2:%3").arg(p.HostName).arg(p.Port > 0 ? p.Port : 3050).arg(p.Database);
        Status st;
        IXpbBuilder* dpb = nullptr;
        try {
            dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
            if (!p.User.isEmpty())
                dpb->insertString(&st, isc_dpb_user_name, p.User.toUtf8().constData());
            if (!p.Password.isEmpty())
                dpb->insertString(&st, isc_dpb_password, p.Password.toUtf8().constData());
            // Sets the character set of text in both directions; codec_ must encode and decode the
            // same one.
            dpb->insertString(&st, isc_dpb_lc_ctype, charset.toLatin1().constData());
            // Tells the client that the strings are UTF-8, as toUtf8() produces them here.
            dpb->insertTag(&st, isc_dpb_utf8_filename);
            if (p.HostName.isEmpty())
                dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
            // These settings are fixed when the database is made, so they are sent only then. The
            // database's default character set becomes the client's.
            if (create) {
                dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
                dpb->insertInt(&st, isc_dpb_page_size, 8192);
                dpb->insertString(&st, isc_dpb_set_db_charset, charset.toLatin1().constData());
            }
            IProvider* prov = master()->getDispatcher();
            const QByteArray path = target.toUtf8();
            try {
                att_ = create ? prov->createDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
                              : prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
            } catch (...) {
                // The provider is reference counted and is released on both paths, after success
                // and after failure.
                prov->release();
                throw;
            }
            prov->release();
            dpb->dispose();
            dpb = nullptr;
        } catch (const FbException& e) {
            if (dpb) dpb->dispose();
            // With a host the refusal is explained in terms of the server; an embedded database
            // raises the engine's own text.
            if (!p.HostName.isEmpty())
                RaiseServerRefusal(p, e);
            // No connection is passed: nothing was attached, so there is nothing to mark as lost.
            raise(e);
        }
        // The id of the client character set, for text parameters.
        const QStringList id = Strings("SELECT RDB$CHARACTER_SET_ID FROM RDB$CHARACTER_SETS "
                                       "WHERE RDB$CHARACTER_SET_NAME = ?", charset);
        // An unknown name gives 0, which InputFor() then uses as the character set of text
        // parameters.
        charsetId_ = id.isEmpty() ? 0 : id.first().toUInt();
    }

    // A server that refused the attachment, said in the office's words: the
    // server is named, the password never.
    [[noreturn]] static void RaiseServerRefusal(const ConnectionParams& p, const FbException& e)
    {
        // The first code decides the wording: a refused login names the user, a network error says
        // that the server was not reached, and anything else carries the engine's text with the
        // database's name.
        const ISC_STATUS code = firstCode(e);
        if (code == isc_login)
            throw DbError(QStringLiteral("O servidor Firebird %1 recusou o usuário ou a senha do banco de dados "
                                         "(usuário %2). Confira DbUser e DbPassword nas configurações protegidas.")
                              .arg(ServerName(p), p.User));
        if (code == isc_network_error || code == isc_net_read_err || code == isc_net_write_err)
            throw DbError(QStringLiteral("Não foi possível conectar ao servidor Firebird %1: o servidor não está em "
                                         "execução ou não pode ser alcançado. (%2)")
                              .arg(ServerName(p), statusText(e)));
        throw DbError(QStringLiteral("O servidor Firebird %1 recusou a conexão com %2: %3")
                          .arg(ServerName(p), p.Database, statusText(e)));
    }

    QStringList Strings(const char* sql, const QString& arg)
    {
        auto s = Prepare(QString::fromLatin1(sql));
        std::vector<RowValues> rows;
        // Names written without quotes are stored in upper case, so the argument is raised to
        // match them. A table created under a quoted name in lower case is not found.
        s->Execute({arg.toUpper()}, &rows);
        QStringList out;
        for (const auto& r : rows)
            out << r[0].toString().trimmed();
        return out;
    }

    IAttachment* att_ = nullptr;
    // Only the explicit transaction is kept here; those that Transacted() opens for itself never
    // are.
    ITransaction* tra_ = nullptr;
    ConnectionParams params_;   // of the last attachment, to attach again after a loss
    bool lost_ = false;
    bool unitLost_ = false;     // lost inside an explicit transaction, not yet rolled back
    TextCodec codec_;
    unsigned charsetId_ = 0;
    // Not owned: the callers of Prepare() own the statements and may destroy them at any time.
    std::set<FbStatement*> statements_;
};

void raiseLost(FbConnection* conn, const FbException& e)
{
    conn->Lost(e);
}

FbStatement::FbStatement(FbConnection* conn, IStatement* stmt) : conn_(conn), stmt_(stmt)
{
    Status st;
    try {
        type_ = stmt_->getType(&st);
        inDescribed_ = stmt_->getInputMetadata(&st);
        inCount_ = inDescribed_->getCount(&st);
        // The lowest bit of a type only says that it may be null and is masked off: 449 becomes
        // 448, which is SQL_VARYING.
        for (unsigned i = 0; i < inCount_; ++i)
            described_.push_back({inDescribed_->getType(&st, i) & ~1u, inDescribed_->getLength(&st, i),
                                  inDescribed_->getScale(&st, i), inDescribed_->getSubType(&st, i)});
        out_ = stmt_->getOutputMetadata(&st);
        const unsigned n = out_->getCount(&st);
        outBuf_.assign(out_->getMessageLength(&st), 0);
        for (unsigned i = 0; i < n; ++i) {
            OutCol c{out_->getType(&st, i) & ~1u, out_->getScale(&st, i), out_->getOffset(&st, i),
                     out_->getNullOffset(&st, i), out_->getLength(&st, i), out_->getCharSet(&st, i),
                     out_->getSubType(&st, i)};
            outCols_.push_back(c);
            FieldDef d;
            // The alias comes first, because it is the name the query gives the column; the
            // table's field name is used when there is none.
            d.Name = QString::fromUtf8(out_->getAlias(&st, i));
            if (d.Name.isEmpty())
                d.Name = QString::fromUtf8(out_->getField(&st, i));
            d.Required = !out_->isNullable(&st, i);
            switch (c.type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // Firebird stores decimals as whole numbers with a negative scale: a NUMERIC(15,2)
                // has scale -2 and becomes Decimal with Scale 2.
                if (c.scale < 0) {
                    d.Type = FieldType::Decimal;
                    d.Scale = -c.scale;
                } else {
                    d.Type = c.type == SQL_INT64 ? FieldType::BigInt : FieldType::Integer;
                }
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT: d.Type = FieldType::Double; break;
            case SQL_TEXT:
            case SQL_VARYING:
                d.Type = FieldType::Text;
                // The length is in bytes and the field's size in characters: 160 bytes in
                // character set 4 make 40 characters.
                d.Size = int(c.length) / (c.charset == 4 ? 4 : c.charset == 3 ? 3 : 1);
                break;
            case SQL_TIMESTAMP: d.Type = FieldType::DateTime; break;
            case SQL_TYPE_DATE: d.Type = FieldType::Date; break;
            case SQL_TYPE_TIME: d.Type = FieldType::Time; break;
            // Subtype 1 is text and is later decoded; any other subtype stays as bytes.
            case SQL_BLOB: d.Type = c.subType == 1 ? FieldType::Memo : FieldType::Blob; break;
            case SQL_BOOLEAN: d.Type = FieldType::Boolean; break;
            default: d.Type = FieldType::Unknown; break;
            }
            columns_.push_back(d);
        }
    } catch (const FbException& e) {
        // An object whose constructor throws gets no destructor call, so the handles taken so far
        // are released here.
        Invalidate();
        raise(e);
    }
    // Done last, so that a constructor that failed leaves no pointer behind in the connection.
    conn_->Remember(this);
}

FbStatement::~FbStatement()
{
    // Must come before Invalidate(), which clears conn_. A statement the connection has already
    // invalidated has nothing to forget.
    if (conn_)
        conn_->Forget(this);
    Invalidate();
}

void FbStatement::Invalidate()
{
    if (inBuilt_) { inBuilt_->release(); inBuilt_ = nullptr; }
    if (inDescribed_) { inDescribed_->release(); inDescribed_ = nullptr; }
    if (out_) { out_->release(); out_ = nullptr; }
    if (stmt_) {
        try {
            Status st;
            // free() drops the statement on the server and lets the object go. Without an
            // attachment there is no server side left, and release() is enough; it also serves
            // when free() fails.
            if (conn_ && conn_->Attachment())
                stmt_->free(&st);
            else
                stmt_->release();
        } catch (const FbException&) {
            stmt_->release();
        }
        stmt_ = nullptr;
    }
    conn_ = nullptr;
}

// Chooses a slot for each value and returns a message layout that holds them all, reusing the last
// one where it can. As a side effect inBuilt_, inSig_, inBuf_ and the offsets agree with each
// other afterwards, which FillInput() relies on.
IMessageMetadata* FbStatement::InputFor(const std::vector<Value>& params, ThrowStatusWrapper* st)
{
    // The message layout per parameter follows the value's own type; the
    // server converts to the column's type. Text lengths are rounded up so
    // that one layout serves many rows.
    std::vector<ParamSlot>& sig = sigScratch_;
    sig.resize(inCount_);
    const TextCodec& codec = conn_->Codec();
    for (unsigned i = 0; i < inCount_; ++i) {
        ParamSlot s = described_[i];
        const unsigned described = s.type;
        // A parameter that was not given is treated as NULL.
        const Value& v = i < params.size() ? params[i] : Value();
        const auto& raw = v.storage();
        if (described == SQL_BLOB && !v.isNull()) {
            // The message carries only the blob's 8-byte id; FillInput() creates the blob itself.
            s = {SQL_BLOB, 8, 0, s.subType};
        } else if (auto n = std::get_if<int64_t>(&raw)) {
            // A whole number that fits the described integer goes as that
            // integer, so that the server has nothing to convert.
            if (described == SQL_LONG && s.scale == 0 && *n >= INT32_MIN && *n <= INT32_MAX)
                s = {SQL_LONG, 4, 0, 0};
            else
                s = {SQL_INT64, 8, 0, 0};
        } else if (std::holds_alternative<double>(raw)) {
            s = {SQL_DOUBLE, 8, 0, 0};
        } else if (std::holds_alternative<Currency>(raw)) {
            // Currency counts ten-thousandths, so its raw number goes with scale -4: 12.50 is sent
            // as 125000.
            s = {SQL_INT64, 8, -4, 0};
        } else if (auto t = std::get_if<QString>(&raw)) {
            // Text that fits the described VARCHAR goes as it; longer text
            // as its own length, for the server to refuse.
            const unsigned bytes = unsigned(ComporTexto(*t).size()) * unsigned(codec.maxBytesPerChar());
            // The size is the worst case, with every character at its longest. Beyond the
            // described length, 70 bytes ask for a slot of 128, and at least 64 are taken.
            if (described == SQL_VARYING && bytes <= described_[i].length)
                s = {SQL_VARYING, described_[i].length, 0, 0};
            else
                s = {SQL_VARYING, std::max(64u, (bytes + 63u) / 64u * 64u), 0, 0};
        } else if (auto b = std::get_if<QByteArray>(&raw)) {
            s = {SQL_VARYING, std::max(64u, (unsigned(b->size()) + 63u) / 64u * 64u), 1, 0};   // scale slot holds OCTETS
        } else if (std::holds_alternative<QDate>(raw)) {
            s = {SQL_TYPE_DATE, 4, 0, 0};
        } else if (std::holds_alternative<QTime>(raw)) {
            s = {SQL_TYPE_TIME, 4, 0, 0};
        } else if (std::holds_alternative<QDateTime>(raw)) {
            s = {SQL_TIMESTAMP, 8, 0, 0};
        } else if (std::holds_alternative<bool>(raw)) {
            // A column that is not BOOLEAN gets the flag as a whole number.
            s = described == SQL_BOOLEAN ? ParamSlot{SQL_BOOLEAN, 1, 0, 0} : ParamSlot{SQL_INT64, 8, 0, 0};
        }
        // A NULL keeps the described layout.
        sig[i] = s;
    }
    bool same = inBuilt_ && sig.size() == inSig_.size();
    for (size_t i = 0; same && i < sig.size(); ++i) {
        const auto& a = sig[i];
        const auto& b = inSig_[i];
        // Shorter text fits a longer slot, so 64 bytes can reuse one of 128, while 192 force a
        // rebuild. The other types must match exactly, because their bytes are read by that size.
        same = a.type == b.type && a.scale == b.scale && a.subType == b.subType &&
               (a.type == SQL_VARYING ? a.length <= b.length : a.length == b.length);
    }
    if (same)
        return inBuilt_;
    IMetadataBuilder* bld = inDescribed_->getBuilder(st);
    try {
        for (unsigned i = 0; i < inCount_; ++i) {
            const ParamSlot& s = sig[i];
            // The lowest bit marks the slot as nullable, so that a later row with NULL can use the
            // same layout.
            bld->setType(st, i, s.type | 1u);
            if (s.type == SQL_VARYING) {
                bld->setLength(st, i, s.length);
                // Bytes are marked with character set 1, which keeps the server from converting
                // them as text.
                bld->setCharSet(st, i, s.scale == 1 ? 1u : conn_->CharsetId());
                bld->setScale(st, i, 0);
            } else if (s.type == SQL_BLOB) {
                bld->setSubType(st, i, s.subType);
                bld->setLength(st, i, 8);
                bld->setScale(st, i, 0);
                if (s.subType == 1)
                    bld->setCharSet(st, i, conn_->CharsetId());
            } else {
                bld->setLength(st, i, s.length);
                bld->setScale(st, i, s.scale);
                bld->setSubType(st, i, s.type == SQL_INT64 || s.type == SQL_LONG || s.type == SQL_SHORT ? 0 : s.subType);
            }
        }
        IMessageMetadata* m = bld->getMetadata(st);
        bld->release();
        // The old layout is released only once the new one exists; a failure before this point
        // leaves the previous layout and its signature in agreement.
        if (inBuilt_)
            inBuilt_->release();
        inBuilt_ = m;
        inSig_ = sig;
        inBuf_.assign(m->getMessageLength(st), 0);
        inOffset_.resize(inCount_);
        inNullOffset_.resize(inCount_);
        inLength_.resize(inCount_);
        for (unsigned i = 0; i < inCount_; ++i) {
            inOffset_[i] = m->getOffset(st, i);
            inNullOffset_[i] = m->getNullOffset(st, i);
            inLength_[i] = m->getLength(st, i);
        }
        return m;
    } catch (...) {
        bld->release();
        throw;
    }
}

// Writes every value into inBuf_ at the place InputFor() chose. It needs the transaction because a
// blob must be created before its id can be written.
void FbStatement::FillInput(const std::vector<Value>& params, ITransaction* tra, ThrowStatusWrapper* st)
{
    InputFor(params, st);
    unsigned char* buf = inBuf_.data();
    const TextCodec& codec = conn_->Codec();
    for (unsigned i = 0; i < inCount_; ++i) {
        const Value& v = i < params.size() ? params[i] : Value();
        // A date that is not a date (an empty date box) is bound as NULL.
        const auto* dt = std::get_if<QDateTime>(&v.storage());
        const bool nulo = v.isNull() || (std::holds_alternative<QDate>(v.storage()) && !v.toDate().isValid())
                          || (dt && !dt->isValid());
        // Firebird reads -1 as NULL and 0 as a value.
        const short nullFlag = nulo ? -1 : 0;
        std::memcpy(buf + inNullOffset_[i], &nullFlag, sizeof nullFlag);
        unsigned char* p = buf + inOffset_[i];
        // Whatever an earlier run left in the slot stays there; the flag tells the server not to
        // read it.
        if (nulo)
            continue;
        const ParamSlot& s = inSig_[i];
        switch (s.type) {
        case SQL_INT64: {
            // A Currency goes as its raw number, since its slot has scale -4; going through
            // toInt64() would not keep to that scale.
            int64_t n = std::holds_alternative<Currency>(v.storage()) ? std::get<Currency>(v.storage()).raw() : v.toInt64();
            std::memcpy(p, &n, 8);
            break;
        }
        case SQL_LONG: {
            // InputFor() chose this slot for a whole number only after checking its range, so the
            // cast loses nothing.
            const int32_t n = int32_t(v.toInt64());
            std::memcpy(p, &n, 4);
            break;
        }
        case SQL_DOUBLE: {
            double d = v.toDouble();
            std::memcpy(p, &d, 8);
            break;
        }
        case SQL_VARYING: {
            // Text is written straight into the message when it fits.
            if (const auto* text = std::get_if<QString>(&v.storage()); text && s.scale != 1) {
                // The text goes after the two bytes that hold its length. A negative answer means
                // it was not written there, and the general path below takes over.
                const int n = codec.encodeInto(*text, reinterpret_cast<char*>(p + 2), int(inLength_[i]));
                if (n >= 0) {
                    const unsigned short len = static_cast<unsigned short>(n);
                    std::memcpy(p, &len, 2);
                    break;
                }
            }
            const QByteArray bytes = s.scale == 1 ? v.toBytes() : codec.encode(v.toString());
            // Checked before copying: a longer value would run over the next parameter in inBuf_.
            if (unsigned(bytes.size()) > inLength_[i])
                throw DbError(QStringLiteral("O parâmetro %1 é longo demais").arg(i));
            const unsigned short len = static_cast<unsigned short>(bytes.size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, bytes.constData(), len);
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d = encodeDate(v.toDate());
            std::memcpy(p, &d, 4);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t = encodeTime(v.toTime());
            std::memcpy(p, &t, 4);
            break;
        }
        case SQL_TIMESTAMP: {
            // The date and time as given, not as the local clock shows them.
            QDate d;
            QTime t;
            v.toStamp(&d, &t);
            ISC_TIMESTAMP ts{encodeDate(d), encodeTime(t)};
            std::memcpy(p, &ts, 8);
            break;
        }
        case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
        case SQL_BLOB: {
            const QByteArray bytes = std::holds_alternative<QByteArray>(v.storage()) ? v.toBytes() : codec.encode(v.toString());
            ISC_QUAD id;
            // Created in the transaction that will run the statement, which then stores it by its
            // id. An empty value makes an empty blob, not a NULL.
            IBlob* blob = conn_->Attachment()->createBlob(st, tra, &id, 0, nullptr);
            try {
                // A segment's length must fit 16 bits, so the data goes in pieces: 70000 bytes are
                // sent as 32768, 32768 and 4464.
                for (qsizetype off = 0; off < bytes.size(); off += 32768) {
                    const unsigned n = unsigned(std::min<qsizetype>(32768, bytes.size() - off));
                    blob->putSegment(st, n, bytes.constData() + off);
                }
                // The blob must be closed before the statement uses its id. After a failure it is
                // released instead.
                blob->close(st);
            } catch (...) {
                blob->release();
                throw;
            }
            std::memcpy(p, &id, sizeof id);
            break;
        }
        default: break;
        }
    }
}

// Turns the fetched message into values, one for each column and in the same order. Blobs are
// opened and read on the spot, in the cursor's transaction, so a row with blobs costs further
// calls.
void FbStatement::ReadRow(const unsigned char* buf, ITransaction* tra, ThrowStatusWrapper* st, RowValues& out)
{
    const TextCodec& codec = conn_->Codec();
    out.clear();
    out.reserve(outCols_.size());
    for (size_t i = 0; i < outCols_.size(); ++i) {
        const OutCol& c = outCols_[i];
        const FieldDef& d = columns_[i];
        // A null column still adds an empty value, so that positions go on matching columns_.
        if (*reinterpret_cast<const short*>(buf + c.nullOffset)) {
            out.emplace_back();
            continue;
        }
        const unsigned char* p = buf + c.offset;
        switch (c.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            int64_t n = 0;
            if (c.type == SQL_SHORT) { int16_t v; std::memcpy(&v, p, 2); n = v; }
            else if (c.type == SQL_LONG) { int32_t v; std::memcpy(&v, p, 4); n = v; }
            else std::memcpy(&n, p, 8);
            // With Scale 2, a stored 12345 becomes 123.45.
            if (d.Type == FieldType::Decimal)
                out.emplace_back(Currency::fromScaled(n, d.Scale));
            else
                out.emplace_back(static_cast<long long>(n));
            break;
        }
        case SQL_FLOAT: { float f; std::memcpy(&f, p, 4); out.emplace_back(double(f)); break; }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: { double f; std::memcpy(&f, p, 8); out.emplace_back(f); break; }
        case SQL_TEXT: {
            int len = int(c.length);
            // A CHAR arrives filled with blanks up to its length. They are dropped, and so are
            // trailing blanks that were stored on purpose.
            while (len > 0 && p[len - 1] == ' ')
                --len;
            out.emplace_back(c.charset == 1 ? QString::fromLatin1(reinterpret_cast<const char*>(p), len)
                                            : codec.decode(reinterpret_cast<const char*>(p), len));
            break;
        }
        case SQL_VARYING: {
            unsigned short len;
            // A VARCHAR starts with its length in two bytes, and only that many bytes after it are
            // valid.
            std::memcpy(&len, p, 2);
            const char* s = reinterpret_cast<const char*>(p + 2);
            out.emplace_back(c.charset == 1 ? QString::fromLatin1(s, len) : codec.decode(s, len));
            break;
        }
        case SQL_TYPE_DATE: { ISC_DATE v; std::memcpy(&v, p, 4); out.emplace_back(decodeDate(v)); break; }
        case SQL_TYPE_TIME: { ISC_TIME v; std::memcpy(&v, p, 4); out.emplace_back(decodeTime(v)); break; }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, p, 8);
            out.push_back(Value::timestamp(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time)));
            break;
        }
        case SQL_BOOLEAN: out.emplace_back(*p != 0); break;
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            QByteArray data;
            IBlob* blob = conn_->Attachment()->openBlob(st, tra, &id, 0, nullptr);
            try {
                char chunk[32768];
                for (;;) {
                    unsigned got = 0;
                    // A segment longer than the chunk comes in parts; each part is appended, and
                    // only the answer that there is no more data ends the loop.
                    const int r = blob->getSegment(st, sizeof chunk, chunk, &got);
                    if (r == IStatus::RESULT_NO_DATA)
                        break;
                    data.append(chunk, got);
                }
                blob->close(st);
            } catch (...) {
                blob->release();
                throw;
            }
            // Decoded after all pieces are joined, because a character of several bytes may be
            // split between two chunks.
            if (d.Type == FieldType::Memo)
                out.emplace_back(codec.decode(data.constData(), int(data.size())));
            else
                out.emplace_back(data);
            break;
        }
        default: out.emplace_back(); break;
        }
    }
}

// Text given for a number or a date parameter is read here, in the program's
// own forms ("1.234,56", "31/12/2024"), instead of by the server, which would
// reject the decimal comma and take "01/02/2024" as January 2nd.
std::vector<Value> coerceText(const std::vector<Value>& params, const std::vector<FbStatement::ParamSlot>& described)
{
    // Stays empty while nothing needs converting, which tells Run() to use the caller's values
    // without a copy.
    std::vector<Value> out;
    for (size_t i = 0; i < params.size() && i < described.size(); ++i) {
        const auto* text = std::get_if<QString>(&params[i].storage());
        if (!text)
            continue;
        FieldType target = FieldType::Unknown;
        switch (described[i].type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: target = described[i].scale < 0 ? FieldType::Decimal : FieldType::BigInt; break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: target = FieldType::Double; break;
        case SQL_TYPE_DATE: target = FieldType::Date; break;
        case SQL_TYPE_TIME: target = FieldType::Time; break;
        case SQL_TIMESTAMP: target = FieldType::DateTime; break;
        default: break;
        }
        // Blank text is not a number or a date and goes on unchanged.
        if (target == FieldType::Unknown || text->trimmed().isEmpty())
            continue;
        try {
            Value v;
            if (target == FieldType::Double) {
                bool ok = false;
                // A text with a decimal point, such as "1.5", is read directly. "1,5" fails that
                // test and is read as Currency, which keeps four decimals.
                const double d = text->trimmed().toDouble(&ok);
                v = ok ? Value(d) : Value(Value(*text).toCurrency().toDouble());
            } else {
                v = Value(*text).convertedTo(target);
            }
            // The first conversion copies the whole list, so that the values not converted keep
            // their places.
            if (out.empty())
                out = params;
            out[i] = v;
        } catch (const DbError&) {
            // Left as text: the server reports what is wrong with it.
        }
    }
    return out;
}

int64_t FbStatement::AffectedByLast()
{
    if (countPending_ && stmt_) {
        // Cleared before asking, so that a failure is reported once and the next call returns
        // last_.
        countPending_ = false;
        last_ = guarded([&] {
            Status st;
            return int64_t(stmt_->getAffectedRecords(&st));
        });
    }
    // If the statement has been invalidated there is no one left to ask, and last_ still holds the
    // 0 that Run() stored.
    countPending_ = false;
    return last_;
}

// The one path by which every execution goes: text is converted, the message is filled inside the
// transaction, and rows go to the sink as they arrive. Returns the rows read for a SELECT,
// otherwise the rows affected, or 0 when count is false.
int64_t FbStatement::Run(const std::vector<Value>& givenParams, const RowSink* rows, bool count)
{
    // Reset before anything can fail, so that a run that raises leaves no count pending from an
    // earlier one.
    countPending_ = false;
    if (!conn_ || !stmt_)
        throw SemConexao({});
    const std::vector<Value> coerced = coerceText(givenParams, described_);
    const std::vector<Value>& params = coerced.empty() ? givenParams : coerced;
    // SELECT FOR UPDATE opens a cursor like a plain SELECT, but it is not given a read-only
    // transaction.
    const bool isSelect = type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
    last_ = conn_->Transacted(isSelect && type_ != isc_info_sql_stmt_select_for_upd, [&](ITransaction* tra, ThrowStatusWrapper* st) -> int64_t {
        FillInput(params, tra, st);
        // A statement without parameters is run with neither layout nor buffer.
        IMessageMetadata* in = inCount_ ? inBuilt_ : nullptr;
        void* inBuf = inCount_ ? inBuf_.data() : nullptr;
        if (isSelect) {
            IResultSet* rs = stmt_->openCursor(st, tra, in, inBuf, out_, 0);
            int64_t count = 0;
            try {
                RowValues row;
                while (rs->fetchNext(st, outBuf_.data()) == IStatus::RESULT_OK) {
                    // Counts rows even when no sink was given; for a SELECT this is the result,
                    // whatever the caller asked about counting.
                    ++count;
                    if (rows) {
                        ReadRow(outBuf_.data(), tra, st, row);
                        (*rows)(row);
                    }
                }
                rs->close(st);
            } catch (...) {
                // An exception from the sink ends up here too, so the cursor is let go before the
                // transaction is rolled back.
                rs->release();
                throw;
            }
            return count;
        }
        const bool returns = !outCols_.empty();
        // A statement that is not a SELECT but has output columns, such as INSERT ... RETURNING,
        // gives its single row directly in outBuf_, without a cursor.
        stmt_->execute(st, tra, in, inBuf, returns ? out_ : nullptr, returns ? outBuf_.data() : nullptr);
        // When the count is wanted it is asked here, before a transaction of the statement's own
        // is committed.
        const int64_t affected = count ? int64_t(stmt_->getAffectedRecords(st)) : 0;
        countPending_ = !count;
        if (returns && rows) {
            RowValues row;
            ReadRow(outBuf_.data(), tra, st, row);
            (*rows)(row);
        }
        return affected;
    });
    return last_;
}

} // namespace

std::unique_ptr<DriverConnection> MakeFirebirdDriver()
{
    return std::make_unique<FbConnection>();
}

} // namespace orlavo::db::detail
