#pragma once
// Installs the order entry's actions over stored orders that need the
// collection services: cancelling, returning, and the issue and message tools.
namespace orlavo::pedidos {

void InstalarAcoesPedidosArmazenados();

} // namespace orlavo::pedidos
