#pragma once
// The tax engine's public entry over the application's own connections: the
// main database of TMD and Vesk's database of TMD_Vesk.
#include "orders/fiscal/MotorFiscal.h"

namespace orlavo::fiscal {

bool CalcularImpostoItemPedido(TParametrosItemFiscalCRM_v2& params, QString& erro, Currency& totalItem,
                               Currency& valorICMSST, TResultadoFiscal_v2& resultado);

} // namespace orlavo::fiscal
