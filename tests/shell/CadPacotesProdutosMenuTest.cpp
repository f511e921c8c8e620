/*
 * Tests the table of package quantities and values, the list of a customer's products, and the
 * register menu that opens dialogs or embedded screens, with one fixture for each. The first two
 * work on a screen built in SetUp and compare database rows after the clicks, while the menu tests
 * start from a set of rights and watch what opens. A dialog is handled by responder, which runs
 * while it is up. Questions take their answers from msgs.confirmations, and one without a queued
 * answer counts as cancelled.
 */
#include "platform/Confirmacoes.h"
#include "CadastrosFixture.h"
#include "shell/CadAtendentes.h"
#include "shell/MenuCadastros.h"
#include "shell/ProdutosCliente.h"
#include "shell/TabPacotes.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QLineEdit>
#include <QRadioButton>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class CadTabPacotes : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        // Here the test prepares the dataset in place of the screen's opener: the query gets its
        // SQL and is opened before the screen is built.
        MD->QyCadTabPacotesTovaldine->SQL().SetText("SELECT * FROM CadTabPacotesTovaldine");
        MD->QyCadTabPacotesTovaldine->Open();
        tela = std::make_unique<TCadTabPacotesTovaldineForm1>();
        tela->FormShow();
    }
    void TearDown() override
    {
        tela.reset();
        CadastrosFixture::TearDown();
    }
    void gravar(const QString& qtde, const QString& valor)
    {
        tela->Edit1->setText(qtde);
        tela->Edit2->setText(valor);
        tela->BitBtn1Click();
    }
    std::unique_ptr<TCadTabPacotesTovaldineForm1> tela;
};

} // namespace

TEST_F(CadTabPacotes, AmountsShowAndAreTypedInTheRegionalFormInTheGrid)
{
    // With a comma present the dot is a thousands mark: 1.234,5 is stored as 1234.5 and shown with
    // two decimals as 1.234,50.
    gravar("10", "1.234,5");
    QAbstractItemModel* modelo = tela->DBGrid1->model();
    ASSERT_EQ(modelo->rowCount(), 1);
    const QModelIndex valor = modelo->index(0, 1);
    EXPECT_EQ(modelo->data(valor).toString(), "1.234,50");
    QAbstractItemDelegate* delegado = tela->DBGrid1->itemDelegateForIndex(valor);
    QWidget pai;
    struct Caso { const char* digitado; const char* gravado; };
    // How a dot is read depends on the comma. 2.345,67 has both, so the dot is dropped; 1234.5 and
    // 1.234 have no comma, so their dot is the decimal mark and 1.234 becomes a little over one,
    // not a thousand and more.
    for (const Caso& c : {Caso{"2.345,67", "2345,67"}, Caso{"1234.5", "1234,5"}, Caso{"1.234", "1,234"}}) {
        std::unique_ptr<QWidget> editor(delegado->createEditor(&pai, QStyleOptionViewItem(), valor));
        delegado->setEditorData(editor.get(), valor);
        auto* campo = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_TRUE(campo);
        campo->setText(QString::fromUtf8(c.digitado));
        delegado->setModelData(editor.get(), modelo, valor);
        EXPECT_EQ(linhas(principal(), "SELECT VALOR FROM CadTabPacotesTovaldine"), QStringList{c.gravado}) << c.digitado;
    }
    // Not a number: refused with the Portuguese conversion error, the stored value kept.
    std::unique_ptr<QWidget> editor(delegado->createEditor(&pai, QStyleOptionViewItem(), valor));
    qobject_cast<QLineEdit*>(editor.get())->setText("abc");
    delegado->setModelData(editor.get(), modelo, valor);
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Valor inválido: 'abc' não é um número."));
    // The row still holds 1,234 from the last pass of the loop, so the refused text changed
    // nothing.
    EXPECT_EQ(linhas(principal(), "SELECT VALOR FROM CadTabPacotesTovaldine"), QStringList{"1,234"});
}

TEST_F(CadTabPacotes, StoresRowsAndDeletesEveryRowOfTheSameQuantity)
{
    gravar("", "1");
    EXPECT_EQ(msgs.texts(), QStringList{TextoPacotesIncompleto});
    gravar("10", "abc");
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Valor inválido: 'abc' não é um número."));
    gravar("10", "2,50");
    gravar("10", "3");
    gravar("20", "4");
    EXPECT_EQ(linhas(principal(), "SELECT QTDEPACOTES, VALOR FROM CadTabPacotesTovaldine ORDER BY IDPK"),
              QStringList({"10|2,5", "10|3", "20|4"}));
    // Deletion goes by the current row's quantity, so the cursor must stand on a 10 for two rows
    // to be affected.
    MD->QyCadTabPacotesTovaldine->First();
    // Two rows of quantity 10 go: the count is asked first; Cancel keeps them.
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.last(), TextoExclusaoDeVarios(2));
    EXPECT_EQ(linhas(principal(), "SELECT QTDEPACOTES FROM CadTabPacotesTovaldine").size(), 3);
    msgs.confirmations.push_back(true);
    tela->SpeedButton1Click();
    EXPECT_EQ(linhas(principal(), "SELECT QTDEPACOTES FROM CadTabPacotesTovaldine"), QStringList{"20"});
    EXPECT_EQ(MD->QyCadTabPacotesTovaldine->RecordCount(), 1);
    // The four messages are the incomplete entry, the bad number and the count question asked
    // twice; the deletion itself reports nothing.
    EXPECT_EQ(msgs.shown.size(), 4u);
    tela->done(0);
    EXPECT_FALSE(MD->QyCadTabPacotesTovaldine->Active());
}

namespace {

class CadProdutosCliente : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        // Two customers with the same two products give four rows, enough to tell a deletion for
        // one customer from a deletion for all.
        for (int cli : {1, 2})
            for (const char* prod : {"P1", "P2"})
                executar(principal(), "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO, DESCRICAO, PRECOATACADO) "
                                      "VALUES (:Par0, 'G1', :Par1, 'PAO', 3.5)",
                         {cli, QString(prod)});
        tela = new TTabProdClientesForm1();
        tela->AoFechar = [this] { ++fechamentos; };
        tela->Edit1->setText("1");
        tela->SpeedButton1Click();
    }
    void TearDown() override
    {
        // The screen has no parent, so the fixture deletes it; if closing has already freed it,
        // the QPointer is null and the delete does nothing.
        delete tela.data();
        CadastrosFixture::TearDown();
    }
    QPointer<TTabProdClientesForm1> tela;
    int fechamentos = 0;
};

} // namespace

TEST_F(CadProdutosCliente, ListsACustomersProductsAndDeletesOnlyTheSelectedRow)
{
    EXPECT_EQ(MD->QyCadProdutosLancTV->RecordCount(), 2);
    // The list stands on P1 of customer 1. No answer is queued, so a single row goes without
    // waiting for a confirmation, and customer 2 keeps the same product.
    tela->SpeedButton2Click();
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, CODPRODUTO FROM CadProdutosLancTV ORDER BY NUMEROCLI, CODPRODUTO"),
              QStringList({"1|P2", "2|P1", "2|P2"}));
}

TEST_F(CadProdutosCliente, DeletingForAllCustomersRemovesTheProductEverywhereAndReloads)
{
    tela->CheckBox1->setChecked(true);
    msgs.confirmations.push_back(true);
    tela->SpeedButton2Click();
    // The product of two customers goes: the count was asked first.
    EXPECT_EQ(msgs.last(), TextoExclusaoDeVarios(2));
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROCLI, CODPRODUTO FROM CadProdutosLancTV ORDER BY NUMEROCLI"),
              QStringList({"1|P2", "2|P2"}));
    // Customer 1's list is reloaded with P2 alone, and the checkbox falls back to unchecked, so
    // the next deletion is for one customer again.
    EXPECT_EQ(MD->QyCadProdutosLancTV->RecordCount(), 1);
    EXPECT_FALSE(tela->CheckBox1->isChecked());
}

TEST_F(CadProdutosCliente, ACodeThatIsNotAnIntegerListsNothingAndClosingEnablesTheMenu)
{
    // SetUp left the query open, so it is closed first; otherwise the inactive check below could
    // not show that the bad code opened nothing.
    MD->QyCadProdutosLancTV->Close();
    tela->Edit1->setText("1A");
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Valor inválido: '1A' não é um número inteiro."));
    EXPECT_FALSE(MD->QyCadProdutosLancTV->Active());
    tela->close();
    // No posted events are flushed before this check, so AoFechar has to run within close() and
    // not at the later deletion.
    EXPECT_EQ(fechamentos, 1);
}

namespace {

class CadMenuCadastros : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        painel_ = std::make_unique<QWidget>();
        painel_->resize(900, 700);
        painel_->show();
    }
    void TearDown() override
    {
        delete menu.data();
        painel_.reset();
        CadastrosFixture::TearDown();
    }
    void criar(const QStringList& modulos)
    {
        ModulosUsuario = modulos;
        menu = new TMenuCadastrosTovaldineForm1(&painel());
        menu->show();
    }
    std::unique_ptr<QWidget> painel_;
    QWidget& painel() { return *painel_; }
    QPointer<TMenuCadastrosTovaldineForm1> menu;
};

} // namespace

TEST_F(CadMenuCadastros, OptionsFollowTheUsersModulesAndNoChoiceDoesNothing)
{
    // The first name is in lower case and still enables its option, so its match ignores case.
    criar({"cadastro de atendentes", "Tabela de Produtos de Clientes"});
    EXPECT_TRUE(menu->RadioButton1->isEnabled());
    EXPECT_FALSE(menu->RadioButton2->isEnabled());
    EXPECT_FALSE(menu->RadioButton3->isEnabled());
    EXPECT_FALSE(menu->RadioButton4->isEnabled());
    EXPECT_TRUE(menu->RadioButton5->isEnabled());
    EXPECT_FALSE(menu->RadioButton6->isEnabled());
    int dialogos = 0;
    responder = [&](QDialog&) { ++dialogos; };
    menu->SpeedButton1Click();
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(painel().findChildren<TTabProdClientesForm1*>().size(), 0);
}

TEST_F(CadMenuCadastros, TheAttendantRegisterGetsItsDatasetsOpenAndClosedAroundIt)
{
    criar({"Cadastro de Atendentes"});
    bool abertos = false;
    // The check has to sit in the responder because both datasets are closed again by the time
    // SpeedButton1Click returns. The dynamic_cast confirms which dialog came up.
    responder = [&](QDialog& d) {
        abertos = MD->QyCadAtendentes->Active() && MD_Vesk->TbCadEmpresas->Active()
            && dynamic_cast<TCadAtendentesTovaldineForm1*>(&d) != nullptr;
    };
    menu->RadioButton1->setChecked(true);
    menu->SpeedButton1Click();
    EXPECT_TRUE(abertos);
    EXPECT_FALSE(MD->QyCadAtendentes->Active());
    EXPECT_FALSE(MD_Vesk->TbCadEmpresas->Active());
}

TEST_F(CadMenuCadastros, AnEmbeddedScreenDisablesTheMenuUntilItCloses)
{
    criar({"Tabela de Produtos de Clientes"});
    menu->RadioButton5->setChecked(true);
    menu->SpeedButton1Click();
    QWidget* tela = menu->TelaEmbutida();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->parentWidget(), &painel());
    EXPECT_EQ(tela->y(), menu->height() + 30);
    EXPECT_EQ(tela->x(), 15);
    // The screen fills the panel below the menu, with 30 pixels above it and 15 beneath. In the
    // 700-pixel panel a menu 100 high would give y 130 and height 555, ending at 685.
    EXPECT_EQ(tela->height(), painel().height() - menu->height() - 45);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(TabProdClientesForm1.data(), tela);
    tela->close();   // frees itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TabProdClientesForm1.isNull());
    EXPECT_TRUE(menu->isEnabled());
}

// A right withdrawn while the menu was open used to open its register still.
TEST_F(CadMenuCadastros, DireitoRetiradoComOMenuAbertoNegaOAcessoEOMenuVoltaSemAOpcao)
{
    const QStringList todos = {"Cadastro de Atendentes", "Cadastro de Representantes", "Cadastro de Tabela de Pacotes",
                               "Permissões de Acesso", "Tabela de Produtos de Clientes", "Importar Contatos Digisac"};
    criar(todos);
    int dialogos = 0;
    responder = [&](QDialog&) { ++dialogos; };
    for (QRadioButton* opcao : {menu->RadioButton1, menu->RadioButton2, menu->RadioButton3, menu->RadioButton4,
                                menu->RadioButton5, menu->RadioButton6}) {
        // This still holds in later passes although the first one emptied the rights, so a refused
        // click does not refresh the options.
        ASSERT_TRUE(opcao->isEnabled());
        ModulosUsuario.clear();
        msgs.clear();
        opcao->setChecked(true);
        menu->SpeedButton1Click();
        EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"}) << opcao->text().toStdString();
        EXPECT_EQ(dialogos, 0);
        EXPECT_FALSE(menu->TelaEmbutida());
        EXPECT_TRUE(menu->isEnabled());
    }
    // Rights changed while an embedded screen was open: the menu comes back with them.
    ModulosUsuario = {"Tabela de Produtos de Clientes"};
    menu->RadioButton5->setChecked(true);
    menu->SpeedButton1Click();
    QWidget* tela = menu->TelaEmbutida();
    ASSERT_TRUE(tela);
    // The menu reads the rights again once the embedded screen is gone: option 5, just used, is
    // disabled and option 2 enabled.
    ModulosUsuario = {"Cadastro de Representantes"};
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(menu->RadioButton5->isEnabled());
    EXPECT_TRUE(menu->RadioButton2->isEnabled());
    EXPECT_FALSE(menu->RadioButton1->isEnabled());
}
