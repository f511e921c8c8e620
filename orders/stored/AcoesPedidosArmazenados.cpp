#include "orders/stored/AcoesPedidosArmazenados.h"

#include "orders/LancamentoPedidos.h"
#include "orders/stored/CancelamentoPedido.h"

namespace orlavo::pedidos {

void InstalarAcoesPedidosArmazenados()
{
    AcoesLancPedidos& a = Acoes();
    a.CancelarPedido = CancelarPedido;
    a.DevolverPedido = DevolverPedido;
}

} // namespace orlavo::pedidos
