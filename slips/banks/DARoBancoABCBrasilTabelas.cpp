// ABC Brasil code tables: return occurrences by layout, their texts, the
// reason texts by group, remittance commands and species.
#include "slips/banks/DARoBancoABCBrasil.h"

#include "platform/SlipText.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

namespace orlavo::ABCBrasilTabelas {

namespace {

// Codes both layouts read alike. 22 reads back as 22 only under CNAB 400
// (CNAB 240 gives its type 24); 10, 15, 16, 21 and 22 have no text.
constexpr CodigoOcorrencia kOcorrenciasComuns[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {53, toRetornoTituloDDARecusadoCIP},
    {94, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora},
};

// CNAB 240 codes of their own, looked up before the common ones.
constexpr CodigoOcorrencia kOcorrencias240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
};
// Read only: the refusal by the CIP reads back as 53.
constexpr CodigoOcorrencia kSoLeitura240[] = {{37, toRetornoTituloDDARecusadoCIP}};

// CNAB 400 codes of their own, looked up before the common ones.
constexpr CodigoOcorrencia kOcorrencias400[] = {
    {17, toRetornoLiquidadoEmCartorio},
    {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
};

// The lookup goes by the number alone, with no layout involved, so one row serves both CNAB 240
// and CNAB 400. Each text repeats its own code at the front, so a screen or report that prints it
// must not add the number again. The keys are zero-padded here and unpadded in kEspeciesRetorno,
// yet both tables are searched with an int.
constexpr CodigoDescricao kDescricoes[] = {
    {"01", "01-Título Não Existe"},
    {"02", "02-Entrada Confirmada"},
    {"03", "03-Entrada Rejeitada"},
    {"04", "04-Transferência de Carteira/Entrada"},
    {"05", "05-Transferência de Carteira/Baixa"},
    {"06", "06-Liquidação"},
    {"07", "07-Confirmação do Recebimento da Instrução de Desconto"},
    {"08", "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {"09", "09-Baixa"},
    {"11", "11-Títulos em Carteira (Em Ser)"},
    {"12", "12-Confirmação Recebimento Instrução de Abatimento"},
    {"13", "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {"14", "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {"17", "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {"19", "19-Confirmação Recebimento Instrução de Protesto"},
    {"20", "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {"23", "23-Remessa a Cartório (Aponte em Cartório)"},
    {"24", "24-Retirada de Cartório e Manutenção em Carteira"},
    {"25", "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {"26", "26-Instrução Rejeitada"},
    {"27", "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {"28", "28-Débito de Tarifas/Custas"},
    {"29", "29-Ocorrências do Sacado"},
    {"30", "30-Alteração de Dados Rejeitada"},
    {"53", "53-Título DDA recusado pela CIP"},
    {"94", "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {"96", "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {"98", "98-Confirma Recebimento de Instrução de Alteração de Mora"},
};

// Reasons of the rejections (A), tariffs and fees (B) and settlement and
// write-off channels (C).
constexpr CodigoDescricao kMotivosGrupoA[] = {
    {"01", "BANCO INVÁLIDO"},
    {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"03", "CÓDIGO DO SEGMENTO INVÁLIDO"},
    {"04", "CÓDIGO DO MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"06", "TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDO"},
    {"07", "AGÊNCIA/CONTA/DV INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"10", "CARTEIRA INVÁLIDA"},
    {"11", "FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA"},
    {"12", "TIPO DE DOCUMENTO INVÁLIDO"},
    {"13", "IDENTIFICAÇÃO DA EMISSÃO DO BLOQUETO INVÁLIDA"},
    {"14", "IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BLOQUETO INVÁLIDA"},
    {"15", "CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"17", "DATA DE VENCIMENTO INVÁLIDA"},
    {"18", "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {"19", "TÍTULO A CARGO DE BANCOS E VENCTO < XX DIAS"},
    {"20", "VALOR DO TÍTULO INVÁLIDO"},
    {"21", "ESPÉCIE DO TÍTULO INVÁLIDA"},
    {"22", "ESPÉCIE NAO PERMITIDA PARA A CARTEIRA"},
    {"23", "ACEITE INVÁLIDO"},
    {"24", "DATA DE EMISSÃO INVÁLIDA"},
    {"25", "DATA DE EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {"26", "CÓDIGO DE JUROS DE MORA INVÁLIDO"},
    {"27", "VALOR/TAXA DE JUROS DE MORA INVÁLIDO"},
    {"28", "CÓDIGO DO DESCONTO INVÁLIDO"},
    {"29", "VALOR DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"30", "DESCONTO A CONCEDER NÃO CONFERE"},
    {"31", "CONCESSÃO DE DESCONTO - JÁ EXISTE DESCTO ANTERIOR"},
    {"32", "VALOR DE IOF INVÁLIDO"},
    {"33", "VALOR DE ABATIMENTO INVÁLIDO"},
    {"34", "VALOR DE ABTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"35", "ABATIMENTO A CONCEDER NÃO CONFERE"},
    {"36", "CONCESSÃO DE ABTO - JÁ EXISTE ABTO ANTERIOR"},
    {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"38", "PRAZO PARA PROTESTO INVÁLIDO"},
    {"39", "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {"40", "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
    {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"43", "PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"44", "CÓDIGO DA MOEDA INVÁLIDO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"46", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS"},
    {"47", "ENDEREÇO DO SACADO NÃO INFORMADO (TODO BRANCO)"},
    {"48", "CEP INVÁLIDO"},
    {"49", "CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
    {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", "CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
    {"52", "UNIDADE DA FEDERAÇÃO INVÁLIDA"},
    {"53", "TIPO/NÚMERO DE INSCRIÇÃO SACADOR/AVALISTA INVÁLIDO"},
    {"54", "SACADOR/AVALISTA NÃO INFORMADO"},
    {"55", "NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"56", "CÓDIGO DO BANCO CORRESPONDENTE INVÁLIDO"},
    {"57", "CÓDIGO DA MULTA INVÁLIDO"},
    {"58", "DATA DA MULTA INVÁLIDA"},
    {"59", "VALOR/PERCENTUAL DA MULTA INVÁLIDO"},
    {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"61", "ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA"},
    {"62", "TIPO DE IMPRESSÃO INVÁLIDO"},
    {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"64", "NÚMERO DA LINHA INVÁLIDO"},
    {"65", "CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO"},
    {"66", "AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO"},
    {"67", "DADOS DÉB. INCOMPATÍVEL COM A IDENT. EMIS. BLOQ."},
    {"68", "DÉBITO AUTOMÁTICO AGENDADO"},
    {"69", "DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", "DÉBITO NÃO AGEND.- SAC NÃO CONSTA CAD. AUTORIZANTE"},
    {"71", "DÉBITO NÃO AGEND.- CEDENTE NÃO AUTORIZ PELO SACADO"},
    {"72", "DÉBITO NÃO AGEND.-CED. NÃO PARTIC. MODAL. DEB. AUT"},
    {"73", "DÉBITO NÃO AGEND.- CÓD. MOEDA DIFERENTE DE REAL"},
    {"74", "DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
    {"75", "DÉBITO NÃO AGEND., CONF. SEU PED., TIT. NÃO REGIST"},
    {"76", "DÉBITO NÃO AGEND., TIPO/NUM. INSCR. DEBITADO INVÁL"},
    {"78", "DATA INF. OU IGUAL AO VENC. PARA DÉBITO AUTOMATICO"},
    {"79", "DATA JUROS DE MORA INVÁLIDO"},
    {"80", "DATA DESCONTO INVÁLIDA"},
    {"81", "TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {"82", "TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {"83", "LIMITE EXCEDIDO"},
    {"84", "NÚMERO AUTORIZAÇÃO INEXISTENTE"},
    {"85", "TÍTULO COM PAGAMENTO VINCULADO"},
    {"86", "SEU NÚMERO INVÁLIDO (TODO BRANCO)"},
    {"87", "EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AB", "SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"},
    {"AC", "VALOR. DESC + VALOR. ABTO. > VALOR. TITULO"},
    {"AD", "TÍTULO PAGO OU BAIXADO OU PROTESTADO"},
    {"AE", "TÍTULO NÃO POSSUI ABATIMENTO"},
    {"AF", "MOVIMENTO NÃO PERMITIDO P/ A CARTEIRA DE DESCONTO"},
    {"AG", "MOV. NÃO PERMITIDO P/ TIT. A VISTA/CONTRA APRES."},
    {"AH", "CANCELAMENTO DE VALORES INVÁLIDOS"},
    {"AI", "NOSSA CARTEIRA INVÁLIDA"},
    {"AJ", "MODALIDADE COM BANCOS CORRESPONDENTES INVÁLIDA"},
    {"AK", "TÍTULO PERTENCE A OUTRO CLIENTE"},
    {"AL", "SACADO IMPEDIDO DE ENTRAR"},
    {"AM", "SACADO ISENTO DE PROTESTO E TENTATIVA DE PROTESTO"},
    {"AN", "SACADO INVÁLIDO, ACEITO COM RESTRIÇÕES"},
    {"AO", "NOSSO NÚMERO BANCOS FORA DA FAIXA OU NÃO INFORMADO"},
    {"AP", "TÍTULO DEVE ESTAR EM ABERTO SEM PROTESTO EFETIVADO"},
    {"AQ", "ENTRADA REJEITADA. REPRESAMENTO REPROVADO"},
    {"AR", "INSTRUÇÃO REJEITADA. REPRESAMENTO REPROVADO"},
    {"AS", "NOSSO NÚMERO FORA DA FAIXA CEDIDA AO CLIENTE"},
    {"AU", "DATA DA OCORRÊNCIA INVÁLIDA"},
    {"AV", "VALOR DA TARIFA DE COBRANÇA INVÁLIDA"},
    {"AX", "TÍTULO EM PAGAMENTO PARCIAL"},
    {"AY", "TÍTULO EM ABERTO E VENCIDO PARA ACATAR PROTESTO"},
    {"AZ", "SEU NÚMERO DUPLICADO"},
    {"BC", "ANÁLISE GERENCIAL-SACADO INVÁLIDO P/OPERAÇÃO CRED."},
    {"BD", "ANÁLISE GERENCIAL-SACADO INADIMPLENTE."},
    {"BE", "ANÁLISE GERENCIAL-SACADO DIFERE DO EXIGIDO"},
    {"BF", "ANÁLISE GERENCIAL-VENCTO EXCEDE VENCTO DA OPCRED"},
    {"BG", "ANÁLISE GERENCIAL-SACADO COM BAIXA LIQUIDEZ"},
    {"BH", "ANÁLISE GERENCIAL-SACADO EXCEDE CONCENTRAÇÃO"},
    {"BI", "NÃO FOI POSSÍVEL O REPASSE DE TARIFAS"},
    {"CB", "TÍTULO POSSUI PROTESTO EFETIVADO/A EFETIVAR HOJE"},
    {"CC", "VALOR DE IOF INCOMPATÍVEL COM A ESPÉCIE DOCUMENTO"},
    {"CD", "EFETIVAÇÃO DE PROTESTO SEM AGENDA VÁLIDA"},
    {"CE", "TÍTULO NÃO ACEITO - PESSOA FÍSICA"},
    {"CF", "EXCEDE PRAZO MAX DA ENTRADA AO VENCIMENTO"},
    {"CG", "TÍTULO NÃO ACEITO - POR ANÁLISE GERENCIAL"},
    {"CH", "TÍTULO EM ESPERA - EM ANÁLISE PELO BANCO"},
    {"CJ", "ANÁLISE GERENCIAL-VENCTO DO TITULO ABAIXO PRZCURTO"},
    {"CK", "ANÁLISE GERENCIAL-VENCTO DO TITULO ACIMA PRZLONGO"},
    {"CL", "CÓDIGO DA TARIFA INVÁLIDO PARA O PRODUTO"},
    {"CM", "CÓDIGO DA TARIFA NÃO CONCORDA COM O VALOR INFORMADO"},
    {"CN", "VALOR DA TARIFA INVÁLIDO"},
    {"CO", "VALOR DA TARIFA É MAIOR OU IGUAL AO VALOR NOMINAL."},
    {"CS", "TITULO REJEITADO PELA CHECAGEM DE DUPLICATAS"},
    {"CT", "TÍTULO JÁ BAIXADO"},
    {"CW", "TÍTULO JÁ TRANSFERIDO"},
    {"DA", "ANÁLISE GERENCIAL - TD COM LIMITE CANCELADO"},
    {"DB", "ANÁLISE GERENCIAL - TD COM LIMITE VENCIDO"},
    {"DC", "ANÁLISE GERENCIAL - CEDENTE COM LIMITE CANCELADO"},
    {"DD", "ANÁLISE GERENCIAL - CED-SAC COM LIMITE CANCELADO"},
    {"DE", "ANÁLISE GERENCIAL - APONTAMENTO NO SERASA"},
    {"DF", "SACADO NÃO PODE SER PROCESSADO PARCIALMENTE"},
    {"DG", "ENDEREÇO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DH", "CEP DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DI", "CIDADE DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DJ", "ESTADO DO SACADOR/AVALISTA INVÁLIDO OU N INFORMADO"},
    {"DM", "CLIENTE SEM CÓDIGO DE FLASH CADASTRADO NO COBRADOR"},
    {"DN", "TÍTULO DESCONTADO COM PRAZO ZERO- RECUSADO"},
    {"DO", "TÍTULO EM PREJUÍZO"},
    {"DP", "DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
    {"DT", "NOSSO NUMERO DO CORRESP NÃO DEVE SER INFORMADO"},
    {"EB", "HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G2", "SACADOR IMPEDIDO DE MOVIMENTAR"},
    {"G3", "CONCENTRAÇÃO DE CEP NÃO PERMITIDA"},
    {"G4", "VALOR DO TÍTULO NÃO PERMITIDO"},
    {"HA", "SERVIÇO E MODALIDADE INCOMPATÍVEIS"},
    {"HB", "INCONSISTÊNCIAS ENTRE REGISTROS TÍTULO E SACADOR"},
    {"HC", "OCORRÊNCIA NÃO DISPONÍVEL"},
    {"HD", "TÍTULO COM ACEITE"},
};

// Reached through occurrence 28 only. The two-digit numbers restart in each group: 01 is an
// invalid bank in group A, a statement tariff here and a payment by balance in group C. A reason
// therefore means nothing until its occurrence has been read. The numbering has gaps, with no rows
// for 14, 15 or 21 to 95.
constexpr CodigoDescricao kMotivosGrupoB[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", "Tarifa Sobre Instruções – Mês anterior"},
    {"97", "Tarifa Sobre Baixas – Mês anterior"},
    {"98", "Tarifa Sobre Entradas – Mês anterior"},
    {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};

// Used for occurrences 06, 09 and 17. Rows 01 to 08 tell how a title was paid and 09 to 15 how it
// left the portfolio, but they share one table. MotivoRejeicao does not check that the reason
// suits the occurrence, so a 09 with reason 03 still yields the payment text "No Próprio Banco".
constexpr CodigoDescricao kMotivosGrupoC[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "No Próprio Banco"},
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
};

// Searched by type to get the number that goes into the file. Each type has a single row, so the
// order of the rows has no effect; 18 may stand before 10. There is no row for 1, because
// ComandoRemessa400 supplies "01" for whatever is not listed.
constexpr CodigoOcorrencia kComandos400[] = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar}, {18, toRemessaSustarProtesto},
    {10, toRemessaNaoProtestar}, {47, toRemessaAlterarValorTitulo},
};

// Kept apart from the CNAB 400 list because the same number can be a different order: 10 means "do
// not protest" there, but here it stops the protest and writes the title off, with 11 stopping it
// and keeping the title in the portfolio. Commands 2, 4, 5, 6 and 9 agree in both, so a change to
// one of those probably concerns both lists.
constexpr CodigoOcorrencia kComandos240[] = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaConcederDesconto}, {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar}, {10, toRemessaSustarProtestoBaixarTitulo}, {11, toRemessaSustarProtestoManterCarteira},
    {30, toRemessaRecusaAlegacaoSacado},
};

// The key is the species abbreviation and the text is the two-digit number for the file, the
// reverse of how the occurrence and reason tables use the same struct. The numbers belong to this
// bank: LC is 04 here, while the Ailos remittance writes 08 for it.
constexpr CodigoDescricao kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                                         {"AS", "08"}, {"DS", "12"},  {"CC", "31"}, {"OUT", "99"}};

// The keys carry no leading zero, unlike the codes written by kEspecies, and CodigoToEspecieDoc
// searches them with an int. A return with species 12 gives DS, and one with 2 gives NP.
constexpr CodigoDescricao kEspeciesRetorno[] = {{"1", "DM"}, {"2", "NP"},  {"3", "CH"},  {"4", "LC"},  {"5", "RC"},
                                                {"8", "AS"}, {"12", "DS"}, {"31", "CC"}, {"99", "OUT"}};

// Picks the table that takes precedence for a layout; both conversion directions start here, so
// they cannot disagree on which table is the specific one. The span only points at the table,
// which is sound because the tables are constexpr at namespace scope and live as long as the
// program.
std::span<const CodigoOcorrencia> DoLeiaute(TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return kOcorrencias240;
    // Any layout value other than c240 ends up here, so CNAB 400 is the fallback and not a checked
    // case.
    return kOcorrencias400;
}

} // namespace

// Turns an occurrence number from a return file into a type, trying the layout's own table, then
// the number accepted in reading only, then the shared table. Code 24 shows why the layout
// matters: under CNAB 240 it is a withdrawal from the notary, under CNAB 400 it is notary costs.
// Code 53 is in neither specific table and reaches the shared one in both layouts.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    // No number stands in both a specific table and the shared one, so in this direction the order
    // changes nothing today. It does decide the outcome in TipoOcorrenciaToCod, where some types
    // have a row in each. A new specific row that reuses a shared number would win here for its
    // layout.
    if (const CodigoOcorrencia* o = OcorrenciaDoCodigo(DoLeiaute(layout), codigo))
        return o->tipo;
    // Code 37 is looked up separately so that it stays out of the table DoLeiaute returns, which
    // is also used for writing. Under CNAB 400 this step is skipped, and a 37 comes out as
    // toRetornoOutrasOcorrencias.
    if (layout == c240)
        if (const CodigoOcorrencia* o = OcorrenciaDoCodigo(kSoLeitura240, codigo))
            return o->tipo;
    // An unlisted number does not fail. It becomes toRetornoOutrasOcorrencias, a type that has no
    // row in these tables, so the original number cannot be recovered from the type alone.
    // MotivoDoRetorno takes the file's code as a parameter for this reason.
    return TipoDoCodigo(kOcorrenciasComuns, codigo, toRetornoOutrasOcorrencias);
}

// The way back from type to number, empty when neither table knows the type. It is not an exact
// inverse of CodOcorrenciaToTipo, since several numbers may share a type and the specific table
// wins. Under CNAB 400 a 19 reads as toRetornoRecebimentoInstrucaoProtestar, which is written back
// as 25; under CNAB 240 the same type gives 19.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The empty default marks a miss. A real-looking default such as "00" would stop the search of
    // the shared table below.
    const QString codigo = CodigoDoTipo(DoLeiaute(layout), tipo, QString());
    // The shared table is consulted only after a miss. For toRetornoRetiradoDeCartorio, CNAB 240
    // has already found 24 and never sees the shared 22, while CNAB 400 misses first and gets 22.
    // When both miss, the empty text goes to the caller, who has to allow for it.
    return codigo.isEmpty() ? CodigoDoTipo(kOcorrenciasComuns, tipo, QString()) : codigo;
}

// Takes the number and not the type, because types merge codes and their original number would be
// lost.
QString DescricaoOcorrencia(int codigo) { return DescricaoDoCodigo(kDescricoes, codigo); }

// The occurrence selects the group and only then is the reason looked up in it. Reason 08 reads
// "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO" for occurrence 03, "Custas de Protesto" for 28 and "Em
// Cartório" for 06. For an occurrence without a group no table is searched, and the result is the
// reason itself with a suffix, as in "08 - Outros Motivos".
QString MotivoRejeicao(const QString& codigoOcorrencia, const QString& motivo)
{
    // Starts empty, but each branch below either fills it or returns, so the lookup at the end
    // always has a table.
    std::span<const CodigoDescricao> grupo;
    // The comparison is on text, so the occurrence must arrive with two digits; "2" would miss
    // "02" and fall to the last branch. Confirmed entries (02) share the group of the rejections.
    if (codigoOcorrencia == u"02" || codigoOcorrencia == u"03" || codigoOcorrencia == u"26" || codigoOcorrencia == u"30")
        grupo = kMotivosGrupoA;
    else if (codigoOcorrencia == u"28")
        grupo = kMotivosGrupoB;
    else if (codigoOcorrencia == u"06" || codigoOcorrencia == u"09" || codigoOcorrencia == u"17")
        grupo = kMotivosGrupoC;
    else
        return motivo + QStringLiteral(" - Outros Motivos");
    // The reason stays text because group A also has keys such as AA and G1, which a number could
    // not hold. Converting it to an int before this call would lose those rows.
    return DescricaoDoCodigo(grupo, QStringView(motivo));
}

// Describes a reason for a title already read, when the caller has the type and the number that
// came in the file. The type is turned back into a number first, so codes that were merged into
// one type choose their group alike. For example, toRetornoRegistroRecusado gives 03, which
// selects group A, and reason 09 then reads "NOSSO NÚMERO DUPLICADO".
QString MotivoDoRetorno(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout, const QString& codigoArquivo,
                        const QString& motivo)
{
    const QString codigo = TipoOcorrenciaToCod(tipo, layout);
    // The file's code is used only when the type has no number, as with
    // toRetornoOutrasOcorrencias. Every occurrence that selects a group has a type in both
    // layouts, so a code that was unknown on reading ends with the " - Outros Motivos" suffix.
    return MotivoRejeicao(codigo.isEmpty() ? codigoArquivo : codigo, motivo);
}

// A type without a row in kComandos400 is sent as "01" and raises no error. A command added to the
// program therefore needs its row in the table before it can leave with its own number.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos400, tipo, QStringLiteral("01")); }

// Follows the same rule over the CNAB 240 list, with "01" again standing for whatever is not
// listed. The caller must choose between the two functions by layout, since neither checks it.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos240, tipo, QStringLiteral("01")); }

// The species itself is the default, so an unlisted one passes through unchanged: DM becomes 01,
// while a value already given as 01 stays 01. The result is thus not guaranteed to be a number.
QString EspecieDocToCodigo(const QString& especie) { return DescricaoDoCodigo(kEspecies, QStringView(especie), especie); }

// Passes no default of its own, unlike EspecieDocToCodigo, so an unlisted number gets the general
// result of DescricaoDoCodigo for a miss.
QString CodigoToEspecieDoc(int codigo) { return DescricaoDoCodigo(kEspeciesRetorno, codigo); }

} // namespace orlavo::ABCBrasilTabelas
