// The main and Vesk data modules over embedded Firebird databases:
// configuration files, connection failures, current customer, order number,
// memo display, distributor product database and module creation.
#include "ImpressaoQString.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_Instancias.h"
#include "shell/ModuloDados_LEntr.h"
#include "shell/ModuloDados_SQLite.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProtectedSettings.h"
#include "slips/model/DARoBoleto.h"
#include "platform/Excecao.h"
#include "shell/MenuPrincipal.h"
#include "support/DbFixture.h"
#include "support/ServidorFirebird.h"
#include "support/ScriptedMessages.h"

#include "TestApp.h"

#include <QDir>
#include <QLabel>
#include <QFile>

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

// Runs the data modules against throwaway Firebird files and checks what their start leaves
// behind. SetUp points the install and Vesk roots at temporary folders and resets the globals the
// modules write, because those outlive a test. A test then usually builds a database with
// criarBanco, writes its path with escreverIniOrlavo and calls DataModuleCreate, which connects
// and adds missing tables. The order matters: files, settings and password must be in place before
// DataModuleCreate, and a later program start is played by creating a second module over the same
// file.
class ModuloDadosFb : public test::DbFixture {
protected:
    void SetUp() override
    {
        test::DbFixture::SetUp();
        // The roots are process-wide, so the previous values are kept here and put back in
        // TearDown. Both folders must exist before a test saves a configuration file.
        raizAnterior_ = paths::installRoot();
        veskAnterior_ = paths::veskRoot();
        paths::setInstallRoot(TempPath("Orlavo"));
        paths::setVeskRoot(TempPath("Vesk80"));
        QDir().mkpath(TempPath("Orlavo"));
        QDir().mkpath(TempPath("Vesk80"));
        PastaBancoDados.clear();
        HostNameBanco.clear();
        // -1 is a value the module does not leave for an empty customer table (that gives 0), so a
        // test can tell "set to none" from "not touched".
        CodClienteAtual = -1;
        ProximoNumeroVenda = 0;
        TMD_SQLite::BaixarComplementos = [] {};   // no file store in tests
    }
    void TearDown() override
    {
        TMD_SQLite::BaixarComplementos = nullptr;
        paths::setInstallRoot(raizAnterior_);
        paths::setVeskRoot(veskAnterior_);
    }

    QString raizAnterior_, veskAnterior_;

    // A main database file with the given scripts and extra statements.
    QString criarBanco(const QString& nome, const QStringList& scripts, const QStringList& comandos = {})
    {
        // Builds the file through a connection of its own and closes it before returning, so the
        // module under test opens the database itself. The extra statements run after the scripts
        // and may therefore use their tables. The returned path is the one to put in the
        // configuration.
        auto c = NewFirebird(scripts, nome);
        for (const QString& s : comandos) c->ExecuteDirect(s);
        c->Disconnect();
        return TempPath(nome);
    }

    void escreverIniOrlavo(const QString& banco, const QString& host = {}, bool comHost = true)
    {
        // comHost = false leaves the HostName key out, while an empty host writes the key with no
        // value; the two are separate cases for the reader. The function returns void because
        // ASSERT_TRUE needs that, and a failed assertion leaves this helper but not the calling
        // test.
        IniFile ini(ArquivoConfiguracaoOrlavo());
        ini.writeString("FireBird", "Database", banco);
        ini.writeString("FireBird", "LibraryLocation", "C:\\Orlavo\\Firebird_5_0\\fbclient.dll");
        if (comHost) ini.writeString("FireBird", "HostName", host);
        ASSERT_TRUE(ini.save());
    }
};

// The trigger draws a number only when the insert brings none, so the order number is known to the
// database first and has to be read back from the inserted row.
const QStringList kVendas = {
    "CREATE TABLE Vendas (NumeroVenda INTEGER NOT NULL PRIMARY KEY, NumeroCli INTEGER, Situacao VARCHAR(12))",
    "CREATE SEQUENCE gen_vendas_id",
    "CREATE TRIGGER vendas_bi FOR Vendas ACTIVE BEFORE INSERT AS BEGIN "
    "IF (NEW.NumeroVenda IS NULL) THEN NEW.NumeroVenda = NEXT VALUE FOR gen_vendas_id; END",
};

// A missing main configuration is not an error: the start makes no connection, raises nothing and
// shows no message. The Vesk module behaves differently, see VeskSemArquivoFalhaComOTextoDoVesk.
TEST_F(ModuloDadosFb, SemArquivoDeConfiguracaoNadaAcontece)
{
    test::ScriptedMessages msgs;
    TMD md;
    EXPECT_NO_THROW(md.DataModuleCreate());
    EXPECT_FALSE(md.ZConnection1->Connected());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(HostNameBanco.isEmpty());
}

// Covers the values used when the file names only the database: port 3050, an empty host and a
// character set for each connection. The second connection gets its character set here but stays
// closed until VincularBancoDistribuidora opens it.
TEST_F(ModuloDadosFb, ConectaPeloArquivoDeConfiguracao)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"});
    escreverIniOrlavo(banco, {}, false);   // no HostName key: host stays empty
    TMD md;
    md.DataModuleCreate();
    EXPECT_TRUE(md.ZConnection1->Connected());
    EXPECT_EQ(md.ZConnection1->Params().CharSet, "WIN1254");
    EXPECT_EQ(md.ZConnection1->Params().Port, 3050);
    EXPECT_EQ(md.ZConnection2->Params().CharSet, "LATIN1");
    EXPECT_FALSE(md.ZConnection2->Connected());
    EXPECT_EQ(HostNameBanco, "");
    // The folder is the database path up to and including the last separator, so <temp>/ORLAVO.FDB
    // gives <temp>/. Distributor paths are built by appending to it, which is why the separator
    // has to stay.
    EXPECT_EQ(PastaBancoDados, dir_.path() + "/");
}

// The program used to fall back to a built-in password when the setting was missing.
TEST_F(ModuloDadosFb, SenhaDoBancoSoDasConfiguracoesProtegidas)
{
    // qgetenv gives an empty array both for an unset and for an empty variable, so the flag is
    // kept beside the value to restore the right state. The variable is removed for the test so
    // that the machine's own environment cannot change the expected empty password.
    const QByteArray anterior = qgetenv("ORLAVO_DBPASSWORD");
    const bool tinha = qEnvironmentVariableIsSet("ORLAVO_DBPASSWORD");
    qunsetenv("ORLAVO_DBPASSWORD");
    ProtectedSettings::setFilePath(TempPath("orlavo-secrets.ini"));
    // With nothing stored the password is empty while the user name still has its fixed value.
    EXPECT_EQ(SenhaBanco(), "");
    EXPECT_EQ(UsuarioBanco(), "SYSDBA");

    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"});
    escreverIniOrlavo(banco);
    {
        TMD md;
        md.DataModuleCreate();   // the embedded engine takes the connection without a password
        EXPECT_TRUE(md.ZConnection1->Connected());
        EXPECT_EQ(md.ZConnection1->Params().Password, "");
    }
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "amostra"));
    {
        // A new module is needed because the password reaches the connection parameters during
        // DataModuleCreate; the module of the block above keeps the empty one.
        TMD md;
        md.DataModuleCreate();
        EXPECT_EQ(md.ZConnection1->Params().Password, "amostra");
    }
    // File path and variable belong to the process, not to the fixture, so they are put back here
    // for the tests that follow.
    ProtectedSettings::setFilePath({});
    if (tinha) qputenv("ORLAVO_DBPASSWORD", anterior);
}

TEST_F(ModuloDadosFb, CaminhosDoWindowsNaPastaDeInstalacao)
{
    // The configuration names the database as the Windows program wrote it.
    QDir().mkpath(TempPath("Orlavo/DadosFB/Distribuidora4"));
    // The files lie under the temporary install root, at the place the Windows path has below its
    // own install folder: C:\Orlavo\DadosFB\ORLAVO.FDB is looked for at
    // <temp>/Orlavo/DadosFB/ORLAVO.FDB.
    test::MakeFirebirdDatabase(TempPath("Orlavo/DadosFB/ORLAVO.FDB"), {"main.sql"});
    test::MakeFirebirdDatabase(TempPath("Orlavo/DadosFB/Distribuidora4/ProdutosDistr.fdb"), {}, "LATIN1");
    escreverIniOrlavo("C:\\Orlavo\\DadosFB\\ORLAVO.FDB", "");
    TMD md;
    md.DataModuleCreate();
    EXPECT_TRUE(md.ZConnection1->Connected());
    // The global keeps the path as configured, backslashes included; the translation to a real
    // path happens when a connection is made. The two forms must not be mixed up, since messages
    // show this one.
    EXPECT_EQ(PastaBancoDados, "C:\\Orlavo\\DadosFB\\");
    // Number 4 becomes Distribuidora4\ProdutosDistr.fdb below the database folder, and the
    // connection parameter then holds the translated path with forward slashes.
    md.VincularBancoDistribuidora(4);
    EXPECT_TRUE(md.ZConnection2->Connected());
    EXPECT_EQ(md.ZConnection2->Params().Database, TempPath("Orlavo/DadosFB/Distribuidora4/ProdutosDistr.fdb"));
    try {
        // No folder exists for number 5, so the call has to throw. FAIL leaves the test by
        // returning, not by throwing, so the catch below does not hide a call that wrongly
        // succeeds.
        md.VincularBancoDistribuidora(5);
        FAIL() << "expected a connection error";
    } catch (const orlavo::Exception& e) {
        // The text names the file in its Windows form, the one a user finds in the configuration,
        // and adds the cause after the dash.
        EXPECT_TRUE(e.message().startsWith(
            "Erro de conexão com o banco de dados! C:\\Orlavo\\DadosFB\\Distribuidora5\\ProdutosDistr.fdb - "))
            << e.message().toStdString();
    }
}

TEST_F(ModuloDadosFb, JanelaPrincipalMostraOHost)
{
    test::qtApp();
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"});
    escreverIniOrlavo(banco, {}, false);
    TMenuPrincipalForm1 janela(PassosInicio{});
    // A text the module would not write itself: if the start left the label alone, it would still
    // read "projetado". With no host configured only the fixed part "Host Name: " remains.
    janela.Label6->setText("projetado");
    MenuPrincipalForm1 = &janela;
    TMD md;
    md.DataModuleCreate();
    // The window is a local object, so the global pointer is cleared before anything can use it
    // after the window is gone.
    MenuPrincipalForm1 = nullptr;
    EXPECT_EQ(janela.Label6->text(), "Host Name: ");
}

TEST_F(ModuloDadosFb, FalhaDeConexaoTemOTextoDoBancoLocal)
{
    // The folder does not exist, so the connection has to fail whatever the engine does about
    // missing files.
    const QString banco = TempPath("nao_existe/ORLAVO.FDB");
    escreverIniOrlavo(banco);
    TMD md;
    try {
        md.DataModuleCreate();
        FAIL() << "expected a connection error";
    } catch (const orlavo::Exception& e) {
        // The message is the fixed text, the path, three carriage returns and then the cause. The
        // size check below proves that some cause follows, without tying the test to the engine's
        // wording.
        const QString prefixo = "Erro de conexão com o banco de dados LOCAL! " + banco + "\r\r\r";
        EXPECT_TRUE(e.message().startsWith(prefixo)) << e.message().toStdString();
        EXPECT_GT(e.message().size(), prefixo.size());
    }
    // A failed start throws, but the module object survives it in a disconnected state.
    EXPECT_FALSE(md.ZConnection1->Connected());
    // The module stays usable as an object: its datasets fail when opened.
    EXPECT_ANY_THROW(md.QyCadClientes->Open());
}

TEST_F(ModuloDadosFb, DatasetsRegistradosComSuaConexaoESQL)
{
    // DataModuleCreate is not called: names, SQL texts and connections are already set by the
    // constructor, so they can be checked without a database.
    TMD md;
    EXPECT_EQ(md.Dataset("QyCadClientes"), md.QyCadClientes.get());
    // The lookup ignores case, so "qyvendas" finds QyVendas. An unknown name gives a null pointer
    // instead of an exception, and callers have to check for it.
    EXPECT_EQ(md.Dataset("qyvendas"), md.QyVendas.get());
    EXPECT_EQ(md.Dataset("TableTemp1"), md.TableTemp1.get());
    EXPECT_EQ(md.Dataset("NaoExiste"), nullptr);
    EXPECT_EQ(md.QyCadClientes->SQL().Text(), "select * from cadclientes");
    EXPECT_EQ(md.QyVendas->SQL().Text(), "select * from vendas");
    EXPECT_EQ(md.QyCadClientesExt->SQL().Text(), "select * from cadclientescontatosext");
    EXPECT_EQ(md.QyCadVendedores->SQL().Text(), "select * from cadvendedorestovaldine");
    EXPECT_TRUE(md.Query1->SQL().Text().isEmpty());
    EXPECT_EQ(md.TbUnidades->TableName, "CadUnidades");
    EXPECT_EQ(md.QyCadClientes->Name, "QyCadClientes");
    const QStringList nomes = md.NomesDatasets();
    for (const char* n : {"Query1", "Query8", "QyGen", "QyDashboard", "TbServicos", "QyComprovantePDAssin",
                          "ZQyVendasItensInfAdProd", "QyResumoPDObsPilo", "TableTemp"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(n))) << n;
    // Datasets that are not a db::Query give a null cast and are skipped. Queries start on the
    // main connection, including the product ones, which move to the second connection only when a
    // distributor is linked.
    for (const QString& n : nomes)
        if (auto* q = dynamic_cast<db::Query*>(md.Dataset(n))) {
            EXPECT_EQ(q->GetConnection(), md.ZConnection1.get()) << n.toStdString();
        }
    // Guards the size of the list that VincularBancoDistribuidora moves; a product dataset added
    // to or dropped from it has to be reflected here.
    EXPECT_EQ(TMD::DatasetsProdutos().size(), 14);
}

TEST_F(ModuloDadosFb, CodClienteAtualSegueALinhaCorrente)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"},
        {"CREATE TABLE CadClientes (CodCliente INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(54))"});
    escreverIniOrlavo(banco);
    TMD md;
    md.DataModuleCreate();

    md.QyCadClientes->Open();
    // Opening an empty table sets the global from its reset value of -1 to 0, so a customer seen
    // earlier does not linger as the current one.
    EXPECT_EQ(CodClienteAtual, 0);   // empty table
    md.QyCadClientes->Close();

    md.ZConnection1->ExecuteDirect("INSERT INTO CadClientes VALUES (15, 'A')");
    md.ZConnection1->ExecuteDirect("INSERT INTO CadClientes VALUES (27, 'B')");
    // The explicit order makes 15 the first row and 27 the second; without it the database may
    // return them in either sequence.
    md.QyCadClientes->SQL().SetText("select * from cadclientes order by CodCliente");
    md.QyCadClientes->Open();
    EXPECT_EQ(CodClienteAtual, 15);
    md.QyCadClientes->Next();
    EXPECT_EQ(CodClienteAtual, 27);
    // Clearing the global by hand shows that entering edit mode sets it again from the current
    // row, with no cursor movement: the row is still 27, so 0 becomes 27.
    CodClienteAtual = 0;
    md.QyCadClientes->Edit();
    EXPECT_EQ(CodClienteAtual, 27);
    md.QyCadClientes->Cancel();
    md.QyCadClientes->Close();
}

TEST_F(ModuloDadosFb, ProximoNumeroVendaVemDoProprioInsert)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"}, kVendas);
    escreverIniOrlavo(banco);
    // Two modules on one file play two workstations. They share the global ProximoNumeroVenda
    // because they live in one process, so it is compared right after each store.
    TMD estacao1, estacao2;
    estacao1.DataModuleCreate();
    estacao2.DataModuleCreate();

    // Another writer moves the generator between the two stores.
    const int a = estacao1.InserirVenda({{"NumeroCli", 10}, {"Situacao", "PD"}});
    EXPECT_EQ(ProximoNumeroVenda, a);
    // Takes a number that no order uses. If a is 1, this call takes 2 and the next order gets 3,
    // so a number worked out as a + 1 would point to an order that does not exist.
    estacao2.ZConnection1->ExecuteDirect("SELECT NEXT VALUE FOR gen_vendas_id FROM RDB$DATABASE");
    const int b = estacao2.InserirVenda({{"NumeroCli", 20}});
    EXPECT_EQ(ProximoNumeroVenda, b);
    EXPECT_NE(a, b);

    db::Query q(estacao1.ZConnection1.get());
    q.SQL().SetText("select NumeroCli from Vendas where NumeroVenda = :n");
    // Looks each returned number up again and compares the customer, which proves that the number
    // belongs to the row just stored and not merely that the two numbers differ.
    for (auto [numero, cliente] : {std::pair{a, 10}, std::pair{b, 20}}) {
        q.ParamByName("n").AsInteger(numero);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("NumeroCli").AsInteger(), cliente);
        q.Close();
    }

    // A row posted through QyVendas: the number stored for it.
    estacao2.QyVendas->Open();
    estacao2.QyVendas->Append();
    estacao2.QyVendas->FieldByName("NumeroCli").AsInteger(30);
    estacao2.QyVendas->Post();
    // The number was given by the trigger during the insert, so it is in the field only because
    // the posted row received it back.
    const int c = estacao2.QyVendas->FieldByName("NumeroVenda").AsInteger();
    EXPECT_GT(c, b);
    EXPECT_EQ(ProximoNumeroVenda, c);
    // Editing an existing order leaves the number alone.
    ProximoNumeroVenda = a;
    // The global was set to a, which differs from the edited order's number c. If posting an edit
    // also updated it, it would become c and the check below would fail.
    estacao2.QyVendas->Edit();
    estacao2.QyVendas->FieldByName("Situacao").AsString("PDB");
    estacao2.QyVendas->Post();
    EXPECT_EQ(ProximoNumeroVenda, a);
    estacao2.QyVendas->Close();

    // The caller may not choose the order number, since it has to come from the insert. A column
    // name that is more than a plain name is refused in the same way, with an exception.
    EXPECT_THROW(estacao1.InserirVenda({{"NumeroVenda", 5}}), orlavo::Exception);
    EXPECT_THROW(estacao1.InserirVenda({{"NumeroCli; drop table Vendas", 5}}), orlavo::Exception);
}

TEST_F(ModuloDadosFb, MemoMostraOTextoInteiro)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"},
        {"CREATE TABLE CadClientesHistorico (ID INTEGER NOT NULL PRIMARY KEY, HISTORICO BLOB SUB_TYPE TEXT)",
         "INSERT INTO CadClientesHistorico VALUES (1, 'Cliente pediu troca')"});
    escreverIniOrlavo(banco);
    TMD md;
    md.DataModuleCreate();
    for (int vez = 0; vez < 2; ++vez) {   // also after a re-open
        // A display rule attached to the fields only at the first open would pass the first round
        // and fail the second.
        md.QyCadClientesHist->Open();
        EXPECT_EQ(md.QyCadClientesHist->FieldByName("HISTORICO").DisplayText(), "Cliente pediu troca");
        md.QyCadClientesHist->Close();
    }
}

TEST_F(ModuloDadosFb, ProdutosDaDistribuidora)
{
    // Main and distributor databases both get a CadProdutos table but different rows, P1 and D1,
    // so the row read later tells which database the query went to.
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"},
        {"CREATE TABLE CadProdutos (CodProduto VARCHAR(30) NOT NULL PRIMARY KEY, Descricao VARCHAR(54))",
         "INSERT INTO CadProdutos VALUES ('P1', 'DA MATRIZ')"});
    QDir().mkpath(TempPath("Distribuidora2"));
    {
        test::MakeFirebirdDatabase(TempPath("Distribuidora2/ProdutosDistr.fdb"), {}, "LATIN1");
        // The new file has no tables yet. It is filled through a separate connection, closed
        // before the module links the file, with the same character set as the module's second
        // connection.
        auto c = db::Connection::Firebird(test::EmbeddedParams(TempPath("Distribuidora2/ProdutosDistr.fdb"), "LATIN1"));
        c->Connect();
        c->ExecuteDirect("CREATE TABLE CadProdutos (CodProduto VARCHAR(30) NOT NULL PRIMARY KEY, Descricao VARCHAR(54))");
        c->ExecuteDirect("INSERT INTO CadProdutos VALUES ('D1', 'DA DISTRIBUIDORA')");
        c->Disconnect();
    }
    escreverIniOrlavo(banco);
    TMD md;
    md.DataModuleCreate();
    // Number 2 is resolved against PastaBancoDados, which DataModuleCreate has set to the
    // temporary folder, so the link has to come after the start.
    md.VincularBancoDistribuidora(2);
    EXPECT_TRUE(md.ZConnection2->Connected());
    for (const QString& n : TMD::DatasetsProdutos())
        EXPECT_EQ(dynamic_cast<db::Query*>(md.Dataset(n))->GetConnection(), md.ZConnection2.get()) << n.toStdString();
    // These two stay on the main connection although their names also speak of products:
    // membership in DatasetsProdutos decides, not the name.
    EXPECT_EQ(md.QyCadProdutosSomaEnt->GetConnection(), md.ZConnection1.get());
    EXPECT_EQ(md.QyFotoProdDefeito->GetConnection(), md.ZConnection1.get());

    md.QyCadProdutos->Open();
    EXPECT_EQ(md.QyCadProdutos->FieldByName("CodProduto").AsString(), "D1");
    md.QyCadProdutos->Close();

    // A fresh module is needed, as the datasets of the first one already sit on the distributor
    // connection and could not show that a failed link leaves them alone.
    TMD outro;
    outro.DataModuleCreate();
    try {
        outro.VincularBancoDistribuidora(3);
        FAIL() << "expected a connection error";
    } catch (const orlavo::Exception& e) {
        // The path uses forward slashes here because the configured database path does; in the
        // Windows path test the same message has backslashes.
        const QString caminho = dir_.path() + "/Distribuidora3/ProdutosDistr.fdb";
        EXPECT_TRUE(e.message().startsWith("Erro de conexão com o banco de dados! " + caminho + " - "))
            << e.message().toStdString();
    }
    // The datasets are moved only once the connection stands. After a failed link they still read
    // the main database instead of pointing at a closed connection.
    EXPECT_EQ(outro.QyCadProdutos->GetConnection(), outro.ZConnection1.get());
}

TEST_F(ModuloDadosFb, VeskConectaPeloSeuArquivo)
{
    const QString banco = criarBanco("VESK.FDB", {"vesk.sql"});
    // The Vesk file uses the section name Zeos where the main one uses FireBird. No port is
    // written, so the 3050 expected below is the default.
    IniFile ini(ArquivoConfiguracaoVesk());
    ini.writeString("Zeos", "Database", banco);
    ini.writeString("Zeos", "HostName", "");
    ASSERT_TRUE(ini.save());

    TMD_Vesk vesk;
    vesk.DataModuleCreate();
    EXPECT_TRUE(vesk.FDConnection1->Connected());
    EXPECT_EQ(vesk.FDConnection1->Params().Port, 3050);
    EXPECT_EQ(vesk.FDConnection1->Params().CharSet, "WIN1254");
    EXPECT_EQ(vesk.TbCadEmpresas->IndexFieldNames, "CODEMPRESA");
    EXPECT_EQ(vesk.TbConfigBoletos->IndexFieldNames, "IDPK");

    // 11 is inserted before 2, so reading 2 first shows that IndexFieldNames orders the rows. The
    // order is also numeric: compared as text, "11" would come before "2".
    vesk.FDConnection1->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL) VALUES (11, 'B')");
    vesk.FDConnection1->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL) VALUES (2, 'A')");
    vesk.TbCadEmpresas->Open();
    EXPECT_EQ(vesk.TbCadEmpresas->FieldByName("CODEMPRESA").AsInteger(), 2);
    vesk.TbCadEmpresas->Close();
}

TEST_F(ModuloDadosFb, VeskSemArquivoFalhaComOTextoDoVesk)
{
    TMD_Vesk vesk;
    try {
        // Unlike the main module, this one treats a missing file as a failure. No database name is
        // known then, so the line breaks follow directly after the fixed text.
        vesk.DataModuleCreate();
        FAIL() << "expected a connection error";
    } catch (const orlavo::Exception& e) {
        EXPECT_TRUE(e.message().startsWith("Erro de conexão com o banco de dados do VESK! \r\r\r"))
            << e.message().toStdString();
    }
}

TEST_F(ModuloDadosFb, CriarModulosNaOrdemEGuardarAsFalhas)
{
    test::ScriptedMessages msgs;
    // Creates the five global modules and returns the failure texts instead of throwing, so one
    // database that cannot be reached does not keep the remaining modules from being created.
    const QStringList falhas = CriarModulosDados();
    ASSERT_NE(MD, nullptr);
    ASSERT_NE(MD_Comum, nullptr);
    ASSERT_NE(MD_Vesk, nullptr);
    ASSERT_NE(MD_SQLite, nullptr);
    ASSERT_NE(MD_LEntr, nullptr);
    // Main configuration missing: silent; Vesk's missing: its failure text.
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].startsWith("Erro de conexão com o banco de dados do VESK! "));
    EXPECT_FALSE(MD->ZConnection1->Connected());
    // The local SQLite store needs no configuration: it is connected after the creation, with its
    // file in the TMP folder below the install root.
    EXPECT_TRUE(MD_SQLite->FDConnection1->Connected());
    EXPECT_EQ(MD_SQLite->Caminho(), TempPath("Orlavo") + "/TMP/EmissorPedTVArqTMP.db3");
    // This module only gets its parameters and SQL texts here; its connection stays closed.
    EXPECT_FALSE(MD_LEntr->ZConnection1->Connected());
    EXPECT_EQ(MD_LEntr->ZConnection1->Params().Database, "ListaEntregas.FDB");
    EXPECT_EQ(MD_LEntr->QyComprovantePDAssin->SQL().Text(), "select * FROM comprovantepdassin");
    ASSERT_NE(MD_Comum->DARoBoleto1, nullptr);
    TDARoBoleto& boleto = *MD_Comum->DARoBoleto1;
    // The following values are the starting state of the slip component as the module sets it up.
    // Code that relies on them without setting its own would change behaviour if one of them
    // changed.
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobNenhum);
    EXPECT_EQ(boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_TRUE(boleto.RemoveAcentosArqRemessa());
    EXPECT_EQ(boleto.Configuracoes().Arquivos().LogNivel(), logNenhum);
    EXPECT_EQ(boleto.Configuracoes().WebService().SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(boleto.Configuracoes().WebService().StoreName(), "My");
    EXPECT_EQ(boleto.Configuracoes().WebService().Ambiente(), tawsHomologacao);
    EXPECT_EQ(boleto.Configuracoes().WebService().Operacao(), tpInclui);
    EXPECT_EQ(boleto.Configuracoes().WebService().VersaoDF(), "1.2");
    // The program's two shared text printers (their profile is whatever the
    // last report set).
    EXPECT_EQ(&MD_Comum->RDprint1, &ui::RDprint1());
    EXPECT_EQ(&MD_Comum->RDprint2, &ui::RDprint2());

    // The XML document writes its text to a file.
    MD_Comum->XMLDocument1.XML = "<NFe>ção</NFe>";
    MD_Comum->XMLDocument1.Active = true;
    MD_Comum->XMLDocument1.SaveToFile(TempPath("nota.xml"));
    MD_Comum->XMLDocument1.Active = false;
    QFile xml(TempPath("nota.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(xml.readAll()), "<NFe>ção</NFe>");
    // The modules are reached through globals, so they are released here and the pointers return
    // to null; otherwise a later test would find modules tied to this test's folder.
    LiberarModulosDados();
    EXPECT_EQ(MD, nullptr);
    EXPECT_EQ(MD_SQLite, nullptr);
}

// An office with its databases on a Firebird server: host and port from the
// connection definitions, the password from the protected settings only.
TEST_F(ModuloDadosFb, PrincipalEVeskNoServidorComASenhaDasConfiguracoesProtegidas)
{
    test::ServidorFirebird& servidor = test::ServidorFirebird::Instancia();
    const QByteArray anterior = qgetenv("ORLAVO_DBPASSWORD");
    const bool tinha = qEnvironmentVariableIsSet("ORLAVO_DBPASSWORD");
    qunsetenv("ORLAVO_DBPASSWORD");
    ProtectedSettings::setFilePath(TempPath("orlavo-secrets.ini"));
    // A guard object, since an ASSERT that fails returns from the middle of the test and would
    // skip clean-up written at the end. It is declared before the modules and so is destroyed
    // after them.
    struct Restaurar {
        QByteArray valor; bool tinha;
        ~Restaurar() { ProtectedSettings::setFilePath({}); if (tinha) qputenv("ORLAVO_DBPASSWORD", valor); }
    } restaurar{anterior, tinha};

    // The files are made through the fixture's own connection and closed again; from here on the
    // modules reach them through the server, by host and port.
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql", "main_records.sql"});
    const QString vesk = criarBanco("VESK.FDB", {"vesk.sql"});
    {
        IniFile ini(ArquivoConfiguracaoOrlavo());
        ini.writeString("FireBird", "Database", banco);
        ini.writeString("FireBird", "HostName", "localhost");
        // The server's port is asked at run time and written to both files, because the default of
        // 3050 need not be the one it listens on.
        ini.writeString("FireBird", "Port", QString::number(servidor.Porta()));
        ASSERT_TRUE(ini.save());
        IniFile v(ArquivoConfiguracaoVesk());
        v.writeString("Zeos", "Database", vesk);
        v.writeString("Zeos", "HostName", "localhost");
        v.writeString("Zeos", "Port", QString::number(servidor.Porta()));
        ASSERT_TRUE(v.save());
    }

    // Without the password the server refuses, and says which server.
    {
        // The refused module lives in a block of its own. The message has to name host and port,
        // so that an office with several servers can see which one refused.
        TMD md;
        try {
            md.DataModuleCreate();
            FAIL() << "expected the server to refuse a connection without password";
        } catch (const orlavo::Exception& e) {
            EXPECT_TRUE(e.message().startsWith("Erro de conexão com o banco de dados LOCAL! ")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("localhost, porta %1").arg(servidor.Porta())))
                << e.message().toStdString();
        }
    }

    // Has to be stored before the next module is created, as the password is taken over during
    // DataModuleCreate. Main and Vesk modules both use this one entry.
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", servidor.Senha()));
    TMD md;
    md.DataModuleCreate();
    ASSERT_TRUE(md.ZConnection1->Connected());
    EXPECT_EQ(HostNameBanco, "localhost");
    EXPECT_EQ(md.ZConnection1->Params().Port, servidor.Porta());
    // An order without any column value is allowed: the insert still yields a number, which is
    // returned.
    const int numero = md.InserirVenda({});
    EXPECT_GT(numero, 0);

    TMD_Vesk md2;
    md2.DataModuleCreate();
    EXPECT_TRUE(md2.FDConnection1->Connected());
    md2.FDConnection1->ExecuteDirect("INSERT INTO CadEmpresas (CODEMPRESA, RAZAOSOCIAL) VALUES (7, 'FIRMA')");
    md2.TbCadEmpresas->Open();
    EXPECT_EQ(md2.TbCadEmpresas->FieldByName("CODEMPRESA").AsInteger(), 7);
    md2.TbCadEmpresas->Close();
}

// A database made before the branch import kept its link table: the start
// adds the table, and a later start leaves it and its rows as they are.
TEST_F(ModuloDadosFb, InicioCriaATabelaDeVinculoQueFaltaEMantemAExistente)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql", "main_records.sql"});
    escreverIniOrlavo(banco);
    {
        // The first start. The block ends before the second one, so the row is read back through a
        // new connection and must have been committed.
        TMD md;
        md.DataModuleCreate();
        ASSERT_TRUE(md.ZConnection1->TableExists("VENDAS_APP_PILO"));
        md.ZConnection1->ExecuteDirect("INSERT INTO VENDAS_APP_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROVENDA) "
                                       "VALUES (1, 0, 10)");
    }
    TMD md;
    md.DataModuleCreate();
    db::Query q(md.ZConnection1.get());
    q.SQL().Add("SELECT COUNT(*) FROM VENDAS_APP_PILO");
    q.Open();
    // One row means that the second start left the table alone; dropping and creating it again
    // would give 0.
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

// "Liberar Todos" on two workstations used to leave a caption twice, and deleting one left its twin.
TEST_F(ModuloDadosFb, ModulosRepetidosFicamUmaVezEAChaveUnicaEntraNoInicio)
{
    // User 1 has DashBoard three times, under the IDs 5, 3 and 4, not inserted in ID order. Rows 6
    // and 7 share only the caption or only the user with them and must survive, since the key is
    // the pair of user and module.
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql"},
                                     {"INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (5, 1, 'DashBoard')",
                                      "INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (3, 1, 'DashBoard')",
                                      "INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (4, 1, 'DashBoard')",
                                      "INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (6, 2, 'DashBoard')",
                                      "INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (7, 1, 'Juntar Remessas')"});
    escreverIniOrlavo(banco);
    // Returns the first column of each row as trimmed text, so counts and IDs can be compared as
    // string lists, for example a count of zero as "0".
    auto linhas = [](db::Connection& c, const QString& sql) {
        db::Query q(&c);
        q.SQL().Add(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString().trimmed();
        return out;
    };
    // Asks the system tables for the index by name and requires it to be unique; a plain index
    // with the same name would count as 0.
    const QString indice =
        "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PERMISSOESMOD_USUARIO_MODULO' AND RDB$UNIQUE_FLAG = 1";
    {
        // Another workstation in the middle of a unit of work on the table: tried again at the next start.
        auto ocupada = OpenFirebird("ORLAVO.FDB");
        // The uncommitted insert keeps the table in use while the module starts. The start has to
        // get by without the index and without an exception, because a busy table is an ordinary
        // situation.
        ocupada->StartTransaction();
        ocupada->ExecuteDirect("INSERT INTO PermissoesMod (ID, IDUSUARIO, MODULO) VALUES (8, 3, 'DashBoard')");
        TMD md;
        EXPECT_NO_THROW(md.DataModuleCreate());
        EXPECT_EQ(linhas(*md.ZConnection1, indice), QStringList{"0"});
        // The rollback frees the table for the second start and removes row 8, which is why that
        // ID is missing from the list expected below.
        ocupada->Rollback();
    }
    TMD md;
    md.DataModuleCreate();
    EXPECT_EQ(linhas(*md.ZConnection1, indice), QStringList{"1"});
    // Of the IDs 3, 4 and 5 the lowest stays. The repeated rows have to go before the index is
    // created, since Firebird refuses a unique index over duplicate values.
    EXPECT_EQ(linhas(*md.ZConnection1, "SELECT ID FROM PermissoesMod ORDER BY ID"), (QStringList{"3", "6", "7"}));
    // User 2 already has DashBoard in row 6, so the database itself now rejects the second entry,
    // whichever workstation sends it.
    EXPECT_THROW(md.ZConnection1->ExecuteDirect("INSERT INTO PermissoesMod (IDUSUARIO, MODULO) VALUES (2, 'DashBoard')"),
                 db::DbError);
}

// The start adds the control tables of the remittance merges to a database
// made before them.
TEST_F(ModuloDadosFb, InicioCriaAsTabelasDeControleDasJuncoesDeRemessas)
{
    const QString banco = criarBanco("ORLAVO.FDB", {"main.sql", "main_records.sql"});
    escreverIniOrlavo(banco);
    TMD md;
    md.DataModuleCreate();
    ASSERT_TRUE(md.ZConnection1->TableExists("REMESSAS_JUNTADAS"));
    ASSERT_TRUE(md.ZConnection1->TableExists("PAUSA_EMISSOR"));
    for (const char* coluna : {"IDPK", "CODEMPRESA", "TIPO", "ARQUIVO", "TITULOS", "DATAHORA", "ESTACAO", "LIDOS",
                               "MOVIDO"})
        EXPECT_TRUE(md.ZConnection1->HasColumn("REMESSAS_JUNTADAS", coluna)) << coluna;
    // Names neither MOVIDO nor IDPK, so the values read below come from the table definition: 'N'
    // as the default and a positive generated key.
    md.ZConnection1->ExecuteDirect("INSERT INTO REMESSAS_JUNTADAS (CODEMPRESA, TIPO) VALUES (1, 'C')");
    db::Query q(md.ZConnection1.get());
    q.SQL().Add("SELECT MOVIDO, IDPK FROM REMESSAS_JUNTADAS");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "N");
    EXPECT_GT(q.Fields(1).AsInteger(), 0);
}

// A table the start cannot create: the start goes on, the others are
// created, and the failure is kept as the line shown after the main window.
TEST_F(ModuloDadosFb, TabelaQueNaoPodeSerCriadaNaoParaOInicioEFicaListada)
{
    // A database trigger raises an exception for one table name only. This makes a single CREATE
    // TABLE fail in a predictable way while the others go through.
    const QString banco = criarBanco(
        "ORLAVO.FDB", {"main.sql", "main_records.sql"},
        {"CREATE EXCEPTION E_SEM_ESPACO 'sem espaco para a tabela'",
         "CREATE TRIGGER RECUSA_TABELA BEFORE CREATE TABLE AS BEGIN "
         "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'BAIXAPAGTOAPP_ENTREGA') THEN EXCEPTION E_SEM_ESPACO; END"});
    escreverIniOrlavo(banco);
    TMD md;
    EXPECT_NO_THROW(md.DataModuleCreate());
    ASSERT_TRUE(md.ZConnection1->Connected());
    EXPECT_TRUE(md.ZConnection1->TableExists("VENDAS_APP_PILO"));
    EXPECT_TRUE(md.ZConnection1->TableExists("CTRLFATURAMENTO_CRIACAO"));
    EXPECT_FALSE(md.ZConnection1->TableExists("BAIXAPAGTOAPP_ENTREGA"));
    // Exactly one line per failed table: it names the table and ends with the database's own
    // message, here the text of the exception raised by the trigger.
    ASSERT_EQ(md.TabelasNaoCriadas().size(), 1);
    const QString linha = md.TabelasNaoCriadas().front();
    EXPECT_TRUE(linha.startsWith(QString::fromUtf8(
        "Não foi possível criar a tabela BAIXAPAGTOAPP_ENTREGA no banco de dados principal: ")))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains("sem espaco para a tabela")) << linha.toStdString();
}

} // namespace
