/*
 * Asks whether to export the details of one customer or of all of them and runs the export from
 * the OK button. The customer code is fixed when the dialog is built, the ticks are cleared each
 * time it is shown, and a busy flag keeps a second click from starting another export. Progress
 * goes to the shared wait message through callbacks.
 */
#include "customers/MenuDetGeralTovaldine.h"

#include "customers/DetalhamentoGeral.h"
#include "customers/TelaOcupada.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/TituloJanela.h"
#include "shell/uVisualCRM.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::clientes {

// The connection is held by reference and must outlive the dialog; the customer code is a copy and
// does not follow later changes in the register.
TMenuDetGeralTovaldineForm1::TMenuDetGeralTovaldineForm1(db::Connection& conn, int codClienteAtual, QWidget* parent)
    : QDialog(parent), conn_(conn), codCliente_(codClienteAtual)
{
    setObjectName(telas::kMenuDetGeralTovaldineForm1);
    setWindowTitle(QStringLiteral("Menu Detalhamento"));
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UM OPÇÃO"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Cliente Selecionado"), grupo);
    RadioButton2 = new QRadioButton(QStringLiteral("Todos os Clientes"), grupo);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(RadioButton1);
    lg->addWidget(RadioButton2);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuDetGeralTovaldineForm1::SpeedButton1Click);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    // The caption is wider than the options: the window opens wide enough for it.
    shell::AcomodarTitulo(this);
}

void TMenuDetGeralTovaldineForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TMenuDetGeralTovaldineForm1::FormShow()
{
    for (QRadioButton* r : {RadioButton1, RadioButton2}) {
        // The ticked button can be cleared only while it is not exclusive.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TMenuDetGeralTovaldineForm1::SpeedButton1Click()
{
    // A click that arrives while an export is running is dropped here, as is one with no option
    // ticked.
    if (ocupada_) return;
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) return;
    TelaOcupada ocupada(this, ocupada_);
    // An empty optional stands for all customers, so a code is passed only for the first option.
    const std::optional<int> codigo = RadioButton1->isChecked() ? std::optional<int>(codCliente_) : std::nullopt;
    shell::MostrarMensagemEspera();
    ExportarDetalhesClientes(conn_, ui::RDprint1(), codigo, ArquivoPlanilhaDetClientes(),
                             [](int feitos) { shell::ContarNaMensagemEspera(feitos); },
                             [] { shell::FecharMensagemEspera(); });
}

} // namespace orlavo::clientes
