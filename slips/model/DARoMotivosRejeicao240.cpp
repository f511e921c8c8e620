/*
 * Turns the numeric rejection code of a CNAB 240 return into Portuguese text by searching two
 * tables in turn. The rows the caller passes come first, and the constant table here answers only
 * when they give nothing. The caller's default goes into the second search alone, so it surfaces
 * only after both have missed. Nothing is stored between calls, and the constant table is never
 * changed.
 */
#include "slips/model/DARoMotivosRejeicao240.h"

namespace orlavo {

namespace {

// Codes run in ascending order and each appears once; keep both when adding a row, so that no
// reason has two wordings. The numbering has gaps: 02, 04 to 07, 13, 14, 18, 19, 41, 67, 70 and 77
// have no row, so those codes yield the caller's default unless the bank's own rows cover them.
constexpr CodigoDescricao kMotivosRejeicao240[] = {
    {"01", "Código do Banco Inválido"},
    {"03", "Código do Segmento Inválido"},
    {"08", "Nosso Número Inválido"},
    {"09", "Nosso Número Duplicado"},
    {"10", "Carteira Inválida"},
    {"11", "Forma de Cadastramento do Título Inválida"},
    {"12", "Tipo de Documento Inválido"},
    {"15", "Características da Cobrança Incompatíveis"},
    {"16", "Data de Vencimento Inválida"},
    {"17", "Data de Vencimento Anterior à Data de Emissão"},
    {"20", "Valor do Título Inválido"},
    {"21", "Espécie do Título Inválida"},
    {"22", "Espécie do Título não Permitida para a Carteira"},
    {"23", "Aceite Inválido"},
    {"24", "Data da Emissão Inválida"},
    {"25", "Data da Emissão Posterior à Data de Entrada"},
    {"26", "Código de Juros de Mora Inválido"},
    {"27", "Valor/Taxa de Juros de Mora Inválido"},
    {"28", "Código do Desconto Inválido"},
    {"29", "Valor do Desconto Maior ou Igual ao Valor do Título"},
    {"30", "Desconto a Conceder não Confere"},
    {"31", "Concessão de Desconto - Já Existe Desconto Anterior"},
    {"32", "Valor do IOF Inválido"},
    {"33", "Valor do Abatimento Inválido"},
    {"34", "Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {"35", "Abatimento a Conceder não Confere"},
    {"36", "Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {"37", "Código para Protesto Inválido"},
    {"38", "Prazo para Protesto Inválido"},
    {"39", "Pedido de Protesto não Permitido para o Título"},
    {"40", "Título com Ordem de Protesto Emitida"},
    {"42", "Código para Baixa/Devolução Inválido"},
    {"43", "Prazo para Baixa/Devolução Inválido"},
    {"44", "Código da Moeda Inválido"},
    {"45", "Nome do Pagador não Informado"},
    {"46", "Tipo/Número de Inscrição do Pagador Inválidos"},
    {"47", "Endereço do Pagador não Informado"},
    {"48", "CEP Inválido"},
    {"49", "CEP sem Praça de Cobrança"},
    {"50", "CEP Referente a um Banco Correspondente"},
    {"51", "CEP Incompatível com a Unidade da Federação"},
    {"52", "Unidade da Federação Inválida"},
    {"53", "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {"54", "Sacador/Avalista não Informado"},
    {"55", "Nosso Número no Banco Correspondente não Informado"},
    {"56", "Código do Banco Correspondente não Informado"},
    {"57", "Código da Multa Inválido"},
    {"58", "Data da Multa Inválida"},
    {"59", "Valor/Percentual da Multa Inválido"},
    {"60", "Movimento para Título não Cadastrado"},
    {"61", "Alteração da Agência Cobradora/DV Inválida"},
    {"62", "Tipo de Impressão Inválido"},
    {"63", "Entrada para Título já Cadastrado"},
    {"64", "Número da Linha Inválido"},
    {"65", "Código do Banco para Débito Inválido"},
    {"66", "Agência/Conta/DV para Débito Inválido"},
    {"68", "Débito Automático Agendado"},
    {"69", "Débito não Agendado - Erro nos Dados da Remessa"},
    {"71", "Débito não Agendado - Beneficiário não Autorizado pelo Pagador"},
    {"72", "Débito não Agendado - Beneficiário não Participa do Débito Automático"},
    {"73", "Débito não Agendado - Código de Moeda Diferente de Real"},
    {"74", "Débito não Agendado - Data de Vencimento Inválida"},
    {"75", "Débito não Agendado - Título não Registrado, Conforme Pedido"},
    {"76", "Débito não Agendado - Tipo/Número de Inscrição do Debitado Inválido"},
    {"78", "Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {"79", "Data de Juros de Mora Inválida"},
    {"80", "Data do Desconto Inválida"},
};

} // namespace

// With no row of the bank's for 48, the first search comes back empty and the second gives "CEP
// Inválido"; with one, the bank's wording wins. Code 41, absent from the common rows, ends as
// `padrao` if the bank has no row for it either.
QString MotivoRejeicaoPadrao240(std::span<const CodigoDescricao> proprias, int codigo, const QString& padrao)
{
    // The default is left out of this search on purpose: a non-empty `padrao` returned here would
    // pass for the bank's own text and the common rows would never be tried.
    const QString proprio = DescricaoDoCodigo(proprias, codigo);
    // Empty text is the sign of a miss, so a bank can reword a common reason but cannot blank it
    // out with an empty description.
    if (!proprio.isEmpty())
        return proprio;
    return DescricaoDoCodigo(kMotivosRejeicao240, codigo, padrao);
}

} // namespace orlavo
