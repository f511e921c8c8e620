// Daycoval code tables: return occurrences, remittance commands and codes,
// species and the reason texts of its returns.
#include "slips/banks/DARoBancoDaycoval.h"

#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

namespace orlavo::DaycovalTabelas {

namespace {

// Return codes; the first row of a type gives its code back.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {1, toRetornoEntradaConfirmadaNaCip, "01 Entrada Confirmada na CIP"},
    {2, toRetornoRegistroConfirmado, "02 Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03 Entrada Rejeitada"},
    {5, toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
    {22, toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
    {6, toRetornoLiquidado, "06 Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08 Liquidação em Cartório"},
    {9, toRetornoBaixaAutomatica, "09 Baixa Automática"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "10 Baixa pôr ter sido liquidado"},
    {12, toRetornoAbatimentoConcedido, "12 Confirma Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13 Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14 Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15 Baixa Rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "16 Instrução Rejeitada"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19 Confirma Recebimento de Ordem de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20 Confirma Recebimento de Ordem de Sustação"},
    {23, toRetornoEncaminhadoACartorio, "23 Título enviado para Cartório"},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24 Confirma recebimento de ordem de não protestar"},
    {28, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {40, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {96, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {97, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {98, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {99, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {43, toRetornoProtestado, "43 Baixado por ter sido protestado"},
};

// Command codes of the detail record.
constexpr CodigoOcorrencia kComandos[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtesto},
    {11, toRemessaDispensarJuros},
    {8, toRemessaAlterarSeuNumero},
    {7, toRemessaAlterarUsoEmpresa},
    {10, toRemessaNaoProtestar},
};

// Remittance codes read back as types (not the command table above).
constexpr CodigoOcorrencia kTiposRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {30, toRemessaExcluirSacadorAvalista},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencimentoSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
};

// Keys are in capitals because EspecieRemessa searches with the upper-cased species. "ds" is
// looked up as "DS" and gives "12", while "NP" has no row and goes out as written.
constexpr CodigoDescricao kEspecies[] = {{"DM", "01"}, {"RC", "05"}, {"DS", "12"}, {"OU", "99"}};

// Each of the three reason tables belongs to one return type, since the same number has different
// meanings: "05" here is a write-off asked for a title already closed, while in the two tables
// below it is an invalid or too early due date. Merging the tables would mix up these texts.
constexpr CodigoDescricao kMotivosBaixaRejeitada[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"08", "08-Solicitação de baixa para título em float"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
};

// Rows are not in code order ("99" stands before "44"), so a search that counts on sorted keys,
// such as a binary one, could miss some of them.
constexpr CodigoDescricao kMotivosInstrucaoRejeitada[] = {
    {"04", "04-Data de Vencimento não numérica ou inválida"},
    {"05", "05-Data de vencimento inválida ou fora do prazo mínimo"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixada ou liquidado"},
    {"26", "26-Espécie de documento inválida"},
    {"27", "27-Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de cartório ativa"},
    {"30", "30-Existe instrução de não protestar, ativa para o título"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado Instrução não permitida para a carteira"},
    {"38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada - cobrança vinculada / caucionada"},
    {"99", "99-Ocorrência desconhecida na remessa"},
    {"44", "44-Título zerado ou em brancos ou não numérico na remessa"},
};

// Keys mix digits and letters, so a reason has to stay text: turned into a number, "AA" and "CT"
// would both become 0, and "03" would lose its zero. "DM" here is a reason for refusal, unrelated
// to the species "DM" in kEspecies.
constexpr CodigoDescricao kMotivosRegistroRecusado[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04-Sigla do Estado inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06-Código do Banco inválido"},
    {"08", "08-Nome do sacado não informado"},
    {"10", "10-Logradouro não informado"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Valor de IOF não numérico"},
    {"21", "21-Movimento para título não cadastrado no sistema"},
    {"22", "22-Valor de desconto + abatimento maior que o valor do título"},
    {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "26-Espécies de documento inválida (difere de 01...10,13 e 99)"},
    {"27", "27-Data de emissão do título inválida"},
    {"28", "28-Seu número não informado"},
    {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30-Valor do título não numérico ou inválido"},
    {"36", "36-Valor de permanência não numérico"},
    {"37", "37-Valor de permanência inconsistente, pois, dentro de um  mês, será maior que o valor do título"},
    {"15", "15-37"},
    {"Va", "Valor -or de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39-Valor de abatimento não numérico"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "43-Título enviado em duplicidade nesse movimento"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "52-Sacador/Avalista não informado"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"54", "54-Banco informado não é nosso correspondente 140-142"},
    {"55", "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56-Nosso número no correspondente não foi informado"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87-Excede Prazo máximo entre emissão e vencimento"},
    {"99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
    {"AA", "AA-Serviço de Cobrança inválido"},
    {"AB", "AB-Nossa Carteira inválida"},
    {"AE", "AE-Título não possui abatimento"},
    {"AG", "AG-Movimento não permitido – Título à vista ou contra apresentação"},
    {"AI", "AI-Nossa Cobrança inválida"},
    {"AJ", "AJ-Modalidade com bancos correspondentes inválida"},
    {"AK", "AK-Título pertence a outro cliente"},
    {"AL", "AL-Sacado impedido de entrar nesta cobrança"},
    {"AU", "AU-Data de ocorrência inválida"},
    {"AV", "AV-Valor de tarifa de cobrança inválida"},
    {"AX", "AX-Título em pagamento parcial"},
    {"AY", "AY-Título deve estar em aberto e vencido para acatar protesto"},
    {"BC", "BC-Análise gerencial-sacado inválido p/operação crédito"},
    {"BD", "BD-Análise gerencial-sacado inadimplente"},
    {"BE", "BE-Análise gerencial-sacado difere do exigido"},
    {"BF", "BF-Análise gerencial-vencto excede vencto da operação de crédito"},
    {"BG", "BG-Análise gerencial-sacado com baixa liquidez"},
    {"BH", "BH-Análise gerencial-sacado excede concentração"},
    {"CB", "CB-Título possui protesto efetivado/a efetivar hoje"},
    {"CC", "CC-Valor de iof incompatível com a espécie documento"},
    {"CD", "CD-Efetivação de protesto sem agenda válida"},
    {"CE", "CE-Título não aceito - pessoa física"},
    {"CF", "CF-Excede prazo máximo da entrada ao vencimento"},
    {"CG", "CG-Título não aceito – por análise gerencial"},
    {"CH", "CH-Título em espera – em análise pelo banco"},
    {"CJ", "CJ-Análise gerencial-vencto do titulo abaixo przcurto"},
    {"CK", "CK-Análise gerencial-vencto do titulo abaixo przlongo"},
    {"CS", "CS-Título rejeitado pela checagem de duplicatas"},
    {"CT", "CT-Título já baixado"},
    {"DA", "DA-Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "DB-Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "DC-Análise gerencial - cedente com limite cancelado"},
    {"DD", "DD-Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "DE-Análise gerencial - apontamento no Serasa"},
    {"DG", "DG-Endereço sacador/avalista não informado"},
    {"DH", "DH-Cep do sacador/avalista não informado"},
    {"DI", "DI-Cidade do sacador/avalista não informado"},
    {"DJ", "DJ-Estado do sacador/avalista inválido ou n informado"},
    {"DM", "DM-Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "DN-Título Descontado com Prazo ZERO – Recusado"},
    {"DO", "DO-Título em Prejuízo"},
    {"DP", "DP-Data de Referência menor que a Data de Emissão do Título"},
    {"EB", "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"DT", "DT-Nosso Número do Correspondente não deve ser informado"},
};

} // namespace

// Several codes can lead to one type: 5 and 22 both give toRetornoAlteracaoSeuNumero, and 28, 40
// and 96 to 99 all give toRetornoDebitoTarifas. The exact code is lost here, and
// TipoOcorrenciaToCod cannot bring it back: 40 becomes the tariff type and returns as code 28.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    // A code without a row, such as 4 or 7, is not an error but falls into the general type, so a
    // new code needs a row before it can be handled on its own.
    return TipoDoCodigo(kOcorrencias, codigo, toRetornoOutrasOcorrencias);
}

// Row order in kOcorrencias decides the answer for a type with several codes, so 5 must stay ahead
// of 22, and 28 ahead of 40 and 96 to 99. The fallback "02" is also the true code of
// toRetornoRegistroConfirmado, so the result alone does not show whether the type was found.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kOcorrencias, tipo, QStringLiteral("02")); }

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    // Goes from type to code and from code to text, so the text belongs to the code that
    // TipoOcorrenciaToCod reports. The table holds numbers, hence toInt: toRetornoLiquidado gives
    // "06", then 6, then "06 Liquidação Normal".
    return DescricaoDaOcorrencia(kOcorrencias, TipoOcorrenciaToCod(tipo).toInt());
}

// toRemessaRegistrar has no row in kComandos and gets its "01" from the fallback. Other types
// without a row get "01" too, so a new command takes effect only once it has a row.
QString ComandoRemessa(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kComandos, tipo, QStringLiteral("01")); }

// The way back differs from ComandoRemessa for some codes: 10 is written for toRemessaNaoProtestar
// but read as toRemessaCancelarInstrucaoProtesto, and 11 is written for toRemessaDispensarJuros
// but read as toRemessaProtestoFinsFalimentares. A type may therefore not survive being written
// and read again.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    // Code 1 is not in kTiposRemessa; it reaches toRemessaRegistrar through the fallback, in the
    // same way as 0.
    return TipoDoCodigo(kTiposRemessa, codigo, toRemessaRegistrar);
}

QString EspecieRemessa(const QString& especie)
{
    // Only the search uses capitals; the fallback is the caller's own text, so "np" comes back as
    // "np". The upper-cased temporary lives until the end of this statement, which covers the
    // call; a view of it stored in a variable first would be left dangling.
    return DescricaoDoCodigo(kEspecies, QStringView(especie.toUpper()), especie);
}

QString MotivoRejeicao(TDARoTipoOcorrencia tipo, const QString& codigo)
{
    std::span<const CodigoDescricao> tabela;
    // The type is settled before the code is looked at, as the code alone is ambiguous: "20" is a
    // filled free field for a refused instruction but a non-numeric IOF value for a refused entry.
    if (tipo == toRetornoBaixaRejeitada)
        tabela = kMotivosBaixaRejeitada;
    else if (tipo == toRetornoInstrucaoRejeitada)
        tabela = kMotivosInstrucaoRejeitada;
    else if (tipo == toRetornoRegistroRecusado)
        tabela = kMotivosRegistroRecusado;
    else
        return {};
    // The fallback keeps the code visible: "77" on a refused write-off becomes "77-Motivo
    // desconhecido". It is built on each call, found or not, since arguments are evaluated first.
    // The code is passed on with no change of case or padding, so it should have the form of the
    // keys, "05" and not "5".
    return DescricaoDoCodigo(tabela, QStringView(codigo), codigo + QStringLiteral("-Motivo desconhecido"));
}

} // namespace orlavo::DaycovalTabelas
