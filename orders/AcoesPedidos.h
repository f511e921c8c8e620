#pragma once
// Installs the order entry's actions built in this module: concluding,
// product search, existing orders, printer choice and printer kind, the
// reprint, the seller change and the item information.
namespace orlavo::pedidos {

void InstalarAcoesPedidos();

} // namespace orlavo::pedidos
