/*
 * Fills the order entry's shared action table with the functions that cancel, return, reprocess
 * and message stored orders.
 */
#include "orders/stored/AcoesPedidosArmazenados.h"

#include "orders/LancamentoPedidos.h"
#include "orders/stored/CancelamentoPedido.h"
#include "orders/stored/FerramentasEmissao.h"

namespace orlavo::pedidos {

void InstalarAcoesPedidosArmazenados()
{
    // Held by reference, since a copy would leave the shared table unchanged.
    AcoesLancPedidos& a = Acoes();
    a.CancelarPedido = CancelarPedido;
    a.DevolverPedido = DevolverPedido;
    a.ErrosEmissao = ErrosEmissao;
    a.ReprocessarPedido = ReprocessarPedido;
    a.ReenviarMensagem = ReenviarMensagem;
    a.LerMensagens = LerMensagensCliente;
    a.MensagemPorId = MensagemPorId;
    a.Mensagens = MensagensWhatsApp;
}

} // namespace orlavo::pedidos
