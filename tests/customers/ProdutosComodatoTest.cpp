// The loanable equipment register: adding with a weekly consumption above 0,
// the delete refused while a loan uses the equipment, renames carried to the
// loans, and the loan screen's product list refilled when it closes.
#include "TovaldineFixture.h"
#include "customers/CadClientesComodTovaldine.h"
#include "customers/CadProdComodTovaldine.h"
#include "customers/ComodatoCliente.h"
#include "customers/ProdutosComodato.h"

#include "db/DatasetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Works the equipment register through its buttons and its grid model, then reads the tables back
// with SQL to see what was really stored. A setData call on the model writes to the database at
// once, and its result tells whether the change was accepted. Loans hold the equipment's name as
// text, which is why deletes and renames in the register have to look at the loan table. Campos is
// the refusal text shared by the add button and by edits in the grid.
const QString Campos = QString::fromUtf8("É necessário preencher todos os campos!");

// Starts each test with two equipment rows and the form already loaded. The rows are inserted
// before FormShow, which is called by hand because the window is never shown.
class ProdutosComodato : public test::TovaldineFixture {
protected:
    void SetUp() override
    {
        TovaldineFixture::SetUp();
        executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FORNO WICTORY', 300)");
        executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('ESTUFA', 120.5)");
        tela = std::make_unique<TCadProdComodTovaldineForm1>(nullptr, principal.get());
        tela->FormShow();
    }
    void TearDown() override
    {
        // The form holds a plain pointer to the base fixture's connection, so it must be destroyed
        // before the base is torn down.
        tela.reset();
        TovaldineFixture::TearDown();
    }
    // devolucao goes into the SQL as written: the default is the keyword NULL, and a date has to
    // bring its own quotes, as in '2020-01-10'.
    void emprestimo(int cliente, int numero, const QString& produto, const QString& devolucao = "NULL")
    {
        executar(QString("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO, "
                         "DTDEVOLUCAOCONSIG) VALUES (%1, %2, 1, '%3', %4)")
                     .arg(cliente)
                     .arg(numero)
                     .arg(produto, devolucao));
    }
    db::DatasetModel* modelo() { return tela->Modelo(); }
    // Finds a column by field name, whatever its case, so the tests do not depend on the grid's
    // column order. It gives -1 for an unknown field.
    int coluna(const QString& campo)
    {
        for (int c = 0; c < modelo()->columnCount(); ++c)
            if (modelo()->fieldAt(c)->FieldName().compare(campo, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    // Gives the first row with this name, or -1. Trailing blanks are ignored, and with duplicate
    // names the later rows are not reached.
    int linhaDe(const QString& produto)
    {
        for (int r = 0; r < modelo()->rowCount(); ++r)
            if (modelo()->index(r, coluna("PRODUTO")).data().toString().trimmed() == produto) return r;
        return -1;
    }

    std::unique_ptr<TCadProdComodTovaldineForm1> tela;
};

} // namespace

TEST_F(ProdutosComodato, GravarAddsTheEquipmentInUpperCaseWithAnExactConsumption)
{
    tela->Edit1->setText("forno prática");
    // The dot groups thousands and the comma marks decimals, so this text must be stored as
    // 1250.75, neither 1.25 nor rounded.
    tela->Edit2->setText("1.250,75");
    tela->BitBtn1Click();
    EXPECT_TRUE(msgs.shown.empty());
    // Upper-casing covers accented letters too: á becomes Á.
    EXPECT_EQ(linhas("SELECT PRODUTO, CONSUMOSEM FROM CadProdComodTovaldine ORDER BY IDPK"),
              QStringList({"FORNO WICTORY|300", "ESTUFA|120,5", QString::fromUtf8("FORNO PRÁTICA|1250,75")}));
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_TRUE(tela->Edit2->text().isEmpty());
    EXPECT_EQ(modelo()->rowCount(), 3);
}

TEST_F(ProdutosComodato, GravarRefusesAnEmptyNameAndAConsumptionThatIsNotAboveZero)
{
    struct Caso { QString nome, consumo; };
    // Each case breaks one rule: no name, no consumption, zero, a negative number, or text that is
    // not a number. All give the same single message.
    for (const Caso& c : std::vector<Caso>{{"", "100"}, {"FORNO", ""}, {"FORNO", "0"}, {"FORNO", "-5"}, {"FORNO", "CEM"}}) {
        // Messages accumulate, so they are cleared to let each case be compared with exactly one.
        msgs.clear();
        tela->Edit1->setText(c.nome);
        tela->Edit2->setText(c.consumo);
        tela->BitBtn1Click();
        EXPECT_EQ(msgs.texts(), QStringList{Campos}) << c.nome.toStdString() << " " << c.consumo.toStdString();
    }
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadProdComodTovaldine"), QStringList{"2"});
}

TEST_F(ProdutosComodato, DeletingAnEquipmentInUseByAnyLoanIsRefusedEvenWhenTheLoanWasReturned)
{
    // The return date is filled in, so this loan is over, yet it still blocks the delete.
    emprestimo(99, 1, "ESTUFA", "'2020-01-10'");
    // The delete button acts on the current row, so the row is chosen first.
    modelo()->setCurrentRow(linhaDe("ESTUFA"));
    tela->SpeedButton1Click();
    EXPECT_EQ(msgs.texts(),
              QStringList{QString::fromUtf8("Não será possível excluir esse produto. Existe(m) cliente(s) utilizando-o!")});
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK"), QStringList({"FORNO WICTORY", "ESTUFA"}));
}

TEST_F(ProdutosComodato, DeletingAnEquipmentNoLoanUsesRemovesItAtOnce)
{
    // This loan uses the other equipment and must not stop ESTUFA from being deleted.
    emprestimo(7, 1, "FORNO WICTORY");
    int reaberturas = 0;
    // Counts the calls announcing that loan screens should reload; one delete must give exactly
    // one.
    tela->Dados().AoAlterarComodatos = [&] { ++reaberturas; };
    modelo()->setCurrentRow(linhaDe("ESTUFA"));
    tela->SpeedButton1Click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadProdComodTovaldine"), QStringList{"FORNO WICTORY"});
    EXPECT_EQ(reaberturas, 1);
}

TEST_F(ProdutosComodato, ARenameInTheGridIsCarriedToTheLoansWhenNoOtherRowKeepsTheOldName)
{
    emprestimo(7, 1, "FORNO WICTORY");
    emprestimo(8, 1, "FORNO WICTORY");
    emprestimo(8, 2, "ESTUFA");
    // The new name is typed in lower case and must reach both the register and the loans in upper
    // case. The two loans belong to different customers, and the ESTUFA loan has to stay as it is.
    ASSERT_TRUE(modelo()->setData(modelo()->index(linhaDe("FORNO WICTORY"), coluna("PRODUTO")), "forno wictory 2"));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK"), QStringList({"FORNO WICTORY 2", "ESTUFA"}));
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadClientesComodTovaldine ORDER BY CODCLIENTE, NUMLANCAMENTO"),
              QStringList({"FORNO WICTORY 2", "FORNO WICTORY 2", "ESTUFA"}));
}

TEST_F(ProdutosComodato, ARenameAsksWhenAnotherRowKeepsTheOldName)
{
    // With two rows of the same name, a loan's text cannot tell which of them it means, so the
    // rename has to ask.
    executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FORNO WICTORY', 280)");
    emprestimo(7, 1, "FORNO WICTORY");
    msgs.confirmations = {false};
    ASSERT_TRUE(modelo()->setData(modelo()->index(0, coluna("PRODUTO")), "FORNO WICTORY MINI"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "question");
    // Answering no leaves only the loans alone; the register row is still renamed, as FORNO
    // WICTORY MINI in the last check shows.
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadClientesComodTovaldine"), QStringList{"FORNO WICTORY"});

    msgs.confirmations = {true};
    // Only the row with consumption 280 still has the old name, so linhaDe finds that one, and its
    // rename takes the loan along.
    ASSERT_TRUE(modelo()->setData(modelo()->index(linhaDe("FORNO WICTORY"), coluna("PRODUTO")), "FORNO WICTORY GRANDE"));
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadClientesComodTovaldine"), QStringList{"FORNO WICTORY GRANDE"});
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK"),
              QStringList({"FORNO WICTORY MINI", "ESTUFA", "FORNO WICTORY GRANDE"}));
}

TEST_F(ProdutosComodato, AFailedRenameOfTheLoansKeepsTheOldNameInTheRegisterToo)
{
    emprestimo(7, 1, "ESTUFA");
    // Makes every update of the loan table fail, so the rename breaks after the register's part
    // has begun. Both changes must be undone together, or the loan would name equipment that the
    // register no longer has.
    falharEm("CadClientesComodTovaldine", "BEFORE UPDATE");
    EXPECT_FALSE(modelo()->setData(modelo()->index(linhaDe("ESTUFA"), coluna("PRODUTO")), "ESTUFA NOVA"));
    EXPECT_EQ(msgs.shown.back().kind, "error");
    EXPECT_EQ(linhas("SELECT PRODUTO FROM CadProdComodTovaldine ORDER BY IDPK"), QStringList({"FORNO WICTORY", "ESTUFA"}));
}

TEST_F(ProdutosComodato, AConsumptionEditedInTheGridMustStayAboveZero)
{
    // The grid applies the same rule and message as the add button. The refused 0 is followed by
    // an accepted 310,40, read back as 310,4.
    EXPECT_FALSE(modelo()->setData(modelo()->index(0, coluna("CONSUMOSEM")), "0"));
    EXPECT_EQ(msgs.texts(), QStringList{Campos});
    ASSERT_TRUE(modelo()->setData(modelo()->index(0, coluna("CONSUMOSEM")), "310,40"));
    EXPECT_EQ(linhas("SELECT CONSUMOSEM FROM CadProdComodTovaldine ORDER BY IDPK"), QStringList({"310,4", "120,5"}));
    // The key column is not editable.
    EXPECT_FALSE(modelo()->flags(modelo()->index(0, coluna("IDPK"))) & Qt::ItemIsEditable);
}

TEST_F(ProdutosComodato, ClosingTheRegisterRefillsTheLoanScreensProductList)
{
    TCadClientesComodTovaldineForm1 comodato(7, nullptr, principal.get());
    comodato.FormShow();
    ASSERT_EQ(comodato.ComboBox1->count(), 2);
    // Runs while the register is open modally over the loan screen. The cast to a reference throws
    // if some other dialog is opened instead.
    responder = [](QDialog& d) {
        auto& registro = dynamic_cast<TCadProdComodTovaldineForm1&>(d);
        registro.Edit1->setText("CHAPA");
        registro.Edit2->setText("50");
        registro.BitBtn1Click();
        // Puts the cursor on FORNO WICTORY, since adding CHAPA may have moved it and the delete
        // takes the current row.
        registro.Dados().Produtos().First();
        registro.SpeedButton1Click();   // FORNO WICTORY, unused
    };
    comodato.SpeedButton4Click();
    QStringList itens;
    for (int i = 0; i < comodato.ComboBox1->count(); ++i) itens << comodato.ComboBox1->itemText(i);
    // One product was added and one deleted, so a list that was not refilled, or was only appended
    // to, would not match.
    EXPECT_EQ(itens, QStringList({"ESTUFA", "CHAPA"}));
    // The refill must not leave the loan screen's own dataset closed.
    EXPECT_TRUE(comodato.Dados().Comodatos().Active());
}
