/*
 * Runs the dialog that lists, adds and deletes pairs of package quantity and value. The grid and
 * both buttons work on one shared dataset of the data module MD, so a saved row goes through the
 * same query the grid shows. Showing the dialog binds the grid and empties the fields, and ending
 * it closes the dataset. Deleting goes through a separate statement, after which the dataset is
 * reopened.
 */
#include "shell/TabPacotes.h"

#include "platform/Messages.h"
#include "shell/Exclusoes.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::shell {

TCadTabPacotesTovaldineForm1::TCadTabPacotesTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Tab. Pacotes"));
    resize(520, 420);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    MontarLayoutCadastro(this, {{QStringLiteral("Qtde Pacotes"), Edit1}, {QStringLiteral("Valor (R$)"), Edit2}},
                         BitBtn1, DBGrid1, {SpeedButton1});
    connect(BitBtn1, &QPushButton::clicked, this, &TCadTabPacotesTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadTabPacotesTovaldineForm1::SpeedButton1Click);
    telas::FecharComEsc(this);
    // Comes after the layout because the styling walks the children that exist at the time of the
    // call.
    visual::AplicarVisualCRM(this);
}

void TCadTabPacotesTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadTabPacotesTovaldineForm1::FormShow()
{
    // The grid is bound once, and only if the query is already open when the dialog is shown;
    // later shows keep the model.
    if (!DBGrid1->model() && MD->QyCadTabPacotesTovaldine->Active())
        ConfigurarGrade(DBGrid1, *MD->QyCadTabPacotesTovaldine,
                        {{"QTDEPACOTES", "Qtde. Pacotes"}, {"VALOR", "Valor (R$)"}}, true);
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadTabPacotesTovaldineForm1::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage(TextoPacotesIncompleto);
        return;
    }
    // Both numbers are converted before Append, so an entry that fails conversion leaves the
    // dataset untouched.
    const auto qtde = ConverterNumero(Edit1->text());
    if (!qtde) return;
    const auto valor = ConverterNumero(Edit2->text());
    if (!valor) return;
    db::Query& q = *MD->QyCadTabPacotesTovaldine;
    try {
        q.Append();
        q.FieldByName("QTDEPACOTES").AsCurrency(*qtde);
        q.FieldByName("VALOR").AsCurrency(*valor);
        q.Post();
        if (q.CachedUpdates) q.ApplyUpdates();
    } catch (const std::exception& e) {
        // Cancel is called only while the new row is still being inserted, so that the dataset
        // does not stay in insert mode.
        if (q.State() == db::DatasetState::Insert) q.Cancel();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadTabPacotesTovaldineForm1::SpeedButton1Click()
{
    db::Query& ds = *MD->QyCadTabPacotesTovaldine;
    if (!ds.Active() || ds.IsEmpty()) return;
    // The key is the quantity alone: with rows 10/5.00 and 10/6.00, deleting either one removes
    // both.
    const Currency qtde = ds.FieldByName("QTDEPACOTES").AsCurrency();
    // The statement runs on the dataset's own connection (the product database).
    db::Query q(ds.GetConnection());
    try {
        // Every row of that quantity goes: more than one is counted and asked first.
        if (!ConfirmarExclusaoLinhas(*ds.GetConnection(), "CadTabPacotesTovaldine", "QtdePacotes = :Par0", {qtde}))
            return;
        q.SQL().Add("DELETE FROM CadTabPacotesTovaldine WHERE QtdePacotes = :Par0");
        q.Params(0).AsCurrency(qtde);
        q.ExecSQL();
        Reabrir(ds, "SELECT * FROM CadTabPacotesTovaldine");
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// Accept, reject and closing a visible dialog all end in done(), so the dataset is closed before
// the dialog finishes.
void TCadTabPacotesTovaldineForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TCadTabPacotesTovaldineForm1::FormClose()
{
    // The flag makes a second call do nothing; it is not reset when the dialog is shown again.
    if (fechado_) return;
    fechado_ = true;
    MD->QyCadTabPacotesTovaldine->Close();
}

} // namespace orlavo::shell
