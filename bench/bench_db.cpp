// Data-access benchmarks: 100,000 rows of a few typed columns inserted in one
// transaction and read back, through the dataset layer and, beside it, with
// the raw client API (Firebird OO API, SQLite C API) doing the same work.
#include "db/Query.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <cstring>

using namespace orlavo;
using namespace orlavo::db;
using namespace Firebird;

namespace {

constexpr int kRows = 100000;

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

std::unique_ptr<Connection> Open(DriverKind kind, const QString& file)
{
    std::unique_ptr<Connection> c;
    if (kind == DriverKind::Firebird) {
        ConnectionParams p;
        p.Database = Dir().filePath(file);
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

// cp1254 text for the raw side: the Portuguese letters are their Latin-1 bytes.
void FbRawInsert(const QString& path)
{
    FbRaw fb(path);
    ITransaction* tra = fb.Begin();
    IStatement* stmt = fb.att->prepare(&fb.st, tra, 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getInputMetadata(&fb.st);
    std::vector<unsigned char> buf(meta->getMessageLength(&fb.st));
    const QDate base(2024, 1, 1);
    const int64_t mjd = QDate(1858, 11, 17).toJulianDay();
    for (unsigned k = 0; k < 5; ++k)
        *reinterpret_cast<short*>(&buf[meta->getNullOffset(&fb.st, k)]) = 0;
    for (int i = 0; i < kRows; ++i) {
        int32_t id = i;
        std::memcpy(&buf[meta->getOffset(&fb.st, 0)], &id, 4);
        const QByteArray nome = Nome(i).toLatin1();
        const unsigned short len = static_cast<unsigned short>(nome.size());
        std::memcpy(&buf[meta->getOffset(&fb.st, 1)], &len, 2);
        std::memcpy(&buf[meta->getOffset(&fb.st, 1) + 2], nome.constData(), len);
        int64_t valor = int64_t(i) * 12345;
        std::memcpy(&buf[meta->getOffset(&fb.st, 2)], &valor, 8);
        ISC_DATE d = ISC_DATE(base.addDays(i % 365).toJulianDay() - mjd);
        std::memcpy(&buf[meta->getOffset(&fb.st, 3)], &d, 4);
        double q = i * 0.5;
        std::memcpy(&buf[meta->getOffset(&fb.st, 4)], &q, 8);
        stmt->execute(&fb.st, tra, meta, buf.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(&fb.st);
    tra->commit(&fb.st);
}

std::vector<Linha> FbRawRead(const QString& path)
{
    FbRaw fb(path);
    ITransaction* tra = fb.Begin();
    IStatement* stmt = fb.att->prepare(&fb.st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&fb.st);
    std::vector<unsigned char> buf(meta->getMessageLength(&fb.st));
    unsigned off[5], nul[5];
    for (unsigned k = 0; k < 5; ++k) {
        off[k] = meta->getOffset(&fb.st, k);
        nul[k] = meta->getNullOffset(&fb.st, k);
    }
    const int scale = -meta->getScale(&fb.st, 2);
    const int64_t mjd = QDate(1858, 11, 17).toJulianDay();
    IResultSet* rs = stmt->openCursor(&fb.st, tra, nullptr, nullptr, meta, 0);
    std::vector<Linha> out;
    while (rs->fetchNext(&fb.st, buf.data()) == IStatus::RESULT_OK) {
        Linha l{};
        const unsigned char* p = buf.data();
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
        out.push_back(std::move(l));
    }
    rs->close(&fb.st);
    meta->release();
    stmt->free(&fb.st);
    tra->commit(&fb.st);
    return out;
}

// ---- raw SQLite ----

void SqliteRawInsert(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr);
    const QDate base(2024, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        sqlite3_bind_int(s, 1, i);
        const QByteArray nome = Nome(i).toUtf8();
        sqlite3_bind_text(s, 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        const std::string valor = Currency::fromRaw(int64_t(i) * 12345).formatPlain(4);
        sqlite3_bind_text(s, 3, valor.c_str(), int(valor.size()), SQLITE_TRANSIENT);
        const QByteArray dt = base.addDays(i % 365).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(s, 4, dt.constData(), int(dt.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 5, i * 0.5);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::vector<Linha> SqliteRawRead(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &s, nullptr);
    std::vector<Linha> out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        Linha l{};
        l.id = sqlite3_column_int(s, 0);
        l.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
        l.valor = Currency::fromDouble(sqlite3_column_double(s, 2));
        l.dt = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))), Qt::ISODate);
        l.qtd = sqlite3_column_double(s, 4);
        out.push_back(std::move(l));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// ---- benchmarks ----

QString FileOf(DriverKind k) { return k == DriverKind::Firebird ? "bench.fdb" : "bench.db3"; }

void Insert(benchmark::State& state, DriverKind kind, bool raw)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto c = Open(kind, FileOf(kind));
            Recreate(*c);
            if (!raw) {
                state.ResumeTiming();
                LayerInsert(*c);
                state.PauseTiming();
            }
        }
        if (raw) {
            state.ResumeTiming();
            if (kind == DriverKind::Firebird)
                FbRawInsert(Dir().filePath(FileOf(kind)));
            else
                SqliteRawInsert(Dir().filePath(FileOf(kind)));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Read(benchmark::State& state, DriverKind kind, bool raw)
{
    const QString file = (kind == DriverKind::Firebird ? "read.fdb" : "read.db3");
    {
        auto c = Open(kind, file);
        if (!c->TableExists("T")) {
            Recreate(*c);
            LayerInsert(*c);
        }
    }
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<Linha> out;
        if (raw)
            out = kind == DriverKind::Firebird ? FbRawRead(Dir().filePath(file)) : SqliteRawRead(Dir().filePath(file));
        else {
            auto c = Open(kind, file);
            out = LayerRead(*c);
        }
        rows = out.size();
        benchmark::DoNotOptimize(out);
    }
    if (rows != size_t(kRows))
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK_CAPTURE(Insert, FirebirdLayer, DriverKind::Firebird, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Insert, FirebirdRaw, DriverKind::Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Insert, SQLiteLayer, DriverKind::SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Insert, SQLiteRaw, DriverKind::SQLite, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Read, FirebirdLayer, DriverKind::Firebird, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Read, FirebirdRaw, DriverKind::Firebird, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Read, SQLiteLayer, DriverKind::SQLite, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Read, SQLiteRaw, DriverKind::SQLite, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
