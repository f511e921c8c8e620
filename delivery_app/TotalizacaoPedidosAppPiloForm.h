#pragma once
// " Totalização Pedidos App Pilo": the daily closing of a Pilo branch route,
// embedded in the control panel's work area by the app-data menu; the tab
// "Fechamento Diário" only, without loose receipts and order count.
#include "delivery_app/TotalizacaoRotaTela.h"

#include <QPointer>

namespace orlavo::entregas {

class TTotalizacaoPedidosAppPiloForm1 : public TTotalizacaoAvulsaBase {
    Q_OBJECT
public:
    explicit TTotalizacaoPedidosAppPiloForm1(QWidget* parent = nullptr);
};

inline QPointer<QWidget> TotalizacaoPedidosAppPiloForm1;

} // namespace orlavo::entregas
