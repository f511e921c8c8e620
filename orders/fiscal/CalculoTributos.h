#pragma once
// The tax amounts of one item: own ICMS, ICMS-ST and the Simples Nacional
// credit. Every amount is computed exactly and rounded to cents with halves
// away from zero.
#include "orders/fiscal/TiposFiscais.h"

namespace orlavo::fiscal {

// base x taxa / 100, from the exact product, rounded to cents halves away from zero.
Currency percentualEmCentavos(Currency base, Currency taxa);

// Credit right of the buyer (DireitoCreditoSN); `preset` is the right prepared
// by the caller for a taxpayer buying for resale or industrialisation.
bool DeterminarCreditoSN(const TContextoFiscal_v2& ctx, TSituacaoST_v2 situacao, int preset,
                         QString& erro, int& direito);

// Own ICMS without ST, at the context's rate.
bool CalcularICMS(const TContextoFiscal_v2& ctx, TResultadoFiscal_v2& res, Currency base, QString& erro);

// ICMS-ST: base with the added-value margin, the ST rate, less the ICMS to deduct.
bool CalcularICMSST(const TContextoFiscal_v2& ctx, TResultadoFiscal_v2& res, Currency icmsDeduzir,
                    Currency aliquotaST, Currency iva, Currency base, QString& erro);

// Simples Nacional credit granted to the buyer, when the result permits it.
bool CalcularCreditoSN(const TContextoFiscal_v2& ctx, TResultadoFiscal_v2& res, Currency aliquota,
                       Currency base, QString& erro);

} // namespace orlavo::fiscal
