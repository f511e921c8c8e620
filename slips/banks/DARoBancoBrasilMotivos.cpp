// Banco do Brasil reason texts: the rejection, settlement, write-off, tariff
// and negativation reasons that go with a return occurrence, per layout and
// occurrence group. A code outside its group's list has no text; an occurrence
// outside every group gets the code followed by " - Outros Motivos".
#include "slips/banks/DARoBancoBrasil.h"

#include "slips/model/DARoRegistro.h"

#include <initializer_list>
#include <span>

namespace orlavo::BrasilTabelas {

namespace {

// ---- CNAB 400 ----

constexpr CodigoDescricao kLiquidacao400[] = {
    {"01", "01-Liquidação normal"},
    {"02", "02-Liquidação parcial"},
    {"03", "03-Liquidação por saldo"},
    {"04", "04-Liquidação com cheque a compensar"},
    {"05", "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {"07", "07-Liquidação na apresentação"},
    {"09", "09-Liquidação em cartório"},
};

// Rejection reasons of the CNAB 400 layout. The numbering has gaps, for instance 78 and 79, and a
// code in a gap gets no text rather than the generic one. The numbers are unrelated to
// kRegistroRecusado240: 09 is an invalid due date here and a duplicated nosso número there, so
// entries cannot be copied between the two tables.
constexpr CodigoDescricao kComandoRecusado400[] = {
    {"01", "01-Identificação inválida"},
    {"02", "02-Variação da carteira inválida"},
    {"03", "03-Valor dos juros por um dia inválido"},
    {"04", "04-Valor do desconto inválido"},
    {"05", "05-Espécie de título inválida para a carteira"},
    {"06", "06-Espécie de valor variável inválida"},
    {"07", "07-Prefixo da agência usuária inválido"},
    {"08", "08-Valor do título/apólice inválido"},
    {"09", "09-Data de vencimento inválida"},
    {"10", "10-Fora do prazo"},
    {"11", "11-Inexistência de margem para desconto"},
    {"12", "12-O banco não tem agência na praça do sacado"},
    {"13", "13-Razões cadastrais"},
    {"14", "14-Sacado interligado com o sacador"},
    {"15", "15-Título sacado contra órgão do poder público"},
    {"16", "16-Título preenchido de forma irregular"},
    {"17", "17-Título rasurado"},
    {"18", "18-Endereço do sacado não localizado ou incompleto"},
    {"19", "19-Código do cedente inválido"},
    {"20", "20-Nome/endereço do cliente não informado"},
    {"21", "21-Entrada em cartório"},
    {"22", "22-Título já baixado ou liquidado"},
    {"23", "23-Título já protestado"},
    {"24", "24-Data do desconto inválida"},
    {"25", "25-Título sem instrução de protesto"},
    {"26", "26-Prazo de protesto inválido"},
    {"27", "27-Título não localizado no banco"},
    {"28", "28-Número do documento inválido"},
    {"29", "29-Data de emissão do título inválida"},
    {"30", "30-Carteira e variação não conferem com o convênio"},
    {"31", "31-Carteira de cobrança não permitida para o convênio"},
    {"32", "32-Tipo de cobrança inválido"},
    {"33", "33-Valor de abatimento inválido"},
    {"34", "34-Valor de abatimento maior ou igual ao valor do título"},
    {"35", "35-Valor do IOF inválido"},
    {"36", "36-Nome do sacado inválido"},
    {"37", "37-CPF/CNPJ do sacado inválido"},
    {"38", "38-CEP do sacado inválido"},
    {"39", "39-Cidade do sacado inválida"},
    {"40", "40-UF do sacado inválida"},
    {"41", "41-Dados do sacador/avalista inválidos"},
    {"42", "42-Nosso número já existente"},
    {"43", "43-Nosso número fora da faixa do convênio"},
    {"44", "44-Código de comando inválido"},
    {"45", "45-Comando não permitido para a carteira"},
    {"46", "46-Título não permite alteração de vencimento"},
    {"47", "47-Novo vencimento igual ao anterior"},
    {"48", "48-Título com pedido de baixa em andamento"},
    {"49", "49-Abatimento não cadastrado para cancelamento"},
    {"50", "50-Desconto não cadastrado para cancelamento"},
    {"51", "51-Juros de mora já dispensados"},
    {"52", "52-Título não tem juros de mora a dispensar"},
    {"53", "53-Comando de protesto para título vencido há mais de 30 dias"},
    {"54", "54-Sustação de protesto não permitida"},
    {"55", "55-Título em cartório, comando não permitido"},
    {"56", "56-Aceite inválido"},
    {"57", "57-Data de emissão posterior ao vencimento"},
    {"58", "58-Prazo limite de recebimento inválido"},
    {"59", "59-Percentual ou valor da multa inválido"},
    {"60", "60-Data da multa inválida"},
    {"61", "61-Indexador inválido"},
    {"62", "62-Título vendor sem contrato"},
    {"63", "63-DV do nosso número inválido"},
    {"64", "64-Número do controle do participante já informado"},
    {"65", "65-Convênio bloqueado ou encerrado"},
    {"66", "66-Agência/conta do cedente inválida"},
    {"67", "67-Título com negativação em andamento"},
    {"68", "68-Quantidade de dias para negativação inválida"},
    {"69", "69-Órgão negativador inválido"},
    {"70", "70-Título em cobrança descontada, comando não permitido"},
    {"71", "71-Título vinculado, comando não permitido"},
    {"72", "72-Tipo de cobrança não permite alteração"},
    {"73", "73–Numero do controle do participante inválido"},
    {"74", "74-Data de desconto posterior ao vencimento"},
    {"75", "75-Valor do desconto maior ou igual ao valor do título"},
    {"76", "76-Título com valor acima do limite da carteira"},
    {"77", "77-Registro em duplicidade no arquivo"},
    {"80", "80-Nosso número inválido"},
    {"81", "81-Data para concessão de desconto inválida"},
    {"82", "82-CEP do sacado não encontrado"},
    {"83", "83-Nome do sacado contém caracteres inválidos"},
    {"84", "84-Título recusado pela análise de crédito"},
    {"99", "99-Outros motivos"},
};

// Answers to a request to remove a negativation, used by both layouts. The codes overlap with
// kInclusaoNegativacao but mean other things: 02 is a completed removal here and a completed
// inclusion there. The occurrence type alone decides which table is read.
constexpr CodigoDescricao kExclusaoNegativacao[] = {
    {"01", "01-Exclusão cancelada"},
    {"02", "02-Exclusão efetuada"},
    {"03", "03-Exclusão recusada - título não negativado"},
    {"04", "04-Exclusão recusada - título já excluído"},
    {"05", "05-Exclusão recusada - negativação em andamento"},
    {"06", "06-Exclusão recusada - dados do sacado divergentes"},
    {"07", "07-Exclusão recusada - órgão negativador indisponível"},
    {"08", "08-Exclusão recusada - prazo de exclusão expirado"},
    {"15", "09-Exclusão negativação recusada - motivos diversos"},
};

// Answers to a request to register a negativation, used by both layouts. The codes run from 01 to
// 15 without a gap, so within that range a text is always found.
constexpr CodigoDescricao kInclusaoNegativacao[] = {
    {"01", "01-Negativação aceita no BB"},
    {"02", "02-Negativação efetuada no órgão negativador"},
    {"03", "03-Negativação recusada - CPF/CNPJ do sacado inválido"},
    {"04", "04-Negativação recusada - endereço do sacado incompleto"},
    {"05", "05-Negativação recusada - CEP do sacado inválido"},
    {"06", "06-Negativação recusada - título vencido há menos dias que o prazo"},
    {"07", "07-Negativação recusada - título já negativado"},
    {"08", "08-Negativação recusada - espécie de título não permitida"},
    {"09", "09-Negativação recusada - valor do título abaixo do mínimo"},
    {"10", "10-Negativação recusada - título em cartório ou protestado"},
    {"11", "11-Negativação recusada - sacado órgão do poder público"},
    {"12", "12-Negativação recusada - convênio sem permissão"},
    {"13", "13-Negativação recusada - órgão negativador inválido"},
    {"14", "14-Negativação recusada - nome do sacado inválido"},
    {"15", "15-Negativação recusada - motivos diversos"},
};

// Read for a change of collection type and for a title paid by cheque, in CNAB 400 only. Code 00
// is a real entry, so a reason of zero must not be treated as "no reason" before the lookup.
constexpr CodigoDescricao kTipoCobranca400[] = {
    {"00", "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {"52", "52-Reembolso de título vendor ou descontado"},
};

// ---- CNAB 240, first pass ----

constexpr CodigoDescricao kLiquidacao240[] = {
    {"01", "01-Por saldo"},
    {"02", "02-Por conta"},
    {"03", "03-No próprio banco"},
    {"04", "04-Compensação eletrônica"},
    {"05", "05-Compensação convencional"},
    {"06", "06-Por meio eletrônico"},
    {"07", "07-Após feriado local"},
    {"08", "08-Em cartório"},
    {"09", "09-Comandada pelo banco"},
    {"10", "10-Comandada pelo cliente por arquivo"},
    {"11", "11-Comandada pelo cliente on-line"},
    {"12", "12-Decurso de prazo - comandada pelo cliente"},
    {"13", "13-Decurso de prazo - comandada pelo banco"},
    {"30", "30-Liquidação no Guichê de Caixa em cheque"},
    {"99", "99-Liquidado por agendamento"},
};

// Tariff reasons, read only by Motivo240 for toRetornoDebitoTarifas. In the 400 layout the same
// occurrence has no table and gets the generic text.
constexpr CodigoDescricao kTarifas240[] = {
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
    {"16", "16-Tarifa Sobre Informações via Fax"},
    {"17", "17-Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "19-Tarifa Sobre Arquivo Mensal (em Ser)"},
    {"20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// Rejection reasons of the CNAB 240 layout. The list goes past two digits: 101 to 109 are valid
// codes, so a caller must pass the whole number and not just its last two digits. The texts of
// those entries do not repeat the code, unlike the ones before them, so the number is not visible
// in the result.
constexpr CodigoDescricao kRegistroRecusado240[] = {
    {"01", "01-Codigo do banco invalido"},
    {"02", "02-Codigo do registro detalhe invalido"},
    {"03", "03-Codigo do segmento invalido"},
    {"04", "04-Codigo de movimento nao permitido para carteira"},
    {"05", "05-Codigo de movimento invalido"},
    {"06", "06-Tipo/numero de inscricao do cedente invalidos"},
    {"07", "07-Agencia/conta/DV invalido"},
    {"08", "08-Nosso numero invalido"},
    {"09", "09-Nosso numero duplicado"},
    {"10", "10-Carteira invalida"},
    {"11", "11-Forma de cadastramento do titulo invalida"},
    {"12", "12-Tipo de documento invalido"},
    {"13", "13-Identificacao da emissao do bloqueto invalida"},
    {"14", "14-Identificacao da distribuicao do bloqueto invalida"},
    {"15", "15-Caracteristicas da cobranca incompativeis"},
    {"16", "16-Data de vencimento invalida"},
    {"17", "17-Data de vencimento anterior a data de emissao"},
    {"18", "18-Vencimento fora do prazo de operacao"},
    {"19", "19-Titulo a cargo de bancos correspondentes com vencimento inferior a xx dias"},
    {"20", "20-Valor do titulo invalido"},
    {"21", "21-Especie do titulo invalida"},
    {"22", "22-Especie do titulo nao permitida para a carteira"},
    {"23", "23-Aceite invalido"},
    {"24", "24-Data da emissao invalida"},
    {"25", "25-Data da emissao posterior a data de entrada"},
    {"26", "26-Codigo de juros de mora invalido"},
    {"27", "27-Valor/taxa de juros de mora invalido"},
    {"28", "28-Codigo do desconto invalido"},
    {"29", "29-Valor do desconto maior ou igual ao valor do titulo"},
    {"30", "30-Desconto a conceder nao confere"},
    {"31", "31-Concessao de desconto - ja existe desconto anterior"},
    {"32", "32-Valor do IOF invalido"},
    {"33", "33-Valor do abatimento invalido"},
    {"34", "34-Valor do abatimento maior ou igual ao valor do titulo"},
    {"35", "35-Abatimento a conceder nao confere"},
    {"36", "36-Concessao de abatimento - ja existe abatimento anterior"},
    {"37", "37-Codigo para protesto invalido"},
    {"38", "38-Prazo para protesto invalido"},
    {"39", "39-Pedido de protesto nao permitido para o titulo"},
    {"40", "40-Titulo com ordem de protesto emitida"},
    {"41", "41-Pedido de cancelamento/sustacao para titulo sem instrucao de protesto"},
    {"42", "42-Codigo para baixa/devolucao invalido"},
    {"43", "43-Prazo para baixa/devolucao invalido"},
    {"44", "44-Codigo da moeda invalido"},
    {"45", "45-Nome do sacado nao informado"},
    {"46", "46-Tipo/numero de inscricao do sacado invalidos"},
    {"47", "47-Endereco do sacado nao informado"},
    {"48", "48-CEP invalido"},
    {"49", "49-CEP sem praca de cobranca (nao localizado)"},
    {"50", "50-CEP referente a um banco correspondente"},
    {"51", "51-CEP incompativel com a unidade da federacao"},
    {"52", "52-Unidade da federacao invalida"},
    {"53", "53-Tipo/numero de inscricao do sacador/avalista invalidos"},
    {"54", "54-Sacador/avalista nao informado"},
    {"55", "55-Nosso numero no banco correspondente nao informado"},
    {"56", "56-Codigo do banco correspondente nao informado"},
    {"57", "57-Codigo da multa invalido"},
    {"58", "58-Data da multa invalida"},
    {"59", "59-Valor/percentual da multa invalido"},
    {"60", "60-Movimento para titulo nao cadastrado"},
    {"61", "61-Alteracao da agencia cobradora/DV invalida"},
    {"62", "62-Tipo de impressao invalido"},
    {"63", "63-Entrada para titulo ja cadastrado"},
    {"64", "64-Numero da linha invalido"},
    {"65", "65-Codigo do banco para debito invalido"},
    {"66", "66-Agencia/conta/DV para debito invalido"},
    {"67", "67-Dados para debito incompativeis com a identificacao da emissao do bloqueto"},
    {"88", "88-Arquivo em duplicidade"},
    {"99", "99-Contrato inexistente"},
    {"101", "Rejeição da alteração do número controle do participante"},
    {"102", "Rejeição da alteração dos dados do sacado"},
    {"103", "Rejeição da alteração dos dados do sacador/avalista"},
    {"104", "Pagador DDA"},
    {"105", "Registro Rejeitado – Título já Liquidado"},
    {"106", "Código do convenente inválido ou encerrado"},
    {"107", "Valor do título excede o limite permitido"},
    {"108", "Título sem permissão para pagamento parcial"},
    {"109", "Não autoriza pagamento parcial"},
};

// ---- CNAB 240, second pass (replaces the first pass's text) ----

constexpr CodigoDescricao kBaixa240[] = {
    {"00", "00-Solicitada pelo cliente"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"18", "18-Por alteração de carteira"},
    {"19", "19-Débito automático"},
    {"31", "31-Liquidado anteriormente"},
    {"32", "32-Habilitado em processo"},
    {"33", "33-Incobrável por nosso intermédio"},
    {"34", "34-Transferido para créditos em liquidação"},
    {"46", "46-Por alteração da variação"},
    {"47", "47-Por alteração da variação"},
    {"51", "51-Acerto"},
    {"90", "90-Baixa automática"},
};

// Origins of a confirmed entry, read in the second pass of Motivo240. The first pass has no table
// for that occurrence, so a code missing here, such as 12, keeps "12 - Outros Motivos".
constexpr CodigoDescricao kEntrada240[] = {
    {"00", "00-Por meio magnético"},
    {"11", "11-Por via convencional"},
    {"16", "16-Por alteração do código do cedente"},
    {"17", "17-Por alteração da variação"},
    {"18", "18-Por alteração de carteira"},
};

// Lets a group of occurrence types be written inline at the call. The list is only read during the
// call and not kept, as its elements do not outlive the calling expression. An empty group matches
// nothing.
bool Em(TDARoTipoOcorrencia tipo, std::initializer_list<TDARoTipoOcorrencia> grupo)
{
    for (TDARoTipoOcorrencia t : grupo)
        if (t == tipo)
            return true;
    return false;
}

// Pads to at least two digits and does not cut longer numbers: 5 gives "05 - Outros Motivos" and
// 104 gives "104 - Outros Motivos". The spaces around the hyphen set it apart from the table
// texts.
QString OutrosMotivos(int codigo)
{
    return QString::number(codigo).rightJustified(2, u'0') + QStringLiteral(" - Outros Motivos");
}

// The negativation groups, shared by both layouts; empty span when the type
// belongs to neither.
std::span<const CodigoDescricao> GrupoNegativacao(TDARoTipoOcorrencia tipo)
{
    // The array converts to a span that only points at it. This is valid after the return because
    // the tables have static storage; a local array would leave the span dangling.
    if (Em(tipo, {toRetornoConfirmacaoPedidoExclNegativacao, toRetornoExclusaoNegativacao}))
        return kExclusaoNegativacao;
    if (Em(tipo, {toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInclusaoNegativacao}))
        return kInclusaoNegativacao;
    // Both callers test for an empty span before the lookup. Without that test, an occurrence
    // outside these groups would end with no text instead of going on to its own table.
    return {};
}

// Finds the group of the occurrence and looks the code up in that group's table alone. The first
// match returns at once, so a code missing from the table does not move on to another group or to
// the generic text. No type stands in two groups here; if one were added to a second group, the
// earlier test would win.
QString Motivo400(TDARoTipoOcorrencia tipo, int codigo)
{
    // Six kinds of settlement share one table, since the reason code tells how the title was paid.
    // Code 9 gives "09-Liquidação em cartório" for any of them, while 6 and 8 are not listed and
    // give no text.
    if (Em(tipo, {toRetornoChequePendenteCompensacao, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
                  toRetornoLiquidadoPorConta, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro}))
        return DescricaoDoCodigo(kLiquidacao400, codigo);
    if (tipo == toRetornoComandoRecusado)
        return DescricaoDoCodigo(kComandoRecusado400, codigo);
    // The span exists only within this statement. A type outside the negativation groups gives an
    // empty one, and control passes on to the next test.
    if (const auto grupo = GrupoNegativacao(tipo); !grupo.empty())
        return DescricaoDoCodigo(grupo, codigo);
    if (Em(tipo, {toRetornoTipoCobrancaAlterado, toRetornoTituloPagoEmCheque}))
        return DescricaoDoCodigo(kTipoCobranca400, codigo);
    // Reached only by occurrence types without a table in this layout, whatever their code.
    return OutrosMotivos(codigo);
}

// Works in two passes because some occurrences draw on two tables. The first pass picks a text by
// occurrence group; the second looks in the write-off or entry table and falls back on that text.
// For toRetornoBaixaAutomatica, code 3 is found in the first pass and stays "03-No próprio banco",
// while 14 has no settlement text and becomes "14-Protestado" in the second.
QString Motivo240(TDARoTipoOcorrencia tipo, int codigo)
{
    QString texto;
    // An automatic write-off is looked up among the settlement reasons as well. The settlement and
    // write-off tables have no code in common, so the second pass never replaces a settlement text
    // with another one.
    if (Em(tipo, {toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro}))
        texto = DescricaoDoCodigo(kLiquidacao240, codigo);
    else if (const auto grupo = GrupoNegativacao(tipo); !grupo.empty())
        texto = DescricaoDoCodigo(grupo, codigo);
    else if (tipo == toRetornoDebitoTarifas)
        texto = DescricaoDoCodigo(kTarifas240, codigo);
    else if (tipo == toRetornoRegistroRecusado)
        texto = DescricaoDoCodigo(kRegistroRecusado240, codigo);
    else
        texto = OutrosMotivos(codigo);

    // Has to run after the first pass, whose text it hands over as the fallback. A requested
    // write-off or an account debit arrives here with the generic text: code 19 turns it into
    // "19-Débito automático", and an unlisted 20 stays "20 - Outros Motivos".
    if (Em(tipo, {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada, toRetornoDebitoEmConta}))
        texto = DescricaoDoCodigo(kBaixa240, codigo, texto);
    else if (tipo == toRetornoRegistroConfirmado)
        texto = DescricaoDoCodigo(kEntrada240, codigo, texto);
    // Can still be empty: a settlement with code 20 is in no table that applies, and the generic
    // text is not used for an occurrence that has a group.
    return texto;
}

} // namespace

// The way into the tables from outside, as the rest sits in the unnamed namespace. The layout has
// to be the one the return file was read with, because the same pair means different things:
// toRetornoLiquidado with code 1 is "01-Por saldo" in 240 and "01-Liquidação normal" in 400.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout)
{
    // Any layout other than c240 is handled as CNAB 400, so a new layout value would silently use
    // the 400 tables until it gets a branch here.
    return layout == c240 ? Motivo240(tipo, codMotivo) : Motivo400(tipo, codMotivo);
}

} // namespace orlavo::BrasilTabelas
