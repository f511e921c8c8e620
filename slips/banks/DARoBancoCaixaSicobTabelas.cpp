// Caixa SICOB code tables: return occurrences of both layouts, the reason
// texts by group of occurrences and the remittance commands read back.
#include "slips/banks/DARoBancoCaixaSicob.h"

#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

#include <span>

namespace orlavo {

namespace {

// Return occurrences of the CNAB 240 layout: the number in the return, the type the program works
// with and the text shown. No number and no type is listed twice, so a search by number and a
// search by type land on the same row; a second row for a type would make its way back depend on
// the row order. The texts already begin with their own two-digit number, as in "06-Liquidação"
// for 6, so a changed number has to be changed in both places.
constexpr CodigoOcorrencia kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {43, toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
    {44, toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
    {45, toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
};

// The CNAB 400 counterpart, kept apart because the same number means something else here. 2 is a
// confirmed write-off in this table but a confirmed entry in the 240 one, and 28 is a protest
// reversal here but a fee debit there. A settlement is 21 instead of 6, and a refusal is 99
// instead of 3. Searching the table of the wrong layout would therefore often give a plausible but
// false type, not a failed search. As above, no type and no number occurs twice.
constexpr CodigoOcorrencia kOcorrencias400[] = {
    {1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, toRetornoBaixado, "02-Baixa Confirmada"},
    {3, toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, "11-Alteração da Opção de Protesto para Devolução"},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto"},
    {20, toRetornoTituloEmSer, "20-Em Ser"},
    {21, toRetornoLiquidado, "21-Liquidação"},
    {22, toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {24, toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
    {25, toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
    {35, toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
    {99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// Rejection reasons (entries, instructions and data changes refused or confirmed).
constexpr CodigoDescricao kRejeicoes[] = {
    {"01", "01-Código do banco inválido"},
    {"02", "02-Código do registro inválido."},
    {"03", "03-Código do segmento inválido."},
    {"04", "04-Transferência de Carteira/Entrada."},
    {"05", "05-Código de movimento inválido."},
    {"06", "06-Tipo/número de inscrição do cedente inválido."},
    {"07", "07-Agência/Conta/DV inválido."},
    {"08", "08-Nosso número inválido."},
    {"09", "09-Nosso número duplicado."},
    {"10", "10-Carteira inválida."},
    {"11", "11-Forma de cadastramento do título inválido."},
    {"12", "12-Tipo de documento inválido."},
    {"13", "13-Identificação da emissão do bloqueto inválida."},
    {"14", "14-Identificação da distribuição do bloqueto inválida."},
    {"15", "15-Características da cobrança incompatíveis."},
    {"16", "16-Data de vencimento inválida."},
    {"20", "20-Valor do título inválido."},
    {"21", "21-Espécie do título inválida."},
    {"23", "23-Aceite inválido."},
    {"24", "24-Data da emissão inválida."},
    {"26", "26-Código de juros de mora inválido."},
    {"27", "27-Valor/Taxa de juros de mora inválido."},
    {"28", "28-Código do desconto inválido."},
    {"29", "29-Valor do desconto maior ou igual ao valor do título."},
    {"30", "30-Desconto a conceder não confere."},
    {"32", "32-Valor do IOF inválido."},
    {"33", "33-Valor do abatimento inválido."},
    {"37", "37-Código para protesto inválido."},
    {"38", "38-Prazo para protesto inválido."},
    {"40", "40-Título com ordem de protesto emitida."},
    {"42", "42-Código para baixa/devolução inválido."},
    {"43", "43-Prazo para baixa/devolução inválido."},
    {"44", "44-Código da moeda inválido."},
    {"45", "45-Nome do sacado não informado."},
    {"46", "46-Tipo/número de inscrição do sacado inválido."},
    {"47", "47-Endereço do sacado não informado."},
    {"48", "48-CEP inválido."},
    {"49", "49-CEP sem praça de cobrança (não localizado)."},
    {"52", "52-Unidade da federação inválida."},
    {"53", "53-Tipo/número de inscrição do sacador/avalista inválido."},
    {"57", "57-Código da multa inválido."},
    {"58", "58-Data da multa inválida."},
    {"59", "59-Valor/Percentual da multa inválido."},
    {"60", "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n"
           "“Cedente não cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."},
    {"61", "61-Agência cobradora inválida."},
    {"62", "62-Tipo de impressão inválido."},
    {"63", "63-Entrada para título já cadastrado."},
    {"68", "68-Movimentação inválida para o título."},
    {"69", "69-Alteração de dados inválida."},
    {"70", "70-Apelido do cliente não cadastrado."},
    {"71", "71-Erro na composição do arquivo."},
    {"72", "72-Lote de serviço inválido."},
    {"73", "73-Código do cedente inválido."},
    {"74", "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {"75", "75-Nome da empresa inválido."},
    {"76", "76-Nome do banco inválido."},
    {"77", "77-Código da remessa inválido"},
    {"78", "78-Data/Hora de geração do arquivo inválida."},
    {"79", "79-Número seqüencial do arquivo inválido."},
    {"80", "80-Número da versão do Layout do arquivo/lote inválido."},
    {"81", "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {"82", "82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {"83", "83-Tipo/número de inscrição da empresa inválido."},
    {"84", "84-Tipo de operação inválido."},
    {"85", "85-Tipo de serviço inválido."},
    {"86", "86-Forma de lançamento inválido."},
    {"87", "87-Número da remessa inválido."},
    {"88", "88-Número da remessa menor/igual que da remessa anterior."},
    {"89", "89-Lote de serviço divergente."},
    {"90", "90-Número seqüencial do registro inválido."},
    {"91", "91-Erro na seqüência de segmento do registro detalhe."},
    {"92", "92-Código de movimento divergente entre grupo de segmentos."},
    {"93", "93-Quantidade de registros no lote inválido."},
    {"94", "94-Quantidade de registros no lote divergente."},
    {"95", "95-Quantidade de lotes do arquivo inválido."},
    {"96", "96-Quantidade de lotes no arquivo divergente."},
    {"97", "97-Quantidade de registros no arquivo inválido."},
    {"98", "98-Quantidade de registros no arquivo divergente."},
};

// Settlement or write-off channels.
constexpr CodigoDescricao kCanais[] = {
    {"02", "02-Casas Lotéricas."},
    {"03", "03-Liquidação no próprio Banco."},
    {"04", "04-Compensação Eletrônica."},
    {"05", "05-Compensação Convencional."},
    {"06", "06-Outros Canais."},
    {"07", "07-Correspondente Não Bancário."},
    {"08", "08-Em Cartório."},
    {"09", "09-Comandada Banco."},
    {"10", "10-Comandada Cliente Arquivo."},
};

// Commands of a remittance, needed only for turning a number back into a type, so the rows carry
// no text. 1 has no row: CodOcorrenciaToTipoRemessa supplies toRemessaRegistrar for it. The
// numbers can't be exchanged with those of kComandos in CaixaTabelas: 7 changes the participant
// control here but grants a discount there, and 11 waives interest here but cancels a protest
// instruction there.
constexpr CodigoOcorrencia kComandosRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
};

} // namespace

namespace {
// Picks the occurrence table for a layout, so that the three conversions below search the same
// rows for the same slip. The span is only a view, which stays valid after the return because the
// constexpr arrays live as long as the program. It also lets two arrays of different lengths come
// back as one type.
std::span<const CodigoOcorrencia> TabelaOcorrencias(TDARoLayoutRemessa layout)
{
    // Only c240 is tested. Any other value of the layout falls through to the 400 table, so a
    // further layout would silently be read with the 400 numbers until it gets a branch here.
    if (layout == c240)
        return kOcorrencias240;
    return kOcorrencias400;
}
} // namespace

// Turns the occurrence number of a return into its type. The layout comes from the slip component
// and not from a parameter, so it must be set before a return is read: 6 gives toRetornoLiquidado
// under c240 but toRetornoAlteracaoUsoCedente otherwise.
TDARoTipoOcorrencia TDARoCaixaEconomicaSICOB::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // toTipoOcorrenciaNenhum is the answer for a number without a row, for example 7 under c240,
    // where the table goes from 6 to 9.
    return TipoDoCodigo(TabelaOcorrencias(DARoBoleto().LayoutRemessa()), CodOcorrencia, toTipoOcorrenciaNenhum);
}

// The way back from type to number, as text, through the same table as CodOcorrenciaToTipo.
// toRetornoLiquidado leads to the row of 6 under c240 and to the row of 21 otherwise.
QString TDARoCaixaEconomicaSICOB::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The empty QString stands for a type that the current layout doesn't list, such as
    // toRetornoTituloEmSer under c240, which has a row only in the 400 table.
    return CodigoDoTipo(TabelaOcorrencias(DARoBoleto().LayoutRemessa()), TipoOcorrencia, QString());
}

// Gets the text in two steps, type to number and number to text, both with the layout of the slip.
// Under c240 toRetornoBaixado leads to 9 and then to "09-Baixa"; under the 400 layout it leads to
// 2 and "02-Baixa Confirmada".
QString TDARoCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // A type without a row gives an empty text here, which becomes 0. That works as a "not found"
    // mark because neither table has a row numbered 0; adding one would give its text to all
    // unlisted types.
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    // The layout is asked for again here, so both steps agree only as long as it doesn't change in
    // between.
    return DescricaoDaOcorrencia(TabelaOcorrencias(DARoBoleto().LayoutRemessa()), codigo);
}

// Finds the text for a reason number, which has a meaning only together with its occurrence: 3 is
// "03-Código do segmento inválido." for a rejection but "03-Liquidação no próprio Banco." for a
// settlement. The layout plays no part, so both layouts share these tables. The rejection and
// channel texts hold their number already, so nothing is put in front of them, unlike in the
// function of the same name in CaixaTabelas.
QString TDARoCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    switch (TipoOcorrencia) {
    case toRetornoAlteracaoOutrosDadosRejeitada:
    case toRetornoInstrucaoRejeitada:
    // A confirmed entry shares the rejection texts, since a registration can be accepted and still
    // come with reasons.
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: return DescricaoDoCodigo(kRejeicoes, CodMotivo);
    // Write-offs and settlements explain where the operation took place instead of what went
    // wrong, hence the channel table. Settlement types such as toRetornoLiquidadoEmCartorio aren't
    // in this group and end in the default branch.
    case toRetornoBaixado:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: return DescricaoDoCodigo(kCanais, CodMotivo);
    // The first eleven of the standard fee reasons, the ones SICOB sends.
    case toRetornoDebitoTarifas: return DescricaoDoCodigo(MotivosTarifasPadrao240().first(11), CodMotivo);
    // Occurrences without a reason table give an empty text, whatever the reason number is.
    default: return {};
    }
}

// Reads a remittance command back into its type. No layout is consulted, so the one table serves
// for both. 6 gives toRemessaAlterarVencimento.
TDARoTipoOcorrencia TDARoCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // Registration is the fallback, so 1 gives toRemessaRegistrar without a row, and so does an
    // unknown number such as 3. A caller can't tell these two cases apart from the result.
    return TipoDoCodigo(kComandosRemessa, CodOcorrencia, toRemessaRegistrar);
}

} // namespace orlavo
