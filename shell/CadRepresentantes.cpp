/*
 * Keeps the representative register: a dialog whose two inputs append rows to the shared query
 * MD->QyCadRepresentantesTovaldine and whose grid is bound to that same query. Showing the dialog
 * configures the grid if the query is already open and empties the inputs. Saving goes through the
 * dataset, but deleting runs its own SQL on MD->Query1, so the list has to be selected again
 * afterwards. Ending the dialog passes through done(), which closes the query once.
 */
#include "shell/CadRepresentantes.h"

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

TCadRepresentantesTovaldineForm1::TCadRepresentantesTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Representantes"));
    resize(620, 440);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit1->setMaxLength(54);
    CaixaAlta(Edit1);
    CaixaAlta(Edit2);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    MontarLayoutCadastro(this, {{QStringLiteral("Representante"), Edit1}, {QStringLiteral("Comissão (%)"), Edit2}},
                         BitBtn1, DBGrid1, {SpeedButton1});
    connect(BitBtn1, &QPushButton::clicked, this, &TCadRepresentantesTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadRepresentantesTovaldineForm1::SpeedButton1Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

void TCadRepresentantesTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadRepresentantesTovaldineForm1::grade()
{
    // A later show finds the model in place and leaves the grid alone. With the query closed
    // nothing is bound, and the next show tries again.
    if (!DBGrid1->model() && MD->QyCadRepresentantesTovaldine->Active())
        ConfigurarGrade(DBGrid1, *MD->QyCadRepresentantesTovaldine,
                        {{"REPRESENTANTE", "Representante", false, {}, false, true}, {"COMISSAO", "Comissão (%)"}}, true);
}

void TCadRepresentantesTovaldineForm1::FormShow()
{
    grade();
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadRepresentantesTovaldineForm1::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher o nome do Representante e a comissão!"));
        return;
    }
    const auto comissao = ConverterNumero(Edit2->text());
    // Leaving before Append keeps the dataset out of insert state when the percentage does not
    // convert.
    if (!comissao) return;
    db::Query& q = *MD->QyCadRepresentantesTovaldine;
    try {
        q.Append();
        q.FieldByName("REPRESENTANTE").AsString(Edit1->text().toUpper());
        q.FieldByName("COMISSAO").AsCurrency(*comissao);
        q.Post();
    } catch (const std::exception& e) {
        // Append itself may have failed, so only a row still being inserted is cancelled. The
        // inputs keep their text for another try.
        if (q.State() == db::DatasetState::Insert) q.Cancel();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadRepresentantesTovaldineForm1::SpeedButton1Click()
{
    db::Query& ds = *MD->QyCadRepresentantesTovaldine;
    if (!ds.Active() || ds.IsEmpty()) return;
    // The name, not a key, selects what is deleted: with two rows called ANA, both go.
    const QString nome = ds.FieldByName("REPRESENTANTE").AsString();
    db::Query& q = *MD->Query1;
    try {
        // Every representative of that name goes: more than one is counted and asked first.
        if (!ConfirmarExclusaoLinhas(*ds.GetConnection(), "CadRepresentantesTovaldine", "Representante = :Par0", {nome}))
            return;
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("DELETE FROM CadRepresentantesTovaldine WHERE Representante = :Par0");
        q.Params(0).AsString(nome);
        q.ExecSQL();
        q.SQL().Clear();
        // The DELETE bypassed this dataset, so the grid would go on showing the removed rows
        // without a new select.
        Reabrir(ds, "SELECT * FROM CadRepresentantesTovaldine");
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadRepresentantesTovaldineForm1::done(int r)
{
    // QDialog routes accept, reject and a close of the visible window through done(), so the
    // clean-up belongs here and must precede the base call.
    FormClose();
    QDialog::done(r);
}

void TCadRepresentantesTovaldineForm1::FormClose()
{
    // The flag is never reset, so a second call does nothing.
    if (fechado_) return;
    fechado_ = true;
    // Grid edits were stored as the rows changed.
    MD->QyCadRepresentantesTovaldine->Close();
}

} // namespace orlavo::shell
