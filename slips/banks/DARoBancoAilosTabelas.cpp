// Ailos code tables: return occurrences of both layouts with their texts,
// remittance commands and the reason texts of each group of occurrences.
#include "slips/banks/DARoBancoAilos.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoCnabGenerico.h"

#include <span>

namespace orlavo::AilosTabelas {

namespace {

// Serves both directions, code to type and type to code. Codes 76, 77, 95 and 96 share their types
// with 6, 17, 36 and 37 and repeat the text of those lower codes. A return with 76 therefore
// becomes toRetornoLiquidado, and asking for the code of that type gives that of row 6, not 76.
// Keep the rows in ascending order and the texts of such pairs equal, so that the lowest code
// stays the first one found.
constexpr CodigoOcorrencia kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {22, toRetornoEntradaEmCartorio, "22-Título Enviado ao Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail e SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da alteração dos dados do Sacado"},
    {46, toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo Pagador"},
    {76, toRetornoLiquidado, "06-Liquidação"},
    {77, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {89, toRetornoDevolvidoPeloCartorio, "89-Rejeição cartorária"},
    {91, toRetornoPagadorDDA, "91-Título em aberto não enviado ao pagador"},
    {92, toRetornoEntradaNegativacaoRejeitada, "92-Inconsistência Negativação Serasa"},
    {93, toRetornoInclusaoNegativacao, "93-Inclusão Negativação via Serasa"},
    {94, toRetornoExclusaoNegativacao, "94-Exclusão Negativação Serasa"},
    {95, toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail e SMS"},
    {96, toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {97, toRetornoConfirmacaoInstrucaoAnuencia, "97-Confirmação de instrução automática de anuência"},
};
// The same code can stand for another type than in the CNAB 240 table: 3 is
// toRetornoComandoRecusado here and toRetornoRegistroRecusado there, and 25 is toRetornoProtestado
// here and toRetornoBaixaPorProtesto there. Code that tests types has to allow for both. In this
// table no type occurs twice, so turning a listed code into its type and back gives the same code.
constexpr CodigoOcorrencia kOcorrencias400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de entrada de título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado (Motivo indicado na posição 087/088)"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação de recebimento da instrução de desconto"},
    {9, toRetornoBaixado, "09-Baixa de Título"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de título não registrado"},
    {19, toRetornoConfInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoConfInstrucaoSustarProtesto, "24-Sustar Protesto"},
    {25, toRetornoProtestado, "25-Protestado e baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução rejeitada"},
    {28, toRetornoDebitoTarifas, "28–Débito de tarifas/custas"},
};

// Read only from type to code, by ComandoRemessa400, which is why the rows carry no text and their
// order does not matter: each type occurs once. Two types share code 10, since this layout has a
// single command for cancelling a protest, with or without write-off, so the way back through
// kTiposRemessa cannot tell them apart.
constexpr CodigoOcorrencia kComandos400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {32, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante},
};

// Not interchangeable with the CNAB 400 commands. Here 7 grants a discount, 8 cancels it, 11
// cancels the protest alone and 31 changes the payer's name and address; in kComandos400 those
// same numbers stand for other commands, and the change of name and address is 12. The two
// negativation commands, 93 and 94, exist only in this table.
constexpr CodigoOcorrencia kComandos240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {93, toRemessaNegativacaoSerasa},
    {94, toRemessaExcluirNegativacaoSerasa},
};

// The way back from code to type, with the numbers of kComandos400. Code 10 appears once, so a
// title sent with toRemessaCancelarInstrucaoProtesto is read back as
// toRemessaCancelarInstrucaoProtestoBaixa. A command added to kComandos400 needs its row here too,
// or it will be read back as toRemessaRegistrar.
constexpr CodigoOcorrencia kTiposRemessa[] = {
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

// One row of a reason table. The views point at string literals, which live as long as the
// program, so the tables can be constexpr and own no memory.
struct MotivoAilos {
    // The key of the search, compared as a number: a reason that arrives as "05" is looked up as
    // 5. The digits at the start of the text take no part in it.
    int codigo;
    // UTF-8 text given out as it stands, with its two-digit code in front. Its size counts bytes,
    // so an accented letter counts for more than one.
    std::string_view texto;
};


// Shared by confirmed entries, rejected entries and rejected instructions, which is why it also
// holds rows that are no refusals, such as 87 for a message sent. The codes run from 1 to 95
// without a gap. LerRetorno240 turns a reason that is not a number into 0, which has no row here
// and so gets the fallback text of the group.
constexpr MotivoAilos kMotivos240Rejeicao[] = {
    {1, "01-Código do Banco Inválido"},
    {2, "02-Código do Registro Detalhe Inválido"},
    {3, "03-Código do Segmento Inválido"},
    {4, "04-Código de Movimento Não Permitido para Carteira"},
    {5, "05-Código de Movimento Inválido"},
    {6, "06-Tipo/Número de Inscrição do Cedente Inválidos"},
    {7, "07-Agência/Conta/DV Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {10, "10-Carteira Inválida"},
    {11, "11-Forma de Cadastramento do Título Inválido"},
    {12, "12-Tipo de Documento Inválido"},
    {13, "13-Identificação da Emissão do Boleto Inválida"},
    {14, "14-Identificação da Distribuição do Boleto Inválida"},
    {15, "15-Características da Cobrança Incompatíveis"},
    {16, "16-Data de Vencimento Inválida"},
    {17, "17-Data de Vencimento Anterior a Data de Emissão"},
    {18, "18-Vencimento Fora do Prazo de Operação"},
    {19, "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, "20-Valor do Título Inválido"},
    {21, "21-Espécie do Título Inválida"},
    {22, "22-Espécie do Título Não Permitida para a Carteira"},
    {23, "23-Aceite Inválido"},
    {24, "24-Data da Emissão Inválida"},
    {25, "25-Data da Emissão Posterior a Data de Entrada"},
    {26, "26-Código de Juros de Mora Inválido"},
    {27, "27-Valor/Taxa de Juros de Mora Inválido"},
    {28, "28-Código do Desconto Inválido"},
    {29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "30-Desconto a Conceder Não Confere"},
    {31, "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "32-Valor do IOF Inválido"},
    {33, "33-Valor do Abatimento Inválido"},
    {34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "35-Valor a Conceder Não Confere"},
    {36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "37-Código para Protesto Inválido"},
    {38, "38-Prazo para Protesto Inválido"},
    {39, "39-Pedido de Protesto Não Permitido para o Título"},
    {40, "40-Título com Ordem de Protesto Emitida"},
    {41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "42-Código para Baixa/Devolução Inválido"},
    {43, "43-Prazo para Baixa/Devolução Inválido"},
    {44, "44-Código da Moeda Inválido"},
    {45, "45-Nome do Sacado Não Informado"},
    {46, "46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, "47-Endereço do Sacado Não Informado"},
    {48, "48-CEP Inválido"},
    {49, "49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "50-CEP Referente a um Banco Correspondente"},
    {51, "51-CEP incompatível com a Unidade da Federação"},
    {52, "52-Unidade da Federação Inválida"},
    {53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "54-Sacador/Avalista Não Informado"},
    {55, "55-Nosso número no Banco Correspondente Não Informado"},
    {56, "56-Código do Banco Correspondente Não Informado"},
    {57, "57-Código da Multa Inválido"},
    {58, "58-Data da Multa Inválida"},
    {59, "59-Valor/Percentual da Multa Inválido"},
    {60, "60-Movimento para Título Não Cadastrado"},
    {61, "61-Alteração da Agência Cobradora/DV Inválida"},
    {62, "62-Tipo de Impressão Inválido"},
    {63, "63-Entrada para Título já Cadastrado"},
    {64, "64-Número da Linha Inválido"},
    {65, "65-Código do Banco para Débito Inválido"},
    {66, "66-Agência/Conta/DV para Débito Inválido"},
    {67, "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
    {68, "68-Débito Automático Agendado"},
    {69, "69-Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
    {71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
    {72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
    {73, "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, "74-Débito Não Agendado - Data Vencimento Inválida"},
    {75, "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, "77-Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, "78-Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, "79-Data Juros de Mora Inválido"},
    {80, "80-Data do Desconto Inválida"},
    {81, "81-Tentativas de Débito Esgotadas - Baixado"},
    {82, "82-Tentativas de Débito Esgotadas - Pendente"},
    {83, "83-Limite Excedido"},
    {84, "84-Número Autorização Inexistente"},
    {85, "85-Título com Pagamento Vinculado"},
    {86, "86-Seu Número Inválido"},
    {87, "87-e-mail/SMS enviado"},
    {88, "88-e-mail Lido"},
    {89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "90-e-mail devolvido - caixa postal cheia"},
    {91, "91-e-mail/número do celular do sacado não informado"},
    {92, "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {93, "93-Código para emissão de bloqueto não permite envio de e-mail"},
    {94, "94-Código da Carteira inválido para envio e-mail."},
    {95, "95-Contrato não permite o envio de e-mail"},
};

// Used for write-offs as well as for payments, so it mixes ways of paying (1 to 8 and 30 to 37)
// with causes of a write-off, such as 12 to 15. Nothing is listed from 16 to 29: reason 20 gets
// the fallback text. The numbers overlap those of the rejection table, where 8 is an invalid
// our-number and not a payment at the notary's office.
constexpr MotivoAilos kMotivos240Liquidacao[] = {
    {1, "01-Por Saldo"},
    {2, "02-Por Conta"},
    {3, "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Por Meio Eletrônico"},
    {7, "07-Após Feriado Local"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {30, "30-Liquidação no Guichê de Caixa em Cheque"},
    {31, "31-Liquidação em banco correspondente"},
    {32, "32-Liquidação Terminal de Auto-Atendimento"},
    {33, "33-Liquidação na Internet (Home banking)"},
    {34, "34-Liquidado Office Banking"},
    {35, "35-Liquidado Correspondente em Dinheiro"},
    {36, "36-Liquidado Correspondente em Cheque"},
    {37, "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Reached only through toRetornoDevolvidoPeloCartorio, which is occurrence 89 of the CNAB 240
// table. The codes are continuous from 1 to 68 and then jump to 70, 89, 90 and 99, so a row must
// be found by its code and never by its position.
constexpr MotivoAilos kMotivos240Cartorio[] = {
    {1, "01-Data da apresentação inferior à data de vencimento"},
    {2, "02-Falta de comprovante da prestação de serviço"},
    {3, "03-Nome do sacado incompleto/incorreto"},
    {4, "04-Nome do cedente incompleto/incorreto"},
    {5, "05-Nome do sacador incompleto/incorreto"},
    {6, "06-Endereço do sacado insuficiente"},
    {7, "07-CNPJ/CPF do sacado inválido/incorreto"},
    {8, "08-CNPJ/CPF incompatível c/ o nome do sacado/sacador avalista"},
    {9, "09-CNPJ/CPF do sacado incompatível com o tipo de documento"},
    {10, "10-CNPJ/CPF do sacador incompatível com a espécie"},
    {11, "11-Título aceito sem a assinatura do sacado"},
    {12, "12-Título aceito rasurado ou rasgado"},
    {13, "13-Título aceito - falta título"},
    {14, "14-CEP incorreto"},
    {15, "15-Praça de pagamento incompatível com endereço"},
    {16, "16-Falta número do título"},
    {17, "17-Título sem endosso do cedente ou irregular"},
    {18, "18-Falta data de emissão do título"},
    {19, "19-Título aceito: valor por extenso diferente do valor numérico"},
    {20, "20-Data de emissão posterior ao vencimento"},
    {21, "21-Espécie inválida para protesto"},
    {22, "22-CEP do sacado incompatível com a praça de protesto"},
    {23, "23-Falta espécie do título"},
    {24, "24-Saldo maior que o valor do título"},
    {25, "25-Tipo de endosso inválido"},
    {26, "26-Devolvido por ordem judicial"},
    {27, "27-Dados do título não conferem com disquete"},
    {28, "28-Sacado e Sacador/Avalista são a mesma pessoa"},
    {29, "29-Corrigir a espécie do título"},
    {30, "30-Aguardar um dia útil após o vencimento para protestar"},
    {31, "31-Data do vencimento rasurada"},
    {32, "32-Vencimento por extenso não confere com número"},
    {33, "33-Falta data de vencimento no título"},
    {34, "34-DM/DMI sem comprovante autenticado ou declaração"},
    {35, "35-Comprovante ilegível para conferência e microfilmagem"},
    {36, "36-Nome solicitado não confere com emitente ou sacado"},
    {37, "37-Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2"},
    {38, "38-Endereço do sacado igual ao do sacador ou do portador"},
    {39, "39-Endereço do apresentante incompleto ou não informado"},
    {40, "40-Rua/Número inexistente no endereço"},
    {41, "41-Informar a qualidade do endosso (M ou T)"},
    {42, "42-Falta endosso do favorecido para o apresentante"},
    {43, "43-Data da emissão rasurada"},
    {44, "44-Protesto de cheque proibido - motivo 20/25/28/30 ou 35"},
    {45, "45-Falta assinatura do emitente no cheque"},
    {46, "46-Endereço do emitente no cheque igual ao do banco sacado"},
    {47, "47-Falta o motivo da devolução no cheque ou motivo ilegível"},
    {48, "48-Falta assinatura do sacador no título"},
    {49, "49-Nome do apresentante não informado/incompleto/incorreto"},
    {50, "50-Erro de preenchimento do título"},
    {51, "51-Título com direito de regresso vencido"},
    {52, "52-Título apresentado em duplicidade"},
    {53, "53-Título já protestado"},
    {54, "54-Letra de Câmbio vencida - falta aceite do sacado"},
    {55, "55-Título - falta tradução por tradutor público"},
    {56, "56-Falta declaração de saldo assinada no título"},
    {57, "57-Contrato de Câmbio - falta conta gráfica"},
    {58, "58-Ausência do documento físico"},
    {59, "59-Sacado falecido"},
    {60, "60-Sacado apresentou quitação do título"},
    {61, "61-Título de outra jurisdição territorial"},
    {62, "62-Título com emissão anterior à concordata do sacado"},
    {63, "63-Sacado consta na lista de falência"},
    {64, "64-Apresentante não aceita publicação de edital"},
    {65, "65-Dados do sacador em branco ou inválido"},
    {66, "66-Título sem autorização para protesto por edital"},
    {67, "67-Valor divergente entre título e comprovante"},
    {68, "68-Condomínio não pode ser protestado para fins falimentares"},
    {70, "70-Dados do cedente em branco ou inválido"},
    {89, "89-Comarca bloqueada"},
    {90, "90-Rejeição cartorária"},
    {99, "99-Estorno por rejeição cartorária"},
};

// Zero is a real reason in this table: a reason of 0 gives the text for a write-off asked for by
// the client, not the fallback. A caller that uses 0 for "no reason" would get that text as well.
constexpr MotivoAilos kMotivos400Baixa[] = {
    {0, "00-Solicitada pelo cliente"},
    {15, "15-Protestado"},
    {90, "90-Baixa automática"},
};

// Belongs to toRetornoComandoRecusado, the type of code 3 in the CNAB 400 table. The numbering is
// sparse and unrelated to that of CNAB 240: 9 is an invalid due date here and a duplicate
// our-number there. Reasons in the gaps, such as 2 or 10, get the fallback text.
constexpr MotivoAilos kMotivos400Recusa[] = {
    {1, "01-Identificação inválida"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {24, "24-Valor do abatimento inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {30, "30-Registro de título já liquidado"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de juros inválido"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// Two rows serve both toRetornoLiquidado and toRetornoLiquidadoEmCartorio. The reason alone picks
// the text, so an ordinary payment with reason 9 is still described as paid at the notary's
// office.
constexpr MotivoAilos kMotivos400Liquidacao[] = {
    {1, "01-Liquidação normal"},
    {9, "09-Liquidação em cartório"},
};

// As with the write-offs, 0 has a row of its own, here for an entry sent by magnetic medium, so
// only reasons other than 0 and 50 reach the fallback text.
constexpr MotivoAilos kMotivos400Confirmacao[] = {
    {0, "00-Por meio magnético"},
    {50, "50-Sacado DDA"},
};

// The one place where the layout picks an occurrence table, which keeps the three lookups below in
// step. Any layout other than c240 gets the CNAB 400 table. The span only refers to the array;
// returning it is sound because the tables have static storage.
std::span<const CodigoOcorrencia> Ocorrencias(TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return kOcorrencias240;
    return kOcorrencias400;
}

// Goes through the rows in order and takes the first one with the code, so a second row with the
// same code would never be reached. The tables are short and have gaps, hence a search and not an
// index.
QString Motivo(std::span<const MotivoAilos> tabela, int codigo, const char* padrao)
{
    for (const MotivoAilos& m : tabela)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto.data(), qsizetype(m.texto.size()));
    return QString::fromUtf8(padrao);
}

} // namespace

// The layout has to be that of the file being read: code 25 gives toRetornoBaixaPorProtesto under
// c240 and toRetornoProtestado otherwise. A code such as 51, listed only for CNAB 240, becomes
// toRetornoOutrasOcorrencias in the other layout.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    return TipoDoCodigo(Ocorrencias(layout), codigo, toRetornoOutrasOcorrencias);
}

// Not an exact inverse of CodOcorrenciaToTipo: 95 becomes toRetornoConfirmacaoEmailSMS, and that
// type leads back to 36. Unlisted return codes do not survive either, since
// toRetornoOutrasOcorrencias has no row in either table and yields an empty string.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    return CodigoDoTipo(Ocorrencias(layout), tipo, QString());
}

// Goes from type to code and from code to text, so types with two codes get the text of the lower
// one.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const QString codigo = TipoOcorrenciaToCod(tipo, layout);
    // Without this return the empty code would be turned into 0 by toInt() and looked up as if it
    // were an occurrence.
    if (codigo.isEmpty())
        return {};
    // toInt() reads in base 10 by default, so a leading zero does no harm: "08" is 8.
    return DescricaoDaOcorrencia(Ocorrencias(layout), codigo.toInt());
}

// The type chooses the table and the reason the row in it, because reason numbers repeat between
// groups. Under c240 reason 8 is an invalid our-number for a rejected entry, a payment at the
// notary's office for a paid title, and a document that does not fit the name for a title returned
// by the notary. The caller therefore passes the type of the very occurrence the reason came with.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo, TDARoLayoutRemessa layout)
{
    // Each case in this block returns, its default too, so the switch further down is reached only
    // for the other layout.
    if (layout == c240) {
        switch (tipo) {
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado:
            return Motivo(kMotivos240Rejeicao, motivo, "Ocorrencia(02,03,26)- retorno não mapeado");
        case toRetornoDebitoTarifas:
            // Fees have no Ailos table of their own; their reasons come from the list shared with
            // other banks. A change to that list therefore reaches beyond this bank.
            return DescricaoDoCodigo(MotivosTarifasPadrao240(), motivo, QString::fromUtf8("Tarifas, retorno não mapeado"));
        case toRetornoBaixado:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
            return Motivo(kMotivos240Liquidacao, motivo, "Liquidado, retorno não mapeado");
        case toRetornoDevolvidoPeloCartorio:
            return Motivo(kMotivos240Cartorio, motivo, "Devolvido Cartorio, retorno não mapeado");
        default: return {};
        }
    }
    // The groups differ from those above: rejected instructions, fees and payments after write-off
    // have no reason texts in this layout and end in the default. Refusals arrive as
    // toRetornoComandoRecusado, so toRetornoRegistroRecusado needs no case.
    switch (tipo) {
    case toRetornoBaixado: return Motivo(kMotivos400Baixa, motivo, "Baixado, Motivo não mapeado");
    case toRetornoComandoRecusado: return Motivo(kMotivos400Recusa, motivo, "Recusado, Motivo não mapeado");
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio: return Motivo(kMotivos400Liquidacao, motivo, "Liquidado, retorno não mapeado");
    case toRetornoRegistroConfirmado:
        return Motivo(kMotivos400Confirmacao, motivo, "Confirmado, retorno não mapeado");
    default: return {};
    }
}

// Code 1 is not listed because the default already gives its type, so 1 and an unknown code such
// as 99 both come out as toRemessaRegistrar. There is no layout parameter: the numbers are those
// of the CNAB 400 commands.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    return TipoDoCodigo(kTiposRemessa, codigo, toRemessaRegistrar);
}

// toRemessaRegistrar has no row and gets its "01" from the default. A type missing from the table
// is thus sent as a registration, so a new command needs a row before it is used.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos400, tipo, QStringLiteral("01")); }

// The same default holds here, but the set of types with a row differs: toRemessaDispensarJuros
// has a command in CNAB 400 and none in this table, while toRemessaNegativacaoSerasa has one only
// here. Check both tables when a command is added.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos240, tipo, QStringLiteral("01")); }

} // namespace orlavo::AilosTabelas
