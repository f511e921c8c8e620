// Caixa code tables: return occurrences of both layouts (both directions),
// remittance commands, rejection / settlement-channel / tariff reasons and
// the species codes.
#include "slips/banks/DARoBancoCaixa.h"

#include "slips/model/DARoMotivosRejeicao240.h"
#include "slips/model/DARoRegistro.h"

#include <array>
#include <span>

namespace orlavo::CaixaTabelas {

namespace {

// One occurrence of a return, held as plain constants so that both tables can be constexpr. The
// search by number uses a row whether it has a text or not, while the search by type skips rows
// with an empty text. That makes a row usable in both directions or only when reading.
struct LinhaOcorrencia {
    // The bare number, without a leading zero; Codigo2 adds the zero when the number is written as
    // text.
    int codigo;
    // Listed at most once in each of the two tables, so there is no competition between rows when
    // searching by type.
    TDARoTipoOcorrencia tipo;
    // Empty: the type is reached from the code but has no code or text back.
    const char16_t* texto;
};

// CNAB 400 occurrences. The three DDA rows 51 to 53 have empty texts and so work in one direction
// only: 51 is read as toRetornoTituloDDAReconhecidoPagador, but asking for the number or text of
// that type under this layout gives an empty string. Filling in a text would also switch on the
// way back. The other texts begin with their number, which must match the first column.
constexpr LinhaOcorrencia kOcorrencias400[] = {
    {1, toRetornoRegistroConfirmado, u"01-Entrada Confirmada"},
    {2, toRetornoBaixaManualConfirmada, u"02-Baixa Manual Confirmada"},
    {3, toRetornoAbatimentoConcedido, u"03-Abatimento Concedido"},
    {4, toRetornoAbatimentoCancelado, u"04-Abatimento Cancelado"},
    {5, toRetornoVencimentoAlterado, u"05-Vencimento Alterado"},
    {6, toRetornoAlteracaoUsoCedente, u"06-Uso da Empresa Alterado"},
    {7, toRetornoPrazoProtestoAlterado, u"07-Prazo de Protesto Alterado"},
    {8, toRetornoPrazoDevolucaoAlterado, u"08-Prazo de Devolução Alterado"},
    {9, toRetornoDadosAlterados, u"09-Alteração Confirmada"},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada, u"10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, u"11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, u"12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, toRetornoTituloEmSer, u"20-Em Ser"},
    {21, toRetornoLiquidado, u"21-Liquidação"},
    {22, toRetornoLiquidadoEmCartorio, u"22-Liquidação em Cartório"},
    {23, toRetornoBaixadoPorDevolucao, u"23-Baixa por Devolução"},
    {25, toRetornoBaixaPorProtesto, u"25-Baixa por Protesto"},
    {26, toRetornoEncaminhadoACartorio, u"26-Título Enviado para Cartório"},
    {27, toRetornoProtestoSustado, u"27-Sustação de Protesto"},
    {28, toRetornoEstornoProtesto, u"28-Estorno de Protesto"},
    {29, toRetornoProtestoOuSustacaoEstornado, u"29-Estorno de Sustação de Protesto"},
    {30, toRetornoRecebimentoInstrucaoAlterarDados, u"30-Alteração de Título"},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, u"31-Tarifa sobre Título Vencido"},
    {32, toRetornoOutrasTarifasAlteracao, u"32-Outras Tarifas de Alteração"},
    {33, toRetornoEstornoBaixaLiquidacao, u"33-Estorno de Baixa / Liquidação"},
    {34, toRetornoDebitoTarifas, u"34-Tarifas Diversas"},
    {51, toRetornoTituloDDAReconhecidoPagador, u""},
    {52, toRetornoTituloDDANaoReconhecidoPagador, u""},
    {53, toRetornoTituloDDARecusadoCIP, u""},
    {99, toRetornoRegistroRecusado, u"99-Rejeição do Título"},
};

// CNAB 240 occurrences. Here the DDA rows do have texts, so they work both ways, while 17 is the
// one that is only read. The numbers follow neither the 400 table nor the SICOB one: 36 is a
// changed payer bank here but an e-mail or SMS confirmation in SICOB, so rows can't be copied
// between the tables without checking.
constexpr LinhaOcorrencia kOcorrencias240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada, u"01-Solicitação de Impressão de Títulos Confirmada"},
    {2, toRetornoRegistroConfirmado, u"02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, u"03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, u"04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, u"05-Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, u"06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, u"09-Baixa"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, u"12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento, u"13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, u"14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, u""},
    {19, toRetornoRecebimentoInstrucaoProtestar, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, u"20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEncaminhadoACartorio, u"23-Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, u"24-Retirada de Cartório"},
    {25, toRetornoBaixaPorProtesto, u"25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {26, toRetornoInstrucaoRejeitada, u"26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, u"28-Débito de Tarifas/Custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, u"30-Alteração de Dados Rejeitada"},
    {35, toRetornoConfirmacaoInclusaoBancoSacado, u"35-Confirmação de Inclusão Banco de Sacado"},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado, u"36-Confirmação de Alteração Banco de Sacado"},
    {37, toRetornoConfirmacaoExclusaoBancoSacado, u"37-Confirmação de Exclusão Banco de Sacado"},
    {38, toRetornoEmissaoBloquetoBancoSacado, u"38-Emissão de Bloquetos de Banco de Sacado"},
    {39, toRetornoManutencaoSacadoRejeitada, u"39-Manutenção de Sacado Rejeitada"},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada, u"40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, toRetornoManutencaoBancoSacadoRejeitada, u"41-Manutenção de Banco de Sacado Rejeitada"},
    {44, toRetornoBaixaOuLiquidacaoEstornada, u"44-Estorno de Baixa / Liquidação"},
    {45, toRetornoRecebimentoInstrucaoAlterarDados, u"45-Alteração de Dados"},
    {46, toRetornoLiquidadoOnLine, u"46-Liquidação On-line"},
    {47, toRetornoEstornoLiquidacaoOnLine, u"47-Estorno de Liquidação On-line"},
    {51, toRetornoTituloDDAReconhecidoPagador, u"51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, u"52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, u"53-Título DDA Recusado pela CIP"},
    {61, toRetornoConfirmacaoAlteracaoValorNominal, u"61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, u"62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// The one place where a layout is turned into a table, used by the search by number and by
// LinhaDoTipo, so the two directions can't drift apart. The view and the row pointers taken from
// it stay valid for the whole run, since the arrays are static.
std::span<const LinhaOcorrencia> Ocorrencias(TDARoLayoutRemessa layout)
{
    // Only c240 is compared; whatever else the layout holds is treated as CNAB 400.
    if (layout == c240)
        return kOcorrencias240;
    return kOcorrencias400;
}

// The row a type maps back to: the first with a text.
const LinhaOcorrencia* LinhaDoTipo(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The loop variable must remain a reference: its address is returned, and with a copy it would
    // point to a variable that is gone. *l.texto looks at the first character, which is zero for
    // u"", so a row without text is passed over. The pointer itself isn't checked, so a row has to
    // hold u"" and not a null pointer when it has no text.
    for (const auto& l : Ocorrencias(layout))
        if (l.tipo == tipo && *l.texto)
            return &l;
    // Reached when the layout doesn't list the type or lists it only with an empty text. Both
    // callers turn the null pointer into an empty QString.
    return nullptr;
}

// One remittance command. The type comes first here, the reverse of LinhaOcorrencia, so rows can't
// be moved between the two kinds of table as they are.
struct LinhaComando {
    // The search key when writing; several types may share one number.
    TDARoTipoOcorrencia tipo;
    // The search key when reading, and the number that Codigo2 pads when writing.
    int codigo;
};

// CNAB 240 commands. A type listed twice with one code (31) reads back as the
// first; toRemessaAlterarValorMinimo has no code of its own.
constexpr LinhaComando kComandos[] = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaConcederDesconto, 7},
    {toRemessaCancelarDesconto, 8},
    {toRemessaAlterarVencimento, 6},
    {toRemessaProtestar, 9},
    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
    {toRemessaCancelarInstrucaoProtesto, 11},
    {toRemessaDispensarJuros, 13},
    {toRemessaAlterarNomeEnderecoSacado, 31},
    {toRemessaAlterarPrazoDevolucao, 31},
    {toRemessaAlterarValorTitulo, 47},
    {toRemessaAlterarJurosMora, 12},
    {toRemessaAlterarMulta, 14},
    {toRemessaDispensarMulta, 15},
    {toRemessaAlterarDesconto, 16},
    {toRemessaNaoConcederDesconto, 17},
    {toRemessaAlterarValorAbatimento, 18},
    {toRemessaAlterarDadosPagador, 37},
    {toRemessaAlterarDadosRateioCredito, 33},
    {toRemessaPedidoCancelamentoDadosRateioCredito, 34},
    {toRemessaAlterarValorMinimo, 48},
};

// CNAB 400 commands, used only for writing. They differ from kComandos in nearly all operations
// both know: granting a rebate is 3 here and 4 there, a new due date 5 here and 6 there, a new
// slip value 13 here and 47 there. A write-off is 2 in both. A type without a row, such as
// toRemessaProtestar, is written as "01" by ComandoRemessa400.
constexpr LinhaComando kComandos400[] = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 3},
    {toRemessaCancelarAbatimento, 4},
    {toRemessaAlterarVencimento, 5},
    {toRemessaAlterarUsoEmpresa, 6},
    {toRemessaAlterarPrazoProtesto, 7},
    {toRemessaAlterarPrazoDevolucao, 8},
    {toRemessaAlterarOutrosDados, 9},
    {toRemessaAlterarDadosEmissaoBloqueto, 10},
    {toRemessaAlterarProtestoDevolucao, 11},
    {toRemessaAlterarDevolucaoProtesto, 12},
    {toRemessaAlterarValorTitulo, 13},
};

// ---- Reason texts ----

// CNAB 240 rejections (occurrences 02, 03, 26 and 30): the rows Caixa words
// apart from the common CNAB 240 reasons, and its own 81 to 99.
constexpr CodigoDescricao kRejeicoes240[] = {
    {"02", "Código do Registro Inválido"},
    {"04", "Código do Movimento não Permitido p/ Carteira"},
    {"05", "Código do Movimento Inválido"},
    {"06", "Tipo Número Inscrição Beneficiário Inválido"},
    {"07", "Agência/Conta/DV Inválidos"},
    {"13", "Identificação da Emissão do Bloqueto Inválida"},
    {"14", "Identificação da Distribuição do Bloqueto Inválida"},
    {"18", "Vencimento fora do prazo de operação"},
    {"19", "Título a Cargo de Bancos Correspondentes com Vencimento Inferior ao Prazo Mínimo"},
    {"41", "Pedido de Sustação/Cancelamento para Título sem Instrução de Protesto"},
    {"67", "Dados para Débito Incompatíveis com a Identificação da Emissão do Bloqueto"},
    {"70", "Débito não Agendado - Pagador não Consta do Cadastro de Autorizante"},
    {"77", "Transferência para Desconto não Permitida para a Carteira"},
    {"81", "Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {"82", "Literal REMESSA-TESTE Obrigatório para Cliente em Fase de Testes"},
    {"83", "Código do Beneficiário Inválido"},
    {"84", "Número da Remessa Inválido"},
    {"85", "Versão do Leiaute Inválida"},
    {"86", "Tipo de Operação Inválido"},
    {"87", "Quantidade de Registros do Lote Inválida"},
    {"88", "Tipo de Inscrição da Empresa Inválido"},
    {"89", "Número de Inscrição da Empresa Inválido"},
    {"90", "Nome da Empresa não Informado"},
    {"91", "Data de Geração do Arquivo Inválida"},
    {"92", "Valor/Percentual Mínimo ou Máximo Inválido"},
    {"93", "Quantidade de Pagamentos Parciais Inválida"},
    {"94", "E-mail do Pagador Inválido"},
    {"95", "Mensagem do Bloqueto Inválida"},
    {"96", "Valor do Título Divergente do Valor Registrado"},
    {"97", "Título Baixado ou Liquidado"},
    {"98", "Número do Telefone do Pagador Inválido"},
    {"99", "Código de DDD inválido"},
};

// Settlement channels of a CNAB 240 liquidation or write-off.
constexpr CodigoDescricao kCanais240[] = {
    {"02", "Casa Lotérica"},
    {"03", "Agências CAIXA"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Internet Banking"},
    {"07", "Correspondente Bancário"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente via Arquivo"},
    {"11", "Comandada Cliente On-line"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
};

// Settlement channels of the CNAB 400 return.
constexpr CodigoDescricao kCanais400[] = {
    {"02", "Unidade Lotérica"},
    {"03", "Agências CAIXA"},
    {"04", "Compensação Eletrônica"},
    {"06", "Internet Banking"},
    {"07", "Correspondente CAIXAqui"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente via Arquivo"},
    {"11", "Comandada Cliente On-line"},
};

// CNAB 240 tariffs (occurrence 28).
constexpr CodigoDescricao kTarifas240[] = {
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
    {"12", "Tarifa sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "Tarifa sobre Reapresentação Automática"},
    {"15", "Tarifa sobre Rateio de Crédito"},
    {"16", "Tarifa sobre Informações via Fax"},
    {"17", "Tarifa sobre Prorrogação de Vencimento"},
    {"18", "Tarifa sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa sobre Arquivo Mensal (em Ser)"},
    {"20", "Tarifa sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"21", "Tarifa sobre Registro de Título"},
    {"31", "Tarifa de Liquidação de Título"},
    {"42", "Tarifa de Alteração de Dados do Título"},
    {"45", "Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// CNAB 400 refusals (occurrence 99), texts without a number.
constexpr CodigoDescricao kRecusas400[] = {
    {"01", "Remessa sem registro tipo 0"},
    {"02", "Identificação inválida da Empresa na CAIXA"},
    {"03", "Número inválido da remessa"},
    {"04", "Beneficiário não pertence à cobrança eletrônica"},
    {"05", "Código da remessa inválido"},
    {"06", "Literal de serviço inválida"},
    {"07", "Código do serviço inválido"},
    {"08", "Nome do banco inválido"},
    {"09", "Data de geração da remessa inválida"},
    {"10", "Código do banco inválido"},
    {"11", "Arquivo sem registro trailer"},
    {"12", "Número de Remessa já Processada"},
    {"13", "Tipo de inscrição do beneficiário inválido"},
    {"14", "Número de inscrição do beneficiário inválido"},
    {"15", "Agência ou código do beneficiário inválido"},
    {"16", "Tipo de emissão do bloqueto inválido"},
    {"17", "Taxa de comissão de permanência inválida"},
    {"18", "Nosso número inválido"},
    {"19", "Nosso número já cadastrado"},
    {"20", "Modalidade de cobrança inválida"},
    {"21", "Código de ocorrência inválido"},
    {"22", "Número do documento não informado"},
    {"23", "Data de vencimento inválida"},
    {"24", "Data de vencimento anterior à data de emissão"},
    {"25", "Valor do título inválido"},
    {"26", "Código do banco cobrador inválido"},
    {"27", "Espécie do título inválida"},
    {"28", "Aceite inválido"},
    {"29", "Data de emissão inválida"},
    {"30", "Primeira instrução inválida"},
    {"31", "Segunda instrução inválida"},
    {"32", "Valor dos juros de mora inválido"},
    {"33", "Data do desconto inválida"},
    {"34", "Valor do desconto inválido"},
    {"35", "Valor do desconto maior ou igual ao valor do título"},
    {"36", "Valor do IOF inválido"},
    {"37", "Valor do abatimento inválido"},
    {"38", "Valor do abatimento maior ou igual ao valor do título"},
    {"39", "Tipo de inscrição do pagador inválido"},
    {"40", "Número de inscrição do pagador inválido"},
    {"41", "Nome do pagador não informado"},
    {"42", "Endereço do pagador não informado"},
    {"43", "CEP do pagador inválido"},
    {"44", "Cidade do pagador não informada"},
    {"45", "Unidade da federação do pagador inválida"},
    {"46", "Data da multa inválida"},
    {"47", "Valor da multa inválido"},
    {"48", "Prazo para protesto ou devolução inválido"},
    {"49", "Código da moeda inválido"},
    {"50", "Sequencial do registro inválido"},
    {"51", "Título não cadastrado para a ocorrência"},
    {"52", "Título já baixado ou liquidado"},
    {"53", "Alteração não permitida para o título"},
    {"54", "Abatimento não permitido para o título"},
    {"55", "Cancelamento de abatimento sem abatimento concedido"},
    {"56", "Prorrogação de vencimento não permitida"},
    {"57", "Protesto não permitido para a espécie do título"},
    {"58", "Título com instrução de protesto já emitida"},
    {"59", "Sustação de protesto para título sem instrução de protesto"},
    {"60", "Devolução não permitida para título em cartório"},
    {"61", "Código do juros de mora inválido"},
    {"62", "Código do desconto inválido"},
    {"63", "Data dos juros de mora inválida"},
    {"64", "Nome do sacador/avalista inválido"},
    {"65", "Registro tipo 2 sem registro tipo 1 correspondente"},
    {"66", "Mensagem do registro tipo 2 inválida"},
    {"67", "E-mail do pagador inválido"},
    {"68", "Registro tipo 3 sem registro tipo 1 correspondente"},
    {"69", "Opção de envio do bloqueto inválida"},
    {"70", "Telefone do pagador para envio de SMS inválido"},
    {"71", "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

// CNAB 400 tariff reasons (occurrence 31).
constexpr CodigoDescricao kTarifas400[] = {
    {"01", "Entrada de Título"},
    {"02", "Pedido de Baixa"},
    {"03", "Concessão de Abatimento"},
    {"04", "Cancelamento de Abatimento"},
    {"05", "Alteração de Vencimento"},
    {"06", "Alteração do Uso da Empresa"},
    {"07", "Alteração do Prazo de Protesto"},
    {"08", "Alteração do Prazo de Devolução"},
    {"09", "Alteração de Outros Dados"},
    {"10", "Alteração de Dados com Emissão de Bloqueto"},
    {"11", "Alteração da opção de Protesto para Devolução"},
    {"12", "Alteração da opção de Devolução para Protesto"},
};

// Gives the two-digit form used in the files and in the reason texts: 7 becomes "07" and 31 stays
// "31". Two is a minimum width and nothing is cut off, so 100 would come out as "100", one
// character too long for a two-digit field.
QString Codigo2(int codigo) { return QString::number(codigo).rightJustified(2, u'0'); }

// A text of a numbered group: "NN-text"; unlisted codes "NN - Outros Motivos"
// when the group has a default, else empty.
QString TextoNumerado(const QString& texto, int codigo, bool comPadrao)
{
    // An empty text is the sign that the table had no row for the number, so a row must never be
    // given an empty text. With 2 and "Casa Lotérica" the result is "02-Casa Lotérica".
    if (!texto.isEmpty())
        return Codigo2(codigo) + u'-' + texto;
    // The default keeps the number visible, so an unlisted 99 becomes "99 - Outros Motivos" and
    // can still be looked up by hand. Its dash stands between spaces, unlike the one in listed
    // texts.
    return comPadrao ? Codigo2(codigo) + QStringLiteral(" - Outros Motivos") : QString();
}

// The same for a table: looks the text up first and leaves the number and the default to the
// overload above. Passing one of the arrays selects this overload, while rejections, whose text
// comes from two sources, call the other one with the finished text.
QString TextoNumerado(std::span<const CodigoDescricao> tabela, int codigo, bool comPadrao)
{
    return TextoNumerado(DescricaoDoCodigo(tabela, codigo), codigo, comPadrao);
}

} // namespace

// Turns the number of a return into a type for the given layout. Rows with an empty text count
// here, so 17 under c240 gives toRetornoLiquidadoAposBaixaOuNaoRegistro although that type has no
// way back. The layout is a parameter, so these functions hold no state and need no slip.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    for (const auto& l : Ocorrencias(layout))
        if (l.codigo == codigo)
            return l.tipo;
    // For numbers without a row, such as 10 under c240 or 24 under the 400 layout.
    return toTipoOcorrenciaNenhum;
}

// Gives the two-digit number of a type, the reverse of CodOcorrenciaToTipo for rows with a text.
// toRetornoLiquidado becomes "06" under c240 and "21" otherwise.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const LinhaOcorrencia* l = LinhaDoTipo(tipo, layout);
    // The empty result must be tested by callers that put the number into a file or a message, as
    // no replacement number is chosen here.
    return l ? Codigo2(l->codigo) : QString();
}

// Takes the text from the same row that TipoOcorrenciaToCod uses, so number and text are either
// both present or both empty.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const LinhaOcorrencia* l = LinhaDoTipo(tipo, layout);
    // The text is read up to its closing zero and copied into the QString. It already holds the
    // number, as in "09-Baixa", so Codigo2 isn't applied to it.
    return l ? QString::fromUtf16(l->texto) : QString();
}

// Finds the text of a reason number in two stages, first by layout and then by occurrence, because
// the same number changes its meaning with both. 2 is "Código do Registro Inválido" for a CNAB 240
// rejection, "Casa Lotérica" for a CNAB 240 settlement and "Identificação inválida da Empresa na
// CAIXA" for a CNAB 400 refusal. The groups also differ in whether the number is put in front and
// whether unlisted numbers get a default text.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout)
{
    // Both switches inside return in all their branches, so a 240 slip never reaches the CNAB 400
    // tables further down.
    if (layout == c240) {
        switch (tipo) {
        case toRetornoAlteracaoOutrosDadosRejeitada:
        case toRetornoInstrucaoRejeitada:
        // A confirmed entry is looked up like a rejection, because it can carry reasons too.
        case toRetornoRegistroConfirmado:
        // The table passed holds only the wordings that differ from the common ones, so a number
        // missing from it isn't necessarily unknown. Only when the lookup as a whole gives an
        // empty text does true lead to "NN - Outros Motivos".
        case toRetornoRegistroRecusado: return TextoNumerado(MotivoRejeicaoPadrao240(kRejeicoes240, codMotivo), codMotivo, true);
        case toRetornoBaixado:
        // Channels say where or why the title was settled or written off: 13 gives "13-Decurso
        // Prazo - Banco", and an unlisted 20 gives "20 - Outros Motivos".
        case toRetornoLiquidado: return TextoNumerado(kCanais240, codMotivo, true);
        case toRetornoDebitoTarifas: return TextoNumerado(kTarifas240, codMotivo, true);
        default: return {};
        }
    }
    // Any layout other than c240 arrives here. A confirmed entry has no reasons in this group and
    // gives an empty text, in contrast to the 240 switch.
    switch (tipo) {
    case toRetornoBaixado:
    // This channel list is shorter than the 240 one. 5 is "05-Compensação Convencional" there but
    // has no row here, so it becomes "05 - Outros Motivos".
    case toRetornoLiquidado: return TextoNumerado(kCanais400, codMotivo, true);
    // Goes past TextoNumerado, so 18 gives "Nosso número inválido" without "18-" in front, and an
    // unlisted number doesn't get "Outros Motivos".
    case toRetornoRegistroRecusado: return DescricaoDoCodigo(kRecusas400, codMotivo);
    // The last argument turns the default off: 12 gives "12-Alteração da opção de Devolução para
    // Protesto", while 13, which has no row, gives an empty text.
    case toRetornoTarifaDeManutencaoDeTitulosVencidos: return TextoNumerado(kTarifas400, codMotivo, false);
    default: return {};
    }
}

// Writes the CNAB 240 command of a type as two digits, so toRemessaBaixar becomes "02". Two types
// may give the same command: a new payer name or address and a new return period are both written
// as "31", and the command alone no longer tells which was meant.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo)
{
    // toRemessaAlterarValorMinimo is read from 48 but written as a registration.
    if (tipo != toRemessaAlterarValorMinimo)
        for (const auto& c : kComandos)
            if (c.tipo == tipo)
                return Codigo2(c.codigo);
    // Registration is the default and has no row in kComandos. A type the table doesn't know is
    // therefore also sent as "01", so a new command type needs its row before it is used, or it
    // would go out as a new title.
    return QStringLiteral("01");
}

// Reads a CNAB 240 command back. It isn't an exact reverse of TipoOcorrenciaToCodRemessa:
// toRemessaAlterarPrazoDevolucao is written as "31" and comes back as
// toRemessaAlterarNomeEnderecoSacado, whose row stands first. Likewise 48 is read as
// toRemessaAlterarValorMinimo, which would be written as "01".
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    // The first row with the number wins, so changing the order of the two rows with 31 changes
    // the type read.
    for (const auto& c : kComandos)
        if (c.codigo == codigo)
            return c.tipo;
    // Covers 1, which has no row, and unknown numbers such as 3 alike.
    return toRemessaRegistrar;
}

// The CNAB 400 counterpart of TipoOcorrenciaToCodRemessa, kept as a separate function with its own
// table instead of a layout parameter. The caller must choose the right one:
// toRemessaAlterarVencimento is "05" here, and CodOcorrenciaToTipoRemessa, which searches the 240
// commands, would read a 5 as toRemessaCancelarAbatimento.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo)
{
    for (const auto& c : kComandos400)
        if (c.tipo == tipo)
            return Codigo2(c.codigo);
    // As in the 240 case, whatever has no row is sent as a registration, including commands that
    // only the 240 table knows, such as toRemessaAlterarMulta.
    return QStringLiteral("01");
}

// Gives the bare channel text, "Em Cartório" for 8, without the number and without the default
// that CodMotivoRejeicaoToDescricao adds. It uses the CNAB 240 channels whatever the layout, and a
// change to kCanais240 shows in both functions.
QString CodigoLiquidacaoDescricao(int codigo) { return DescricaoDoCodigo(kCanais240, codigo); }

// Turns the short form of a document species into its CNAB 400 number. The lookup made for reason
// texts is used the other way round: the short form is the key and the number is the
// "description".
QString EspecieDoc400(const QString& especie)
{
    // The numbers belong to this layout only: NS is 05 here but 16 in CNAB 240, and DM is 01 here
    // but 02 there. 04 is not assigned to a species in this list.
    static constexpr CodigoDescricao kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"},
    };
    // The species is passed as the caller wrote it, and no replacement number is given for one
    // that isn't listed.
    return DescricaoDoCodigo(kEspecies, QStringView(especie));
}

// The CNAB 240 counterpart, with a longer list and two differences: the species is put into
// capitals first, and an unlisted one gets a number of its own. "dmi" becomes "DMI" and gives
// "03".
QString EspecieDoc240(const QString& especie)
{
    // The numbers run from 01 to 25 without a gap, and 99 is kept out of the list because it is
    // the fallback below. A species added here must not reuse a number, as the result would no
    // longer tell the two apart.
    static constexpr CodigoDescricao kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"},
    };
    // The view points into the temporary that toUpper returns, which lives until the end of this
    // statement and so outlasts the call. Storing the view in a variable first would leave it
    // pointing to freed text. "99" is the answer for a species without a row, so "OU", which is 09
    // in CNAB 400, becomes "99" here.
    return DescricaoDoCodigo(kEspecies, QStringView(especie.toUpper()), QStringLiteral("99"));
}

} // namespace orlavo::CaixaTabelas
