// Itaú code tables: return occurrences (both directions), occurrence texts,
// rejection reasons, settlement channels, species and remittance commands.
#include "slips/banks/DARoBancoItau.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace orlavo::ItauTabelas {

namespace {

// Where a row of the occurrence table applies, read from the file (forward)
// and written back from a type (reverse).
enum Alcance : unsigned {
    // The first two bits mark the layouts where a row is used to turn a file's code into a type,
    // and the last two the layouts where a type is turned back into its code. The values are
    // powers of two so that one row can combine them and a lookup can test a single bit with &.
    // The second row of code 74 combines 2, 4 and 8 into 14, which takes part in everything except
    // reading a CNAB 400 file.
    Ida400 = 1, Ida240 = 2, Volta400 = 4, Volta240 = 8,
    // 1 + 2 + 4 + 8 = 15: the row is read and written back in both layouts.
    Ambos = Ida400 | Ida240 | Volta400 | Volta240,
    // 1 + 4 = 5. Under c240 such a row is skipped in both directions, so code 7 read from a CNAB
    // 240 file becomes toRetornoOutrasOcorrencias.
    So400 = Ida400 | Volta400,
    // 2 + 8 = 10, the mirror of So400. Code 94 is a row of this kind, so a CNAB 400 file carrying
    // 94 reads as toRetornoOutrasOcorrencias.
    So240 = Ida240 | Volta240,
};

// One row joins a code, a type and a text, and its reach decides which lookups may see it. The
// rows are filled by position, so a new member in the middle would shift the values of the whole
// table.
struct LinhaOcorrencia {
    // Kept as a number because readers pass the parsed code. doisDigitos puts the leading zero
    // back, and it cuts the result at two characters, so a code here has to stay between 0 and 99.
    int codigo;
    TDARoTipoOcorrencia tipo;
    // Plain unsigned and not Alcance, because combining enumerators with | gives an unsigned
    // value, which does not convert back to the enum without a cast.
    unsigned alcance;
    // Points to a UTF-16 literal with static lifetime. QString::fromUtf16 gets no length and reads
    // up to the terminating zero, so a null pointer here would not give a usable text.
    const char16_t* texto;
};

// The lookups scan from the top and stop at the first row that fits, so within one layout a code
// may have just one row with the reading bit, and a type just one with the writing bit; a second
// one would be hidden by the first. Codes without a row, such as 22 or 31, read as
// toRetornoOutrasOcorrencias. The text starts with its own two-digit code, so code and text have
// to be edited together.
constexpr LinhaOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, Ambos, u"02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, Ambos, u"03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, Ambos, u"04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, toRetornoAlteracaoDadosBaixa, Ambos, u"05-Alteração de Dados - Baixa"},
    {6, toRetornoLiquidado, Ambos, u"06-Liquidação Normal"},
    {7, toRetornoLiquidadoParcialmente, So400, u"07-Liquidação Parcial – Cobrança Inteligente"},
    {8, toRetornoLiquidadoEmCartorio, Ambos, u"08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, Ambos, u"09-Baixa Simples"},
    {10, toRetornoBaixaPorTerSidoLiquidado, Ambos, u"10-Baixa por ter sido Liquidado"},
    {11, toRetornoTituloEmSer, Ambos, u"11-Em Ser"},
    {12, toRetornoAbatimentoConcedido, Ambos, u"12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, Ambos, u"13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, Ambos, u"14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, Ambos, u"15-Baixas Rejeitadas"},
    {16, toRetornoInstrucaoRejeitada, Ambos, u"16-Instruções Rejeitadas"},
    {17, toRetornoAlteracaoDadosRejeitados, Ambos, u"17-Alteração/Exclusão de Dados Rejeitados"},
    {18, toRetornoCobrancaContratual, Ambos, u"18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, toRetornoRecebimentoInstrucaoProtestar, Ambos, u"19-Confirma Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, Ambos, u"20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar, Ambos, u"21-Confirma Recebimento de Instrução de não Protestar"},
    {23, toRetornoEncaminhadoACartorio, Ambos, u"23-Título Enviado A Cartório/Tarifa"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, Ambos, u"24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, toRetornoAlegacaoDoSacado, Ambos, u"25-Alegações do Pagador"},
    {26, toRetornoTarifaAvisoCobranca, Ambos, u"26-Tarifa de Aviso de Cobrança"},
    {27, toRetornoTarifaExtratoPosicao, Ambos, u"27-Tarifa de Extrato Posição"},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes, Ambos, u"28-Tarifa de Relação das Liquidações"},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos, Ambos, u"29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, toRetornoDebitoTarifas, Ambos, u"30-Débito Mensal de Tarifas"},
    {32, toRetornoBaixaPorProtesto, Ambos, u"32-Baixa por ter sido Protestado"},
    {33, toRetornoCustasProtesto, Ambos, u"33-Custas de Protesto"},
    {34, toRetornoCustasSustacao, Ambos, u"34-Custas de Sustação"},
    {35, toRetornoCustasCartorioDistribuidor, Ambos, u"35-Custas de Cartório Distribuidor"},
    {36, toRetornoCustasEdital, Ambos, u"36-Custas de Edital"},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata, Ambos, u"37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, toRetornoTarifaInstrucao, Ambos, u"38-Tarifa de Instrução"},
    {39, toRetornoTarifaOcorrencias, Ambos, u"39-Tarifa de Ocorrências"},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, Ambos, u"40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao, Ambos, u"41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes, Ambos, u"42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, Ambos, u"43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias, Ambos, u"44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, toRetornoDebitoMensalTarifasProtestos, Ambos, u"45-Débito Mensal de Tarifas - Protesto"},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos, Ambos, u"46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, toRetornoBaixaTransferenciaParaDesconto, Ambos, u"47-Baixa com Transferência para Desconto"},
    {48, toRetornoCustasSustacaoJudicial, Ambos, u"48-Custas de Sustação Judicial"},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, Ambos, u"51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, toRetornoTarifaMensalBaixasCarteira, Ambos, u"52-Tarifa Mensal Baixas na Carteira"},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, Ambos, u"53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, toRetornoTarifaMensalLiquidacoesCarteira, Ambos, u"54-Tarifa Mensal de Liquidações na Carteira"},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, Ambos, u"55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, toRetornoCustasIrregularidade, Ambos, u"56-Custas de Irregularidade"},
    {57, toRetornoInstrucaoCancelada, Ambos, u"57-Instrução Cancelada"},
    {59, toRetornoBaixaCreditoCCAtravesSispag, So400, u"59-Baixa Por Crédito em C/C Através do Sispag"},
    {60, toRetornoEntradaRejeitadaCarne, Ambos, u"60-Entrada Rejeitada Carnê"},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, Ambos, u"61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, Ambos, u"62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, toRetornoTituloSustadoJudicialmente, Ambos, u"63-Título Sustado Judicialmente"},
    {64, toRetornoEntradaConfirmadaRateioCredito, So400, u"64-Entrada Confirmada com Rateio de Crédito"},
    {65, toRetornoChequePendenteCompensacao, So400, u"65-Pagamento com Cheque – Aguardando Compensação"},
    {69, toRetornoChequeDevolvido, So400, u"69-Cheque Devolvido"},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao, So400, u"71-Entrada Registrada Aguardando Avaliação"},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, So400, u"72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples, So400, u"73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    // 74 and 75 read as different types in the two layouts. The CNAB 240
    // types write their code back in both layouts; the CNAB 400 types write
    // back the code they were read from, so such a title keeps its real code.
    {74, toRetornoConfRecPedidoNegativacao, So400, u"74-Instrução de Negativação Expressa Rejeitada"},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada, Ida240 | Volta400 | Volta240, u"74-Instrução de Negativação Expressa Rejeitada"},
    {75, toRetornoConfEntradaNegativacao, So400, u"75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, Ida240 | Volta400 | Volta240, u"75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {76, toRetornoChequeCompensado, So400, u"76-Cheque Compensado"},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, Ambos, u"77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, Ambos, u"78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, toRetornoNegativacaoExpressaInformacional, Ambos, u"79-Negativação Expressa Informacional"},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa, Ambos, u"80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa, Ambos, u"82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, Ambos, u"83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, Ambos, u"85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica, Ambos, u"86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica, Ambos, u"87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, Ambos, u"88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, Ambos, u"89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, Ambos, u"90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, Ambos, u"91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa, Ambos, u"92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, Ambos, u"93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, So240, u"94-Confirma Recebimento de Instrução de não Negativar"},
};

// Picks the bit tested when a code is read. A layout other than c240 counts as CNAB 400, here and
// in volta, so a further layout value would silently use the CNAB 400 rows.
unsigned ida(TDARoLayoutRemessa layout) { return layout == c240 ? Ida240 : Ida400; }
// Picks the bit tested when a type is written back. It is kept apart from ida because a row can be
// written back in a layout where it is not read, as the second rows of 74 and 75 are in CNAB 400.
unsigned volta(TDARoLayoutRemessa layout) { return layout == c240 ? Volta240 : Volta400; }

// ---- Rejection reasons ----

enum class Grupo {
    // Groups stand between the occurrence types and the reason texts. Reason codes are unique only
    // inside a group, and two types can share one group, so the reasons are not keyed by type
    // directly. A new group needs a case in grupoDe as well as rows in kMotivos, or its texts
    // cannot be reached.
    AlegacaoPagador, AlteracaoRejeitada, BaixaRejeitada, ChequeDevolvido,
    CobrancaContratual, EntradaRejeitada, InstrucaoCancelada,
    NegativacaoRejeitada, ProtestoRejeitado, InstrucaoRejeitada,
    NegativacaoInformacional, EntradaConfirmada,
};

// The key is the pair of group and code. Code 11 alone is ambiguous: it is an invalid CEP among
// the refused changes, a title in negativation among the refused write-offs and a cheque without
// funds among the returned cheques.
struct LinhaMotivo {
    Grupo grupo;
    // Compared as a number, so leading zeros of the file have no effect. Some groups use codes of
    // one or two digits and others codes of four digits, and the search treats both alike.
    int codigo;
    const char16_t* texto;
};

// Searched in full by CodMotivoRejeicaoToDescricao, first match first. The order of the blocks and
// of the rows in them has no effect on the result as long as a pair of group and code appears
// once; a repeated pair would leave the later text unreachable.
constexpr LinhaMotivo kMotivos[] = {
    // Payer's allegations (occurrence 25), four-digit codes.
    {Grupo::AlegacaoPagador, 1313, u"SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {Grupo::AlegacaoPagador, 1321, u"SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {Grupo::AlegacaoPagador, 1339, u"NÃO RECEBEU A MERCADORIA"},
    {Grupo::AlegacaoPagador, 1347, u"A MERCADORIA CHEGOU ATRASADA"},
    {Grupo::AlegacaoPagador, 1354, u"O VALOR DO TÍTULO ESTÁ INCORRETO"},
    {Grupo::AlegacaoPagador, 1362, u"DESCONHECE A OPERAÇÃO QUE ORIGINOU O TÍTULO"},
    {Grupo::AlegacaoPagador, 1370, u"A MERCADORIA CHEGOU AVARIADA"},
    {Grupo::AlegacaoPagador, 1388, u"A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {Grupo::AlegacaoPagador, 1396, u"A MERCADORIA ESTÁ À DISPOSIÇÃO DO BENEFICIÁRIO"},
    {Grupo::AlegacaoPagador, 1404, u"DEVOLVEU A MERCADORIA"},
    {Grupo::AlegacaoPagador, 1412, u"NÃO RECEBEU A FATURA"},
    {Grupo::AlegacaoPagador, 1420, u"A FATURA NÃO CONFERE COM A NOTA FISCAL"},
    {Grupo::AlegacaoPagador, 1438, u"O PEDIDO DE COMPRA FOI CANCELADO"},
    {Grupo::AlegacaoPagador, 1446, u"A DUPLICATA FOI CANCELADA"},
    {Grupo::AlegacaoPagador, 1453, u"NADA DEVE NEM COMPROU DO BENEFICIÁRIO"},
    {Grupo::AlegacaoPagador, 1461, u"ESTÁ EM ENTENDIMENTO DIRETO COM O BENEFICIÁRIO"},
    {Grupo::AlegacaoPagador, 1479, u"PAGARÁ O TÍTULO EM"},
    {Grupo::AlegacaoPagador, 1487, u"PAGOU O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM"},
    {Grupo::AlegacaoPagador, 1495, u"PAGARÁ O TÍTULO DIRETAMENTE AO BENEFICIÁRIO"},
    {Grupo::AlegacaoPagador, 1503, u"O VENCIMENTO CORRETO É"},
    {Grupo::AlegacaoPagador, 1719, u"O DESCONTO OU ABATIMENTO CORRETO É"},
    {Grupo::AlegacaoPagador, 1727, u"SOLICITA ABATIMENTO DE"},
    {Grupo::AlegacaoPagador, 1735, u"NÃO É O PAGADOR DESTE TÍTULO"},
    {Grupo::AlegacaoPagador, 1750, u"A CIDADE DO PAGADOR ESTÁ INCORRETA"},
    {Grupo::AlegacaoPagador, 1768, u"O ENDEREÇO DO PAGADOR ESTÁ INCORRETO"},
    {Grupo::AlegacaoPagador, 1776, u"O NOME DO PAGADOR ESTÁ INCORRETO"},
    {Grupo::AlegacaoPagador, 1784, u"PAGADOR DESCONHECIDO NO ENDEREÇO"},
    {Grupo::AlegacaoPagador, 1792, u"O PAGADOR MUDOU-SE"},
    {Grupo::AlegacaoPagador, 1800, u"O PAGADOR ESTAVA AUSENTE"},
    {Grupo::AlegacaoPagador, 1818, u"O PAGADOR FALECEU"},
    {Grupo::AlegacaoPagador, 1826, u"O PAGADOR RECUSOU O TÍTULO"},
    {Grupo::AlegacaoPagador, 1834, u"ENDEREÇO DO PAGADOR INSUFICIENTE"},
    {Grupo::AlegacaoPagador, 1842, u"OUTRA ALEGAÇÃO DO PAGADOR"},

    // Changes or exclusions of data refused (occurrence 17).
    {Grupo::AlteracaoRejeitada, 2, u"AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 4, u"SIGLA DO ESTADO INVÁLIDA"},
    {Grupo::AlteracaoRejeitada, 5, u"DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 6, u"VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {Grupo::AlteracaoRejeitada, 8, u"NOME DO PAGADOR COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 9, u"AGÊNCIA/CONTA INCORRETA"},
    {Grupo::AlteracaoRejeitada, 11, u"CEP INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 12, u"NÚMERO DE INSCRIÇÃO DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 13, u"SEU NÚMERO COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 16, u"ABATIMENTO, ALTERAÇÃO DE VALOR OU BAIXA BLOQUEADOS"},
    {Grupo::AlteracaoRejeitada, 20, u"ESPÉCIE INVÁLIDA"},
    {Grupo::AlteracaoRejeitada, 21, u"AGÊNCIA COBRADORA FORA DO CADASTRO DE DEPOSITÁRIAS OU EM ENCERRAMENTO"},
    {Grupo::AlteracaoRejeitada, 23, u"DATA DE EMISSÃO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 41, u"CAMPO NÃO PERMITIDO PARA ESTA CARTEIRA"},
    {Grupo::AlteracaoRejeitada, 42, u"CÓDIGO DE INSTRUÇÃO DE PROTESTO INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 43, u"PRAZO DE PROTESTO INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 53, u"INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {Grupo::AlteracaoRejeitada, 54, u"VENCIMENTO PARA BANCO CORRESPONDENTE ABAIXO DO PRAZO ACEITO"},
    {Grupo::AlteracaoRejeitada, 55, u"ALTERAÇÕES IGUAIS PARA O MESMO TÍTULO NO MESMO MOVIMENTO"},
    {Grupo::AlteracaoRejeitada, 56, u"CNPJ/CPF NÃO NUMÉRICO OU ZERADO"},
    {Grupo::AlteracaoRejeitada, 57, u"PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {Grupo::AlteracaoRejeitada, 60, u"ALTERAÇÃO DE IOF NÃO PERMITIDA PARA A CARTEIRA"},
    {Grupo::AlteracaoRejeitada, 61, u"TÍTULO JÁ BAIXADO, LIQUIDADO OU INEXISTENTE"},
    {Grupo::AlteracaoRejeitada, 66, u"ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRA DE MOEDA VARIÁVEL"},
    {Grupo::AlteracaoRejeitada, 67, u"NOME DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 72, u"ENDEREÇO DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 73, u"BAIRRO DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 74, u"CIDADE DO SACADOR/AVALISTA INVÁLIDA"},
    {Grupo::AlteracaoRejeitada, 75, u"SIGLA DO ESTADO DO SACADOR/AVALISTA INVÁLIDA"},
    {Grupo::AlteracaoRejeitada, 76, u"CEP DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::AlteracaoRejeitada, 81, u"ALTERAÇÃO BLOQUEADA - TÍTULO EM NEGATIVAÇÃO OU PROTESTO"},
    {Grupo::AlteracaoRejeitada, 87, u"ALTERAÇÃO BLOQUEADA - TÍTULO COM RATEIO DE CRÉDITO"},

    // Write-offs refused (occurrence 15).
    {Grupo::BaixaRejeitada, 1, u"CARTEIRA/NOSSO NÚMERO NÃO NUMÉRICO"},
    {Grupo::BaixaRejeitada, 4, u"NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {Grupo::BaixaRejeitada, 5, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {Grupo::BaixaRejeitada, 6, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {Grupo::BaixaRejeitada, 7, u"COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA PROIBIDA"},
    {Grupo::BaixaRejeitada, 8, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO EM CARTÓRIO"},
    {Grupo::BaixaRejeitada, 10, u"SOLICITAÇÃO DE BAIXA NÃO PERMITIDA PARA A CARTEIRA"},
    {Grupo::BaixaRejeitada, 11, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO EM NEGATIVAÇÃO EXPRESSA"},

    // Returned cheques (occurrence 69).
    {Grupo::ChequeDevolvido, 11, u"CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO"},
    {Grupo::ChequeDevolvido, 12, u"CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO"},
    {Grupo::ChequeDevolvido, 13, u"CONTA ENCERRADA"},
    {Grupo::ChequeDevolvido, 14, u"PRÁTICA ESPÚRIA"},
    {Grupo::ChequeDevolvido, 20, u"FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA"},
    {Grupo::ChequeDevolvido, 21, u"CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO"},
    {Grupo::ChequeDevolvido, 22, u"DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA"},
    {Grupo::ChequeDevolvido, 23, u"CHEQUE DE ÓRGÃO PÚBLICO SEM VISTO DO AUTORIZADO"},
    {Grupo::ChequeDevolvido, 24, u"BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL"},
    {Grupo::ChequeDevolvido, 25, u"CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO"},
    {Grupo::ChequeDevolvido, 28, u"CONTRA-ORDEM POR FURTO OU ROUBO"},
    {Grupo::ChequeDevolvido, 29, u"CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO"},
    {Grupo::ChequeDevolvido, 30, u"FURTO OU ROUBO DE MALOTE"},
    {Grupo::ChequeDevolvido, 31, u"ERRO FORMAL DE PREENCHIMENTO"},
    {Grupo::ChequeDevolvido, 32, u"AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO"},
    {Grupo::ChequeDevolvido, 33, u"DIVERGÊNCIA DE ENDOSSO"},
    {Grupo::ChequeDevolvido, 34, u"CHEQUE APRESENTADO POR ESTABELECIMENTO NÃO DESTINATÁRIO"},
    {Grupo::ChequeDevolvido, 35, u"CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU COM ADULTERAÇÃO"},
    {Grupo::ChequeDevolvido, 36, u"CHEQUE EMITIDO COM MAIS DE UM ENDOSSO"},
    {Grupo::ChequeDevolvido, 40, u"MOEDA INVÁLIDA"},
    {Grupo::ChequeDevolvido, 41, u"CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO"},
    {Grupo::ChequeDevolvido, 42, u"CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO UTILIZADO"},
    {Grupo::ChequeDevolvido, 43, u"CHEQUE DEVOLVIDO ANTERIORMENTE E REAPRESENTADO"},
    {Grupo::ChequeDevolvido, 44, u"CHEQUE PRESCRITO"},
    {Grupo::ChequeDevolvido, 45, u"CHEQUE EMITIDO POR ENTIDADE OBRIGADA A OUTRA FORMA DE PAGAMENTO"},
    {Grupo::ChequeDevolvido, 48, u"CHEQUE SEM IDENTIFICAÇÃO DO BENEFICIÁRIO ACIMA DO LIMITE LEGAL"},
    {Grupo::ChequeDevolvido, 49, u"REMESSA NULA OU CHEQUE SEM VALOR"},

    // Contractual collection: instructions or changes refused or pending (18).
    {Grupo::CobrancaContratual, 16, u"ABATIMENTO, ALTERAÇÃO DE VALOR OU BAIXA BLOQUEADOS"},
    {Grupo::CobrancaContratual, 40, u"NÃO APROVADA POR IMPACTO NA ELEGIBILIDADE DAS GARANTIAS"},
    {Grupo::CobrancaContratual, 41, u"REJEITADA AUTOMATICAMENTE"},
    {Grupo::CobrancaContratual, 42, u"CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},

    // Entries refused (occurrences 03 and 60).
    {Grupo::EntradaRejeitada, 3, u"AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {Grupo::EntradaRejeitada, 4, u"ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {Grupo::EntradaRejeitada, 5, u"DATA VENCIMENTO -PRAZO DA OPERAÇÃO FORA DO MÍNIMO OU DO MÁXIMO"},
    {Grupo::EntradaRejeitada, 7, u"VALOR DO TÍTULO -VALOR DO TÍTULO ACIMA DO LIMITE"},
    {Grupo::EntradaRejeitada, 8, u"NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
    {Grupo::EntradaRejeitada, 9, u"AGÊNCIA/CONTA -AGÊNCIA ENCERRADA"},
    {Grupo::EntradaRejeitada, 10, u"LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {Grupo::EntradaRejeitada, 11, u"CEP -CEP NÃO NUMÉRICO OU INVÁLIDO"},
    {Grupo::EntradaRejeitada, 12, u"SACADOR/AVALISTA -NOME NÃO INFORMADO OU DESLOCADO"},
    {Grupo::EntradaRejeitada, 13, u"ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {Grupo::EntradaRejeitada, 14, u"NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {Grupo::EntradaRejeitada, 15, u"NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {Grupo::EntradaRejeitada, 18, u"DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA A CARTEIRA"},
    {Grupo::EntradaRejeitada, 19, u"OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {Grupo::EntradaRejeitada, 21, u"AG. COBRADORA -CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE"},
    {Grupo::EntradaRejeitada, 22, u"CARTEIRA -CARTEIRA NÃO PERMITIDA SEM FAIXA DE NOSSO NÚMERO CADASTRADA"},
    {Grupo::EntradaRejeitada, 26, u"AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA COBRANÇA"},
    {Grupo::EntradaRejeitada, 27, u"CNPJ INAPTO -CNPJ DO BENEFICIÁRIO INAPTO"},
    {Grupo::EntradaRejeitada, 29, u"CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {Grupo::EntradaRejeitada, 30, u"ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {Grupo::EntradaRejeitada, 31, u"AGÊNCIA/CONTA -CONTA SEM PERMISSÃO PARA PROTESTAR"},
    {Grupo::EntradaRejeitada, 35, u"VALOR DO IOF -IOF ACIMA DE 5%"},
    {Grupo::EntradaRejeitada, 36, u"QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM O VALOR DO TÍTULO"},
    {Grupo::EntradaRejeitada, 37, u"CNPJ/CPF DO PAGADOR -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {Grupo::EntradaRejeitada, 42, u"NOSSO NÚMERO -NOSSO NÚMERO FORA DA FAIXA"},
    {Grupo::EntradaRejeitada, 52, u"AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {Grupo::EntradaRejeitada, 53, u"AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE NA COBRANÇA COM MENSAGEM"},
    {Grupo::EntradaRejeitada, 54, u"DATA DE VENCIMENTO -BANCO CORRESPONDENTE COM VENCIMENTO INFERIOR A 15 DIAS"},
    {Grupo::EntradaRejeitada, 55, u"DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {Grupo::EntradaRejeitada, 56, u"DT VENCTO/BCO CORRESP -VENCIMENTO ACIMA DE 180 DIAS DA DATA DE ENTRADA"},
    {Grupo::EntradaRejeitada, 57, u"DATA DE VENCIMENTO -CEP DE DEPOSITÁRIA EXCLUSIVA COM VENCIMENTO INFERIOR A 8 DIAS"},
    {Grupo::EntradaRejeitada, 60, u"ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {Grupo::EntradaRejeitada, 61, u"JUROS DE MORA -JUROS DE MORA ACIMA DO PERMITIDO"},
    {Grupo::EntradaRejeitada, 62, u"DESCONTO -VALOR DO DESCONTO ACIMA DO VALOR DO TÍTULO"},
    {Grupo::EntradaRejeitada, 63, u"DESCONTO DE ANTECIPAÇÃO -VALOR POR DIA DE DESCONTO NÃO PERMITIDO"},
    {Grupo::EntradaRejeitada, 64, u"DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {Grupo::EntradaRejeitada, 65, u"TAXA FINANCIAMENTO -TAXA INVÁLIDA"},
    {Grupo::EntradaRejeitada, 66, u"DATA DE VENCIMENTO -INVÁLIDA OU FORA DO PRAZO DE OPERAÇÃO"},
    {Grupo::EntradaRejeitada, 67, u"VALOR/QTIDADE -VALOR DO TÍTULO OU QUANTIDADE DE MOEDA INVÁLIDO"},
    {Grupo::EntradaRejeitada, 68, u"CARTEIRA -CARTEIRA INVÁLIDA"},
    {Grupo::EntradaRejeitada, 69, u"CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {Grupo::EntradaRejeitada, 70, u"AGÊNCIA/CONTA -BENEFICIÁRIO NÃO CADASTRADO PARA RATEIO DE CRÉDITO"},
    {Grupo::EntradaRejeitada, 78, u"AGÊNCIA/CONTA -AGÊNCIA/CONTA DE RATEIO EM DUPLICIDADE"},
    {Grupo::EntradaRejeitada, 80, u"AGÊNCIA/CONTA -CONTAS DE RATEIO ACIMA DO PERMITIDO"},
    {Grupo::EntradaRejeitada, 81, u"AGÊNCIA/CONTA -CONTA DE RATEIO INVÁLIDA OU DE OUTRO BANCO"},
    {Grupo::EntradaRejeitada, 82, u"DESCONTO/ABATIMENTO -NÃO PERMITIDO PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {Grupo::EntradaRejeitada, 83, u"VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DO RATEIO"},
    {Grupo::EntradaRejeitada, 84, u"AGÊNCIA/CONTA -CONTA DE RATEIO É A PRÓPRIA CENTRALIZADORA"},
    {Grupo::EntradaRejeitada, 85, u"AGÊNCIA/CONTA -CONTA DO BENEFICIÁRIO CONTRATUAL, RATEIO NÃO PERMITIDO"},
    {Grupo::EntradaRejeitada, 86, u"TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO"},
    {Grupo::EntradaRejeitada, 87, u"AGÊNCIA/CONTA -REGISTRO DE RATEIO SEM CONTAS BENEFICIÁRIAS"},
    {Grupo::EntradaRejeitada, 90, u"NRO DA LINHA -NÚMERO DA LINHA DE MENSAGEM INVÁLIDO"},
    {Grupo::EntradaRejeitada, 91, u"DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {Grupo::EntradaRejeitada, 92, u"DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {Grupo::EntradaRejeitada, 93, u"DAC -DAC DO CÓDIGO DE BARRAS INVÁLIDO"},
    {Grupo::EntradaRejeitada, 94, u"TIPO DE REGISTRO -TIPO DE REGISTRO INVÁLIDO"},
    {Grupo::EntradaRejeitada, 95, u"SEQUÊNCIA -SEQUÊNCIA DE REGISTROS FORA DE ORDEM"},
    {Grupo::EntradaRejeitada, 96, u"HEADER -REGISTRO HEADER INVÁLIDO OU AUSENTE"},
    {Grupo::EntradaRejeitada, 97, u"TRAILLER -REGISTRO TRAILLER INVÁLIDO OU AUSENTE"},
    {Grupo::EntradaRejeitada, 98, u"FLASH INVÁLIDO -MENSAGEM PADRÃO DO BOLETO NÃO CADASTRADA"},
    {Grupo::EntradaRejeitada, 99, u"FLASH INVÁLIDO -CONTEÚDO DA MENSAGEM PADRÃO INVÁLIDO"},

    // Instructions cancelled (occurrence 57).
    {Grupo::InstrucaoCancelada, 1156, u"NÃO PROTESTAR"},
    {Grupo::InstrucaoCancelada, 2261, u"DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},

    // Express negativation instructions refused (occurrence 74, CNAB 240).
    {Grupo::NegativacaoRejeitada, 6007, u"INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {Grupo::NegativacaoRejeitada, 6015, u"INCLUSÃO BLOQUEADA - TÍTULO EM PROTESTO OU EM CARTÓRIO"},
    {Grupo::NegativacaoRejeitada, 6023, u"INCLUSÃO BLOQUEADA - PRAZO DE NEGATIVAÇÃO INVÁLIDO"},
    {Grupo::NegativacaoRejeitada, 6031, u"INCLUSÃO BLOQUEADA - DADOS DO PAGADOR INCOMPLETOS"},
    {Grupo::NegativacaoRejeitada, 6163, u"EXCLUSÃO NÃO PERMITIDA - TÍTULO NÃO NEGATIVADO"},
    {Grupo::NegativacaoRejeitada, 6171, u"CANCELAMENTO NÃO PERMITIDO - NEGATIVAÇÃO JÁ EFETIVADA"},
    {Grupo::NegativacaoRejeitada, 6379, u"NEGATIVAÇÃO EXPRESSA NÃO PERMITIDA PARA A CARTEIRA"},

    // Protest instructions refused, stayed or pending (occurrence 24).
    {Grupo::ProtestoRejeitado, 1610, u"DOCUMENTAÇÃO SOLICITADA AO BENEFICIÁRIO"},
    {Grupo::ProtestoRejeitado, 3103, u"INSUFICIÊNCIA DE DADOS NO ENDEREÇO DO PAGADOR"},
    {Grupo::ProtestoRejeitado, 3111, u"SUSTAÇÃO SOLICITADA APÓS O ENVIO AO CARTÓRIO"},
    {Grupo::ProtestoRejeitado, 3129, u"CEP DO PAGADOR SEM CARTÓRIO DE PROTESTO"},
    {Grupo::ProtestoRejeitado, 3137, u"AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"},
    {Grupo::ProtestoRejeitado, 3145, u"TÍTULO DE ESPÉCIE NÃO PROTESTÁVEL"},
    {Grupo::ProtestoRejeitado, 3152, u"TÍTULO JÁ ENVIADO AO CARTÓRIO"},
    {Grupo::ProtestoRejeitado, 3160, u"TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {Grupo::ProtestoRejeitado, 3178, u"NOME DO PAGADOR INCOMPLETO OU INVÁLIDO"},
    {Grupo::ProtestoRejeitado, 3186, u"CNPJ/CPF DO PAGADOR INVÁLIDO"},
    {Grupo::ProtestoRejeitado, 3194, u"ENDEREÇO DO PAGADOR INCOMPLETO"},
    {Grupo::ProtestoRejeitado, 3202, u"CIDADE DO PAGADOR NÃO INFORMADA"},
    {Grupo::ProtestoRejeitado, 3210, u"SIGLA DO ESTADO DO PAGADOR INVÁLIDA"},
    {Grupo::ProtestoRejeitado, 3228, u"CEP DO PAGADOR INVÁLIDO"},
    {Grupo::ProtestoRejeitado, 3236, u"PRAZO DE PROTESTO INVÁLIDO"},
    {Grupo::ProtestoRejeitado, 3244, u"PRAZO DE PROTESTO ACIMA DO PERMITIDO"},
    {Grupo::ProtestoRejeitado, 3251, u"TÍTULO COM ABATIMENTO IGUAL AO VALOR"},
    {Grupo::ProtestoRejeitado, 3269, u"VALOR DO TÍTULO ABAIXO DO MÍNIMO PARA PROTESTO"},
    {Grupo::ProtestoRejeitado, 3277, u"TÍTULO VENCIDO HÁ MAIS TEMPO QUE O PERMITIDO PARA PROTESTO"},
    {Grupo::ProtestoRejeitado, 3285, u"CARTEIRA NÃO PERMITE PROTESTO"},
    {Grupo::ProtestoRejeitado, 3293, u"CONTA DO BENEFICIÁRIO SEM PERMISSÃO PARA PROTESTAR"},
    {Grupo::ProtestoRejeitado, 3301, u"SACADOR/AVALISTA SEM DADOS PARA PROTESTO"},
    {Grupo::ProtestoRejeitado, 3319, u"DATA DE EMISSÃO POSTERIOR AO VENCIMENTO"},
    {Grupo::ProtestoRejeitado, 3327, u"DATA DE EMISSÃO INVÁLIDA"},
    {Grupo::ProtestoRejeitado, 3335, u"PROTESTO SUSTADO JUDICIALMENTE"},
    {Grupo::ProtestoRejeitado, 3343, u"PROTESTO SUSTADO A PEDIDO DO BENEFICIÁRIO"},
    {Grupo::ProtestoRejeitado, 3350, u"PROTESTO PENDENTE DE DOCUMENTAÇÃO"},
    {Grupo::ProtestoRejeitado, 3368, u"PROTESTO PENDENTE DE ANÁLISE DO BANCO"},
    {Grupo::ProtestoRejeitado, 3376, u"CARTÓRIO NÃO ACEITOU O TÍTULO"},
    {Grupo::ProtestoRejeitado, 3384, u"CARTÓRIO DEVOLVEU O TÍTULO SEM PROTESTO"},
    {Grupo::ProtestoRejeitado, 3392, u"CARTÓRIO SOLICITA A DUPLICATA ORIGINAL"},
    {Grupo::ProtestoRejeitado, 3400, u"CARTÓRIO SOLICITA O COMPROVANTE DE ENTREGA DA MERCADORIA"},
    {Grupo::ProtestoRejeitado, 3418, u"CARTÓRIO SOLICITA A DECLARAÇÃO DO BENEFICIÁRIO"},
    {Grupo::ProtestoRejeitado, 3426, u"CARTÓRIO SOLICITA O CONTRATO OU A NOTA FISCAL"},
    {Grupo::ProtestoRejeitado, 3434, u"CARTÓRIO INFORMA PAGADOR NÃO LOCALIZADO"},
    {Grupo::ProtestoRejeitado, 3442, u"CARTÓRIO INFORMA PAGADOR FALECIDO"},
    {Grupo::ProtestoRejeitado, 3459, u"CARTÓRIO INFORMA PAGADOR EM RECUPERAÇÃO JUDICIAL"},
    {Grupo::ProtestoRejeitado, 3467, u"CARTÓRIO INFORMA PAGADOR COM FALÊNCIA DECRETADA"},
    {Grupo::ProtestoRejeitado, 3475, u"CARTÓRIO INFORMA ENDEREÇO FORA DA COMARCA"},
    {Grupo::ProtestoRejeitado, 3483, u"CARTÓRIO INFORMA DIVERGÊNCIA NO VALOR DO TÍTULO"},
    {Grupo::ProtestoRejeitado, 3491, u"CARTÓRIO INFORMA DIVERGÊNCIA NO VENCIMENTO"},
    {Grupo::ProtestoRejeitado, 3509, u"CARTÓRIO INFORMA DIVERGÊNCIA NO NOME DO PAGADOR"},
    {Grupo::ProtestoRejeitado, 3517, u"CARTÓRIO INFORMA DIVERGÊNCIA NO CNPJ/CPF DO PAGADOR"},
    {Grupo::ProtestoRejeitado, 3525, u"CARTÓRIO INFORMA TÍTULO PRESCRITO"},
    {Grupo::ProtestoRejeitado, 3533, u"CARTÓRIO INFORMA TÍTULO SEM ACEITE"},
    {Grupo::ProtestoRejeitado, 3541, u"CARTÓRIO INFORMA ENDOSSO IRREGULAR"},
    {Grupo::ProtestoRejeitado, 3558, u"CARTÓRIO INFORMA TÍTULO EM DUPLICIDADE"},
    {Grupo::ProtestoRejeitado, 3566, u"CARTÓRIO INFORMA ESPÉCIE NÃO PROTESTÁVEL"},
    {Grupo::ProtestoRejeitado, 3574, u"CARTÓRIO INFORMA FALTA DE CUSTAS"},
    {Grupo::ProtestoRejeitado, 3582, u"CARTÓRIO INFORMA CUSTAS NÃO RECOLHIDAS NO PRAZO"},
    {Grupo::ProtestoRejeitado, 3590, u"CARTÓRIO INFORMA INTIMAÇÃO POR EDITAL"},
    {Grupo::ProtestoRejeitado, 3608, u"CARTÓRIO INFORMA PAGADOR RECUSOU A INTIMAÇÃO"},
    {Grupo::ProtestoRejeitado, 3616, u"CARTÓRIO INFORMA PAGADOR AUSENTE NA INTIMAÇÃO"},
    {Grupo::ProtestoRejeitado, 3624, u"CARTÓRIO INFORMA PAGADOR MUDOU-SE"},
    {Grupo::ProtestoRejeitado, 3632, u"CARTÓRIO INFORMA ENDEREÇO INEXISTENTE"},
    {Grupo::ProtestoRejeitado, 3640, u"CARTÓRIO INFORMA ENDEREÇO INSUFICIENTE"},
    {Grupo::ProtestoRejeitado, 3657, u"CARTÓRIO INFORMA PAGADOR DESCONHECIDO"},
    {Grupo::ProtestoRejeitado, 3665, u"CARTÓRIO INFORMA TÍTULO PAGO EM CARTÓRIO"},
    {Grupo::ProtestoRejeitado, 3673, u"CARTÓRIO INFORMA TÍTULO RETIRADO PELO APRESENTANTE"},
    {Grupo::ProtestoRejeitado, 3681, u"CARTÓRIO INFORMA SUSTAÇÃO JUDICIAL DEFINITIVA"},
    {Grupo::ProtestoRejeitado, 3699, u"CARTÓRIO INFORMA SUSTAÇÃO JUDICIAL PROVISÓRIA"},
    {Grupo::ProtestoRejeitado, 3707, u"CARTÓRIO INFORMA CANCELAMENTO DO PROTESTO"},
    {Grupo::ProtestoRejeitado, 3715, u"CARTÓRIO INFORMA CARTA DE ANUÊNCIA RECEBIDA"},
    {Grupo::ProtestoRejeitado, 3723, u"CARTÓRIO INFORMA DOCUMENTO ILEGÍVEL"},
    {Grupo::ProtestoRejeitado, 3731, u"CARTÓRIO INFORMA FALTA DE ASSINATURA DO SACADOR"},
    {Grupo::ProtestoRejeitado, 3749, u"CARTÓRIO INFORMA DATA DE EMISSÃO INCORRETA"},
    {Grupo::ProtestoRejeitado, 3756, u"CARTÓRIO INFORMA PRAÇA DE PAGAMENTO INCORRETA"},
    {Grupo::ProtestoRejeitado, 3764, u"CARTÓRIO INFORMA TÍTULO SEM DOCUMENTO DE ORIGEM"},
    {Grupo::ProtestoRejeitado, 3772, u"CARTÓRIO INFORMA APRESENTANTE NÃO IDENTIFICADO"},
    {Grupo::ProtestoRejeitado, 3780, u"CARTÓRIO INFORMA CNPJ/CPF DO SACADOR INVÁLIDO"},
    {Grupo::ProtestoRejeitado, 3798, u"CARTÓRIO INFORMA ENDEREÇO DO SACADOR INCOMPLETO"},
    {Grupo::ProtestoRejeitado, 3806, u"CARTÓRIO INFORMA PAGADOR É ÓRGÃO PÚBLICO"},
    {Grupo::ProtestoRejeitado, 3814, u"CARTÓRIO INFORMA VALOR ABAIXO DO MÍNIMO"},
    {Grupo::ProtestoRejeitado, 3822, u"CARTÓRIO INFORMA TÍTULO COM VALOR RASURADO"},
    {Grupo::ProtestoRejeitado, 3830, u"CARTÓRIO INFORMA VENCIMENTO RASURADO"},
    {Grupo::ProtestoRejeitado, 3848, u"CARTÓRIO INFORMA ESPÉCIE DIVERGENTE"},
    {Grupo::ProtestoRejeitado, 3855, u"CARTÓRIO INFORMA COMARCA SEM ATENDIMENTO ELETRÔNICO"},
    {Grupo::ProtestoRejeitado, 3863, u"CARTÓRIO INFORMA ARQUIVO DE REMESSA REJEITADO"},
    {Grupo::ProtestoRejeitado, 3871, u"CARTÓRIO INFORMA TÍTULO EM PROCESSAMENTO"},
    {Grupo::ProtestoRejeitado, 3889, u"CARTÓRIO INFORMA TÍTULO AGUARDANDO INTIMAÇÃO"},
    {Grupo::ProtestoRejeitado, 3897, u"CARTÓRIO INFORMA TÍTULO AGUARDANDO PRAZO LEGAL"},
    {Grupo::ProtestoRejeitado, 3905, u"CARTÓRIO INFORMA PAGAMENTO EM CHEQUE AGUARDANDO COMPENSAÇÃO"},
    {Grupo::ProtestoRejeitado, 3913, u"CARTÓRIO INFORMA DEVOLUÇÃO POR IRREGULARIDADE"},
    {Grupo::ProtestoRejeitado, 3921, u"CARTÓRIO INFORMA DEVOLUÇÃO A PEDIDO DO BANCO"},
    {Grupo::ProtestoRejeitado, 3939, u"CARTÓRIO INFORMA PROTESTO LAVRADO"},
    {Grupo::ProtestoRejeitado, 3947, u"CARTÓRIO INFORMA SEGUNDA VIA DO INSTRUMENTO EMITIDA"},
    {Grupo::ProtestoRejeitado, 3954, u"CARTÓRIO INFORMA DESISTÊNCIA DO PROTESTO"},
    {Grupo::ProtestoRejeitado, 3962, u"CARTÓRIO INFORMA OUTRAS IRREGULARIDADES"},
    {Grupo::ProtestoRejeitado, 3970, u"PROTESTO NÃO EFETUADO POR DETERMINAÇÃO LEGAL"},
    {Grupo::ProtestoRejeitado, 3988, u"PROTESTO PENDENTE POR OUTROS MOTIVOS"},

    // Instructions refused (occurrence 16).
    {Grupo::InstrucaoRejeitada, 1, u"INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {Grupo::InstrucaoRejeitada, 3, u"CONTA NÃO TEM PERMISSÃO PARA PROTESTAR"},
    {Grupo::InstrucaoRejeitada, 6, u"NOSSO NÚMERO IGUAL A ZEROS"},
    {Grupo::InstrucaoRejeitada, 9, u"CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {Grupo::InstrucaoRejeitada, 10, u"VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {Grupo::InstrucaoRejeitada, 11, u"SEGUNDA INSTRUÇÃO IGUAL À PRIMEIRA"},
    {Grupo::InstrucaoRejeitada, 14, u"REGISTRO EM DUPLICIDADE"},
    {Grupo::InstrucaoRejeitada, 15, u"CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {Grupo::InstrucaoRejeitada, 19, u"VALOR DO ABATIMENTO ACIMA DE 90% DO VALOR DO TÍTULO"},
    {Grupo::InstrucaoRejeitada, 20, u"EXISTE SUSTAÇÃO DE PROTESTO PENDENTE PARA O TÍTULO"},
    {Grupo::InstrucaoRejeitada, 21, u"TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {Grupo::InstrucaoRejeitada, 22, u"TÍTULO BAIXADO OU LIQUIDADO"},
    {Grupo::InstrucaoRejeitada, 23, u"INSTRUÇÃO NÃO ACEITA"},
    {Grupo::InstrucaoRejeitada, 24, u"INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {Grupo::InstrucaoRejeitada, 25, u"INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {Grupo::InstrucaoRejeitada, 26, u"INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO PAGADOR"},
    {Grupo::InstrucaoRejeitada, 27, u"INSTRUÇÃO NÃO ACEITA POR FALTA DE DOCUMENTAÇÃO"},
    {Grupo::InstrucaoRejeitada, 28, u"INSTRUÇÃO NÃO ACEITA - TÍTULO EM CARTÓRIO"},
    {Grupo::InstrucaoRejeitada, 29, u"VALOR DO TÍTULO INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 30, u"DATA DE VENCIMENTO INVÁLIDA PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 31, u"PRAZO DE PROTESTO INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 32, u"JUROS DE MORA INVÁLIDOS PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 33, u"DESCONTO INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 34, u"ALTERAÇÃO DE VENCIMENTO NÃO PERMITIDA PARA A CARTEIRA"},
    {Grupo::InstrucaoRejeitada, 35, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO VENCIDO"},
    {Grupo::InstrucaoRejeitada, 36, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO A VENCER"},
    {Grupo::InstrucaoRejeitada, 37, u"INSTRUÇÃO NÃO PERMITIDA PARA A ESPÉCIE DO TÍTULO"},
    {Grupo::InstrucaoRejeitada, 38, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO EM NEGATIVAÇÃO EXPRESSA"},
    {Grupo::InstrucaoRejeitada, 40, u"ABATIMENTO NÃO PERMITIDO PARA A CARTEIRA"},
    {Grupo::InstrucaoRejeitada, 41, u"CANCELAMENTO DE ABATIMENTO SEM ABATIMENTO CONCEDIDO"},
    {Grupo::InstrucaoRejeitada, 42, u"DISPENSA DE JUROS NÃO PERMITIDA PARA O TÍTULO"},
    {Grupo::InstrucaoRejeitada, 43, u"ALTERAÇÃO DE SEU NÚMERO NÃO PERMITIDA"},
    {Grupo::InstrucaoRejeitada, 45, u"NOME DO PAGADOR INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 47, u"ENDEREÇO DO PAGADOR INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 48, u"CEP DO PAGADOR INVÁLIDO PARA A INSTRUÇÃO"},
    {Grupo::InstrucaoRejeitada, 49, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {Grupo::InstrucaoRejeitada, 50, u"INSTRUÇÃO NÃO PERMITIDA PARA A COBRANÇA CONTRATUAL"},
    {Grupo::InstrucaoRejeitada, 51, u"INSTRUÇÃO NÃO PERMITIDA NO MESMO DIA DA ENTRADA"},

    // Express negativation, informational (occurrence 79).
    {Grupo::NegativacaoInformacional, 6049, u"INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {Grupo::NegativacaoInformacional, 6056, u"INFORMAÇÃO DOS CORREIOS – DESCONHECIDO"},
    {Grupo::NegativacaoInformacional, 6064, u"INFORMAÇÃO DOS CORREIOS – RECUSADO"},
    {Grupo::NegativacaoInformacional, 6072, u"INFORMAÇÃO DOS CORREIOS – AUSENTE"},
    {Grupo::NegativacaoInformacional, 6080, u"INFORMAÇÃO DOS CORREIOS – NÃO PROCURADO"},
    {Grupo::NegativacaoInformacional, 6098, u"INFORMAÇÃO DOS CORREIOS – FALECIDO"},
    {Grupo::NegativacaoInformacional, 6106, u"INFORMAÇÃO DOS CORREIOS – ENDEREÇO INSUFICIENTE"},
    {Grupo::NegativacaoInformacional, 6114, u"INFORMAÇÃO DOS CORREIOS – NÚMERO INEXISTENTE"},
    {Grupo::NegativacaoInformacional, 6122, u"INFORMAÇÃO DOS CORREIOS – ENDEREÇO NÃO ATENDIDO"},
    {Grupo::NegativacaoInformacional, 6130, u"INFORMAÇÃO DOS CORREIOS – CEP INCORRETO"},
    {Grupo::NegativacaoInformacional, 6148, u"INFORMAÇÃO DOS CORREIOS – OUTROS MOTIVOS"},
    {Grupo::NegativacaoInformacional, 6155, u"COMUNICADO AO PAGADOR ENVIADO"},
    {Grupo::NegativacaoInformacional, 6478, u"NEGATIVAÇÃO EFETIVADA NO BIRÔ DE CRÉDITO"},
    {Grupo::NegativacaoInformacional, 6486, u"NEGATIVAÇÃO EXCLUÍDA POR LIQUIDAÇÃO DO TÍTULO"},
    {Grupo::NegativacaoInformacional, 6494, u"NEGATIVAÇÃO EXCLUÍDA A PEDIDO DO BENEFICIÁRIO"},
    {Grupo::NegativacaoInformacional, 6502, u"NEGATIVAÇÃO EXCLUÍDA POR BAIXA DO TÍTULO"},
    {Grupo::NegativacaoInformacional, 6510, u"NEGATIVAÇÃO EXCLUÍDA POR DETERMINAÇÃO JUDICIAL"},
    {Grupo::NegativacaoInformacional, 6528, u"NEGATIVAÇÃO SUSPENSA POR DETERMINAÇÃO JUDICIAL"},
    {Grupo::NegativacaoInformacional, 6536, u"NEGATIVAÇÃO CANCELADA A PEDIDO DO BENEFICIÁRIO"},
    {Grupo::NegativacaoInformacional, 6544, u"NEGATIVAÇÃO NÃO EFETIVADA - PAGADOR NÃO LOCALIZADO"},
    {Grupo::NegativacaoInformacional, 6551, u"NEGATIVAÇÃO NÃO EFETIVADA - DADOS DO PAGADOR INVÁLIDOS"},
    {Grupo::NegativacaoInformacional, 6569, u"NEGATIVAÇÃO NÃO EFETIVADA - TÍTULO LIQUIDADO NO PRAZO"},
    {Grupo::NegativacaoInformacional, 6577, u"NEGATIVAÇÃO NÃO EFETIVADA - TÍTULO BAIXADO NO PRAZO"},
    {Grupo::NegativacaoInformacional, 6585, u"NEGATIVAÇÃO NÃO EFETIVADA - PAGADOR CONTESTOU A DÍVIDA"},
    {Grupo::NegativacaoInformacional, 6593, u"NEGATIVAÇÃO NÃO EFETIVADA - CNPJ/CPF DO PAGADOR IRREGULAR"},
    {Grupo::NegativacaoInformacional, 6601, u"NEGATIVAÇÃO NÃO EFETIVADA - PRAZO EXPIRADO"},
    {Grupo::NegativacaoInformacional, 6618, u"NEGATIVAÇÃO NÃO EFETIVADA - VALOR ABAIXO DO MÍNIMO"},
    {Grupo::NegativacaoInformacional, 6627, u"NEGATIVAÇÃO NÃO EFETIVADA - OUTROS MOTIVOS"},
    {Grupo::NegativacaoInformacional, 6635, u"EXCLUSÃO DE NEGATIVAÇÃO NÃO EFETIVADA"},
    {Grupo::NegativacaoInformacional, 6643, u"CANCELAMENTO DE NEGATIVAÇÃO NÃO EFETIVADO"},

    // Entries confirmed with a remark (occurrence 02).
    {Grupo::EntradaConfirmada, 1, u"CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {Grupo::EntradaConfirmada, 2, u"CEP COM ATENDIMENTO DE PROTESTO SOMENTE POR CARTÓRIO DISTRIBUIDOR"},
    {Grupo::EntradaConfirmada, 3, u"ENTRADA ACEITA SEM PROTESTO AUTOMÁTICO"},
};

// First step of a reason lookup: it narrows kMotivos to the rows that belong to the occurrence. An
// empty optional tells the caller that the type has no reason table, which differs from a group in
// which the code is missing, although both end in the same generic text.
std::optional<Grupo> grupoDe(TDARoTipoOcorrencia tipo)
{
    // The choice is made on the type and not on the return code, so no layout is needed here: the
    // layout has already had its say when CodOcorrenciaToTipo chose the type.
    switch (tipo) {
    case toRetornoAlegacaoDoSacado: return Grupo::AlegacaoPagador;
    case toRetornoAlteracaoDadosRejeitados: return Grupo::AlteracaoRejeitada;
    case toRetornoBaixaRejeitada: return Grupo::BaixaRejeitada;
    case toRetornoChequeDevolvido: return Grupo::ChequeDevolvido;
    case toRetornoCobrancaContratual: return Grupo::CobrancaContratual;
    // Refused entries and refused booklet entries, codes 3 and 60, fall through to one group, so
    // the same reason code gives the same text for both.
    case toRetornoEntradaRejeitadaCarne:
    case toRetornoRegistroRecusado: return Grupo::EntradaRejeitada;
    case toRetornoInstrucaoCancelada: return Grupo::InstrucaoCancelada;
    // This is the type that code 74 gets under CNAB 240. Under CNAB 400 the same code reads as
    // toRetornoConfRecPedidoNegativacao, which has no case here and so takes the default branch.
    case toRetornoInstrucaoNegativacaoExpressaRejeitada: return Grupo::NegativacaoRejeitada;
    case toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente: return Grupo::ProtestoRejeitado;
    case toRetornoInstrucaoRejeitada: return Grupo::InstrucaoRejeitada;
    case toRetornoNegativacaoExpressaInformacional: return Grupo::NegativacaoInformacional;
    // A confirmed entry is not a refusal but can still carry a remark: reason 3 gives "ENTRADA
    // ACEITA SEM PROTESTO AUTOMÁTICO".
    case toRetornoRegistroConfirmado: return Grupo::EntradaConfirmada;
    // Types such as toRetornoLiquidado have no reasons of their own. Adding rows to kMotivos for
    // such a type changes nothing until it also has a case above.
    default: return std::nullopt;
    }
}

// ---- Settlement channels and species ----

struct Par {
    // Must be two upper-case ASCII characters. CodigoLiquidacaoDescricao reads positions 0 and 1
    // without checking the length, and compares them with input it has already raised to upper
    // case, so a lower-case code here would not be found by that comparison.
    const char16_t* codigo;
    const char16_t* texto;
};

// The position of a row is also its index in the cached texts of CodigoLiquidacaoDescricao, which
// is built from this table with the same index, so rows can be added or moved without touching the
// function. The codes do not repeat, so their order has no effect on the result.
constexpr Par kCanaisLiquidacao[] = {
    {u"AA", u"CAIXA ELETRÔNICO BANCO ITAÚ"},
    {u"AC", u"PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {u"AO", u"ACERTO ONLINE"},
    {u"BC", u"BANCOS CORRESPONDENTES"},
    {u"BF", u"ITAÚ BANKFONE"},
    {u"BL", u"ITAÚ BANKLINE"},
    {u"B0", u"OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {u"B1", u"OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {u"B2", u"OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {u"B3", u"OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {u"B4", u"OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {u"B5", u"OUTROS BANCOS – CORRESPONDENTE"},
    {u"B6", u"OUTROS BANCOS – TELEFONE"},
    {u"B7", u"OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {u"CC", u"AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {u"CI", u"CORRESPONDENTE ITAÚ"},
    {u"CK", u"SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {u"CP", u"AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {u"DG", u"AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {u"LC", u"PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {u"EA", u"TERMINAL DE CAIXA"},
    {u"Q0", u"AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {u"RA", u"DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {u"ST", u"PAGAMENTO VIA SELTEC"},
};

// One species has a number per layout, because the two layouts number some species differently.
// The CNAB 240 column comes first here, the opposite of LinhaRemessa; both columns have the same
// type, so values written in the wrong order would compile without a warning.
struct LinhaEspecie {
    const char16_t* especie;
    // Handed out by CodigoDaTabela without a copy, as is cod400, so both must point to literals
    // that live as long as the program.
    const char16_t* cod240;
    const char16_t* cod400;
};

// A "99" in one column marks a species that has no number of its own in that layout. Number 06
// shows the reason for two columns: it belongs to CTR in CNAB 240 and to CT in CNAB 400, and each
// of them gives 99 in the other layout. The same happens with 07 for CSG and CS, and with 17 for
// CPS and PS.
constexpr LinhaEspecie kEspecies[] = {
    {u"DM", u"01", u"01"}, {u"NP", u"02", u"02"}, {u"NS", u"03", u"03"},
    {u"ME", u"04", u"04"}, {u"RC", u"05", u"05"}, {u"CTR", u"06", u"99"},
    {u"CT", u"99", u"06"}, {u"CSG", u"07", u"99"}, {u"CS", u"99", u"07"},
    {u"DS", u"08", u"08"}, {u"LC", u"09", u"09"}, {u"ND", u"13", u"13"},
    {u"DD", u"15", u"15"}, {u"EC", u"16", u"16"}, {u"CPS", u"17", u"99"},
    {u"PS", u"99", u"17"}, {u"BDP", u"18", u"99"},
};

// ---- Remittance commands ----

struct LinhaRemessa {
    // The search key of TipoOcorrenciaToCodRemessa. The first row of a type wins, so a type should
    // have one row.
    TDARoTipoOcorrencia tipo;
    // CNAB 400 comes first in this table and CNAB 240 second, the reverse of LinhaEspecie. Check
    // the column before adding a row, since the compiler cannot tell the two apart.
    const char16_t* cod400;
    const char16_t* cod240;
};

// Several commands with a CNAB 400 code of their own share "01" in CNAB 240: toRemessaProtestar is
// "09" in the first and "01" in the second. The CNAB 240 column can therefore not be turned back
// into a type. "01" is also the result for a type without a row.
constexpr LinhaRemessa kComandosRemessa[] = {
    {toRemessaBaixar, u"02", u"02"},
    {toRemessaConcederAbatimento, u"04", u"04"},
    {toRemessaCancelarAbatimento, u"05", u"05"},
    {toRemessaAlterarVencimento, u"06", u"06"},
    {toRemessaAlterarUsoEmpresa, u"07", u"01"},
    {toRemessaAlterarSeuNumero, u"08", u"01"},
    {toRemessaProtestar, u"09", u"01"},
    {toRemessaNaoProtestar, u"10", u"01"},
    {toRemessaCancelarInstrucaoProtesto, u"01", u"10"},
    {toRemessaProtestoFinsFalimentares, u"11", u"01"},
    {toRemessaSustarProtesto, u"18", u"18"},
    {toRemessaOutrasAlteracoes, u"31", u"01"},
    {toRemessaBaixaporPagtoDiretoCedente, u"34", u"01"},
    {toRemessaCancelarInstrucao, u"35", u"01"},
    {toRemessaAlterarVencSustarProtesto, u"37", u"01"},
    {toRemessaCedenteDiscordaSacado, u"38", u"01"},
    {toRemessaCedenteSolicitaDispensaJuros, u"47", u"01"},
    {toRemessaHibrido, u"71", u"01"},
};

// The opposite direction has its own row type, since it needs a single number for both layouts
// while kComandosRemessa holds two texts per type.
struct LinhaCodigoRemessa {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// Not the reverse of kComandosRemessa, and a change in one table does not carry over to the other.
// Code 18, for example, is read here as toRemessaCancelarInstrucaoProtestoBaixa, while the writing
// table gives "18" for toRemessaSustarProtesto. Code 1 has no row, because the fallback of
// CodOcorrenciaToTipoRemessa already answers it.
constexpr LinhaCodigoRemessa kCodigosRemessa[] = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa}, {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar}, {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaProtestoFinsFalimentares}, {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {30, toRemessaExcluirSacadorAvalista}, {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaporPagtoDiretoCedente}, {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencimentoSustarProtesto}, {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros}, {49, toRemessaAlterarOutrosDados},
    {71, toRemessaHibrido},
};

// Restores the fixed width of the return codes, which kOcorrencias holds as numbers: 2 gives "02"
// and 94 gives "94".
QString doisDigitos(int n)
{
    // The last argument makes rightJustified cut a longer text to its first two characters, so the
    // width holds for larger numbers too, but their value does not: 100 would give "10".
    return QString::number(n).rightJustified(2, u'0', true);
}

} // namespace

// A row has to match the code and also carry the reading bit of the layout. For code 74 under c240
// the first row gives 5 & 2 = 0 and is passed over, and the second gives 14 & 2 = 2, so the result
// is toRetornoInstrucaoNegativacaoExpressaRejeitada. Under CNAB 400 the first row gives 5 & 1 = 1
// and its type is returned at once.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    for (const auto& l : kOcorrencias)
        if (l.codigo == codigo && (l.alcance & ida(layout)))
            return l.tipo;
    // The type does not hold the number that was read, so from here on the original code cannot be
    // recovered from the type. A caller that needs it has to keep it separately.
    return toRetornoOutrasOcorrencias;
}

// The reverse of CodOcorrenciaToTipo, using the writing bits of the same table. For codes with a
// row in the layout, reading and writing back gives the same code: 74 read under CNAB 400 becomes
// toRetornoConfRecPedidoNegativacao, whose row has the bit Volta400 and gives "74" again.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // Here the type is the key and the writing bit the filter.
    // toRetornoInstrucaoNegativacaoExpressaRejeitada in CNAB 400 gives 14 & 4 = 4, so it is
    // written as "74" although that layout does not read 74 into this type.
    for (const auto& l : kOcorrencias)
        if (l.tipo == tipo && (l.alcance & volta(layout)))
            return doisDigitos(l.codigo);
    // A code the table does not know was read as "other occurrences"; showing
    // it as an accepted entry would mislead whoever writes slips off, so it
    // gets no code at all.
    if (tipo == toRetornoOutrasOcorrencias)
        return {};
    // Reached by a type that has no row with the writing bit of this layout, other than
    // toRetornoOutrasOcorrencias. A type of a So400 row asked under c240 is one case:
    // toRetornoChequeCompensado gives "76" in CNAB 400 and "02" here. The caller cannot tell this
    // "02" from the one of a confirmed entry.
    return QStringLiteral("02");
}

// Goes from the type to its code and from the code to the text, instead of reading the text of the
// type's row. That keeps the text in step with what TipoOcorrenciaToCod returns for the same
// arguments, including its fallback: a type that gets "02" there gets "02-Entrada Confirmada"
// here.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    bool ok = false;
    // toInt reads in base 10 by default, so the leading zero has no meaning and "08" gives 8.
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt(&ok);
    // An empty code does not convert, so toRetornoOutrasOcorrencias ends here with an empty text.
    // Without the test, the 0 that a failed conversion gives would be searched as if it were a
    // code.
    if (!ok)
        return {};
    // Rows of the current layout answer first; the texts of one code agree
    // across rows, so the first match of the code serves otherwise.
    for (const auto& l : kOcorrencias)
        if (l.codigo == codigo && (l.alcance & ida(layout)))
            return QString::fromUtf16(l.texto);
    for (const auto& l : kOcorrencias)
        if (l.codigo == codigo)
            return QString::fromUtf16(l.texto);
    return {};
}

// Works in two steps: grupoDe turns the type into a group, and the code is then searched inside
// that group. Reason 14 gives a text about a "nosso número" already registered for
// toRetornoRegistroRecusado, "REGISTRO EM DUPLICIDADE" for toRetornoInstrucaoRejeitada and "14 -
// Outros Motivos" for toRetornoBaixaRejeitada, whose group has no 14. No layout is taken, because
// the type already reflects it.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo)
{
    // A type without a group skips the search and drops to the generic text, so the result is not
    // empty even for occurrences that have no reasons.
    if (const auto grupo = grupoDe(tipo)) {
        // The group must be compared along with the code. With the code alone, the first block
        // that holds the number would answer for all the others.
        for (const auto& m : kMotivos)
            if (m.grupo == *grupo && m.codigo == codMotivo)
                return QString::fromUtf16(m.texto);
    }
    // Shared ending for a type without a group and for a code missing from its group. The number
    // is padded to two characters, so reason 7 gives "07 - Outros Motivos" and reason 0 gives "00
    // - Outros Motivos". The caller can recognise this ending by its suffix, since the texts of
    // kMotivos do not carry it.
    return QString::number(codMotivo).rightJustified(2, u'0').left(2) + QStringLiteral(" - Outros Motivos");
}

// Tries a short path for the usual two-character ASCII code and leaves other input to a general
// comparison. Blanks around the code and its case do not matter: " bl " and "BL" both give "ITAÚ
// BANKLINE". Empty and unknown codes give an empty text, so the caller sees that there is no
// description.
QString CodigoLiquidacaoDescricao(const QString& codigo)
{
    // Every returned title asks: the texts are made once, and a code of two
    // ASCII characters (any a return file holds) is found by its upper case,
    // which is what the case-insensitive comparison matches for it.
    constexpr std::size_t kCanais = std::size(kCanaisLiquidacao);
    // The lambda is called on the spot and its result initialises the static once, on the first
    // call; the language makes that safe when several threads arrive together. Later calls return
    // a QString that shares the stored characters instead of converting the UTF-16 text again. The
    // array must stay const, as it is shared between calls.
    static const std::array<QString, kCanais> textos = [] {
        std::array<QString, kCanais> t;
        // Uses the same index as kCanaisLiquidacao. The searches below find a position in that
        // table and use it directly on this array, so neither may be sorted or filtered alone.
        for (std::size_t i = 0; i < kCanais; ++i)
            t[i] = QString::fromUtf16(kCanaisLiquidacao[i].texto);
        return t;
    }();
    // A view on the caller's characters, so trimming allocates nothing. It stays valid because
    // codigo outlives the call; it must not be stored beyond it.
    const QStringView c = QStringView(codigo).trimmed();
    // Raises ASCII letters only, which the next condition makes sufficient: 'b' is 98 and becomes
    // 66, 'B'. Digits pass unchanged, which codes such as "B1" and "Q0" need.
    const auto maiuscula = [](char16_t x) { return x >= u'a' && x <= u'z' ? char16_t(x - 32) : x; };
    // The size is tested first, so an empty or one-character code does not reach the index
    // operations. The limit 0x80 keeps accented and other letters out of this path, because their
    // case rules are not a matter of subtracting 32.
    if (c.size() == 2 && c[0].unicode() < 0x80 && c[1].unicode() < 0x80) {
        const char16_t a = maiuscula(c[0].unicode());
        const char16_t b = maiuscula(c[1].unicode());
        // For "b1" the two characters become 'B' and '1', which pass over B0 and stop at B1, the
        // bar code channel. Comparing two characters avoids the general case folding for each row.
        for (std::size_t i = 0; i < kCanais; ++i)
            if (kCanaisLiquidacao[i].codigo[0] == a && kCanaisLiquidacao[i].codigo[1] == b)
                return textos[i];
        // Ends the search for two ASCII characters: the general comparison below would look for
        // the same pair again and find nothing more.
        return {};
    }
    // Serves codes of another length or with a character outside ASCII. The table's codes have two
    // characters, so a text of another length, the empty one included, matches no row and ends in
    // the empty result below.
    for (std::size_t i = 0; i < kCanais; ++i)
        if (c.compare(QStringView(kCanaisLiquidacao[i].codigo), Qt::CaseInsensitive) == 0)
            return textos[i];
    return {};
}

// Takes the number read from a return line and gives the text used as EspecieDoc. The numbers
// follow the cod400 column of kEspecies: 6 is CT, 7 is CS and 17 is PS, while the cod240 column
// gives 06, 07 and 17 to CTR, CSG and CPS. The list is separate from kEspecies, so a species added
// there is not picked up here.
QString CodEspecieToEspecieDoc(int codigo)
{
    switch (codigo) {
    // Zero has a result of its own and does not join the default. The text "99" is not a species
    // name in kEspecies, so EspecieDocToCod turns it into the code "99" through its fallback.
    case 0: return QStringLiteral("99");
    case 1: return QStringLiteral("DM");
    case 2: return QStringLiteral("NP");
    case 3: return QStringLiteral("NS");
    case 4: return QStringLiteral("ME");
    case 5: return QStringLiteral("RC");
    case 6: return QStringLiteral("CT");
    case 7: return QStringLiteral("CS");
    case 8: return QStringLiteral("DS");
    case 9: return QStringLiteral("LC");
    case 13: return QStringLiteral("ND");
    case 15: return QStringLiteral("DD");
    case 16: return QStringLiteral("EC");
    case 17: return QStringLiteral("PS");
    // Numbers without a case, such as 10 or 18, end here. "DV" has no row in kEspecies, so writing
    // the title out again gives the code "99" and not the number that was read.
    default: return QStringLiteral("DV");
    }
}

namespace {

// A code of the tables above as a text over the table's own characters,
// without a copy: remittances ask for one or two per title.
QString CodigoDaTabela(const char16_t* codigo)
{
    // fromRawData makes a QString that points at the given characters and does not own them, so
    // the pointer must come from storage that outlives every copy of the result. The literals of
    // the constexpr tables do; a local buffer would not. The cast relies on QChar and char16_t
    // sharing one 16-bit representation. Changing the returned string makes Qt copy the characters
    // first, so the table stays intact.
    return QString::fromRawData(reinterpret_cast<const QChar*>(codigo),
                                qsizetype(std::char_traits<char16_t>::length(codigo)));
}

} // namespace

// The layout decides both the column and the way the name is compared. "CT" gives "06" in CNAB 400
// and "99" in CNAB 240, and "CTR" gives the opposite. An unknown or empty name gives "99" in both
// layouts.
QString EspecieDocToCod(const QString& especie, TDARoLayoutRemessa layout)
{
    // CNAB 240 compares the text as stored without regard to case; CNAB 400
    // compares it trimmed and with its exact case.
    const bool em240 = layout == c240;
    // In this branch " DM " gives "01", because the blanks are cut, while "dm" gives "99", because
    // the case has to agree.
    if (!em240) {
        // Trimmed without a copy and compared in place: every title of a
        // remittance looks its kind up.
        const QStringView chave = QStringView(especie).trimmed();
        for (const auto& e : kEspecies) {
            const std::u16string_view nome(e.especie);
            // The sizes must be compared first: std::equal takes its length from nome and would
            // read past the end of a shorter key. The same test keeps "CT" from matching the start
            // of "CTR".
            if (chave.size() == qsizetype(nome.size()) && std::equal(nome.begin(), nome.end(), chave.utf16()))
                return CodigoDaTabela(e.cod400);
        }
        // Leaves the function here so that a name refused by the CNAB 400 rule is not tried again
        // under the CNAB 240 rule below.
        return QStringLiteral("99");
    }
    // Under this rule "dm" gives "01", but " DM" with a blank gives "99", since the text is not
    // trimmed. A caller that may hold blanks has to remove them before asking for CNAB 240.
    for (const auto& e : kEspecies)
        if (especie.compare(QStringView(e.especie), Qt::CaseInsensitive) == 0)
            return CodigoDaTabela(e.cod240);
    return QStringLiteral("99");
}

// Looks the type up once and then takes the column of the layout, so both layouts know the same
// set of types and differ only in the code. toRemessaCancelarInstrucaoProtesto gives "01" in CNAB
// 400 and "10" in CNAB 240. The result refers to the table's own characters, as explained at
// CodigoDaTabela.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    for (const auto& l : kComandosRemessa)
        if (l.tipo == tipo)
            return CodigoDaTabela(layout == c240 ? l.cod240 : l.cod400);
    // Types without a row get "01". toRemessaRegistrar depends on this, since it is not listed in
    // kComandosRemessa, and a new remittance type is written as "01" until it gets a row there.
    return QStringLiteral("01");
}

// Takes the number alone, without the layout, so a code has one meaning here whichever layout it
// came from: 9 gives toRemessaProtestar and 71 gives toRemessaHibrido.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    for (const auto& l : kCodigosRemessa)
        if (l.codigo == codigo)
            return l.tipo;
    // Code 1 arrives here, which pairs with the "01" that toRemessaRegistrar gets when written.
    // Unknown numbers, zero included, give the same type, so the caller cannot tell them from a
    // real registration and has to check the number itself if that matters.
    return toRemessaRegistrar;
}

} // namespace orlavo::ItauTabelas
