// Unicred ES return readers and code tables: occurrences, remittance
// commands, instruction origins, movement complements and settlement channels.
#include "slips/banks/DARoBancoUnicredES.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>
#include <iterator>

namespace orlavo {

namespace UnicredESTabelas {

namespace {

// Serves both directions: code to type and text when a return is read, type to code when one is
// asked for. Each type stands in one row only, which keeps the reverse lookup unambiguous. The
// numbers have gaps, so code 5, for instance, finds no row and takes the caller's fallback.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {1, toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
    {2, toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
    {3, toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
    {4, toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
     "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
    {8, toRetornoProtestoSustadoDefinitivo, "08-Título Protestado Sustado Judicialmente em Definitivo"},
    {9, toRetornoLiquidadoTituloDescontado, "09-Liquidação de Título Descontado"},
    {10, toRetornoProtestado, "10-Protesto Solicitado"},
    {11, toRetornoProtestadoEmCartorio, "11-Protesto em Cartório"},
    {12, toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
    {13, toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
    {14, toRetornoTituloDescontavel, "14-Título Com Desistência de Garantia em Operação de Desconto"},
};

// Used only to turn a type into its CNAB 400 command, so the rows carry no text and their order
// has no effect. The code and type pairs must stay equal to those of kComandosRemessa: a command
// added here alone would be written to remittances but not recognised when a return names it as
// origin.
constexpr CodigoOcorrencia kComandos400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {22, toRemessaAlterarSeuNumero},
    {23, toRemessaAlterarDadosPagador},
    {25, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
    {26, toRemessaProtestoAutomatico},
    {40, toRemessaAlterarStatusDesconto},
};

// The reading side of the commands: it gives the type, the text and the answer to whether a
// command is known. Code 1 has to stay out of it, because TipoOcorrenciaToDescricao relies on "01"
// being unknown here to move on to the return table.
constexpr CodigoOcorrencia kComandosRemessa[] = {
    {2, toRemessaBaixar, "02-Pedido de Baixa"},
    {4, toRemessaConcederAbatimento, "04-Concessão de Abatimento"},
    {5, toRemessaCancelarAbatimento, "05-Cancelamento de Abatimento concedido"},
    {6, toRemessaAlterarVencimento, "06-Alteração de vencimento"},
    {9, toRemessaProtestar, "09-Pedido de protesto"},
    {11, toRemessaSustarProtestoManterCarteira, "11-Sustar protesto e manter em carteira"},
    {22, toRemessaAlterarSeuNumero, "22-Alteração do seu número"},
    {23, toRemessaAlterarDadosPagador, "23-Alteração de dados do pagador"},
    {25, toRemessaSustarProtestoBaixarTitulo, "25-Sustar protesto e baixar título"},
    {26, toRemessaProtestoAutomatico, "26-Protesto automático"},
    {40, toRemessaAlterarStatusDesconto, "40-Alteração de status desconto"},
};

// These numbers overlap with the remittance commands but are not the same set. Payer data is
// changed by command 23 and appears here as 31, and the change of seu número is 22 there and 8
// here, so neither table can stand in for the other.
constexpr CodigoDescricao kOrigemInstrucao[] = {
    {"00", "00 – Sem Tipo de Instrução Origem a informar"},
    {"01", "01 - Remessa"},
    {"02", "02 - Pedido de Baixa"},
    {"04", "04 - Concessão de Abatimento"},
    {"05", "05 - Cancelamento de Abatimento"},
    {"06", "06 - Alteração de vencimento"},
    {"08", "08 - Alteração de Seu Número"},
    {"09", "09 – Protestar"},
    {"10", "10 - Baixa por Decurso de Prazo – Solicitação CIP"},
    {"11", "11 - Sustar Protesto e Manter em Carteira"},
    {"25", "25 - Sustar Protesto e Baixar Título"},
    {"26", "26 – Protesto automático"},
    {"31", "31 - Alteração de outros dados (Alteração de dados do pagador)"},
    {"40", "40 - Alteração de Carteira"},
};

// Holds complements 1 to 100 only, since CodComplementoMovimento looks nowhere else for that
// range. Numbers without a row, such as 2 or 87, give an empty text. The meanings differ from
// those of the instruction origins: 9 is a duplicate nosso número here and a protest order there.
constexpr CodigoDescricao kComplementoNumerico[] = {
    {"01", "01 - Código do Banco Inválido"},
    {"04", "04 - Código de Movimento não permitido para a carteira"},
    {"05", "05 - Código de Movimento Inválido"},
    {"06", "06 - Número de Inscrição do Beneficiário Inválido"},
    {"07", "07 - Agência - Conta Inválida"},
    {"08", "08 - Nosso Número Inválido"},
    {"09", "09 - Nosso Número Duplicado"},
    {"10", "10 - Carteira inválida"},
    {"12", "12 - Tipo de Documento Inválido"},
    {"15", "15 - Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {"16", "16 - Data de Vencimento Inválida"},
    {"17", "17 - Data de Vencimento Anterior à Data de Emissão"},
    {"18", "18 - Vencimento fora do Prazo de Operação"},
    {"20", "20 - Valor do Título Inválido"},
    {"24", "24 - Data de Emissão Inválida"},
    {"25", "25 - Data de Emissão Posterior à data de Entrega"},
    {"26", "26 - Código de juros inválido"},
    {"27", "27 – Valor de juros inválido"},
    {"28", "28 – Código de Desconto inválido"},
    {"29", "29 – Valor de Desconto inválido"},
    {"30", "30 - Alteração de Dados Rejeitada"},
    {"33", "33 - Valor de Abatimento Inválido"},
    {"34", "34 - Valor do Abatimento Maior ou Igual ao Valor do título"},
    {"37", "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {"38", "38 - Prazo para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {"39", "39 - Pedido de Protesto Não Permitido para o Título"},
    {"40", "40 - Título com Ordem de Protesto Emitida"},
    {"41", "41 - Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto ou Instrução de Protesto não confirmada pelo cartório"},
    {"45", "45 - Nome do Pagador não informado"},
    {"46", "46 - Número de Inscrição do Pagador Inválido"},
    {"47", "47 - Endereço do Pagador Não Informado"},
    {"48", "48 - CEP Inválido"},
    {"52", "52 - Unidade Federativa Inválida"},
    {"57", "57 – Código de Multa inválido"},
    {"58", "58 – Data de Multa inválido"},
    {"59", "59 – Valor / percentual de Multa inválido"},
    {"60", "60 - Movimento para Título não Cadastrado"},
    {"63", "63 - Entrada para Título já cadastrado"},
    {"79", "79 – Data de Juros inválida"},
    {"80", "80 – Data de Desconto inválida"},
    {"86", "86 - Seu Número Inválido"},
};

// Complements from 101 up; a row with a lower number would never be found here. Of the two return
// readers only CNAB 240 can deliver these, as its field is eight positions wide while the CNAB 400
// detail is cut into pairs of two characters.
constexpr CodigoDescricao kComplementoNumerico101[] = {
    {"101", "101 - Data da apresentação inferior à data de vencimento"},
    {"102", "102 - Falta de comprovante da prestação de serviço"},
    {"103", "103 - Nome do sacado incompleto/incorreto"},
    {"104", "104 - Nome do cedente incompleto/incorreto"},
    {"105", "105 - Nome do sacador incompleto/incorreto"},
    {"106", "106 - Endereço do sacado insuficiente"},
    {"107", "107 - CNPJ/CPF do sacado inválido/incorreto"},
    {"108", "108 - CNPJ/CPF incompatível c/ o nome do sacado/sacador/avalista"},
    {"109", "109 - CNPJ/CPF do sacado incompatível com o tipo de documento"},
    {"110", "110 - CNPJ/CPF do sacador incompatível com a espécie"},
    {"111", "111 - Título aceito sem a assinatura do sacado"},
    {"112", "112 - Título aceito rasurado ou rasgado"},
    {"113", "113 - Título aceito – falta título (ag ced: enviar)"},
    {"114", "114 - CEP incorreto"},
    {"115", "115 - Praça de pagamento incompatível com endereço"},
    {"116", "116 - Falta número do título"},
    {"117", "117 - Título sem endosso do cedente ou irregular"},
    {"118", "118 - Falta data de emissão do título"},
    {"119", "119 - Título aceito: valor por extenso diferente do valor por numérico"},
    {"120", "120 - Data de emissão posterior ao vencimento"},
    {"121", "121 - Espécie inválida para protesto"},
    {"122", "122 - CEP do sacado incompatível com a praça de protesto"},
    {"123", "123 - Falta espécie do título"},
    {"124", "124 - Saldo maior que o valor do título"},
    {"125", "125 - Tipo de endosso inválido"},
    {"126", "126 - Devolvido por ordem judicial"},
    {"127", "127 - Dados do título não conferem com disquete"},
    {"128", "128 - Sacado e Sacador/Avalista são a mesma pessoa"},
    {"129", "129 - Corrigir a espécie do título"},
    {"130", "130 - Aguardar um dia útil após o vencimento para protestar"},
    {"131", "131 - Data do vencimento rasurada"},
    {"132", "132 - Vencimento – extenso não confere com número"},
    {"133", "133 - Falta data de vencimento no título"},
    {"134", "134 - DM/DMI sem comprovante autenticado ou declaração"},
    {"135", "135 - Comprovante ilegível para conferência e microfilmagem"},
    {"136", "136 - Nome solicitado não confere com emitente ou sacado"},
    {"137", "137 - Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2"},
    {"138", "138 - Endereço do sacado igual ao do sacador ou do portador"},
    {"139", "139 - Endereço do apresentante incompleto ou não informado"},
    {"140", "140 - Rua / Número inexistente no endereço"},
    {"141", "141 - Informar a qualidade do endosso (M ou T)"},
    {"142", "142 - Falta endosso do favorecido para o apresentante"},
    {"143", "143 - Data da emissão rasurada"},
    {"144", "144 - Protesto de cheque proibido – motivo 20/25/28/30 ou 35"},
    {"145", "145 - Falta assinatura do emitente no cheque"},
    {"146", "146 - Endereço do emitente no cheque igual ao do banco sacado"},
    {"147", "147 - Falta o motivo da devolução no cheque ou motivo ilegível"},
    {"148", "148 - Falta assinatura do sacador no título"},
    {"149", "149 - Nome do apresentante não informado/incompleto/incorreto"},
    {"150", "150 - Erro de preenchimento do título"},
    {"151", "151 - Título com direito de regresso vencido"},
    {"152", "152 - Título apresentado em duplicidade"},
    {"153", "153 - Título já protestado"},
    {"154", "154 - Letra de Câmbio vencida – falta aceite do sacado"},
    {"155", "155 - Título – falta tradução por tradutor público"},
    {"156", "156 - Falta declaração de saldo assinada no título"},
    {"157", "157 - Contrato de Câmbio – falta conta gráfica"},
    {"158", "158 - Ausência do Documento Físico"},
    {"159", "159 - Sacado Falecido"},
    {"160", "160 - Sacado Apresentou Quitação do Título"},
    {"161", "161 - Título de outra jurisdição territorial"},
    {"162", "162 - Título com emissão anterior à concordata do sacado"},
    {"163", "163 - Sacado consta na lista de falência"},
    {"164", "164 - Apresentante não aceita publicação de edital"},
    {"165", "165 - Dados do sacador em branco ou inválido"},
    {"166", "166 - Título sem autorização para protesto por edital"},
    {"167", "167 - Valor divergente entre título e comprovante"},
    {"168", "168 - Condomínio não pode ser protestado para fins falimentares"},
    {"169", "169 - Vedada a intimação por edital para protesto falimentar"},
    {"170", "170 - Dados do Cedente em branco ou inválido"},
};

// Reached only by codes that do not parse as a number. The key is compared as text, so the order
// of the rows, with E10 and E11 at the end, does not matter. Three-character keys such as C10 can
// come from the wide CNAB 240 field but not from a two-character pair of CNAB 400.
constexpr CodigoDescricao kComplementoLetras[] = {
    {"A5", "A5 - Título Liquidado"},
    {"A8", "A8 - Valor do Abatimento Inválido para Cancelamento"},
    {"C0", "C0 – Sistema Intermitente – Entre em contato com sua Cooperativa"},
    {"C1", "C1 - Situação do título Aberto"},
    {"C3", "C3 - Status do Borderô Inválido"},
    {"C4", "C4 - Nome do Beneficiário Inválido"},
    {"C5", "C5 - Documento Inválido"},
    {"C6", "C6 - Instrução não Atualiza Cadastro do Título"},
    {"C7", "C7 – Título não registrado na CIP"},
    {"C8", "C8 – Situação do Borderô inválida"},
    {"C9", "C9 – Título inválido conforme situação CIP"},
    {"C10", "C10 - Protesto: Título precisa estar em Aberto"},
    {"D0", "D0 – Beneficiário não autorizado a operar com produto Desconto"},
    {"D1", "D1 – Alteração de status de desconto não permitido para título"},
    {"D2", "D2 – Operação de desconto não permitida para título vencido"},
    {"D3", "D3 - Alteração de status de desconto não permitido para situação do título"},
    {"E0", "E0 - CEP indicado para o endereço do Pagador não compatível com os Correios"},
    {"E1", "E1 - Logradouro para o endereço do Pagador não compatível com o CEP indicado"},
    {"E2", "E2 – Tipo de logradouro para o endereço do Pagador não compatível o CEP indicado"},
    {"E3", "E3 – Bairro para o endereço do Pagador não compatível com o CEP indicado"},
    {"E4", "E4 – Cidade para o endereço do Pagador não compatível com o CEP indicado"},
    {"E5", "E5 – UF para o endereço do Pagador não compatível com o CEP indicado"},
    {"E6", "E6 – Dados do segmento/registro opcional de endereço do pagador, incompletos no arquivo remessa"},
    {"E7", "E7 – Beneficiário não autorizado a enviar boleto por e-mail"},
    {"E8", "E8 – Indicativo para pagador receber boleto por e-mail sinalizado, porém sem o endereço do e-mail"},
    {"E9", "E9 – Beneficiário não autorizado a enviar títulos para protesto"},
    {"E12", "E12 - Cancelamento de protesto automático não permitido, título não possui configuração de protesto automático"},
    {"E13", "E13 - Configuração de Número de Dias para Protesto, foi informado para cancelamento de protesto automático"},
    {"E14", "E14 - Configuração de Número de Dias para Protesto, não foi informado para protesto automático"},
    {"E15", "E15 - Cancelamento de protesto automático não permitido, para protesto já enviado a cartório"},
    {"E16", "E16 - Código para Protesto inválido"},
    {"E17", "E17 – Instrução não permitida para título descontado"},
    {"E18", "E18 - Configuração de Número de Dias para Protesto, foi informado para opção de não protestar"},
    {"E19", "E19 – Baixa por decurso de prazo foi encaminhada em duplicidade pela CIP"},
    {"E20", "E20 – Títulos com múltiplos pagamentos devem ter permissão para receber qualquer valor de pagamento"},
    {"E21", "E21 – Instrução não permitida para títulos com múltiplos pagamentos"},
    {"E22", "E22 – Funcionalidade para títulos com múltiplos pagamentos não está habilitada"},
    {"E23", "E23 – Quantidade de pagamentos parciais, deve ser 99"},
    {"E24", "E24 – Quantidade de pagamentos parciais não deve ser informado"},
    {"E25", "E25 - Modelo de calculo invalido para titulo com pagamentos parciais"},
    {"E10", "E10 – Instrução \"09 – Protestar\", usada erroneamente para título a vencer ou ainda dentro do período de Carência de \"1 dia\" do vencimento, referente a liquidação por Compensação"},
    {"E11", "E11 - Instrução \"26 – Protesto Automático\", usada erroneamente para título vencido"},
};

// Looked up with the number read from positions 108-110 of a CNAB 240 line, while the title also
// keeps the three characters as they came.
constexpr CodigoDescricao kCanaisLiquidacao[] = {
    {"000", "000 Sem informação relevante"},
    {"161", "161 Internet Banking"},
    {"162", "162 ATM"},
    {"163", "163 Caixa"},
    {"164", "164 Retaguarda"},
    {"165", "165 Monitor de TED"},
    {"166", "166 Compe"},
    {"167", "167 DDA"},
    {"168", "168 Banco Correspondente"},
    {"190", "190 Lotérica"},
    {"234", "234 Agendamento"},
    {"268", "268 Mobile"},
    {"308", "308 Cartório"},
    {"333", "333 Pix"},
};

} // namespace

// Never fails on an unknown code: 6 gives toRetornoLiquidado, while 5, or the 0 that a blank field
// is read as, gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    return TipoDoCodigo(kOcorrencias, codigo, toRetornoOutrasOcorrencias);
}

// Not a full inverse of CodOcorrenciaToTipo. Code 5 reads as toRetornoOutrasOcorrencias, which has
// no row, so it comes back as "02" and not as 5. Do not use the pair to carry an unknown code
// through.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kOcorrencias, tipo, QStringLiteral("02")); }

// Tries the remittance command first and the return code second. In CNAB 400, toRemessaProtestar
// gives "09", a known command, hence "09-Pedido de protesto". toRetornoLiquidado has no command
// and gives "01", which is unknown, so its return code "06" leads to "06-Liquidação Normal".
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The 0 for a code that is not a number is no command either, so such a type also falls
    // through to the return table.
    const int comando = StrToIntDef(TipoOcorrenciaToCodRemessa(tipo, layout), 0);
    // This test tells a real command from the "01" fallback. If 1 became a known command, each
    // return type without a command of its own would take that command's text in CNAB 400.
    if (ComandoRemessaConhecido(comando))
        return DescricaoDaOcorrencia(kComandosRemessa, comando);
    return DescricaoDaOcorrencia(kOcorrencias, TipoOcorrenciaToCod(tipo).toInt());
}

// The layout decides which table answers, so one type can have different codes in the two layouts.
// The texts in TipoOcorrenciaToDescricao come from this bank's tables in both cases.
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // CNAB 240 keeps the command codes of Unicred RS; a change to kComandos400 does not reach that
    // layout.
    if (layout == c240)
        return UnicredRSTabelas::TipoOcorrenciaToCodRemessa(tipo, c240);
    // toRemessaRegistrar has no row and gets its "01" from this fallback, as does any type that is
    // not a command, return types included.
    return CodigoDoTipo(kComandos400, tipo, QStringLiteral("01"));
}

// A result of toRemessaRegistrar does not prove that the code was 1, since unknown codes give it
// too. A caller that must tell them apart asks ComandoRemessaConhecido first, as LerRetorno400
// does.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    return TipoDoCodigo(kComandosRemessa, codigo, toRemessaRegistrar);
}

// False for 1 as well, because registration is a fallback and not a row of the table.
bool ComandoRemessaConhecido(int codigo) { return OcorrenciaDoCodigo(kComandosRemessa, codigo) != nullptr; }

// Unlike the complement and channel lookups, an unknown code gives a visible placeholder text here
// and not an empty string.
QString OrigemInstrucaoToDescricao(int codigo)
{
    return DescricaoDoCodigo(kOrigemInstrucao, codigo, QStringLiteral("XX – Evento Não Mapeado"));
}

// Picks the table from the form of the code: "08" parses to 8 and goes to the first numeric table,
// "101" to the second, and "A5" does not parse and goes to the letter codes. The code is taken as
// text because the letter codes could not be passed as a number.
QString CodComplementoMovimento(const QString& codigo)
{
    // Has to come before the numeric branch, where "00" would parse to 0 and give an empty text.
    if (codigo == u"00")
        return QStringLiteral("00 - Sem Complemento a informar");
    if (const std::optional<int> n = TryStrToInt(codigo)) {
        // Zero written in another way, such as "0", and negative numbers have no text.
        if (*n < 1)
            return {};
        // The tables are arrays of different lengths, hence of different types, so both sides are
        // turned into spans to let one expression choose between them. The limit matches the
        // tables: 100 is still searched in the first, 101 in the second.
        return DescricaoDoCodigo(*n < 101 ? std::span<const CodigoDescricao>(kComplementoNumerico)
                                          : std::span<const CodigoDescricao>(kComplementoNumerico101),
                                 *n);
    }
    // Only codes that are not numbers get this far, so a row with an all-digit key in the letter
    // table could never be reached.
    return DescricaoDoCodigo(kComplementoLetras, QStringView(codigo));
}

// The text only; DefineCanalLiquidacaoRetorno240 keeps the raw code beside it, so a channel
// missing from the table is still visible on the title.
QString CodigoLiquidacaoDescricao(int codigo) { return DescricaoDoCodigo(kCanaisLiquidacao, codigo); }

} // namespace UnicredESTabelas

namespace {

// Origins of a CNAB 400 detail whose occurrence is the return code at
// 109-110; any other origin is the remittance command it answers.
constexpr int kOrigensDeRetorno[] = {0, 1, 6, 7, 9, 13, 14};

} // namespace

// ---- Code tables ----

QString TDARoBancoUnicredES::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The layout set on the boleto at the time of the call takes part in the choice, so changing
    // it can change the text of the same type.
    return UnicredESTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

TDARoTipoOcorrencia TDARoBancoUnicredES::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return UnicredESTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoUnicredES::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return UnicredESTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

// The occurrence is left unnamed because it has no influence: the reason number is always read as
// an instruction origin. Movement complements use overlapping numbers and must go through
// CodComplementoMovimento instead.
QString TDARoBancoUnicredES::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia, int CodMotivo)
{
    return UnicredESTabelas::OrigemInstrucaoToDescricao(CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoUnicredES::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return UnicredESTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoBancoUnicredES::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    // Depends on the layout currently set on the boleto, which has to be right before a remittance
    // is written.
    return UnicredESTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoUnicredES::CodComplementoMovimento(const QString& codigo) const
{
    return UnicredESTabelas::CodComplementoMovimento(codigo);
}

QString TDARoBancoUnicredES::CodigoLiquidacaoDescricao(int codigo) const
{
    return UnicredESTabelas::CodigoLiquidacaoDescricao(codigo);
}

// ---- Return positions ----

int TDARoBancoUnicredES::DefinePosicaoNossoNumeroRetorno() { return DARoBoleto().LayoutRemessa() == c240 ? 39 : 71; }

// QString::mid counts from 0, so mid(58, 15) is positions 59-73 as LinhaRetorno counts them. CNAB
// 400 keeps the rule of Unicred RS.
QString TDARoBancoUnicredES::DefineSeuNumeroRetorno(const QString& ALinha)
{
    return DARoBoleto().LayoutRemessa() == c240 ? ALinha.mid(58, 15) : TDARoBancoUnicredRS::DefineSeuNumeroRetorno(ALinha);
}

// In CNAB 240 the document number is taken from the same 15 positions as the seu número, so a
// title gets one value for both.
QString TDARoBancoUnicredES::DefineNumeroDocumentoRetorno(const QString& ALinha)
{
    return DARoBoleto().LayoutRemessa() == c240 ? ALinha.mid(58, 15)
                                                : TDARoBancoUnicredRS::DefineNumeroDocumentoRetorno(ALinha);
}

QString TDARoBancoUnicredES::DefinerCnpjCPFRetorno240(const QString& ALinha)
{
    // Position 18 tells the kind of registration. Both numbers end at position 32: a CPF is the
    // last 11 characters (22-32) of the 14-character field (19-32), which drops the padding in
    // front of it. A kind other than "1" is read as a CNPJ.
    return ALinha.mid(17, 1) == u"1" ? ALinha.mid(21, 11) : ALinha.mid(18, 14);
}

void TDARoBancoUnicredES::DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // The eight positions are taken as one trimmed code, not as pairs as in CNAB 400. That is what
    // lets codes such as "101" or "E12" be found.
    const QString codigo = LinhaRetorno(ALinha).aparado(214, 221);
    ATitulo.MotivoRejeicaoComando().append(codigo);
    // Added even when the text is empty, so each call adds one entry to both lists and they stay
    // in step.
    ATitulo.DescricaoMotivoRejeicaoComando().append(CodComplementoMovimento(codigo));
}

void TDARoBancoUnicredES::DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // Must run first: the base method fills the title by its own rules, and the lines below then
    // replace the channel and the other expenses. Called last, it could undo them.
    TDARoBancoUnicredRS::DefineCanalLiquidacaoRetorno240(ALinha, ATitulo);
    const LinhaRetorno linha(ALinha);
    const QString canal = linha.texto(108, 110);
    ATitulo.SetCodigoLiquidacao(canal);
    // The text is looked up by number, whereas the code stored just above keeps its three
    // characters, leading zeros included.
    ATitulo.SetCodigoLiquidacaoDescricao(CodigoLiquidacaoDescricao(int(linha.codigoLivre(108, 110, 0))));
    // The generic reader took other expenses from these same positions.
    ATitulo.SetValorOutrasDespesas(Currency());
}

// ---- Return readers ----

void TDARoBancoUnicredES::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Must be created before fpTamanhoMaximoNossoNum is changed further down and last until the
    // end of the method. As a local object it is also destroyed when one of the checks below
    // throws.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The -1 stands for a field that holds no number, so a blank or missing header cannot match
    // the bank number and the file is refused before anything on the boleto is changed.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    // Trimmed here and compared below with the beneficiary code padded to 14 digits: a configured
    // "1234" matches only a file that carries "00000000001234".
    const QString codigoEmpresa = header.aparado(108, 121);
    const QString nomeEmpresa = header.aparado(47, 76);
    boleto.SetNumeroArquivo(int(header.inteiro(101, 107, 0)));
    // A date of zeros or blanks is skipped, so the boleto keeps the file date it had. The same
    // test guards each date of the details.
    if (header.inteiro(95, 100, 0) > 0)
        boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    // Branch, account and registration number are taken from the second line of the file, the
    // first detail, and stand for the whole file. The other details are not compared with it.
    const LinhaRetorno segunda(ARetorno.value(1));
    // The width follows fpTamanhoAgencia while the digit stays fixed at 22. With a size of 4 the
    // branch is 18-21, right before its digit; a larger size would run into it.
    const QString agencia = segunda.aparado(18, 18 + fpTamanhoAgencia - 1);
    const QString digitoAgencia = segunda.texto(22, 22);
    const QString conta = segunda.aparado(23, 30);
    const QString digitoConta = segunda.texto(31, 31);
    // Both numbers end at position 17: a CPF fills 7-17, a CNPJ 4-17. Any type other than 1, a
    // blank one included, is taken as a CNPJ.
    const bool pessoaFisica = segunda.inteiro(2, 3, 0) == 1;
    const QString inscricao = pessoaFisica ? segunda.texto(7, 17) : segunda.texto(4, 17);

    // Runs while the beneficiary still holds the data from before this file. After
    // TomarCedenteDoRetorno it would meet the very values just read.
    ValidarDadosRetorno(agencia, conta);

    // When the beneficiary is to be read from the file, its code replaces the configured one
    // below, so a difference is expected and not an error.
    if (!boleto.LeCedenteRetorno() && codigoEmpresa != PadLeft(ced.CodigoCedente(), 14, u'0'))
        throw Exception(QStringLiteral("Código da Empresa do arquivo inválido"));

    // Set from the file even when the other beneficiary data are left as configured.
    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);
    if (boleto.LeCedenteRetorno())
        TomarCedenteDoRetorno(ced, {.cnpjCpf = inscricao,
                                    .codigoCedente = codigoEmpresa,
                                    .nome = nomeEmpresa,
                                    .agencia = agencia,
                                    .agenciaDigito = digitoAgencia,
                                    .conta = conta,
                                    .contaDigito = digitoConta});

    // Cleared only after the checks above, so a file refused by them leaves the earlier titles in
    // place. The file number and date have been replaced by then.
    boleto.ListadeBoletos().Clear();
    // Nossos números of up to 17 digits while the details are read.
    fpTamanhoMaximoNossoNum = 17;
    // Starts after the header and leaves out the last line, taken as the trailer without a look at
    // its type: of five lines, 1, 2 and 3 are read. The signed index makes a file of one line, or
    // none, run no pass.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        // Other record types between the details are passed over and create no title.
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(280, 305));
        t.SetNumeroDocumento(linha.texto(117, 126));

        // A blank origin becomes 0, which is in kOrigensDeRetorno, so the occurrence then comes
        // from positions 109-110.
        const int origem = int(linha.inteiro(327, 328, 0));
        const bool deRetorno = std::find(std::begin(kOrigensDeRetorno), std::end(kOrigensDeRetorno), origem) !=
                               std::end(kOrigensDeRetorno);
        // The order of these tests matters, as 6 and 9 are both origins of a return and known
        // commands; the return code wins. Origin 0 with "06" at 109-110 gives toRetornoLiquidado,
        // origin 4 gives toRemessaConcederAbatimento, and origin 31, which is no command, gives
        // toRetornoOutrasOcorrencias.
        if (deRetorno)
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0))));
        else if (UnicredESTabelas::ComandoRemessaConhecido(origem))
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipoRemessa(origem));
        else
            // An origin without a command of its own is no new entry.
            t.OcorrenciaOriginal().SetTipo(toRetornoOutrasOcorrencias);

        // Four pairs, starting at 319, 321, 323 and 325. A field of "0863" followed by blanks
        // stores the codes "08", "63", "00" and "00", but only two texts.
        for (int de = 319; de <= 325; de += 2) {
            QString codigo = linha.texto(de, de + 1);
            // Blank pairs are stored as "00", so each title always has four codes.
            if (codigo == u"  ")
                codigo = QStringLiteral("00");
            t.MotivoRejeicaoComando().append(codigo);
            // Texts are added only for real complements, so in CNAB 400 the two lists do not match
            // by index.
            if (codigo != u"00")
                t.DescricaoMotivoRejeicaoComando().append(CodComplementoMovimento(codigo));
        }

        if (linha.inteiro(111, 116, 0) > 0)
            t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        if (linha.inteiro(147, 152, 0) > 0)
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorPago(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorRecebido(linha.valor(306, 318));
        // With the full number asked for, the field has 17 characters, the maximum set before the
        // loop; otherwise the last one, at position 62, is left off.
        t.SetNossoNumero(boleto.LerNossoNumeroCompleto() ? linha.texto(46, 62) : linha.texto(46, 61));
        t.SetValorDespesaCobranca(linha.valor(182, 188));
        // A bank field without a number is stored as -1, which keeps it apart from a bank 0.
        t.Liquidacao().SetBanco(int(linha.inteiro(166, 168, -1)));
        t.Liquidacao().SetAgencia(linha.texto(169, 172));
        t.Liquidacao().SetOrigem(QString());
        if (linha.inteiro(176, 181, 0) > 0)
            t.SetDataCredito(linha.data(176, 181, QStringLiteral("DDMMYY")));
    }
}

// The base reader does the work and reaches this bank's positions through the virtual methods
// above. They choose by the boleto's layout, so it must be c240 here, or they would answer with
// the CNAB 400 positions.
void TDARoBancoUnicredES::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    // Set before the base reader runs, since it applies to the numbers read there, and wider than
    // the 17 of CNAB 400. The guard is created first so that it sees the earlier size.
    fpTamanhoMaximoNossoNum = 19;
    TDARoBancoUnicredRS::LerRetorno240(ARetorno);
}

} // namespace orlavo
