/*
 * Writes the chosen company into the current row of a dataset supplied by the caller. The
 * constructor fills the company list; OK asks registro_ for the dataset, then edits and posts the
 * row.
 */
#include "shell/SelecionarEmitente.h"
#include "shell/Teclado.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::shell {

TSelecionarEmitenteForm::TSelecionarEmitenteForm(std::function<db::Query&()> registro, QWidget* parent)
    : QDialog(parent), registro_(std::move(registro))
{
    setWindowTitle(QStringLiteral("Selecionar Emitente"));
    DBLookupComboBox1 = new QComboBox(this);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    teclado::DefinirBotaoPadrao(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Associar ao Emitente"), this));
    layout->addWidget(DBLookupComboBox1);
    layout->addWidget(SpeedButton1);
    PreencherEmpresas(DBLookupComboBox1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TSelecionarEmitenteForm::SpeedButton1Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    setWindowState(Qt::WindowNoState);
}

void TSelecionarEmitenteForm::SpeedButton1Click()
{
    if (auto emp = EmpresaDe(DBLookupComboBox1)) {
        // Asked for at each click rather than kept from construction, so the row changed is the
        // one current at that moment.
        db::Query& q = registro_();
        try {
            if (q.Active() && !q.IsEmpty()) {
                q.Edit();
                q.FieldByName("CODEMPRESA").AsInteger(emp->codigo);
                q.FieldByName("RAZAOSOCIAL").AsString(emp->razaoSocial);
                q.Post();
            }
        } catch (const std::exception& e) {
            // A refused Post can leave the row in edit; cancelling drops both new values, so code
            // and name change together or not at all.
            if (q.State() == db::DatasetState::Edit) q.Cancel();
            messages().error(QString::fromUtf8(e.what()));
        }
    }
    // Reached with no company chosen, no row to change or a reported failure too.
    close();
}

} // namespace orlavo::shell
