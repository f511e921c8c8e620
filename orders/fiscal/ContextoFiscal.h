#pragma once
// Builds and validates the fiscal context of one order item from the product's
// fiscal row, the item and the customer.
#include "orders/fiscal/FontesFiscais.h"

namespace orlavo::fiscal {

// The item as handed to the context: group, code, description, gross value, discount.
struct ItemFiscal {
    QString CodGrupo;
    QString CodProduto;
    QString Descricao;
    Currency ValorTotalItem;
    Currency Desconto;
};

// First character of INDINSCESTADUAL read as a digit; 0 when it is not one.
int indicadorIE(const QString& indInscEstadual);

bool CarregarContextoFiscal(const ProdutoFiscal& fiscal, const ItemFiscal& item, const ClienteFiscal& cliente,
                            int codEmpresa, int regime, const QString& ufEmitente,
                            TContextoFiscal_v2& ctx, QString& erro);

bool ValidarContextoFiscal(const TContextoFiscal_v2& ctx, QString& erro);

} // namespace orlavo::fiscal
