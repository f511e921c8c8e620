#pragma once
// What the order printout shows of the customer and of the items, read from
// the main database; shared by the printout of a new order and by the sends
// of a stored one.
#include "orders/RelatPedidos.h"

#include <optional>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

// The customer's trade name, the delivery address when the customer has one
// (else the invoice address), the phone with the contact, the reference
// point and the payment form. Returns the customer's delivery order from the
// visit days, when there is one.
std::optional<QString> PreencherClienteRelat(DadosRelatPedido& d, db::Connection& c, int codCliente);

// One printout line per row of `itens` (Quantidade, Unidade, Descricao,
// ValorUnitItem, ValorTotalItem, CodGrupo, CodProduto) and the quantity
// total, which leaves out the products listed in CadProdutosSomaEnt. With
// `valorUnitarioFiscal` the unit value is the fiscal one (total over quantity).
void PreencherItensRelat(DadosRelatPedido& d, db::Connection& c, db::Dataset& itens, bool valorUnitarioFiscal = false);

} // namespace orlavo::pedidos
