// Banco da Amazônia code tables: return occurrences both ways with their texts
// per layout, the remittance commands and species of the CNAB 240 segments,
// and the reason texts. The bank's reasons are those of the Banco do Brasil
// family; their texts are taken from that bank's tables, on this bank's own
// keys, with the rows where this bank's text differs written here.
#include "slips/banks/DARoBancoAmazonia.h"

#include "slips/banks/DARoBancoBrasil.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace orlavo::AmazoniaTabelas {

namespace {

// Translates between the bank's numeric codes and the program's occurrence types, and supplies the
// texts for occurrences and reasons. Codes that mean the same in both layouts sit in one table
// with two texts, the others in a table per layout that is searched first. The text of an
// occurrence is found by turning its type into a code and looking that code up, so both directions
// must be kept in step when a row changes. Reason codes are filtered here before the Banco do
// Brasil tables give their text. Unknown input yields a fallback or an empty text, not an error.
struct OcorrenciaAmbos {
    int codigo;
    TDARoTipoOcorrencia tipo;
    const char* texto240;
    const char* texto400;
};

// A row valid for one layout only. Code 5, for instance, is a transfer to write-off in CNAB 240
// and a settlement without registration in CNAB 400, so one shared row could not serve both.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
    // nullptr: the code has no text of its own.
    const char* texto;
};

// No code here also appears in k240 or k400. Those tables are searched first, so a code repeated
// there would hide its row here for that layout.
constexpr OcorrenciaAmbos kAmbos[] = {
    {2, toRetornoRegistroConfirmado, "02 – Entrada confirmada", "02-Confirmação de Entrada de Título"},
    {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada", "03-Comando recusado"},
    {6, toRetornoLiquidado, "06 – Liquidação", "06-Liquidação Normal"},
    {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)", "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento", "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento",
     "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento",
     "14-Alteração de Vencimento do Titulo"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto",
     "19-Confirmação de recebimento de instruções para protesto"},
    {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório", "23-Indicação de encaminhamento a cartório"},
    {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido", "44-Título pago com cheque devolvido"},
};

// Each type appears once here and not in kAmbos, so a code read in this layout is written back as
// the same code. A second row with the same type would win over the first, because the reverse
// search starts at the end.
constexpr Ocorrencia k240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {9, toRetornoBaixaAutomatica, "09 – Baixa"},
    {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
};

// Reading and writing are not mirror images in this layout: 07 is read as its own type but written
// back as 08, and 97 is read as a stopped protest but written back as 24. The exceptions are in
// TipoOcorrenciaToCod.
constexpr Ocorrencia k400[] = {
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {7, toRetornoLiquidadoPorConta, nullptr},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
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
    {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    // Read as a stopped protest; its text is that of the protest expenses,
    // which the bank reports under the same code.
    {97, toRetornoProtestoSustado, "97-Despesas de Sustação de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// Any layout other than c240 gets the CNAB 400 table. The span only points at the constant arrays,
// so nothing is copied.
std::span<const Ocorrencia> TabelaDoLeiaute(TDARoLayoutRemessa layout)
{
    if (layout == c240)
        return k240;
    return k400;
}

// Pads to two digits, so 2 gives 02 and 14 stays 14.
QString Dois(int codigo) { return QString::number(codigo).rightJustified(2, u'0'); }

bool Em(int codigo, std::initializer_list<int> codigos)
{
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

bool Em(TDARoTipoOcorrencia tipo, std::initializer_list<TDARoTipoOcorrencia> grupo)
{
    return std::find(grupo.begin(), grupo.end(), tipo) != grupo.end();
}

// Both ends belong to the range.
bool Entre(int codigo, int de, int ate) { return codigo >= de && codigo <= ate; }

} // namespace

// The layout decides the meaning: 15 is a "franco de pagamento" write-off in CNAB 240 and a
// settlement at the registry office in CNAB 400. A code found in neither table, such as 7 in CNAB
// 240, gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    for (const Ocorrencia& o : TabelaDoLeiaute(layout))
        if (o.codigo == codigo)
            return o.tipo;
    for (const OcorrenciaAmbos& o : kAmbos)
        if (o.codigo == codigo)
            return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Searches the layout's table and then the shared one, each from the last row to the first. The
// CNAB 400 exceptions return before the search, as the tables alone would give other codes for
// some of them.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    if (layout != c240) {
        // Rows that several codes share, and a type the bank reports only
        // under a code that reads as another type.
        switch (tipo) {
        // By the table this type would give 07, whose row has no text. Through 08 it gets a
        // description as well.
        case toRetornoLiquidadoPorConta:
        case toRetornoLiquidadoSaldoRestante: return QStringLiteral("08");
        // Two rows carry this type, 24 and 97, and the search from the end would meet 97 first.
        case toRetornoProtestoSustado: return QStringLiteral("24");
        // No row has this type, so without the case it would fall through to 02.
        case toRetornoDespesasSustacaoProtesto: return QStringLiteral("97");
        default: break;
        }
    }
    const auto tabela = TabelaDoLeiaute(layout);
    for (auto it = tabela.rbegin(); it != tabela.rend(); ++it)
        if (it->tipo == tipo)
            return Dois(it->codigo);
    for (auto it = std::rbegin(kAmbos); it != std::rend(kAmbos); ++it)
        if (it->tipo == tipo)
            return Dois(it->codigo);
    // A type found in no table, toRetornoOutrasOcorrencias included, is written as 02, the code of
    // a confirmed entry.
    return QStringLiteral("02");
}

// Goes through the code instead of searching by type, so the exceptions and the fallback of
// TipoOcorrenciaToCod apply to texts too. In CNAB 400, toRetornoLiquidadoPorConta becomes 8 and
// gets "08-Liquidação por Saldo".
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const int codigo = TipoOcorrenciaToCod(tipo, layout).toInt();
    for (const Ocorrencia& o : TabelaDoLeiaute(layout))
        if (o.codigo == codigo)
            return o.texto ? QString::fromUtf8(o.texto) : QString();
    for (const OcorrenciaAmbos& o : kAmbos)
        if (o.codigo == codigo)
            return QString::fromUtf8(layout == c240 ? o.texto240 : o.texto400);
    return {};
}

// The using-declaration makes the function's own name stand for the Banco do Brasil one within
// this body; without it these calls would come back here. Each branch first checks the reason
// against this bank's keys and returns an empty text for the rest. The type and layout passed on
// are those of the table holding the text, not always the caller's.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int codMotivo, TDARoLayoutRemessa layout)
{
    using BrasilTabelas::CodMotivoRejeicaoToDescricao;

    // These three types share one list, asked for as toRetornoBaixaSolicitada in c240 whatever
    // layout came in.
    if (Em(tipo, {toRetornoBaixado, toRetornoBaixaSolicitada, toRetornoDebitoEmConta})) {
        if (!Em(codMotivo, {0, 14, 15, 18, 19, 31, 32, 33, 34, 46, 47, 51, 90}))
            return {};
        // The one place where the caller's layout matters. It must come before the call below,
        // which would give the c240 text for reason 15.
        if (codMotivo == 15 && layout != c240)
            return QStringLiteral("15-Protestado");
        return CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, codMotivo, c240);
    }
    // Reasons 78, 79 and 85 to 98 give an empty text. Reason 77 passes the range test but has
    // wording of its own, so it is answered before the shared table is asked.
    if (tipo == toRetornoComandoRecusado) {
        if (!Entre(codMotivo, 1, 77) && !Entre(codMotivo, 80, 84) && codMotivo != 99)
            return {};
        if (codMotivo == 77)
            return QStringLiteral("77–Titulo vencido transferido para a conta 1 – Carteira vinculada");
        return CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, codMotivo, c400);
    }
    if (tipo == toRetornoDebitoTarifas)
        return Entre(codMotivo, 1, 20) ? CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, codMotivo, c240) : QString();
    // All six kinds of settlement use the reasons of toRetornoLiquidado. Reasons 6 and 8 are not
    // among this bank's keys and give an empty text.
    if (Em(tipo, {toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio,
                  toRetornoLiquidadoPorConta, toRetornoLiquidadoSemRegistro, toRetornoTituloPagoEmCheque}))
        return Em(codMotivo, {1, 2, 3, 4, 5, 7, 9}) ? CodMotivoRejeicaoToDescricao(toRetornoLiquidado, codMotivo, c400)
                                                   : QString();
    if (tipo == toRetornoRegistroConfirmado)
        return Em(codMotivo, {0, 11, 16, 17, 18})
                   ? CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, codMotivo, c240)
                   : QString();
    if (tipo == toRetornoTipoCobrancaAlterado)
        return Em(codMotivo, {0, 52}) ? CodMotivoRejeicaoToDescricao(toRetornoTipoCobrancaAlterado, codMotivo, c400)
                                      : QString();
    // Types without a branch above have no reason texts.
    return {};
}

// The commands of the Banco do Brasil family's CNAB 240 segments.
QString ComandoRemessa240(TDARoTipoOcorrencia tipo) { return BrasilTabelas::ComandoRemessa240(tipo); }

// The comparison is exact, so dm in lower case is not recognised. Anything outside the table is
// returned as it came, including a code already translated, which lets segment P be generated
// twice for the same title.
QString EspecieDoc240(const QString& especie)
{
    static constexpr std::pair<const char16_t*, const char16_t*> kEspecies[] = {
        {u"DM", u"02"}, {u"RC", u"17"}, {u"NP", u"12"}, {u"NS", u"16"}, {u"ND", u"19"}, {u"DS", u"04"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == QStringView(sigla))
            return QString::fromUtf16(codigo);
    return especie;
}

} // namespace orlavo::AmazoniaTabelas
