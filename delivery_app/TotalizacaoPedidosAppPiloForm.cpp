#include "delivery_app/TotalizacaoPedidosAppPiloForm.h"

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

TTotalizacaoPedidosAppPiloForm1::TTotalizacaoPedidosAppPiloForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TotalizacaoPedidosAppPiloForm1"));
    setWindowTitle(QStringLiteral("Totalização Pedidos App Pilo"));
    resize(1000, 600);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Totalização Pedidos App Pilo"), &SpeedButton0);
    QHBoxLayout* filtros = CriarFiltroVendedorDia(this, DBLookupComboBox1, DateTimePicker1, SpeedButton1);
    PageControl1 = new QTabWidget(this);
    Diario = new TFechamentoDiarioAba(false, PageControl1);
    PageControl1->addTab(Diario, QStringLiteral("Fechamento Diário"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    layout->addWidget(PageControl1, 1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTotalizacaoPedidosAppPiloForm1::SpeedButton1Click);
    connect(Diario->SpeedButton2, &QPushButton::clicked, this, &TTotalizacaoPedidosAppPiloForm1::SpeedButton2Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
    FormShow();
}

void TTotalizacaoPedidosAppPiloForm1::FormShow()
{
    DateTimePicker1->setDate(QDate::currentDate());
    Diario->Limpar();
    PageControl1->setCurrentIndex(0);
    CarregarVendedoresAtivos(DBLookupComboBox1);
    DBLookupComboBox1->setFocus();
}

void TTotalizacaoPedidosAppPiloForm1::habilitar(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, DBLookupComboBox1, DateTimePicker1, Diario->SpeedButton2})
        w->setEnabled(sim);
}

void TTotalizacaoPedidosAppPiloForm1::SpeedButton1Click()
{
    if (trabalhando_) return;
    Diario->Limpar();
    DBLookupComboBox1->setFocus();
    if (DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox1->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário selecionar o vendedor!"));
        return;
    }
    trabalhando_ = true;
    habilitar(false);
    LinhasTotalizacao l;
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        totalizacao_.Localizar(DBLookupComboBox1->currentData().toInt(), DateTimePicker1->date(), l,
                               [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
    } catch (const std::exception&) {
        // Ends without a message; the lines already filled stay.
    }
    shell::FecharMensagemEspera();
    Diario->Mostrar(l);
    habilitar(true);
    trabalhando_ = false;
}

void TTotalizacaoPedidosAppPiloForm1::SpeedButton2Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    habilitar(false);
    try {
        totalizacao_.Finalizar(Diario->TipoSelecionado(), Diario->Observacao());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    habilitar(true);
    trabalhando_ = false;
}

void TTotalizacaoPedidosAppPiloForm1::closeEvent(QCloseEvent* e)
{
    if (trabalhando_) {
        e->ignore();
        return;
    }
    for (db::Query* q : {MD->Query1.get(), MD->Query2.get(), MD->Query3.get(), MD->Query4.get(), MD->Query5.get(),
                         MD->Query6.get(), MD->QyCadVendedores.get()})
        q->Close();
    QWidget::closeEvent(e);
}

} // namespace orlavo::entregas
