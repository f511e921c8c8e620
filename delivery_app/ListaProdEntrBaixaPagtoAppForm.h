#pragma once
// " Baixar Pagamentos": the borderless modal window of the deliveries
// screen's "Baixar Pagtos", over the customer's open orders in TableTemp1;
// "OK" writes the amount received on the delivery off against the chosen
// order; once the amount is stored the window closes, so that one amount is
// never written onto a second order.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTableView;

namespace orlavo::entregas {

class TListaProdEntrBaixaPagtoAppForm1 : public QDialog {
    Q_OBJECT
public:
    // `recebido`: the deliveries screen's "R$ Recebido" of the current line,
    // whose order is `numeroVendaEntrega`.
    TListaProdEntrBaixaPagtoAppForm1(const Currency& recebido, int numeroVendaEntrega, QWidget* parent = nullptr);
    ~TListaProdEntrBaixaPagtoAppForm1() override;

    QWidget* Panel0;              // title bar " Baixar Pagamentos", drags the window
    QPushButton* SpeedButton0;    // X
    QTableView* DBGrid1;
    QPushButton* SpeedButton1;    // OK

    void SpeedButton1Click();

signals:
    // The listed order was paid: the deliveries screen draws its line in green.
    void Baixado();
    // The delivery's amount was stored on an order (paid or left above the bill).
    void ValorBaixado();

private:
    Currency recebido_;
    int numeroVendaEntrega_ = 0;
    bool valorBaixado_ = false;
};

inline QPointer<QWidget> ListaProdEntrBaixaPagtoAppForm1;

} // namespace orlavo::entregas
