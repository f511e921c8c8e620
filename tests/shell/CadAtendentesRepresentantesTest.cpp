/*
 * Drives the attendant and representative registers by filling their fields and calling their
 * button handlers, then checks the rows stored, the audit table TabOpSistema and the messages
 * shown. Each fixture opens the datasets its screen works on, builds the screen and calls
 * FormShow; on the way out the screen goes first. The screens and the tests share the datasets in
 * MD, so a test can move or edit the current row and the screen acts on it. Rows are read back as
 * text with the fields joined by a bar.
 */
#include "platform/Confirmacoes.h"
#include "CadastrosFixture.h"
#include "shell/CadAtendentes.h"
#include "shell/CadRepresentantes.h"

#include "db/DatasetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::shell;

namespace {

class CadAtendentes : public test::CadastrosFixture {
protected:
    // The order matters: the base fixture prepares the database, empresas() supplies the companies
    // the picker offers, and the datasets are open before the screen that reads them is built.
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        empresas();
        // As the registers menu prepares them.
        MD->QyCadAtendentes->SQL().SetText("SELECT * FROM CadAtendentes");
        MD->QyCadAtendentes->Open();
        MD_Vesk->TbCadEmpresas->Open();
        tela = std::make_unique<TCadAtendentesTovaldineForm1>();
        tela->FormShow();
    }
    // The screen works on the datasets of the base fixture, so it is destroyed before they are
    // taken down.
    void TearDown() override
    {
        tela.reset();
        CadastrosFixture::TearDown();
    }
    // Fills the form and runs its add handler. findText gives -1 for a company not in the list, so
    // passing an empty name leaves the picker with nothing selected.
    void gravar(const QString& nome, const QString& comissao, const QString& empresa)
    {
        tela->Edit1->setText(nome);
        tela->Edit2->setText(comissao);
        tela->DBLookupComboBox1->setCurrentIndex(tela->DBLookupComboBox1->findText(empresa));
        tela->BitBtn1Click();
    }
    std::unique_ptr<TCadAtendentesTovaldineForm1> tela;
};

} // namespace

TEST_F(CadAtendentes, AddingAnAttendantStoresItAndWritesExactlyOneAuditRow)
{
    gravar("RITA", "1,50", "TOVALDINE LTDA");
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("/").toStdString();
    // The commission typed as 1,50 is stored as a number and reads back as 1,5. Only the company
    // was picked, yet the row holds both its code and its name.
    EXPECT_EQ(linhas(principal(), "SELECT ATENDENTE, COMISSAO, CODEMPRESA, RAZAOSOCIAL FROM CadAtendentes"),
              QStringList{"RITA|1,5|1|TOVALDINE LTDA"});
    EXPECT_GT(linhas(principal(), "SELECT NUMATENDENTE FROM CadAtendentes").value(0).toInt(), 0);
    // Comparing with a list of one element also proves that no second audit row was written.
    EXPECT_EQ(linhas(principal(), "SELECT MODULO, OPERACAO, USUARIO, NOMEPC FROM TabOpSistema"),
              QStringList{"CADASTRO DE ATENDENTES|CADASTROU - ATENDENTE RITA|MARIA|" + ObterNomeComputador().toUpper()});
    // A successful add empties the form for the next entry, the picker included.
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_EQ(tela->DBLookupComboBox1->currentIndex(), -1);
}

TEST_F(CadAtendentes, AnAttendantNeedsNameCommissionAndCompany)
{
    // Each call leaves out a different field, so each of the three checks is reached on its own
    // and gives the same message.
    gravar("RITA", "1", "");
    gravar("", "1", "TOVALDINE LTDA");
    gravar("RITA", "", "TOVALDINE LTDA");
    EXPECT_EQ(msgs.texts(), QStringList(3, QString::fromUtf8("É necessário preencher todos os campos!")));
    // All fields are filled here, so the entry passes the check for empty ones and stops at the
    // number conversion, which has its own message.
    gravar("RITA", "X", "TOVALDINE LTDA");
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Valor inválido: 'X' não é um número."));
    // A refused entry must leave no trace, neither an attendant nor an audit row.
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM CadAtendentes").isEmpty());
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM TabOpSistema").isEmpty());
}

TEST_F(CadAtendentes, ClosingStoresACommissionChangedInTheGridAndThePickerSetsTheCompany)
{
    gravar("RITA", "1", "TOVALDINE LTDA");
    auto* modelo = qobject_cast<db::DatasetModel*>(tela->DBGrid1->model());
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->columnCount(), 4);
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);   // the name is read-only
    // Edit without Post leaves the change pending in the dataset, as when a user types in a grid
    // cell and closes the screen without leaving the row.
    MD->QyCadAtendentes->Edit();
    MD->QyCadAtendentes->FieldByName("COMISSAO").AsString("2,25");
    // Set before the picker is opened, because the dialog is answered while the click that opens
    // it is still running. The cast to a reference throws if another dialog appears.
    responder = [](QDialog& d) {
        auto& p = dynamic_cast<TCadAtendentesEmitenteForm1&>(d);
        p.DBLookupComboBox1->setCurrentIndex(p.DBLookupComboBox1->findText("PILO ALIMENTOS"));
        p.SpeedButton1Click();
    };
    tela->done(0);   // posts the pending grid change
    EXPECT_EQ(linhas(principal(), "SELECT COMISSAO FROM CadAtendentes"), QStringList{"2,25"});
    // Reopening reads the stored rows again, so the picker acts on a current row with nothing
    // pending.
    MD->QyCadAtendentes->Close();
    MD->QyCadAtendentes->Open();
    tela->SpeedButton3Click();
    // The company goes from code 1 to code 2, and the name changes with it.
    EXPECT_EQ(linhas(principal(), "SELECT CODEMPRESA, RAZAOSOCIAL FROM CadAtendentes"), QStringList{"2|PILO ALIMENTOS"});
}

namespace {

class CadRepresentantes : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        // This register has no company field, so unlike the attendants' fixture it opens only its
        // own query.
        MD->QyCadRepresentantesTovaldine->SQL().SetText("SELECT * FROM CadRepresentantesTovaldine");
        MD->QyCadRepresentantesTovaldine->Open();
        tela = std::make_unique<TCadRepresentantesTovaldineForm1>();
        tela->FormShow();
    }
    void TearDown() override
    {
        tela.reset();
        CadastrosFixture::TearDown();
    }
    void gravar(const QString& nome, const QString& comissao)
    {
        tela->Edit1->setText(nome);
        tela->Edit2->setText(comissao);
        tela->BitBtn1Click();
    }
    std::unique_ptr<TCadRepresentantesTovaldineForm1> tela;
};

} // namespace

TEST_F(CadRepresentantes, AddingNeedsNameAndCommissionAndWritesNoAuditRow)
{
    // One call lacks the name and the other the commission; both get the same message.
    gravar("", "5");
    gravar("CARLOS", "");
    EXPECT_EQ(msgs.texts(), QStringList(2, QString::fromUtf8("É necessário preencher o nome do Representante e a comissão!")));
    gravar("CARLOS", "5,5");
    EXPECT_EQ(linhas(principal(), "SELECT REPRESENTANTE, COMISSAO FROM CadRepresentantesTovaldine"),
              QStringList{"CARLOS|5,5"});
    EXPECT_GT(linhas(principal(), "SELECT CODREPRESENTANTE FROM CadRepresentantesTovaldine").value(0).toInt(), 0);
    EXPECT_TRUE(linhas(principal(), "SELECT * FROM TabOpSistema").isEmpty());
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
}

TEST_F(CadRepresentantes, DeletingRemovesEveryRepresentativeOfTheSameName)
{
    // The two rows named CARLOS differ in commission, so losing both shows that the deletion goes
    // by name and not by the current row alone.
    gravar("CARLOS", "5");
    gravar("CARLOS", "6");
    gravar("DORA", "7");
    // The button deletes by the current row, so the cursor is put on a CARLOS row and checked
    // before the click.
    MD->QyCadRepresentantesTovaldine->First();
    ASSERT_EQ(MD->QyCadRepresentantesTovaldine->FieldByName("REPRESENTANTE").AsString(), "CARLOS");
    // Two rows go: the count is told and asked first; Cancel keeps both.
    tela->SpeedButton1Click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "confirm");
    EXPECT_EQ(msgs.last(), TextoExclusaoDeVarios(2));
    EXPECT_EQ(linhas(principal(), "SELECT REPRESENTANTE FROM CadRepresentantesTovaldine").size(), 3);
    msgs.clear();
    // Queues the answer for the next question. The first click had none queued and counted as
    // Cancel.
    msgs.confirmations.push_back(true);
    tela->SpeedButton1Click();
    EXPECT_EQ(linhas(principal(), "SELECT REPRESENTANTE FROM CadRepresentantesTovaldine"), QStringList{"DORA"});
    // The open dataset must show the deletion too, not only the table. DORA is then the current
    // row for the next click.
    EXPECT_EQ(MD->QyCadRepresentantesTovaldine->RecordCount(), 1);
    EXPECT_EQ(msgs.texts(), QStringList{TextoExclusaoDeVarios(2)});
    // A single row goes without a question, as the register has it.
    msgs.clear();
    tela->SpeedButton1Click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(linhas(principal(), "SELECT REPRESENTANTE FROM CadRepresentantesTovaldine").isEmpty());
    // Closing the screen also closes the shared dataset.
    tela->done(0);
    EXPECT_FALSE(MD->QyCadRepresentantesTovaldine->Active());
}
