/*
 * Sets up the branch closing screen on the shared standalone base with the branch engine, leaving
 * out loose receipts and order count; FormShow runs last to prepare the finished controls.
 */
#include "delivery_app/TotalizacaoPedidosAppPiloForm.h"

#include "delivery_app/TotalizacaoPedidosAppPilo.h"
#include "shell/NomesTelas.h"
#include "shell/uVisualCRM.h"

namespace orlavo::entregas {

TTotalizacaoPedidosAppPiloForm1::TTotalizacaoPedidosAppPiloForm1(QWidget* parent)
    : TTotalizacaoAvulsaBase(std::make_unique<TTotalizacaoPedidosAppPilo>(), false,
                             QStringLiteral(" Totalização Pedidos App Pilo"), parent)
{
    setObjectName(telas::kTotalizacaoPedidosAppPiloForm1);
    visual::AplicarVisualCRM(this);
    FormShow();
}

} // namespace orlavo::entregas
