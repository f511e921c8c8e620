// Pine code tables: return occurrences, reason texts, remittance commands
// and species.
#include "slips/banks/DARoBancoPine.h"

#include "platform/SlipText.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

namespace orlavo::PineTabelas {

namespace {

// Code 01 is read as a confirmed entry, which gives 02 back.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {1, toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada Rejeitada"},
    {6, toRetornoLiquidado, "Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido liquidado"},
    {12, toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "Baixa Rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Ordem de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "Débito de Tarifas/Custas – Correspondentes"},
    {40, toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
    {96, toRetornoTarifaInstrucao, "Tarifa Sobre Instruções – Mês anterior"},
    {97, toRetornoTarifaMensalBaixasCarteira, "Tarifa Sobre Baixas – Mês Anterior"},
};

// Rows hold a code and a type but no text, since commands are only looked up from type to code:
// toRemessaProtestar gives 09. A type without a row here is sent as 01, so a new command needs its
// own row or it goes out as a plain entry.
constexpr CodigoOcorrencia kComandos[] = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar}, {10, toRemessaNaoProtestar},
    {18, toRemessaSustarProtesto}, {47, toRemessaAlterarValorTitulo},
};

// Used both ways in effect: the species is the key and the code is the value. Because OU has its
// own row, it is sent as 99, whereas a species missing here passes through as text instead of
// becoming 99.
constexpr CodigoDescricao kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RE", "05"},
                                         {"AS", "08"}, {"DS", "12"}, {"CD", "31"}, {"OU", "99"}};

// Keys have no leading zero because CodigoToEspecieDoc builds its key with QString::number: code 1
// looks for "1", and a key written "01" would not match. 99 needs no row, as the fallback already
// gives OU.
constexpr CodigoDescricao kEspeciesRetorno[] = {{"1", "DM"}, {"2", "NP"}, {"3", "CH"},  {"4", "LC"},
                                                {"5", "RE"}, {"8", "AS"}, {"12", "DS"}, {"31", "CD"}};

// Keys are two digits with a leading zero, the form MotivoRejeicao builds. The three reason tables
// stay apart because the same number changes meaning by occurrence: 05 is a title already written
// off here, but an invalid due date in the other two.
constexpr CodigoDescricao kMotivosBaixaRejeitada[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};

// Some numbers differ from the refused-entry table: 20 is a missing free field here and a
// non-numeric IOF amount there, and 28 is an active registry instruction here and a missing
// document number there. Do not merge the two.
constexpr CodigoDescricao kMotivosInstrucaoRejeitada[] = {
    {"04", "04-Data de vencimento não numérica ou inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre não informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixado ou liquidado"},
    {"26", "26-Espécie de documento inválida "},
    {"27", "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de carteira ativa"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado – Instrução não permitida para a carteira"},
    {"38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"99", "99-Ocorrência desconhecida na remessa."},
};

// Texts repeat their number in front, so the caller can show them as they are. Only the fallback
// text in MotivoRejeicao has to add the number itself.
constexpr CodigoDescricao kMotivosRegistroRecusado[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {"04", "04-Sigla do Estado inválida "},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {"06", "06-Código do Banco inválido "},
    {"08", "08-Nome do sacado não informado "},
    {"10", "10-Logradouro não informado"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Valor de IOF não numérico"},
    {"21", "21-Movimento para título não cadastrado no sistema "},
    {"22", "22-Valor de desconto + abatimento maior que o valor do título "},
    {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {"26", "26-Espécie de documento inválida "},
    {"27", "27-Data de emissão do título inválida"},
    {"28", "28-Seu número não informado"},
    {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30-Valor do título não numérico ou inválido "},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "},
    {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39-Valor de abatimento não numérico"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito "},
    {"43", "43-Título enviado em duplicidade nesse movimento "},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa "},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {"52", "52-Sacador/Avalista não informado"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"54", "54-Banco informado não é nosso correspondente 140-142"},
    {"55", "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56-Nosso número no correspondente não foi informado"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87-Excede Prazo máximo entre emissão e vencimento"},
};

} // namespace

// Codes 1 and 2 both end in toRetornoRegistroConfirmado, so going from code to type and back does
// not preserve a 1.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    return TipoDoCodigo(kOcorrencias, codigo, toTipoOcorrenciaNenhum);
}

// The empty QString is the sign of a missing type that TipoOcorrenciaToDescricao tests for; a
// default code here would make it describe the wrong occurrence.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo) { return CodigoDoTipo(kOcorrencias, tipo, QString()); }

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    // The text is found through the code rather than directly by type: toRetornoLiquidado gives
    // "06", toInt makes it 6, and row 6 holds "Liquidação Normal". The confirmed type is therefore
    // described by its row 2.
    const QString codigo = TipoOcorrenciaToCod(tipo);
    // Without the empty test, toInt would turn a missing code into 0 and look that up as if it
    // were an occurrence.
    return codigo.isEmpty() ? QString() : DescricaoDaOcorrencia(kOcorrencias, codigo.toInt());
}

QString MotivoRejeicao(TDARoTipoOcorrencia tipo, int motivo)
{
    // The span only points at one of the static tables above, so choosing a group copies nothing.
    std::span<const CodigoDescricao> tabela;
    // The type picks the table before the number is looked at, since a reason number means nothing
    // without its occurrence. Types outside these three return at once, with no fallback text.
    if (tipo == toRetornoBaixaRejeitada)
        tabela = kMotivosBaixaRejeitada;
    else if (tipo == toRetornoInstrucaoRejeitada)
        tabela = kMotivosInstrucaoRejeitada;
    else if (tipo == toRetornoRegistroRecusado)
        tabela = kMotivosRegistroRecusado;
    else
        return {};
    // Pads to match the table keys: 5 becomes "05". The same string then starts the fallback text.
    const QString codigo = IntToStrZero(motivo, 2);
    // For a rejected write-off, reason 5 finds its row, while reason 7 has none and gives "07 -
    // Outros Motivos".
    return DescricaoDoCodigo(tabela, QStringView(codigo), codigo + QStringLiteral(" - Outros Motivos"));
}

QString DefineCodigoOcorrenciaRemessa(TDARoTipoOcorrencia tipo)
{
    // The default makes an ordinary registration, which has no row in kComandos, come out as 01.
    return CodigoDoTipo(kComandos, tipo, QStringLiteral("01"));
}

QString EspecieDocToCodigo(const QString& especie)
{
    // The trimmed copy is kept in a variable because it serves as both key and fallback: " DM "
    // gives "01", and " XX " gives "XX". Case is not changed, so "dm" comes back as "dm".
    const QString aparada = especie.trimmed();
    return DescricaoDoCodigo(kEspecies, QStringView(aparada), aparada);
}

QString CodigoToEspecieDoc(int codigo)
{
    // Kept in a variable so that the view passed to the lookup has a live string behind it. Code
    // 12 becomes "12" and gives DS; 99 has no row and gives OU.
    const QString texto = QString::number(codigo);
    return DescricaoDoCodigo(kEspeciesRetorno, QStringView(texto), QStringLiteral("OU"));
}

} // namespace orlavo::PineTabelas
