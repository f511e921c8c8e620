/*
 * Wraps each of the two connections in a data source that lives for one call and lends both to a
 * new engine, whose answer is returned unchanged; a missing module gives a null connection.
 */
#include "orders/ImpostoItemPedido.h"

#include "orders/fiscal/FontesFiscaisDb.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"

namespace orlavo::fiscal {

bool CalcularImpostoItemPedido(TParametrosItemFiscalCRM_v2& params, QString& erro, Currency& totalItem,
                               Currency& valorICMSST, TResultadoFiscal_v2& resultado)
{
    FonteDadosFiscaisCRM crm(shell::MD ? shell::MD->ZConnection1.get() : nullptr);
    FonteEmpresaVesk vesk(shell::MD_Vesk ? shell::MD_Vesk->FDConnection1.get() : nullptr);
    return MotorFiscalV2().CalcularImpostoItemPedido(&crm, &vesk, params, erro, totalItem, valorICMSST, resultado);
}

} // namespace orlavo::fiscal
