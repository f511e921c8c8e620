/*
 * Builds the filter screen of the loan position report and runs the report from it. The
 * constructor lays out the controls, creates relat_ and then calls FormShow, which fills the
 * filters through it. A click on the button copies the filters into a FiltroPosComodatos and hands
 * them to relat_ with the shared text report. The trabalhando_ flag keeps a second run from
 * starting while the first is still processing events.
 */
#include "closing/RelatPosComodatosForm.h"

#include "closing/RelatPosComodatos.h"
#include "closing/RelatoriosComuns.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportFrame.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;

TRelatPosComodatosForm1::TRelatPosComodatosForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kRelatPosComodatosForm1);
    setWindowTitle(QStringLiteral("Relatório de Posição dos Comodatos"));
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Relatório de Posição dos Comodatos"), &SpeedButton0);
    auto* filtros = new QWidget(this);
    auto* g = new QGridLayout(filtros);
    CriarDatasPeriodo(filtros, DateTimePicker1, DateTimePicker2);
    ComboBox1 = new QComboBox(filtros);
    ComboBox2 = new QComboBox(filtros);
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        // Editable, so a typed text outside the list also reaches the filter as it stands.
        c->setEditable(true);
        c->setMinimumWidth(200);
    }
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"), filtros);
    g->addWidget(new QLabel(QStringLiteral("Data Entrega de"), filtros), 0, 0);
    g->addWidget(DateTimePicker1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("até"), filtros), 0, 1);
    g->addWidget(DateTimePicker2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Solicitação"), filtros), 0, 2);
    g->addWidget(ComboBox1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Produto"), filtros), 0, 3);
    g->addWidget(ComboBox2, 1, 3);
    g->addWidget(BitBtn1, 1, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(filtros);
    layout->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, &TRelatPosComodatosForm1::BitBtn1Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    // Must come before FormShow, which reads the products through relat_; MD must already exist.
    relat_ = std::make_unique<TRelatPosComodatos>(*MD->ZConnection1);
    FormShow();
    visual::AplicarVisualCRM(this);
}

// Defined here because the header only declares TRelatPosComodatos, and unique_ptr needs the full
// type to delete it.
TRelatPosComodatosForm1::~TRelatPosComodatosForm1() = default;

void TRelatPosComodatosForm1::FormShow()
{
    PeriodoMesAtual(DateTimePicker1, DateTimePicker2);
    ComboBox1->clear();
    ComboBox1->addItems(TRelatPosComodatos::Solicitacoes());
    // No choice is preset, so the user has to pick or type one before BitBtn1Click accepts the
    // filters.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->clear();
    try {
        ComboBox2->addItems(relat_->Produtos());
    } catch (const std::exception&) {
        ComboBox2->addItem(kTodosComodatos);
    }
    ComboBox2->setCurrentIndex(-1);
    DateTimePicker1->setFocus();
}

void TRelatPosComodatosForm1::BitBtn1Click()
{
    if (trabalhando_) return;
    if (ComboBox1->currentText().isEmpty() || ComboBox2->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário selecionar a SOLICITAÇÃO e o CONSIGNADO"));
        return;
    }
    trabalhando_ = true;
    BitBtn1->setEnabled(false);
    FiltroPosComodatos f;
    f.dataInicial = DateTimePicker1->date();
    f.dataFinal = DateTimePicker2->date();
    f.solicitacao = ComboBox1->currentText();
    f.produto = ComboBox2->currentText();
    shell::MostrarMensagemEspera();
    ui::TextReport& rd = ui::RDprint1();
    try {
        // Runs before each selected loan and lets the window repaint during a long report; clicks
        // are delivered too, hence the guard.
        relat_->Imprimir(f, rd, [] { QCoreApplication::processEvents(); });
        shell::FecharMensagemEspera();
    } catch (const std::exception&) {
        // The wait message is closed on both paths, here before the failure is reported.
        shell::FecharMensagemEspera();
        ui::FalharRelatorio(rd, ui::kFalhaConcluirOperacao);
    }
    // Reached after a failure as well, since the catch above does not rethrow.
    BitBtn1->setEnabled(true);
    trabalhando_ = false;
}

void RegistrarTelaRelatPosComodatos()
{
    telas::RegistrarGlobal(telas::kRelatPosComodatosForm1, &RelatPosComodatosForm1);
    telas::RegistrarFabrica(telas::kTRelatPosComodatosForm1, [](QWidget* p) { return new TRelatPosComodatosForm1(p); });
}

} // namespace orlavo::closing
