// CrediSIS code tables: return occurrences of both layouts with their texts,
// remittance commands, species and the reason texts of each occurrence group.
#include "slips/banks/DARoBancoCredisis.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

#include <span>

namespace orlavo::CredisisTabelas {

namespace {

// Translates between CrediSIS occurrence codes, the library's occurrence types and display texts,
// with separate rules for the 240 layout and for the other one. Constant tables hold the data, and
// the functions below choose a table by layout and search it, so nothing is stored between calls.
// A return code becomes a type first; that type then selects the table in which a reason number is
// looked up. The remittance functions go the other way, from type or species to the code to be
// written. In the 240 layout this one table serves all three lookups: code to type, type to code
// and code to text.
constexpr CodigoOcorrencia kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06 – Liquidação"},
    {9, toRetornoBaixaAutomatica, "09 – Baixa"},
    {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
    {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
};
// Serves only CodOcorrenciaToTipo, the direction from code to type, which is why its rows carry no
// text. Each code appears once, while a type may repeat: 24 and 97 both give
// toRetornoProtestoSustado. Texts and the reverse direction come from kTipos400, so a new code
// usually needs a row in both tables.
constexpr CodigoOcorrencia kOcorrencias400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {23, toRetornoEntradaEmCartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {44, toRetornoChequeDevolvido},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoProtestoSustado},
    {98, toRetornoDebitoCustasAntecipadas},
};
// Serves the opposite direction to kOcorrencias400: from type to code, and then from code to text.
// Each type appears once. Codes 2, 3 and 8 stand in two rows each, and both rows of a pair carry
// the same text, so a search by code prints the same whichever row it meets first. Keep the texts
// of such a pair equal when editing one of them. The two 400 tables are independent, and a change
// in one does not reach the other.
constexpr CodigoOcorrencia kTipos400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado"},
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoPorConta, "08-Liquidação por Saldo"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {2, toRetornoBaixaAutomatica, "02-Confirmação de Entrada de Título"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
    {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
    {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
    {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
    {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
    {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
    {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
    {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {3, toRetornoRegistroRecusado, "03-Comando recusado"},
};

// One row of a reason table. The text is a view of a string literal, which lives as long as the
// program, so rows own nothing. It is shown exactly as written: a text that should display its
// number must contain it, because Texto adds none.
struct Motivo {
    int codigo;
    std::string_view texto;
};

// Shared by several occurrence types and by both layouts. Automatic write-offs in the 240 layout
// may use every row, settlements there only 1 to 13 and 30, and the remaining users only the codes
// in kCodigosBaixa. A row added here is therefore visible at once to the first group, but to the
// others only after their filter is widened.
constexpr Motivo kMotivos240Baixa[] = {
    {0, "00-Solicitada pelo cliente"},
    {1, "Por saldo"},
    {2, "Parcial"},
    {3, "No proprio banco"},
    {4, "Compensacao eletronica"},
    {5, "Compensacao convencional"},
    {6, "Por meio eletronico"},
    {7, "Apos feriado local"},
    {8, "Em cartorio"},
    {9, "Comandada banco"},
    {10, "Comandada cliente arquivo"},
    {11, "Comandada cliente on-line"},
    {12, "Decurso prazo - cliente"},
    {13, "Decurso prazo - banco"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {18, "18-Por alteração de carteira"},
    {19, "19-Débito automático"},
    {30, "Liquidação no Guichê de Caixa em cheque"},
    {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"},
    {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"},
    {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"},
    {51, "51-Acerto"},
    {90, "90-Baixa automática"},
};
// Read only for toRetornoRegistroRecusado in the 240 layout. The codes run without a gap from 1 to
// 67 and are followed by 88 and 99; a number between those, such as 70, yields an empty text. The
// 400 layout numbers its refusals differently, so the two lists cannot be merged: 8 is the
// our-number here and the title value there.
constexpr Motivo kMotivos240Recusa[] = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente Invalidos"},
    {7, "Agencia/Conta/DV invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalido"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {14, "Identificacao da distribuicao do bloqueto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data da emissao invalida"},
    {25, "Data da emissao posterior a data"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/Taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Abatimento a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca /nao localizado"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/Avalista nao informado"},
    {55, "Nosso numero no Banco Correspondente nao informado"},
    {56, "Codigo do Banco Correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/Percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao da agencia cobradora/dv invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "Codigo do banco para debito invalido"},
    {66, "Agencia/conta/DV para debito invalido"},
    {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "Arquivo em duplicidade"},
    {99, "Contrato inexistente"},
};
// Used for confirmed entries in both layouts, so an edit here changes the 400 texts as well.
// Reason 0 is a real row: a caller that passes 0 gets a text, not an empty string.
constexpr Motivo kMotivos240Confirmacao[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};
// Covers the five settlement types of the 400 layout, without any filter in front of it. Numbers 6
// and 8 have no row and give an empty text. The 240 settlements do not come here; they read
// kMotivos240Baixa.
constexpr Motivo kMotivos400Liquidacao[] = {
    {1, "01-Liquidação normal"},
    {2, "02-Liquidação parcial"},
    {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"},
    {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"},
    {9, "09-Liquidação em cartório"},
};
// Kept apart because its numbers clash with the other 400 lists: 52 here is a reimbursement, while
// in kMotivos400Recusa it is an abatement that is too large.
constexpr Motivo kMotivos400TipoCobranca[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};
// Applies to toRetornoComandoRecusado, the type that code 3 receives in the 400 layout. The codes
// run from 1 to 77, then from 80 to 84, and end with 99; 78, 79 and 85 to 98 produce an empty
// text.
constexpr Motivo kMotivos400Recusa[] = {
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {3, "03-Valor dos juros por um dia inválido"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {6, "06-Espécie de valor variável inválido"},
    {7, "07-Prefixo da agência usuária inválido"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {10, "10-Fora do prazo"},
    {11, "11-Inexistência de margem para desconto"},
    {12, "12-O Banco não tem agência na praça do sacado"},
    {13, "13-Razões cadastrais"},
    {14, "14-Sacado interligado com o sacador"},
    {15, "15-Título sacado contra orgão do Poder Público"},
    {16, "16-Título preenchido de forma irregular"},
    {17, "17-Título rasurado"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {19, "19-Código do cedente inválido"},
    {20, "20-Nome/endereco do cliente não informado /ECT/"},
    {21, "21-Carteira inválida"},
    {22, "22-Quantidade de valor variável inválida"},
    {23, "23-Faixa nosso número excedida"},
    {24, "24-Valor do abatimento inválido"},
    {25, "25-Novo número do título dado pelo cedente inválido"},
    {26, "26-Valor do IOF de seguro inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {29, "29-Endereco não informado"},
    {30, "30-Registro de título já liquidado"},
    {31, "31-Numero do bordero inválido"},
    {32, "32-Nome da pessoa autorizada inválido"},
    {33, "33-Nosso número já existente"},
    {34, "34-Numero da prestação do contrato inválido"},
    {35, "35-Percentual de desconto inválido"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {40, "40-Tipo de moeda inválido"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP do sacado inválido /ECT/"},
    {43, "43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, "44-Dados para debito ao sacado inválidos"},
    {45, "45-Carteira"},
    {46, "46-Convenio encerrado"},
    {47, "47-Título tem valor diverso do informado"},
    {48, "48-Motivo de baixa inválido para a carteira"},
    {49, "49-Abatimento a cancelar não consta do título"},
    {50, "50-Comando incompativel com a carteira"},
    {51, "51-Codigo do convenente inválido"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {53, "53-Título já se encontra situação pretendida"},
    {54, "54-Título fora do prazo admitido para a conta 1"},
    {55, "55-Novo vencimento fora dos limites da carteira"},
    {56, "56-Título não pertence ao convenente"},
    {57, "57-Variação incompativel com a carteira"},
    {58, "58-Impossivel a transferencia para a carteira indicada"},
    {59, "59-Título vencido em transferencia para a carteira 51"},
    {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, "61-Título já foi fichado para protesto"},
    {62, "62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, "63-DV do nosso número inválido"},
    {64, "64-Título não passivel de debito/baixa - situação anormal"},
    {65, "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {67, "66-Título/carne rejeitado"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de Juros Inválido"},
    {70, "70-Título já se encontra isento de juros"},
    {71, "71-Código de Juros Inválido"},
    {72, "72-Prefixo da Ag. cobradora inválido"},
    {73, "73–Numero do controle do participante inválido"},
    {74, "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {76, "76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
    {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {83, "83-Carteira/variação não localizada no cedente"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// Searches one reason table from top to bottom and returns the text of the matching row as a
// QString, or an empty one when the number is not listed. Callers pass that empty result on, so an
// unknown reason never raises an error. The span lets tables of different lengths share this one
// function.
QString Texto(std::span<const Motivo> tabela, int codigo)
{
    // Rows are compared by value, not used as an index, so gaps in the numbering and the order of
    // the rows do not matter. The size is passed explicitly because a string_view does not promise
    // a terminating zero.
    for (const Motivo& m : tabela)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto.data(), qsizetype(m.texto.size()));
    return {};
}

// Tests membership in the list, not a range. With kCodigosBaixa, 15 and 18 are accepted but 16 is
// not, although it lies between them. An empty list accepts nothing.
bool Entre(int codigo, std::initializer_list<int> codigos)
{
    for (int c : codigos)
        if (c == codigo)
            return true;
    return false;
}

// The write-off reasons of the 240 list that the requested write-offs and
// account debits use.
constexpr std::initializer_list<int> kCodigosBaixa = {0, 14, 15, 18, 19, 31, 32, 33, 34, 46, 47, 51, 90};

} // namespace

// The same number can mean different things in the two layouts, so the layout has to be that of
// the file being read. Code 5 is toRetornoTransferenciaCarteiraBaixa in the 240 layout and
// toRetornoLiquidadoSemRegistro in the other. Every layout value except c240 takes the 400 table.
// toRetornoOutrasOcorrencias is handed over as the fallback for codes without a row.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return TipoDoCodigo(kOcorrencias240, codigo, toRetornoOutrasOcorrencias);
    return TipoDoCodigo(kOcorrencias400, codigo, toRetornoOutrasOcorrencias);
}

// Looks the type up in kOcorrencias240 or in kTipos400, not in kOcorrencias400, which lists
// toRetornoProtestoSustado under two codes and could not give a single answer. The fallback \"02\"
// is also the code of a confirmed entry, so a caller cannot tell from the result alone whether the
// type was listed.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return CodigoDoTipo(kOcorrencias240, tipo, QStringLiteral("02"));
    return CodigoDoTipo(kTipos400, tipo, QStringLiteral("02"));
}

// Works in two steps, from type to code and from code to text, so the text always belongs to the
// code that TipoOcorrenciaToCod reports. For toRetornoLiquidado in the 400 layout, \"06\" becomes
// 6 and then \"06-Liquidação Normal\". A type without a row inherits the fallback \"02\" and with
// it the text of that code.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The conversion to a number drops the leading zero, because the tables hold plain integers:
    // \"08\" has to become 8 to find its row.
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    if (layout == c240)
        return DescricaoDaOcorrencia(kOcorrencias240, codigo);
    // The first row with the code wins, which is enough because rows that share a code share their
    // text. kOcorrencias400 could not be used here, as it has no texts.
    for (const CodigoOcorrencia& o : kTipos400)
        if (o.codigo == codigo)
            return QString::fromUtf8(o.descricao.data(), qsizetype(o.descricao.size()));
    return {};
}

// Finds a reason text by layout first, then by occurrence type, then by number. The type is
// essential: in the 400 layout reason 1 is \"01-Liquidação normal\" for a settlement but
// \"01-Identificação inválida\" for a refused command. Types without a case, and numbers without a
// row, return an empty text.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo, TDARoLayoutRemessa layout)
{
    if (layout == c240) {
        switch (tipo) {
        case toRetornoBaixaAutomatica: return Texto(kMotivos240Baixa, motivo);
        case toRetornoLiquidado:
        case toRetornoLiquidadoSemRegistro:
            // Settlements borrow the write-off table but may show only its payment reasons. Reason
            // 30 is let through separately; 14 has a row yet comes back empty, because a protest
            // is no form of payment. The whole condition is evaluated before the question mark, so
            // both halves of the \"or\" guard the lookup.
            return (motivo >= 1 && motivo <= 13) || motivo == 30 ? Texto(kMotivos240Baixa, motivo) : QString();
        case toRetornoBaixaSolicitada:
        // The filter hides rows that belong to other types. Reason 9 has a text for an automatic
        // write-off in this layout, but here it returns an empty one since kCodigosBaixa does not
        // contain it.
        case toRetornoDebitoEmConta: return Entre(motivo, kCodigosBaixa) ? Texto(kMotivos240Baixa, motivo) : QString();
        // Fee reasons are not specific to this bank; they come from the common 240 list declared
        // outside these tables.
        case toRetornoDebitoTarifas: return DescricaoDoCodigo(MotivosTarifasPadrao240(), motivo);
        case toRetornoRegistroRecusado: return Texto(kMotivos240Recusa, motivo);
        case toRetornoRegistroConfirmado: return Texto(kMotivos240Confirmacao, motivo);
        default: return {};
        }
    }
    // Reached only for layouts other than c240, because each branch of the switch above returns,
    // its default included.
    switch (tipo) {
    case toRetornoBaixaAutomatica:
    case toRetornoBaixaSolicitada:
    case toRetornoDebitoEmConta:
        // Reason 15 has its own text in this layout and must be tested before the shared lookup.
        // It is also in kCodigosBaixa, so without this test it would come out as \"15-Título
        // Excluído\", the 240 wording.
        if (motivo == 15)
            return QStringLiteral("15-Protestado");
        // Unlike the 240 branch, automatic write-offs are filtered here too, so reason 9 is empty
        // for all three types. Each code in kCodigosBaixa has a row in the table, so a number that
        // passes the filter always finds a text.
        return Entre(motivo, kCodigosBaixa) ? Texto(kMotivos240Baixa, motivo) : QString();
    case toRetornoLiquidado:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante: return Texto(kMotivos400Liquidacao, motivo);
    case toRetornoRegistroConfirmado: return Texto(kMotivos240Confirmacao, motivo);
    case toRetornoTipoCobrancaAlterado:
    case toRetornoTituloPagoEmCheque: return Texto(kMotivos400TipoCobranca, motivo);
    // Must match the type that CodOcorrenciaToTipo assigns to code 3 in this layout.
    // toRetornoRegistroRecusado, its 240 counterpart, has no case here and gets an empty text.
    case toRetornoComandoRecusado: return Texto(kMotivos400Recusa, motivo);
    default: return {};
    }
}

// Chooses the command for a 400 remittance from the occurrence type of the title. Both types that
// cancel a protest instruction share command 10, so the type cannot be recovered from the command.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo)
{
    // Rows are found by type and each type occurs once, so their order is free. The text member is
    // left out because a remittance writes only the code.
    static constexpr CodigoOcorrencia kComandos[] = {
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
        {40, toRemessaAlterarModalidade},
    };
    // A type without a row is sent as \"01\". A newly supported command therefore needs its row
    // above, or it goes out under that default without any error.
    return CodigoDoTipo(kComandos, tipo, QStringLiteral("01"));
}

// The 240 counterpart of ComandoRemessa400, with a separate numbering: toRemessaBaixar is 50 here
// and 2 there, and 31 belongs to a different type in each. Only three types have a row; the rest,
// toRemessaProtestar among them, receive \"01\".
QString ComandoRemessa240(TDARoTipoOcorrencia tipo)
{
    static constexpr CodigoOcorrencia kComandos[] = {
        {50, toRemessaBaixar},
        {51, toRemessaCancelarInstrucao},
        {31, toRemessaAlterarDadosEmissaoBloqueto},
    };
    return CodigoDoTipo(kComandos, tipo, QStringLiteral("01"));
}

// Turns a species abbreviation into its two-digit number by using a code and description table,
// with the abbreviation as the code and the number as the description. The abbreviation itself is
// passed as the fallback, so one that is already numeric or is not listed goes through unchanged.
// \"DMI\" gives \"03\" in both layouts, while \"NE\" gives \"21\" only when remessa240 is true and
// otherwise stays \"NE\".
QString CodigoEspecie(const QString& especie, bool remessa240)
{
    // The notes of expenses are "ME" in one layout and "NE" in the other.
    static constexpr CodigoDescricao k400[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                               {"RC", "17"},  {"ME", "21"},  {"NF", "23"}};
    static constexpr CodigoDescricao k240[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                               {"RC", "17"},  {"NE", "21"},  {"NF", "23"}};
    // Both arms are made spans so that the conditional keeps one type even if the tables come to
    // differ in length. Plain arrays of unequal length would decay to pointers and lose their
    // size.
    return DescricaoDoCodigo(remessa240 ? std::span<const CodigoDescricao>(k240) : std::span<const CodigoDescricao>(k400),
                             QStringView(especie), especie);
}

} // namespace orlavo::CredisisTabelas
