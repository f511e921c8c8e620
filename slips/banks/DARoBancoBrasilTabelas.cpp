// Banco do Brasil code tables: return occurrences (both directions, per layout
// with a common part), occurrence texts, remittance commands, species and the
// rejection and settlement reasons of each occurrence group.
#include "slips/banks/DARoBancoBrasil.h"

#include "slips/model/DARoRegistro.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace orlavo::BrasilTabelas {

namespace {

// One row shape for both directions: the kOcorrencias tables are searched by codigo and the
// kCodigos tables by tipo. The first matching row wins, so the searched column must not repeat
// within a table.
struct CodigoTipo {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// ---- Return occurrences, code to type ----

constexpr CodigoTipo kOcorrencias240[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {50, toRetornoChequePendenteCompensacao},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// The same number can mean something else than in CNAB 240: 5 is a settlement without registration
// here but a carteira transfer there. That is why each layout has its own table instead of one
// list with exceptions.
constexpr CodigoTipo kOcorrencias400[] = {
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado},
    {23, toRetornoEncaminhadoACartorio},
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
    {41, toRetornoAcertoControleParticipante},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Searched only after the table of the layout, whose rows win. Code 23 shows it: CNAB 400 has its
// own row and gets toRetornoEncaminhadoACartorio, while CNAB 240 has none and gets
// toRetornoEntradaEmCartorio from here.
constexpr CodigoTipo kOcorrenciasComuns[] = {
    {2, toRetornoRegistroConfirmado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio},
    {44, toRetornoChequeDevolvido},
};

// ---- Return occurrences, type back to code ----

constexpr CodigoTipo kCodigos240[] = {
    {30, toRetornoAlteracaoDadosRejeitados},
    {27, toRetornoAlteracaoUsoCedente},
    {9, toRetornoBaixaAutomatica},
    {15, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {50, toRetornoChequePendenteCompensacao},
    {28, toRetornoDebitoTarifas},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoSemRegistro},
    {29, toRetornoOcorrenciasDoSacado},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado},
    {24, toRetornoRetiradoDeCartorio},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// Kept separately from the table that reads codes, so a type added there needs its row here as
// well; otherwise it is turned into the "02" fallback, and its description follows that code. The
// order of the rows has no effect as long as each type appears once.
constexpr CodigoTipo kCodigos400[] = {
    {41, toRetornoAcertoControleParticipante},
    {34, toRetornoAlterarDataDesconto},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {10, toRetornoBaixaSolicitada},
    {3, toRetornoComandoRecusado},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {32, toRetornoDescontoCancelado},
    {31, toRetornoDescontoConcedido},
    {33, toRetornoDescontoRetificado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {23, toRetornoEncaminhadoACartorio},
    {22, toRetornoEnderecoSacadoAlterado},
    {25, toRetornoJurosDispensados},
    {15, toRetornoLiquidadoEmCartorio},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {5, toRetornoLiquidadoSemRegistro},
    {28, toRetornoManutencaoTituloVencido},
    {21, toRetornoNomeSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {72, toRetornoTipoCobrancaAlterado},
    {46, toRetornoTituloPagoEmCheque},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// toRetornoRegistroConfirmado has no row because the fallback of TipoOcorrenciaToCod already gives
// its code, "02".
constexpr CodigoTipo kCodigosComuns[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {9, toRetornoBaixaAutomatica},
    {44, toRetornoChequeDevolvido},
    {23, toRetornoEntradaEmCartorio},
    {6, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {11, toRetornoTituloEmSer},
    {14, toRetornoVencimentoAlterado},
};

// ---- Occurrence texts, by the code the type maps back to ----

constexpr CodigoDescricao kTextos240[] = {
    {"02", "02 – Entrada confirmada"},
    {"03", "03 – Entrada Rejeitada"},
    {"04", "04 – Transferência de Carteira/Entrada"},
    {"05", "05 – Transferência de Carteira/Baixa"},
    {"06", "06 – Liquidação"},
    {"09", "09 – Baixa"},
    {"11", "11 – Títulos em Carteira (em ser)"},
    {"12", "12 – Confirmação Recebimento Instrução de Abatimento"},
    {"13", "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {"14", "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {"15", "15 – Franco de Pagamento"},
    {"17", "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {"19", "19 – Confirmação Recebimento Instrução de Protesto"},
    {"20", "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {"23", "23 – Remessa a Cartório"},
    {"24", "24 – Retirada de Cartório e Manutenção em Carteira"},
    {"25", "25 – Protestado e Baixado"},
    {"26", "26 – Instrução Rejeitada"},
    {"27", "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {"28", "28 – Débito de Tarifas/Custas"},
    {"29", "29 – Ocorrências do Sacado"},
    {"30", "30 – Alteração de Dados Rejeitada"},
    {"44", "44 – Título pago com cheque devolvido"},
    {"50", "50 – Título pago com cheque pendente de compensação"},
    {"85", "85 – Inclusão de Negativação"},
    {"86", "86 – Exclusão de Negativação"},
};

// The texts start with their code and are shown as they stand, so key and text must be changed
// together. The two layouts word the same code differently: 20 is a debit to the account here and
// a confirmed protest suspension in CNAB 240.
constexpr CodigoDescricao kTextos400[] = {
    {"02", "02-Confirmação de Entrada de Título"},
    {"03", "03-Comando recusado"},
    {"05", "05-Liquidado sem registro"},
    {"06", "06-Liquidação Normal"},
    {"07", "07-Liquidação por Conta"},
    {"08", "08-Liquidação por Saldo"},
    {"09", "09-Baixa de Título"},
    {"10", "10-Baixa Solicitada"},
    {"11", "11-Titulos em Ser"},
    {"12", "12-Abatimento Concedido"},
    {"13", "13-Abatimento Cancelado"},
    {"14", "14-Alteração de Vencimento do Titulo"},
    {"15", "15-Liquidação em Cartório"},
    {"16", "16-Confirmação de alteração de juros de mora"},
    {"17", "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
    {"19", "19-Confirmação de recebimento de instruções para protesto"},
    {"20", "20-Débito em Conta"},
    {"21", "21-Alteração do Nome do Sacado"},
    {"22", "22-Alteração do Endereço do Sacado"},
    {"23", "23-Indicação de encaminhamento a cartório"},
    {"24", "24-Sustar Protesto"},
    {"25", "25-Dispensar Juros"},
    {"26", "26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
    {"28", "28-Manutenção de titulo vencido"},
    {"31", "31-Conceder desconto"},
    {"32", "32-Não conceder desconto"},
    {"33", "33-Retificar desconto"},
    {"34", "34-Alterar data para desconto"},
    {"35", "35-Cobrar multa"},
    {"36", "36-Dispensar multa"},
    {"37", "37-Dispensar indexador"},
    {"38", "38-Dispensar prazo limite para recebimento"},
    {"39", "39-Alterar prazo limite para recebimento"},
    {"41", "41-Alteração do número do controle do participante (25 posições)"},
    {"44", "44-Título pago com cheque devolvido"},
    {"46", "46-Título pago com cheque, aguardando compensação"},
    {"72", "72-Alteração de tipo de cobrança"},
    {"85", "85 – Inclusão de Negativação"},
    {"86", "86 – Exclusão de Negativação"},
    {"96", "96-Despesas de Protesto"},
    {"97", "97-Despesas de Sustação de Protesto"},
    {"98", "98-Débito de Custas Antecipadas"},
};

// Returns a pointer into the constant table, never owned by the caller and valid for the whole
// run, or null when no row has the code. Callers test for null to move on to the common table.
// Taking a span lets tables of different lengths share one search.
const CodigoTipo* Procurar(std::span<const CodigoTipo> tabela, int codigo)
{
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const CodigoTipo& l) { return l.codigo == codigo; });
    // Dereferencing and taking the address turns the span's iterator into a plain pointer; the end
    // iterator must not be dereferenced, hence the test.
    return it == tabela.end() ? nullptr : &*it;
}

// The type of the second argument picks the overload. Converting the occurrence type to int at a
// call would still compile but search the codigo column instead.
const CodigoTipo* Procurar(std::span<const CodigoTipo> tabela, TDARoTipoOcorrencia tipo)
{
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const CodigoTipo& l) { return l.tipo == tipo; });
    return it == tabela.end() ? nullptr : &*it;
}

// Pads without cutting: 6 becomes "06", 15 stays "15", and a number of three digits would keep all
// three.
QString DoisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

// Looks in the table of the layout, then in the common one. In CNAB 240, code 6 is not in the
// first table and is found in the second as toRetornoLiquidado.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    // The explicit spans carry the row count. Bare arrays in this expression would decay to
    // pointers and lose it. A layout other than c240 is treated as CNAB 400.
    const auto proprias = layout == c240 ? std::span<const CodigoTipo>(kOcorrencias240)
                                         : std::span<const CodigoTipo>(kOcorrencias400);
    if (const CodigoTipo* l = Procurar(proprias, codigo))
        return l->tipo;
    if (const CodigoTipo* l = Procurar(kOcorrenciasComuns, codigo))
        return l->tipo;
    // An unknown code is not an error: 99, or the 0 that the return readers use for an unreadable
    // field, ends here and the record is still read.
    return toRetornoOutrasOcorrencias;
}

// Opposite direction of CodOcorrenciaToTipo, with the same order of search but its own tables. The
// result has two digits, so toRetornoLiquidado gives "06" in both layouts.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const auto proprias =
        layout == c240 ? std::span<const CodigoTipo>(kCodigos240) : std::span<const CodigoTipo>(kCodigos400);
    if (const CodigoTipo* l = Procurar(proprias, tipo))
        return DoisDigitos(l->codigo);
    if (const CodigoTipo* l = Procurar(kCodigosComuns, tipo))
        return DoisDigitos(l->codigo);
    // Serves the confirmed registration and also each type without a row, so the result alone does
    // not tell whether a row was found.
    return QStringLiteral("02");
}

// There is no table from type to text: the type is first turned into its code and the code selects
// the text. toRetornoLiquidado gives "06", then 6, then "06 – Liquidação" in CNAB 240 or
// "06-Liquidação Normal" in CNAB 400. A change in the kCodigos tables therefore changes the texts
// too.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // toInt reads in base 10, so the leading zero is dropped and "08" is 8, not a malformed octal
    // number.
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    return layout == c240 ? DescricaoDoCodigo(kTextos240, codigo) : DescricaoDoCodigo(kTextos400, codigo);
}

// Takes no layout, so one numbering serves the callers of both. Code 1 has no case of its own: it
// reaches the default together with the codes that are not listed.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    switch (codigo) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 7: return toRemessaAlterarControleParticipante;
    case 8: return toRemessaAlterarNumeroControle;
    case 9: return toRemessaProtestar;
    case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 11: return toRemessaDispensarJuros;
    case 12: return toRemessaAlterarNomeEnderecoSacado;
    case 31: return toRemessaOutrasOcorrencias;
    case 32: return toRemessaCancelarDesconto;
    case 40: return toRemessaAlterarModalidade;
    default: return toRemessaRegistrar;
    }
}

QString ComandoRemessa400(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("31");
    case toRemessaCancelarDesconto: return QStringLiteral("32");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    // Two types share "10", so the trip is not reversible: CodOcorrenciaToTipoRemessa turns 10
    // back into the first of them.
    case toRemessaCancelarInstrucaoProtestoBaixa:
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("11");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case toRemessaAlterarModalidade: return QStringLiteral("40");
    case toRemessaDispensarMulta: return QStringLiteral("36");
    case toRemessaAlterarPrazoLimiteRecebimento: return QStringLiteral("39");
    case toRemessaDispensarPrazoLimiteRecebimento: return QStringLiteral("38");
    // Registration is the command for a type without a case, which includes toRemessaRegistrar
    // itself.
    default: return QStringLiteral("01");
    }
}

// Not interchangeable with the CNAB 400 commands: granting and cancelling a discount are "07" and
// "08" here but "31" and "32" there, and "31" here means waiving interest, which is "11" there. A
// new command needs its code checked for each layout.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("31");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return QStringLiteral("01");
    }
}

// The acronym is trimmed before the lookup, so " DM " gives "01". An acronym without a row gives
// "00", which keeps the two-digit field numeric.
QString EspecieDoc400(const QString& especie)
{
    static constexpr CodigoDescricao kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
    };
    return DescricaoDoCodigo(kEspecies, especie.trimmed(), QStringLiteral("00"));
}

// The numbers differ from those of CNAB 400: "DM" is "02" here and "01" there, and "NP" is "12"
// here and "02" there.
QString EspecieDoc240(const QString& especie)
{
    static constexpr CodigoDescricao kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
    };
    // The fallback is the value as received, untrimmed, so a title that already carries a numeric
    // code such as "02" passes through unchanged. EspecieDoc400 would turn that same value into
    // "00".
    return DescricaoDoCodigo(kEspecies, especie.trimmed(), especie);
}

} // namespace orlavo::BrasilTabelas
