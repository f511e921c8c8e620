#include "delivery_app/TotalizacaoEntregasAppForm.h"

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
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

TTotalizacaoRotaBase::TTotalizacaoRotaBase(bool comVendedorMensal, db::Query& rotasMensais, QWidget* parent)
    : QWidget(parent)
{
    PageControl1 = new QTabWidget(this);
    Diario = new TFechamentoDiarioAba(true, PageControl1);
    Mensal = new TFechamentoMensalAba(rotasMensais, comVendedorMensal, PageControl1);
    PageControl1->addTab(Diario, QStringLiteral("Fechamento Diário"));
    PageControl1->addTab(Mensal, QStringLiteral("Fechamento Mensal"));
    PageControl1->setCurrentIndex(AbaMensal);
    connect(Diario->SpeedButton2, &QPushButton::clicked, this, &TTotalizacaoRotaBase::SpeedButton2Click);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
}

void TTotalizacaoRotaBase::habilitar(bool sim)
{
    Diario->SpeedButton2->setEnabled(sim);
    Mensal->SpeedButton3->setEnabled(sim);
}

void TTotalizacaoRotaBase::localizarDiario(int codVendedor, const QDate& dia, std::optional<Currency> qtdeTela)
{
    LinhasTotalizacao l;
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        totalizacao_.Localizar(codVendedor, dia, l, qtdeTela, [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
    } catch (const std::exception&) {
        // Ends without a message; the lines already filled stay.
    }
    shell::FecharMensagemEspera();
    Diario->Mostrar(l);
}

void TTotalizacaoRotaBase::SpeedButton2Click()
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

// ---- standalone screen

TTotalizacaoEntregasAppForm1::TTotalizacaoEntregasAppForm1(QWidget* parent)
    : TTotalizacaoRotaBase(true, *MD->Query4, parent)
{
    setObjectName(QStringLiteral("TotalizacaoEntregasAppForm1"));
    setWindowTitle(QStringLiteral("Totalização Entregues App"));
    resize(1000, 640);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Totalização Entregues App"), &SpeedButton0);
    QHBoxLayout* filtros = CriarFiltroVendedorDia(this, DBLookupComboBox1, DateTimePicker1, SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    layout->addWidget(PageControl1, 1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTotalizacaoEntregasAppForm1::SpeedButton1Click);
    visual::AplicarVisualCRM(this);
    FormShow();
}

void TTotalizacaoEntregasAppForm1::FormShow()
{
    DateTimePicker1->setDate(QDate::currentDate());
    Mensal->Limpar();
    Diario->Limpar();
    PageControl1->setCurrentIndex(AbaDiario);
    CarregarVendedoresAtivos(DBLookupComboBox1);
    Mensal->CarregarVendedores();
    DBLookupComboBox1->setFocus();
}

void TTotalizacaoEntregasAppForm1::habilitar(bool sim)
{
    TTotalizacaoRotaBase::habilitar(sim);
    SpeedButton1->setEnabled(sim);
    DBLookupComboBox1->setEnabled(sim);
    DateTimePicker1->setEnabled(sim);
}

void TTotalizacaoEntregasAppForm1::SpeedButton1Click()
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
    localizarDiario(DBLookupComboBox1->currentData().toInt(), DateTimePicker1->date(), std::nullopt);
    habilitar(true);
    trabalhando_ = false;
}

void TTotalizacaoEntregasAppForm1::closeEvent(QCloseEvent* e)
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

// ---- the deliveries screen's tab

TTotalizacaoEntregasApp1Form1::TTotalizacaoEntregasApp1Form1(QWidget* parent)
    : TTotalizacaoRotaBase(false, *MD->Query8, parent)
{
    setObjectName(QStringLiteral("TotalizacaoEntregasApp1Form1"));
    resize(1000, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    visual::AplicarVisualCRM(this);
    TotalizacaoEntregasApp1Form1 = this;
    PageControl1->setCurrentIndex(AbaDiario);
    Mensal->Limpar();
}

void TTotalizacaoEntregasApp1Form1::PreencherDiario(int codVendedor, const QString&, const QDate& dia,
                                                    const Currency& qtdeTotalProdutos)
{
    Diario->Limpar();
    LinhasTotalizacao l;
    try {
        totalizacao_.Localizar(codVendedor, dia, l, qtdeTotalProdutos);
    } catch (...) {
        Diario->Mostrar(l);
        throw;
    }
    Diario->Mostrar(l);
}

void TTotalizacaoEntregasApp1Form1::closeEvent(QCloseEvent* e)
{
    if (trabalhando_) {
        e->ignore();
        return;
    }
    MD->Query8->Close();
    QWidget::closeEvent(e);
}

} // namespace orlavo::entregas
