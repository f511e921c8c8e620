/*
 * Lets the user pick active or inactive customers and a period, and runs TRelatCliAtivosInativos
 * on them. SpeedButton1Click() does nothing until a kind is chosen and both dates hold something;
 * checking that the dates exist is left to the report. While it runs, a callback for each row
 * shows the waiting message and keeps the window responsive, and trabalhando_ blocks a second run.
 */
#include "closing/RelatCliAtivosInativosForm.h"

#include "closing/RelatCliAtivosInativos.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;

namespace {

// With the input mask, an untouched field still returns its separators, "//", so they are removed
// before testing. A partial date such as "12//" counts as filled and is refused later by the
// report.
bool vazia(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

} // namespace

TMenuRelatCliAtivosInativosForm1::TMenuRelatCliAtivosInativosForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kMenuRelatCliAtivosInativosForm1);
    setWindowTitle(QStringLiteral("Menu Relatórios Clientes Ativos e Inativos"));
    auto* titulo =
        shell::CriarPainelTitulo(this, QStringLiteral(" Menu Relatórios Clientes Ativos e Inativos"), &SpeedButton0);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    RadioButton1 = new QRadioButton(QStringLiteral("Clientes Ativos"), corpo);
    RadioButton2 = new QRadioButton(QStringLiteral("Clientes Inativos"), corpo);
    MaskEdit1 = new QLineEdit(corpo);
    MaskEdit2 = new QLineEdit(corpo);
    // Each 9 demands a digit and _ marks the open places; the mask checks the shape, not whether
    // the day exists.
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) e->clear();
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), corpo);
    g->addWidget(RadioButton1, 0, 0);
    g->addWidget(RadioButton2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Período de"), corpo), 1, 0);
    g->addWidget(MaskEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("até"), corpo), 1, 2);
    g->addWidget(MaskEdit2, 1, 3);
    g->addWidget(SpeedButton1, 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(corpo);
    layout->addStretch(1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuRelatCliAtivosInativosForm1::SpeedButton1Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    relat_ = std::make_unique<TRelatCliAtivosInativos>(*MD->ZConnection1);
    visual::AplicarVisualCRM(this);
}

// Defined here, where TRelatCliAtivosInativos is a complete type, as deleting relat_ requires.
TMenuRelatCliAtivosInativosForm1::~TMenuRelatCliAtivosInativosForm1() = default;

void TMenuRelatCliAtivosInativosForm1::SpeedButton1Click()
{
    // processEvents() below can deliver clicks in the middle of a run, so a nested call has to
    // stop here.
    if (trabalhando_) return;
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) return;
    if (vazia(MaskEdit1) || vazia(MaskEdit2)) return;
    trabalhando_ = true;
    SpeedButton1->setEnabled(false);
    ui::TextReport& rd = ui::RDprint2();
    // Becomes true at the first row, so a wrong date or an empty selection shows no waiting
    // message and there is none to close.
    bool espera = false;
    try {
        // One flag carries the choice: when RadioButton1 is not checked, the test above guarantees
        // that RadioButton2 is.
        relat_->Imprimir(RadioButton1->isChecked(), MaskEdit1->text(), MaskEdit2->text(), rd, [&espera] {
            if (!espera) {
                shell::MostrarMensagemEspera();
                espera = true;
            }
            QCoreApplication::processEvents();
        });
    } catch (const std::exception&) {
        // The report shows no message of its own on failure.
        if (rd.EstaAberto()) rd.Abortar();
    }
    // Placed after the catch, so the message, the button and the flag are restored after a failure
    // as well; otherwise OK would stay dead.
    if (espera) shell::FecharMensagemEspera();
    SpeedButton1->setEnabled(true);
    trabalhando_ = false;
}

// Uses the names that the reports menu gives for its "Relatório de Clientes" option; they must
// stay the same on both sides.
void RegistrarTelaRelatCliAtivosInativos()
{
    telas::RegistrarGlobal(telas::kMenuRelatCliAtivosInativosForm1, &MenuRelatCliAtivosInativosForm1);
    telas::RegistrarFabrica(telas::kTMenuRelatCliAtivosInativosForm1,
                            [](QWidget* p) { return new TMenuRelatCliAtivosInativosForm1(p); });
}

} // namespace orlavo::closing
