// Sicoob code tables: return occurrences (both directions), occurrence texts,
// remittance commands of both layouts, species and the reason texts of the
// rejection, write-off/settlement and fee groups.
#include "slips/banks/DARoBancoSicoob.h"

#include "slips/model/DARoMotivosRejeicao240.h"
#include "slips/model/DARoRegistro.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace orlavo::SicoobTabelas {

namespace {

// One row of a number-to-type table. The code is an int, so a return file's "02" has to be parsed
// to 2 before the lookup, and leading zeros play no part in the match.
struct CodigoTipo {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// One row of a type-to-code table. The code is kept as text, ready to be written, so that "02"
// does not lose its zero. The first row for a type wins, so a second row for the same type would
// never be reached.
struct TipoCodigo {
    TDARoTipoOcorrencia tipo;
    const char* codigo;
};

// One row of a species table: the abbreviation held by the title and the two-digit code written in
// its place.
struct TextoCodigo {
    const char* texto;
    const char* codigo;
};

// Read by CodOcorrenciaToTipo. Several codes may give one type: 40, 42 and 43 share a row value,
// and so do 3 and 99. The mapping therefore cannot be inverted, and the way back needs a table of
// its own. A number with no row, such as 16, becomes toRetornoOutrasOcorrencias.
constexpr CodigoTipo kRetornoCodigoTipo[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {50, toRetornoTituloPagoEmCheque},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
    {55, toRetornoConfirmacaoPedidoDispensaMulta},
    {56, toRetornoConfirmacaoPedidoCobrancaMulta},
    {60, toRetornoJurosDispensados},
    {80, toRetornoConfirmacaoRecebPedidoNegativacao},
    {98, toRetornoProtestado},
    {99, toRetornoRegistroRecusado},
};

// Read by TipoOcorrenciaToCod, with one row per type. It settles which code stands for a type that
// several numbers produce: toRetornoRegistroRecusado is written as "03", though 99 is read as the
// same type. Adding a row to the number-to-type table does not change this one, so a new
// occurrence has to be considered in both.
constexpr TipoCodigo kRetornoTipoCodigo[] = {
    {toRetornoAbatimentoCancelado, "13"},
    {toRetornoAbatimentoConcedido, "12"},
    {toRetornoAcertoDadosRateioCredito, "33"},
    {toRetornoAlteracaoDadosRejeitados, "30"},
    {toRetornoAlterarPrazoLimiteRecebimento, "38"},
    {toRetornoBaixaPorProtesto, "25"},
    {toRetornoBaixaSimples, "09"},
    {toRetornoBaixaSolicitada, "10"},
    {toRetornoBaixaTituloNegativadoSemProtesto, "54"},
    {toRetornoBaixaTransferenciaParaDesconto, "07"},
    {toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, "48"},
    {toRetornoConfirmacaoRecebPedidoNegativacao, "80"},
    {toRetornoDadosAlterados, "27"},
    {toRetornoDebitoCustasAntecipadas, "98"},
    {toRetornoDebitoEmConta, "20"},
    {toRetornoDebitoTarifas, "28"},
    {toRetornoDespesasProtesto, "96"},
    {toRetornoDespesasSustacaoProtesto, "97"},
    {toRetornoDispensarPrazoLimiteRecebimento, "39"},
    {toRetornoEmailSMSRejeitado, "37"},
    {toRetornoEncaminhadoACartorio, "23"},
    {toRetornoEnderecoSacadoAlterado, "22"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24"},
    {toRetornoInstrucaoRejeitada, "26"},
    {toRetornoLiquidado, "06"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
    {toRetornoLiquidadoEmCartorio, "15"},
    {toRetornoNomeSacadoAlterado, "21"},
    {toRetornoRecebimentoInstrucaoProtestar, "19"},
    {toRetornoRegistroConfirmado, "02"},
    {toRetornoRegistroRecusado, "03"},
    {toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53"},
    {toRetornoTarifaMensalBaixasCarteira, "52"},
    {toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "51"},
    {toRetornoTituloEmSer, "11"},
    {toRetornoTituloPagoEmCheque, "50"},
    {toRetornoTransferenciaCarteiraBaixa, "05"},
    {toRetornoTransferenciaCarteiraEntrada, "04"},
    {toRetornoVencimentoAlterado, "14"},
    {toRetornoConfirmacaoPedidoDispensaMulta, "55"},
    {toRetornoConfirmacaoPedidoCobrancaMulta, "56"},
};

// Keyed by code and not by type, so a text is reached only after TipoOcorrenciaToCod has chosen
// the code. Each text already starts with its own code, so a caller that puts the code in front
// again would show it twice.
constexpr CodigoDescricao kDescricaoOcorrencia[] = {
    {"02", "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {"03", "03-COMANDO RECUSADO"},
    {"04", "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {"05", "05-LIQUIDAÇÃO SEM REGISTRO"},
    {"06", "06-LIQUIDAÇÃO NORMAL"},
    {"09", "09-BAIXA DE TÍTULO"},
    {"10", "10-BAIXA SOLICITADA"},
    {"11", "11-TÍTULOS EM SER"},
    {"12", "12-ABATIMENTO CONCEDIDO"},
    {"13", "13-ABATIMENTO CANCELADO"},
    {"14", "14-ALTERAÇÃO DE VENCIMENTO"},
    {"15", "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {"17", "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
    {"19", "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {"20", "20-DÉBITO EM CONTA"},
    {"21", "21-ALTERAÇÃO DE NOME DO SACADO"},
    {"22", "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {"23", "23-ENCAMINHADO A PROTESTO"},
    {"24", "24-SUSTAR PROTESTO"},
    {"25", "25-BAIXADO E PROTESTADO"},
    {"26", "26-INSTRUÇÃO REJEITADA"},
    {"27", "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {"28", "28-DÉBITO DE TARIFAS/CUSTAS"},
    {"30", "30-ALTERAÇÃO DADOS REJEITADA"},
    {"33", "33-CONFIRMAÇÃO DA ALTERAÇÃO DOS DADOS DO RATEIO DE CRÉDITO"},
    {"37", "37-ENVIO DE E-MAIL/SMS REJEITADO"},
    {"38", "38-CONFIRMAÇÃO DE ALTERAÇÃO DO PRAZO LIMITE DE RECEBIMENTO"},
    {"39", "39-CONFIRMAÇÃO DE DISPENSA DE PRAZO LIMITE DE RECEBIMENTO"},
    {"48", "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {"50", "50-TÍTULO PAGO COM CHEQUE PENDENTE DE LIQUIDAÇÃO"},
    {"51", "51-TÍTULO DDA RECONHECIDO PELO PAGADOR"},
    {"52", "52-TÍTULO DDA NÃO RECONHECIDO PELO PAGADOR"},
    {"53", "53-TÍTULO DDA RECUSADO PELO CIP"},
    {"54", "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
    {"55", "55-CONFIRMAÇÃO DE PEDIDO DE DISPENSA DE MULTA"},
    {"56", "56-CONFIRMAÇÃO DO PEDIDO DE COBRANÇA DE MULTA"},
    {"80", "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"},
    {"96", "96-DESPESAS DE PROTESTO"},
    {"97", "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {"98", "98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// The numbers follow the 400 commands and not the 240 ones: 8 is toRemessaAlterarNumeroControle
// here, while "08" in the 240 table is toRemessaCancelarDesconto. Code 31 can give back only one
// type, so a toRemessaAlterarOutrosDados written as "31" is read as toRemessaOutrasOcorrencias.
constexpr CodigoTipo kRemessaCodigoTipo[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarDadosPagador},
    {31, toRemessaOutrasOcorrencias},
    {34, toRemessaBaixaporPagtoDiretoCedente},
};

// Commands of the 400 layout. Two types share "31". A type with no row here is written as "01" by
// ComandoRemessa400, so a new instruction that is left out goes into the file as "01" with no
// error raised.
constexpr TipoCodigo kComando400[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {toRemessaDispensarJuros, "11"},
    {toRemessaAlterarDadosPagador, "12"},
    {toRemessaOutrasOcorrencias, "31"},
    {toRemessaAlterarOutrosDados, "31"},
    {toRemessaBaixaporPagtoDiretoCedente, "34"},
};

// Commands of the 240 layout. The numbers are not interchangeable with the 400 ones:
// toRemessaDispensarJuros is "13" here and "11" there, and "11" here cancels a protest
// instruction. Each layout must keep to its own table.
constexpr TipoCodigo kComando240[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {toRemessaCancelarInstrucaoProtesto, "11"},
    {toRemessaAlterarJurosMora, "12"},
    {toRemessaDispensarJuros, "13"},
    {toRemessaAlterarMulta, "14"},
    {toRemessaDispensarMulta, "15"},
    {toRemessaAlterarPrazoLimiteRecebimento, "19"},
    {toRemessaDispensarPrazoLimiteRecebimento, "20"},
    {toRemessaAlterarDadosPagador, "23"},
    {toRemessaOutrasOcorrencias, "31"},
    {toRemessaAlterarOutrosDados, "31"},
    {toRemessaNegativacaoSemProtesto, "45"},
};

// Species codes of the 400 layout. The same abbreviation has another number in the 240 layout:
// "DM" is "01" here and "02" there, "DS" is "12" here and "04" there.
constexpr TextoCodigo kEspecie400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"},
};

// Species codes of the 240 layout, a longer list than the 400 one. An abbreviation missing from it
// is not refused: Especie240 turns it into "99".
constexpr TextoCodigo kEspecie240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"},
};

// Reasons of a rejected entry, instruction or data change: the rows Sicoob
// words apart from the common CNAB 240 reasons, and its own.
constexpr CodigoDescricao kMotivosRejeicao[] = {
    {"00", "Outros Motivos"},
    {"02", "Código do Registro Detalhe Inválido"},
    {"04", "Código de Movimento não Permitido para a Carteira"},
    {"05", "Código de Movimento Inválido"},
    {"06", "Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {"07", "Agência/Conta/DV Inválido"},
    {"13", "Identificação da Emissão do Boleto Inválida"},
    {"14", "Identificação da Distribuição do Boleto Inválida"},
    {"18", "Vencimento Fora do Prazo de Operação"},
    {"19", "Título a Cargo de Banco Correspondente com Vencimento Inferior ao Prazo"},
    {"41", "Pedido de Cancelamento/Sustação para Título sem Instrução de Protesto"},
    {"67", "Dados para Débito Incompatíveis com a Identificação da Emissão do Boleto"},
    {"70", "Débito não Agendado - Pagador não Consta do Cadastro de Autorizantes"},
    {"77", "Transferência para Desconto não Permitida para a Carteira do Título"},
    {"81", "Tentativas de Débito Esgotadas - Baixado"},
    {"82", "Tentativas de Débito Esgotadas - Pendente"},
    {"83", "Limite Excedido"},
    {"84", "Número de Autorização Inexistente"},
    {"85", "Título com Pagamento Vinculado"},
    {"86", "Seu Número Inválido"},
    {"87", "e-mail/SMS enviado"},
    {"88", "e-mail Lido"},
    {"89", "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa postal cheia"},
    {"91", "e-mail/Número do Celular do Pagador não Informado"},
    {"92", "Pagador Optante por Boleto Eletrônico - e-mail não Enviado"},
    {"93", "Código para Emissão de Boleto não Permite Envio de e-mail"},
    {"94", "Código da Carteira Inválido para Envio de e-mail"},
    {"95", "Contrato não Permite o Envio de e-mail"},
    {"96", "Número de Contrato Inválido"},
    {"97", "Rejeição da Alteração do Prazo Limite de Recebimento"},
    {"98", "Rejeição de Dispensa de Prazo Limite de Recebimento"},
    {"99", "Rejeição da Alteração do Número do Título Dado pelo Beneficiário"},
    {"101", "Rejeição da Alteração do Número de Controle do Participante"},
    {"102", "Rejeição da Alteração dos Dados do Pagador"},
    {"103", "Rejeição da Alteração dos Dados do Sacador/Avalista"},
    {"104", "Pagador DDA"},
    {"105", "Registro Rejeitado – Título já Liquidado"},
    {"106", "Código do Convenente Inválido ou Encerrado"},
    {"107", "Título já se Encontra na Situação Pretendida"},
    {"108", "Valor do Abatimento Inválido para Cancelamento"},
    {"109", "Não autoriza pagamento parcial"},
    {"201", "Autoriza recebimento parcial"},
    {"202", "Valor Nominal do Título Conflitante"},
    {"203", "Tipo de Pagamento Inválido"},
    {"204", "Valor Máximo/Percentual Inválido"},
    {"205", "Valor Mínimo/Percentual Inválido"},
};

// How a title was settled or written off.
constexpr CodigoDescricao kMotivosLiquidacaoBaixa[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "Liquidação no Guichê de Caixa em Dinheiro"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente On-line"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
    {"30", "Liquidação no Guichê de Caixa em Cheque"},
    {"31", "Liquidação em Banco Correspondente"},
    {"32", "Liquidação em Terminal de Autoatendimento"},
    {"33", "Liquidação na Internet (Home banking)"},
    {"34", "Liquidado por Office Banking"},
    {"35", "Liquidado em Correspondente em Dinheiro"},
    {"36", "Liquidado em Correspondente em Cheque"},
    {"37", "Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Fees and costs debited.
constexpr CodigoDescricao kMotivosTarifas[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Pagador"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas do Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "Tarifa Sobre Reapresentação Automática"},
    {"15", "Tarifa Sobre Rateio de Crédito"},
    {"16", "Tarifa Sobre Informações via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo Mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// The array is taken by reference so that N is deduced from the table, and rows can be added
// without keeping a count anywhere. The result points to a string literal of the table or to the
// caller's default, so there is nothing to free.
template <std::size_t N>
const char* CodigoDoTipo(const TipoCodigo (&tabela)[N], TDARoTipoOcorrencia tipo, const char* padrao)
{
    // A linear search that stops at the first match, so the order of the rows matters only if a
    // type is repeated.
    const auto it = std::find_if(std::begin(tabela), std::end(tabela), [&](const TipoCodigo& l) { return l.tipo == tipo; });
    // The end test must come before the row is read, since a failed search leaves the iterator
    // past the last row.
    return it == std::end(tabela) ? padrao : it->codigo;
}

// The opposite lookup of CodigoDoTipo, from number to type. The caller supplies the default
// because an unknown return code and an unknown remittance code end up as different types.
template <std::size_t N>
TDARoTipoOcorrencia TipoDoCodigo(const CodigoTipo (&tabela)[N], int codigo, TDARoTipoOcorrencia padrao)
{
    // Numbers are compared as integers, so gaps in the table and the order of its rows do not
    // affect the result.
    const auto it = std::find_if(std::begin(tabela), std::end(tabela), [&](const CodigoTipo& l) { return l.codigo == codigo; });
    return it == std::end(tabela) ? padrao : it->tipo;
}

// Shared by both layouts. It does not trim or change case itself, so each caller decides how the
// species is prepared and what an unknown one becomes.
template <std::size_t N>
QString CodigoDaEspecie(const TextoCodigo (&tabela)[N], const QString& especie, const QString& padrao)
{
    // The match is exact and case-sensitive: "DM" is found, while "dm" and "DM " are not. "DMI" is
    // not mistaken for "DM" either, because whole strings are compared.
    for (const TextoCodigo& l : tabela)
        if (especie == QLatin1StringView(l.texto))
            return QString::fromLatin1(l.codigo);
    // Reached when no row matched, which includes an empty species.
    return padrao;
}

} // namespace

// Total over int: zero, negative and unlisted numbers give toRetornoOutrasOcorrencias instead of
// failing.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    return TipoDoCodigo(kRetornoCodigoTipo, codigo, toRetornoOutrasOcorrencias);
}

// A type without a row gives "02", the same code as toRetornoRegistroConfirmado, so the result
// alone does not tell a confirmed entry from a type that is not in the table.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo)
{
    return QString::fromLatin1(CodigoDoTipo(kRetornoTipoCodigo, tipo, "02"));
}

// Goes through the code: toRetornoLiquidado gives "06", which becomes 6 and finds "06-LIQUIDAÇÃO
// NORMAL". The "02" default of TipoOcorrenciaToCod carries over, so a type without a code is
// described as a confirmed entry.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    return DescricaoDoCodigo(kDescricaoOcorrencia, TipoOcorrenciaToCod(tipo).toInt());
}

// An unlisted number, 1 among them, is taken as a registration. This agrees with the command
// functions, which write "01" for types they do not list.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    return TipoDoCodigo(kRemessaCodigoTipo, codigo, toRemessaRegistrar);
}

// The same reason number means different things in different occurrences, so the type picks the
// table first. Reason 4 is a movement code not allowed for the portfolio after a rejection,
// "Compensação Eletrônica" after a settlement and "Tarifa de Protesto" after a fee debit.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo)
{
    // Fallback text for a number with no wording. It is padded to at least two digits, so 5 gives
    // "05 - Outros Motivos", while 101 keeps its three digits.
    const QString outros = QStringLiteral("%1 - Outros Motivos").arg(motivo, 2, 10, QChar(u'0'));
    switch (tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    // Entry confirmations share the rejection group. Only this group goes through the common CNAB
    // 240 reasons; the two below use Sicoob's rows alone.
    case toRetornoRegistroRecusado: return MotivoRejeicaoPadrao240(kMotivosRejeicao, motivo, outros);
    case toRetornoBaixaPorProtesto:
    case toRetornoBaixaSimples:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoTransferenciaCarteira: return DescricaoDoCodigo(kMotivosLiquidacaoBaixa, motivo, outros);
    case toRetornoDebitoTarifas: return DescricaoDoCodigo(kMotivosTarifas, motivo, outros);
    // Other types have no reason group, so the result is an empty string and not the "Outros
    // Motivos" text. A caller can tell the two cases apart.
    default: return {};
    }
}

// Differs from ComandoRemessa240 only in the table. "01" is the default and has no row of its own.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo) { return QString::fromLatin1(CodigoDoTipo(kComando400, tipo, "01")); }

// A type that exists only in the other table falls to "01": toRemessaAlterarNumeroControle is "08"
// in the 400 layout and "01" here.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo) { return QString::fromLatin1(CodigoDoTipo(kComando240, tipo, "01")); }

// Compared trimmed; a species without a code is written as stored (the
// record keeps its first two characters).
QString Especie400(const QString& especieDoc)
{
    // Only the comparison uses the trimmed text; the fallback is the original, spaces included. A
    // species already given as a code, such as "01", matches no abbreviation and passes through
    // unchanged.
    return CodigoDaEspecie(kEspecie400, especieDoc.trimmed(), especieDoc);
}

// Compared as stored; any other species is "99".
QString Especie240(const QString& especieDoc)
{
    // Without trimming, "DM " gives "99" where "DM" gives "02". A species already given as a code
    // also ends as "99", unlike in Especie400.
    return CodigoDaEspecie(kEspecie240, especieDoc, QStringLiteral("99"));
}

} // namespace orlavo::SicoobTabelas
