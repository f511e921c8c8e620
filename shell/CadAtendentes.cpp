/*
 * Lists and adds attendants on the shared query MD->QyCadAtendentes, which feeds the grid and also
 * takes the new rows. Showing the dialog refills the company list and clears the fields; Gravar
 * validates, posts a row and writes the audit entry. Closing goes through done(), which first
 * posts the grid's current row. The data module must exist before the dialog is shown, and the
 * grid gets its columns only if the query is already open.
 */
#include "shell/CadAtendentes.h"

#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::shell {

TCadAtendentesTovaldineForm1::TCadAtendentesTovaldineForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Atendentes"));
    resize(760, 480);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit1->setMaxLength(54);
    CaixaAlta(Edit1);
    CaixaAlta(Edit2);
    DBLookupComboBox1 = new QComboBox(this);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    DBGrid1 = new QTableView(this);
    SpeedButton3 = new QPushButton(QStringLiteral("Associar"), this);
    MontarLayoutCadastro(this,
                         {{QStringLiteral("Nome da Atendente"), Edit1}, {QStringLiteral("Comissão (R$)"), Edit2},
                          {QStringLiteral("Associar ao Emitente"), DBLookupComboBox1}},
                         BitBtn1, DBGrid1, {SpeedButton3});
    connect(BitBtn1, &QPushButton::clicked, this, &TCadAtendentesTovaldineForm1::BitBtn1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TCadAtendentesTovaldineForm1::SpeedButton3Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

// Each show runs FormShow again, so a reopened dialog starts with empty fields; the grid keeps its
// model once it has one.
void TCadAtendentesTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadAtendentesTovaldineForm1::FormShow()
{
    // The registers menu opened QyCadAtendentes and Vesk's companies.
    if (!DBGrid1->model() && MD->QyCadAtendentes->Active())
        ConfigurarGrade(DBGrid1, *MD->QyCadAtendentes,
                        {{"ATENDENTE", " Atendente ", true, {}, false, true},
                         {"COMISSAO", "Comissão (R$)", false, {}, false, true},
                         {"RAZAOSOCIAL", "Razão Social", true},
                         {"INATIVO", "Inativo", false, {"S"}, false, true}},
                        true);
    PreencherEmpresas(DBLookupComboBox1);
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TCadAtendentesTovaldineForm1::BitBtn1Click()
{
    const auto empresa = EmpresaDe(DBLookupComboBox1);
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || !empresa) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return;
    }
    const auto comissao = ConverterNumero(Edit2->text());
    // A commission that cannot be converted stops here: nothing is stored and the fields keep
    // their text.
    if (!comissao) return;
    db::Query& q = *MD->QyCadAtendentes;
    const QString nome = Edit1->text().toUpper();
    try {
        q.Append();
        q.FieldByName("ATENDENTE").AsString(nome);
        q.FieldByName("COMISSAO").AsCurrency(*comissao);
        q.FieldByName("CODEMPRESA").AsInteger(empresa->codigo);
        // The company's name is stored next to its code, so the grid can show it from the
        // attendant's own row.
        q.FieldByName("RAZAOSOCIAL").AsString(empresa->razaoSocial);
        q.Post();
        GravarOpSistema("CADASTRO DE ATENDENTES", "CADASTROU - ATENDENTE " + nome, UsuarioLogado,
                        ObterNomeComputador().toUpper());
    } catch (const std::exception& e) {
        // Only a row still being inserted is cancelled. An error from the audit write arrives
        // after Post, so the attendant stays stored and just the message is shown.
        if (q.State() == db::DatasetState::Insert) q.Cancel();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    Edit1->clear();
    Edit2->clear();
    DBLookupComboBox1->setCurrentIndex(-1);
    Edit1->setFocus();
}

void TCadAtendentesTovaldineForm1::SpeedButton3Click()
{
    // The dialog lives on the stack, so the global pointer is set only while Executar runs and is
    // cleared before the dialog goes out of scope.
    TCadAtendentesEmitenteForm1 dialogo(this);
    CadAtendentesEmitenteForm1 = &dialogo;
    Executar(dialogo);
    CadAtendentesEmitenteForm1 = nullptr;
}

// QDialog brings accept, reject and the window's close button here, so this one override covers
// the ways of closing it. FormClose runs while the dialog is still open.
void TCadAtendentesTovaldineForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TCadAtendentesTovaldineForm1::FormClose()
{
    // The stored change is posted at most once per dialog object.
    if (fechado_) return;
    fechado_ = true;
    // A change typed into the grid (commission, inactive flag) is stored.
    db::Query& q = *MD->QyCadAtendentes;
    try {
        // An empty list has no current row to edit. A failure is only reported, and done() still
        // closes the dialog.
        if (q.Active() && !q.IsEmpty()) {
            q.Edit();
            q.Post();
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// The base class receives a function rather than a reference, so the query is looked up through MD
// each time it is asked for.
TCadAtendentesEmitenteForm1::TCadAtendentesEmitenteForm1(QWidget* parent)
    : TSelecionarEmitenteForm([]() -> db::Query& { return *MD->QyCadAtendentes; }, parent)
{
}

} // namespace orlavo::shell
