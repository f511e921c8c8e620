#include "DriverCases.h"
#include "db/Table.h"

using namespace orlavo;
using namespace orlavo::db;

namespace {

class Editing : public orlavo::test::BothDrivers {
protected:
    void SetUp() override
    {
        BothDrivers::SetUp();
        conn->ExecuteDirect("CREATE TABLE CLI (" + AutoKey() + ", NOME VARCHAR(40), SALDO NUMERIC(15,2), ATIVO CHAR(1) DEFAULT 'S')");
        for (const char* n : {"Carlos", "Ana", "Bruno"})
            conn->ExecuteDirect(QStringLiteral("INSERT INTO CLI (NOME, SALDO) VALUES ('%1', 10)").arg(n));
    }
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
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Prior();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 3);

    EXPECT_TRUE(q.Locate("NOME", {"bru"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    EXPECT_FALSE(q.Locate("NOME", {"bruno"}));   // case matters by default
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    EXPECT_TRUE(q.Locate("NOME;ATIVO", {"Carlos", "S"}));
    EXPECT_EQ(q.RecNo(), 3);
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

    q.Edit();
    q.FieldByName("NOME").AsString("Descartado");
    q.Cancel();
    EXPECT_NE(q.FieldByName("NOME").AsString(), "Descartado");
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
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Ana", "Bruno"}));
    q.ApplyUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Names(), (QStringList{"Carlos", "Bruna", "Eva"}));

    q.Edit();
    q.FieldByName("NOME").AsString("Outro");
    q.Post();
    q.CancelUpdates();
    EXPECT_TRUE(q.Locate("NOME", {"Bruna"}));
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
    q.FieldByName("ID").AsInteger(1);   // duplicate key
    q.FieldByName("NOME").AsString("Duplicado");
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), DbError);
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
    EXPECT_EQ(q.FieldCount(), 4);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 0);
}

TEST_P(Editing, JoinedQueryIsReadOnly)
{
    Query q(conn.get());
    q.SQL().Add("select a.* from cli a join cli b on b.id = a.id");
    q.Open();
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
    Field& nome = q.FieldByName("NOME");
    conn->ExecuteDirect("UPDATE CLI SET NOME = 'Ana Paula' WHERE ID = 2");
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
INSTANTIATE_TEST_SUITE_P(Db, Editing, ::testing::Values(DriverKind::Firebird, DriverKind::SQLite),
                         orlavo::test::DriverName);
} // namespace
