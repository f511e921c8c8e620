#pragma once
// " Totalização Pedidos App Pilo": the daily closing of a Pilo branch route,
// embedded in the control panel's work area by the app-data menu; the tab
// "Fechamento Diário" only, without loose receipts and order count.
#ifndef Q_MOC_RUN
#include "delivery_app/TotalizacaoPedidosAppPilo.h"
#endif

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace orlavo::entregas {

class TFechamentoDiarioAba;

class TTotalizacaoPedidosAppPiloForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TTotalizacaoPedidosAppPiloForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton0;        // X
    QComboBox* DBLookupComboBox1;     // Vendedor
    QDateEdit* DateTimePicker1;       // Data de Saída
    QPushButton* SpeedButton1;        // Localizar
    QTabWidget* PageControl1;
    TFechamentoDiarioAba* Diario;

    void FormShow();
    void SpeedButton1Click();   // Localizar
    void SpeedButton2Click();   // Gravar
    TTotalizacaoPedidosAppPilo& Totalizacao() { return totalizacao_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void habilitar(bool sim);

    TTotalizacaoPedidosAppPilo totalizacao_;
    bool trabalhando_ = false;
};

inline QPointer<QWidget> TotalizacaoPedidosAppPiloForm1;

} // namespace orlavo::entregas
