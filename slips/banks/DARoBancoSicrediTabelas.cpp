// Sicredi code tables: return occurrences of both layouts in both
// directions with their texts, remittance commands, species and the
// changed-field letters of command 31.
#include "slips/banks/DARoBancoSicredi.h"

#include <span>

namespace orlavo::SicrediTabelas {

namespace {

// Rows that turn a numeric code into a type. The code is an int, so a field read as "07" has to be
// converted first and then matches 7. The same shape serves the return tables and the commands
// read back from a remittance.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// Display text for a return code. TipoOcorrenciaToDescricao reaches it through the code and not
// the type, so a code added to the type tables needs a row here too.
struct Texto {
    int codigo;
    const char* texto;
};

// The reverse direction keeps the code as text because the leading zero is part of what is
// written: "09", not 9. Return codes and remittance commands share this shape.
struct Codigo {
    TDARoTipoOcorrencia tipo;
    const char* codigo;
};

// Return code to type: the layout's rows first, then the common rows.
constexpr Ocorrencia kComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfRecPedidoNegativacao},
    {79, toRetornoConfRecPedidoExclusaoNegativacao},
    {80, toRetornoConfEntradaNegativacao},
    {81, toRetornoEntradaNegativacaoRejeitada},
    {82, toRetornoConfExclusaoNegativacao},
    {83, toRetornoExclusaoNegativacaoRejeitada},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos},
    {85, toRetornoOcorrenciaInfOutrosMotivos},
};

// These rows are searched before kComum and hold the codes whose meaning depends on the layout.
// Code 24 is toRetornoRetiradoDeCartorio here but toRetornoEntradaRejeitaCEPIrregular in k400, and
// 27 differs as well. Moving such a row to kComum would change what the other layout falls back
// to.
constexpr Ocorrencia k240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {36, toRetornoBaixaRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {91, toRetornoIntensaoPagamento},
};

// Code 7 is the payment intention here, while k240 uses 91 for it and gives 7 to a granted
// discount. Code 10 maps to the same type as in kComum, so its row does not alter the result.
constexpr Ocorrencia k400[] = {
    {7, toRetornoIntensaoPagamento},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

// Type to return code: the layout's rows first, then the common rows.
constexpr Codigo kCodComum[] = {
    {toRetornoAlteracaoDadosRejeitados, "30"},
    {toRetornoBaixado, "09"},
    {toRetornoBaixadoViaArquivo, "09"},
    {toRetornoDebitoTarifas, "28"},
    {toRetornoEntradaEmCartorio, "23"},
    {toRetornoLiquidado, "06"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, "14"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, "13"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, "12"},
    {toRetornoRecebimentoInstrucaoProtestar, "19"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "20"},
    {toRetornoRegistroRecusado, "03"},
    {toRetornoConfRecPedidoNegativacao, "78"},
    {toRetornoConfRecPedidoExclusaoNegativacao, "79"},
    {toRetornoConfEntradaNegativacao, "80"},
    {toRetornoEntradaNegativacaoRejeitada, "81"},
    {toRetornoConfExclusaoNegativacao, "82"},
    {toRetornoExclusaoNegativacaoRejeitada, "83"},
    {toRetornoExcusaoNegativacaoOutrosMotivos, "84"},
    {toRetornoOcorrenciaInfOutrosMotivos, "85"},
};

// Exact inverse of k240; a row changed in one has to be changed in the other, or a code read from
// a file would be written back as a different one.
constexpr Codigo kCod240[] = {
    {toRetornoRecebimentoInstrucaoConcederDesconto, "07"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, "08"},
    {toRetornoRetiradoDeCartorio, "24"},
    {toRetornoBaixaPorProtesto, "25"},
    {toRetornoInstrucaoRejeitada, "26"},
    {toRetornoAlteracaoUsoCedente, "27"},
    {toRetornoBaixaRejeitada, "36"},
    {toRetornoTituloDDAReconhecidoPagador, "51"},
    {toRetornoTituloDDANaoReconhecidoPagador, "52"},
    {toRetornoIntensaoPagamento, "91"},
};

// Exact inverse of k400. Four types also appear in kCod240 under other numbers, for example
// toRetornoRetiradoDeCartorio, which is "34" here and "24" there.
constexpr Codigo kCod400[] = {
    {toRetornoRetiradoDeCartorio, "34"},
    {toRetornoInstrucaoRejeitada, "32"},
    {toRetornoBaixaRejeitada, "27"},
    {toRetornoIntensaoPagamento, "07"},
    {toRetornoAlteracaoDadosNovaEntrada, "33"},
    {toRetornoBaixadoInstAgencia, "10"},
    {toRetornoEntradaRejeitaCEPIrregular, "24"},
    {toRetornoLiquidadoEmCartorio, "15"},
    {toRetornoRejeicaoSacado, "29"},
    {toRetornoAceiteSacado, "35"},
};

// Occurrence texts by code: the layout's rows first, then the common rows.
constexpr Texto kTextoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Entrada de Título em Cartório"},
    {28, "28-Débito de Tarifas Custas"},
    {30, "30-Alteração Rejeitada"},
    {78, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, "80-Confirmação de Entrada de Negativação"},
    {81, "81-Entrada de Negativação Rejeitada"},
    {82, "82-Confirmação de Exclusão de Negativação"},
    {83, "83-Exclusão de Negativação Rejeitada"},
    {84, "84-Exclusão de Negativação por Outros Motivos"},
    {85, "85-Ocorrência Informacional por Outros Motivos"},
};

// Keyed by the same codes as kCod240. The number inside a text is only display and takes no part
// in the lookup.
constexpr Texto kTexto240[] = {
    {7, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, "36-Baixa Rejeitada"},
    {51, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, "52-Título Dda não Reconhecido Pelo Pagador"},
    // The bank's text keeps the code of the CNAB 400 intention.
    {91, "07-Intenção de pagamento"},
};

// Codes 7, 24 and 27 also have rows in kTexto240 with other wording, so the table must be picked
// by the same layout that produced the code.
constexpr Texto kTexto400[] = {
    {7, "07-Intenção de pagamento"},
    {10, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, "15-Liquidação em Cartório"},
    {24, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, "27-Baixa Rejeitada"},
    {29, "29-Rejeição do Pagador"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, "35-Aceite do Pagador"},
};

// Linear search that compares one member, chosen by pointer to member, with the key. This lets the
// same rows be searched by int code or by enum type. The first match wins, so row order decides
// between duplicates. The result points into the table, which lives as long as the program, and is
// nullptr when nothing matches.
template <class T, class Chave, class Campo>
const T* Procurar(std::span<const T> tabela, Chave chave, Campo campo)
{
    for (const T& linha : tabela)
        if (linha.*campo == chave)
            return &linha;
    return nullptr;
}

// Types without a row, registration among them, are written as "01" by
// TipoOcorrenciaToCodRemessa400. The two protest cancellations are 18 and 19 here but 10 and 11 in
// kRemessa240, so the tables can't be merged.
constexpr Codigo kRemessa400[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
    {toRemessaCancelarInstrucaoProtesto, "19"},
    {toRemessaOutrasOcorrencias, "31"},
    {toRemessaNegativacaoSerasa, "45"},
    {toRemessaExcluirNegativacaoSerasa, "75"},
    {toRemessaExcluirNegativacaoSerasaBaixar, "76"},
};

// Besides the renumbered protest cancellations, this layout has commands of its own for discounts
// and interest (07, 08, 12, 13, 16 and 17). In CNAB 400 those types have no row and fall back to
// "01".
constexpr Codigo kRemessa240[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {toRemessaCancelarInstrucaoProtesto, "11"},
    {toRemessaAlterarJurosMora, "12"},
    {toRemessaDispensarJuros, "13"},
    {toRemessaAlterarDesconto, "16"},
    {toRemessaNaoConcederDesconto, "17"},
    {toRemessaOutrasOcorrencias, "31"},
    {toRemessaNegativacaoSerasa, "45"},
    {toRemessaExcluirNegativacaoSerasa, "75"},
    {toRemessaExcluirNegativacaoSerasaBaixar, "76"},
};

// Commands 45, 75 and 76 are written but read back as a registration.
constexpr Ocorrencia kRemessaLida[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// One row serves both directions: EspecieDocToLetra400 searches by species and
// LetraEspecieToEspecieDoc by letter. Both columns must therefore stay free of duplicates, or a
// species would not read back as itself.
struct Especie {
    const char* especie;
    const char* letra400;
};

// CNAB 400 species letters, in both directions ("K" reads back as "OS").
constexpr Especie kEspecies400[] = {
    {"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"},
    {"RC", "G"}, {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"},
};

struct Especie240 {
    const char* especie;
    const char* codigo;
};

// The species set is not that of CNAB 400: NPR and BP exist only here, while NR and OS exist only
// there. A species missing from a table gets that layout's default, so OS is written as "99" here.
constexpr Especie240 kEspecies240[] = {
    {"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"}, {"NP", "12"},
    {"NPR", "13"}, {"NS", "16"}, {"RC", "17"}, {"ND", "19"}, {"BP", "32"},
};

// Ties the changed field to the letter written with command 31 and to its description, so both
// lookups by comp stay in step.
struct Complemento {
    TDARoComplementoOcorrenciaOutrosDados comp;
    const char* codigo;
    const char* descricao;
};

constexpr Complemento kComplementos[] = {
    {TCompDesconto, "A", "Desconto"},
    {TCompJurosDia, "B", "Juros por dia"},
    {TCompDescontoDiasAntecipacao, "C", "Desconto por dia de antecipação "},
    {TCompDataLimiteDesconto, "D", "Data limite para concessão de desconto"},
    {TCompCancelaProtestoAutomatico, "E", "Cancelamento de protesto automático "},
    {TCompCarteiraCobranca, "F", "Carteira de cobrança"},
    {TCompCancelaNegativacaoAutomatica, "G", "Cancelamento de negativação automática"},
};

} // namespace

// Any layout other than c240 is handled as CNAB 400. An unknown code is not an error: it becomes
// toRetornoOutrasOcorrencias. For example, 27 gives toRetornoAlteracaoUsoCedente with c240 and
// toRetornoBaixaRejeitada otherwise, while 6 is in neither layout table and comes from kComum.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    // Naming the span type in one arm makes the other array convert to it, so the two tables are
    // free to differ in length.
    const std::span<const Ocorrencia> propria = layout == c240 ? std::span<const Ocorrencia>(k240) : k400;
    if (const Ocorrencia* o = Procurar(propria, codigo, &Ocorrencia::codigo))
        return o->tipo;
    if (const Ocorrencia* o = Procurar(std::span<const Ocorrencia>(kComum), codigo, &Ocorrencia::codigo))
        return o->tipo;
    return toRetornoOutrasOcorrencias;
}

// The mapping is not one to one: toRetornoBaixado and toRetornoBaixadoViaArquivo both give "09",
// which CodOcorrenciaToTipo reads back as the latter.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const std::span<const Codigo> propria = layout == c240 ? std::span<const Codigo>(kCod240) : kCod400;
    if (const Codigo* c = Procurar(propria, tipo, &Codigo::tipo))
        return QString::fromLatin1(c->codigo);
    if (const Codigo* c = Procurar(std::span<const Codigo>(kCodComum), tipo, &Codigo::tipo))
        return QString::fromLatin1(c->codigo);
    // toRetornoRegistroConfirmado has no row and gets its "02" from this default, as does any type
    // the searched tables don't list.
    return QStringLiteral("02");
}

// Goes from type to code and from code to text, so the default of TipoOcorrenciaToCod applies here
// too: an unlisted type is described as "02-Entrada Confirmada". The payment intention becomes
// "91" and then 91 with c240, or "07" and then 7 in CNAB 400, and both end at the same text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    const std::span<const Texto> propria = layout == c240 ? std::span<const Texto>(kTexto240) : kTexto400;
    // The texts hold accented letters and are decoded as UTF-8, whereas the plain ASCII codes can
    // go through fromLatin1.
    if (const Texto* t = Procurar(propria, codigo, &Texto::codigo))
        return QString::fromUtf8(t->texto);
    if (const Texto* t = Procurar(std::span<const Texto>(kTextoComum), codigo, &Texto::codigo))
        return QString::fromUtf8(t->texto);
    // With the present tables this is not reached, because the default and the listed codes all
    // have a text. It covers a code added without one.
    return {};
}

QString CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados comp)
{
    if (const Complemento* c = Procurar(std::span<const Complemento>(kComplementos), comp, &Complemento::comp))
        return QString::fromLatin1(c->codigo);
    // A blank rather than an empty string keeps the result one character wide, like the letters.
    return QStringLiteral(" ");
}

QString CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados comp)
{
    if (const Complemento* c = Procurar(std::span<const Complemento>(kComplementos), comp, &Complemento::comp))
        return QString::fromUtf8(c->descricao);
    // Unlike the letter lookup, an unlisted value gives an empty text here.
    return {};
}

QString TipoOcorrenciaToCodRemessa400(TDARoTipoOcorrencia tipo)
{
    const Codigo* c = Procurar(std::span<const Codigo>(kRemessa400), tipo, &Codigo::tipo);
    // "01" stands for registration, so a type that has no command in this layout is written as a
    // new entry instead of being refused.
    return c ? QString::fromLatin1(c->codigo) : QStringLiteral("01");
}

QString TipoOcorrenciaToCodRemessa240(TDARoTipoOcorrencia tipo)
{
    const Codigo* c = Procurar(std::span<const Codigo>(kRemessa240), tipo, &Codigo::tipo);
    return c ? QString::fromLatin1(c->codigo) : QStringLiteral("01");
}

// Reads commands by their CNAB 400 numbers, such as 18 and 19 for the protest cancellations. Code
// 1 has no row and reaches toRemessaRegistrar through the default, together with unknown codes.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    const Ocorrencia* o = Procurar(std::span<const Ocorrencia>(kRemessaLida), codigo, &Ocorrencia::codigo);
    return o ? o->tipo : toRemessaRegistrar;
}

// The comparison is exact, including case. An unlisted species is written as "A", the letter of
// DMI, and therefore reads back as DMI.
QString EspecieDocToLetra400(const QString& especie)
{
    for (const Especie& e : kEspecies400)
        if (especie == QLatin1String(e.especie))
            return QString::fromLatin1(e.letra400);
    return QStringLiteral("A");
}

QString EspecieDocToCod240(const QString& especie)
{
    for (const Especie240& e : kEspecies240)
        if (especie == QLatin1String(e.especie))
            return QString::fromLatin1(e.codigo);
    // "99" is the catch-all for species without a row; none of the rows uses it, so it can't be
    // confused with a listed one.
    return QStringLiteral("99");
}

QString LetraEspecieToEspecieDoc(const QString& letra)
{
    // A missing letter counts as "OS", whereas a letter that is present but unlisted, such as "F",
    // gives an empty species. Callers can thus tell the two apart.
    if (letra.isEmpty())
        return QStringLiteral("OS");
    for (const Especie& e : kEspecies400)
        if (letra == QLatin1String(e.letra400))
            return QString::fromLatin1(e.especie);
    return {};
}

} // namespace orlavo::SicrediTabelas
