// Sicredi reason texts of the return files, by layout and by the group of
// occurrence types a reason comes with. A group lists its reason keys (ranges
// such as "01-64" or "X0-X9" included); the text of a listed key comes from
// the group's own rows, else from the layout's dictionary. A key the group
// does not list, or a type of no group, gives the code and the fallback.
#include "slips/banks/DARoBancoSicredi.h"

#include "platform/SlipText.h"
#include "slips/model/DARoRegistro.h"

#include <array>
#include <span>

namespace orlavo::SicrediTabelas {

namespace {

// ---- CNAB 240 ----------------------------------------------------------------

constexpr CodigoDescricao kRejeicoes240[] = {
    {"01", "01 - Código do banco inválido"},
    {"02", "02 - Código do registro detalhe inválido"},
    {"03", "03 - Código do segmento inválido"},
    {"04", "04 - Código de movimento não permitido para a carteira"},
    {"05", "05 - Código de movimento inválido"},
    {"06", "06 - Tipo/número de inscrição do beneficiário inválidos"},
    {"07", "07 - Cooperativa/conta/dígito inválidos"},
    {"08", "08 - Nosso número inválido"},
    {"09", "09 - Nosso número duplicado"},
    {"10", "10 - Carteira inválida"},
    {"11", "11 - Forma de cadastramento do título inválida"},
    {"12", "12 - Tipo de documento inválido"},
    {"13", "13 - Identificação da emissão do boleto inválida"},
    {"14", "14 - Identificação da distribuição do boleto inválida"},
    {"15", "15 - Características da cobrança incompatíveis"},
    {"16", "16 - Data de vencimento inválida"},
    {"17", "17 - Data de vencimento anterior à data de emissão"},
    {"18", "18 - Vencimento fora do prazo de operação"},
    {"19", "19 - Título a cargo de banco correspondente com vencimento inferior ao prazo"},
    {"20", "20 - Valor do título inválido"},
    {"21", "21 - Espécie do título inválida"},
    {"22", "22 - Espécie do título não permitida para a carteira"},
    {"23", "23 - Aceite inválido"},
    {"24", "24 - Data da emissão inválida"},
    {"25", "25 - Data da emissão posterior à data de entrada"},
    {"26", "26 - Código de juros de mora inválido"},
    {"27", "27 - Valor/taxa de juros de mora inválido"},
    {"28", "28 - Código do desconto inválido"},
    {"29", "29 - Valor do desconto maior ou igual ao valor do título"},
    {"30", "30 - Desconto a conceder não confere"},
    {"31", "31 - Concessão de desconto - já existe desconto anterior"},
    {"32", "32 - Valor do IOF inválido"},
    {"33", "33 - Valor do abatimento inválido"},
    {"34", "34 - Valor do abatimento maior ou igual ao valor do título"},
    {"35", "35 - Valor a conceder não confere"},
    {"36", "36 - Concessão de abatimento - já existe abatimento anterior"},
    {"37", "37 - Código para protesto inválido"},
    {"38", "38 - Prazo para protesto inválido"},
    {"39", "39 - Pedido de protesto não permitido para o título"},
    {"40", "40 - Título com ordem de protesto emitida"},
    {"41", "41 - Pedido de cancelamento/sustação para título sem instrução de protesto"},
    {"42", "42 - Código para baixa/devolução inválido"},
    {"43", "43 - Prazo para baixa/devolução inválido"},
    {"44", "44 - Código da moeda inválido"},
    {"45", "45 - Nome do pagador não informado"},
    {"46", "46 - Tipo/número de inscrição do pagador inválidos"},
    {"47", "47 - Endereço do pagador não informado"},
    {"48", "48 - CEP inválido"},
    {"49", "49 - CEP sem praça de cobrança"},
    {"50", "50 - CEP referente a um banco correspondente"},
    {"51", "51 - CEP incompatível com a unidade da federação"},
    {"52", "52 - Unidade da federação inválida"},
    {"53", "53 - Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "54 - Sacador/avalista não informado"},
    {"55", "55 - Nosso número no banco correspondente não informado"},
    {"56", "56 - Código do banco correspondente não informado"},
    {"57", "57 - Código da multa inválido"},
    {"58", "58 - Data da multa inválida"},
    {"59", "59 - Valor/percentual da multa inválido"},
    {"60", "60 - Movimento para título não cadastrado"},
    {"61", "61 - Alteração da cooperativa cobradora inválida"},
    {"62", "62 - Tipo de impressão inválido"},
    {"63", "63 - Entrada para título já cadastrado"},
    {"64", "64 - Número da linha inválido"},
    {"79", "79 - Data de juros de mora inválida"},
    {"80", "80 - Data do desconto inválida"},
    {"84", "84 - Dados de pagamento parcial inválidos"},
    {"85", "85 - Quantidade de pagamentos parciais inválida"},
    {"86", "86 - Tipo de valor mínimo inválido"},
    {"87", "87 - Valor mínimo de pagamento inválido"},
    {"88", "88 - Tipo de valor máximo inválido"},
    {"89", "89 - Valor máximo de pagamento inválido"},
    {"90", "90 - Chave PIX do beneficiário inválida"},
    {"91", "91 - Chave PIX não pertence ao beneficiário"},
    {"92", "92 - Identificador da transação PIX inválido"},
    {"93", "93 - Identificador da transação PIX duplicado"},
    {"94", "94 - Código de negativação inválido"},
    {"95", "95 - Prazo para negativação inválido"},
    {"96", "96 - Pedido de negativação não permitido para o título"},
    {"97", "97 - Título com negativação pendente"},
    {"98", "98 - Instrução não permitida para título negativado"},
    {"99", "99 - Registro recusado por dados inconsistentes"},
    {"A1", "A1 - Registro Rejeitado – Beneficiário bloqueado"},
    {"A2", "A2 - Registro Rejeitado – Pagador bloqueado"},
    {"A3", "A3 - Registro Rejeitado – Título em processo de baixa"},
    {"A4", "A4 - Registro Rejeitado – Título protestado"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Registro Rejeitado – Título já Baixado"},
    {"A7", "A7 -  Registro Rejeitado – Instrução não permitida"},
    {"A8", "A8 -  Registro Rejeitado – Valor divergente"},
    {"P1", "P1 -  Confirmado COM QrCode"},
    {"P2", "P2 -  Confirmado SEM QrCode"},
    {"P3", "P3 -  Chave PIX inválida"},
    {"P6", "P6 -  QrCode cancelado"},
};

// Settlement channels and, for the write-off types, write-off origins.
constexpr CodigoDescricao kLiquidacoes240[] = {
    {"01", "01 - Por saldo"},
    {"02", "02 - Por conta"},
    {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"},
    {"05", "05 - Compensação convencional"},
    {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"},
    {"08", "08 - Em cartório"},
    {"09", "09 - Comandada banco"},
    {"10", "10 - Comandada cliente arquivo"},
    {"11", "11 - Comandada cliente on-line"},
    {"12", "12 - Decurso prazo - cliente"},
    {"13", "13 - Decurso prazo - banco"},
    {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"},
    {"31", "31 - Liquidação em banco correspondente"},
    {"61", "61 - Liquidação PIX "},
};

// The keys overlap those of the two tables above with other meanings: "03" is a fee here, an
// invalid segment code in kRejeicoes240 and a cash payment at the counter in kLiquidacoes240. The
// occurrence type must therefore pick the table before the key is looked up. 07 and 14 to 16 have
// no row, and the key list of the tariff group in kGrupos240 skips the same numbers.
constexpr CodigoDescricao kTarifas240[] = {
    {"01", "01 - Tarifa de extrato de posição"},
    {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"},
    {"04", "04 - Tarifa de protesto"},
    {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"},
    {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"},
    {"10", "10 - Custas do cartório distribuidor"},
    {"11", "11 - Custas de edital"},
    {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa de liquidação de título"},
    {"18", "18 - Tarifa de registro de título"},
    {"19", "19 - Tarifa de emissão de boleto"},
    {"20", "20 - Tarifa de envio de boleto"},
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Manutenção Negativação"},
};

// ---- CNAB 400 ----------------------------------------------------------------

// Texts shared by the groups that list the key.
constexpr CodigoDescricao kMotivos400[] = {
    {"01", "01-Código do banco inválido"},
    {"02", "02-Código do registro detalhe inválido"},
    {"03", "03-Código da ocorrência inválido"},
    {"04", "04-Código de ocorrência não permitida para a carteira"},
    {"05", "05-Código de ocorrência não numérico"},
    {"07", "07-Cooperativa/agência/conta/dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"09", "09-Nosso número duplicado"},
    {"10", "10-Carteira inválida"},
    {"14", "14-Título protestado"},
    {"15", "15-Cooperativa/carteira/agência/conta/nosso número inválidos"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior à data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"20", "20-Valor do título inválido"},
    {"21", "21-Espécie do título inválida"},
    {"22", "22-Espécie não permitida para a carteira"},
    {"24", "24-Data de emissão inválida"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior/igual ao valor do título"},
    {"31", "31-Concessão de desconto - existe desconto anterior"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do título"},
    {"36", "36-Concessão de abatimento - existe abatimento anterior"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido para protesto não permitido para o título"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"41", "41-Pedido cancelamento/sustação sem instrução de protesto"},
    {"44", "44-Cooperativa de crédito/agência beneficiária não prevista"},
    {"45", "45-Nome do pagador inválido"},
    {"46", "46-Tipo/número de inscrição do pagador inválidos"},
    {"47", "47-Endereço do pagador não informado"},
    {"48", "48-CEP irregular"},
    {"49", "49-Número de inscrição do pagador/avalista inválido"},
    {"50", "50-Pagador/avalista não informado"},
    {"60", "60-Movimento para título não cadastrado"},
    {"63", "63-Entrada para título já cadastrado"},
    {"A", "A-Aceito"},
    {"D", "D-Desprezado"},
    {"A1", "A1-Praça pagadora não cadastrada"},
    {"A2", "A2-Tipo de cobrança do título divergente com a praça pagadora"},
    {"A3", "A3-Cooperativa/agência depositária divergente"},
    {"A4", "A4-Beneficiário não cadastrado ou com CNPJ/CPF inválido"},
    {"A5", "A5-Pagador não cadastrado"},
    {"A6", "A6-Data da instrução/ocorrência inválida"},
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"B4", "B4-Tipo de moeda inválido"},
    {"B5", "B5-Tipo de desconto/juros inválido"},
    {"B6", "B6-Mensagem padrão não cadastrada"},
    {"B7", "B7-Seu número inválido"},
    {"B8", "B8-Percentual de multa inválido"},
    {"B9", "B9-Valor ou percentual de juros inválido"},
    {"C1", "C1-Data limite para concessão de desconto inválida"},
    {"C2", "C2-Aceite do título inválido"},
    {"C3", "C3-Campo alterado na instrução de alteração de outros dados inválido"},
    {"C4", "C4-Título ainda não confirmado pela centralizadora"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"C7", "C7-Título já baixado"},
    {"C8", "C8-Existe a mesma instrução pendente de confirmação para este título"},
    {"C9", "C9-Instrução prévia de concessão de abatimento inexistente ou não confirmada"},
    {"D1", "D1-Título dentro do prazo de vencimento (em dia)"},
    {"D2", "D2-Espécie de documento não permite protesto de título"},
    {"D5", "D5-Quantidade inválida no pedido de boletos pré-impressos"},
    {"D7", "D7-Cidade ou estado do pagador não informado"},
    {"D9", "D9-Registro de mensagem para título não cadastrado"},
    {"F3", "F3-Instrução inválida: título caucionado/descontado"},
    {"F6", "F6-Nosso número/número da parcela fora de sequência - total de parcelas inválido"},
    {"F7", "F7-Falta de comprovante de prestação de serviço"},
    {"F8", "F8-Nome do beneficiário incompleto/incorreto"},
    {"F9", "F9-CNPJ/CPF incompatível com o nome do pagador/sacador avalista"},
    {"G1", "G1-CNPJ/CPF do pagador incompatível com a espécie"},
    {"G2", "G2-Título aceito: sem a assinatura do pagador"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G5", "G5-Praça de pagamento incompatível com o endereço"},
    {"G6", "G6-Título aceito: sem endosso ou beneficiário irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
    {"G8", "G8-Saldo maior que o valor do título"},
    {"G9", "G9-Tipo de endosso inválido"},
    {"H1", "H1-Nome do pagador incompleto/incorreto"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - valor inferior, via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - valor superior, via compensação"},
    {"H7", "H7-Espécie de documento exige beneficiário ou avalista pessoa jurídica"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - contingência via compensação"},
    {"H9", "H9-Dados do título não conferem com o arquivo"},
    {"I1", "I1-Pagador e sacador avalista são a mesma pessoa"},
    {"I2", "I2-Aguardar um dia útil após o vencimento para protestar"},
    {"I3", "I3-Data do vencimento rasurada"},
    {"I4", "I4-Vencimento por extenso não confere com o número"},
    {"I5", "I5-Falta data de vencimento no título"},
    {"I6", "I6-DM/DMI sem comprovante autenticado ou declaração"},
    {"I7", "I7-Comprovante ilegível para conferência e microfilmagem"},
    {"I8", "I8-Nome solicitado não confere com emitente ou pagador"},
    {"I9", "I9-Confirmar se são dois emitentes e, se forem, indicar os dados de ambos"},
    {"J1", "J1-Endereço do pagador igual ao do sacador avalista ou do portador"},
    {"J2", "J2-Endereço do apresentante incompleto ou não informado"},
    {"J3", "J3-Rua/número inexistente no endereço"},
    {"J4", "J4-Falta endosso do favorecido para o apresentante"},
    {"J5", "J5-Data da emissão rasurada"},
    {"J6", "J6-Falta assinatura do pagador no título"},
    {"J7", "J7-Nome do apresentante não informado, incompleto ou incorreto"},
    {"J8", "J8-Erro de preenchimento do título"},
    {"J9", "J9-Título com direito de regresso vencido"},
    {"K1", "K1-Título apresentado em duplicidade"},
    {"K2", "K2-Título já protestado"},
    {"K3", "K3-Letra de câmbio vencida - falta aceite do pagador"},
    {"K4", "K4-Falta declaração de saldo assinada no título"},
    {"K5", "K5-Contrato de câmbio - falta conta gráfica"},
    {"K6", "K6-Ausência do documento físico"},
    {"K7", "K7-Pagador falecido"},
    {"K8", "K8-Pagador apresentou quitação do título"},
    {"K9", "K9-Título de outra jurisdição territorial"},
    {"L1", "L1-Título com emissão anterior à concordata do pagador"},
    {"L2", "L2-Pagador consta na lista de falência"},
    {"L3", "L3-Apresentante não aceita publicação de edital"},
    {"L4", "L4-Dados do pagador em branco ou inválidos"},
    {"L6", "L6-Reconhecimento da dívida pelo pagador"},
    {"L7", "L7-Não reconhecimento da dívida pelo pagador"},
    {"M2", "M2-Não reconhecimento da dívida pelo pagador"},
    {"N1", "N1-Exclusão da negativação por pagamento do título"},
    {"N2", "N2-Exclusão da negativação por baixa do título"},
    {"N3", "N3-Exclusão da negativação por decurso de prazo"},
    {"N4", "N4-Exclusão da negativação solicitada pela empresa parceira"},
    {"N5", "N5-Exclusão da negativação por contestação do pagador"},
    {"S1", "S1 – Rejeitado pela empresa de negativação parceira."},
    {"X0", "X0-Pago com cheque"},
    {"X1", "X1-Regularização centralizadora - rede Sicredi"},
    {"X2", "X2-Regularização centralizadora - compensação"},
    {"X3", "X3-Regularização centralizadora - banco correspondente"},
    {"X4", "X4-Regularização centralizadora - valor inferior, via compensação"},
    {"X5", "X5-Regularização centralizadora - valor superior, via compensação"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
};

// Rows of one group that read differently from the dictionary.
constexpr CodigoDescricao kAbatimentoCancelado[] = {{"00", "00-Ocorrência aceita, abatimento cancelado"}};
// kMotivos400 has no "00" row, so a group that lists "00" has to bring its own. Without this row
// the key would still count as listed but find no text, and the result would be "00 - Outros
// Motivos".
constexpr CodigoDescricao kAbatimentoConcedido[] = {{"00", "00-Ocorrência aceita, abatimento concedido"}};
// "H4" is absent from kMotivos400 too, so this row is the only source of its text.
constexpr CodigoDescricao kNovaEntrada[] = {{"H4", "H4-Alteração de carteira"}};
// The group that uses this row also lists "14". That key has no row here, so its text, "14-Título
// protestado", comes from kMotivos400.
constexpr CodigoDescricao kBaixadoInstAgencia[] = {{"00", "00-Ocorrência aceita, baixa conforme instrução da cooperativa"}};
constexpr CodigoDescricao kBaixadoViaArquivo[] = {{"00", "00-Ocorrência aceita, baixa via arquivo"}};
// Only "00" needs a row of its own for a rejected write-off. The group's other ten keys fall
// through to the dictionary, so "07" gives "07-Cooperativa/agência/conta/dígito inválidos".
constexpr CodigoDescricao kBaixaRejeitada[] = {{"00", "00-Baixa rejeitada"}};
// "03", "04" and "08" also stand in kMotivos400, where they are errors in the record and not fees.
// They read correctly only because a group's own rows are searched first. The other eight keys
// have no dictionary row and would lose their text if removed here.
constexpr CodigoDescricao kTarifas400[] = {
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"08", "08-Custas de protesto"},
    {"A9", "A9-Tarifa de manutenção de título vencido"},
    {"B1", "B1-Tarifa de baixa da carteira"},
    {"B2", "B2-Tarifa de registro de instrução"},
    {"B3", "B3-Tarifa de ocorrência"},
    {"E1", "E1-Tarifa de emissão de boleto"},
    {"F5", "F5-Tarifa de envio de boleto"},
    {"S4", "S4-Tarifa de inclusão de negativação"},
    {"S5", "S5-Tarifa de manutenção de negativação"},
};
// The dictionary has a "G4" with another wording. The group for toRetornoEntradaEmCartorio lists
// "G4" without own rows and so returns the dictionary's text; the two must stay apart.
constexpr CodigoDescricao kInstrucaoRejeitada[] = {
    {"G4", "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
};
// "C6" differs from the dictionary row only in the capital of "Liquidado". The group for
// settlement after write-off has no "C6" row of its own, so there the same code reads "C6-Título
// já liquidado". Dropping this row would change the returned text.
constexpr CodigoDescricao kLiquidado[] = {
    {"00", "00-Ocorrência aceita, liquidação normal"},
    {"C6", "C6-Título já Liquidado"},
};
// The code "00" alone does not say what was accepted; the occurrence type does. That is why these
// one-row tables are separate and cannot be merged into kMotivos400, where a key has one text.
constexpr CodigoDescricao kLiquidadoAposBaixa[] = {{"00", "00-Ocorrência aceita, liquidação após baixa"}};
constexpr CodigoDescricao kLiquidadoEmCartorio[] = {{"00", "00-Ocorrência aceita, liquidação em cartório"}};
constexpr CodigoDescricao kSustarProtesto[] = {{"00", "00-Ocorrência aceita, sustação de protesto confirmada"}};
constexpr CodigoDescricao kRegistroConfirmado[] = {{"00", "00-Ocorrência aceita, entrada confirmada"}};
constexpr CodigoDescricao kVencimentoAlterado[] = {{"00", "00-Ocorrência aceita, vencimento alterado"}};

// The suffix is appended straight to the code, so it carries its own blanks and hyphen. It differs
// from kOutros400 in the capital of "Motivos", so the two cannot be swapped without changing the
// output.
constexpr std::string_view kOutros240 = " - Outros motivos";
constexpr std::string_view kOutros400 = " - Outros Motivos";
// Serves two cases of CNAB 400: a type found in no group, and the two rejected "Negativacao"
// types, whose group names it as its own suffix.
constexpr std::string_view kNaoIdentificados400 = " - Motivos não identificados";

// One row ties a set of occurrence types to the keys they accept and to the places their texts
// come from. The views and spans own nothing; they point at the literals and constant tables
// above, so a row must not be built over temporary data.
struct Grupo {
    // Room for four types. Shorter rows have their remaining slots filled with the enum's zero
    // value, which may equal a real type, so the slots past quantos must not be compared.
    std::array<TDARoTipoOcorrencia, 4> tipos;
    // Has to match the number of types written in the row. Too high, and the zero fillers start to
    // match; too low, and the last types are treated as belonging to no group.
    int quantos;
    // Keys separated by blanks; "01-64" and "A1-A8" are ranges.
    std::string_view chaves;
    // Searched before dicionario. An empty span means that the listed keys take their texts from
    // the dictionary alone.
    std::span<const CodigoDescricao> proprios;
    // A whole shared table, which may hold keys this group does not accept. A row found here
    // counts only if chaves lists its key.
    std::span<const CodigoDescricao> dicionario;
    // Closes the fallback text when the type has this group but the key is not listed, or is
    // listed without a text.
    std::string_view sufixo;
};

using T = TDARoTipoOcorrencia;

// Settlement and write-off share one table but not one key list. "09" with toRetornoBaixado gives
// "09 - Comandada banco", while with toRetornoLiquidado it is not listed and gives "09 - Outros
// motivos". The first row also serves confirmed entries, which is why the P keys about the QR code
// stand among the rejections.
constexpr Grupo kGrupos240[] = {
    {{toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada, toRetornoRegistroConfirmado,
      toRetornoRegistroRecusado},
     4, "01-64 79 80 84-99 A1-A8 P1 P2 P3 P6", {}, kRejeicoes240, kOutros240},
    {{toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro, T{}, T{}}, 2, "01-08 30 31 61", {},
     kLiquidacoes240, kOutros240},
    {{toRetornoBaixado, toRetornoBaixadoViaArquivo, T{}, T{}}, 2, "01-15 30 31 61", {}, kLiquidacoes240, kOutros240},
    {{toRetornoDebitoTarifas, T{}, T{}, T{}}, 1, "01-06 08-13 17-20 S4 S5", {}, kTarifas240, kOutros240},
};

// Where a key list is split over two literals, the compiler joins them as they are. The blank at
// the end of the first one is needed: without it "L6" and "01-05" would become the single token
// "L601-05" and both keys would be lost. A new key needs an entry in the list and also a row in
// the own table or the dictionary.
constexpr Grupo kGrupos400[] = {
    {{toRetornoAbatimentoCancelado}, 1, "00", kAbatimentoCancelado, kMotivos400, kOutros400},
    {{toRetornoAbatimentoConcedido}, 1, "00", kAbatimentoConcedido, kMotivos400, kOutros400},
    {{toRetornoAlteracaoDadosNovaEntrada}, 1, "H4", kNovaEntrada, kMotivos400, kOutros400},
    {{toRetornoAlteracaoDadosRejeitados}, 1, "C5 C6 C7 01 05 08 15 28 29 33 34 38 39 40 60", {}, kMotivos400,
     kOutros400},
    {{toRetornoBaixadoInstAgencia}, 1, "00 14", kBaixadoInstAgencia, kMotivos400, kOutros400},
    {{toRetornoBaixadoViaArquivo}, 1, "00", kBaixadoViaArquivo, kMotivos400, kOutros400},
    {{toRetornoBaixaRejeitada}, 1, "A1 C5 C6 C7 00 07 08 10 15 40 60", kBaixaRejeitada, kMotivos400, kOutros400},
    {{toRetornoDebitoTarifas}, 1, "A9 B1 B2 B3 E1 F5 S4 S5 03 04 08", kTarifas400, kMotivos400, kOutros400},
    {{toRetornoEntradaEmCartorio}, 1, "G2 G3 G4 G6 G7", {}, kMotivos400, kOutros400},
    {{toRetornoEntradaRejeitaCEPIrregular}, 1, "48", {}, kMotivos400, kOutros400},
    {{toRetornoInstrucaoRejeitada}, 1,
     "A1-A6 B4-B9 C4-C9 D1 D2 F3 F7 F8 F9 G1 G4 G5 G8 G9 H1 I9 J3 J8 K1 K9 L3 L4 L6 "
     "01-05 07 08 10 15 16 17 21 22 24 29 31 33 34 36 38 39 40 41 45 46 47 60",
     kInstrucaoRejeitada, kMotivos400, kOutros400},
    {{toRetornoLiquidado}, 1, "00 A8 C6 C7 H5 H6 H8 X0-X9 XA XB", kLiquidado, kMotivos400, kOutros400},
    {{toRetornoLiquidadoAposBaixaOuNaoRegistro}, 1, "00 A8 C6 C7 H5 H6 H8", kLiquidadoAposBaixa, kMotivos400,
     kOutros400},
    {{toRetornoLiquidadoEmCartorio}, 1, "00", kLiquidadoEmCartorio, kMotivos400, kOutros400},
    {{toRetornoOcorrenciasDoSacado}, 1, "M2", {}, kMotivos400, kOutros400},
    {{toRetornoRecebimentoInstrucaoProtestar}, 1, "A D", {}, kMotivos400, kOutros400},
    {{toRetornoRecebimentoInstrucaoSustarProtesto}, 1, "00", kSustarProtesto, kMotivos400, kOutros400},
    {{toRetornoRegistroConfirmado}, 1, "00", kRegistroConfirmado, kMotivos400, kOutros400},
    {{toRetornoRegistroRecusado}, 1,
     "A1-A4 A6 B4-B9 C1-C9 D5 D7 D9 F6 H7 H9 I1-I9 J1-J9 K1-K9 L1-L4 L7 "
     "02-05 08 09 10 16 18 20 21 22 24 38 44-50 63",
     {}, kMotivos400, kOutros400},
    {{toRetornoVencimentoAlterado}, 1, "00", kVencimentoAlterado, kMotivos400, kOutros400},
    {{toRetornoEntradaNegativacaoRejeitada, toRetornoExclusaoNegativacaoRejeitada}, 2, "S1", {}, kMotivos400,
     kNaoIdentificados400},
    {{toRetornoExcusaoNegativacaoOutrosMotivos}, 1, "N1-N5", {}, kMotivos400, kOutros400},
    {{toRetornoOcorrenciaInfOutrosMotivos}, 1, "N4 N5", {}, kMotivos400, kOutros400},
    {{toRetornoIntensaoPagamento}, 1, "H5", {}, kMotivos400, kOutros400},
};

// A numeric code as its two-digit form ("1" and "01" alike); letters as read.
QString Normalizar(const QString& codigo)
{
    // Fields of fixed width arrive padded, so blanks go first. A code of blanks only becomes an
    // empty string and stays empty.
    const QString aparado = codigo.trimmed();
    // The test for empty matters: an empty string also equals its own digits, and would turn into
    // 0 and then "00", a key that several groups read as an accepted occurrence. With digits, "7"
    // and "007" both become 7 and then "07", the form the tables use.
    if (!aparado.isEmpty() && OnlyNumber(aparado) == aparado)
        return PadLeft(QString::number(aparado.toLongLong()), 2, u'0');
    // Case is kept, so "a1" does not match the key "A1". A single letter is not padded either,
    // because "A" and "D" are keys of one character in kMotivos400.
    return aparado;
}

// Tells whether a code lies between two keys, both ends included. The code must already have
// passed through Normalizar, since "7" would fail the width test where "07" passes.
bool NaFaixa(std::string_view de, std::string_view ate, const QString& codigo)
{
    // Equal widths make the access to the second character below valid, and make comparing digits
    // as text agree with their numeric order. "A" against "A1-A8" and "100" against "01-64" both
    // stop here.
    if (codigo.size() != qsizetype(de.size()) || de.size() != ate.size())
        return false;
    const QString a = QString::fromLatin1(de.data(), qsizetype(de.size()));
    // For a range that starts with a letter, only the letter of the lower end is compared, so both
    // ends must share it. The second character has to be a digit: "X7" lies in "X0-X9" but "XA"
    // does not, which is why "XA" and "XB" are listed singly.
    const QString b = QString::fromLatin1(ate.data(), qsizetype(ate.size()));
    // Same prefix, last character within the range ("X0-X9", "01-64").
    if (a.size() == 2 && a.at(0).isLetter())
        return codigo.at(0) == a.at(0) && codigo.at(1) >= a.at(1) && codigo.at(1) <= b.at(1) && codigo.at(1).isDigit();
    // The digit test is needed because the comparison is by text: "1A" sorts between "01" and "64"
    // and would otherwise be accepted. With digits only, "09" < "10" < "64" holds as it does for
    // numbers.
    return OnlyNumber(codigo) == codigo && codigo >= a && codigo <= b;
}

// Cuts the list into keys from left to right and stops at the first that fits. An empty code fits
// none, because a key has at least one character and a range compares widths first.
bool Lista(std::string_view chaves, const QString& codigo)
{
    // The view was passed by value, so shortening it on each pass leaves the group's own list as
    // it was.
    while (!chaves.empty()) {
        // Keys must be separated by exactly one blank. Two in a row would produce an empty key,
        // and an empty code would then match it.
        const std::size_t fim = chaves.find(' ');
        const std::string_view chave = chaves.substr(0, fim);
        // The last key has no blank after it. Without this case npos + 1 would wrap to 0, substr
        // would return the same text again, and the loop would not end for a code that is not
        // listed.
        chaves = fim == std::string_view::npos ? std::string_view() : chaves.substr(fim + 1);
        // A hyphen marks a range, so no single key may contain one. In "01-64" it is found at
        // index 2, which gives the ends "01" and "64".
        const std::size_t traco = chave.find('-');
        if (traco != std::string_view::npos) {
            if (NaFaixa(chave.substr(0, traco), chave.substr(traco + 1), codigo))
                return true;
        } else if (codigo == QLatin1String(chave.data(), qsizetype(chave.size()))) {
            return true;
        }
    }
    return false;
}

// Returns a pointer into the constant table, or null when no row has the type. The first row that
// matches wins, so a type entered in two rows of the same layout would leave the keys of the
// second unused for it.
const Grupo* GrupoDoTipo(std::span<const Grupo> grupos, TDARoTipoOcorrencia tipo)
{
    // The inner loop ends at quantos and not at the size of the array, which keeps the zero
    // fillers out of the search.
    for (const Grupo& g : grupos)
        for (int i = 0; i < g.quantos; ++i)
            if (g.tipos[std::size_t(i)] == tipo)
                return &g;
    return nullptr;
}

// Decodes as UTF-8 because of the "ã" in kNaoIdentificados400; read as Latin-1 it would come out
// as two wrong characters.
QString Sufixo(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

// Finds the group for the type, checks that it accepts the key, then looks for the text. For CNAB
// 400 and toRetornoLiquidado, "X3" falls in "X0-X9", has no row in kLiquidado and gets
// "X3-Regularização centralizadora - banco correspondente" from kMotivos400. The result is not
// empty even for an unknown code, since each way out without a text adds a suffix.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& codigo, TDARoLayoutRemessa layout)
{
    // The key lists, the tables and the fallback all work on this form, so it has to be made
    // before any of them is used.
    const QString chave = Normalizar(codigo);
    // Digits have their two places already; the padding matters for the rest. A lone "A" is shown
    // as "0A" and an empty code as "00", in the fallback only: the search goes on with the
    // unpadded key.
    const QString fallback = PadLeft(chave, 2, u'0');
    // The two tables are arrays of different lengths and so of different types; naming the span on
    // one side gives the conditional a common type. A layout other than c240 is handled as CNAB
    // 400.
    const Grupo* grupo = GrupoDoTipo(layout == c240 ? std::span<const Grupo>(kGrupos240) : kGrupos400, tipo);
    // Without a group there is no suffix to take from a row, so the layout decides it.
    if (!grupo)
        return fallback + Sufixo(layout == c240 ? kOutros240 : kNaoIdentificados400);
    // The list is asked before the tables because the dictionary is shared. "48" has a text in
    // kMotivos400, but toRetornoLiquidado does not list it, so the result there is "48 - Outros
    // Motivos" and not the text about the postal code.
    if (Lista(grupo->chaves, chave)) {
        // Own rows come first so that they can override the dictionary. For
        // toRetornoDebitoTarifas, "04" gives "04-Tarifa de protesto" and not the dictionary's text
        // about an occurrence that is not permitted.
        QString texto = DescricaoDoCodigo(grupo->proprios, chave);
        if (texto.isEmpty())
            texto = DescricaoDoCodigo(grupo->dicionario, chave);
        // A key that is listed but has no row in either table does not return an empty text; it
        // drops to the fallback below.
        if (!texto.isEmpty())
            return texto;
    }
    return fallback + Sufixo(grupo->sufixo);
}

} // namespace orlavo::SicrediTabelas
