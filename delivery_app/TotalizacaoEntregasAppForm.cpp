/*
 * Binds the delivery route engine to two screens: one with its own search header, one filled from
 * outside through PreencherDiario. Both add a monthly tab beside the daily tab built by the base
 * class, and extend habilitar so that the monthly button is locked together with the daily
 * controls. Each screen hands its monthly tab a different shared query.
 */
#include "delivery_app/TotalizacaoEntregasAppForm.h"

#include "delivery_app/FechamentoRotaAbas.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

TTotalizacaoEntregasAppForm1::TTotalizacaoEntregasAppForm1(QWidget* parent)
    : TTotalizacaoAvulsaBase(std::make_unique<TTotalizacaoEntregas>(), true, QStringLiteral(" Totalização Entregues App"),
                             parent)
{
    setObjectName(telas::kTotalizacaoEntregasAppForm1);
    Mensal = new TFechamentoMensalAba(*MD->Query4, true, PageControl1);
    PageControl1->addTab(Mensal, QStringLiteral("Fechamento Mensal"));
    PageControl1->setCurrentIndex(AbaMensal);
    visual::AplicarVisualCRM(this);
    // Runs last because it clears and loads Mensal, which must exist by then; the base part brings
    // the daily tab to the front.
    FormShow();
}

void TTotalizacaoEntregasAppForm1::FormShow()
{
    Mensal->Limpar();
    TTotalizacaoAvulsaBase::FormShow();
    Mensal->CarregarVendedores();
}

void TTotalizacaoEntregasAppForm1::habilitar(bool sim)
{
    TTotalizacaoAvulsaBase::habilitar(sim);
    Mensal->SpeedButton3->setEnabled(sim);
}

// ---- the deliveries screen's tab

TTotalizacaoEntregasApp1Form1::TTotalizacaoEntregasApp1Form1(QWidget* parent)
    : TTotalizacaoRotaBase(std::make_unique<TTotalizacaoEntregas>(), true, parent)
{
    setObjectName(telas::kTotalizacaoEntregasApp1Form1);
    resize(1000, 600);
    Mensal = new TFechamentoMensalAba(*MD->Query8, false, PageControl1);
    PageControl1->addTab(Mensal, QStringLiteral("Fechamento Mensal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    visual::AplicarVisualCRM(this);
    TotalizacaoEntregasApp1Form1 = this;
    PageControl1->setCurrentIndex(AbaDiario);
    Mensal->Limpar();
}

void TTotalizacaoEntregasApp1Form1::habilitar(bool sim)
{
    TTotalizacaoRotaBase::habilitar(sim);
    Mensal->SpeedButton3->setEnabled(sim);
}

void TTotalizacaoEntregasApp1Form1::PreencherDiario(int codVendedor, const QString&, const QDate& dia,
                                                    const Currency& qtdeTotalProdutos)
{
    Diario->Limpar();
    LinhasTotalizacao l;
    try {
        motor_->Localizar(codVendedor, dia, l, qtdeTotalProdutos, {});
    } catch (...) {
        // Shows the lines filled before the failure; the exception still reaches the caller.
        Diario->Mostrar(l);
        throw;
    }
    Diario->Mostrar(l);
}

void TTotalizacaoEntregasApp1Form1::closeEvent(QCloseEvent* e)
{
    // Query8 holds this tab's month list. It stays open while work is running, because the base
    // then refuses the close and the screen remains in use.
    if (!trabalhando_) MD->Query8->Close();
    TTotalizacaoRotaBase::closeEvent(e);
}

} // namespace orlavo::entregas
