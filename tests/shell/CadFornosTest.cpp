/*
 * Runs the oven register and its menu as live widgets in a panel, and checks the database rows,
 * the recorded messages and the enabled state of the menu. The rights in ModulosUsuario decide
 * which options may open a screen, so they are set before the menu is built. From there abrir()
 * goes through the menu to the register, and adicionar() fills its fields and presses the store
 * button. Closing the register frees it by a deferred delete, which the tests flush by hand.
 */
#include "platform/GradeRoles.h"
#include "platform/ui/DelegadoGrade.h"
#include "CadastrosFixture.h"
#include "shell/CadFornos.h"

#include "db/DatasetModel.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class CadFornos : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        painel_ = std::make_unique<QWidget>();
        painel_->resize(900, 700);
        painel_->show();
        // These two rights enable RadioButton1 and RadioButton3 and leave RadioButton2 disabled,
        // the starting state the first test checks.
        ModulosUsuario = {"Cadastro de Fornos", "Controlar Fornos"};
        menu = new TMenuCtrlFornosForm1(&painel());
        menu->show();
    }
    // A test may end with the register still open, so it is deleted here, before the menu and
    // their panel. Both pointers turn null once their widget is gone, and deleting null does
    // nothing.
    void TearDown() override
    {
        delete CadFornosForm1.data();
        delete menu.data();
        painel_.reset();
        CadastrosFixture::TearDown();
    }
    // Takes the user's path through the menu and gives null when no register came up, for example
    // because access was denied.
    TCadFornosForm1* abrir()
    {
        menu->RadioButton1->setChecked(true);
        menu->SpeedButton1Click();
        return qobject_cast<TCadFornosForm1*>(CadFornosForm1.data());
    }
    void adicionar(TCadFornosForm1* r, const QString& d, const QString& m, const QString& q, const QString& v, int estado)
    {
        r->Edit1->setText(d);
        r->Edit2->setText(m);
        r->Edit3->setText(q);
        r->Edit4->setText(v);
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted while clearing and restored before a new choice is made.
        r->RadioButton1->setAutoExclusive(false);
        r->RadioButton1->setChecked(false);
        r->RadioButton1->setAutoExclusive(true);
        if (estado == 1) r->RadioButton1->setChecked(true);
        if (estado == 2) r->RadioButton2->setChecked(true);
        r->BitBtn1Click();
    }
    std::unique_ptr<QWidget> painel_;
    QWidget& painel() { return *painel_; }
    QPointer<TMenuCtrlFornosForm1> menu;
};

} // namespace

TEST_F(CadFornos, TheMenuOpensTheRegisterBelowItselfAndOnlyForItsOption)
{
    EXPECT_TRUE(menu->RadioButton1->isEnabled());
    EXPECT_FALSE(menu->RadioButton2->isEnabled());
    EXPECT_TRUE(menu->RadioButton3->isEnabled());
    menu->RadioButton3->setChecked(true);
    menu->SpeedButton1Click();
    // An option without its screen says so, with its caption.
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Controlar Fornos\r\n\r\nEsta tela ainda não está disponível."));
    EXPECT_TRUE(CadFornosForm1.isNull());
    EXPECT_TRUE(menu->isEnabled());

    TCadFornosForm1* r = abrir();
    ASSERT_TRUE(r);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(r->parentWidget(), &painel());
    EXPECT_EQ(r->y(), menu->height() + 25);
    EXPECT_TRUE(MD->TbCadFornos->Active());
    r->close();
    // close() leaves the deletion as a posted event; without this flush the null check below would
    // still find the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CadFornosForm1.isNull());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(MD->TbCadFornos->Active());
    EXPECT_FALSE(MD->Query1->Active());
}

// A right withdrawn while the menu was open used to open its screen still.
TEST_F(CadFornos, DireitoRetiradoComOMenuAbertoNegaOAcessoEOMenuVoltaSemAOpcao)
{
    for (QRadioButton* opcao : {menu->RadioButton1, menu->RadioButton3}) {
        // The rights vanish after the menu has set up its options, so the click itself has to
        // check them again.
        ModulosUsuario.clear();
        opcao->setChecked(true);
        menu->SpeedButton1Click();
        EXPECT_EQ(msgs.last(), "Acesso negado!") << opcao->text().toStdString();
        EXPECT_TRUE(CadFornosForm1.isNull());
        EXPECT_TRUE(menu->isEnabled());
    }
    ModulosUsuario = {"Cadastro de Fornos"};
    TCadFornosForm1* r = abrir();
    ASSERT_TRUE(r);
    // Swapping the right while the register is open shows that the menu reads ModulosUsuario anew
    // on its return: options 1 and 3 go off and option 2 comes on.
    ModulosUsuario = {"Ajustar Qtde Fornos"};
    r->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(menu->RadioButton1->isEnabled());
    EXPECT_TRUE(menu->RadioButton2->isEnabled());
    EXPECT_FALSE(menu->RadioButton3->isEnabled());
}

TEST_F(CadFornos, AddingAnOvenChecksItsFieldsAndStoresItInTheList)
{
    TCadFornosForm1* r = abrir();
    ASSERT_TRUE(r);
    // Each of these three calls breaks a single rule: no quantity, no condition, a quantity that
    // is no number. Comparing the whole message list proves one message per refusal.
    adicionar(r, "FORNO A GAS", "PROGAS", "", "220", 1);
    adicionar(r, "FORNO A GAS", "PROGAS", "2", "220", 0);
    adicionar(r, "FORNO A GAS", "PROGAS", "DOIS", "220", 1);
    EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8("É necessário preencher a descrição, marca, quantidade e voltagem!"),
                                         QString::fromUtf8("É selecionar se é novo ou usado!"), TextoQuantidadeInvalida}));
    adicionar(r, "FORNO A GAS", "PROGAS", "2,5", "220", 1);
    adicionar(r, "FORNO ELETRICO", "TEDESCO", "1", "110", 2);
    EXPECT_EQ(linhas(principal(), "SELECT DESCRICAO, MARCA, QUANTIDADE, VOLTAGEM, ESTADO FROM CadFornos ORDER BY ID"),
              QStringList({"FORNO A GAS|PROGAS|2,5|220|N", "FORNO ELETRICO|TEDESCO|1|110|U"}));
    EXPECT_EQ(MD->Query1->RecordCount(), 2);
    EXPECT_TRUE(r->Edit1->text().isEmpty());
    EXPECT_FALSE(r->RadioButton1->isChecked() || r->RadioButton2->isChecked());
}

TEST_F(CadFornos, DeletingAsksFirstAndCancellingKeepsTheRow)
{
    TCadFornosForm1* r = abrir();
    adicionar(r, "FORNO", "X", "1", "220", 1);
    // Answers are used up in order: the first click gets false and keeps the row, the second gets
    // true and deletes it.
    msgs.confirmations = {false, true};
    r->SpeedButton1Click();
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CadFornos"), QStringList{"1"});
    r->SpeedButton1Click();
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CadFornos"), QStringList{"0"});
    EXPECT_EQ(msgs.texts(), QStringList(2, QString::fromUtf8("Confirma a Exclusão do Registro?")));
    EXPECT_EQ(MD->Query1->RecordCount(), 0);
}

TEST_F(CadFornos, TheGridStoresBrandVoltageAndStateOnly)
{
    TCadFornosForm1* r = abrir();
    adicionar(r, "FORNO", "X", "1", "220", 1);
    auto* modelo = qobject_cast<db::DatasetModel*>(r->DBGrid1->model());
    ASSERT_TRUE(modelo);
    ASSERT_EQ(modelo->columnCount(), 5);
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(modelo->data(modelo->index(0, 4)).toString(), "Novo");   // the code shows its text
    // Writing takes the stored code, not the shown word: U goes to the table and the cell then
    // reads Usado.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 4), "U"));
    EXPECT_EQ(linhas(principal(), "SELECT ESTADO FROM CadFornos"), QStringList{"U"});
    EXPECT_EQ(modelo->data(modelo->index(0, 4)).toString(), "Usado");
    EXPECT_EQ(modelo->data(modelo->index(0, 2)).toString(), "1,00");   // the quantity in the regional form
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "Marca");
    // The grid's editor takes no more than the column holds.
    EXPECT_EQ(modelo->data(modelo->index(0, 1), grade::RoleTamanhoMaximo).toInt(), 40);
    ui::DelegadoGrade delegado;
    QWidget pai;
    QStyleOptionViewItem opcao;
    // A delegate set on the column is preferred to the plain one, so the limit is tested on the
    // editor the grid would use. The editor is a child of pai but declared after it, so it is
    // destroyed first and not freed twice.
    std::unique_ptr<QWidget> editor(
        qobject_cast<QStyledItemDelegate*>(r->DBGrid1->itemDelegateForColumn(1))
            ? r->DBGrid1->itemDelegateForColumn(1)->createEditor(&pai, opcao, modelo->index(0, 1))
            : delegado.createEditor(&pai, opcao, modelo->index(0, 1)));
    auto* campo = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->maxLength(), 40);
}
