/*
 * Drives the daily closing for any IFechamentoRota engine: a search fills a LinhasTotalizacao that
 * the daily tab shows, and the save button passes the tab's type and note back to the engine. The
 * first base class holds the tab, the engine and the busy state; the second adds a title, a seller
 * and date filter and the search button. The trabalhando_ flag guards the whole flow: while it is
 * set, button clicks return at once and closing is refused.
 */
#include "delivery_app/TotalizacaoRotaTela.h"

#include "delivery_app/FechamentoRotaAbas.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/ModuloDados.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

// Takes ownership of the engine. PageControl1 is only created here; each derived class places it
// in its own layout.
TTotalizacaoRotaBase::TTotalizacaoRotaBase(std::unique_ptr<IFechamentoRota> motor, bool comAvulsosEPedidos,
                                           QWidget* parent)
    : QWidget(parent), motor_(std::move(motor))
{
    PageControl1 = new QTabWidget(this);
    Diario = new TFechamentoDiarioAba(comAvulsosEPedidos, PageControl1);
    PageControl1->addTab(Diario, QStringLiteral("Fechamento Diário"));
    connect(Diario->SpeedButton2, &QPushButton::clicked, this, &TTotalizacaoRotaBase::SpeedButton2Click);
    // An accepted close also destroys the screen, so outside pointers to it must not outlive the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
}

void TTotalizacaoRotaBase::habilitar(bool sim) { Diario->SpeedButton2->setEnabled(sim); }

// Runs one search with the controls locked. The engine fills `l` step by step, so after a failure
// Mostrar still presents the part already read.
void TTotalizacaoRotaBase::localizarDiario(int codVendedor, const QDate& dia)
{
    trabalhando_ = true;
    habilitar(false);
    LinhasTotalizacao l;
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        // No screen quantity is passed, so the engine uses the route's own; the callback advances
        // the counter in the wait message.
        motor_->Localizar(codVendedor, dia, l, std::nullopt, [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
    } catch (const std::exception&) {
        // Ends without a message; the lines already filled stay.
    }
    shell::FecharMensagemEspera();
    Diario->Mostrar(l);
    habilitar(true);
    trabalhando_ = false;
}

// Saves to the route of the engine's last search, not to the seller and date now selected in the
// filter. The result is not needed here, because the engine shows its own messages for a refusal
// and for success.
void TTotalizacaoRotaBase::SpeedButton2Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    habilitar(false);
    try {
        motor_->Finalizar(Diario->TipoSelecionado(), Diario->Observacao());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    habilitar(true);
    trabalhando_ = false;
}

void TTotalizacaoRotaBase::closeEvent(QCloseEvent* e)
{
    if (trabalhando_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---- screens standing alone

TTotalizacaoAvulsaBase::TTotalizacaoAvulsaBase(std::unique_ptr<IFechamentoRota> motor, bool comAvulsosEPedidos,
                                               const QString& legenda, QWidget* parent)
    : TTotalizacaoRotaBase(std::move(motor), comAvulsosEPedidos, parent)
{
    setWindowTitle(legenda.trimmed());
    resize(1000, 640);
    auto* titulo = shell::CriarPainelTitulo(this, legenda, &SpeedButton0);
    QHBoxLayout* filtros = CriarFiltroVendedorDia(this, DBLookupComboBox1, DateTimePicker1, SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    layout->addWidget(PageControl1, 1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTotalizacaoAvulsaBase::SpeedButton1Click);
}

// Puts the screen in its starting state: today's date, an empty daily tab in front, and a freshly
// loaded seller list with the focus.
void TTotalizacaoAvulsaBase::FormShow()
{
    DateTimePicker1->setDate(QDate::currentDate());
    Diario->Limpar();
    PageControl1->setCurrentIndex(AbaDiario);
    CarregarVendedoresAtivos(DBLookupComboBox1);
    DBLookupComboBox1->setFocus();
}

void TTotalizacaoAvulsaBase::habilitar(bool sim)
{
    TTotalizacaoRotaBase::habilitar(sim);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, DBLookupComboBox1, DateTimePicker1}) w->setEnabled(sim);
}

void TTotalizacaoAvulsaBase::SpeedButton1Click()
{
    if (trabalhando_) return;
    // Cleared before the check, so a search refused for lack of a seller leaves no figures of an
    // earlier route on screen.
    Diario->Limpar();
    DBLookupComboBox1->setFocus();
    if (DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox1->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário selecionar o vendedor!"));
        return;
    }
    localizarDiario(DBLookupComboBox1->currentData().toInt(), DateTimePicker1->date());
}

void TTotalizacaoAvulsaBase::closeEvent(QCloseEvent* e)
{
    // Checked here as well as in the base, because the base's check would come only after the
    // queries had been closed under a running operation.
    if (trabalhando_) {
        e->ignore();
        return;
    }
    // These queries belong to the shared data module and outlive the screen, so they are closed
    // explicitly.
    for (db::Query* q : {MD->Query1.get(), MD->Query2.get(), MD->Query3.get(), MD->Query4.get(), MD->Query5.get(),
                         MD->Query6.get(), MD->QyCadVendedores.get()})
        q->Close();
    TTotalizacaoRotaBase::closeEvent(e);
}

} // namespace orlavo::entregas
