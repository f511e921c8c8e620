// Banestes code tables: return occurrences, reason texts by occurrence group,
// remittance commands by layout and species codes.
#include "slips/banks/DARoBancoBanestes.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoRegistro.h"

#include <algorithm>
#include <array>

namespace orlavo::BanestesTabelas {

namespace {

// Rejections: entries, instructions and data changes.
constexpr CodigoDescricao kMotivosRejeicao[] = {
    {"01", "CODIGO DO BANCO INVALIDO"},
    {"02", "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {"03", "CODIGO DO SEGMENTO INVALIDO"},
    {"04", "CODIGO DE MOVIMENTO NAO PERMITIDO PARA A CARTEIRA"},
    {"05", "CODIGO DE MOVIMENTO INVALIDO"},
    {"06", "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {"07", "AGENCIA/CONTA/DV INVALIDO"},
    {"08", "NOSSO NUMERO INVALIDO"},
    {"09", "NOSSO NUMERO DUPLICADO"},
    {"10", "CARTEIRA INVALIDA"},
    {"11", "FORMA DE CADASTRAMENTO DO TITULO INVALIDA"},
    {"12", "TIPO DE DOCUMENTO INVALIDO"},
    {"13", "IDENTIFICACAO DA EMISSAO DO BLOQUETO INVALIDA"},
    {"14", "IDENTIFICACAO DA DISTRIBUICAO DO BLOQUETO INVALIDA"},
    {"15", "CARACTERISTICAS DA COBRANCA INCOMPATIVEIS"},
    {"16", "DATA DE VENCIMENTO INVALIDA"},
    {"17", "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {"18", "VENCIMENTO FORA DO PRAZO DE OPERACAO"},
    {"19", "TITULO A CARGO DE BANCO CORRESPONDENTE COM VENCIMENTO INFERIOR AO PRAZO"},
    {"20", "VALOR DO TITULO INVALIDO"},
    {"21", "ESPECIE DO TITULO INVALIDA"},
    {"22", "ESPECIE NAO PERMITIDA PARA A CARTEIRA"},
    {"23", "ACEITE INVALIDO"},
    {"24", "DATA DA EMISSAO INVALIDA"},
    {"25", "DATA DA EMISSAO POSTERIOR A DATA DE ENTRADA"},
    {"26", "CODIGO DE JUROS DE MORA INVALIDO"},
    {"27", "VALOR/TAXA DE JUROS DE MORA INVALIDO"},
    {"28", "CODIGO DO DESCONTO INVALIDO"},
    {"29", "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {"30", "DESCONTO A CONCEDER NAO CONFERE"},
    {"31", "CONCESSAO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {"32", "VALOR DO IOF INVALIDO"},
    {"33", "VALOR DO ABATIMENTO INVALIDO"},
    {"34", "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {"35", "VALOR DO ABATIMENTO A CONCEDER NAO CONFERE"},
    {"36", "CONCESSAO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {"37", "CODIGO PARA PROTESTO INVALIDO"},
    {"38", "PRAZO PARA PROTESTO INVALIDO"},
    {"39", "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {"40", "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", "PEDIDO DE CANCELAMENTO/SUSTACAO PARA TITULO SEM INSTRUCAO DE PROTESTO"},
    {"42", "CODIGO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {"43", "PRAZO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {"44", "CODIGO DA MOEDA INVALIDO"},
    {"45", "NOME DO SACADO NAO INFORMADO"},
    {"46", "TIPO/NUMERO DE INSCRICAO DO SACADO INVALIDO"},
    {"47", "ENDERECO DO SACADO NAO INFORMADO"},
    {"48", "CEP INVALIDO"},
    {"49", "CEP SEM PRACA DE COBRANCA"},
    {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", "CEP INCOMPATIVEL COM A UNIDADE DA FEDERACAO"},
    {"52", "UNIDADE DA FEDERACAO INVALIDA"},
    {"53", "TIPO/NUMERO DE INSCRICAO DO SACADOR/AVALISTA INVALIDO"},
    {"54", "SACADOR/AVALISTA NAO INFORMADO"},
    {"55", "NOSSO NUMERO NO BANCO CORRESPONDENTE NAO INFORMADO"},
    {"56", "CODIGO DO BANCO CORRESPONDENTE NAO INFORMADO"},
    {"57", "CODIGO DA MULTA INVALIDO"},
    {"58", "DATA DA MULTA INVALIDA"},
    {"59", "VALOR/PERCENTUAL DA MULTA INVALIDO"},
    {"60", "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {"61", "ALTERACAO DA AGENCIA COBRADORA/DV INVALIDA"},
    {"62", "TIPO DE IMPRESSAO INVALIDO"},
    {"63", "ENTRADA PARA TITULO JA CADASTRADO"},
    {"64", "NUMERO DA LINHA INVALIDO"},
    {"65", "CODIGO DO BANCO PARA DEBITO INVALIDO"},
    {"66", "AGENCIA/CONTA/DV PARA DEBITO INVALIDO"},
    {"67", "DADOS PARA DEBITO INCOMPATIVEIS COM A EMISSAO DO BLOQUETO"},
    {"68", "DEBITO AUTOMATICO AGENDADO"},
    {"69", "DEBITO NAO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", "DEBITO NAO AGENDADO - SACADO NAO CONSTA DO CADASTRO DE AUTORIZANTES"},
    {"71", "DEBITO NAO AGENDADO - CEDENTE NAO AUTORIZADO PELO SACADO"},
    {"72", "DEBITO NAO AGENDADO - CEDENTE NAO PARTICIPA DO DEBITO AUTOMATICO"},
    {"73", "DEBITO NAO AGENDADO - CODIGO DE MOEDA DIFERENTE DE REAL"},
    {"74", "DEBITO NAO AGENDADO - DATA DE VENCIMENTO INVALIDA"},
    {"75", "DEBITO NAO AGENDADO - TITULO NAO REGISTRADO CONFORME PEDIDO"},
    {"76", "DEBITO NAO AGENDADO - TIPO/NUMERO DE INSCRICAO DO DEBITADO INVALIDO"},
    {"77", "TRANSFERENCIA PARA DESCONTO NAO PERMITIDA PARA A CARTEIRA DO TITULO"},
    {"78", "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DEBITO AUTOMATICO"},
    {"79", "DATA DE JUROS DE MORA INVALIDA"},
    {"80", "DATA DO DESCONTO INVALIDA"},
    {"81", "TENTATIVAS DE DEBITO ESGOTADAS - BAIXADO"},
    {"82", "TENTATIVAS DE DEBITO ESGOTADAS - PENDENTE"},
    {"83", "LIMITE EXCEDIDO"},
    {"84", "NUMERO DE AUTORIZACAO INEXISTENTE"},
    {"85", "TITULO COM PAGAMENTO VINCULADO"},
    {"86", "SEU NÚMERO INVÁLIDO"},
    {"92", "SACADO ELETRÔNICO - DDA"},
    {"98", "ERRO NA FORMAÇÃO DO CARNÊ"},
};

// Write-offs and settlements.
constexpr CodigoDescricao kMotivosLiquidacao[] = {
    {"01", "POR SALDO"},
    {"02", "POR CONTA"},
    {"03", "NO PROPRIO BANCO"},
    {"04", "COMPENSACAO ELETRONICA"},
    {"05", "COMPENSACAO CONVENCIONAL"},
    {"06", "POR MEIO ELETRONICO"},
    {"07", "DEPOIS DE FERIADO LOCAL"},
    {"08", "EM CARTORIO"},
    {"09", "COMANDADA BANCO"},
    {"10", "COMANDADA CLIENTE ARQUIVO"},
    {"11", "COMANDADA CLIENTE ON-LINE"},
    {"12", "DECURSO PRAZO - CLIENTE"},
    {"13", "DECURSO PRAZO - BANCO"},
    {"14", "PROTESTADO"},
    {"15", "TITULO EXCLUIDO"},
};

// Fees and costs.
constexpr CodigoDescricao kMotivosTarifas[] = {
    {"01", "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {"02", "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {"03", "TARIFA DE SUSTACAO"},
    {"04", "TARIFA DE PROTESTO"},
    {"05", "TARIFA DE OUTRAS INSTRUCOES"},
    {"06", "TARIFA DE OUTRAS OCORRENCIAS"},
    {"07", "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {"08", "CUSTAS DE PROTESTO"},
    {"09", "CUSTAS DE SUSTACAO DE PROTESTO"},
    {"10", "CUSTAS DO CARTORIO DISTRIBUIDOR"},
    {"11", "CUSTAS DE EDITAL"},
    {"12", "TARIFA SOBRE DEVOLUCAO DE TITULO VENCIDO"},
    {"13", "TARIFA SOBRE REGISTRO COBRADA NA BAIXA/LIQUIDACAO"},
    {"14", "TARIFA SOBRE REAPRESENTACAO AUTOMATICA"},
    {"15", "TARIFA SOBRE RATEIO DE CREDITO"},
    {"16", "TARIFA SOBRE INFORMACOES VIA FAX"},
    {"17", "TARIFA SOBRE PRORROGACAO DE VENCIMENTO"},
    {"18", "TARIFA SOBRE ALTERACAO DE ABATIMENTO/DESCONTO"},
    {"19", "TARIFA SOBRE ARQUIVO MENSAL (EM SER)"},
    {"20", "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// Other occurrences (file-level rejections).
constexpr CodigoDescricao kMotivosOutras[] = {
    {"01", "REMESSA EM DUPLICIDADE"},
    {"02", "REGISTRO HEADER INVALIDO"},
    {"03", "REGISTRO TRAILER INVALIDO"},
    {"04", "TIPO DE INSCRICAO DO CEDENTE INVALIDO"},
    {"05", "NUMERO DE INSCRICAO DO CEDENTE INVALIDO"},
    {"06", "CODIGO DO BANCO INVALIDO"},
    {"07", "AGENCIA DO HEADER INVALIDA"},
    {"08", "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {"09", "NUMERO DA REMESSA INVALIDO"},
    {"10", "DATA DE GRAVACAO INVALIDA"},
    {"11", "QUANTIDADE DE REGISTROS DIVERGENTE"},
    {"12", "VALOR TOTAL DIVERGENTE"},
    {"13", "LOTE DE SERVICO INVALIDO"},
    {"14", "CODIGO DE SERVICO INVALIDO"},
    {"15", "TIPO DE OPERACAO INVALIDO"},
    {"16", "LEIAUTE DO ARQUIVO INVALIDO"},
    {"17", "LEIAUTE DO LOTE INVALIDO"},
    {"18", "SEQUENCIA DE REGISTROS INVALIDA"},
    {"19", "REGISTRO DE DETALHE NAO ESPERADO"},
    {"99", "OUTROS MOTIVOS"},
};

// The order is the code: position plus one is the CNAB 240 species number, read in both directions
// by EspecieRetorno240 and EspecieRemessa240. "CH" is 1, "DM" is 2 and "DD" is 24. Inserting or
// sorting entries would renumber every species after the change, and a new entry also needs the
// array size raised.
constexpr std::array<const char16_t*, 24> kEspecies240 = {
    u"CH", u"DM", u"DMI", u"DS", u"DSI", u"DR", u"LC", u"NCC", u"NCE", u"NCI", u"NCR", u"NP",
    u"NPR", u"TM", u"TS", u"NS", u"RC", u"FAT", u"ND", u"AP", u"ME", u"PC", u"NF", u"DD",
};

} // namespace

TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    // The standard occurrence table is shared by this lookup, the reverse one and the
    // descriptions, so the three agree with each other; a change to that table reaches all of
    // them.
    return TipoDoCodigo(OcorrenciasRetornoPadrao(), codigo, toRetornoOutrasOcorrencias);
}

QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo)
{
    // The fallback cannot be undone: a type missing from the table becomes "02", and converting
    // "02" back gives the type of code 2 instead of the one that was passed in.
    return CodigoDoTipo(OcorrenciasRetornoPadrao(), tipo, QStringLiteral("02"));
}

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    // The text is found through the code, so the fallback above applies here too: a type outside
    // the table is described with the text of occurrence 2. The conversion to a number drops the
    // leading zero, as "06" becomes 6.
    return DescricaoDaOcorrencia(OcorrenciasRetornoPadrao(), TipoOcorrenciaToCod(tipo).toInt());
}

// The same number means different things by group, so the type must be known before the reason can
// be read. Reason 3 is an invalid segment for a refused entry, a settlement at the bank itself for
// a paid title, a fee for a stay of protest among the fees and an invalid trailer among the other
// occurrences.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codigo)
{
    // Used when a group's table has no entry for the code, so that the number still reaches the
    // user. Rejection reason 95 gives "95 - Outros Motivos", and a one-digit code is padded to two
    // digits first.
    const QString outros = IntToStrZero(codigo, 2) + QStringLiteral(" - Outros Motivos");
    switch (tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    // A confirmed entry reads its reasons from the same table as a refused one.
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: return DescricaoDoCodigo(kMotivosRejeicao, codigo, outros);
    case toRetornoBaixado:
    case toRetornoLiquidado:
    // Write-offs and settlements share one table, which holds both the ways of payment and the
    // origins of a write-off.
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: return DescricaoDoCodigo(kMotivosLiquidacao, codigo, outros);
    case toRetornoDebitoTarifas:
    case toRetornoTarifaOcorrencias: return DescricaoDoCodigo(kMotivosTarifas, codigo, outros);
    // No fallback text is passed for this group, whose table has its own "99" entry for other
    // reasons.
    case toRetornoOutrasOcorrencias: return DescricaoDoCodigo(kMotivosOutras, codigo);
    // A type outside the groups gives an empty text whatever the code is, and the "Outros Motivos"
    // text is not used for it. A new occurrence with reasons has to be added to one of the cases
    // above.
    default: return {};
    }
}

QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // Keeps the commands of both layouts in one row, so that a type cannot be added for one layout
    // while the other is forgotten.
    struct Comando {
        TDARoTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    // The layouts often disagree: granting a discount is "07" in CNAB 240 and "12" in CNAB 400.
    // Several rows hold "01" in one column, which equals the fallback below; they are needed for
    // the other column, as with toRemessaAlterarSeuNumero, "01" in one layout and "08" in the
    // other.
    static constexpr Comando kComandos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaConcederDesconto, "07", "12"},
        {toRemessaCancelarDesconto, "08", "13"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaProtestar, "09", "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
        {toRemessaCancelarInstrucaoProtesto, "11", "18"},
        {toRemessaAlterarSeuNumero, "01", "08"},
        {toRemessaAlterarUsoEmpresa, "01", "07"},
        {toRemessaNaoProtestar, "01", "10"},
        {toRemessaNaoCobrarJurosMora, "13", "11"},
        {toRemessaAlterarOutrosDados, "31", "01"},
        {toRemessaAlterarJurosMora, "12", "17"},
        {toRemessaAlterarMulta, "14", "15"},
        {toRemessaDispensarMulta, "15", "16"},
        {toRemessaAlterarDesconto, "16", "14"},
        {toRemessaAlterarValorAbatimento, "18", "19"},
        {toRemessaAlterarNumeroTituloBeneficiario, "21", "01"},
        {toRemessaAlterarDadosPagador, "23", "23"},
        {toRemessaAlterarDadosSacadorAvalista, "24", "24"},
        {toRemessaRecusaAlegacaoPagador, "30", "01"},
        {toRemessaAlterarDadosRateioCredito, "33", "01"},
        {toRemessaPedidoCancelamentoDadosRateioCredito, "34", "01"},
        {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"},
    };
    // The first matching row wins, and each type appears once, so the row order does not matter.
    for (const Comando& c : kComandos)
        if (c.tipo == tipo)
            return QString::fromLatin1(layout == c240 ? c.c240 : c.c400);
    // A type without a row is not reported as an error: it goes out as command "01". A missing row
    // therefore shows only in the file that is produced.
    return QStringLiteral("01");
}

QString EspecieRetorno240(int codigo)
{
    // The bounds test must come before the array is read: 0 would give index -1 and 25 would give
    // index 24, one past the end. Code 2 reads index 1, "DM".
    if (codigo >= 1 && codigo <= int(kEspecies240.size()))
        return QString::fromUtf16(kEspecies240[std::size_t(codigo - 1)]);
    // Code 32 lies apart from the run 1 to 24 and is handled alone. "BDP" is not in the array, so
    // EspecieRemessa240 answers "99" for it. Other codes give an empty species.
    return codigo == 32 ? QStringLiteral("BDP") : QString();
}

QString EspecieRetorno400(const QString& codigo)
{
    // A blank code gives "99", unlike an unknown one, which ends as "DV" below; the test has to
    // come first, since blank text would otherwise be parsed as 0.
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("99");
    // Codes come in pairs 20 apart with the same species: 1 and 21 are both "DM", 10 and 30 both
    // "LC". Parsing as a number makes "1" and "01" equal, and text that is not a number becomes 0
    // and takes the default.
    switch (StrToIntDef(codigo.trimmed(), 0)) {
    case 1:
    case 21: return QStringLiteral("DM");
    case 2:
    case 22: return QStringLiteral("NP");
    case 3:
    case 23: return QStringLiteral("NS");
    case 4:
    case 24: return QStringLiteral("CS");
    case 5:
    case 25: return QStringLiteral("RC");
    case 10:
    case 30: return QStringLiteral("LC");
    case 11:
    case 31: return QStringLiteral("DS");
    default: return QStringLiteral("DV");
    }
}

QString EspecieRemessa240(const QString& especie)
{
    // The match is exact, with no trimming and no change of case: "DM" is found, "dm" is not and
    // is sent as "99".
    const auto it = std::find_if(kEspecies240.begin(), kEspecies240.end(),
                                 [&](const char16_t* e) { return especie == QStringView(e); });
    if (it == kEspecies240.end())
        return QStringLiteral("99");
    // Turns the position back into the code, the reverse of the subtraction in EspecieRetorno240:
    // "DM" at index 1 gives "02" and "DD" at index 23 gives "24".
    return IntToStrZero(int(it - kEspecies240.begin()) + 1, 2);
}

} // namespace orlavo::BanestesTabelas
