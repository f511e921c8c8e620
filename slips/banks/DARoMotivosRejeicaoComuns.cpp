/*
 * Turns an occurrence type and a numeric reason code from a bank return into a readable text. Each
 * occurrence type in kGrupos points to its own constant table, because the same code means
 * different things under different types. MotivoRejeicaoComum drives the lookup: the rows passed
 * by the bank come first, then the group found by GrupoDoTipo, then the generic text of
 * MotivoRejeicaoOutros. Two further tables, for standard occurrences and CNAB 240 fees, stay
 * outside that lookup and are handed out whole as spans. All tables are compile-time constants, so
 * no setup call is needed before using them.
 */
#include "slips/banks/DARoMotivosRejeicaoComuns.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"

namespace orlavo {

namespace {

// Reasons for a refused change of other title data. Many codes also occur in kComandoRecusado, but
// the two are not interchangeable: code 53 is worded differently there, and code 02 has a row
// there and none here, so under this type it ends as "02 - Outros Motivos".
constexpr CodigoDescricao kAlteracaoOutrosDadosRejeitada[] = {
    {"01", "01-Código do Banco inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código da ocorrência não numérico"},
    {"08", "08-Nosso número inválido"},
    {"15", "15-Característica da cobrança incompatível"},
    {"16", "16-Data de vencimento inválido"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"24", "24-Data de emissão Inválida"},
    {"26", "26-Código de juros de mora inválido"},
    {"27", "27-Valor/taxa de juros de mora inválido"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior/igual ao valor do Título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto já existente ( Desconto anterior )"},
    {"32", "32-Valor do IOF inválido"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o Título"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"46", "46-Tipo/número de inscrição do sacado inválidos"},
    {"48", "48-Cep Inválido"},
    {"53", "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
    {"54", "54-Sacador/avalista não informado"},
    {"57", "57-Código da multa inválido"},
    {"58", "58-Data da multa inválida"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"79", "79-Data de Juros de mora Inválida"},
    {"80", "80-Data do desconto inválida"},
    {"85", "85-Título com Pagamento Vinculado."},
    {"88", "88-E-mail Sacado não lido no prazo 5 dias"},
    {"91", "91-E-mail sacado não recebido"},
};

// Code 00 is a real reason here, not a mark for "no reason": it says the title was written off on
// instructions given at the branch. Code 15 means an excluded title in this table but payment by
// cheque in kLiquidado, which is why a code must be looked up together with its type.
constexpr CodigoDescricao kBaixadoInstAgencia[] = {
    {"00", "00-Baixado conforme instrucoes na agencia"},
    {"14", "14-Titulo protestado"},
    {"15", "15-Titulo excluido"},
    {"16", "16-Titulo baixado pelo banco por decurso de prazo"},
    {"20", "20-Titulo baixado e transferido para desconto"},
};

// The lookup does not cross from one group to another. Code 14 has a text in kBaixadoInstAgencia,
// yet with this type it gives "14 - Outros Motivos".
constexpr CodigoDescricao kBaixadoViaArquivo[] = {
    {"00", "00-Ocorrencia aceita"},
    {"10", "10=Baixa comandada pelo cliente"},
};

// The doubled backslashes are C++ escapes; the text itself holds single ones, as in
// "07-Agencia\Conta\Digito invalidos". Code 60 is the reason for a request on a title that is not
// registered.
constexpr CodigoDescricao kBaixaRejeitada[] = {
    {"04", "04-Codigo de ocorrencia nao permitido para a carteira"},
    {"07", "07-Agencia\\Conta\\Digito invalidos"},
    {"08", "08-Nosso numero invalido"},
    {"10", "10-Carteira invalida"},
    {"15", "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {"40", "40-Titulo com ordem de protesto emitido"},
    {"42", "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {"60", "60-Movimento para titulo nao cadastrado"},
    {"77", "70-Transferencia para desconto nao permitido para a carteira"},
    {"85", "85-Titulo com pagamento vinculado"},
};

// Reasons for a refused command on a title. A wording changed here does not reach the similar rows
// of kAlteracaoOutrosDadosRejeitada, kRegistroConfirmado or kRegistroRecusado; each table holds
// its own copy of the text, so a correction meant for several types has to be made in each of
// them.
constexpr CodigoDescricao kComandoRecusado[] = {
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
    {"28", "28-Código de desconto via Telebradesco inválido"},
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
    {"50", "50-CEP referente a um Banco correspondente"},
    {"53", "53-Tipo de inscrição do sacador avalista inválidos"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"85", "85-Título com pagamento vinculado"},
    {"86", "86-Seu número inválido"},
    {"94", "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};

// These rows name fees and services charged, not rejections, although they are read through the
// same lookup. Codes are kept as text and are not all two characters long: the list goes on after
// "99" with "100" to "107" and "110". Do not mix it with kTarifasPadrao240, where the same number
// can be another fee: 12 is the registration fee here and the return of an overdue title there.
constexpr CodigoDescricao kDebitoTarifas[] = {
    {"02", "02-Tarifa de permanência título cadastrado"},
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"05", "05-Tarifa de outras instrucoes"},
    {"06", "06-Tarifa de outras ocorrências"},
    {"08", "08-Custas de protesto"},
    {"12", "12-Tarifa de registro"},
    {"13", "13-Tarifa titulo pago no Bradesco"},
    {"14", "14-Tarifa titulo pago compensacao"},
    {"15", "15-Tarifa título baixado não pago"},
    {"16", "16-Tarifa alteracao de vencimento"},
    {"17", "17-Tarifa concessão abatimento"},
    {"18", "18-Tarifa cancelamento de abatimento"},
    {"19", "19-Tarifa concessão desconto"},
    {"20", "20-Tarifa cancelamento desconto"},
    {"21", "21-Tarifa título pago cics"},
    {"22", "22-Tarifa título pago Internet"},
    {"23", "23-Tarifa título pago term. gerencial serviços"},
    {"24", "24-Tarifa título pago Pág-Contas"},
    {"25", "25-Tarifa título pago Fone Fácil"},
    {"26", "26-Tarifa título Déb. Postagem"},
    {"27", "27-Tarifa impressão de títulos pendentes"},
    {"28", "28-Tarifa título pago BDN"},
    {"29", "29-Tarifa título pago Term. Multi Funcao"},
    {"30", "30-Impressão de títulos baixados"},
    {"31", "31-Impressão de títulos pagos"},
    {"32", "32-Tarifa título pago Pagfor"},
    {"33", "33-Tarifa reg/pgto – guichê caixa"},
    {"34", "34-Tarifa título pago retaguarda"},
    {"35", "35-Tarifa título pago Subcentro"},
    {"36", "36-Tarifa título pago Cartao de Credito"},
    {"37", "37-Tarifa título pago Comp Eletrônica"},
    {"38", "38-Tarifa título Baix. Pg. Cartorio"},
    {"39", "39-Tarifa título baixado acerto BCO"},
    {"40", "40-Baixa registro em duplicidade"},
    {"41", "41-Tarifa título baixado decurso prazo"},
    {"42", "42-Tarifa título baixado Judicialmente"},
    {"43", "43-Tarifa título baixado via remessa"},
    {"44", "44-Tarifa título baixado rastreamento"},
    {"45", "45-Tarifa título baixado conf. Pedido"},
    {"46", "46-Tarifa título baixado protestado"},
    {"47", "47-Tarifa título baixado p/ devolucao"},
    {"48", "48-Tarifa título baixado franco pagto"},
    {"49", "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
    {"50", "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
    {"51", "51-Tarifa título transferido desconto"},
    {"52", "52-Cobrado baixa manual"},
    {"53", "53-Baixa por acerto cliente"},
    {"54", "54-Tarifa baixa por contabilidade"},
    {"55", "55-BIFAX"},
    {"56", "56-Consulta informações via internet"},
    {"57", "57-Arquivo retorno via internet"},
    {"58", "58-Tarifa emissão Papeleta"},
    {"59", "59-Tarifa fornec papeleta semi preenchida"},
    {"60", "60-Acondicionador de papeletas (RPB)S"},
    {"61", "61-Acond. De papelatas (RPB)s PERSONAL"},
    {"62", "62-Papeleta formulário branco"},
    {"63", "63-Formulário A4 serrilhado"},
    {"64", "64-Fornecimento de softwares transmiss"},
    {"65", "65-Fornecimento de softwares consulta"},
    {"66", "66-Fornecimento Micro Completo"},
    {"67", "67-Fornecimento MODEN"},
    {"68", "68-Fornecimento de máquina FAX"},
    {"69", "69-Fornecimento de maquinas oticas"},
    {"70", "70-Fornecimento de Impressoras"},
    {"71", "71-Reativação de título"},
    {"72", "72-Alteração de produto negociado"},
    {"73", "73-Tarifa emissao de contra recibo"},
    {"74", "74-Tarifa emissao 2ª via papeleta"},
    {"75", "75-Tarifa regravação arquivo retorno"},
    {"76", "76-Arq. Títulos a vencer mensal"},
    {"77", "77-Listagem auxiliar de crédito"},
    {"78", "78-Tarifa cadastro cartela instrução permanente"},
    {"79", "79-Canalização de Crédito"},
    {"80", "80-Cadastro de Mensagem Fixa"},
    {"81", "81-Tarifa reapresentação automática título"},
    {"82", "82-Tarifa registro título déb. Automático"},
    {"83", "83-Tarifa Rateio de Crédito"},
    {"84", "84-Emissão papeleta sem valor"},
    {"85", "85-Sem uso"},
    {"86", "86-Cadastro de reembolso de diferença"},
    {"87", "87-Relatório fluxo de pagto"},
    {"88", "88-Emissão Extrato mov. Carteira"},
    {"89", "89-Mensagem campo local de pagto"},
    {"90", "90-Cadastro Concessionária serv. Publ."},
    {"91", "91-Classif. Extrato Conta Corrente"},
    {"92", "92-Contabilidade especial"},
    {"93", "93-Realimentação pagto"},
    {"94", "94-Repasse de Créditos"},
    {"95", "95-Tarifa reg. pagto Banco Postal"},
    {"96", "96-Tarifa reg. Pagto outras mídias"},
    {"97", "97-Tarifa Reg/Pagto – Net Empresa"},
    {"98", "98-Tarifa título pago vencido"},
    {"99", "99-TR Tít. Baixado por decurso prazo"},
    {"100", "100-Arquivo Retorno Antecipado"},
    {"101", "101-Arq retorno Hora/Hora"},
    {"102", "102-TR. Agendamento Déb Aut"},
    {"103", "103-TR. Tentativa cons Déb Aut"},
    {"104", "104-TR Crédito on-line"},
    {"105", "105-TR. Agendamento rat. Crédito"},
    {"106", "106-TR Emissão aviso rateio"},
    {"107", "107-Extrato de protesto"},
    {"110", "110-Tarifa reg/pagto Bradesco Expresso"},
};

// The four codes combine two causes with two results: 81 and 82 are exhausted debit attempts, 83
// and 84 a cancellation by the payer; 81 and 84 leave the title written off, 82 and 83 leave it
// pending.
constexpr CodigoDescricao kDesagendamentoDebitoAutomatico[] = {
    {"81", "81-Tentativas esgotadas, baixado"},
    {"82", "82-Tentativas esgotadas, pendente"},
    {"83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo sacado e baixado, conforme negociação"},
};

// One row is enough to make a group, so TemMotivosRejeicaoComuns answers true for this type. Code
// 50, a postal code served by a correspondent bank, has its text in other tables; under this type
// it falls to "50 - Outros Motivos".
constexpr CodigoDescricao kEntradaRejeitaCEPIrregular[] = {
    {"48", "48-CEP invalido"},
};

// For a paid title the code tells the means of payment, 00 for cash and 15 for cheque, while 42
// reports that the split of the credit was not carried out. None of the three is an error in the
// payment itself.
constexpr CodigoDescricao kLiquidado[] = {
    {"00", "00-Titulo pago com dinheiro"},
    {"15", "15-Titulo pago com cheque"},
    {"42", "42-Rateio nao efetuado"},
};

// Separate from kLiquidado because the wording is shorter and there is no row for 42: that code
// gives the credit split text for toRetornoLiquidado and "42 - Outros Motivos" for this type.
constexpr CodigoDescricao kLiquidadoAposBaixaOuNaoRegistro[] = {
    {"00", "00-Pago com dinheiro"},
    {"15", "15-Pago com cheque"},
};

// Holds the same rows as kLiquidadoAposBaixaOuNaoRegistro, but each type has its own array, so a
// row added to one does not appear under the other.
constexpr CodigoDescricao kLiquidadoEmCartorio[] = {
    {"00", "00-Pago com dinheiro"},
    {"15", "15-Pago com cheque"},
};

// The payer's answer about the invoice: 78 disputes it, 116 accepts it. With three digits, 116 is
// matched by its row before the two-digit fallback text can come into play.
constexpr CodigoDescricao kOcorrenciasDoSacado[] = {
    {"78", "78-Sacado alega que faturamento e indevido"},
    {"116", "116-Sacado aceita/reconhece o faturamento"},
};

// An accepted entry can still carry a reason, so this table goes beyond 00. Code 67 says the
// automatic debit was scheduled; 68 to 73 and 75 say it was not, and why; 89 and 90 say that no
// e-mail went to the payer. Code 74 has a row only in kRegistroRecusado and gives the generic text
// here.
constexpr CodigoDescricao kRegistroConfirmado[] = {
    {"00", "00-Ocorrencia aceita"},
    {"01", "01-Codigo de banco inválido"},
    {"04", "04-Cod. movimentacao nao permitido p/ a carteira"},
    {"15", "15-Caracteristicas de Cobranca Imcompativeis"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"21", "21-Espécie do Título inválido"},
    {"24", "24-Data da emissão inválida"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido para protesto não permitido para título"},
    {"43", "43-Prazo para baixa e devolução inválido"},
    {"45", "45-Nome do Sacado inválido"},
    {"46", "46-Tipo/num. de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"48", "48-CEP invalido"},
    {"50", "50-CEP referente a Banco correspondente"},
    {"53", "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {"54", "54-Sacador/avalista não informado"},
    {"67", "67-Débito automático agendado"},
    {"68", "68-Débito não agendado - erro nos dados de remessa"},
    {"69", "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {"70", "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {"71", "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {"72", "72-Débito não agendado - Código de moeda diferente de R$"},
    {"73", "73-Débito não agendado - Data de vencimento inválida"},
    {"75", "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {"86", "86-Seu número do documento inválido"},
    {"89", "89-Email sacado nao enviado - Titulo com debito automatico"},
    {"90", "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
};

// The texts up to code 05 begin with their number, those from 07 on do not: code 5 yields
// "05-Codigo de Ocorrencia nao numerico", code 8 yields "Nosso numero invalido". Callers should
// therefore keep the numeric code themselves and not read it back from the text.
constexpr CodigoDescricao kRegistroRecusado[] = {
    {"02", "02-Codigo do registro detalhe invalido"},
    {"03", "03-Codigo da Ocorrencia Invalida"},
    {"04", "04-Codigo da Ocorrencia nao permitida para a carteira"},
    {"05", "05-Codigo de Ocorrencia nao numerico"},
    {"07", "Agencia\\Conta\\Digito invalido"},
    {"08", "Nosso numero invalido"},
    {"09", "Nosso numero duplicado"},
    {"10", "Carteira invalida"},
    {"13", "Idetificacao da emissao do boleto invalida"},
    {"16", "Data de vencimento invalida"},
    {"18", "Vencimento fora do prazo de operacao"},
    {"20", "Valor do titulo invalido"},
    {"21", "Especie do titulo invalida"},
    {"22", "Especie nao permitida para a carteira"},
    {"24", "Data de emissao invalida"},
    {"28", "Codigo de desconto invalido"},
    {"38", "Prazo para protesto invalido"},
    {"44", "Agencia cedente nao prevista"},
    {"45", "Nome cedente nao informado"},
    {"46", "Tipo/numero inscricao sacado invalido"},
    {"47", "Endereco sacado nao informado"},
    {"48", "CEP invalido"},
    {"50", "CEP irregular - Banco correspondente"},
    {"63", "Entrada para titulo ja cadastrado"},
    {"65", "Limite excedido"},
    {"66", "Numero autorizacao inexistente"},
    {"68", "Debito nao agendado - Erro nos dados da remessa"},
    {"69", "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {"70", "Debito nao agendado - Cedente nao autorizado pelo sacado"},
    {"71", "Debito nao agendado - Cedente nao participa de debito automatico"},
    {"72", "Debito nao agendado - Codigo de moeda diferente de R$"},
    {"73", "Debito nao agendado - Data de vencimento invalida"},
    {"74", "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {"75", "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
};

// Return occurrences of the standard layout (Banese, Banestes).
constexpr CodigoOcorrencia kOcorrenciasPadrao[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
    {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
};

// CNAB 240 tariffs and fees (Ailos, CrediSIS; Caixa SICOB the first eleven).
constexpr CodigoDescricao kTarifasPadrao240[] = {
    {"01", "01-Tarifa de Extrato de Posição"},
    {"02", "02-Tarifa de Manutenção de Título Vencido"},
    {"03", "03-Tarifa de Sustação"},
    {"04", "04-Tarifa de Protesto"},
    {"05", "05-Tarifa de Outras Instruções"},
    {"06", "06-Tarifa de Outras Ocorrências"},
    {"07", "07-Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "08-Custas de Protesto"},
    {"09", "09-Custas de Sustação de Protesto"},
    {"10", "10-Custas de Cartório Distribuidor"},
    {"11", "11-Custas de Edital"},
    {"12", "12-Tarifa Sobre Devolução de Título Vencido"},
    {"13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "14-Tarifa Sobre Reapresentação Automática"},
    {"15", "15-Tarifa Sobre Rateio de Crédito"},
    {"16", "16-Tarifa Sobre Informações Via Fax"},
    {"17", "17-Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// Ties each occurrence type to its table. A new reason table has no effect on the lookup until it
// gets a row here. Each type stands once; with a repeated type only the first row would be found,
// because GrupoDoTipo stops at the first match. The spans point at the arrays above without
// copying them, and those arrays last as long as the program. For example, occurrence 28 of the
// standard layout is toRetornoDebitoTarifas, which leads to kDebitoTarifas.
constexpr GrupoMotivosRejeicao kGrupos[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoOutrosDadosRejeitada},
    {toRetornoBaixadoInstAgencia, kBaixadoInstAgencia},
    {toRetornoBaixadoViaArquivo, kBaixadoViaArquivo},
    {toRetornoBaixaRejeitada, kBaixaRejeitada},
    {toRetornoComandoRecusado, kComandoRecusado},
    {toRetornoDebitoTarifas, kDebitoTarifas},
    {toRetornoDesagendamentoDebitoAutomatico, kDesagendamentoDebitoAutomatico},
    {toRetornoEntradaRejeitaCEPIrregular, kEntradaRejeitaCEPIrregular},
    {toRetornoLiquidado, kLiquidado},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidadoAposBaixaOuNaoRegistro},
    {toRetornoLiquidadoEmCartorio, kLiquidadoEmCartorio},
    {toRetornoOcorrenciasDoSacado, kOcorrenciasDoSacado},
    {toRetornoRegistroConfirmado, kRegistroConfirmado},
    {toRetornoRegistroRecusado, kRegistroRecusado},
};

} // namespace

// Linear search that serves both kGrupos and the tables a bank passes in. The result points into
// the array behind `grupos`, so it may be used only while that array exists; an array local to the
// caller must outlive the use of the pointer.
const GrupoMotivosRejeicao* GrupoDoTipo(std::span<const GrupoMotivosRejeicao> grupos, TDARoTipoOcorrencia tipo)
{
    // The loop variable has to stay a reference: its address is returned, and the address of a
    // copy would dangle once the function ends.
    for (const GrupoMotivosRejeicao& g : grupos)
        if (g.tipo == tipo)
            return &g;
    // A missing type is a normal outcome, also for an empty span, so callers must test the pointer
    // before reading `motivos`.
    return nullptr;
}

// Last resort of the lookup, also callable by banks that search tables of their own. It depends on
// the number alone, so two occurrence types with the same unknown code get the same text.
QString MotivoRejeicaoOutros(int codigo)
{
    // Code 7 becomes "07 - Outros Motivos" and 0 becomes "00 - Outros Motivos". The blanks around
    // the hyphen set this text apart from the table rows, which write "07-" without them.
    return PadLeft(QString::number(codigo), 2, u'0') + QStringLiteral(" - Outros Motivos");
}

// Looks at the type alone. True does not promise a specific text, since the code may have no row
// in the group, and a bank's own rows are not considered: MotivoRejeicaoComum can still find one
// of those for a type that gives false here.
bool TemMotivosRejeicaoComuns(TDARoTipoOcorrencia tipo) { return GrupoDoTipo(kGrupos, tipo) != nullptr; }

// Hands out a view of the constant table without copying; it stays valid for the whole run. The
// code sequence has gaps, for instance 10, 15, 16 and 18, so a caller must search by the code and
// not use it as an index, and must deal with a code that has no row.
std::span<const CodigoOcorrencia> OcorrenciasRetornoPadrao() { return kOcorrenciasPadrao; }

// The order of the rows matters to a caller that takes only the first eleven: they are exactly
// codes 01 to 11. A row inserted among them would push 11 out of that part.
std::span<const CodigoDescricao> MotivosTarifasPadrao240() { return kTarifasPadrao240; }

// Tries the sources from the most specific to the most general and returns at the first hit. With
// toRetornoLiquidado and code 15 and no own rows, it passes the first loop, finds kLiquidado and
// returns "15-Titulo pago com cheque"; an own row for that same pair would have been returned
// instead.
QString MotivoRejeicaoComum(TDARoTipoOcorrencia tipo, int codigo, std::span<const MotivoRejeicaoProprio> proprios)
{
    // Type and code must both match, and the first matching row wins if a pair is repeated. This
    // runs before the group search, so a bank can also add reasons for a type that kGrupos does
    // not have. A matching row is returned as it is, even with an empty text. The length is passed
    // in bytes because a string_view need not end in a null character, and accented letters take
    // more than one byte in UTF-8.
    for (const MotivoRejeicaoProprio& p : proprios)
        if (p.tipo == tipo && p.codigo == codigo)
            return QString::fromUtf8(p.texto.data(), qsizetype(p.texto.size()));
    // A type without a group skips this block and goes straight to the generic text.
    if (const GrupoMotivosRejeicao* g = GrupoDoTipo(kGrupos, tipo)) {
        const QString texto = DescricaoDoCodigo(g->motivos, codigo);
        // An empty text means the group has no row for this code. It must not be returned, or the
        // caller would get a blank reason in place of the numbered generic one.
        if (!texto.isEmpty())
            return texto;
    }
    // Reached in two ways: the type has no group, or its group lacks the code. For
    // toRetornoLiquidado with code 99 the group exists but has no such row, so the result is "99 -
    // Outros Motivos".
    return MotivoRejeicaoOutros(codigo);
}

} // namespace orlavo
