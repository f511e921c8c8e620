/*
 * Builds throwaway Firebird databases from the schema and sample scripts and checks what the
 * program reads from them. Each test gets its connection from the fixture's NewFirebird, which
 * takes the scripts to load in order, schema before sample data. Checks then go through a Query or
 * the single-value helper One. The last test feeds a script straight to ApplyScript to see how a
 * failure is reported.
 */
#include "support/DbFixture.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"

using namespace orlavo;
using namespace orlavo::db;

namespace {

class Schemas : public orlavo::test::DbFixture {
protected:
    // Gives the first column of the first row. With no rows the QVariant is invalid, so toInt()
    // yields 0 and toString() an empty string.
    QVariant One(Connection& c, const QString& sql)
    {
        Query q(&c);
        q.SQL().Add(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).AsValue().toVariant();
    }
};

TEST_F(Schemas, MainDatabaseWithSampleDataServesTheStartUp)
{
    auto conn = NewFirebird({"main.sql", "sample_main.sql"});
    Query q(conn.get());
    q.SQL().Add("SELECT * FROM CadEmpresas");
    q.SQL().Add("WHERE");
    q.SQL().Add("Padrao = :Par0");
    q.Params(0).AsString("S");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CODEMPRESA").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("MUNICIPIO").AsString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(q.FieldByName("ALIQUOTACREDSN").AsCurrency(), Currency::fromCents(125));
    EXPECT_TRUE(conn->HasColumn("CadEmpresas", "SepararMensal"));

    EXPECT_EQ(One(*conn, "SELECT COUNT(*) FROM PERMISSOES").toInt(), 1);
    EXPECT_TRUE(One(*conn, "SELECT SENHA FROM PERMISSOES").toString().startsWith("pbkdf2-sha256$"));
    // The join drops module rows whose IDUSUARIO matches no user, so an orphan row would lower the
    // 33.
    EXPECT_EQ(One(*conn, "SELECT COUNT(*) FROM PERMISSOESMOD m JOIN PERMISSOES p ON p.ID = m.IDUSUARIO").toInt(), 33);
    EXPECT_EQ(One(*conn, "SELECT COUNT(*) FROM PERMISSOESMOD WHERE MODULO = 'Permissões de Acesso'").toInt(), 1);
    // Captions are compared in the program as stored: no padding blanks.
    EXPECT_EQ(One(*conn, "SELECT COUNT(*) FROM PERMISSOESMOD WHERE CHAR_LENGTH(MODULO) <> CHAR_LENGTH(TRIM(MODULO))").toInt(), 0);
    EXPECT_EQ(One(*conn, "SELECT VERSAOFATURAMENTO FROM TABMETODOFAT WHERE IDPK = 1").toInt(), 2);
    EXPECT_EQ(One(*conn, "SELECT FIRST 1 EMISSORNFE FROM SERVICOS").toString(), "R");
    for (const char* t : {"Customizacao", "TabOpSistema", "TabOpSistemaProd", "cadmaquinas", "SelecionaTpImp"})
        EXPECT_TRUE(conn->TableExists(t)) << t;
}

TEST_F(Schemas, DatabaseAssignedKeysFillOnInsert)
{
    auto conn = NewFirebird({"main.sql"});
    Query q(conn.get());
    // ID and IDPK are left out of the column list, so the values RETURNING hands back come from
    // the database itself.
    q.SQL().Add("INSERT INTO PERMISSOES (USUARIO, ADMINISTRADOR) VALUES (:Par0, :Par1) RETURNING ID, IDPK");
    q.Params(0).AsString("maria");
    q.Params(1).AsString(QStringLiteral("Não"));
    q.ExecSQL();
    EXPECT_GT(q.FieldByName("ID").AsInteger(), 0);
    EXPECT_GT(q.FieldByName("IDPK").AsInteger(), 0);
}

TEST_F(Schemas, VeskAndDeliveryListDatabasesLoad)
{
    // Both databases stay open together in this test, so each needs its own file name.
    auto vesk = NewFirebird({"vesk.sql", "sample_vesk.sql"}, "vesk.fdb");
    EXPECT_EQ(One(*vesk, "SELECT RAZAOSOCIAL FROM CADEMPRESAS WHERE CODEMPRESA = 2").toString(),
              QStringLiteral("PANIFICADORA IRMÃ LTDA"));
    auto lista = NewFirebird({"delivery_list.sql", "sample_delivery_list.sql"}, "lista.fdb");
    EXPECT_TRUE(lista->HasColumn("COMPROVANTEPDASSIN", "FOTO"));
    EXPECT_TRUE(lista->TableExists("CadVendedoresTovaldine"));
}

TEST_F(Schemas, AFailingStatementNamesItsFile)
{
    auto conn = NewFirebird();
    try {
        // The first CREATE succeeds on the empty database and the second fails on the duplicate
        // name.
        ApplyScript(*conn, "CREATE TABLE A (X INTEGER)\n;\nCREATE TABLE A (X INTEGER)\n;\n", "teste.sql");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("teste.sql: CREATE TABLE A")) << e.what();
    }
}

} // namespace
