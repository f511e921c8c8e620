// The users and module-release screens on a main database another
// workstation changes meanwhile: each refusal is told with its own text, the
// refused row is cancelled and the list read again; and an error escaping a
// button's handler is shown while the program goes on.
#include "TestApp.h"
#include "db/DbError.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "shell/AplicacaoOrlavo.h"
#include "shell/Comum.h"
#include "shell/Login.h"
#include "shell/PermissoesAces.h"
#include "shell/Senhas.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/SchemaFiles.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <functional>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class PermissoesDuasEstacoes : public test::DbFixture {
protected:
    void SetUp() override
    {
        test::DbFixture::SetUp();
        test::qtApp();
        conn = NewFirebird(test::SchemaFiles("main", false), "main.fdb");
        outra = OpenFirebird("main.fdb");
        ModulosUsuario.clear();
        IDUsuarioLogado = 0;
    }
    void TearDown() override
    {
        ModulosUsuario.clear();
        IDUsuarioLogado = 0;
    }
    static int inserirUsuario(db::Connection& c, const QString& usuario, const QString& senha)
    {
        db::Query q(&c);
        q.SQL().Add("INSERT INTO Permissoes (USUARIO, SENHA, ADMINISTRADOR, IDDISTRIBUIDORA, ALTESTOQUE)");
        q.SQL().Add("VALUES (:Par0, :Par1, 'Sim', 1, 'S')");
        q.ParamByName("Par0").AsString(usuario);
        q.ParamByName("Par1").AsString(GerarDigestSenha(senha));
        q.ExecSQL();
        return test::LinhasSql(c, "SELECT ID FROM Permissoes WHERE USUARIO = '" + usuario + "'").value(0).toInt();
    }
    QStringList linhas(const QString& sql) { return test::LinhasSql(*outra, sql); }

    std::unique_ptr<db::Connection> conn, outra;
    test::ScriptedMessages msgs;
};

TEST_F(PermissoesDuasEstacoes, UsuarioCriadoOuExcluidoEmOutroComputadorNaoDerrubaATela)
{
    inserirUsuario(*conn, "ana", "123");
    db::Query qy(conn.get());
    qy.SQL().Add("SELECT * FROM Permissoes");
    qy.Open();
    auto* tela = new TPermissoesAcesForm1(qy, {{1, "MATRIZ"}});
    tela->show();

    // Another workstation creates "bia" after this list was read.
    inserirUsuario(*outra, "bia", "b1");
    tela->Edit1->setText("bia");
    tela->Edit2->setText("outra9");
    tela->ComboBox1->setCurrentIndex(0);
    tela->DBLookupComboBox1->setCurrentIndex(0);
    tela->GravarClick();
    EXPECT_EQ(msgs.last(), "Já existe um usuário cadastrado com este nome!");
    EXPECT_EQ(qy.State(), db::DatasetState::Browse);   // the refused row is not left to be posted again
    EXPECT_EQ(qy.RecordCount(), 2);                     // the list read again
    EXPECT_EQ(tela->Edit1->text(), "bia");              // nothing else changed
    EXPECT_TRUE(ConferirLogin(*outra, "bia", "b1"));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Permissoes"), QStringList{"2"});

    // Both users deleted elsewhere while still listed here.
    const struct {
        const char* usuario;
        std::function<void()> acao;
    } casos[] = {
        {"ana", [&] { msgs.inputs = {QString("nova77")}; tela->TrocarSenhaClick(); }},
        {"bia", [&] { msgs.confirmations = {true}; tela->ExcluirClick(); }},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(qy.Locate("USUARIO", {db::Value(QString(c.usuario))})) << c.usuario;
        outra->ExecuteDirect(QString("DELETE FROM Permissoes WHERE USUARIO = '%1'").arg(c.usuario));
        const int antes = qy.RecordCount();
        c.acao();
        EXPECT_EQ(msgs.last(), QString("O usuário %1 foi excluído em outro computador!").arg(c.usuario));
        EXPECT_EQ(qy.State(), db::DatasetState::Browse) << c.usuario;
        EXPECT_EQ(qy.RecordCount(), antes - 1) << c.usuario;
    }
    EXPECT_TRUE(qy.IsEmpty());

    // Closing posts nothing again and tells nothing more.
    const size_t mostradas = msgs.shown.size();
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.shown.size(), mostradas);
    EXPECT_FALSE(qy.Active());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Permissoes"), QStringList{"0"});
}

// "Liberar Todos" for one user on two workstations used to store every caption twice.
TEST_F(PermissoesDuasEstacoes, LiberarTodosEmDuasEstacoesGravaCadaModuloUmaVez)
{
    const int id = inserirUsuario(*conn, "ana", "123");
    TPermissoesAcesLibModulosForm1 a(*conn, id, nullptr, "ana"), b(*outra, id, nullptr, "ana");
    a.ComboBox1->setEditText("DashBoard");
    a.GravarClick();
    b.LiberarTodosClick();   // its list still empty: "DashBoard" is refused, the other 32 stored
    a.LiberarTodosClick();   // its list has "DashBoard" only: all 32 refused
    EXPECT_TRUE(msgs.shown.empty()) << qPrintable(msgs.texts().join("\n"));
    for (auto* tela : {&a, &b}) {
        QStringList lista = tela->ModulosDoUsuario();
        lista.sort();
        QStringList esperados = ModulosDisponiveis();
        esperados.sort();
        EXPECT_EQ(lista, esperados);
    }
    EXPECT_EQ(linhas("SELECT COUNT(*), COUNT(DISTINCT MODULO) FROM PermissoesMod"), QStringList{"33|33"});

    // A caption stored meanwhile by the other one: the key refuses it.
    outra->ExecuteDirect("DELETE FROM PermissoesMod WHERE MODULO = 'DashBoard'");
    TPermissoesAcesLibModulosForm1 c(*conn, id, nullptr, "ana");
    ASSERT_EQ(c.ModulosDoUsuario().size(), 32);
    outra->ExecuteDirect(QString("INSERT INTO PermissoesMod (IDUSUARIO, MODULO) VALUES (%1, 'DashBoard')").arg(id));
    c.ComboBox1->setEditText("DashBoard");
    c.GravarClick();
    EXPECT_EQ(msgs.texts(), QStringList{"Este módulo já foi lançado para este usuário!"});
    EXPECT_EQ(c.ModulosDoUsuario().size(), 33);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PermissoesMod WHERE MODULO = 'DashBoard'"), QStringList{"1"});
}

// ALTESTOQUE used to take any letter typed in the grid, and a refused value went back without a word.
TEST_F(PermissoesDuasEstacoes, AltEstoqueNaGradeSoSimOuNaoEUmaRecusaDizUmaVez)
{
    inserirUsuario(*conn, "ana", "123");
    db::Query qy(conn.get());
    qy.SQL().Add("SELECT * FROM Permissoes");
    qy.Open();
    TPermissoesAcesForm1 tela(qy, {{1, "MATRIZ"}});
    QAbstractItemModel* modelo = tela.DBGrid1->model();
    int coluna = -1;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString() == db::LegendaDoCampo("ALTESTOQUE")) coluna = c;
    ASSERT_GE(coluna, 0);
    const QModelIndex celula = modelo->index(0, coluna);
    ASSERT_TRUE(modelo->flags(celula) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);

    QAbstractItemDelegate* delegado = tela.DBGrid1->itemDelegateForIndex(celula);
    QWidget pai;
    std::unique_ptr<QWidget> editor(delegado->createEditor(&pai, QStyleOptionViewItem(), celula));
    auto* lista = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(lista);
    EXPECT_FALSE(lista->isEditable());
    QStringList escolhas;
    for (int i = 0; i < lista->count(); ++i) escolhas << lista->itemText(i);
    EXPECT_EQ(escolhas, (QStringList{"S", "N"}));
    delegado->setEditorData(editor.get(), celula);
    lista->setCurrentIndex(1);
    delegado->setModelData(editor.get(), modelo, celula);
    EXPECT_EQ(linhas("SELECT ALTESTOQUE FROM Permissoes"), QStringList{"N"});

    // A value the column cannot hold, written past the list: one message, the stored value kept.
    EXPECT_FALSE(modelo->setData(celula, QString("SIM"), Qt::EditRole));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "error");
    // The engine's own words, led by the program's.
    EXPECT_TRUE(msgs.shown[0].text.startsWith("Erro no banco de dados: ")) << msgs.shown[0].text.toStdString();
    EXPECT_EQ(linhas("SELECT ALTESTOQUE FROM Permissoes"), QStringList{"N"});
}

// A test screen whose button's handler throws.
class TelaQueFalha : public QWidget {
public:
    explicit TelaQueFalha(std::function<void()> acao) : botao(new QPushButton("Gravar", this))
    {
        resize(200, 80);
        botao->setGeometry(10, 10, 120, 30);
        QObject::connect(botao, &QPushButton::clicked, this, [this, acao] {
            ++cliques;
            acao();
        });
    }
    // Presses and releases the button with the mouse, through the event loop.
    void clicar()
    {
        const QPointF centro = QRectF(botao->rect()).center();
        const QPointF global = botao->mapToGlobal(centro);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(botao, new QMouseEvent(t, centro, centro, global, Qt::LeftButton,
                                                               t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                               Qt::NoModifier));
        QEventLoop laco;
        QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        laco.exec();
    }
    QPushButton* botao;
    int cliques = 0;
};

TEST(AplicacaoOrlavo, ErroQueEscapaDeUmBotaoEMostradoEOProgramaContinua)
{
    test::qtApp();
    ASSERT_TRUE(dynamic_cast<AplicacaoOrlavo*>(QCoreApplication::instance()));
    const struct {
        std::function<void()> lancar;
        const char* mensagem;
    } casos[] = {
        {[] { throw db::DbError("O registro não foi encontrado ou foi alterado por outro usuário."); },
         "O registro não foi encontrado ou foi alterado por outro usuário."},
        // The engine's own words are led by the program's.
        {[] { throw db::ErroDoMotor("violation of PRIMARY or UNIQUE KEY constraint"); },
         "Erro no banco de dados: violation of PRIMARY or UNIQUE KEY constraint"},
        {[] { throw std::runtime_error("Falha ao gravar o arquivo"); }, "Falha ao gravar o arquivo"},
    };
    for (const auto& c : casos) {
        test::ScriptedMessages msgs;
        TelaQueFalha tela(c.lancar);
        tela.show();
        tela.clicar();
        EXPECT_EQ(tela.cliques, 1);
        EXPECT_EQ(msgs.texts(), QStringList{c.mensagem});
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown[0].kind, "error");
        tela.clicar();   // still there and answering
        EXPECT_EQ(tela.cliques, 2);
        EXPECT_EQ(msgs.texts(), (QStringList{c.mensagem, c.mensagem}));
    }
}

} // namespace
