/*
 * Runs queries and tables against a real database on each engine, editing through the dataset and
 * then reading the rows back with a separate query. The fixture creates CLI with three rows before
 * each test, and many expectations depend on their keys and order. The tests follow an edit from
 * the row buffer to the database: directly on Post, or held until ApplyUpdates when CachedUpdates
 * is on. Some use a second connection to change rows behind the dataset's back, to check which
 * columns a post writes and how it finds its row.
 */
#include "DriverCases.h"
#include "db/Table.h"

using namespace orlavo;
using namespace orlavo::db;

namespace {

class Editing : public orlavo::test::BothDrivers {
protected:
    // The base SetUp must run first because it provides conn. The rows get keys 1 Carlos, 2 Ana
    // and 3 Bruno, an order that is deliberately different from the alphabetical one; tests use
    // these numbers directly. SALDO 10 is 1000 cents, and ATIVO is left out so that its default
    // applies.
    void SetUp() override
    {
        BothDrivers::SetUp();
        conn->ExecuteDirect("CREATE TABLE CLI (" + AutoKey() + ", NOME VARCHAR(40), SALDO NUMERIC(15,2), ATIVO CHAR(1) DEFAULT 'S')");
        for (const char* n : {"Carlos", "Ana", "Bruno"})
            conn->ExecuteDirect(QStringLiteral("INSERT INTO CLI (NOME, SALDO) VALUES ('%1', 10)").arg(n));
    }
    // Reads through its own Query, so it shows what the database holds and not the buffer of the
    // dataset under test. The argument is pasted in as SQL and must bring its own WHERE; ordering
    // by ID gives insertion order.
    QStringList Names(const QString& where = {})
    {
        Query q(conn.get());
        q.SQL().Add("SELECT NOME FROM CLI " + where + " ORDER BY ID");
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("NOME").AsString();
        return out;
    }
};

TEST_P(Editing, CursorWalksAndLocates)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli order by nome");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Ana");
    q.Next();
    q.Next();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Carlos");
    // Moving past the last row sets Eof but leaves the cursor on Carlos, so the Prior below lands
    // on Bruno, one row before it. Last also sets Eof while standing on row 3.
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Prior();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 3);

    EXPECT_TRUE(q.Locate("NOME", {"bru"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // A search that finds nothing leaves the cursor where it was, as the next line checks.
    EXPECT_FALSE(q.Locate("NOME", {"bruno"}));   // case matters by default
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // Fields separated by semicolons are matched with the values in the same order.
    EXPECT_TRUE(q.Locate("NOME;ATIVO", {"Carlos", "S"}));
    EXPECT_EQ(q.RecNo(), 3);
    // An unknown name throws in FieldByName but gives a null pointer in FindField, which is the
    // one to use for optional columns.
    EXPECT_THROW(q.FieldByName("NADA"), DbError);
    EXPECT_EQ(q.FindField("nada"), nullptr);
}

TEST_P(Editing, AppendEditDeleteWriteBackByKey)
{
    Query q(conn.get());
    q.SQL().Add("select * from CLI");
    q.Open();
    q.Append();
    q.FieldByName("NOME").AsString(QStringLiteral("Débora"));
    q.FieldByName("SALDO").AsCurrency(Currency::fromCents(1999));
    q.Post();
    // The database assigned the key and the default; the row shows them.
    EXPECT_GT(q.FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("ATIVO").AsString(), "S");
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana", "Bruno", QStringLiteral("Débora")}));

    ASSERT_TRUE(q.Locate("NOME", {"Ana"}));
    q.Edit();
    q.FieldByName("NOME").AsString("Ana Maria");
    q.Post();
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana Maria", "Bruno", QStringLiteral("Débora")}));

    ASSERT_TRUE(q.Locate("NOME", {"Carlos"}));
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(Names(), (QStringList{"Ana Maria", "Bruno", QStringLiteral("Débora")}));

    // After the delete the cursor stands on a remaining row, so editing can go on without a new
    // Locate.
    q.Edit();
    q.FieldByName("NOME").AsString("Descartado");
    q.Cancel();
    EXPECT_NE(q.FieldByName("NOME").AsString(), "Descartado");
    // Cancel ended the edit, and a field takes a value only while its dataset is in an edit or
    // insert state.
    EXPECT_THROW(q.FieldByName("NOME").AsString("fora de edição"), DbError);
}

TEST_P(Editing, TableOrdersAndPostsInsideTheOpenTransaction)
{
    Table t(conn.get());
    t.TableName = "CLI";
    t.IndexFieldNames = "NOME";
    t.Open();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Ana");
    conn->StartTransaction();
    t.Edit();
    t.FieldByName("SALDO").AsCurrency(Currency::fromCents(5));
    t.Post();
    conn->Rollback();
    // The post joined the transaction opened by the caller, so the rollback undoes it. Had Post
    // committed by itself, Ana would hold 0.05 and be missing from this list.
    EXPECT_EQ(Names("WHERE SALDO = 10"), (QStringList{"Carlos", "Ana", "Bruno"}));
}

TEST_P(Editing, CachedUpdatesWriteOnlyWhenApplied)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli");
    q.CachedUpdates = true;
    q.Open();
    q.Append();
    q.FieldByName("NOME").AsString("Eva");
    q.Post();
    ASSERT_TRUE(q.Locate("NOME", {"Ana"}));
    q.Delete();
    ASSERT_TRUE(q.Locate("NOME", {"Bruno"}));
    q.Edit();
    q.FieldByName("NOME").AsString("Bruna");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    // All three changes, an insert, a delete and an update, exist only in the dataset so far; the
    // database still has the original names.
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana", "Bruno"}));
    q.ApplyUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    // Ana is gone, Bruna keeps key 3 and Eva, given her key on insertion, comes last.
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Bruna", "Eva"}));

    q.Edit();
    q.FieldByName("NOME").AsString("Outro");
    q.Post();
    // Goes back to the state last applied, not to what was first read: the row is found as Bruna,
    // not Bruno.
    q.CancelUpdates();
    EXPECT_TRUE(q.Locate("NOME", {"Bruna"}));
}

// Cancel puts back the row as it was when the edit began: for a row with a
// change of its own still to be applied, that change (the database's value
// stays the old one); for an unchanged row, what was read.
TEST_P(Editing, CancelPutsBackTheRowAsItWasWhenTheEditBegan)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli");
    q.CachedUpdates = true;
    q.Open();
    ASSERT_TRUE(q.Locate("NOME", {"Bruno"}));
    q.Edit();
    q.FieldByName("NOME").AsString("Bruna");
    q.Post();
    q.Edit();
    q.FieldByName("NOME").AsString("Brunilda");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruna");
    EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), "Bruno");
    EXPECT_TRUE(q.UpdatesPending());

    ASSERT_TRUE(q.Locate("NOME", {"Ana"}));
    q.Edit();
    q.FieldByName("NOME").AsString("Ana Paula");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana", "Bruno"}));
}

TEST_P(Editing, FailedApplyLeavesTheDatabaseAsItWas)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli");
    q.CachedUpdates = true;
    q.Open();
    q.Append();
    q.FieldByName("NOME").AsString("Novo");
    q.Post();
    q.Append();
    // Key 1 belongs to Carlos. The cached Post accepts it, since the conflict shows only when the
    // database sees the row.
    q.FieldByName("ID").AsInteger(1);   // duplicate key
    q.FieldByName("NOME").AsString("Duplicado");
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), DbError);
    // The valid row Novo must not stay behind either: the updates are applied as a whole or not at
    // all, and the transaction used for them is closed after the failure.
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana", "Bruno"}));
    EXPECT_FALSE(conn->InTransaction());
}

TEST_P(Editing, HooksRunAroundOpenScrollAndPost)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli order by id");
    int current = -1;
    QStringList seen;
    q.AfterOpen = [&](Dataset& ds) { current = ds.IsEmpty() ? 0 : ds.FieldByName("ID").AsInteger(); };
    q.AfterScroll = [&](Dataset& ds) { current = ds.FieldByName("ID").AsInteger(); };
    // Throwing here vetoes the post. It happens before the name is added to the list, so the
    // refused attempt leaves no entry in seen.
    q.BeforePost = [&](Dataset& ds) {
        if (ds.FieldByName("NOME").AsString().isEmpty())
            throw DbError("Nome obrigatório");
        seen << ds.FieldByName("NOME").AsString();
    };
    q.Open();
    EXPECT_EQ(current, 1);
    q.Next();
    EXPECT_EQ(current, 2);
    q.Append();
    EXPECT_THROW(q.Post(), DbError);
    // The refused row is still being inserted, so filling in the name and posting again completes
    // the same append.
    EXPECT_EQ(q.State(), DatasetState::Insert);
    q.FieldByName("NOME").AsString("Fábio");
    q.Post();
    EXPECT_EQ(seen, QStringList{QStringLiteral("Fábio")});
}

TEST_P(Editing, EmptyResultStillHasItsFields)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli where id < 0");
    int hook = -1;
    q.AfterOpen = [&](Dataset& ds) { hook = ds.IsEmpty() ? 0 : 1; };
    q.Open();
    EXPECT_EQ(hook, 0);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    // The columns are known without any row: ID, NOME, SALDO and ATIVO. With no current record a
    // field reads as null, and as 0 when asked for an integer.
    EXPECT_EQ(q.FieldCount(), 4);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 0);
}

TEST_P(Editing, JoinedQueryIsReadOnly)
{
    Query q(conn.get());
    q.SQL().Add("select a.* from cli a join cli b on b.id = a.id");
    q.Open();
    // Edit and the assignment are accepted on a joined result; the refusal comes only at Post.
    // Cancel then drops the edit left open.
    q.Edit();
    q.FieldByName("NOME").AsString("x");
    EXPECT_THROW(q.Post(), DbError);
    q.Cancel();
}


} // namespace

namespace {

TEST_P(Editing, RefreshRereadsAndKeepsThePosition)
{
    Query q(conn.get());
    q.SQL().Add("select * from cli order by id");
    q.Open();
    ASSERT_TRUE(q.Locate("ID", {"2"}));   // text matched against an integer field
    // Kept across the Refresh on purpose: callers may hold a field reference, so re-opening the
    // same query must not replace the object.
    Field& nome = q.FieldByName("NOME");
    conn->ExecuteDirect("UPDATE CLI SET NOME = 'Ana Paula' WHERE ID = 2");
    // The update went straight to the database, so the dataset shows the old name until it is read
    // again.
    EXPECT_EQ(nome.AsString(), "Ana");
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(nome.AsString(), "Ana Paula");   // the same field object after re-opening
}

TEST_P(Editing, ReusedQueryAndTableFollowTheirNewText)
{
    conn->ExecuteDirect("CREATE TABLE OUTRA (COD INTEGER NOT NULL PRIMARY KEY)");
    conn->ExecuteDirect("INSERT INTO OUTRA (COD) VALUES (42)");
    Query q(conn.get());
    q.SQL().Add("SELECT NOME FROM CLI WHERE ID = :Par0");
    q.Params(0).AsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT COD FROM OUTRA WHERE COD > :Minimo");
    // Parameters follow the new text: Par0 of the first statement is gone and only Minimo is left.
    EXPECT_EQ(q.ParamCount(), 1);
    q.ParamByName("Minimo").AsInteger(0);
    q.Open();
    EXPECT_EQ(q.FieldByName("COD").AsInteger(), 42);

    Table t(conn.get());
    t.TableName = "CLI";
    t.Open();
    EXPECT_EQ(t.RecordCount(), 3);
    t.Close();
    t.TableName = "OUTRA";
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_NE(t.FindField("COD"), nullptr);
}

} // namespace

namespace {

// Each post sets only the columns it changed, whatever the posts before it
// changed, so what another program wrote meanwhile in the others stays.
// A walk that edits row after row: during each edit the old values are that
// row's own, a cancelled edit puts back that row, and each post writes its
// row by its own key.
TEST_P(Editing, EdicoesLinhaAposLinhaGuardamCadaUmaSeusValoresAntigos)
{
    Query q(conn.get());
    q.SQL().Add("select * from CLI order by ID");
    q.Open();
    const QString antes[] = {"Carlos", "Ana", "Bruno"};
    // An empty name marks the row whose edit is cancelled, here Ana.
    const QString depois[] = {"Carla", "", "Bruna"};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        q.Edit();
        q.FieldByName("NOME").AsString(QStringLiteral("outro"));
        // The balances tried are 1.00, 2.00 and 3.00. The second is cancelled, so the final rows
        // hold 100, 1000 and 300 cents.
        q.FieldByName("SALDO").AsCurrency(Currency::fromCents(100 * (i + 1)));
        EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), antes[i]);
        EXPECT_EQ(q.FieldByName("SALDO").OldValue().toCurrency(), Currency::fromCents(1000));
        EXPECT_EQ(q.FieldByName("ID").OldValue().toInt64(), q.FieldByName("ID").AsLargeInt());
        if (depois[i].isEmpty()) {
            q.Cancel();
            EXPECT_EQ(q.FieldByName("NOME").AsString(), antes[i]);
            EXPECT_EQ(q.FieldByName("SALDO").AsCurrency(), Currency::fromCents(1000));
            continue;
        }
        // A second assignment within the same edit; the last value is the one written.
        q.FieldByName("NOME").AsString(depois[i]);
        q.Post();
        // Once posted, the new value becomes the old one, ready for the next edit of that row.
        EXPECT_EQ(q.FieldByName("NOME").OldValue().toString(), depois[i]);
    }
    Query r(conn.get());
    r.SQL().Add("SELECT NOME, SALDO FROM CLI ORDER BY ID");
    r.Open();
    std::vector<std::pair<QString, int64_t>> linhas;
    for (r.First(); !r.Eof(); r.Next())
        linhas.emplace_back(r.Fields(0).AsString(), r.Fields(1).AsCurrency().toCents());
    EXPECT_EQ(linhas, (std::vector<std::pair<QString, int64_t>>{{"Carla", 100}, {"Ana", 1000}, {"Bruna", 300}}));
}

TEST_P(Editing, EachPostSetsOnlyItsOwnChangedColumns)
{
    Query q(conn.get());
    q.SQL().Add("select * from CLI order by ID");
    q.Open();
    auto outro = Second();
    // Runs after q has read its rows, so q still holds 10 and 'S' for all three. A post that wrote
    // every column would put those back over 77 and 'N'.
    outro->ExecuteDirect("UPDATE CLI SET SALDO = 77, ATIVO = 'N' WHERE ID IN (1, 2, 3)");
    q.First();
    q.Edit();
    q.FieldByName("NOME").AsString("Carla");
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("SALDO").AsCurrency(Currency::fromCents(500));
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("NOME").AsString("Breno");   // the first row's columns again, other values
    q.Post();
    Query r(conn.get());
    r.SQL().Add("SELECT NOME, SALDO, ATIVO FROM CLI ORDER BY ID");
    r.Open();
    std::vector<std::tuple<QString, int64_t, QString>> linhas;
    for (r.First(); !r.Eof(); r.Next())
        linhas.emplace_back(r.Fields(0).AsString(), r.Fields(1).AsCurrency().toCents(), r.Fields(2).AsString());
    // Carla and Breno keep the 77 written by the other connection because only their names were
    // posted; Ana takes 5.00 but keeps 'N'.
    EXPECT_EQ(linhas, (std::vector<std::tuple<QString, int64_t, QString>>{
                          {"Carla", 7700, "N"}, {"Ana", 500, "N"}, {"Breno", 7700, "N"}}));
}

// Without a primary key every column is the key, a null one as IS NULL: rows
// that differ only by a null find themselves, one after the other.
TEST_P(Editing, KeylessRowsWithAndWithoutNullsAreFoundByTheirOwnValues)
{
    conn->ExecuteDirect("CREATE TABLE SEMCHAVE (NOME VARCHAR(20), CIDADE VARCHAR(20))");
    conn->ExecuteDirect("INSERT INTO SEMCHAVE (NOME, CIDADE) VALUES ('Ana', NULL)");
    conn->ExecuteDirect("INSERT INTO SEMCHAVE (NOME, CIDADE) VALUES ('Ana', 'Lins')");
    conn->ExecuteDirect("INSERT INTO SEMCHAVE (NOME, CIDADE) VALUES ('Rui', NULL)");
    Query q(conn.get());
    q.SQL().Add("select * from SEMCHAVE");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        // The new name records which row was edited. If the null city were left out of the search
        // for the first row, its update would match both rows named Ana, and the names read back
        // below would differ.
        q.FieldByName("NOME").AsString(q.FieldByName("NOME").AsString() + "-" +
                                       (q.FieldByName("CIDADE").IsNull() ? QString("nula") : q.FieldByName("CIDADE").AsString()));
        q.Post();
    }
    Query r(conn.get());
    r.SQL().Add("SELECT NOME FROM SEMCHAVE ORDER BY NOME");
    r.Open();
    QStringList nomes;
    for (r.First(); !r.Eof(); r.Next())
        nomes << r.Fields(0).AsString();
    EXPECT_EQ(nomes, (QStringList{"Ana-Lins", "Ana-nula", "Rui-nula"}));
}

// A dataset opened again on another table writes to that one.
TEST_P(Editing, ReopenedOnAnotherTableWritesThere)
{
    conn->ExecuteDirect("CREATE TABLE OUTRA (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    conn->ExecuteDirect("INSERT INTO OUTRA (COD, NOME) VALUES (2, 'Zeca')");
    // The first pass uses a Query, the second a Table held through a Query pointer. The second
    // finds CLI row 2 already renamed to Qry1, so it locates by ID and not by name.
    for (bool tabela : {false, true}) {
        std::unique_ptr<Query> q;
        if (tabela) {
            auto t = std::make_unique<Table>(conn.get());
            t->TableName = "CLI";
            q = std::move(t);
        } else {
            q = std::make_unique<Query>(conn.get());
            q->SQL().Add("select * from CLI where ID = 2");
        }
        q->Open();
        ASSERT_TRUE(q->Locate("ID", {2}));
        q->Edit();
        q->FieldByName("NOME").AsString(tabela ? "Tab1" : "Qry1");
        q->Post();
        q->Close();
        if (tabela)
            static_cast<Table&>(*q).TableName = "OUTRA";
        else {
            q->SQL().Clear();
            q->SQL().Add("select * from OUTRA");
        }
        // OUTRA's only row has key 2, the same number as the CLI row edited before. A post still
        // aimed at the first table would therefore hit an existing row there, which the check on
        // CLI would show.
        q->Open();
        q->Edit();
        q->FieldByName("NOME").AsString(tabela ? "Tab2" : "Qry2");
        q->Post();
        EXPECT_EQ(Names("WHERE ID = 2"), QStringList{tabela ? "Tab1" : "Qry1"});
        Query r(conn.get());
        r.SQL().Add("SELECT NOME FROM OUTRA");
        r.Open();
        EXPECT_EQ(r.Fields(0).AsString(), tabela ? "Tab2" : "Qry2");
    }
}

// The rows a statement affected are there when asked for, in autocommit and
// inside a transaction, and after the text changed; a row gone meanwhile is
// still reported on post.
TEST_P(Editing, RowsAffectedAreThereWhenAsked)
{
    Query q(conn.get());
    q.SQL().Add("UPDATE CLI SET SALDO = :Par0 WHERE ID >= :Par1");
    q.Params(0).AsInteger(5);
    q.Params(1).AsInteger(2);
    q.ExecSQL();
    // Keys 2 and 3 match. The later runs match none for 9, three for 1 and one for 3.
    EXPECT_EQ(q.RowsAffected(), 2);
    q.Params(1).AsInteger(9);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 0);
    conn->StartTransaction();
    q.Params(1).AsInteger(1);
    q.ExecSQL();
    conn->Commit();
    // Asked only after the commit, so the count must outlive the transaction it was made in.
    EXPECT_EQ(q.RowsAffected(), 3);
    q.Params(1).AsInteger(3);
    q.ExecSQL();
    q.SQL().Clear();
    EXPECT_EQ(q.RowsAffected(), 1);

    // A statement run again reports its own rows; one that fails changed
    // none, whatever the one before it changed.
    q.SQL().Add("INSERT INTO CLI (ID, NOME) VALUES (:Par0, 'Repetido')");
    q.Params(0).AsInteger(100);
    q.ExecSQL();
    // The same key 100 a second time breaks the primary key. The count must fall to 0 and not keep
    // the 1 of the first insert.
    EXPECT_THROW(q.ExecSQL(), DbError);
    EXPECT_EQ(q.RowsAffected(), 0);
    q.Params(0).AsInteger(101);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);

    Query e(conn.get());
    e.SQL().Add("select * from CLI");
    e.Open();
    e.Append();
    e.FieldByName("NOME").AsString("Nova");
    e.Post();
    EXPECT_EQ(e.RowsAffected(), 1);
    ASSERT_TRUE(e.Locate("ID", {1}));
    // Deleted through another connection while e still shows the row. The post then finds nothing
    // to update under key 1 and must throw instead of passing silently.
    Second()->ExecuteDirect("DELETE FROM CLI WHERE ID = 1");
    e.Edit();
    e.FieldByName("NOME").AsString("x");
    EXPECT_THROW(e.Post(), DbError);
}

} // namespace

namespace {
// Runs each Editing test once per engine. The unnamed namespaces of one source file are the same
// namespace, so the tests of all the blocks above are included.
INSTANTIATE_TEST_SUITE_P(Db, Editing, orlavo::test::AllEngines(),
                         orlavo::test::DriverName);
} // namespace
