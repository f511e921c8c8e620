#pragma once
// The tax engine: for one order item, selects the fiscal rule in force and
// computes the ICMS situation, CFOP, own ICMS, ICMS-ST and the Simples Nacional
// credit. It only reads; every failure comes back as false with a Portuguese
// message, never as an exception.
#include "orders/fiscal/ContextoFiscal.h"
#include "orders/fiscal/CalculoTributos.h"

namespace orlavo::fiscal {

class MotorFiscalV2 {
public:
    // `hoje` is the day on which rules must be in force; invalid means today.
    explicit MotorFiscalV2(QDate hoje = QDate()) : hoje_(hoje) {}

    // Public entry: reads the issuing company from Vesk, then CalcularItemFiscalCRM.
    // On success totalItem = net value + ICMS-ST; on failure both totals are 0.
    bool CalcularImpostoItemPedido(FonteDadosFiscais* crm, FonteEmpresaFiscal* vesk,
                                   TParametrosItemFiscalCRM_v2& params, QString& erro,
                                   Currency& totalItem, Currency& valorICMSST,
                                   TResultadoFiscal_v2& resultado) const;

    // Reads the customer and the fiscal row, builds the context and processes the item.
    bool CalcularItemFiscalCRM(FonteDadosFiscais* crm, const TParametrosItemFiscalCRM_v2& params,
                               TResultadoFiscal_v2& resultado, QString& erro,
                               Currency& totalItem, Currency& valorICMSST) const;

    bool ProcessarItemFiscal(FonteDadosFiscais* crm, const TContextoFiscal_v2& ctx, QString& erro,
                             TResultadoFiscal_v2& resultado, Currency aliquotaCreditoSN,
                             Currency baseCredito, Currency baseICMS, int presetCredito) const;

    // Selects the one valid rule for the context.
    bool DeterminarRegraST(FonteDadosFiscais* crm, const TContextoFiscal_v2& ctx,
                           TRegraFiscalST_v2& regra, QString& erro) const;

    QDate hoje() const { return hoje_.isValid() ? hoje_ : QDate::currentDate(); }

private:
    QDate hoje_;
};

// "NAO_APLICAVEL", "SUBSTITUTO", "SUBSTITUIDO" (any case, trimmed) -> situation;
// anything else stNaoDefinida.
TSituacaoST_v2 situacaoDeTexto(const QString& texto);

} // namespace orlavo::fiscal
