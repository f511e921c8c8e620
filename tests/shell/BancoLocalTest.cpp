// The local work database: creation, outdated layouts, column additions.
#include "ImpressaoQString.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/ModuloDados_SQLiteTabelas.h"
#include "closing/RelatVendedorCliSql.h"

#include "db/Query.h"
#include "support/ScriptedMessages.h"

#include "platform/Excecao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// Column names of a table, in order.
QStringList colunas(db::Connection& c, const QString& tabela) { return c.ColumnNames(tabela); }

// Cuts a column list at its commas and keeps the first word of each piece: "NumeroCli INTEGER,
// Nome CHAR(54)" gives NumeroCli and Nome. A type with a comma inside its brackets would be cut in
// two and add a false name, so the lists passed here must have none.
QStringList nomesDe(const QString& lista)
{
    QStringList r;
    for (const QString& col : lista.split(',')) r << col.trimmed().section(' ', 0, 0);
    return r;
}

// Every table with its full layout on a new file: creation columns followed
// by the columns only the migration adds.
const std::vector<std::pair<QString, QStringList>>& layoutAtual()
{
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid while a test loops over it.
    static const std::vector<std::pair<QString, QStringList>> l = [] {
        std::vector<std::pair<QString, QStringList>> v;
        const QStringList tabelas = {"ListaProdEntregaApp", "ListaLancamentos", "ListaLancamentosPD"};
        for (const QString& t : tabelas + local::TabelasPasso5()) {
            QStringList cols = nomesDe(local::Tabela(t).colunas);
            // A column added to an existing table goes after the ones already there, so these
            // names are appended last. The tests compare whole lists, and a right name in the
            // wrong place fails.
            if (t == "ListaProdEntregaApp") cols << "Observacoes1";
            if (t == "Pagamentos") cols << "RecriarBoleto";
            if (t == "RelatCliTovaldine") cols << "Observacoes1";
            if (t == "ListaNotasBoletosEmitidos") cols << "NumeroVenda";
            v.emplace_back(t, cols);
        }
        return v;
    }();
    return l;
}

// Counts the rows of a table. count(*) gives one row even for an empty table, so n can be read
// without checking Eof and comes out as 0. The table name goes into the statement as it is, so it
// must be a plain identifier.
int64_t contar(db::Connection& c, const QString& tabela)
{
    db::Query q(&c);
    q.SQL().SetText("select count(*) as n from " + tabela);
    q.Open();
    const int64_t n = q.FieldByName("n").AsLargeInt();
    q.Close();
    return n;
}

// Puts the name and creation statement of each object in the database into one text, so that two
// schemas can be compared as strings. Sorting by name keeps the text the same whatever order the
// objects were created in.
QString esquema(db::Connection& c)
{
    db::Query q(&c);
    q.SQL().SetText("select name, sql from sqlite_master order by name");
    q.Open();
    QString s;
    for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName("name").AsString() + ":" + q.FieldByName("sql").AsString() + "\n";
    q.Close();
    return s;
}

class BancoLocal : public ::testing::Test {
protected:
    // BaixarComplementos is a static shared by all modules, and DataModuleCreate calls it before
    // opening the file. An empty function keeps that step from doing anything in these tests.
    void SetUp() override { TMD_SQLite::BaixarComplementos = [] {}; }
    // Clearing the static matters most after a test that installs a lambda holding references to
    // its own locals: left in place, it would outlive them.
    void TearDown() override { TMD_SQLite::BaixarComplementos = nullptr; }
    // googletest builds a new fixture for each test, so each gets its own folder, which is deleted
    // with its contents when the fixture goes.
    QTemporaryDir tmp;
    // The TMP folder in this path does not exist at first. A test that prepares no file leaves it
    // to the module to create.
    QString caminho() const { return tmp.path() + "/TMP/EmissorPedTVArqTMP.db3"; }

    // Prepares an existing file with the given statements.
    void prepararArquivo(const QStringList& comandos)
    {
        // SQLite creates a missing file but not a missing folder, so the folder has to be there
        // before Connect.
        QDir().mkpath(tmp.path() + "/TMP");
        auto c = db::Connection::SQLite(caminho());
        c->Connect();
        for (const QString& s : comandos) c->ExecuteDirect(s);
        // The file is released here, before the module under test opens it through its own
        // connection.
        c->Disconnect();
    }
};

TEST_F(BancoLocal, ArquivoNovoTemTodasAsTabelasEColunas)
{
    test::ScriptedMessages msgs;
    // Guards the premise of the test: a file already there would take the module through the
    // migration of an existing layout instead.
    ASSERT_FALSE(QFile::exists(caminho()));
    TMD_SQLite md(caminho());
    md.DataModuleCreate();

    EXPECT_TRUE(QFile::exists(caminho()));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
    db::Connection& c = *md.FDConnection1;
    for (const auto& [tabela, cols] : layoutAtual())
        EXPECT_EQ(colunas(c, tabela), cols) << tabela.toStdString();

    // SQLite answers UTF-16le or UTF-16be according to the byte order, so only the start is
    // compared. The encoding is fixed when the database is created, which is why it is checked on
    // a new file.
    db::Query q(&c);
    q.SQL().SetText("PRAGMA encoding");
    q.Open();
    EXPECT_TRUE(q.Fields(0).AsString().startsWith("UTF-16"));
    q.Close();

    // Bonificado keeps its default.
    c.ExecuteDirect("insert into ListaItensPD (NumeroVenda) values (1)");
    // The insert named only NumeroVenda, so the N read here can come only from the default in the
    // column's declaration.
    q.SQL().SetText("select Bonificado from ListaItensPD");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "N");
    q.Close();
}

TEST_F(BancoLocal, ReconectarNaoMudaNada)
{
    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    md.DataModuleCreate();
    // The row is there to reveal a table dropped and created again: its schema text would be the
    // same as before, but the count would fall from 1 to 0.
    md.FDConnection1->ExecuteDirect("insert into ListaLancamentosPD (NumeroCli, Nome) values (7, 'X')");
    const QString antes = esquema(*md.FDConnection1);
    // Reconnecting goes over a file that is already up to date. Doing it twice also shows that the
    // first pass leaves nothing for the second to change.
    md.Reconectar();
    md.Reconectar();
    EXPECT_EQ(esquema(*md.FDConnection1), antes);
    EXPECT_EQ(contar(*md.FDConnection1, "ListaLancamentosPD"), 1);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(BancoLocal, LayoutAntigoEMigrado)
{
    // Each table stands for one path of the migration, and most hold a row so that the checks can
    // tell a table changed in place from one recreated empty.
    prepararArquivo({
        // Outdated: Situacao1 declared as a fixed CHAR -> dropped and recreated empty.
        "CREATE TABLE ListaLancamentosPD (NumeroCli INTEGER, IDPK INTEGER, Situacao1 Char (12), Nome CHAR(54))",
        "INSERT INTO ListaLancamentosPD (NumeroCli, Situacao1) VALUES (1, 'PD')",
        // Situacao1 as VARCHAR: kept, rows kept, missing columns added.
        "CREATE TABLE ListaLancamentos (NumeroCli INTEGER, NumeroVenda INTEGER, Situacao1 VARCHAR(12))",
        "INSERT INTO ListaLancamentos (NumeroCli, NumeroVenda) VALUES (5, 10)",
        // IDPK later than first: dropped; then the bonus columns are added.
        "CREATE TABLE ListaItensPD (CodEmpresa INTEGER, NumeroVenda INTEGER, IDPK INTEGER, CodProduto CHAR(30))",
        "INSERT INTO ListaItensPD (NumeroVenda, IDPK, CodProduto) VALUES (3, 99, 'P1')",
        // An older Pagamentos without the later columns.
        "CREATE TABLE Pagamentos (CodEmpresa INTEGER, NumeroVenda INTEGER, Pago CHAR(1))",
        "INSERT INTO Pagamentos (CodEmpresa, NumeroVenda, Pago) VALUES (1, 2, 'S')",
        "CREATE TABLE RelatComissaoTotalVend (CodVendedor INTEGER, QtdeProd FLOAT)",
    });

    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    md.DataModuleCreate();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
    db::Connection& c = *md.FDConnection1;

    // The recreated table has its full creation layout, and the row with NumeroCli 1 is gone.
    EXPECT_EQ(colunas(c, "ListaLancamentosPD"), nomesDe(local::Tabela("ListaLancamentosPD").colunas));
    EXPECT_EQ(contar(c, "ListaLancamentosPD"), 0);

    // The old columns keep their places, the two missing ones follow them, and the row is still
    // there.
    EXPECT_EQ(colunas(c, "ListaLancamentos"),
              QStringList({"NumeroCli", "NumeroVenda", "Situacao1", "Observacoes1", "BaixouPagtoApp"}));
    EXPECT_EQ(contar(c, "ListaLancamentos"), 1);

    // IDPK stood third and is gone, its neighbours close up in their old order, and the four bonus
    // columns come last.
    EXPECT_EQ(colunas(c, "ListaItensPD"),
              QStringList({"CodEmpresa", "NumeroVenda", "CodProduto", "Bonificado", "CodItemOrigemBonificacao",
                           "CodBonificacao", "QtdeBaixada"}));
    // The row was written before Bonificado existed. SQLite gives existing rows the default of an
    // added column, so it reads N and not null.
    db::Query q(&c);
    q.SQL().SetText("select NumeroVenda, CodProduto, Bonificado from ListaItensPD");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CodProduto").AsString(), "P1");
    EXPECT_EQ(q.FieldByName("Bonificado").AsString(), "N");
    q.Close();

    // Added columns stand in the order their commands run, so this list fixes that order too.
    // RecriarBoleto comes before NossoNumero here, while on a new file it is the last column of
    // the table.
    EXPECT_EQ(colunas(c, "Pagamentos"),
              QStringList({"CodEmpresa", "NumeroVenda", "Pago", "Vendedor", "DataSaida", "TipoEmissao",
                           "RecriarBoleto", "NossoNumero", "Rejeitado", "Motivo"}));
    EXPECT_EQ(contar(c, "Pagamentos"), 1);
    EXPECT_EQ(colunas(c, "RelatComissaoTotalVend"),
              QStringList({"CodVendedor", "QtdeProd", "TotalKG", "TotalComis"}));
}

// The work tables read row by row get their indexes on a new file and on one
// made before them; an index whose column an old file lacks does not stop the
// start.
TEST_F(BancoLocal, IndicesDasLeiturasPorLinhaEmArquivoNovoEExistente)
{
    QStringList leituras = {
        "SELECT * FROM ListaItensPD WHERE NumeroVenda = :Par0 ORDER BY NumeroLanc",
        "DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1",
        "SELECT TotalGeral FROM RelatCliDebitosSoma WHERE NumeroCli = :cli",
    };
    // The sales sheet's statements on this database, as the sheet runs them.
    for (const auto& c : closing::sql::kPorCliente)
        if (c.base == 'l') leituras << QString::fromUtf8(c.sql);
    // Both starts must end with the same indexes in use, so the same statements are planned
    // against each.
    for (const bool existente : {false, true}) {
        SCOPED_TRACE(existente ? "existing file" : "new file");
        // A folder for each pass, apart from the fixture's own, keeps the second pass from finding
        // the file the first one made.
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + "/TMP/EmissorPedTVArqTMP.db3";
        // Only two tables exist beforehand, each with few columns. The others are created by the
        // start, so their indexes must appear as on a new file.
        if (existente) {
            QDir().mkpath(pasta.path() + "/TMP");
            auto c = db::Connection::SQLite(arquivo);
            c->Connect();
            c->ExecuteDirect("CREATE TABLE ListaLancamentos (NumeroCli INTEGER, NumeroVenda INTEGER)");
            c->ExecuteDirect("CREATE TABLE Pagamentos (CodEmpresa INTEGER, NumeroVenda INTEGER, Pago CHAR(1))");
            c->Disconnect();
        }
        test::ScriptedMessages msgs;
        TMD_SQLite md(arquivo);
        md.DataModuleCreate();
        EXPECT_TRUE(msgs.shown.empty()) << msgs.last().toStdString();
        // Having the index is not enough: the planner must choose it. The IX_ prefix leaves out
        // the indexes SQLite makes by itself for keys, whose names begin with sqlite_autoindex_.
        for (const QString& sql : leituras) {
            const QString plano = md.FDConnection1->Plan(sql);
            EXPECT_TRUE(plano.contains("USING INDEX IX_")) << qPrintable(sql) << "\n" << qPrintable(plano);
        }
        // The second pass finds the indexes already in place and must not report an error for
        // them.
        md.Reconectar();
        EXPECT_TRUE(msgs.shown.empty());
    }
}

TEST_F(BancoLocal, TiposObsoletosDeSituacao1)
{
    struct Caso { QString tipo; bool descarta; };
    // Letter case and spaces do not matter, and a leading TYPE is accepted. CHAR is obsolete with
    // length 12 or with none, while VARCHAR(12), CHAR(30) and an empty type are kept.
    const Caso casos[] = {
        {"Char (12)", true}, {"CHAR(12)", true}, {" char ( 12 ) ", true}, {"CHAR", true},
        {"TYPE CHAR(12)", true}, {"VARCHAR(12)", false}, {"CHAR(30)", false}, {"", false},
    };
    for (const Caso& caso : casos) EXPECT_EQ(local::TipoSituacao1Obsoleto(caso.tipo), caso.descarta) << caso.tipo.toStdString();

    // Takes the bare CHAR case through a whole start: the table is dropped and recreated, so its
    // one row is lost and the full creation layout appears.
    prepararArquivo({"CREATE TABLE ListaLancamentos (NumeroCli INTEGER, Situacao1 CHAR)",
                     "INSERT INTO ListaLancamentos (NumeroCli) VALUES (1)"});
    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    md.DataModuleCreate();
    EXPECT_EQ(colunas(*md.FDConnection1, "ListaLancamentos"), nomesDe(local::Tabela("ListaLancamentos").colunas));
    EXPECT_EQ(contar(*md.FDConnection1, "ListaLancamentos"), 0);
}

TEST_F(BancoLocal, IDPKNaPrimeiraPosicaoFica)
{
    // The position of IDPK decides, not its presence: as the first column it stays in both tables.
    prepararArquivo({"CREATE TABLE ListaItensPD (IDPK INTEGER, NumeroVenda INTEGER)",
                     "CREATE TABLE ListaLancamentosPD (IDPK INTEGER, NumeroCli INTEGER)"});
    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    md.DataModuleCreate();
    EXPECT_EQ(colunas(*md.FDConnection1, "ListaItensPD").first(), "IDPK");
    EXPECT_EQ(colunas(*md.FDConnection1, "ListaLancamentosPD").first(), "IDPK");
    // Keeping IDPK does not stop the rest of the migration: the missing columns are still added
    // after the two old ones.
    EXPECT_EQ(colunas(*md.FDConnection1, "ListaLancamentosPD"),
              QStringList({"IDPK", "NumeroCli", "Observacoes1", "BaixouPagtoApp", "WhatsApp", "MediaSemanal",
                           "MediaQuinzenal", "MediaMensal"}));
}

// SQLite refuses to drop a key column, so an old table whose later IDPK is a
// primary key (or unique) used to fail the migration on every start.
TEST_F(BancoLocal, IDPKChaveDepoisDaPrimeiraPosicaoReconstroiATabela)
{
    // One case for each way IDPK can be a key: alone, as part of a composite key, unique, and
    // autoincrement. The expected lists are the old columns without IDPK followed by the missing
    // ones. Bonificado is already there, so it keeps its place and is not added again.
    const struct {
        const char* tabela;
        const char* criacao;
        QStringList esperadas;
    } casos[] = {
        {"ListaItensPD",
         "CREATE TABLE ListaItensPD (NumeroVenda INTEGER, IDPK INTEGER PRIMARY KEY, CodProduto CHAR(30), "
         "Bonificado CHAR(1) DEFAULT 'N')",
         {"NumeroVenda", "CodProduto", "Bonificado", "CodItemOrigemBonificacao", "CodBonificacao", "QtdeBaixada"}},
        {"ListaItensPD",
         "CREATE TABLE ListaItensPD (NumeroVenda INTEGER, IDPK INTEGER NOT NULL, CodProduto CHAR(30), "
         "Bonificado CHAR(1) DEFAULT 'N', PRIMARY KEY (IDPK, NumeroVenda))",
         {"NumeroVenda", "CodProduto", "Bonificado", "CodItemOrigemBonificacao", "CodBonificacao", "QtdeBaixada"}},
        {"ListaItensPD",
         "CREATE TABLE ListaItensPD (NumeroVenda INTEGER, IDPK INTEGER UNIQUE, CodProduto CHAR(30), "
         "Bonificado CHAR(1) DEFAULT 'N')",
         {"NumeroVenda", "CodProduto", "Bonificado", "CodItemOrigemBonificacao", "CodBonificacao", "QtdeBaixada"}},
        {"ListaLancamentosPD",
         "CREATE TABLE ListaLancamentosPD (NumeroCli INTEGER, IDPK INTEGER PRIMARY KEY AUTOINCREMENT, "
         "Bonificado CHAR(1) DEFAULT 'N', CodProduto CHAR(30), NumeroVenda INTEGER)",
         {"NumeroCli", "Bonificado", "CodProduto", "NumeroVenda", "Observacoes1", "BaixouPagtoApp", "WhatsApp",
          "MediaSemanal", "MediaQuinzenal", "MediaMensal"}},
    };
    for (const auto& c : casos) {
        // Three cases create the same table in the same file, so the file of the case before must
        // go or CREATE TABLE would fail.
        QFile::remove(caminho());
        prepararArquivo({c.criacao,
                         QString("INSERT INTO %1 (NumeroVenda, IDPK, CodProduto) VALUES (3, 99, 'P1')").arg(c.tabela),
                         QString("INSERT INTO %1 (NumeroVenda, IDPK, CodProduto) VALUES (4, 98, 'P2')").arg(c.tabela)});
        // The module is destroyed at the end of each pass, so the second one starts from the file
        // as the first left it.
        for (int inicio = 0; inicio < 2; ++inicio) {   // the second start finds the table already migrated
            test::ScriptedMessages msgs;
            TMD_SQLite md(caminho());
            md.DataModuleCreate();
            EXPECT_TRUE(msgs.shown.empty()) << c.criacao << ": " << msgs.last().toStdString();
            db::Connection& con = *md.FDConnection1;
            EXPECT_EQ(colunas(con, c.tabela), c.esperadas) << c.criacao;
            db::Query q(&con);
            q.SQL().SetText(QString("select NumeroVenda, CodProduto, Bonificado from %1 order by NumeroVenda").arg(c.tabela));
            q.Open();
            // Both rows must survive the rebuild. The query sorts by NumeroVenda because the old
            // keys run the other way, 99 for P1 and 98 for P2, so the order in the table says
            // nothing about which row comes first.
            ASSERT_EQ(q.RecordCount(), 2) << c.criacao;
            EXPECT_EQ(q.FieldByName("CodProduto").AsString(), "P1");
            EXPECT_EQ(q.FieldByName("Bonificado").AsString(), "N");   // the default survives
            q.Close();
        }
    }
}

TEST_F(BancoLocal, ComandoQueFalhaEMostradoEOsSeguintesPulados)
{
    // A view takes the name of a work table. SQLite lists its columns like a table's but refuses
    // ALTER TABLE on it, so the first addition to ListaLancamentos fails.
    prepararArquivo({
        "CREATE TABLE base (NumeroCli INTEGER)",
        "CREATE VIEW ListaLancamentos AS SELECT NumeroCli FROM base",
        "CREATE TABLE ListaLancamentosPD (NumeroCli INTEGER)",
    });
    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    md.DataModuleCreate();   // raises nothing: the failure is shown

    // One message for the whole start: the commands skipped after the failure report nothing of
    // their own.
    ASSERT_EQ(msgs.shown.size(), 1u);
    const QString texto = msgs.last();
    // The message is the failed command, a blank line, the database's error text and another blank
    // line. The error text in the middle is left unchecked.
    EXPECT_TRUE(texto.startsWith("Alter Table ListaLancamentos ADD Observacoes1 BLOB (80)\r\n\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n\r\n"));
    // A failed addition does not undo the start: the connection stays open and usable.
    EXPECT_TRUE(md.FDConnection1->Connected());
    // The additions after the failing one did not run.
    EXPECT_EQ(colunas(*md.FDConnection1, "ListaLancamentosPD"), QStringList({"NumeroCli"}));
    // The additions before it did.
    EXPECT_TRUE(md.FDConnection1->HasColumn("ListaProdEntregaApp", "Observacoes1"));
}

TEST_F(BancoLocal, FalhaAoAbrir)
{
    // A folder where the file should be: the database cannot open.
    QDir().mkpath(caminho());
    test::ScriptedMessages msgs;
    TMD_SQLite md(caminho());
    // Failing to open is raised to the caller, unlike a failed addition, which is only shown. The
    // exception is caught here so that its text can be checked.
    try {
        md.DataModuleCreate();
        FAIL() << "expected a connection error";
    } catch (const orlavo::Exception& e) {
        // The text names the file after the fixed words. What follows the dash comes from the
        // database and is not compared.
        EXPECT_TRUE(e.message().startsWith("Erro de conexão com o banco de dados! " + caminho() + " - "))
            << e.message().toStdString();
    }
}

TEST_F(BancoLocal, BaixaComplementosAntesDeAbrir)
{
    test::ScriptedMessages msgs;
    // Starts as true so that the test also fails if the callback is never run.
    bool existiaAoBaixar = true;
    // Replaces the empty function from SetUp and notes whether the database file is there at the
    // moment of the call. The file is new, so it must still be missing.
    TMD_SQLite::BaixarComplementos = [&] { existiaAoBaixar = QFile::exists(caminho()); };
    TMD_SQLite md(caminho());
    md.DataModuleCreate();
    EXPECT_FALSE(existiaAoBaixar);
    EXPECT_TRUE(md.FDConnection1->Connected());
}

} // namespace
