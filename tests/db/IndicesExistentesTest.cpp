// The indexes of the main flows' lookups reach a database made before them:
// the set-up applies main_zz_indexes.sql to an existing database statement by
// statement; an index whose table another attachment holds is reported and
// left for the next start, the others are created, and a second run that
// finds them all does nothing.
#include "support/DbFixture.h"
#include "support/SchemaFiles.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"

#include <QDir>

using namespace orlavo;

namespace {

class IndicesExistentes : public test::DbFixture {
protected:
    static QStringList Indices(db::Connection& c)
    {
        db::Query q(&c);
        q.SQL().Add("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH 'IX_' "
                    "ORDER BY 1");
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
        return out;
    }
    static QString Arquivo() { return QDir(db::SchemaDir()).filePath(QStringLiteral("main_zz_indexes.sql")); }

    // A main database as an older set-up left it: every table, none of these indexes.
    std::unique_ptr<db::Connection> BaseAntiga()
    {
        QStringList arquivos = test::SchemaFiles("main");
        arquivos.removeAll(QStringLiteral("main_zz_indexes.sql"));
        return NewFirebird(arquivos, "antiga.fdb");
    }
};

TEST_F(IndicesExistentes, CriaOsQueFaltamNumaBaseExistenteEUmaSegundaVezNadaFaz)
{
    auto completa = NewFirebird(test::SchemaFiles("main"), "nova.fdb");
    const QStringList esperados = Indices(*completa);
    ASSERT_TRUE(esperados.contains("IX_CTRLFATURAMENTO_FAT"));

    auto antiga = BaseAntiga();
    ASSERT_FALSE(Indices(*antiga).contains("IX_CTRLFATURAMENTO_FAT"));
    EXPECT_EQ(db::ApplyScriptFileKeepGoing(*antiga, Arquivo()), QStringList());
    EXPECT_EQ(Indices(*antiga), esperados);
    EXPECT_EQ(db::ApplyScriptFileKeepGoing(*antiga, Arquivo()), QStringList());
    EXPECT_EQ(Indices(*antiga), esperados);
}

TEST_F(IndicesExistentes, TabelaEmUsoFicaParaOProximoInicioSemPararOsOutros)
{
    auto antiga = BaseAntiga();
    // Another workstation in the middle of a unit of work on the billing rows.
    auto outra = OpenFirebird("antiga.fdb");
    outra->StartTransaction();
    outra->ExecuteDirect("INSERT INTO CtrlFaturamento (NUMEROVENDA, CODEMPRESA, NUMEROFAT) VALUES (1, 1, '000001')");

    const QStringList falhas = db::ApplyScriptFileKeepGoing(*antiga, Arquivo());
    ASSERT_EQ(falhas.size(), 1) << qPrintable(falhas.join("\n"));
    EXPECT_TRUE(falhas.front().contains("IX_CTRLFATURAMENTO_FAT")) << qPrintable(falhas.front());
    QStringList criados = Indices(*antiga);
    EXPECT_FALSE(criados.contains("IX_CTRLFATURAMENTO_FAT"));
    EXPECT_TRUE(criados.contains("IX_CADCLIENTESCOB_CLI"));
    EXPECT_TRUE(criados.contains("IX_VENDASARQTXTBOLETO_FAT"));

    // The next start, the table free again.
    outra->Rollback();
    outra->Disconnect();
    EXPECT_EQ(db::ApplyScriptFileKeepGoing(*antiga, Arquivo()), QStringList());
    EXPECT_TRUE(Indices(*antiga).contains("IX_CTRLFATURAMENTO_FAT"));
}

TEST_F(IndicesExistentes, UmComandoQueFalhaNaoImpedeOsSeguintes)
{
    auto conn = NewFirebird({"main.sql"});
    const QString arquivo = TempPath("script.sql");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE T1 (A INTEGER)\n;\nCREATE INDEX IX_NADA ON TABELA_QUE_NAO_HA (A)\n;\n"
            "CREATE TABLE T2 (A INTEGER)\n;\n");
    f.close();
    const QStringList falhas = db::ApplyScriptFileKeepGoing(*conn, arquivo);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas.front().startsWith("script.sql: CREATE INDEX IX_NADA")) << qPrintable(falhas.front());
    EXPECT_TRUE(conn->TableExists("T1"));
    EXPECT_TRUE(conn->TableExists("T2"));
    EXPECT_FALSE(conn->InTransaction());
}

} // namespace
