#pragma once
// Records exchanged by the tax engine: the context of one order item, one
// selected fiscal rule, the caller's item inputs and the item's results.
// Amounts are fixed-point currency with four decimals; rates are percentages
// (18 means 18 %).
#include "platform/Currency.h"

#include <QString>

namespace orlavo::fiscal {

// Issuing company whose regime and state drive the tax engine.
inline constexpr int CodEmpresaFiscal = 11;

enum class TOrigemOperacao_v2 { ooNaoDefinida, ooProducaoPropria, ooMercadoriaTerceiros };
enum class TSituacaoST_v2 { stNaoDefinida, stNaoAplicavel, stSubstituto, stSubstituido };

// Credit right of the buyer for the Simples Nacional ICMS credit.
enum DireitoCreditoSN : int {
    CreditoIndeterminado = 0,
    CreditoNegado = 1,
    CreditoConcedido = 2,
};

struct TContextoFiscal_v2 {
    int CodEmpresa = 0;
    int RegimeTributario = 0;          // CRT: 1 Simples, 2 Simples above sub-limit, 3 normal
    QString UFEmitente;
    int CodCliente = 0;
    QString UFDestinatario;
    int IndIEDest = 0;                 // 1 marks an ICMS taxpayer
    QString FinalidadeCompraOriginal;
    QString FinalidadeCompra;          // "C", "R" or "I" after derivation
    QString CodGrupo;
    QString CodProduto;
    QString Descricao;
    QString NCM;
    QString CEST;
    QString ClassificacaoST;
    bool UtilizaClassificacaoST = false;
    int OrigemMercadoria = 0;
    QString TipoPreparo;               // "I", "A" or "N"
    Currency ValorProduto;             // gross value: quantity x unit price
    Currency ValorDesconto;
    Currency ValorOutrasDespesas;
    TOrigemOperacao_v2 OrigemOperacao = TOrigemOperacao_v2::ooNaoDefinida;
    QString CSTICMS;
    Currency AliquotaICMS;
    Currency AliquotaIVA;
    Currency ReducaoBC;
};

struct TResultadoFiscal_v2 {
    QString CSTICMS;
    QString CSOSN;
    QString CFOP;
    bool AplicarST = false;
    bool SubstituidoTributario = false;
    Currency BaseICMS;
    Currency AliquotaICMS;
    Currency ValorICMS;
    Currency BaseICMSST;
    Currency AliquotaIVA;
    Currency AliquotaICMSST;
    Currency ValorICMSST;
    bool PermiteCreditoSN = false;
    Currency AliquotaCreditoSN;
    Currency ValorCreditoSN;
    bool ConsumidorFinal = false;
    QString InformacoesComplementares;
};

// One rule of REGRASFISCAISST. Each Tem* flag tells whether its column was not
// null; the value beside it is meaningful only when the flag is set.
struct TRegraFiscalST_v2 {
    int ID = 0;
    TSituacaoST_v2 SituacaoST = TSituacaoST_v2::stNaoDefinida;
    QString CST;
    QString CSOSN;
    QString CFOP;
    Currency AliquotaICMS;
    Currency IVA_ST;
    Currency AliquotaICMSST;
    bool TemAliquotaICMS = false;
    bool TemIVA_ST = false;
    bool TemAliquotaICMSST = false;
    bool PermiteCreditoSN = false;
    bool TemPermiteCreditoSN = false;
    bool CalcularICMSProprio = false;
    bool TemCalcularICMSProprio = false;
    Currency AliquotaDeducaoST;
    bool TemAliquotaDeducaoST = false;
};

struct TParametrosItemFiscalCRM_v2 {
    int CodEmpresa = 0;
    int RegimeTributario = 0;
    QString UFEmitente;
    int CodCliente = 0;
    QString CodGrupo;
    QString CodProduto;
    QString Descricao;
    Currency Quantidade;
    Currency ValorUnitario;
    Currency DescontoTotal;
    Currency AliquotaCreditoSN;
};

} // namespace orlavo::fiscal
