#pragma once
// The firm's route-closing screens. " Totalização Entregues App" stands alone
// in the control panel's work area with its own seller, date and
// "Localizar"; the form without header embedded in the deliveries screen's
// totals tab is filled by that screen for its seller and day. Both keep the
// daily "Gravar" and the monthly tab.
#include "delivery_app/TotalizacaoRotaTela.h"
#ifndef Q_MOC_RUN
#include "delivery_app/TotalizacaoDiaria.h"
#endif

#include <QPointer>

namespace orlavo::entregas {

class TFechamentoMensalAba;

class TTotalizacaoEntregasAppForm1 : public TTotalizacaoAvulsaBase {
    Q_OBJECT
public:
    explicit TTotalizacaoEntregasAppForm1(QWidget* parent = nullptr);
    TFechamentoMensalAba* Mensal;
    void FormShow() override;

protected:
    void habilitar(bool sim) override;
};

class TTotalizacaoEntregasApp1Form1 : public TTotalizacaoRotaBase, public ITotalizacaoDiaria {
    Q_OBJECT
public:
    explicit TTotalizacaoEntregasApp1Form1(QWidget* parent = nullptr);
    TFechamentoMensalAba* Mensal;
    void PreencherDiario(int codVendedor, const QString& vendedor, const QDate& dia,
                         const Currency& qtdeTotalProdutos) override;

protected:
    void habilitar(bool sim) override;
    void closeEvent(QCloseEvent* e) override;
};

inline QPointer<QWidget> TotalizacaoEntregasAppForm1;
inline QPointer<QWidget> TotalizacaoEntregasApp1Form1;

} // namespace orlavo::entregas
