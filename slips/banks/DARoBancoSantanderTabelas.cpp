// Santander code tables: return occurrences (both directions) and their
// texts, rejection and settlement reasons, document species, remittance
// commands and PIX key kinds.
#include "slips/banks/DARoBancoSantander.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <QStringList>
#include <span>

namespace orlavo::SantanderTabelas {

namespace {

// Translates between the numeric codes of Santander slip files and the program's occurrence types,
// and gives display texts for types, reasons and species. The data sits in constant tables, read
// front to back by three small lookups that return a pointer, or nullptr when no row matches. For
// return occurrences, the public functions search the table of the requested layout first, then
// the common one, and then use a fixed fallback. A layout value other than c240 is handled as CNAB
// 400. Reading and writing use separate tables, so a code read from a file may be written back as
// a different one.
struct CodigoTipo {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// Pairs a code with a string literal that lives as long as the program, so nobody frees it. A row
// must not hold a null text, because TextoDe reports a missing row with nullptr.
struct CodigoTexto {
    int codigo;
    const char16_t* texto;
};

// ---- Return occurrences, code to type ----

constexpr CodigoTipo kTipos240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
    {91, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {92, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Codes 17, 24, 25 and 26 also appear in the CNAB 240 table with other types, which is why they
// cannot go into the common table. For example, 25 is toRetornoBaixaPorProtesto in CNAB 240 but
// toRetornoRecebimentoInstrucaoProtestar here.
constexpr CodigoTipo kTipos400[] = {
    {17, toRetornoLiquidadoEmCartorio},
    {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {62, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Holds codes that read the same in both layouts, and none of them appears in either layout table.
// A code that gains a layout-specific meaning can be added to that layout's table, which is
// searched first and hides the row here. Codes with no row in any of the three tables, such as 18
// and 31, become toRetornoOutrasOcorrencias.
constexpr CodigoTipo kTiposComuns[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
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
    {32, toRetornoIOFInvalido},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
};

// ---- Return occurrences, type to code ----

constexpr CodigoTipo kCodigos240[] = {
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {2, toRetornoCustasCartorio},
    {2, toRetornoLiquidadoEmCartorio},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {91, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {92, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Searched by type, so a code may repeat but a type should appear once, since the first match
// wins. The rows for 25 and 26 hide the common rows 19 and 20: in CNAB 400, code 19 is read as
// toRetornoRecebimentoInstrucaoProtestar and written back as 25. CNAB 240 does the same with
// toRetornoRetiradoDeCartorio, read from 22 or 24 and written as 24.
constexpr CodigoTipo kCodigos400[] = {
    {2, toRetornoBaixaPorProtesto},
    {2, toRetornoInstrucaoRejeitada},
    {2, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoCustasCartorio},
    {17, toRetornoLiquidadoEmCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Used when the layout table has no row for the type. Row 22 therefore takes effect only in CNAB
// 400, and rows 19 and 20 only in CNAB 240, because the other layout lists those types itself.
// toRetornoRegistroConfirmado has no row here and gets its 02 from the fallback in
// TipoOcorrenciaToCod.
constexpr CodigoTipo kCodigosComuns[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {30, toRetornoAlteracaoDadosRejeitados},
    {27, toRetornoAlteracaoUsoCedente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {28, toRetornoDebitoTarifas},
    {21, toRetornoEncaminhadoACartorio},
    {23, toRetornoEntradaEmCartorio},
    {32, toRetornoIOFInvalido},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {29, toRetornoOcorrenciasDoSacado},
    {15, toRetornoProtestado},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado},
    {22, toRetornoRetiradoDeCartorio},
    {11, toRetornoTituloEmSer},
    {16, toRetornoTituloJaBaixado},
    {1, toRetornoTituloNaoExiste},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
};

// ---- Occurrence texts, by the code a type maps back to ----
// The three DDA types write back 35 to 37 in CNAB 240 and 51 to 53 in CNAB
// 400; each layout carries their texts under the code it writes, so that
// their description is never empty.

constexpr CodigoTexto kTextos240[] = {
    {17, u"17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, u"24-Retirada de Cartório/Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {35, u"35-Título DDA Reconhecido Pelo Sacado"},
    {36, u"36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, u"37-Título DDA Recusado Pela CIP"},
};

// The keys are the codes that kCodigos400 writes, not the ones read from a file. If a code changes
// there, its text row must change too, or the description falls through to the common texts or
// comes back empty.
constexpr CodigoTexto kTextos400[] = {
    {17, u"17-Liquidado em Cartório"},
    {24, u"24-Custas de Cartório"},
    {25, u"25-Protestar Título"},
    {26, u"26-Sustar Protesto"},
    {51, u"51-Título DDA Reconhecido Pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, u"53-Título DDA Recusado Pela CIP"},
};

// Searched after the layout's own texts. Because the key is the written code, text 22 is reached
// only in CNAB 400, and texts 19 and 20 only in CNAB 240. Row 2 also serves each type that
// TipoOcorrenciaToCod sends to 02.
constexpr CodigoTexto kTextosComuns[] = {
    {1, u"01-Título Não Existe"},
    {2, u"02-Entrada Tít.Confirmada"},
    {3, u"03-Entrada Tít.Rejeitada"},
    {4, u"04-Transf. de Carteira/Entrada"},
    {5, u"05-Transf. de Carteira/Baixa"},
    {6, u"06-Liquidação"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa Automática"},
    {10, u"10-Tít.Baix.Conf.Instrução"},
    {11, u"11-Em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Prorrogação de Vencimento"},
    {15, u"15-Confirmação de Protesto"},
    {16, u"16-Tít.Já Baixado/Liquidado"},
    {19, u"19-Recebimento da Instrução Protesto"},
    {20, u"20-Recebimento da Instrução Não Protestar"},
    {21, u"21-Tít. Enviado a Cartório"},
    {22, u"22-Tít. Retirado de Cartório"},
    {23, u"23-Remessa a Cartório"},
    {27, u"27-Confirmação alt.de outros dados"},
    {28, u"28-Débito de tarifas e custas"},
    {29, u"29-Ocorrência do sacado"},
    {30, u"30-Alteração de dados rejeitada"},
    {32, u"32-Código IOF Inválido"},
    {38, u"38-Recebimento da Instrução Não Protestar"},
};

// ---- Reasons ----

// CNAB 240 rejections (entry refused, command refused).
constexpr CodigoTexto kRejeicoes240[] = {
    {1, u"Codigo do banco invalido"},
    {2, u"Codigo do registro detalhe invalido"},
    {3, u"Codigo do segmento invalido"},
    {4, u"Codigo do movimento nao permitido para a carteira"},
    {5, u"Codigo do movimento invalido"},
    {6, u"Tipo/numero de inscricao do beneficiario invalidos"},
    {7, u"Agencia/conta/digito invalidos"},
    {8, u"Nosso numero invalido"},
    {9, u"Nosso numero duplicado"},
    {10, u"Carteira invalida"},
    {11, u"Forma de cadastramento do titulo invalida"},
    {12, u"Tipo de documento invalido"},
    {13, u"Identificacao da emissao do boleto invalida"},
    {14, u"Identificacao da distribuicao do boleto invalida"},
    {15, u"Caracteristicas da cobranca incompativeis"},
    {16, u"Data de vencimento invalida"},
    {17, u"Data de vencimento anterior a data de emissao"},
    {18, u"Vencimento fora do prazo de operacao"},
    {19, u"Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, u"Valor do titulo invalido"},
    {21, u"Especie do titulo invalida"},
    {22, u"Especie do titulo nao permitida para a carteira"},
    {23, u"Aceite invalido"},
    {24, u"Data de emissao invalida"},
    {25, u"Data de emissao posterior a data de entrada"},
    {26, u"Codigo de juros de mora invalido"},
    {27, u"Valor/taxa de juros de mora invalido"},
    {28, u"Codigo do desconto invalido"},
    {29, u"Valor do desconto maior ou igual ao valor do titulo "},
    {30, u"Desconto a conceder nao confere"},
    {31, u"Concessao de desconto - ja existe desconto anterior"},
    {32, u"Valor do IOF invalido"},
    {33, u"Valor do abatimento invalido"},
    {34, u"Valor do abatimento maior ou igual ao valor do titulo"},
    {35, u"Abatimento a conceder nao confere"},
    {36, u"Concessao de abatimento - ja existe abatimento anterior"},
    {37, u"Codigo para protesto invalido"},
    {38, u"Prazo para protesto invalido"},
    {39, u"Pedido de protesto nao permitido para o titulo"},
    {40, u"Titulo com ordem de protesto emitida"},
    {41, u"Pedido de cancelamento/sustacao para titulo sem instrucao de protesto"},
    {42, u"Codigo para baixa/devolucao invalido"},
    {43, u"Prazo para baixa/devolucao invalido"},
    {44, u"Codigo da moeda invalido"},
    {45, u"Nome do pagador nao informado"},
    {46, u"Tipo/numero de inscricao do pagador invalidos"},
    {47, u"Endereco do pagador nao informado"},
    {48, u"CEP invalido"},
    {49, u"CEP sem praca de cobranca"},
    {50, u"CEP de banco correspondente"},
    {51, u"CEP incompativel com a unidade da federacao"},
    {52, u"Unidade da federacao invalida"},
    {53, u"Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, u"Sacador/avalista nao informado"},
    {55, u"Nosso numero no banco correspondente nao informado"},
    {56, u"Codigo do banco correspondente nao informado"},
    {57, u"Codigo da multa invalido"},
    {58, u"Data da multa invalida"},
    {59, u"Valor/percentual da multa invalido"},
    {60, u"Movimento para titulo nao cadastrado"},
    {61, u"Alteracao da agencia cobradora invalida"},
    {62, u"Tipo de impressao invalido"},
    {63, u"Entrada para titulo ja cadastrado"},
    {64, u"Numero da linha invalido"},
    {65, u"A espécie de título não permite a instrução"},
    {72, u"Entrada de título Sem Registro"},
    {90, u"Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, u"Data de Desconto Inválida"},
};

// CNAB 240 settlement channels (the liquidation types).
constexpr CodigoTexto kLiquidacoes240[] = {
    {1, u"01-Por saldo"},
    {2, u"02-Por conta"},
    {3, u"03-No próprio banco"},
    {4, u"04-Compensação eletrônica"},
    {5, u"05-Compensação convencional"},
    {6, u"06-Arquivo magnético"},
    {7, u"07-Após feriado local"},
    {8, u"08-Em cartório"},
    {9, u"09-Pagamento Parcial"},
};

// CNAB 400 reasons, keyed by the reason alone.
constexpr CodigoTexto kMotivos400[] = {
    {1, u"001-NOSSO NUMERO NAO NUMERICO"},
    {2, u"002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, u"003-DATA DE VENCIMENTO NAO NUMERICA"},
    {4, u"004-CONTA COBRANCA NAO NUMERICA"},
    {5, u"005-CODIGO DA CARTEIRA NAO NUMERICO"},
    {6, u"006-CODIGO DA CARTEIRA INVALIDO"},
    {7, u"007-ESPECIE DO DOCUMENTO INVALIDA"},
    {8, u"008-UNIDADE DE VALOR NAO NUMERICA"},
    {9, u"009-UNIDADE DE VALOR INVALIDA"},
    {10, u"010-PRIMEIRA INSTRUCAO NAO NUMERICA"},
    {11, u"011-SEGUNDA INSTRUCAO NAO NUMERICA"},
    {12, u"012-VALOR DO TITULO EM OUTRA UNIDADE"},
    {13, u"013-VALOR DO TITULO NAO NUMERICO"},
    {14, u"014-VALOR DE MORA NAO NUMERICO"},
    {15, u"015-DATA DE EMISSAO NAO NUMERICA"},
    {16, u"016-DATA DE VENCIMENTO INVALIDA"},
    {17, u"017-AGENCIA COBRADORA NAO NUMERICA"},
    {18, u"018-VALOR DO IOF NAO NUMERICO"},
    {19, u"019-CEP NAO NUMERICO"},
    {20, u"020-TIPO DE INSCRICAO NAO NUMERICO"},
    {21, u"021-CNPJ OU CPF NAO NUMERICO"},
    {22, u"022-CODIGO OCORRENCIA INVALIDO"},
    {24, u"024-TOTAL DE PARCELAS NAO NUMERICO"},
    {25, u"025-VALOR DO DESCONTO NAO NUMERICO"},
    {26, u"026-BANCO COBRADOR INVALIDO"},
    {27, u"027-PARCELAS DO CARNE NAO NUMERICAS"},
    {28, u"028-PARCELAS DO CARNE ZERADAS"},
    {29, u"029-VALOR DE MORA INVALIDO"},
    {30, u"030-VENCIMENTO A MENOS DE 15 DIAS DO PROCESSAMENTO"},
    {39, u"039-PERFIL NAO ACEITA TITULO EM BANCO CORRESPONDENTE"},
    {41, u"041-AGENCIA COBRADORA NAO ENCONTRADA"},
    {42, u"042-CONTA COBRANCA INVALIDA"},
    {43, u"043-COMPLEMENTO DE NAO BAIXAR INVALIDO"},
    {44, u"044-COMPLEMENTO DE NAO PROTESTAR INVALIDO"},
    {45, u"045-DIAS PARA BAIXA NAO INFORMADOS"},
    {46, u"046-DIAS PARA PROTESTO NAO INFORMADOS"},
    {47, u"047-TOTAL DE PARCELAS DIFERE DAS PARCELAS GERADAS"},
    {48, u"048-CARNE COM PARCELAS COM ERRO"},
    {49, u"049-SEU NUMERO NAO CONFERE COM O CARNE"},
    {51, u"051-TITULO NAO ENCONTRADO"},
    {52, u"052-OCORRENCIA RECUSADA - TITULO LIQUIDADO"},
    {53, u"053-OCORRENCIA RECUSADA - TITULO BAIXADO"},
    {54, u"054-TITULO COM ORDEM DE PROTESTO JA EMITIDA"},
    {55, u"055-OCORRENCIA RECUSADA - TITULO PROTESTADO"},
    {56, u"056-OCORRENCIA RECUSADA - TITULO NAO VENCIDO"},
    {57, u"057-CEP DO PAGADOR INCORRETO"},
    {58, u"058-CNPJ/CPF INCORRETO"},
    {59, u"059-INSTRUCAO SO ACEITA EM COBRANCA SIMPLES"},
    {60, u"060-ESPECIE DO DOCUMENTO NAO PROTESTAVEL"},
    {61, u"061-BENEFICIARIO SEM CARTA DE PROTESTO"},
    {62, u"062-PAGADOR NAO PROTESTAVEL"},
    {63, u"063-CEP FORA DA TABELA DE PRACAS"},
    {64, u"064-TIPO DE COBRANCA NAO PERMITE PROTESTO"},
    {65, u"065-SUSTACAO JA SOLICITADA"},
    {66, u"066-SUSTACAO DE PROTESTO FORA DO PRAZO"},
    {67, u"067-BENEFICIARIO NAO TRANSMITE OCORRENCIAS"},
    {68, u"068-TIPO DE VENCIMENTO INVALIDO"},
    {69, u"069-PRODUTO NAO E COBRANCA SIMPLES"},
    {70, u"070-PRORROGACAO ANTERIOR AO VENCIMENTO"},
    {71, u"071-ANTECIPACAO POSTERIOR AO VENCIMENTO"},
    {72, u"072-DATA DO DOCUMENTO POSTERIOR A INSTRUCAO"},
    {73, u"073-ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {74, u"074-PRIMEIRO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {75, u"075-SEGUNDO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {76, u"076-TERCEIRO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {77, u"077-DESCONTO POR ANTECIPACAO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {78, u"078-SEM ABATIMENTO A CANCELAR"},
    {79, u"079-SEM PRIMEIRO DESCONTO A CANCELAR"},
    {80, u"080-SEM SEGUNDO DESCONTO A CANCELAR"},
    {81, u"081-SEM TERCEIRO DESCONTO A CANCELAR"},
    {82, u"082-SEM DESCONTO POR ANTECIPACAO A CANCELAR"},
    {84, u"084-SEGUNDO DESCONTO JA EXISTENTE"},
    {85, u"085-TERCEIRO DESCONTO JA EXISTENTE"},
    {86, u"086-DATA DO SEGUNDO DESCONTO INVALIDA"},
    {87, u"087-DATA DO TERCEIRO DESCONTO INVALIDA"},
    {89, u"089-DATA DA MULTA ATE O VENCIMENTO"},
    {90, u"090-DESCONTO POR DIA DE ANTECIPACAO JA EXISTENTE"},
    {91, u"091-CONCESSAO DE DESCONTO JA EXISTENTE"},
    {92, u"092-NOSSO NUMERO JA CADASTRADO"},
    {93, u"093-VALOR DO TITULO NAO INFORMADO"},
    {94, u"094-VALOR EM OUTRA MOEDA NAO INFORMADO"},
    {95, u"095-PERFIL NAO ACEITA TITULO DE VALOR ZERO"},
    {96, u"096-ESPECIE DO DOCUMENTO NAO PERMITE PROTESTO"},
    {97, u"097-ESPECIE DO DOCUMENTO NAO PERMITE IOF ZERO"},
    {98, u"098-DATA DE EMISSAO INVALIDA"},
    {99, u"099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {100, u"100-EMISSAO POSTERIOR AO VENCIMENTO"},
    {101, u"101-NOME DO PAGADOR NAO INFORMADO"},
    {102, u"102-ENDERECO DO PAGADOR NAO INFORMADO"},
    {103, u"103-MUNICIPIO DO PAGADOR NAO INFORMADO"},
    {104, u"104-UF NAO INFORMADA"},
    {105, u"105-TIPO DE INSCRICAO INEXISTENTE"},
    {106, u"106-CNPJ/CPF NAO INFORMADO"},
    {107, u"107-UF INCORRETA"},
    {108, u"108-DIGITO DO CNPJ/CPF INCORRETO"},
    {109, u"109-MORA DEVE SER ZERO PARA TITULO DE VALOR ZERO"},
    {110, u"110-DATA DO PRIMEIRO DESCONTO INVALIDA"},
    {111, u"111-DATA DO DESCONTO NAO NUMERICA"},
    {112, u"112-VALOR DO DESCONTO NAO INFORMADO"},
    {113, u"113-VALOR DO DESCONTO INVALIDO"},
    {114, u"114-VALOR DO ABATIMENTO NAO INFORMADO"},
    {115, u"115-ABATIMENTO MAIOR QUE O VALOR DO TITULO"},
    {116, u"116-DATA DA MULTA NAO NUMERICA"},
    {117, u"117-DESCONTO MAIOR QUE O VALOR DO TITULO"},
    {118, u"118-DATA DA MULTA NAO INFORMADA"},
    {119, u"119-DATA DA MULTA POSTERIOR AO VENCIMENTO"},
    {120, u"120-PERCENTUAL DE MULTA NAO NUMERICO"},
    {121, u"121-PERCENTUAL DE MULTA NAO INFORMADO"},
    {122, u"122-IOF MAIOR QUE O VALOR DO TITULO"},
    {123, u"123-CEP DO PAGADOR NAO NUMERICO"},
    {124, u"124-CEP DO PAGADOR NAO ENCONTRADO"},
    {126, u"126-CODIGO DE BAIXA/DEVOLUCAO INVALIDO"},
    {127, u"127-CODIGO DE BAIXA/DEVOLUCAO NAO NUMERICO"},
    {128, u"128-CODIGO DE PROTESTO INVALIDO"},
    {129, u"129-ESPECIE DO DOCUMENTO NAO NUMERICA"},
    {130, u"130-FORMA DE CADASTRAMENTO NAO NUMERICA"},
    {131, u"131-FORMA DE CADASTRAMENTO INVALIDA"},
    {132, u"132-FORMA DE CADASTRAMENTO 2 INVALIDA NA CARTEIRA 3"},
    {133, u"133-FORMA DE CADASTRAMENTO 2 INVALIDA NA CARTEIRA 4"},
    {134, u"134-MOVIMENTO DA REMESSA NAO NUMERICO"},
    {135, u"135-MOVIMENTO DA REMESSA INVALIDO"},
    {136, u"136-BANCO DE COMPENSACAO NAO NUMERICO"},
    {138, u"138-LOTE DA REMESSA NAO NUMERICO"},
    {140, u"140-SEQUENCIA DO DETALHE INVALIDA"},
    {141, u"141-SEQUENCIA NO LOTE NAO NUMERICA"},
    {142, u"142-AGENCIA/DIGITO DO BENEFICIARIO NAO NUMERICO"},
    {144, u"144-TIPO DE DOCUMENTO NAO NUMERICO"},
    {145, u"145-TIPO DE DOCUMENTO INVALIDO"},
    {146, u"146-CODIGO DE PROTESTO NAO NUMERICO"},
    {147, u"147-DIAS PARA PROTESTO INVALIDOS"},
    {148, u"148-DIAS PARA PROTESTO NAO NUMERICOS"},
    {149, u"149-CODIGO DE MORA INVALIDO"},
    {150, u"150-CODIGO DE MORA NAO NUMERICO"},
    {151, u"151-MORA ZERO COM CODIGO DE MORA 1"},
    {152, u"152-TAXA DE MORA ZERO COM CODIGO DE MORA 2"},
    {154, u"154-MORA NAO NUMERICA COM CODIGO DE MORA 2"},
    {155, u"155-TAXA DE MORA INVALIDA COM CODIGO DE MORA 4"},
    {156, u"156-DIAS PARA BAIXA/DEVOLUCAO NAO NUMERICOS"},
    {157, u"157-DIAS PARA BAIXA/DEVOLUCAO INVALIDOS COM CODIGO 1"},
    {158, u"158-DIAS PARA BAIXA/DEVOLUCAO INVALIDOS COM CODIGO 2"},
    {160, u"160-BAIRRO DO PAGADOR NAO INFORMADO"},
    {161, u"161-TIPO DE INSCRICAO DO AVALISTA NAO NUMERICO"},
    {162, u"162-INDICADOR DE CARNE NAO NUMERICO"},
    {163, u"163-TOTAL DE PARCELAS DO CARNE NAO NUMERICO"},
    {164, u"164-NUMERO DO PLANO NAO NUMERICO"},
    {165, u"165-INDICADOR DE PARCELAS DO CARNE INVALIDO"},
    {166, u"166-SEQUENCIA DA PARCELA INVALIDA PARA INDICADOR MAIOR QUE ZERO"},
    {167, u"167-SEQUENCIA DA PARCELA INVALIDA PARA INDICADOR DIFERENTE DE ZERO"},
    {168, u"168-TOTAL DE PARCELAS INVALIDO PARA INDICADOR MAIOR QUE ZERO"},
    {169, u"169-TOTAL DE PARCELAS INVALIDO PARA INDICADOR DIFERENTE DE ZERO"},
    {170, u"170-FORMA DE CADASTRAMENTO 2 INVALIDA NA CARTEIRA 5"},
    {199, u"199-TIPO DE INSCRICAO DO AVALISTA INVALIDO"},
    {200, u"200-INSCRICAO DO AVALISTA NAO NUMERICA"},
    {201, u"201-ALTERACAO DO CONTROLE DO PARTICIPANTE INVALIDA"},
    {202, u"202-ALTERACAO DO SEU NUMERO INVALIDA"},
    {218, u"218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {219, u"219-BCO COMPENSACAO INVALIDO (D3Q)"},
    {220, u"220-LOTE DA REMESSA NAO NUMERICO (D3Q)"},
    {221, u"221-SEQUENCIA NO LOTE NAO NUMERICA (D3Q)"},
    {222, u"222-TIPO INSC.PAGADOR NAO NUMERICO (D3Q)"},
    {223, u"223-TIPO INSC.PAGADOR INVALIDO (D3Q)"},
    {224, u"224-INSC.PAGADOR NAO NUMERICA (D3Q)"},
    {225, u"225-INSC.PAGADOR INVALIDA PARA TIPO 0 OU 9 (D3Q)"},
    {226, u"226-BCO COMPENSACAO NAO NUMERICO (D3R)"},
    {228, u"228-LOTE DA REMESSA NAO NUMERICO (D3R)"},
    {229, u"229-SEQUENCIA NO LOTE NAO NUMERICA (D3R)"},
    {246, u"246-BCO COMPENSACAO NAO NUMERICO (D3S)"},
    {247, u"247-BCO COMPENSACAO INVALIDO (D3S)"},
    {248, u"248-LOTE DA REMESSA NAO NUMERICO (D3S)"},
    {249, u"249-SEQUENCIA NO LOTE NAO NUMERICA (D3S)"},
    {250, u"250-IDENT.DE IMPRESSAO NAO NUMERICA (D3S)"},
    {251, u"251-IDENT.DE IMPRESSAO INVALIDA (D3S)"},
    {252, u"252-LINHA IMPRESSA NAO NUMERICA (D3S)"},
    {253, u"253-COD.MENSAGEM AO PAGADOR NAO NUMERICO (D3S)"},
    {254, u"254-COD.MENSAGEM AO PAGADOR INVALIDO (D3S)"},
    {258, u"258-VL.MORA NAO NUMERICO P.COD.MORA = 1(D3P)"},
    {259, u"259-TX.MORA NAO NUMERICA P.COD.MORA = 2(D3P)"},
    {260, u"260-VL.TAXA MORA INVALIDO P.COD.MORA = 3(D3P)"},
    {261, u"261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// ---- Remittance commands ----

struct ComandoRemessa {
    // Search key. Each type should have one row, because the scan stops at the first match.
    TDARoTipoOcorrencia tipo;
    // Stored as ready two-digit text and returned unchanged, so the leading zero must be part of
    // the literal.
    const char16_t* cod240;
    // May repeat between rows: the two discount commands and toRemessaAlterarOutrosDados all write
    // 01 in CNAB 400, so this column cannot be turned back into a type.
    const char16_t* cod400;
};

// toRemessaRegistrar has no row and receives 01 from the fallback of TipoOcorrenciaToCodRemessa.
// The layouts differ in three rows: toRemessaConcederDesconto, for instance, writes 10 in CNAB 240
// and 01 in CNAB 400.
constexpr ComandoRemessa kComandos[] = {
    {toRemessaBaixar, u"02", u"02"},
    {toRemessaConcederAbatimento, u"04", u"04"},
    {toRemessaCancelarAbatimento, u"05", u"05"},
    {toRemessaAlterarVencimento, u"06", u"06"},
    {toRemessaAlterarControleParticipante, u"07", u"07"},
    {toRemessaAlterarNumeroControle, u"08", u"08"},
    {toRemessaProtestar, u"09", u"09"},
    {toRemessaConcederDesconto, u"10", u"01"},
    {toRemessaCancelarDesconto, u"11", u"01"},
    {toRemessaCancelarInstrucaoProtesto, u"18", u"18"},
    {toRemessaAlterarOutrosDados, u"31", u"01"},
    {toRemessaAlteracaoValorNominal, u"47", u"47"},
    {toRemessaAlterarValorMinimo, u"48", u"48"},
    {toRemessaAlterarValorMaximo, u"49", u"49"},
    {toRemessaNaoProtestar, u"98", u"98"},
};

// Reverse of the cod240 column of kComandos, so a new command needs a row in both tables. Code 1
// is left out because the fallback of CodOcorrenciaToTipoRemessa already turns it into
// toRemessaRegistrar.
constexpr CodigoTipo kTiposRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {18, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarOutrosDados},
    {47, toRemessaAlteracaoValorNominal},
    {48, toRemessaAlterarValorMinimo},
    {49, toRemessaAlterarValorMaximo},
    {98, toRemessaNaoProtestar},
};

// ---- Species ----

struct Especie {
    // Compared exactly, including case, with the trimmed input: " DM " matches, but "dm" does not.
    const char16_t* especie;
    const char16_t* cod400; // nullptr: no row in CNAB 400
    const char16_t* cod240; // nullptr: no row in CNAB 240
};

// The same number can mean different species in the two layouts: 02 is NP in CNAB 400 but DM in
// CNAB 240. A code is therefore meaningful only together with its layout. Each acronym appears
// once, and EspecieDocToCod relies on that when it stops at the first match.
constexpr Especie kEspecies[] = {
    {u"DM", u"01", u"02"},  {u"NP", u"02", u"12"},  {u"NS", u"03", nullptr}, {u"RC", u"05", u"17"},
    {u"DS", u"06", u"04"},  {u"LC", u"07", nullptr}, {u"BDP", u"08", u"32"}, {u"BCC", u"19", u"31"},
    {u"NR", nullptr, u"13"}, {u"AP", nullptr, u"20"}, {u"BDA", nullptr, u"33"}, {u"CH", nullptr, u"97"},
    {u"ND", nullptr, u"98"},
};

// Keyed by CNAB 400 numbers, so 2 gives NP. It must not be used for CNAB 240 codes, where 02 is
// written for DM.
constexpr CodigoTexto kEspeciesRetorno400[] = {
    {1, u"DM"}, {2, u"NP"}, {3, u"NS"}, {5, u"RC"}, {6, u"DS"}, {7, u"LS"}, {8, u"BDP"}, {19, u"BCC"},
};

// ---- Lookups ----

const TDARoTipoOcorrencia* TipoDe(std::span<const CodigoTipo> tabela, int codigo)
{
    // The row has to be bound by reference, because the address of its field is returned. With a
    // copy, the pointer would dangle as soon as the function returned.
    for (const auto& l : tabela)
        if (l.codigo == codigo)
            return &l.tipo;
    // Null means that this table has no row, which lets the caller go on to the next table or to
    // its own fallback.
    return nullptr;
}

// Reverse search of the same row type. It returns a pointer rather than a number, so no code value
// has to be reserved to mean "not found".
const int* CodigoDe(std::span<const CodigoTipo> tabela, TDARoTipoOcorrencia tipo)
{
    // Matches on the type, because several rows may share a code, such as the ones that write 2.
    // As in TipoDe, the reference keeps the returned address valid.
    for (const auto& l : tabela)
        if (l.tipo == tipo)
            return &l.codigo;
    return nullptr;
}

// Returns the literal itself, without a copy. Callers test it for null before they build a QString
// from it.
const char16_t* TextoDe(std::span<const CodigoTexto> tabela, int codigo)
{
    for (const auto& l : tabela)
        if (l.codigo == codigo)
            return l.texto;
    return nullptr;
}

// Pads with zeros on the left and does not truncate: 2 becomes "02", 17 stays "17", and 100 stays
// "100".
QString DoisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

// Turns a return code into a type without ever failing. Code 6 gives toRetornoLiquidado in both
// layouts, while 17 gives toRetornoLiquidadoAposBaixaOuNaoRegistro in CNAB 240 and
// toRetornoLiquidadoEmCartorio in CNAB 400.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    const auto proprias = layout == c240 ? std::span<const CodigoTipo>(kTipos240) : std::span<const CodigoTipo>(kTipos400);
    if (const auto* tipo = TipoDe(proprias, codigo))
        return *tipo;
    if (const auto* tipo = TipoDe(kTiposComuns, codigo))
        return *tipo;
    // An unlisted code is an ordinary result, not an error. That includes a code that belongs to
    // the other layout, such as 35 in CNAB 400 or 51 in CNAB 240.
    return toRetornoOutrasOcorrencias;
}

// Gives the two-digit code for a type and never returns an empty string.
// toRetornoRetiradoDeCartorio gives "24" in CNAB 240 from the layout table, and "22" in CNAB 400,
// where only the common table lists it.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The explicit spans carry the row counts. The two arrays have different lengths, 12 and 13
    // rows, so a plain conditional between them would decay to pointers and lose the size.
    const auto proprias =
        layout == c240 ? std::span<const CodigoTipo>(kCodigos240) : std::span<const CodigoTipo>(kCodigos400);
    if (const int* codigo = CodigoDe(proprias, tipo))
        return DoisDigitos(*codigo);
    // Has to come after the layout table. Three types have rows in both places, and searching here
    // first would write 22, 19 or 20 where the layout asks for 24, 25 or 26.
    if (const int* codigo = CodigoDe(kCodigosComuns, tipo))
        return DoisDigitos(*codigo);
    // This is the normal path for toRetornoRegistroConfirmado as well as the fallback for types
    // without a row, so a caller cannot tell the two cases apart from the result.
    return QStringLiteral("02");
}

// Finds the text through the code the type is written as, so types that share a code also share
// its text. A type read from code 22 in CNAB 240 is written as 24 and is described by text 24.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The conversion is decimal, so the leading zero does no harm: "08" becomes 8, the form used
    // as key in the text tables.
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    const auto proprios =
        layout == c240 ? std::span<const CodigoTexto>(kTextos240) : std::span<const CodigoTexto>(kTextos400);
    if (const char16_t* texto = TextoDe(proprios, codigo))
        return QString::fromUtf16(texto);
    if (const char16_t* texto = TextoDe(kTextosComuns, codigo))
        return QString::fromUtf16(texto);
    // Reached when the written code has no text row, as with 61, so callers must accept an empty
    // description.
    return {};
}

// Explains a reason code. In CNAB 240 its meaning depends on the occurrence: reason 8 is "Nosso
// numero invalido" for a refused registration but "08-Em cartório" for a settlement. In CNAB 400
// the type is ignored and only the reason counts.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout)
{
    if (layout != c240) {
        if (const char16_t* texto = TextoDe(kMotivos400, codMotivo))
            return QString::fromUtf16(texto);
        // Keeps an unlisted reason visible, padded to three digits like the table texts: 23 gives
        // "023 - Outros Motivos".
        return QString::number(codMotivo).rightJustified(3, u'0') + QStringLiteral(" - Outros Motivos");
    }
    // Only CNAB 240 gets this far. The type selects which reason table applies, so a new type that
    // carries reasons needs its own case label or it ends in the generic text.
    switch (tipo) {
    case toRetornoComandoRecusado:
    case toRetornoRegistroRecusado:
        if (const char16_t* texto = TextoDe(kRejeicoes240, codMotivo))
            return QString::fromUtf16(texto);
        // Within the refusal and settlement groups, an unlisted reason gives an empty string, not
        // the generic text used for other types.
        return {};
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
        if (const char16_t* texto = TextoDe(kLiquidacoes240, codMotivo))
            return QString::fromUtf16(texto);
        return {};
    default:
        // Types without a reason table still show the number, here with two digits: 7 gives "07 -
        // Outros Motivos".
        return DoisDigitos(codMotivo) + QStringLiteral(" - Outros Motivos");
    }
}

// Gives the command code written to a remittance file. The table already holds finished text, so
// no padding is applied.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    for (const auto& c : kComandos)
        if (c.tipo == tipo)
            return QString::fromUtf16(layout == c240 ? c.cod240 : c.cod400);
    // Serves toRemessaRegistrar, which has no row, and any other type that is not a listed
    // command, return types included.
    return QStringLiteral("01");
}

// Takes no layout and reads the CNAB 240 numbering. A 01 written in CNAB 400 for a discount
// command therefore reads back as toRemessaRegistrar.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    if (const auto* tipo = TipoDe(kTiposRemessa, codigo))
        return *tipo;
    // Covers code 1 and every unlisted number alike, so an unknown command is not reported as an
    // error.
    return toRemessaRegistrar;
}

// Accepts either an acronym or a value that is already a code. "DM" gives "01" in CNAB 400 and
// "02" in CNAB 240, while "02" passes through unchanged in both. An unknown value is returned as
// it is in CNAB 400 but raises an exception in CNAB 240.
QString EspecieDocToCod(const QString& especie, TDARoLayoutRemessa layout)
{
    const QString chave = especie.trimmed();
    const bool em240 = layout == c240;
    for (const auto& e : kEspecies) {
        if (chave != QStringView(e.especie))
            continue;
        // Null marks a species that is known but has no code in this layout, so it must be tested
        // before the QString is built.
        const char16_t* codigo = em240 ? e.cod240 : e.cod400;
        if (codigo)
            return QString::fromUtf16(codigo);
        // The acronym was found without a code and appears in no other row. What happens next
        // depends on the layout: "NS" ends in the exception in CNAB 240, while "AP" is returned as
        // "AP" in CNAB 400.
        break;
    }
    // CNAB 400 does no validation here: the trimmed input goes back to the caller, even when it is
    // empty.
    if (!em240)
        return chave;
    // Built once, on the first call that gets here. These are values accepted as ready codes, and
    // the comparison is on text, so "2" without its zero is refused.
    static const QStringList kCodigosAceitos240 = {"02", "04", "12", "13", "17", "20", "97", "98"};
    if (kCodigosAceitos240.contains(chave))
        return chave;
    // Reached only in CNAB 240, for empty input, unknown text, or an acronym that has no code
    // there.
    throw Exception(QStringLiteral("Espécie de documento informada incorretamente!"));
}

// Takes no layout and uses the CNAB 400 numbers. The result is empty when the code has no row.
QString CodEspecieDocToTipo(const QString& codigo)
{
    // The default of 0 has no row in the table, so it leads to the empty result below. Comparing
    // numbers also makes "1" and "01" equivalent.
    if (const char16_t* texto = TextoDe(kEspeciesRetorno400, StrToIntDef(codigo, 0)))
        return QString::fromUtf16(texto);
    return {};
}

// Returns the one-digit code of a PIX key kind. tchNenhuma has no code and raises an exception, so
// callers must deal with a missing key before calling.
QString CodigoChavePix(TDARoPIXTipoChave tipo)
{
    // There is no default label, which lets compilers that check enum switches warn when a new key
    // kind is added without a code.
    switch (tipo) {
    case tchEmail: return QStringLiteral("4");
    case tchCPF: return QStringLiteral("1");
    case tchCNPJ: return QStringLiteral("2");
    case tchCelular: return QStringLiteral("3");
    case tchAleatoria: return QStringLiteral("5");
    case tchNenhuma: break;
    }
    // Any value without a return above ends here, but the message names tchNenhuma in every case.
    throw Exception(QStringLiteral("Tipo de chave PIX tchNenhuma sem código no leiaute do Santander"));
}

} // namespace orlavo::SantanderTabelas
