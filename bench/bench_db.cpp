// Data-access benchmarks: 100,000 rows of a few typed columns inserted in one
// transaction and read back, 20,000 of them updated by statement and through
// Edit/Post, through the dataset layer and, beside it, with the raw client
// API (Firebird OO API, SQLite C API) doing the same work; the raw side
// attaches and prepares its statements once outside the timer, as the
// layer's connection is opened outside it, and reuses them for every row
// and every run. At the end each
// layer figure (the fastest of seven rounds, each pair in a random order
// within a round) is printed against its raw twin's
// and the 1.2 target. Both sides read every column of every row into the
// same values, and both check that each row posted back was found. The layer's Firebird figures are also taken through a
// private Firebird server on this machine and printed against the embedded
// engine's.
#include "db/Query.h"
#include "tests/support/ServidorFirebird.h"
#include "bench/BenchServidor.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

using namespace orlavo;
using namespace orlavo::db;
using namespace Firebird;

namespace {

constexpr int kRows = 100000;
constexpr double kAlvo = 1.2;   // the most a layer figure may take of its raw twin's

const char* kCreate =
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(18,4), DT DATE, QTD DOUBLE PRECISION)";
const char* kInsert = "INSERT INTO T (ID, NOME, VALOR, DT, QTD) VALUES (?, ?, ?, ?, ?)";
const char* kSelect = "SELECT ID, NOME, VALOR, DT, QTD FROM T";

QString Nome(int i) { return QStringLiteral("Cliente São João %1").arg(i); }

// What a reader materialises per row, the same for the layer and the raw API.
struct Linha {
    int id;
    QString nome;
    Currency valor;
    QDate dt;
    double qtd;
};

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<Connection> Open(DriverKind kind, const QString& file, bool servidor = false)
{
    std::unique_ptr<Connection> c;
    if (kind == DriverKind::Firebird) {
        ConnectionParams p;
        p.Database = Dir().filePath(file);
        if (servidor)
            p = test::ServidorFirebird::Instancia().Params(p.Database);
        c = Connection::Firebird(p);
        if (!QFile::exists(p.Database)) {
            c->CreateDatabase();
            return c;
        }
    } else {
        c = Connection::SQLite(Dir().filePath(file));
    }
    c->Connect();
    return c;
}

void Recreate(Connection& c)
{
    if (c.TableExists("T"))
        c.ExecuteDirect("DROP TABLE T");
    c.ExecuteDirect(kCreate);
}

void LayerInsert(Connection& c)
{
    c.StartTransaction();
    Query q(&c);
    q.SQL().Add("INSERT INTO T (ID, NOME, VALOR, DT, QTD) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)");
    const QDate base(2024, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        q.Params(0).AsInteger(i);
        q.Params(1).AsString(Nome(i));
        q.Params(2).AsCurrency(Currency::fromRaw(int64_t(i) * 12345));
        q.Params(3).AsDate(base.addDays(i % 365));
        q.Params(4).AsFloat(i * 0.5);
        q.ExecSQL();
    }
    c.Commit();
}

std::vector<Linha> LayerRead(Connection& c)
{
    Query q(&c);
    q.SQL().Add(kSelect);
    q.Open();
    std::vector<Linha> out;
    out.reserve(size_t(q.RecordCount()));
    Field& id = q.FieldByName("ID");
    Field& nome = q.FieldByName("NOME");
    Field& valor = q.FieldByName("VALOR");
    Field& dt = q.FieldByName("DT");
    Field& qtd = q.FieldByName("QTD");
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({id.AsInteger(), nome.AsString(), valor.AsCurrency(), dt.AsDate(), qtd.AsFloat()});
    return out;
}

// ---- raw Firebird ----
//
// The raw references are the plainest fast use of each client API: every
// statement is prepared once per benchmark, outside the timer, and run again
// for every row and every iteration with its parameters bound in place.

struct FbRaw {
    IMaster* master = fb_get_master_interface();
    IStatus* status = master->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment* att = nullptr;

    explicit FbRaw(const QString& path)
    {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1254");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        IProvider* prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        prov->release();
        dpb->dispose();
    }
    ~FbRaw()
    {
        att->detach(&st);
        st.dispose();
    }
    ITransaction* Begin()
    {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
        return att->startTransaction(&st, sizeof tpb, tpb);
    }
};

// A statement prepared once, with its input message laid out (no parameter
// null) and its output buffer; a statement belongs to the attachment, so it
// runs in any later transaction.
struct FbSentenca {
    FbRaw& fb;
    IStatement* stmt = nullptr;
    IMessageMetadata* in = nullptr;
    IMessageMetadata* out = nullptr;
    std::vector<unsigned char> inBuf, outBuf;
    std::vector<unsigned> inOff;
    std::vector<int> inScale;

    FbSentenca(FbRaw& f, const char* sql) : fb(f)
    {
        ITransaction* tra = fb.Begin();
        stmt = fb.att->prepare(&fb.st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        tra->commit(&fb.st);
        in = stmt->getInputMetadata(&fb.st);
        out = stmt->getOutputMetadata(&fb.st);
        inBuf.resize(in->getMessageLength(&fb.st));
        outBuf.resize(out->getMessageLength(&fb.st));
        for (unsigned k = 0; k < in->getCount(&fb.st); ++k) {
            *reinterpret_cast<short*>(&inBuf[in->getNullOffset(&fb.st, k)]) = 0;
            inOff.push_back(in->getOffset(&fb.st, k));
            inScale.push_back(-in->getScale(&fb.st, k));
        }
    }
    ~FbSentenca()
    {
        in->release();
        out->release();
        stmt->free(&fb.st);
    }
    FbSentenca(const FbSentenca&) = delete;
    FbSentenca& operator=(const FbSentenca&) = delete;

    unsigned char* Par(unsigned k) { return &inBuf[inOff[k]]; }
    void ParTexto(unsigned k, const QByteArray& s)
    {
        const unsigned short len = static_cast<unsigned short>(s.size());
        std::memcpy(Par(k), &len, 2);
        std::memcpy(Par(k) + 2, s.constData(), len);
    }
    void Executar(ITransaction* tra) { stmt->execute(&fb.st, tra, in, inBuf.data(), nullptr, nullptr); }
    IResultSet* Abrir(ITransaction* tra)
    {
        return stmt->openCursor(&fb.st, tra, inOff.empty() ? nullptr : in, inOff.empty() ? nullptr : inBuf.data(),
                                out, 0);
    }
};

// cp1254 text for the raw side: the Portuguese letters are their Latin-1 bytes.
void FbRawInsert(FbRaw& fb, FbSentenca& ins)
{
    ITransaction* tra = fb.Begin();
    const QDate base(2024, 1, 1);
    const int64_t mjd = QDate(1858, 11, 17).toJulianDay();
    for (int i = 0; i < kRows; ++i) {
        const int32_t id = i;
        std::memcpy(ins.Par(0), &id, 4);
        ins.ParTexto(1, Nome(i).toLatin1());
        const int64_t valor = int64_t(i) * 12345;
        std::memcpy(ins.Par(2), &valor, 8);
        const ISC_DATE d = ISC_DATE(base.addDays(i % 365).toJulianDay() - mjd);
        std::memcpy(ins.Par(3), &d, 4);
        const double q = i * 0.5;
        std::memcpy(ins.Par(4), &q, 8);
        ins.Executar(tra);
    }
    tra->commit(&fb.st);
}

// Reads the five columns of a fetched row of kSelect's columns.
struct FbLinhas {
    unsigned off[5], nul[5];
    int scale;
    int64_t mjd = QDate(1858, 11, 17).toJulianDay();
    FbLinhas(FbRaw& fb, IMessageMetadata* meta)
    {
        for (unsigned k = 0; k < 5; ++k) {
            off[k] = meta->getOffset(&fb.st, k);
            nul[k] = meta->getNullOffset(&fb.st, k);
        }
        scale = -meta->getScale(&fb.st, 2);
    }
    Linha Ler(const unsigned char* p) const
    {
        Linha l{};
        std::memcpy(&l.id, p + off[0], 4);
        if (!*reinterpret_cast<const short*>(p + nul[1])) {
            unsigned short len;
            std::memcpy(&len, p + off[1], 2);
            l.nome = QString::fromLatin1(reinterpret_cast<const char*>(p + off[1] + 2), len);
        }
        int64_t v;
        std::memcpy(&v, p + off[2], 8);
        l.valor = Currency::fromScaled(v, scale);
        ISC_DATE d;
        std::memcpy(&d, p + off[3], 4);
        l.dt = QDate::fromJulianDay(int64_t(d) + mjd);
        std::memcpy(&l.qtd, p + off[4], 8);
        return l;
    }
};

// Every row of an open select, read into the same values as the layer's.
std::vector<Linha> FbLerTodas(FbRaw& fb, FbSentenca& sel, ITransaction* tra)
{
    const FbLinhas leitor(fb, sel.out);
    IResultSet* rs = sel.Abrir(tra);
    std::vector<Linha> out;
    while (rs->fetchNext(&fb.st, sel.outBuf.data()) == IStatus::RESULT_OK)
        out.push_back(leitor.Ler(sel.outBuf.data()));
    rs->close(&fb.st);
    return out;
}

std::vector<Linha> FbRawRead(FbRaw& fb, FbSentenca& sel)
{
    ITransaction* tra = fb.Begin();
    std::vector<Linha> out = FbLerTodas(fb, sel, tra);
    tra->commit(&fb.st);
    return out;
}

// ---- raw SQLite ----

// "yyyy-MM-dd" of a date of the years 1 to 9999, the text the layer stores,
// written and read by hand as a plain C program would.
struct DataIso {
    char b[10];
    explicit DataIso(const QDate& d)
    {
        int y = 0, m = 0, day = 0;
        d.getDate(&y, &m, &day);
        const char t[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10),
                            '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + day / 10), char('0' + day % 10)};
        std::memcpy(b, t, 10);
    }
};

QDate LerDataIso(const unsigned char* t, int n)
{
    if (!t || n < 10)
        return {};
    auto dig = [t](int k) { return t[k] - '0'; };
    return QDate(dig(0) * 1000 + dig(1) * 100 + dig(2) * 10 + dig(3), dig(5) * 10 + dig(6), dig(8) * 10 + dig(9));
}

// A NUMERIC(18,4) as SQLite keeps it (an integer, or a real of at most four
// decimals), read without going through text.
Currency LerValor(sqlite3_stmt* s, int k)
{
    if (sqlite3_column_type(s, k) == SQLITE_INTEGER)
        return Currency::fromRaw(sqlite3_column_int64(s, k) * 10000);
    return Currency::fromRaw(std::llround(sqlite3_column_double(s, k) * 10000.0));
}

// A statement prepared once and run again after each reset.
struct SqliteSentenca {
    sqlite3_stmt* s = nullptr;
    SqliteSentenca(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~SqliteSentenca() { sqlite3_finalize(s); }
    SqliteSentenca(const SqliteSentenca&) = delete;
    SqliteSentenca& operator=(const SqliteSentenca&) = delete;
    void Executar()
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
};

// The prepared statements of a raw SQLite case: its transaction's BEGIN and
// COMMIT, and the case's own.
struct SqliteRaw {
    SqliteSentenca begin, commit;
    std::vector<std::unique_ptr<SqliteSentenca>> sentencas;
    SqliteRaw(sqlite3* db, std::initializer_list<const char*> sqls) : begin(db, "BEGIN"), commit(db, "COMMIT")
    {
        for (const char* sql : sqls)
            sentencas.push_back(std::make_unique<SqliteSentenca>(db, sql));
    }
    sqlite3_stmt* operator[](size_t k) const { return sentencas[k]->s; }
};

void SqliteRawInsert(SqliteRaw& lite)
{
    lite.begin.Executar();
    sqlite3_stmt* s = lite[0];
    const QDate base(2024, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        sqlite3_bind_int(s, 1, i);
        // The texts outlive the step: SQLite need not copy them.
        const QByteArray nome = Nome(i).toUtf8();
        sqlite3_bind_text(s, 2, nome.constData(), int(nome.size()), SQLITE_STATIC);
        const std::string valor = Currency::fromRaw(int64_t(i) * 12345).formatPlain(4);
        sqlite3_bind_text(s, 3, valor.c_str(), int(valor.size()), SQLITE_STATIC);
        const DataIso dt(base.addDays(i % 365));
        sqlite3_bind_text(s, 4, dt.b, 10, SQLITE_STATIC);
        sqlite3_bind_double(s, 5, i * 0.5);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    lite.commit.Executar();
}

// Every row of a select, read into the same values as the layer's; the
// statement is reset for its next run.
std::vector<Linha> SqliteLerTodas(sqlite3_stmt* s)
{
    std::vector<Linha> out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        Linha l{};
        l.id = sqlite3_column_int(s, 0);
        l.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
        l.valor = LerValor(s, 2);
        l.dt = LerDataIso(sqlite3_column_text(s, 3), sqlite3_column_bytes(s, 3));
        l.qtd = sqlite3_column_double(s, 4);
        out.push_back(std::move(l));
    }
    sqlite3_reset(s);
    return out;
}

std::vector<Linha> SqliteRawRead(SqliteRaw& lite) { return SqliteLerTodas(lite[0]); }

// ---- updates: by statement, and Edit/Post against select + update ----

constexpr int kUpdates = 20000;
const char* kUpdate = "UPDATE T SET VALOR = ? WHERE ID = ?";
const char* kUpdate2 = "UPDATE T SET NOME = ?, VALOR = ? WHERE ID = ?";
const char* kSelectAte = "SELECT ID, NOME, VALOR, DT, QTD FROM T WHERE ID < ?";

QString NovoNome(int i, int volta) { return QStringLiteral("Cliente %1 volta %2").arg(i).arg(volta); }
Currency NovoValor(int i, int volta) { return Currency::fromRaw(int64_t(i) * 777 + volta); }

void LayerUpdate(Connection& c, int volta)
{
    c.StartTransaction();
    Query q(&c);
    q.SQL().Add("UPDATE T SET VALOR = :Par0 WHERE ID = :Par1");
    for (int i = 0; i < kUpdates; ++i) {
        q.Params(0).AsCurrency(NovoValor(i, volta));
        q.Params(1).AsInteger(i);
        q.ExecSQL();
    }
    c.Commit();
}

void LayerEditPost(Connection& c, int volta)
{
    c.StartTransaction();
    Query q(&c);
    q.SQL().Add("select * from T where ID < :Par0");
    q.Params(0).AsInteger(kUpdates);
    q.Open();
    Field& id = q.FieldByName("ID");
    Field& nome = q.FieldByName("NOME");
    Field& valor = q.FieldByName("VALOR");
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = id.AsInteger();
        q.Edit();
        nome.AsString(NovoNome(i, volta));
        valor.AsCurrency(NovoValor(i, volta));
        q.Post();
    }
    c.Commit();
}

// Binds VALOR (exact, scaled as the column) and ID, NOME first when the
// statement sets it (kUpdate2), and runs the update.
void FbRunUpdate(FbSentenca& u, ITransaction* tra, int i, int volta)
{
    unsigned k = 0;
    if (u.inOff.size() == 3)
        u.ParTexto(k++, NovoNome(i, volta).toLatin1());
    const int64_t valor = NovoValor(i, volta).toScaled(u.inScale[k]);
    std::memcpy(u.Par(k++), &valor, 8);
    const int32_t id = i;
    std::memcpy(u.Par(k), &id, 4);
    u.Executar(tra);
}

void FbRawUpdate(FbRaw& fb, FbSentenca& u, int volta)
{
    ITransaction* tra = fb.Begin();
    for (int i = 0; i < kUpdates; ++i)
        FbRunUpdate(u, tra, i, volta);
    tra->commit(&fb.st);
}

// What Edit/Post does beneath: the rows read, then each changed row updated by key.
void FbRawSelectUpdate(FbRaw& fb, FbSentenca& sel, FbSentenca& u, int volta)
{
    ITransaction* tra = fb.Begin();
    const int32_t limite = kUpdates;
    std::memcpy(sel.Par(0), &limite, 4);
    const std::vector<Linha> linhas = FbLerTodas(fb, sel, tra);
    // As Post does, each update is checked to have found its row.
    for (const Linha& l : linhas) {
        FbRunUpdate(u, tra, l.id, volta);
        if (u.stmt->getAffectedRecords(&fb.st) != 1)
            std::abort();
    }
    tra->commit(&fb.st);
}

void SqliteBindUpdate(sqlite3_stmt* s, int i, int volta, bool comNome)
{
    // The texts outlive the step: SQLite need not copy them.
    int k = 1;
    QByteArray nome;
    if (comNome) {
        nome = NovoNome(i, volta).toUtf8();
        sqlite3_bind_text(s, k++, nome.constData(), int(nome.size()), SQLITE_STATIC);
    }
    const std::string valor = NovoValor(i, volta).formatPlain(4);
    sqlite3_bind_text(s, k++, valor.c_str(), int(valor.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, k, i);
    sqlite3_step(s);
    // As Post does, a row update is checked to have found its row.
    if (comNome && sqlite3_changes(sqlite3_db_handle(s)) != 1)
        std::abort();
    sqlite3_reset(s);
}

void SqliteRawUpdate(SqliteRaw& lite, int volta)
{
    lite.begin.Executar();
    for (int i = 0; i < kUpdates; ++i)
        SqliteBindUpdate(lite[0], i, volta, false);
    lite.commit.Executar();
}

void SqliteRawSelectUpdate(SqliteRaw& lite, int volta)
{
    lite.begin.Executar();
    sqlite3_bind_int(lite[0], 1, kUpdates);
    const std::vector<Linha> linhas = SqliteLerTodas(lite[0]);
    for (const Linha& l : linhas)
        SqliteBindUpdate(lite[1], l.id, volta, true);
    lite.commit.Executar();
}

// ---- benchmarks ----

QString FileOf(DriverKind k, bool servidor = false)
{
    return k == DriverKind::Firebird ? (servidor ? "bench_srv.fdb" : "bench.fdb") : "bench.db3";
}

// An open raw handle of either engine with the case's statements prepared,
// attached and prepared outside the timer, as the layer's connection is
// opened outside it.
struct Raw {
    std::unique_ptr<FbRaw> fb;
    std::vector<std::unique_ptr<FbSentenca>> fbSentencas;
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteRaw> lite;
    Raw(DriverKind kind, const QString& file, std::initializer_list<const char*> sqls)
    {
        if (kind == DriverKind::Firebird) {
            fb = std::make_unique<FbRaw>(Dir().filePath(file));
            for (const char* sql : sqls)
                fbSentencas.push_back(std::make_unique<FbSentenca>(*fb, sql));
        } else {
            sqlite3_open(Dir().filePath(file).toUtf8().constData(), &db);
            lite = std::make_unique<SqliteRaw>(db, sqls);
        }
    }
    ~Raw()
    {
        fbSentencas.clear();
        lite.reset();
        if (db)
            sqlite3_close(db);
    }
    FbSentenca& Fb(size_t k) { return *fbSentencas[k]; }
};

// A database of kRows rows for the read and update benchmarks.
QString Filled(DriverKind kind, const char* name, bool servidor = false)
{
    const QString file = QString::fromLatin1(name) + (servidor ? "_srv" : "") +
                         (kind == DriverKind::Firebird ? ".fdb" : ".db3");
    auto c = Open(kind, file, servidor);
    if (!c->TableExists("T")) {
        Recreate(*c);
        LayerInsert(*c);
    }
    return file;
}

void Insert(benchmark::State& state, DriverKind kind, bool raw, bool servidor = false)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto c = Open(kind, FileOf(kind, servidor), servidor);
            Recreate(*c);
            if (!raw) {
                state.ResumeTiming();
                LayerInsert(*c);
                state.PauseTiming();
            }
        }
        if (raw) {
            // The table is made anew for every run, so its insert is
            // prepared anew too, before the timer starts.
            Raw r(kind, FileOf(kind), {kInsert});
            state.ResumeTiming();
            if (r.fb)
                FbRawInsert(*r.fb, r.Fb(0));
            else
                SqliteRawInsert(*r.lite);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Read(benchmark::State& state, DriverKind kind, bool raw, bool servidor = false)
{
    const QString file = Filled(kind, "read", servidor);
    size_t rows = 0;
    auto c = raw ? nullptr : Open(kind, file, servidor);
    std::optional<Raw> r;
    if (raw)
        r.emplace(kind, file, std::initializer_list<const char*>{kSelect});
    for (auto _ : state) {
        std::vector<Linha> out;
        if (raw)
            out = r->fb ? FbRawRead(*r->fb, r->Fb(0)) : SqliteRawRead(*r->lite);
        else
            out = LayerRead(*c);
        rows = out.size();
        benchmark::DoNotOptimize(out);
    }
    if (rows != size_t(kRows))
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Update(benchmark::State& state, DriverKind kind, bool raw, bool editPost, bool servidor = false)
{
    const QString file = Filled(kind, "update", servidor);
    auto c = raw ? nullptr : Open(kind, file, servidor);
    std::optional<Raw> r;
    if (raw) {
        if (editPost)
            r.emplace(kind, file, std::initializer_list<const char*>{kSelectAte, kUpdate2});
        else
            r.emplace(kind, file, std::initializer_list<const char*>{kUpdate});
    }
    int volta = 0;
    for (auto _ : state) {
        ++volta;
        if (raw && r->fb)
            editPost ? FbRawSelectUpdate(*r->fb, r->Fb(0), r->Fb(1), volta) : FbRawUpdate(*r->fb, r->Fb(0), volta);
        else if (raw)
            editPost ? SqliteRawSelectUpdate(*r->lite, volta) : SqliteRawUpdate(*r->lite, volta);
        else
            editPost ? LayerEditPost(*c, volta) : LayerUpdate(*c, volta);
    }
    state.SetItemsProcessed(state.iterations() * kUpdates);
}

// Each layer figure and its raw twin run in turns: seven rounds, each pair
// in a random order within a round, so that neither side always runs first
// on the same file nor gets the machine's quiet moments. Each figure is the
// fastest of its seven runs.
constexpr int kRodadas = 7;

struct Caso {
    const char* nome;
    std::function<void(benchmark::State&)> corpo;
    int iteracoes;   // 0: for at least a second
};

void Registrar(const Caso& c)
{
    auto* b = benchmark::RegisterBenchmark(c.nome, c.corpo)->Unit(benchmark::kMillisecond);
    if (c.iteracoes > 0)
        b->Iterations(c.iteracoes);
    else
        b->MinTime(1.0);
}

// The pairs (layer, raw) and the server's layer cases, registered round by round.
void RegistrarRodadas(unsigned semente)
{
    using K = DriverKind;
    const std::vector<std::pair<Caso, Caso>> pares = {
        {{"Insert/FirebirdLayer", [](benchmark::State& s) { Insert(s, K::Firebird, false); }, 3},
         {"Insert/FirebirdRaw", [](benchmark::State& s) { Insert(s, K::Firebird, true); }, 3}},
        {{"Insert/SQLiteLayer", [](benchmark::State& s) { Insert(s, K::SQLite, false); }, 3},
         {"Insert/SQLiteRaw", [](benchmark::State& s) { Insert(s, K::SQLite, true); }, 3}},
        {{"Read/FirebirdLayer", [](benchmark::State& s) { Read(s, K::Firebird, false); }, 0},
         {"Read/FirebirdRaw", [](benchmark::State& s) { Read(s, K::Firebird, true); }, 0}},
        {{"Read/SQLiteLayer", [](benchmark::State& s) { Read(s, K::SQLite, false); }, 0},
         {"Read/SQLiteRaw", [](benchmark::State& s) { Read(s, K::SQLite, true); }, 0}},
        {{"Update/FirebirdLayer", [](benchmark::State& s) { Update(s, K::Firebird, false, false); }, 5},
         {"Update/FirebirdRaw", [](benchmark::State& s) { Update(s, K::Firebird, true, false); }, 5}},
        {{"Update/SQLiteLayer", [](benchmark::State& s) { Update(s, K::SQLite, false, false); }, 5},
         {"Update/SQLiteRaw", [](benchmark::State& s) { Update(s, K::SQLite, true, false); }, 5}},
        {{"Update/FirebirdEditPostLayer", [](benchmark::State& s) { Update(s, K::Firebird, false, true); }, 5},
         {"Update/FirebirdEditPostRaw", [](benchmark::State& s) { Update(s, K::Firebird, true, true); }, 5}},
        {{"Update/SQLiteEditPostLayer", [](benchmark::State& s) { Update(s, K::SQLite, false, true); }, 5},
         {"Update/SQLiteEditPostRaw", [](benchmark::State& s) { Update(s, K::SQLite, true, true); }, 5}},
    };
    // The layer through the private server, for its ratio to the embedded engine.
    const std::vector<Caso> servidor = {
        {"Insert/FirebirdServerLayer", [](benchmark::State& s) { Insert(s, K::Firebird, false, true); }, 3},
        {"Read/FirebirdServerLayer", [](benchmark::State& s) { Read(s, K::Firebird, false, true); }, 0},
        {"Update/FirebirdServerLayer", [](benchmark::State& s) { Update(s, K::Firebird, false, false, true); }, 5},
        {"Update/FirebirdEditPostServerLayer", [](benchmark::State& s) { Update(s, K::Firebird, false, true, true); },
         5},
    };
    std::mt19937 sorteio(semente);
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        for (const auto& [camada, bruto] : pares) {
            if (sorteio() % 2) {
                Registrar(camada);
                Registrar(bruto);
            } else {
                Registrar(bruto);
                Registrar(camada);
            }
        }
        for (const Caso& c : servidor) Registrar(c);
    }
}

// Prints, after the usual table, each layer figure against its raw twin and
// the 1.2 target.
class Razoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The fastest run of each case over the rounds.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string nome = r.run_name.str();
            const double t = r.GetAdjustedRealTime();
            const auto it = tempos_.find(nome);
            if (it == tempos_.end() || t < it->second) tempos_[nome] = t;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nlayer / raw, fastest of %d rounds each (target at most %.2f):\n", kRodadas, kAlvo);
        for (const auto& [nome, t] : tempos_) {
            const auto pos = nome.find("Layer");
            if (pos == std::string::npos)
                continue;
            std::string raw = nome;
            raw.replace(pos, 5, "Raw");
            const auto it = tempos_.find(raw);
            if (it == tempos_.end() || it->second <= 0)
                continue;
            const double razao = t / it->second;
            std::printf("  %-40s %5.2f  %s\n", nome.substr(0, nome.find('/', nome.find('/') + 1)).c_str(), razao,
                        razao <= kAlvo ? "ok" : "ABOVE TARGET");
        }
        std::printf("\nserver / embedded (the same layer work through the private Firebird server):\n");
        for (const auto& [nome, t] : tempos_) {
            const auto pos = nome.find("ServerLayer");
            if (pos == std::string::npos)
                continue;
            std::string embutido = nome;
            embutido.replace(pos, 11, "Layer");
            const auto it = tempos_.find(embutido);
            if (it == tempos_.end() || it->second <= 0)
                continue;
            std::printf("  %-40s %5.2f\n", nome.substr(0, nome.find('/', nome.find('/') + 1)).c_str(), t / it->second);
        }
    }

private:
    std::map<std::string, double> tempos_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::FixarCpusDoServidor();
    const unsigned semente = std::random_device{}();
    std::printf("Rodadas: %d, ordem sorteada (semente %u)\n", kRodadas, semente);
    RegistrarRodadas(semente);
    Razoes relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
