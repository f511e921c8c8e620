/*
 * Checks the database layer against real engines: what is bound through a Query must come back
 * unchanged through another Query, and transactions, keys and errors must behave alike. The
 * BothDrivers tests run once for each configured engine on the fixture's `conn`, branching or
 * skipping where Firebird and SQLite differ. The FirebirdConnection tests build their own embedded
 * database in a temporary folder, and the SqliteLocal tests cover values that SQLite stores by
 * their own type and not by the column's. A typical test creates its table, reuses one prepared
 * statement with fresh parameters, then reads the rows back.
 */
#include "DriverCases.h"
#include "db/EsperaBloqueio.h"
#include "db/GrupoGravacoes.h"
#include "db/Query.h"
#include <set>
#include <tuple>
#include <thread>

using namespace orlavo;
using namespace orlavo::db;
using orlavo::test::BothDrivers;

namespace {

TEST_P(BothDrivers, AccentedPortugueseTextRoundTrips)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), OBS CHAR(10))");
    const QString text = QStringLiteral("Ação São João Ímã Ótica Çà ÊÕÜ ñ àé");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, NOME, OBS) VALUES (:Par0, :Par1, :Par2)");
    q.Params(0).AsInteger(1);
    q.Params(1).AsString(text);
    q.Params(2).AsString(QStringLiteral("Pão"));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);

    // The accented text is bound a second time, as a search value. A wrong conversion in just one
    // direction would find no row, even if the stored text looked right.
    Query r(conn.get());
    r.SQL().Add("SELECT NOME, OBS FROM T WHERE NOME = :Nome");
    r.ParamByName("Nome").AsString(text);
    r.Open();
    ASSERT_EQ(r.RecordCount(), 1);
    // The lower-case name must find the column NOME: field names are matched without regard to
    // case.
    EXPECT_EQ(r.FieldByName("nome").AsString(), text);
    EXPECT_EQ(r.FieldByName("OBS").AsString(), QStringLiteral("Pão"));   // CHAR padding removed
}

// Text pasted from a PDF or another system carries its accents as a letter
// and a combining mark: stored and read back it equals the composed text
// (not "JOSE? CONCEIC?A?O"), one character per accented letter, so it fits
// a column as wide as its composed length; a search with either form finds
// it. On Firebird also with LATIN1 as the client set.
TEST_P(BothDrivers, CorrigidoAcentosDecompostosGravadosComoCompostos)
{
    const QString composto = QStringLiteral("JOSÉ CONCEIÇÃO");
    const QString decomposto = composto.normalized(QString::NormalizationForm_D);
    // These two checks prove that the sample really differs. The composed text has 14 characters;
    // its decomposed form has 17, as É, Ç and Ã each become a letter and a mark.
    ASSERT_NE(decomposto, composto);
    ASSERT_GT(decomposto.size(), composto.size());
    std::vector<std::unique_ptr<Connection>> conexoes;
    // The fixture's connection is moved into the list so that one loop serves both character sets.
    // Until it is moved back at the end, `conn` is null.
    conexoes.push_back(std::move(conn));
    if (IsFirebird() && !OnServer()) conexoes.push_back(OpenFirebird(QStringLiteral("test.fdb"), QStringLiteral("LATIN1")));
    // The table is created through the first connection alone, and the second one uses it too.
    // With room for 14 characters, a decomposed text bound as it stands would not fit on Firebird.
    conexoes.front()->ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(%1))")
                                        .arg(composto.size()));
    // The counter runs on across the connections because they share the table: the first writes
    // rows 1 and 2, a second one rows 3 and 4.
    int id = 0;
    for (auto& c : conexoes) {
        SCOPED_TRACE(c->Params().CharSet.toStdString());
        for (const QString& texto : {decomposto, composto}) {
            Query q(c.get());
            q.SQL().Add("INSERT INTO T (ID, NOME) VALUES (:Par0, :Par1)");
            q.Params(0).AsInteger(++id);
            q.Params(1).AsString(texto);
            q.ExecSQL();
            Query r(c.get());
            r.SQL().Add("SELECT NOME FROM T WHERE ID = :Par0 AND NOME = :Par1");
            r.Params(0).AsInteger(id);
            // The search uses the decomposed form even for the row that was written composed, so
            // the search value has to be composed as well.
            r.Params(1).AsString(decomposto);
            r.Open();
            ASSERT_EQ(r.RecordCount(), 1);
            EXPECT_EQ(r.FieldByName("NOME").AsString(), composto);
        }
    }
    // Hands the connection back to the fixture, which owns it.
    conn = std::move(conexoes.front());
}

// One insert run again and again binds each text into the room of the one
// before: texts of every UTF-8 width, longer and shorter than the last, and
// a date in a slot that held a text, are stored as exactly their own bytes.
TEST_P(BothDrivers, TextosDeCadaLarguraNumaSentencaReusadaGravamSeusPropriosBytes)
{
    if (IsFirebird())
        GTEST_SKIP() << "the bytes checked are SQLite's UTF-8 text";
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), X VARCHAR(20))");
    struct Caso {
        QString texto;
        const char* hex;   // its UTF-8 bytes
    };
    // The order matters: 27 bytes, then 3, then none, then growing again. If the length of an
    // earlier text survived, "Ana" would carry the tail of the first name. For the empty text,
    // SQLite's hex() gives an empty string for NULL as well, so that row proves only that no old
    // bytes remain.
    const Caso casos[] = {
        {QStringLiteral("Cliente São João da Silva"), "436C69656E74652053C3A36F204A6FC3A36F2064612053696C7661"},
        {QStringLiteral("Ana"), "416E61"},
        {QString(), ""},
        {QString::fromUtf16(u"Łʼç"), "C581CABCC3A7"},   // below U+0300: two bytes each
        {QString::fromUtf16(u"AΩ€"), "41CEA9E282AC"},       // above it: two and three bytes
        {QString::fromUtf16(u"😀 ok"), "F09F9880206F6B"},     // a pair of surrogates: four bytes
        {QString::fromUtf16(u"é"), "C3A9"},                     // composed first
        {QStringLiteral("Z"), "5A"},
    };
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, NOME, X) VALUES (:Par0, :Par1, :Par2)");
    int id = 0;
    for (const Caso& c : casos) {
        q.Params(0).AsInteger(++id);
        q.Params(1).AsString(c.texto);
        // Odd rows bind a text of 19 letters and even rows a date, so this slot changes its type
        // at each run and must not keep anything of the other kind.
        if (id % 2)
            q.Params(2).AsString(QStringLiteral("um texto mais longo"));
        else
            q.Params(2).AsDate(QDate(2024, 2, 29));
        q.ExecSQL();
    }
    Query r(conn.get());
    r.SQL().Add("SELECT ID, hex(NOME) AS H, X FROM T ORDER BY ID");
    r.Open();
    ASSERT_EQ(r.RecordCount(), int(std::size(casos)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(r.FieldByName("ID").AsInteger());
        EXPECT_EQ(r.FieldByName("H").AsString(), QString::fromLatin1(c.hex));
        // X is declared VARCHAR, so the date comes back as the raw stored text "2024-02-29". In a
        // DATE column the same day reads as "29/02/2024".
        EXPECT_EQ(r.FieldByName("X").AsString(),
                  r.FieldByName("ID").AsInteger() % 2 ? QStringLiteral("um texto mais longo") : QStringLiteral("2024-02-29"));
        r.Next();
    }
}

TEST_P(BothDrivers, ExactDecimalsRoundTrip)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, A NUMERIC(18,4), B NUMERIC(15,2), C DECIMAL(9,3))");
    struct Case { int id; const char* a; const char* b; const char* c; };
    // The third row fills the columns: 9999999999999,99 uses the fifteen digits of NUMERIC(15,2)
    // and -999999,999 the nine of DECIMAL(9,3). Values such as 0,1 have no exact binary form, so a
    // careless trip through a double would show up here.
    const Case cases[] = {
        {1, "12,3456", "12,34", "1,005"},
        {2, "-0,0001", "-0,01", "0,001"},
        {3, "922337203,6854", "9999999999999,99", "-999999,999"},
        {4, "0,1", "0,10", "0,3"},
    };
    Query ins(conn.get());
    ins.SQL().Add("INSERT INTO T (ID, A, B, C) VALUES (:Par0, :Par1, :Par2, :Par3)");
    for (const Case& c : cases) {
        ins.Params(0).AsInteger(c.id);
        ins.Params(1).AsCurrency(*Currency::parse(c.a));
        ins.Params(2).AsCurrency(*Currency::parse(c.b));
        ins.Params(3).AsCurrency(*Currency::parse(c.c));
        ins.ExecSQL();
    }
    Query q(conn.get());
    q.SQL().Add("SELECT * FROM T ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(q.FieldByName("A").AsCurrency(), *Currency::parse(c.a));
        EXPECT_EQ(q.FieldByName("B").AsCurrency(), *Currency::parse(c.b));
        EXPECT_EQ(q.FieldByName("C").AsCurrency(), *Currency::parse(c.c));
        // The type must come out as Decimal on both engines, even though SQLite has no decimal
        // storage of its own.
        EXPECT_EQ(q.FieldByName("A").DataType(), FieldType::Decimal);
        q.Next();
    }
    q.First();
    // raw() counts ten-thousandths, so 12,3456 is the integer 123456. Comparing integers rules out
    // a tolerance hidden in the comparison.
    EXPECT_EQ(q.FieldByName("A").AsCurrency().raw(), 123456);   // 12.3456 exactly
    EXPECT_EQ(q.FieldByName("A").AsString(), QStringLiteral("12,3456"));
}

// SQLite keeps a NUMERIC value as a REAL: it reads back as the number its
// fifteen-digit text gives, brought to four decimals with halves to even.
TEST_P(BothDrivers, RealsInANumericColumnReadAsTheirText)
{
    if (IsFirebird())
        GTEST_SKIP() << "Firebird keeps NUMERIC values as scaled integers";
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, A NUMERIC(18,4))");
    struct Case {
        const char* real;
        int64_t raw;   // ten-thousandths
    };
    // Rounding goes by the decimal text and not by the binary value: 0.00015 is 1.5
    // ten-thousandths and goes to 2, 0.00025 is 2.5 and also goes to 2, 0.00005 is 0.5 and goes to
    // 0. The sixteen-digit case first becomes 123456789012.346 as text, hence the 60 at the end of
    // its raw value.
    const Case cases[] = {
        {"1234.5678", 12345678},
        {"-0.0001", -1},
        {"0.1 + 0.2", 3000},                        // 0.30000000000000004 prints as 0.3
        {"0.00005", 0},                             // half of the last place: to even
        {"0.00015", 2},
        {"0.00025", 2},
        {"-0.00015", -2},
        {"99999999999.9999", 999999999999999},      // fifteen digits
        {"123456789012.3456", 1234567890123460},    // sixteen: the text keeps fifteen
        {"1.0e-300", 0},
    };
    int id = 0;
    // The number is written into the SQL, so no parameter binding takes part. The samples all have
    // a fraction, since NUMERIC affinity would store a whole REAL as an integer and the typeof
    // check below would fail.
    for (const Case& c : cases)
        conn->ExecuteDirect(QStringLiteral("INSERT INTO T (ID, A) VALUES (%1, CAST(%2 AS REAL))").arg(++id).arg(c.real));
    Query q(conn.get());
    q.SQL().Add("SELECT A, typeof(A) AS TIPO FROM T ORDER BY ID");
    q.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real);
        EXPECT_EQ(q.FieldByName("TIPO").AsString(), QStringLiteral("real"));
        EXPECT_EQ(q.FieldByName("A").AsCurrency().raw(), c.raw);
        q.Next();
    }
}

TEST_P(BothDrivers, InsertReturningGivesTheStoredKey)
{
    conn->ExecuteDirect("CREATE TABLE T (" + AutoKey() + ", NOME VARCHAR(20))");
    Query q(conn.get());
    int64_t keys[3];
    for (int i = 0; i < 3; ++i) {
        // The text is cleared and built again on each pass, so the parameter also has to be found
        // again in the new statement.
        q.SQL().Clear();
        q.SQL().Add("INSERT INTO T (NOME) VALUES (:Nome)");
        q.SQL().Add("RETURNING ID");
        q.ParamByName("Nome").AsString(QStringLiteral("n%1").arg(i));
        q.ExecSQL();
        // ExecSQL leaves the RETURNING row readable through the fields, with no Open.
        keys[i] = q.FieldByName("ID").AsLargeInt();
    }
    EXPECT_LT(keys[0], keys[1]);
    EXPECT_LT(keys[1], keys[2]);
    // Reading back the middle key shows that a returned key belongs to its own row and is not
    // merely a growing number.
    Query r(conn.get());
    r.SQL().Add("SELECT NOME FROM T WHERE ID = :Par0");
    r.Params(0).AsLargeInt(keys[1]);
    r.Open();
    EXPECT_EQ(r.FieldByName("NOME").AsString(), "n1");
}

TEST_P(BothDrivers, RolledBackTransactionLeavesNothing)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    conn->StartTransaction();
    EXPECT_TRUE(conn->InTransaction());
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID) VALUES (:Par0)");
    // One prepared statement runs three times inside the open transaction, so the rollback must
    // undo several executions and not just the last.
    for (int i = 1; i <= 3; ++i) {
        q.Params(0).AsInteger(i);
        q.ExecSQL();
    }
    conn->Rollback();
    EXPECT_FALSE(conn->InTransaction());
    Query c(conn.get());
    c.SQL().Add("SELECT COUNT(*) AS N FROM T");
    c.Open();
    EXPECT_EQ(c.FieldByName("N").AsInteger(), 0);
}

TEST_P(BothDrivers, RollbackToSavepointUndoesOnlyWhatCameAfterIt)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    // A savepoint lives inside a transaction; asking for one outside is refused and not silently
    // ignored.
    EXPECT_THROW(conn->Savepoint("P"), DbError);   // no open transaction
    conn->StartTransaction();
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (1)");
    conn->Savepoint("P");
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (2)");
    // Going back to a savepoint undoes row 2 but leaves the savepoint itself in place, so it is
    // released before the name P is used again for row 3.
    conn->RollbackToSavepoint("P");
    conn->ReleaseSavepoint("P");
    conn->Savepoint("P");
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (3)");
    conn->ReleaseSavepoint("P");
    conn->Commit();
    Query c(conn.get());
    // Two counts are needed: this one shows that rows 1 and 3 are there, and the total of 2 below
    // shows that row 2 is not.
    c.SQL().Add("SELECT COUNT(*) FROM T WHERE ID IN (1, 3)");
    c.Open();
    EXPECT_EQ(c.Fields(0).AsInteger(), 2);
    Query n(conn.get());
    n.SQL().Add("SELECT COUNT(*) FROM T");
    n.Open();
    EXPECT_EQ(n.Fields(0).AsInteger(), 2);
}

TEST_P(BothDrivers, GrupoComUnidadeQueFalhaConfirmaAsAnterioresEDesfazSoEla)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    // The group is given the connections it manages. Its units run inside a transaction that the
    // group opens and closes, so the writes here start none themselves.
    GrupoGravacoes grupo({conn.get()});
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID) VALUES (:Par0)");
    const auto gravar = [&](int id) {
        q.Params(0).AsInteger(id);
        q.ExecSQL();
    };
    for (int i = 1; i <= 4; ++i) grupo.Unidade([&] { gravar(i); });
    // Unit five writes row 5 and then fails on the existing key 1. Row 5 must go, rows 1 to 4 must
    // be committed, and the error must still reach the caller.
    EXPECT_THROW(grupo.Unidade([&] {
        gravar(5);
        gravar(1);   // the key exists: the unit fails after its first write
    }),
                 DbError);
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(grupo.Confirmadas(), 4);
    // A second connection sees just what was committed. A count of 4 with a highest ID of 4
    // excludes both a lost earlier unit and a leftover row 5.
    auto outra = Second();
    Query c(outra.get());
    c.SQL().Add("SELECT COUNT(*), MAX(ID) FROM T");
    c.Open();
    EXPECT_EQ(c.Fields(0).AsInteger(), 4);
    EXPECT_EQ(c.Fields(1).AsInteger(), 4);
    // The next unit opens a new group.
    grupo.Unidade([&] { gravar(6); });
    // Unit 6 is still pending until this call; the total then goes from 4 to 5, because the failed
    // unit is not counted.
    grupo.Confirmar();
    EXPECT_EQ(grupo.Confirmadas(), 5);
}

TEST_P(BothDrivers, AutocommitIsSeenByAnotherConnectionAndCommitPublishes)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    auto other = Second();
    // A new Query is opened for each count, so the number comes from the database at that moment
    // and not from rows fetched earlier.
    auto count = [&](Connection& c) {
        Query q(&c);
        q.SQL().Add("SELECT COUNT(*) AS N FROM T");
        q.Open();
        return q.FieldByName("N").AsInteger();
    };
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (1)");
    EXPECT_EQ(count(*other), 1);
    conn->StartTransaction();
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (2)");
    // The middle state is asserted on Firebird alone; for SQLite the test says nothing about row 2
    // before the commit.
    if (IsFirebird()) {
        EXPECT_EQ(count(*other), 1);   // read committed: not yet visible
    }
    conn->Commit();
    EXPECT_EQ(count(*other), 2);
}

TEST_P(BothDrivers, TwoConnectionsInsertingGetDifferentKeys)
{
    conn->ExecuteDirect("CREATE TABLE T (" + AutoKey() + ", ORIGEM VARCHAR(10))");
    auto other = Second();
    // Two statements on two connections take turns, so a key drawn by one must never be handed to
    // the other. The set's insert reports false in `.second` for a key seen before.
    Query a(conn.get()), b(other.get());
    for (Query* q : {&a, &b}) {
        q->SQL().Add("INSERT INTO T (ORIGEM) VALUES (:Par0) RETURNING ID");
    }
    std::set<int64_t> keys;
    for (int i = 0; i < 5; ++i) {
        a.Params(0).AsString("a");
        a.ExecSQL();
        b.Params(0).AsString("b");
        b.ExecSQL();
        EXPECT_TRUE(keys.insert(a.FieldByName("ID").AsLargeInt()).second);
        EXPECT_TRUE(keys.insert(b.FieldByName("ID").AsLargeInt()).second);
    }
    // Each key is the one of its own stored row.
    Query chk(conn.get());
    chk.SQL().Add("SELECT ORIGEM FROM T WHERE ID = :Par0");
    // b was the last to insert, yet a's field must still hold the key of a's own last row.
    chk.Params(0).AsLargeInt(a.FieldByName("ID").AsLargeInt());
    chk.Open();
    EXPECT_EQ(chk.FieldByName("ORIGEM").AsString(), "a");
}

TEST_P(BothDrivers, ConcurrentWritersEachGetTheKeyOfTheirOwnRow)
{
    conn->ExecuteDirect("CREATE TABLE T (" + AutoKey() + ", ORIGEM VARCHAR(10), SEQ INTEGER)");
    constexpr int kPerWriter = 40;
    // Each thread gets a connection of its own, opened here before it starts; `conn` stays with
    // the main thread for the checks.
    std::vector<std::unique_ptr<Connection>> conns;
    conns.push_back(Second());
    conns.push_back(Second());
    // Both lists have their two slots before the threads start, and each writer touches just its
    // own slot, so they need no lock.
    std::vector<std::vector<std::pair<int64_t, int>>> got(2);
    std::vector<std::string> errors(2);
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        // `w` is captured by value because the loop changes it while the thread runs; the shared
        // containers are captured by reference and outlive the threads.
        writers.emplace_back([&, w] {
            try {
                Query q(conns[size_t(w)].get());
                q.SQL().Add("INSERT INTO T (ORIGEM, SEQ) VALUES (:Par0, :Par1) RETURNING ID");
                for (int i = 0; i < kPerWriter; ++i) {
                    q.Params(0).AsString(QStringLiteral("w%1").arg(w));
                    q.Params(1).AsInteger(i);
                    q.ExecSQL();
                    got[size_t(w)].emplace_back(q.FieldByName("ID").AsLargeInt(), i);
                }
            } catch (const std::exception& e) {
                // An exception that left a thread would end the whole program, so its text is kept
                // and checked after the join.
                errors[size_t(w)] = e.what();
            }
        });
    }
    // The joins come before any read of `got` or `errors`; until then the writers may still be
    // filling them.
    for (auto& t : writers)
        t.join();
    ASSERT_EQ(errors, (std::vector<std::string>{"", ""}));
    std::set<int64_t> keys;
    Query chk(conn.get());
    chk.SQL().Add("SELECT ORIGEM, SEQ FROM T WHERE ID = :Par0");
    for (int w = 0; w < 2; ++w)
        for (auto [id, seq] : got[size_t(w)]) {
            EXPECT_TRUE(keys.insert(id).second) << id;
            // The same query is closed, given the next key and opened again, so that each lookup
            // runs with its own parameter.
            chk.Close();
            chk.Params(0).AsLargeInt(id);
            chk.Open();
            EXPECT_EQ(chk.FieldByName("ORIGEM").AsString(), QStringLiteral("w%1").arg(w));
            EXPECT_EQ(chk.FieldByName("SEQ").AsInteger(), seq);
        }
    EXPECT_EQ(keys.size(), size_t(2 * kPerWriter));
}

TEST_P(BothDrivers, PositionalAndNamedParametersBindTheRightValues)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), VALOR NUMERIC(15,2), "
                        "DT DATE, HORA TIME, QUANDO TIMESTAMP, PRECO DOUBLE PRECISION, GRANDE BIGINT)");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, NOME, VALOR, DT, HORA, QUANDO, PRECO, GRANDE)");
    // Parameters are numbered by first appearance: Par0, Par1, Par2, Dt, Hora, Quando, Preco. With
    // :Par0 bound to 7, ID gets 7 and GRANDE gets 7000000000, which is too large for 32 bits.
    q.SQL().Add("VALUES (:Par0, :Par1, :Par2, :Dt, :Hora, :Quando, :Preco, :Par0 * 1000000000)");
    EXPECT_EQ(q.ParamCount(), 7);   // :Par0 twice is one parameter
    q.Params(0).AsInteger(7);
    q.Params(1).AsString("sete");
    q.Params(2).AsCurrency(*Currency::parse("1.234,56"));
    // Parameter names ignore case: "dt" finds :Dt and "HORA" finds :Hora.
    q.ParamByName("dt").AsDate(QDate(2024, 2, 29));
    q.ParamByName("HORA").AsTime(QTime(13, 45, 10));
    q.ParamByName("Quando").AsDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    q.ParamByName("Preco").AsFloat(2.5);
    q.ExecSQL();
    // Just the first two parameters change for the second run; the others keep the values bound
    // before.
    q.Params(0).AsInteger(8);
    q.Params(1).Clear();   // NULL
    q.ExecSQL();

    Query r(conn.get());
    r.SQL().Add("SELECT * FROM T WHERE ID = :Par0 OR NOME = :Par1 ORDER BY ID");
    r.Params(0).AsInteger(8);
    r.Params(1).AsString("sete");
    r.Open();
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.FieldByName("ID").AsInteger(), 7);
    EXPECT_EQ(r.FieldByName("NOME").AsString(), "sete");
    EXPECT_EQ(r.FieldByName("VALOR").AsCurrency(), Currency::fromCents(123456));
    EXPECT_EQ(r.FieldByName("DT").AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r.FieldByName("DT").AsString(), "29/02/2024");
    EXPECT_EQ(r.FieldByName("HORA").AsTime(), QTime(13, 45, 10));
    EXPECT_EQ(r.FieldByName("QUANDO").AsDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    EXPECT_DOUBLE_EQ(r.FieldByName("PRECO").AsFloat(), 2.5);
    EXPECT_EQ(r.FieldByName("GRANDE").AsLargeInt(), 7000000000LL);
    r.Next();
    EXPECT_EQ(r.FieldByName("ID").AsInteger(), 8);
    // AsString gives an empty text for NULL, so IsNull is the way to tell the two apart.
    EXPECT_TRUE(r.FieldByName("NOME").IsNull());
    EXPECT_EQ(r.FieldByName("NOME").AsString(), "");
}

// Firebird checks each parameter against its column: text up to the
// column's length and whole numbers in its range are stored, one more
// letter or one past the range is refused, and the statement goes on
// serving the values that fit after a refusal.
TEST_P(BothDrivers, ParametersAtTheEdgesOfTheirColumnsAreStoredOrRefused)
{
    if (!IsFirebird())
        GTEST_SKIP() << "SQLite keeps text of any length and integers of 64 bits in any column";
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5), N SMALLINT)");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, NOME, N) VALUES (:Par0, :Par1, :Par2)");
    struct Caso { long long id; QString nome; long long n; bool gravado; };
    // The limit counts characters and not bytes: "ação" and "Ğİş" take six UTF-8 bytes each and
    // still fit VARCHAR(5). The ID 2147483647 comes twice: had the refused row been stored after
    // all, the last one would fail on its key.
    const Caso casos[] = {
        {1, QStringLiteral("cinco"), 7, true},
        {2, QStringLiteral("seis l"), 7, false},                     // one letter past VARCHAR(5)
        {3, QStringLiteral("ação"), -32768, true},
        {4, QStringLiteral("Ğİş"), 32767, true},
        {3000000000LL, QStringLiteral("x"), 1, false},                // past INTEGER
        {-2147483648LL, QStringLiteral(""), 1, true},
        {2147483647LL, QStringLiteral("y"), 32768, false},            // past SMALLINT
        {2147483647LL, QStringLiteral("fim"), 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Whole numbers are bound as 64 bits so that 3000000000 reaches the driver intact and is
        // refused there, not cut to 32 bits on the way.
        q.Params(0).AsLargeInt(c.id);
        q.Params(1).AsString(c.nome);
        q.Params(2).AsLargeInt(c.n);
        if (c.gravado)
            EXPECT_NO_THROW(q.ExecSQL());
        else
            EXPECT_THROW(q.ExecSQL(), DbError);
    }
    Query r(conn.get());
    r.SQL().Add("SELECT ID, NOME, N FROM T ORDER BY ID");
    r.Open();
    std::vector<std::tuple<long long, QString, long long>> lidos;
    for (; !r.Eof(); r.Next())
        lidos.emplace_back(r.FieldByName("ID").AsLargeInt(), r.FieldByName("NOME").AsString(), r.FieldByName("N").AsLargeInt());
    // Five of the eight rows remain, in ID order, so the smallest INTEGER comes first. Its empty
    // text compares equal to QString().
    const std::vector<std::tuple<long long, QString, long long>> esperado = {
        {-2147483648LL, QString(), 1}, {1, QStringLiteral("cinco"), 7}, {3, QStringLiteral("ação"), -32768},
        {4, QStringLiteral("Ğİş"), 32767}, {2147483647LL, QStringLiteral("fim"), 0}};
    EXPECT_EQ(lidos, esperado);
}

TEST_P(BothDrivers, BadSqlRaisesWithTheDriversMessage)
{
    Query q(conn.get());
    q.SQL().Add("SELEC * FROM NADA");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const DbError& e) {
        const QString msg = e.message();
        EXPECT_FALSE(msg.isEmpty());
        // The wording comes from the engine itself, so each one is looked for by its own phrase.
        // If it differs, the full message is printed.
        EXPECT_TRUE(msg.contains(IsFirebird() ? "Token unknown" : "syntax error", Qt::CaseInsensitive)) << e.what();
        EXPECT_EQ(std::string(e.what()), msg.toStdString());
    }
    // The query that has just failed is used again. This time the syntax is right and the table
    // does not exist, which must raise as well.
    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM NADA");
    EXPECT_THROW(q.Open(), DbError);
}

TEST_P(BothDrivers, MetadataKnowsTablesAndColumns)
{
    // The names are written in mixed case without quotes. Firebird keeps them in upper case and
    // SQLite as written, so the lookups below must ignore case to agree on both.
    conn->ExecuteDirect("CREATE TABLE CadEmpresas (CODEMPRESA INTEGER NOT NULL PRIMARY KEY, SepararMensal CHAR(1))");
    EXPECT_TRUE(conn->TableExists("cadempresas"));
    EXPECT_FALSE(conn->TableExists("CadNada"));
    EXPECT_TRUE(conn->HasColumn("CADEMPRESAS", "separarmensal"));
    EXPECT_FALSE(conn->HasColumn("CadEmpresas", "Outra"));
    EXPECT_EQ(conn->PrimaryKey("CadEmpresas"), QStringList{"CODEMPRESA"});
}

TEST_P(BothDrivers, BlobsAndMemosRoundTrip)
{
    conn->ExecuteDirect(IsFirebird()
        ? "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY)"
        : "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT MEMO, BIN BLOB)");
    // Steps of 7 run through all 256 byte values, zero included, as 7 and 256 share no factor. A
    // value cut at a zero byte or treated as text would differ.
    QByteArray bin(100000, '\0');
    for (int i = 0; i < bin.size(); ++i)
        bin[i] = char(i * 7);
    // 17 characters repeated 3000 times make 51000, more than a Firebird VARCHAR can hold, so the
    // text has to travel as a blob.
    const QString memo = QStringLiteral("Observação longa ").repeated(3000);
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, TXT, BIN) VALUES (1, :T, :B)");
    q.ParamByName("T").AsMemo(memo);
    q.ParamByName("B").AsBlob(bin);
    q.ExecSQL();
    Query r(conn.get());
    r.SQL().Add("SELECT * FROM T");
    r.Open();
    EXPECT_EQ(r.FieldByName("TXT").DataType(), FieldType::Memo);
    EXPECT_EQ(r.FieldByName("TXT").AsString(), memo);
    EXPECT_EQ(r.FieldByName("BIN").AsBytes(), bin);
    EXPECT_EQ(r.FieldByName("TXT").DisplayText(), "(MEMO)");
    // The handler changes only what DisplayText shows; AsString gave the full memo without it. It
    // is set on one FieldByName call and works on the next, so both calls must reach the same
    // field object.
    r.FieldByName("TXT").OnGetText = [](const Field& f) { return f.AsString(); };
    EXPECT_EQ(r.FieldByName("TXT").DisplayText(), memo);
}

TEST_P(BothDrivers, QueryPreparedOnceRunsAgainAfterReconnect)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    conn->ExecuteDirect("INSERT INTO T (ID) VALUES (5)");
    Query q(conn.get());
    q.SQL().Add("SELECT ID FROM T");
    q.Open();
    q.Close();
    // Disconnecting takes away what was prepared on the connection. Opening must then fail with a
    // DbError, and after Connect the same query must work without its SQL being set again.
    conn->Disconnect();
    EXPECT_THROW(q.Open(), DbError);
    conn->Connect();
    q.Open();
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 5);
}

TEST_P(BothDrivers, BooleansRoundTrip)
{
    conn->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, FLAG BOOLEAN)");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (ID, FLAG) VALUES (:Par0, :Par1)");
    q.Params(0).AsInteger(1);
    q.Params(1).AsBoolean(true);
    q.ExecSQL();
    q.Params(0).AsInteger(2);
    q.Params(1).AsBoolean(false);
    q.ExecSQL();
    Query r(conn.get());
    r.SQL().Add("SELECT FLAG FROM T ORDER BY ID");
    r.Open();
    // SQLite has no boolean storage, so there the type has to come from the declared column and
    // not from the stored value.
    EXPECT_EQ(r.FieldByName("FLAG").DataType(), FieldType::Boolean);
    EXPECT_TRUE(r.FieldByName("FLAG").AsBoolean());
    r.Next();
    EXPECT_FALSE(r.FieldByName("FLAG").AsBoolean());
}

// A TEST_P runs only through an instantiation: this one runs the tests above for each engine in
// AllEngines, and DriverName labels them in the results.
INSTANTIATE_TEST_SUITE_P(Db, BothDrivers, orlavo::test::AllEngines(),
                         orlavo::test::DriverName);

TEST(FirebirdConnection, ReadsGeneratorsAndReportsConnectFailures)
{
    // The folder is declared before the connections, so it is destroyed after them and no database
    // file is still open when it is removed.
    QTemporaryDir dir;
    auto conn = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("g.fdb")));
    conn->CreateDatabase();
    conn->ExecuteDirect("CREATE GENERATOR GEN_VENDAS_ID");
    // A step of 1 moves the new generator from 0 to 1. A step of 0 then reads it without moving
    // it, so it is still 1, under a lower-case name too.
    EXPECT_EQ(conn->GeneratorValue("GEN_VENDAS_ID", 1), 1);
    EXPECT_EQ(conn->GeneratorValue("gen_vendas_id", 0), 1);
    // A text that is not a plain generator name must end in a DbError.
    EXPECT_THROW(conn->GeneratorValue("x; drop table", 1), DbError);
    conn->Disconnect();

    auto missing = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("nada.fdb")));
    try {
        // Connecting must not create the file. The error has to name it, so that a wrong path can
        // be recognised from the message.
        missing->Connect();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("nada.fdb")) << e.what();
    }
}

TEST(FirebirdConnection, NoWaitTransactionMeetsAHeldRowAtOnceAndTakesItOnceFree)
{
    QTemporaryDir dir;
    auto a = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("w.fdb")));
    a->CreateDatabase();
    a->ExecuteDirect("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)");
    a->ExecuteDirect("INSERT INTO T VALUES (1, 0)");
    auto b = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("w.fdb")));
    b->Connect();

    // The update stays uncommitted, so this transaction holds the row while b tries to change it.
    a->StartTransaction();
    a->ExecuteDirect("UPDATE T SET N = 1 WHERE ID = 1");
    // This transaction does not wait for locks. In this single thread a waiting one would stand
    // still, since the commit that frees the row comes further down.
    IniciarTransacaoSemEspera(*b);
    try {
        b->ExecuteDirect("UPDATE T SET N = 2 WHERE ID = 1");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(ConflitoDeBloqueio(e)) << e.what();
        // Not after a wait: the engine tells the conflict itself.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("time-out")) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("update conflicts with concurrent update")) << e.what();
    }
    // b gives up its failed transaction before a commits, and then starts a new one that begins
    // with a's change already committed.
    b->Rollback();
    a->Commit();

    IniciarTransacaoSemEspera(*b);
    // The result is the number of rows changed: 1 shows that the row was free this time.
    EXPECT_EQ(b->ExecuteDirect("UPDATE T SET N = 2 WHERE ID = 1"), 1);
    b->Commit();
}

TEST(FirebirdConnection, TextForNumbersAndDatesIsReadInBrazilianForm)
{
    QTemporaryDir dir;
    auto conn = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("b.fdb")));
    conn->CreateDatabase();
    conn->ExecuteDirect("CREATE TABLE T (V NUMERIC(15,2), D DATE, F DOUBLE PRECISION, N INTEGER)");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T (V, D, F, N) VALUES (:Par0, :Par1, :Par2, :Par3)");
    // The four values are bound as text although no column is text. The dot groups thousands and
    // the comma marks decimals, so "1.234,56" is 123456 cents; read month first, "01/02/2024"
    // would be the 2nd of January.
    q.Params(0).AsString("1.234,56");
    q.Params(1).AsString("01/02/2024");   // 1st of February
    q.Params(2).AsString("2,5");
    q.Params(3).AsString("12");
    q.ExecSQL();
    Query r(conn.get());
    r.SQL().Add("SELECT * FROM T");
    r.Open();
    EXPECT_EQ(r.FieldByName("V").AsCurrency(), Currency::fromCents(123456));
    EXPECT_EQ(r.FieldByName("D").AsDate(), QDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(r.FieldByName("F").AsFloat(), 2.5);
    EXPECT_EQ(r.FieldByName("N").AsInteger(), 12);
}

TEST(FirebirdConnection, InvalidDateParameterBindsNull)
{
    QTemporaryDir dir;
    auto conn = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("n.fdb")));
    conn->CreateDatabase();
    conn->ExecuteDirect("CREATE TABLE T (D DATE)");
    // With exactly one row in the table the count is 1 if the parameter arrives as NULL and 0
    // otherwise.
    conn->ExecuteDirect("INSERT INTO T VALUES ('2024-02-01')");
    Query q(conn.get());
    // An empty date box gives a date that is not valid: it is bound as NULL.
    q.SQL().Add("SELECT COUNT(*) AS N FROM T WHERE CAST(:Par0 AS DATE) IS NULL");
    q.Params(0).AsDate(QDate());
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
}

TEST(FirebirdConnection, Latin1ConnectionKeepsAccents)
{
    QTemporaryDir dir;
    auto conn = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("l.fdb"), "LATIN1"));
    conn->CreateDatabase();
    conn->ExecuteDirect("CREATE TABLE T (NOME VARCHAR(30))");
    Query q(conn.get());
    q.SQL().Add("INSERT INTO T VALUES (:Par0)");
    // If UTF-8 bytes were sent here as if they were LATIN1, the same connection could still read
    // them back looking right. Reading through another character set exposes that.
    q.Params(0).AsString(QStringLiteral("Maçã"));
    q.ExecSQL();
    conn->Disconnect();
    // Read through a UTF8 connection: the server transliterates.
    auto utf = Connection::Firebird(orlavo::test::EmbeddedParams(dir.filePath("l.fdb"), "UTF8"));
    utf->Connect();
    Query r(utf.get());
    r.SQL().Add("SELECT NOME FROM T");
    r.Open();
    EXPECT_EQ(r.FieldByName("NOME").AsString(), QStringLiteral("Maçã"));
}

} // namespace

namespace {

// Gives these tests a suite of their own on the common fixture; they concern SQLite storage and
// are not repeated per engine.
class SqliteLocal : public orlavo::test::DbFixture {};

// The local work tables keep memo texts in columns declared BLOB: a text
// stored there reads back as the text, accents included, and real bytes
// stay bytes.
TEST_F(SqliteLocal, TextInABlobColumnReadsAsTextAndBytesStayBytes)
{
    auto c = NewSqlite();
    c->ExecuteDirect("CREATE TABLE L (ID INTEGER, OBS BLOB(80))");
    Query ins(c.get());
    ins.SQL().Add("INSERT INTO L (ID, OBS) VALUES (:Par0, :Par1)");
    ins.Params(0).AsInteger(1);
    ins.Params(1).AsString(QStringLiteral("ENTREGAR ATÉ AS 7H"));
    ins.ExecSQL();
    ins.Params(0).AsInteger(2);
    // C3 89 is É in UTF-8, 00 would end a C string and FF never occurs in UTF-8. The length 4 is
    // passed because counting up to the zero would stop after two bytes.
    ins.Params(1).SetValue(Value(QByteArray("\xC3\x89\x00\xFF", 4)));
    ins.ExecSQL();

    Query q(c.get());
    // SQLite records a type with each value, so one column can hold a text and a blob. Row 1 must
    // be read by its stored type and not by the declared BLOB.
    q.SQL().Add("SELECT OBS FROM L ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName("OBS").AsString(), QStringLiteral("ENTREGAR ATÉ AS 7H"));
    q.Next();
    EXPECT_EQ(q.FieldByName("OBS").AsValue().toBytes(), QByteArray("\xC3\x89\x00\xFF", 4));
}

// A DATE column holds the "yyyy-MM-dd" text the driver writes; what another
// program left there is read as before: a date in another form as that date,
// a text that is no date as the text.
TEST_F(SqliteLocal, DateColumnTextsReadAsDatesOrStayTexts)
{
    struct Caso { const char* guardado; QDate data; const char* texto; };
    // A null `texto` means that a date is expected. The last three have ten characters like
    // "yyyy-MM-dd", so length alone cannot decide: 2024-02-30 has the right form but no such day
    // exists, and the other two break the form itself.
    const Caso casos[] = {
        {"2024-03-05", QDate(2024, 3, 5), nullptr},
        {"0001-01-01", QDate(1, 1, 1), nullptr},
        {"9999-12-31", QDate(9999, 12, 31), nullptr},
        {"05/03/2024", QDate(2024, 3, 5), nullptr},
        {" 2024-03-05", QDate(2024, 3, 5), nullptr},
        {"2024-02-30", {}, "2024-02-30"},
        {"2024-3-05x", {}, "2024-3-05x"},
        {"20240305AB", {}, "20240305AB"},
    };
    auto c = NewSqlite();
    c->ExecuteDirect("CREATE TABLE D (ID INTEGER, DT DATE)");
    // The texts are written straight into the SQL, because the driver's own binding would only
    // write its own form.
    for (size_t i = 0; i < std::size(casos); ++i)
        c->ExecuteDirect(QStringLiteral("INSERT INTO D VALUES (%1, '%2')").arg(i).arg(casos[i].guardado));
    Query q(c.get());
    q.SQL().Add("SELECT DT FROM D ORDER BY ID");
    q.Open();
    for (const Caso& caso : casos) {
        ASSERT_FALSE(q.Eof()) << caso.guardado;
        const Value v = q.Fields(0).AsValue();
        if (caso.texto) {
            EXPECT_EQ(v.toString(), QString::fromLatin1(caso.texto)) << caso.guardado;
        } else {
            EXPECT_EQ(q.Fields(0).AsDate(), caso.data) << caso.guardado;
        }
        q.Next();
    }
}

// One prepared insert run again and again with texts of every length, values
// and dates, and with fewer values than placeholders: each row keeps its own
// values and a placeholder left without one is stored as NULL.
TEST_F(SqliteLocal, ParametrosReligadosACadaExecucaoGuardamOsValoresDaPropriaLinha)
{
    auto c = NewSqlite();
    c->ExecuteDirect("CREATE TABLE P (ID INTEGER, NOME VARCHAR(40), VALOR NUMERIC(18,4), DT DATE)");
    struct Caso { int id; const char* nome; const char* valor; QDate dt; };
    // Short names follow long ones, so leftovers would show. NUMERIC affinity stores the 7 as an
    // integer and the fractional amounts as REAL; both must read back as exact amounts.
    const Caso casos[] = {
        {1, "Cliente São João com um nome comprido", "1234,5678", QDate(2024, 1, 31)},
        {2, "Zé", "0,01", QDate(2000, 2, 29)},
        {3, "", "-98765,4321", QDate(1999, 12, 31)},
        {4, "Açúcar e Maçã", "7", QDate(2024, 3, 1)},
    };
    Query ins(c.get());
    ins.SQL().Add("INSERT INTO P VALUES (:Par0, :Par1, :Par2, :Par3)");
    for (const Caso& caso : casos) {
        ins.Params(0).AsInteger(caso.id);
        ins.Params(1).AsString(QString::fromUtf8(caso.nome));
        ins.Params(2).AsCurrency(*Currency::parse(caso.valor));
        ins.Params(3).AsDate(caso.dt);
        ins.ExecSQL();
    }
    // Then without a value and without a date: NULL, not the last row's.
    ins.Params(0).AsInteger(5);
    ins.Params(1).AsString(QStringLiteral("sem data"));
    // An empty Value must replace what row 4 left in the slot; otherwise row 5 would repeat 7 and
    // 2024-03-01.
    ins.Params(2).SetValue(Value());
    ins.Params(3).SetValue(Value());
    ins.ExecSQL();

    Query q(c.get());
    q.SQL().Add("SELECT ID, NOME, VALOR, DT FROM P ORDER BY ID");
    q.Open();
    for (const Caso& caso : casos) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Fields(0).AsInteger(), caso.id);
        EXPECT_EQ(q.Fields(1).AsString(), QString::fromUtf8(caso.nome)) << caso.id;
        EXPECT_EQ(q.Fields(2).AsCurrency(), *Currency::parse(caso.valor)) << caso.id;
        EXPECT_EQ(q.Fields(3).AsDate(), caso.dt) << caso.id;
        q.Next();
    }
    // The loop has moved past the four cases, so the cursor now stands on row 5.
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 5);
    EXPECT_EQ(q.Fields(1).AsString(), "sem data");
    EXPECT_TRUE(q.Fields(2).IsNull());
    EXPECT_TRUE(q.Fields(3).IsNull());
}

} // namespace
