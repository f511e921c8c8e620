#pragma once
// " Lista de Pedidos App Pilo": the screen over TListaPedidosAppPilo,
// embedded filling the control panel's work area by the app-data menu.
// "Localizar" lists the seller's branch orders of the day and imports them
// as sales; the tab "Vendas Pilo" shows the orders with the current order's
// items, route, the seller's notes and loose receipts, the tab "Produtos não
// Vendidos" the day's unsold products.
#ifndef Q_MOC_RUN
#include "delivery_app/ListaPedidosAppPilo.h"
#endif

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace orlavo::entregas {

class TListaPedidosAppPiloForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TListaPedidosAppPiloForm1(QWidget* parent = nullptr);
    ~TListaPedidosAppPiloForm1() override;

    QPushButton* SpeedButton0;        // X
    QComboBox* DBLookupComboBox1;     // Vendedor
    QDateEdit* DateTimePicker1;       // Data de Saída
    QPushButton* SpeedButton1;        // Localizar
    QTabWidget* PageControl1;         // Vendas Pilo, Produtos não Vendidos
    QTableView* DBGrid1;              // orders
    QTableView* DBGrid2;              // Listagem de Produtos
    QTableView* DBGrid3;              // Totalização das Entregas
    QTableView* DBGrid4;              // Observações do Vendedor
    QTableView* DBGrid5;              // Recebimento Avulso
    QTableView* DBGrid6;              // Produtos não Vendidos

    void FormShow();
    void SpeedButton1Click();
    TListaPedidosAppPilo& Pedidos() { return app_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void habilitar(bool sim);

    TListaPedidosAppPilo app_;
    bool fechado_ = false;
};

inline QPointer<QWidget> ListaPedidosAppPiloForm1;

} // namespace orlavo::entregas
