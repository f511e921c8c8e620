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
// Each line's total is its part of the stored TotalGeral under
// `versaoFaturamento` (ParteTotalGeral, with Desconto when the rows have it),
// so the lines add up to "Valor Total"; under version 2, the ValorICMSST of
// rows that have it is summed into `icmsST` when above 0.
void PreencherItensRelat(DadosRelatPedido& d, db::Connection& c, db::Dataset& itens, bool valorUnitarioFiscal = false,
                         int versaoFaturamento = 1);

} // namespace orlavo::pedidos
