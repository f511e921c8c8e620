// Unicred RS code tables: return occurrences, remittance commands and the
// rejection reasons of each layout.
#include "slips/banks/DARoBancoUnicredRS.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

#include <span>

namespace orlavo::UnicredRSTabelas {

namespace {

// Translates bank codes to types and texts, and types back to codes, by looking them up in
// constant tables, with no state kept between calls. This table serves the return occurrences in
// both directions and supplies their descriptions. Remittance commands have a code for each
// layout, and reasons are found in two steps: the layout and occurrence type pick a group, then
// the number picks a row in it. Lookups that find nothing mostly end in a default rather than an
// error, so a missing row shows up as a plausible but general answer.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
};

// One command type with its code in each layout. The member c240 shares its name with the layout
// value: in TipoOcorrenciaToCodRemessa the bare c240 is the layout, and c.c240 is this text.
struct Comando {
    TDARoTipoOcorrencia tipo;
    // Kept as text so that the leading zero survives, and limited to plain ASCII because it is
    // read with fromLatin1.
    const char* c240;
    const char* c400;
};

// The layouts disagree on several commands: toRemessaCancelarInstrucaoProtesto is "11" in CNAB 240
// and "19" in CNAB 400. A type with a code of its own in only one layout has "01" in the other,
// the same code as the fallback, so this table cannot be read backwards to find a type.
constexpr Comando kComandos[] = {
    {toRemessaBaixar, "02", "02"},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "25", "18"},
    {toRemessaCancelarInstrucaoProtesto, "11", "19"},
    {toRemessaAlterarControleParticipante, "22", "01"},
    {toRemessaAlterarDadosPagador, "23", "01"},
    {toRemessaAlterarNumeroControle, "01", "08"},
    {toRemessaOutrasOcorrencias, "01", "31"},
    {toRemessaNaoProtestar, "01", "10"},
    {toRemessaPedidoNegativacao, "01", "45"},
    {toRemessaExcluirNegativacaoBaixar, "01", "46"},
    {toRemessaExcluirNegativacaoManterEmCarteira, "01", "47"},
};


// ---- Rejection reasons ----

constexpr CodigoDescricao kConfirmado[] = {{"00", "00-Ocorrencia aceita"}};

// Used only for CNAB 240 entries that were refused. The number is repeated inside each text
// because the text is returned as it stands, so both parts of a row must be changed together.
// Numbers without a row, such as 02 or 03, get the general text of MotivoRejeicaoOutros.
constexpr CodigoDescricao kRecusado240[] = {
    {"01", "01 - Código do Banco Inválido"},
    {"04", "04-Código de Movimento não permitido para a carteira"},
    {"05", "05-Código de Movimento Inválido"},
    {"06", "06-Número de Inscrição do Beneficiário Inválido"},
    {"07", "07-Agência - Conta Inválida"},
    {"08", "08-Nosso Número Inválido"},
    {"09", "09-Nosso Número Duplicado"},
    {"10", "10-Carteira inválida"},
    {"12", "12-Tipo de Documento Inválido"},
    {"15", "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {"16", "16-Data de Vencimento Inválida"},
    {"17", "17-Data de Vencimento Anterior à Data de Emissão"},
    {"18", "18-Vencimento fora do Prazo de Operação"},
    {"20", "20-Valor do Título Inválido"},
    {"24", "24-Data de Emissão Inválida"},
    {"25", "25-Data de Emissão Posterior à data de Entrega"},
    {"26", "26-Código de juros inválido"},
    {"27", "27–Valor de juros inválido"},
    {"28", "28–Código de Desconto inválido"},
    {"29", "29–Valor de Desconto inválido"},
    {"30", "30-Alteração de Dados Rejeitada"},
    {"33", "33-Valor de Abatimento Inválido"},
    {"34", "34-Valor do Abatimento Maior ou Igual ao Valor do título"},
    {"37", "37-Código para Protesto Inválido"},
    {"38", "38-Prazo para Protesto Inválido"},
    {"39", "39-Pedido de Protesto Não Permitido para o Título"},
    {"40", "40-Título com Ordem de Protesto Emitida"},
    {"41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {"45", "45-Nome Sacado nao informado"},
    {"46", "46-Número de Inscrição do Pagador Inválido"},
    {"47", "47-Endereço do Pagador Não Informado"},
    {"48", "48-CEP Inválido"},
    {"52", "52-Unidade Federativa Inválida"},
    {"57", "57–Código de Multa inválido"},
    {"58", "58–Data de Multa inválido"},
    {"59", "59–Valor / percentual de Multa inválido"},
    {"60", "60-Movimento para Título não Cadastrado"},
    {"63", "63-Entrada para Título já cadastrado"},
    {"79", "79–Data de Juros inválida"},
    {"80", "80–Data de Desconto inválida"},
    {"86", "86-Seu Número Inválido"},
};

// Reason numbers have a meaning only within their occurrence type: 15 is an incompatible
// collection feature here, but a payment by cheque in kLiquidado400. That is why each type has its
// own table and they cannot be merged into one.
constexpr CodigoDescricao kAlteracaoRejeitada400[] = {
    {"01", "01-Código do Banco inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código da ocorrência não numérico"},
    {"08", "08-Nosso número inválido"},
    {"15", "15-Característica da cobrança incompatível"},
    {"16", "16-Data de vencimento inválido"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"24", "24-Data de emissão Inválida"},
    {"29", "29-Valor do desconto maior/igual ao valor do Título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto já existente ( Desconto anterior )"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o Título"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"85", "85-Título com Pagamento Vinculado."},
};

// Overlaps with the table for rejected data changes but has more rows and some wording of its own.
// Reason 86, for instance, has a text here and none there, so a row added to one table does not
// serve the other.
constexpr CodigoDescricao kInstrucaoRejeitada400[] = {
    {"01", "01-Código do Banco inválido"},
    {"02", "02-Código do registro detalhe inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código de ocorrência não numérico"},
    {"07", "07-Agência/Conta/dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"20", "20-Valor do título inválido"},
    {"21", "21-Espécie do Título inválida"},
    {"22", "22-Espécie não permitida para a carteira"},
    {"24", "24-Data de emissão inválida"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior/igual ao valor do Título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto - Já existe desconto anterior"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {"36", "36-Concessão abatimento - Já existe abatimento anterior"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o Título"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"41", "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"45", "45-Nome do Sacado não informado"},
    {"46", "46-Tipo/número de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"48", "48-CEP Inválido"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"85", "85-Título com pagamento vinculado"},
    {"86", "86-Seu número inválido"},
};

// The CNAB 400 counterpart of kRecusado240, with its own set of rows: 44 exists only here, and 17
// only there. The doubled backslashes are C++ escapes, so the user sees a single one between the
// words.
constexpr CodigoDescricao kRecusado400[] = {
    {"02", "02-Codigo do registro detalhe invalido"},
    {"03", "03-Codigo da Ocorrencia Invalida"},
    {"04", "04-Codigo da Ocorrencia nao permitida para a carteira"},
    {"05", "05-Codigo de Ocorrencia nao numerico"},
    {"07", "07-Agencia\\Conta\\Digito invalido"},
    {"08", "08-Nosso numero invalido"},
    {"09", "09-Nosso numero duplicado"},
    {"10", "10-Carteira invalida"},
    {"16", "16-Data de vencimento invalida"},
    {"18", "18-Vencimento fora do prazo de operacao"},
    {"20", "20-Valor do titulo invalido"},
    {"21", "21-Especie do titulo invalida"},
    {"22", "22-Especie nao permitida para a carteira"},
    {"24", "24-Data de emissao invalida"},
    {"38", "38-Prazo para protesto invalido"},
    {"44", "44-Agencia cedente nao prevista"},
    {"45", "45-Nome Sacado nao informado"},
    {"46", "46-Tipo/numero inscricao sacado invalido"},
    {"47", "47-Endereco sacado nao informado"},
    {"48", "48-CEP invalido"},
    {"63", "63-Entrada para titulo ja cadastrado"},
};

// For write-offs that were refused. Reason 15 covers carteira, agency, account and nosso número
// together here, while 07, 08 and 10 name them separately.
constexpr CodigoDescricao kBaixaRejeitada400[] = {
    {"04", "04-Codigo de ocorrencia nao permitido para a carteira"},
    {"07", "07-Agencia\\Conta\\Digito invalidos"},
    {"08", "08-Nosso numero invalido"},
    {"10", "10-Carteira invalida"},
    {"15", "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {"40", "40-Titulo com ordem de protesto emitido"},
    {"60", "60-Movimento para titulo nao cadastrado"},
    {"85", "85-Titulo com pagamento vinculado"},
    {"77", "70-Transferencia para desconto nao permitido para a carteira"},
};

// Reason 0 is the only one with a text for this type; any other number gets the general text.
constexpr CodigoDescricao kBaixadoInstAgencia400[] = {{"00", "00-Baixado comandada"}};
constexpr CodigoDescricao kBaixadoViaArquivo400[] = {
    {"00", "00-Ocorrencia aceita"},
    {"10", "10=Baixa comandada pelo cliente"},
};
constexpr CodigoDescricao kCEPIrregular400[] = {{"00", "00-CEP invalido"}};
// For a settled title the number is no refusal: 0 and 15 tell how it was paid, and 42 reports a
// split that was not carried out.
constexpr CodigoDescricao kLiquidado400[] = {
    {"00", "00-Titulo pago com dinheiro"},
    {"15", "15-Titulo pago com cheque"},
    {"42", "42-Rateio nao efetuado"},
};
// The same two means of payment for titles settled at the notary's office. There is no row for 42,
// so that number gets the general text here.
constexpr CodigoDescricao kLiquidadoEmCartorio400[] = {
    {"00", "00-Pago com dinheiro"},
    {"15", "15-Pago com cheque"},
};

// CNAB 240 has reasons for these two types only. For any other type, such as a rejected write-off,
// MotivoRejeicaoToDescricao returns an empty string, although CNAB 400 has a group for it.
constexpr GrupoMotivosRejeicao kGrupos240[] = {
    {toRetornoRegistroConfirmado, kConfirmado},
    {toRetornoRegistroRecusado, kRecusado240},
};

// Automatic-debit cancellations have a group without rows: every code gives
// the text for any other reason, as outside the groups.
constexpr GrupoMotivosRejeicao kGrupos400[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoRejeitada400},
    {toRetornoBaixadoInstAgencia, kBaixadoInstAgencia400},
    {toRetornoBaixadoViaArquivo, kBaixadoViaArquivo400},
    {toRetornoBaixaRejeitada, kBaixaRejeitada400},
    {toRetornoEntradaRejeitaCEPIrregular, kCEPIrregular400},
    {toRetornoInstrucaoRejeitada, kInstrucaoRejeitada400},
    {toRetornoLiquidado, kLiquidado400},
    {toRetornoLiquidadoEmCartorio, kLiquidadoEmCartorio400},
    {toRetornoRegistroConfirmado, kConfirmado},
    {toRetornoRegistroRecusado, kRecusado400},
};

} // namespace

TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    // Unknown codes do not survive a round trip: 7 has no row and becomes
    // toRetornoOutrasOcorrencias, which TipoOcorrenciaToCod turns into "02".
    return TipoDoCodigo(kOcorrencias, codigo, toRetornoOutrasOcorrencias);
}

QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kOcorrencias, tipo, QStringLiteral("02")); }

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    // Goes through the code instead of searching by type, which brings in the fallback of
    // TipoOcorrenciaToCod. toRetornoLiquidado gives 6 and then "06-Liquidação Normal"; a type
    // without a row gives 2 and so reads "02-Entrada Confirmada".
    return DescricaoDaOcorrencia(kOcorrencias, TipoOcorrenciaToCod(tipo).toInt());
}

QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The first row of the type decides, so a second row for the same type would have no effect.
    // Any layout other than c240 is treated as CNAB 400.
    for (const Comando& c : kComandos)
        if (c.tipo == tipo)
            return QString::fromLatin1(layout == c240 ? c.c240 : c.c400);
    // toRemessaRegistrar has no row and gets its code here, so this default is the normal path for
    // registering a title and not just a guard.
    return QStringLiteral("01");
}

TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    // Searches a shared table and not kComandos, and takes no layout. It is therefore not the
    // exact reverse of TipoOcorrenciaToCodRemessa: several types are sent as "01", and one code
    // cannot lead back to all of them.
    return TipoDoCodigo(TiposDosComandosRemessa(), codigo, toRemessaRegistrar);
}

QString MotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codigo, TDARoLayoutRemessa layout)
{
    // The two group arrays differ in length and so in type; converting both to the same span lets
    // the conditional expression choose between them. The result points into these constant tables
    // and is null when the layout has no group for the type.
    const GrupoMotivosRejeicao* grupo =
        GrupoDoTipo(layout == c240 ? std::span<const GrupoMotivosRejeicao>(kGrupos240)
                                   : std::span<const GrupoMotivosRejeicao>(kGrupos400),
                    tipo);
    // Outside the groups CNAB 240 has no text and CNAB 400 the one for any
    // other reason.
    if (!grupo && layout == c240)
        return {};
    // A null group can still arrive here for CNAB 400, so it is tested before its rows are read
    // and counts as an empty text.
    const QString texto = grupo ? DescricaoDoCodigo(grupo->motivos, codigo) : QString();
    // An empty text means that the group or the row was not found. With CNAB 400, reason 15 of
    // toRetornoLiquidado gives "15-Titulo pago com cheque", while reason 16 has no row there and
    // gets the general text, which is built from the number.
    return texto.isEmpty() ? MotivoRejeicaoOutros(codigo) : texto;
}

} // namespace orlavo::UnicredRSTabelas
