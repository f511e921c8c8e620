#pragma once
// What the route-closing screens share: the tab control with the daily tab
// and its "Gravar" over a route kind's search and closing; and, for the
// screens that stand alone in the control panel's work area, the header,
// the seller and date with "Localizar", and the close.
#ifndef Q_MOC_RUN
#include "delivery_app/TotalizacaoEntregas.h"
#endif

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace orlavo::entregas {

class TFechamentoDiarioAba;

class TTotalizacaoRotaBase : public QWidget {
    Q_OBJECT
public:
    enum Aba { AbaDiario, AbaMensal };

    QTabWidget* PageControl1;
    TFechamentoDiarioAba* Diario;

    void SpeedButton2Click();   // Gravar

protected:
    // The daily tab shows loose receipts and the order count when asked.
    TTotalizacaoRotaBase(std::unique_ptr<IFechamentoRota> motor, bool comAvulsosEPedidos, QWidget* parent);
    // Runs the daily search into the daily tab; a failure ends it silently.
    void localizarDiario(int codVendedor, const QDate& dia);
    virtual void habilitar(bool sim);
    // A search or closing in progress keeps the screen open.
    void closeEvent(QCloseEvent* e) override;

    std::unique_ptr<IFechamentoRota> motor_;
    bool trabalhando_ = false;
};

class TTotalizacaoAvulsaBase : public TTotalizacaoRotaBase {
    Q_OBJECT
public:
    QPushButton* SpeedButton0;        // X
    QComboBox* DBLookupComboBox1;     // Vendedor
    QDateEdit* DateTimePicker1;       // Data de Saída
    QPushButton* SpeedButton1;        // Localizar

    // Today's date, the daily tab cleared and current, the active sellers listed.
    virtual void FormShow();
    void SpeedButton1Click();

protected:
    TTotalizacaoAvulsaBase(std::unique_ptr<IFechamentoRota> motor, bool comAvulsosEPedidos, const QString& legenda,
                           QWidget* parent);
    void habilitar(bool sim) override;
    // Closes the work queries one to six and the seller list.
    void closeEvent(QCloseEvent* e) override;
};

} // namespace orlavo::entregas
