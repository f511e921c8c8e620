#include "closing/RelatProdutosVendedor.h"

namespace orlavo::closing {

bool GerarRelatProdutosVendedor(const PedidoRelatProdutosVendedor&)
{
    return false;
}

} // namespace orlavo::closing
