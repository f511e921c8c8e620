// Bradesco rejection-reason texts, grouped by the occurrence they come with.
// Within a group a reason is compared as a whole number ("8" and "08" are the
// same reason); the PIX reasons P1 to P8 are compared as text.
#include "slips/banks/DARoBancoBradesco.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"

#include <span>

namespace orlavo::BradescoTabelas {

namespace {

// Shared by three occurrence types: abatement granted, abatement cancelled and due date changed.
// The single row is matched as text, so a numeric reason with these occurrences goes to the
// fallback: "08" gives "08 - Outros Motivos". P8 has a different wording in kRegistroConfirmado,
// which is why the two rows are kept apart.
constexpr CodigoDescricao kAlteracaoPix[] = {
    {"P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
};

// Comes with return code 30 in both layouts. A reason has a meaning only inside its group: 15 is
// an incompatible collection here, an excluded title in kBaixadoInstAgencia and a cheque payment
// in kLiquidado. Merging groups or borrowing rows between them would change the texts. A number
// missing from this list, such as 02, is not looked up in another group and gives "02 - Outros
// Motivos".
constexpr CodigoDescricao kAlteracaoOutrosDadosRejeitada[] = {
    {"01", "01-Código do Banco inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código da ocorrência não numérico"},
    {"08", "08-Nosso número inválido"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior à data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"24", "24-Data de emissão inválida"},
    {"26", "26-Código de juros de mora inválido"},
    {"27", "27-Valor ou taxa de juros de mora inválido"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior ou igual ao valor do título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto - já existe desconto anterior"},
    {"32", "32-Valor do IOF inválido"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior ou igual ao valor do título"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o título"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"46", "46-Tipo ou número de inscrição do pagador inválido"},
    {"48", "48-CEP inválido"},
    {"53", "53-Tipo ou número de inscrição do sacador avalista inválido"},
    {"54", "54-Sacador avalista não informado"},
    {"57", "57-Código da multa inválido"},
    {"58", "58-Data da multa inválida"},
    {"60", "60-Movimento para título não cadastrado"},
    {"79", "79-Data de juros de mora inválida"},
    {"80", "80-Data do desconto inválida"},
    {"85", "85-Título com pagamento vinculado"},
    {"88", "88-E-mail do pagador não lido no prazo de 5 dias"},
    {"91", "91-E-mail do pagador não recebido"},
};

// Goes with return code 10 of the CNAB 400 table; the CNAB 240 table has no code for this
// occurrence. Reason 00 is a real row, matched as the number zero, so "0" and "00" both find it.
constexpr CodigoDescricao kBaixadoInstAgencia[] = {
    {"00", "00-Baixado conforme instruções da agência"},
    {"14", "14-Título protestado"},
    {"15", "15-Título excluído"},
    {"16", "16-Título baixado pelo banco por decurso de prazo"},
    {"20", "20-Título baixado e transferido para desconto"},
};

// Goes with return code 9 of both layouts. Reason 10 here says that the client ordered the
// write-off, while the same 10 in kBaixaRejeitada is an invalid wallet. Reason 14, known to
// kBaixadoInstAgencia, is not known here and gives "14 - Outros Motivos".
constexpr CodigoDescricao kBaixadoViaArquivo[] = {
    {"00", "00-Ocorrência aceita"},
    {"10", "10=Baixa comandada pelo cliente"},
};

// Belongs to return code 27 of CNAB 400. In CNAB 240 the code 27 is a different occurrence and
// does not lead to this group. Reason 15 names the combination of wallet, branch, account and
// number, a narrower text than the 15 of kComandoRecusado.
constexpr CodigoDescricao kBaixaRejeitada[] = {
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"07", "07-Agência, conta ou dígito inválido"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Carteira, agência, conta e nosso número incompatíveis"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"60", "60-Movimento para título não cadastrado"},
    {"77", "77-Transferência para desconto não permitida para a carteira"},
    {"85", "85-Título com pagamento vinculado"},
};

// Serves both layouts although the return codes differ: 26 in CNAB 240 and 32 in CNAB 400 convert
// to the same type. With either of them reason "94" gives "94-Título penalizado", and "95", which
// has no row, gives "95 - Outros Motivos".
constexpr CodigoDescricao kComandoRecusado[] = {
    {"01", "01-Código do Banco inválido"},
    {"02", "02-Código do registro detalhe inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código de ocorrência não numérico"},
    {"07", "07-Agência, conta ou dígito inválido"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior à data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"20", "20-Valor do título inválido"},
    {"21", "21-Espécie do título inválida"},
    {"22", "22-Espécie não permitida para a carteira"},
    {"24", "24-Data de emissão inválida"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior ou igual ao valor do título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto - já existe desconto anterior"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior ou igual ao valor do título"},
    {"36", "36-Concessão de abatimento - já existe abatimento anterior"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o título"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"41", "41-Pedido de cancelamento ou sustação para título sem instrução de protesto"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"45", "45-Nome do pagador não informado"},
    {"46", "46-Tipo ou número de inscrição do pagador inválido"},
    {"47", "47-Endereço do pagador não informado"},
    {"48", "48-CEP inválido"},
    {"50", "50-CEP referente a um banco correspondente"},
    {"53", "53-Tipo de inscrição do sacador avalista inválido"},
    {"60", "60-Movimento para título não cadastrado"},
    {"85", "85-Título com pagamento vinculado"},
    {"86", "86-Seu número inválido"},
    {"94", "94-Título penalizado"},
};

// Goes with return code 28 of both layouts. The reasons name the fee that was charged, not a
// refusal, so a caller should not treat a text from this group as an error. The numbering has
// gaps, and a code in a gap takes the fallback: "07" gives "07 - Outros Motivos". Rows from 100 up
// need no special handling because the comparison is between integers.
constexpr CodigoDescricao kDebitoTarifas[] = {
    {"02", "02-Tarifa de permanência de título cadastrado"},
    {"03", "03-Tarifa de sustação ou exclusão de negativação"},
    {"04", "04-Tarifa de protesto"},
    {"05", "05-Tarifa de outras instruções"},
    {"06", "06-Tarifa de outras ocorrências"},
    {"08", "08-Custas de protesto"},
    {"12", "12-Tarifa de registro"},
    {"13", "13-Tarifa de título pago no Bradesco"},
    {"14", "14-Tarifa de título pago em compensação"},
    {"15", "15-Tarifa de título baixado não pago"},
    {"16", "16-Tarifa de alteração de vencimento"},
    {"17", "17-Tarifa de concessão de abatimento"},
    {"18", "18-Tarifa de cancelamento de abatimento"},
    {"19", "19-Tarifa de concessão de desconto"},
    {"20", "20-Tarifa de cancelamento de desconto"},
    {"21", "21-Tarifa de título pago por terminal de consulta"},
    {"22", "22-Tarifa de título pago pela internet"},
    {"23", "23-Tarifa de título pago em terminal gerencial de serviços"},
    {"24", "24-Tarifa de título pago no Pague Contas"},
    {"25", "25-Tarifa de título pago pelo telefone"},
    {"26", "26-Tarifa de título com débito de postagem"},
    {"27", "27-Tarifa de impressão de títulos pendentes"},
    {"28", "28-Tarifa de título pago no Bradesco Dia e Noite"},
    {"29", "29-Tarifa de título pago em terminal multifunção"},
    {"30", "30-Impressão de títulos baixados"},
    {"31", "31-Impressão de títulos pagos"},
    {"32", "32-Tarifa de título pago pelo Pagfor"},
    {"33", "33-Tarifa de registro ou pagamento no guichê de caixa"},
    {"34", "34-Tarifa de título pago na retaguarda"},
    {"35", "35-Tarifa de título pago em subcentro"},
    {"36", "36-Tarifa de título pago com cartão de crédito"},
    {"37", "37-Tarifa de título pago em compensação eletrônica"},
    {"38", "38-Tarifa de título baixado por pagamento em cartório"},
    {"39", "39-Tarifa de título baixado por acerto do banco"},
    {"40", "40-Baixa de registro em duplicidade"},
    {"41", "41-Tarifa de título baixado por decurso de prazo"},
    {"42", "42-Tarifa de título baixado judicialmente"},
    {"43", "43-Tarifa de título baixado via remessa"},
    {"44", "44-Tarifa de título baixado por rastreamento"},
    {"45", "45-Tarifa de título baixado conforme pedido"},
    {"46", "46-Tarifa de título baixado protestado"},
    {"47", "47-Tarifa de título baixado para devolução"},
    {"48", "48-Tarifa de título baixado franco de pagamento"},
    {"49", "49-Tarifa de título baixado sustado e retirado do cartório"},
    {"50", "50-Tarifa de título baixado sustado sem remessa ao cartório"},
    {"51", "51-Tarifa de título transferido para desconto"},
    {"52", "52-Cobrança de baixa manual"},
    {"53", "53-Baixa por acerto do cliente"},
    {"54", "54-Tarifa de baixa por contabilidade"},
    {"55", "55-Tarifa de tentativa de débito automático"},
    {"56", "56-Tarifa de crédito on-line"},
    {"57", "57-Tarifa de registro ou pagamento no Bradesco Expresso"},
    {"58", "58-Tarifa de emissão de papeleta"},
    {"59", "59-Tarifa de fornecimento de papeleta semipreenchida"},
    {"60", "60-Acondicionador de papeletas"},
    {"61", "61-Acondicionador de papeletas personalizado"},
    {"62", "62-Papeleta em formulário branco"},
    {"63", "63-Formulário A4 serrilhado"},
    {"64", "64-Fornecimento de software de transmissão"},
    {"65", "65-Fornecimento de software de consulta"},
    {"66", "66-Fornecimento de microcomputador completo"},
    {"67", "67-Fornecimento de modem"},
    {"68", "68-Fornecimento de máquinas óticas"},
    {"69", "69-Fornecimento de impressoras"},
    {"70", "70-Reativação de título"},
    {"71", "71-Alteração de produto negociado"},
    {"72", "72-Tarifa de emissão de contra-recibo"},
    {"73", "73-Tarifa de emissão de segunda via de papeleta"},
    {"74", "74-Tarifa de regravação de arquivo de retorno"},
    {"75", "75-Arquivo mensal de títulos a vencer"},
    {"76", "76-Listagem auxiliar de crédito"},
    {"77", "77-Tarifa de cadastro de cartela de instrução permanente"},
    {"78", "78-Canalização de crédito"},
    {"79", "79-Cadastro de mensagem fixa"},
    {"80", "80-Tarifa de reapresentação automática de título"},
    {"81", "81-Tarifa de registro de título com débito automático"},
    {"82", "82-Tarifa de rateio de crédito"},
    {"83", "83-Impressão de papeleta sem valor"},
    {"84", "84-Tarifa de serviço de cobrança"},
    {"85", "85-Tarifa de ativação do DDA"},
    {"86", "86-Tarifa de título do DDA"},
    {"87", "87-Tarifa de pagamento parcial"},
    {"88", "88-Tarifa de alteração de dados do pagador"},
    {"89", "89-Tarifa de envio de e-mail ao pagador"},
    {"90", "90-Tarifa de envio de SMS ao pagador"},
    {"91", "91-Tarifa de alteração de outros dados"},
    {"92", "92-Tarifa de negativação"},
    {"93", "93-Tarifa de exclusão de negativação"},
    {"94", "94-Tarifa de sustação de negativação"},
    {"95", "95-Tarifa de consulta de títulos"},
    {"96", "96-Tarifa de impressão de boleto pelo banco"},
    {"97", "97-Tarifa de postagem de boleto"},
    {"98", "98-Tarifa de alteração de prazo limite de recebimento"},
    {"99", "99-Tarifa de dispensa de prazo limite de recebimento"},
    {"100", "100-Tarifa de alteração do seu número"},
    {"101", "101-Tarifa de alteração do controle do participante"},
    {"102", "102-Tarifa de alteração do sacador avalista"},
    {"103", "103-Tarifa de protesto para fins falimentares"},
    {"104", "104-Tarifa de transferência de carteira"},
    {"105", "105-Tarifa de registro de QR Code PIX"},
    {"106", "106-Tarifa de liquidação por PIX"},
    {"107", "107-Tarifa de alteração de QR Code PIX"},
    {"110", "110-Tarifa de outros serviços de cobrança"},
};

// Goes with return code 35 of both layouts. The reason also tells what became of the title: 81 and
// 84 mean it was written off, 82 and 83 that it is still pending. In kDebitoTarifas the same four
// numbers are fees.
constexpr CodigoDescricao kDesagendamentoDebitoAutomatico[] = {
    {"81", "81-Tentativas esgotadas, título baixado"},
    {"82", "82-Tentativas esgotadas, título pendente"},
    {"83", "83-Cancelado pelo pagador e mantido pendente conforme negociação"},
    {"84", "84-Cancelado pelo pagador e baixado conforme negociação"},
};

// Goes with return code 24 of CNAB 400; in CNAB 240 that code is a withdrawal from the notary's
// office. One reason is known, so "50", which has a row in kRegistroConfirmado, still gives "50 -
// Outros Motivos" here.
constexpr CodigoDescricao kEntradaRejeitaCEPIrregular[] = {
    {"48", "48-CEP inválido"},
};

// Reached from return codes 6 and 66, which both convert to toRetornoLiquidado. Row 42 is the sole
// difference from kLiquidadoDinheiroOuCheque, so the two arrays cannot be merged without giving
// that text to the other payment occurrences.
constexpr CodigoDescricao kLiquidado[] = {
    {"00", "00-Titulo pago com dinheiro"},
    {"15", "15-Titulo pago com cheque"},
    {"42", "42-Rateio não efetuado"},
};

// Shared by payment after write-off (return code 17) and payment at the notary's office (code 15
// of CNAB 400). For these, "42" gives "42 - Outros Motivos".
constexpr CodigoDescricao kLiquidadoDinheiroOuCheque[] = {
    {"00", "00-Titulo pago com dinheiro"},
    {"15", "15-Titulo pago com cheque"},
};

// Goes with return code 29 of both layouts. 116 is the highest number in these tables. A new row
// must stay away from 999, which the lookup uses for a reason that is not a number.
constexpr CodigoDescricao kOcorrenciasDoSacado[] = {
    {"78", "78-Pagador alega que o faturamento é indevido"},
    {"116", "116-Pagador aceita e reconhece o faturamento"},
};

// A confirmed entry can still carry reasons, for example 76 for a payer enrolled in DDA or 68 for
// a debit that was not scheduled, so a text from here does not mean that the title was refused.
// The group mixes both kinds of row: "76" is matched as a number, "P2" as text. "P9" is neither
// and gives "P9 - Outros Motivos".
constexpr CodigoDescricao kRegistroConfirmado[] = {
    {"00", "00-Ocorrência aceita"},
    {"01", "01-Código do Banco inválido"},
    {"04", "04-Código do movimento não permitido para a carteira"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"17", "17-Data de vencimento anterior à data de emissão"},
    {"21", "21-Espécie do título inválida"},
    {"24", "24-Data de emissão inválida"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o título"},
    {"43", "43-Prazo para baixa e devolução inválido"},
    {"45", "45-Nome do pagador inválido"},
    {"46", "46-Tipo ou número de inscrição do pagador inválido"},
    {"47", "47-Endereço do pagador não informado"},
    {"48", "48-CEP inválido"},
    {"50", "50-CEP referente a um banco correspondente"},
    {"53", "53-Número de inscrição do sacador avalista inválido"},
    {"54", "54-Sacador avalista não informado"},
    {"67", "67-Débito automático agendado"},
    {"68", "68-Débito não agendado - erro nos dados da remessa"},
    {"69", "69-Débito não agendado - pagador não consta do cadastro de autorizante"},
    {"70", "70-Débito não agendado - beneficiário não autorizado pelo pagador"},
    {"71", "71-Débito não agendado - beneficiário não participa do débito automático"},
    {"72", "72-Débito não agendado - moeda diferente de real"},
    {"73", "73-Débito não agendado - data de vencimento inválida"},
    {"75", "75-Débito não agendado - tipo do número de inscrição do debitado inválido"},
    {"76", "76-Pagador eletrônico DDA"},
    {"86", "86-Seu número do documento inválido"},
    {"89", "89-E-mail do pagador não enviado - título com débito automático"},
    {"90", "90-E-mail do pagador não enviado - título de cobrança sem registro"},
    {"P1", "P1-Registrado com QR CODE PIX"},
    {"P2", "P2-Registrado sem QR CODE PIX"},
    {"P3", "P3-Chave PIX inválida"},
    {"P4", "P4-Chave PIX sem cadastro no diretório de identificadores"},
    {"P5", "P5-Chave PIX não pertence ao beneficiário"},
    {"P6", "P6-Identificador da transação (TXID) em duplicidade"},
    {"P7", "P7-Identificador da transação (TXID) inválido"},
    {"P8",
     "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor"},
};

// These texts carry no code in front, except the quoted row of code 03.
constexpr CodigoDescricao kRegistroRecusado[] = {
    {"02", "Codigo do registro detalhe invalido"},
    {"03", "03-Codigo da Ocorrencia Invalida"},
    {"04", "Codigo de ocorrencia nao permitida para a carteira"},
    {"05", "Codigo de ocorrencia nao numerico"},
    {"07", "Agencia/conta/digito invalido"},
    {"08", "Nosso numero invalido"},
    {"09", "Nosso numero duplicado"},
    {"10", "Carteira invalida"},
    {"13", "Identificacao da emissao do bloqueto invalida"},
    {"16", "Data de vencimento invalida"},
    {"18", "Vencimento fora do prazo de operacao"},
    {"20", "Valor do titulo invalido"},
    {"21", "Especie do titulo invalida"},
    {"22", "Especie nao permitida para a carteira"},
    {"24", "Data de emissao invalida"},
    {"28", "Codigo do desconto invalido"},
    {"38", "Prazo para protesto invalido"},
    {"44", "Agencia do beneficiario nao prevista"},
    {"45", "Nome do pagador nao informado"},
    {"46", "Tipo/numero de inscricao do pagador invalido"},
    {"47", "Endereco do pagador nao informado"},
    {"48", "CEP invalido"},
    {"50", "CEP irregular - banco correspondente"},
    {"63", "Entrada para titulo ja cadastrado"},
    {"65", "Limite excedido"},
    {"66", "Numero de autorizacao inexistente"},
    {"68", "Debito nao agendado - erro nos dados da remessa"},
    {"69", "Debito nao agendado - pagador nao consta do cadastro de autorizante"},
    {"70", "Debito nao agendado - beneficiario nao autorizado pelo pagador"},
    {"71", "Debito nao agendado - beneficiario nao participa do debito automatico"},
    {"72", "Debito nao agendado - moeda diferente de real"},
    {"73", "Debito nao agendado - data de vencimento invalida"},
    {"74", "Debito nao agendado - titulo nao registrado conforme pedido"},
    {"75", "Debito nao agendado - tipo do numero de inscricao do debitado invalido"},
};

// Chooses the reason group of an occurrence. The span points into the constant arrays above, which
// live as long as the program, so the result can be kept without copying. The layout is not an
// argument: by this point its code has already been turned into a type, and the type alone selects
// the group.
std::span<const CodigoDescricao> Grupo(TDARoTipoOcorrencia tipo)
{
    // A new array has no effect until its occurrence type gets a case here.
    switch (tipo) {
    case toRetornoAbatimentoCancelado:
    case toRetornoAbatimentoConcedido:
    // The three labels fall through to one array on purpose: these occurrences know the same
    // single PIX reason.
    case toRetornoVencimentoAlterado: return kAlteracaoPix;
    case toRetornoAlteracaoOutrosDadosRejeitada: return kAlteracaoOutrosDadosRejeitada;
    case toRetornoBaixadoInstAgencia: return kBaixadoInstAgencia;
    case toRetornoBaixadoViaArquivo: return kBaixadoViaArquivo;
    case toRetornoBaixaRejeitada: return kBaixaRejeitada;
    case toRetornoComandoRecusado: return kComandoRecusado;
    case toRetornoDebitoTarifas: return kDebitoTarifas;
    case toRetornoDesagendamentoDebitoAutomatico: return kDesagendamentoDebitoAutomatico;
    case toRetornoEntradaRejeitaCEPIrregular: return kEntradaRejeitaCEPIrregular;
    case toRetornoLiquidado: return kLiquidado;
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    // Two payment occurrences share the short list; toRetornoLiquidado has its own because of
    // reason 42.
    case toRetornoLiquidadoEmCartorio: return kLiquidadoDinheiroOuCheque;
    case toRetornoOcorrenciasDoSacado: return kOcorrenciasDoSacado;
    case toRetornoRegistroConfirmado: return kRegistroConfirmado;
    case toRetornoRegistroRecusado: return kRegistroRecusado;
    // An empty span makes the lookup find nothing, so a type without a group still gets a readable
    // fallback text instead of an error.
    default: return {};
    }
}

// Decides between the text lookup and the numeric one. The match is exact: "P1" to "P8" pass,
// while "p1", "P0", "P9" and "P10" do not and go down the numeric path.
bool EhMotivoPix(const QString& codigo)
{
    // The size test comes first because at() requires a valid index; with an empty or
    // one-character reason the later tests are not evaluated. The digits are consecutive
    // characters, so two comparisons cover 1 to 8.
    return codigo.size() == 2 && codigo.at(0) == u'P' && codigo.at(1) >= u'1' && codigo.at(1) <= u'8';
}

} // namespace

// Turns an occurrence type and its reason into text in three steps: prepare the fallback, pick the
// group, then search it as text or as a number. A reason is looked up one at a time, so a return
// line holding several must be split by the caller.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& codMotivo)
{
    // Built from the reason exactly as read, without padding: an unknown "7" gives "7 - Outros
    // Motivos". The fallback has spaces around the hyphen, which the table texts that begin with a
    // code do not.
    const QString outros = codMotivo + QStringLiteral(" - Outros Motivos");
    const std::span<const CodigoDescricao> grupo = Grupo(tipo);
    // PIX reasons must leave before the numeric conversion. "P1" is not a number and would turn
    // into 999, losing its row in kRegistroConfirmado.
    if (EhMotivoPix(codMotivo))
        return DescricaoDoCodigo(grupo, QStringView(codMotivo), outros);
    // A code that is not a number matches no numeric row.
    const int codigo = StrToIntDef(codMotivo, 999);
    return DescricaoDoCodigo(grupo, codigo, outros);
}

} // namespace orlavo::BradescoTabelas
