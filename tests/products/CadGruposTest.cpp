// The group and unit windows driven headless.
#include "products/CadGrupos.h"
#include "products/GruposUnidades.h"
#include "BaseProdutos.h"
#include "support/QtTestApp.h"

#include "db/Table.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::produtos;

namespace {

// Lets the fixture below call the shared helper by a short name.
void qtApp() { orlavo::test::qtApp(); }

// Fixture with three groups, each there for a purpose: A owns two products, so a rename has
// something to move; 10 can be found by its first digit; R$ is the group that the search and the
// transfer must not offer.
class JanelasGruposTeste : public orlavo::produtos::test::BaseProdutos {
protected:
    void SetUp() override
    {
        // The application object has to exist before a test builds its first widget.
        qtApp();
        BaseProdutos::SetUp();
        for (const char* sql : {"INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('A', 'PAES')",
                                "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('10', 'DEZ')",
                                "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES ('R$', 'VALORES')",
                                "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('A', 'P1')",
                                "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO) VALUES ('A', 'P2')"})
            conn->ExecuteDirect(sql);
    }
};

} // namespace

TEST_F(JanelasGruposTeste, NovoGrupoSoConfirmaComCodigoLivre)
{
    // The flag is declared outside the window and outlives it, so a value left by an earlier test
    // has to be cleared first.
    GrupoConfirmado = false;
    TCadGruposForm1 f(conn.get());
    f.show();
    f.EditCodigo()->setText("A");
    f.EditDescricao()->setText("OUTRO");
    f.BitBtn1Click();
    // Closing with a taken code is refused: the window stays open and the same message appears
    // again. That is why it stands twice in the list below, once for the button and once for
    // close().
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(GrupoConfirmado);
    f.EditCodigo()->setText("Z");
    f.EditDescricao()->clear();
    f.BitBtn1Click();
    EXPECT_EQ(msgs.texts(), (QStringList{"Já existe um grupo cadastrado com este código!",
                                         "Já existe um grupo cadastrado com este código!",
                                         "É necessário preencher todos os campos!"}));
    f.EditDescricao()->setText("ZETA");
    f.BitBtn1Click();
    EXPECT_TRUE(GrupoConfirmado);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(JanelasGruposTeste, RenomearPelaJanela)
{
    QString registro;
    TCadGruposManutForm1 f(conn.get());
    f.AoEscolherGrupo = [&](const QString& c, const QString& n) { registro = c + "|" + n; };
    f.show();
    // This list shows all three groups, R$ included.
    EXPECT_EQ(f.CodGrupo()->count(), 3);
    f.EscolherGrupo(f.CodGrupo()->findText("A"));
    EXPECT_EQ(f.Grupo()->text(), "PAES");
    EXPECT_EQ(registro, "A|PAES");
    EXPECT_EQ(f.Produtos().RecordCount(), 2);

    // Leaving the field with a code already in use gives the message and empties the field.
    f.NovoCodigo()->setText("10");
    f.NovoCodigoExit();
    EXPECT_EQ(msgs.last(), "Já existe um grupo com este nome!");
    EXPECT_TRUE(f.NovoCodigo()->text().isEmpty());

    f.NovoCodigo()->setText("B");
    f.BitBtn1Click();
    EXPECT_EQ(msgs.last(), "Correção do grupo realizada com sucesso!");
    // The rename has to take the group's two products along. Afterwards the window has no group
    // selected, and the callback reports an empty code and name, "|".
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'B'"), "2");
    EXPECT_EQ(f.CodGrupo()->currentIndex(), -1);
    EXPECT_EQ(registro, "|");
}

TEST_F(JanelasGruposTeste, LocalizadorDeGruposETransferencia)
{
    // The starting "?" tells a callback that did not run from one that ran with nothing found,
    // which gives "|".
    QString achado = "?";
    TLocalizarGruposForm1 loc(conn.get());
    loc.AoEncontrar = [&](const QString& c, const QString& n) { achado = c + "|" + n; };
    loc.show();
    loc.EditCodigo()->setText("1");
    // setText sends no key events, so the release that starts the search is sent by hand. The
    // typed "1" finds 10, so the beginning of a code is enough.
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(loc.EditCodigo(), &solta);
    EXPECT_EQ(achado, "10|DEZ");
    // By the same rule "R" would find R$, but the search reports nothing.
    loc.EditCodigo()->setText("R");
    loc.EditCodigoKeyUp();
    EXPECT_EQ(achado, "|");

    TCadProdutosTransfForm1 transf(conn.get());
    transf.show();
    transf.EditCodigo()->setText("Q");
    transf.EditCodigoExit();
    EXPECT_EQ(msgs.last(), "Não existe nenhum grupo com este código!");
    transf.EditCodigo()->setText("10");
    EXPECT_EQ(transf.CodigoGrupo(), "10");
}

TEST_F(JanelasGruposTeste, CadastroDeUnidades)
{
    TCadUnidadesForm1 f(conn.get());
    f.show();
    f.EditUnidade()->setText("UN");
    // The factor is typed with a decimal comma. After a successful insert the field is emptied for
    // the next unit.
    f.EditConversao()->setText("1,5");
    f.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Gravação realizada com sucesso!");
    EXPECT_TRUE(f.EditUnidade()->text().isEmpty());
    EXPECT_EQ(f.Unidades().RecordCount(), 1);
    f.EditUnidade()->setText("UN");
    f.EditConversao()->setText("2");
    f.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Esta unidade já está lançada!");
    // The refused duplicate added no row, so a single deletion leaves both the window's data set
    // and the table empty.
    f.SpeedButton2Click();
    EXPECT_EQ(f.Unidades().RecordCount(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadUnidades"), "0");
}

// Grid edits of a unit used to keep the case as typed.
TEST_F(JanelasGruposTeste, GradeDeUnidadesEmMaiusculas)
{
    conn->ExecuteDirect("INSERT INTO CadUnidades (UNIDADE, CONVERSAO) VALUES ('UN', 1)");
    TCadUnidadesForm1 f(conn.get());
    f.show();
    auto* grade = f.findChild<QTableView*>();
    ASSERT_NE(grade, nullptr);
    // The column is looked up by its heading, whose text has a blank on each side, so the test
    // does not depend on the column order.
    int coluna = -1;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->model()->headerData(c, Qt::Horizontal).toString() == " Unidade ")
            coluna = c;
    ASSERT_GE(coluna, 0);
    const QModelIndex celula = grade->model()->index(0, coluna);
    // The delegate is called directly, without opening the cell for editing in the grid. The
    // editor then belongs to the test, which deletes it at the end.
    QWidget* editor = grade->itemDelegate()->createEditor(grade->viewport(), QStyleOptionViewItem(), celula);
    auto* linha = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(linha, nullptr);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
    QApplication::sendEvent(linha, &tecla);
    EXPECT_EQ(linha->text(), "K");
    // setText passes by the key handling tested above, so the lower case reaches setModelData and
    // has to be converted there before it is stored.
    linha->setText("kg");   // pasted text too
    grade->itemDelegate()->setModelData(linha, grade->model(), celula);
    EXPECT_EQ(valor("SELECT UNIDADE FROM CadUnidades"), "KG");
    delete editor;
}

// The hidden group "R$" used to be accepted as a transfer target.
TEST_F(JanelasGruposTeste, TransferenciaParaRSRecusada)
{
    TCadProdutosTransfForm1 transf(conn.get());
    transf.show();
    // The code in lower case and with blanks around it must be refused as well. The messages are
    // cleared on each pass so that exactly one is expected each time.
    for (const char* codigo : {"R$", "r$", " R$ "}) {
        msgs.clear();
        transf.EditCodigo()->setText(codigo);
        transf.EditCodigoExit();
        EXPECT_EQ(msgs.texts(), QStringList{"Não existe nenhum grupo com este código!"}) << codigo;
    }
    // The function refuses the group on its own, without the window: it reports 0 products moved,
    // and group A keeps both.
    EXPECT_EQ(transferirProdutos(*conn, "A", "R$", {"P1"}), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = 'A'"), "2");
}

TEST_F(JanelasGruposTeste, UnitChosenWithTheArrowKeysIsTheOneDeleted)
{
    for (const char* u : {"CX", "KG", "UN"})
        conn->ExecuteDirect(QStringLiteral("INSERT INTO CadUnidades (UNIDADE, CONVERSAO) VALUES ('%1', 1)").arg(u));
    TCadUnidadesForm1 f(conn.get());
    f.show();
    QTableView* grade = f.Grade();
    grade->setFocus();
    ASSERT_EQ(f.Unidades().RecordCount(), 3);
    EXPECT_EQ(grade->currentIndex().row(), 0);
    // From CX in row 0, two steps down reach UN, and the step up further on goes back to KG. The
    // data set has to follow the grid, because the delete button removes its current record; had
    // it stayed behind, CX or UN would be gone instead of KG.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grade, &baixo);
    }
    EXPECT_EQ(f.Unidades().FieldByName("UNIDADE").AsString().trimmed(), "UN");
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(grade, &cima);
    f.SpeedButton2Click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadUnidades WHERE UNIDADE = 'KG'"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CadUnidades"), "2");
}
