/*
 * Checks the login, the users screen and the release of modules against a small SQLite file
 * holding just the two permission tables. ConferirLogin compares a name and password with the
 * stored row and hands back the user's data; AplicarUsuarioLogado then copies these into the
 * globals that the rest of the program reads. The screens write to the same tables, so their
 * effect is checked by logging in again or by reading the rights. The last test covers the list of
 * distributors, which is built from folder names.
 */
#include "TestApp.h"
#include "db/Query.h"
#include "shell/Comum.h"
#include "shell/Login.h"
#include "shell/PermissoesAces.h"
#include "shell/Senhas.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class UsuariosPermissoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qtApp();
        conn = db::Connection::SQLite(dir.filePath("main.db3"));
        conn->Connect();
        conn->ExecuteDirect("CREATE TABLE Permissoes (ID INTEGER PRIMARY KEY AUTOINCREMENT, USUARIO VARCHAR(24), "
                            "SENHA VARCHAR(128), ADMINISTRADOR VARCHAR(3), IDDISTRIBUIDORA INTEGER, NOME VARCHAR(32), "
                            "ALTESTOQUE VARCHAR(1), IDPK INTEGER)");
        conn->ExecuteDirect("CREATE TABLE PermissoesMod (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDUSUARIO INTEGER, "
                            "MODULO VARCHAR(54), IDPK INTEGER)");
        // Rights and user id are globals, so what an earlier test left must be cleared.
        ModulosUsuario.clear();
        IDUsuarioLogado = 0;
    }
    // Stores the password exactly as given, so a test chooses between a digest and clear text.
    // Returns the new row's ID.
    int inserirUsuario(const QString& usuario, const QString& senhaArmazenada, QVariant distribuidora = 2)
    {
        db::Query q(conn.get());
        q.SQL().Add("INSERT INTO Permissoes (USUARIO, SENHA, ADMINISTRADOR, IDDISTRIBUIDORA, ALTESTOQUE)");
        q.SQL().Add("VALUES (:Par0, :Par1, 'Sim', :Par2, 'S')");
        q.ParamByName("Par0").AsString(usuario);
        q.ParamByName("Par1").AsString(senhaArmazenada);
        // An empty QVariant is stored as SQL NULL, which is not the same as a stored 0.
        if (distribuidora.isNull()) q.ParamByName("Par2").Clear();
        else q.ParamByName("Par2").AsInteger(distribuidora.toInt());
        q.ExecSQL();
        db::Query id(conn.get());
        // AUTOINCREMENT ids only grow, so the highest one belongs to the row just inserted.
        id.SQL().Add("SELECT MAX(ID) AS ID FROM Permissoes");
        id.Open();
        return id.FieldByName("ID").AsInteger();
    }
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    test::ScriptedMessages script;
};

TEST_F(UsuariosPermissoes, LoginMatchesNameExactlyAndTheDigest)
{
    const int id = inserirUsuario("ana", GerarDigestSenha("123"));
    conn->ExecuteDirect(QString("INSERT INTO PermissoesMod (IDUSUARIO, MODULO) VALUES (%1, 'DashBoard')").arg(id));
    // A right of some other user id, which must not turn up in ModulosUsuario below.
    conn->ExecuteDirect(QString("INSERT INTO PermissoesMod (IDUSUARIO, MODULO) VALUES (%1, 'Juntar Remessas')").arg(id + 1));

    EXPECT_FALSE(ConferirLogin(*conn, "ANA", "123"));
    EXPECT_FALSE(ConferirLogin(*conn, "ana", "1234"));
    auto u = ConferirLogin(*conn, "ana", "123");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->id, id);
    EXPECT_EQ(u->idDistribuidora, 2);
    // Checking the login leaves the globals alone; this separate step sets the user and loads the
    // rights.
    AplicarUsuarioLogado(*conn, *u, "ana");
    EXPECT_EQ(UsuarioLogado, "ana");
    EXPECT_EQ(ModulosUsuario, QStringList{"DashBoard"});
}

// An unknown user used to answer at once, telling by the time which users exist.
TEST_F(UsuariosPermissoes, UsuarioDesconhecidoCustaOMesmoQueSenhaErrada)
{
    inserirUsuario("ana", GerarDigestSenha("123"));
    inserirUsuario("beto", "antiga");
    inserirUsuario("caio", "pbkdf2-sha256$999999999$c2Fs$ZGln");   // a planted, huge count
    // In order: a wrong password, a name with no row, a name in the wrong case, a row still in
    // clear text, and a row whose digest states its own count.
    const struct {
        const char* usuario;
        const char* senha;
    } casos[] = {{"ana", "errada"}, {"ninguem", "errada"}, {"ANA", "123"}, {"beto", "errada"}, {"caio", "x"}};
    for (const auto& c : casos) {
        // Counts derivation steps instead of measuring time, so the load of the machine cannot
        // change the result. The counter is a running total, hence the difference. For "caio" it
        // must still be IteracoesSenha, not the 999999999 written in the row.
        const long long antes = IteracoesDerivadas();
        EXPECT_FALSE(ConferirLogin(*conn, c.usuario, c.senha)) << c.usuario;
        EXPECT_EQ(IteracoesDerivadas() - antes, IteracoesSenha) << c.usuario;
    }
}

TEST_F(UsuariosPermissoes, AClearPasswordRowIsConvertedAndAnEmptyDistributorIsZero)
{
    const int id = inserirUsuario("beto", "antiga", QVariant());
    // The first login with a clear password succeeds and also rewrites the row as a digest; the
    // second login below then passes through that digest.
    auto u = ConferirLogin(*conn, "beto", "antiga");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->idDistribuidora, 0);
    db::Query q(conn.get());
    q.SQL().Add("SELECT SENHA FROM Permissoes WHERE ID = :Par0");
    q.ParamByName("Par0").AsInteger(id);
    q.Open();
    EXPECT_TRUE(EhDigestSenha(q.FieldByName("SENHA").AsString()));
    EXPECT_TRUE(ConferirLogin(*conn, "beto", "antiga"));
}

TEST_F(UsuariosPermissoes, UsersScreenRefusesARepeatedPasswordAndStoresDigests)
{
    inserirUsuario("ana", GerarDigestSenha("123"));
    db::Query qy(conn.get());
    qy.SQL().Add("SELECT * FROM Permissoes");
    qy.Open();
    TPermissoesAcesForm1 tela(qy, {{1, "MATRIZ"}, {2, "DISTRIBUIDORA 2"}});
    tela.show();

    // Nothing has been typed yet, so the save must stop at the message.
    tela.GravarClick();
    EXPECT_EQ(script.last(), "É necessário preencher todos os campos!");

    tela.Edit1->setText("ana");
    tela.Edit2->setText("123");
    tela.ComboBox1->setCurrentIndex(0);
    tela.DBLookupComboBox1->setCurrentIndex(1);
    // The table holds only the digest of "123", so the repeat is found by checking the typed
    // password against what is stored.
    tela.GravarClick();
    EXPECT_EQ(script.last(), "Já existe um usuário cadastrado com esta senha!");

    tela.Edit1->setText("carla");
    tela.Edit2->setText("xyz");
    // Index 1 is "Não" in this box and, in the next one, the second distributor given to the
    // screen, whose id is 2.
    tela.ComboBox1->setCurrentIndex(1);
    tela.DBLookupComboBox1->setCurrentIndex(1);
    tela.GravarClick();
    auto u = ConferirLogin(*conn, "carla", "xyz");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->administrador, "Não");
    EXPECT_EQ(u->idDistribuidora, 2);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());

    // A new password already in use is refused; an empty one too.
    script.inputs = {QString("123"), QString()};
    // Each call takes the next scripted answer: first "123", which ana already uses, then the
    // empty one.
    tela.TrocarSenhaClick();
    EXPECT_EQ(script.last(), "Já existe um usuário cadastrado com esta senha!");
    tela.TrocarSenhaClick();
    EXPECT_EQ(script.last(), "É necessário digitar uma senha válida!");
    // A free one is stored and the change is confirmed.
    script.inputs = {QString("novaSenha9")};
    tela.TrocarSenhaClick();
    EXPECT_EQ(script.last(), "Senha alterada com sucesso!");
}

TEST_F(UsuariosPermissoes, ModuleReleaseRefusesDuplicatesAndReleasesAllOnce)
{
    const int id = inserirUsuario("ana", GerarDigestSenha("123"));
    // Makes the edited user the logged-in one; closing the screen reloads rights for that user.
    IDUsuarioLogado = id;
    TPermissoesAcesLibModulosForm1 tela(*conn, id);
    tela.ComboBox1->setEditText("DashBoard");
    tela.GravarClick();
    tela.ComboBox1->setEditText("DashBoard");
    tela.GravarClick();
    EXPECT_EQ(script.last(), "Este módulo já foi lançado para este usuário!");
    tela.ComboBox1->setEditText("Modulo Livre");   // any caption may be typed
    tela.GravarClick();
    tela.LiberarTodosClick();
    tela.LiberarTodosClick();
    // "DashBoard" is one of the 33 known modules and is not added again, while "Modulo Livre" is
    // not among them: 33 + 1 = 34. The second release of all adds nothing.
    EXPECT_EQ(tela.ModulosDoUsuario().size(), ModulosDisponiveis().size() + 1);
    EXPECT_EQ(ModulosDisponiveis().size(), 33);
    tela.reject();   // closing reloads the logged-in user's rights
    EXPECT_TRUE(ModulosUsuario.contains("Juntar Remessas"));
}

} // namespace

TEST(Distribuidoras, MainAndTheFoldersBesideTheMainDatabase)
{
    QTemporaryDir dir;
    // Made out of order on purpose, with one name that has no number after the prefix and one
    // without the prefix; the last two must be left out.
    for (const char* p : {"Distribuidora3", "Distribuidora2", "DistribuidoraX", "Outra"}) QDir(dir.path()).mkpath(p);
    const auto lista = ListaDistribuidoras(dir.path() + "/");
    // MATRIZ is always first with id 1, then the numbered folders in rising order: 1, 2, 3. With
    // an empty path only MATRIZ remains.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], (std::pair<int, QString>{1, "MATRIZ"}));
    EXPECT_EQ(lista[1].first, 2);
    EXPECT_EQ(lista[2], (std::pair<int, QString>{3, "DISTRIBUIDORA 3"}));
    EXPECT_EQ(ListaDistribuidoras({}).size(), 1);
}
