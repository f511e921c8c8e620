// Banrisul code tables: return occurrences by layout (CNAB 400, CNAB 240 and
// the codes both share), remittance commands and reason texts.
#include "slips/banks/DARoBancoBanrisul.h"

#include "platform/SlipText.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace orlavo::BanrisulTabelas {

namespace {

// Translates between the codes in Banrisul files and the program's own occurrence types, and
// supplies the Portuguese texts for occurrences and reasons. Return codes are kept in one table
// per layout plus a shared one; lookups in both directions try the layout's table first and then
// the shared one. Descriptions are found by turning the type into its code and searching again by
// that code. Reason texts are chosen by occurrence type, since the same reason number can mean
// different things. The tables are constant and the functions keep no state, so they can be called
// in any order.
struct Ocorrencia {
    // Numeric form used when reading; lookups from type to code return texto instead, so both must
    // be filled in consistently in a new row.
    int codigo;
    std::string_view texto; // code as the bank writes it
    // A type appears at most once within a layout's table. The search by type stops at the first
    // match, so a second row with the same type would never be reached from that direction.
    TDARoTipoOcorrencia tipo;
    std::string_view descricao; // UTF-8; empty: the code has no text
};

// Codes of both layouts, with the text of each layout.
struct OcorrenciaComum {
    // Must not repeat a number of k400 or k240: those are searched first and would hide the shared
    // row in that layout.
    int codigo;
    std::string_view texto;
    TDARoTipoOcorrencia tipo;
    // The leading code is part of the stored text, here and in descricao240; no function adds it
    // when the description is returned.
    std::string_view descricao400;
    std::string_view descricao240;
};

// Rows belong here when number, written code and type agree in both layouts and at most the
// wording differs. If one of the first three differs, the code needs a row in each layout's table
// instead.
constexpr OcorrenciaComum kComum[] = {
    {2, "02", toRetornoRegistroConfirmado, "02–Confirmação de entrada", "02–Entrada Confirmada"},
    {3, "03", toRetornoRegistroRecusado, "03–Entrada Rejeitada", "03–Entrada Rejeitada"},
    {6, "06", toRetornoLiquidado, "06-Liquidação Normal", "06–Liquidação"},
    {12, "12", toRetornoAbatimentoConcedido, "12-Concessão de Abatimento",
     "12–Confirmação Recebimento Instrução de Abatimento"},
    {13, "13", toRetornoAbatimentoCancelado, "13-Cancelamento de Abatimento",
     "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14", toRetornoVencimentoAlterado, "14-Vencimento Alterado",
     "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {19, "19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Instrução Protesto",
     "19–Confirmação Recebimento Instrução de Protesto"},
    {20, "20", toRetornoInstrucaoCancelada, "20-Confirmação de Instrução para Sustar Protesto",
     "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23", toRetornoEntradaEmCartorio, "23-Confirmação da Entrada em Cartório", "23–Remessa a Cartório"},
    // The return files write "AB"; the readers pass it as 999.
    {999, "AB", toRetornoEmTransito, "Outras ocorrências", "AB – Cobrança a Creditar (em trânsito)*"},
};

// Several numbers reappear in k240 with another type: 15 is payment at the notary's office here
// but immediate protest for bankruptcy there. The layout must therefore be known before a number
// is interpreted.
constexpr Ocorrencia k400[] = {
    {4, "04", toRetornoBaixaLiquidadoEdital, "04-Baixa de Título Liquidado por Edital"},
    {7, "07", toRetornoLiquidadoParcialmente, "07-Liquidação Parcial"},
    {8, "08", toRetornoLiquidadoSaldoRestante, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {10, "10", toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções"},
    {15, "15", toRetornoLiquidadoEmCartorio, "15-Pagamento em Cartório"},
    {16, "16", toRetornoDadosAlterados, "16-Alteração de Dados"},
    {18, "18", toRetornoAlteracaoInstrucao, "18-Alteração de Instruções"},
    {21, "21", toRetornoAguardandoAutorizacaoProtestoEdital, "21-Aguardando Autorização para Protesto por Edital"},
    {22, "22", toRetornoProtestoSustado, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {25, "25", toRetornoBaixadoPorDevolucao, "25-Devolução, Liquidado Anteriormente"},
    {26, "26", toRetornoDevolvidoPeloCartorio, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, "30", toRetornoCobrancaCreditar, "30-Cobrança a Creditar"},
    {31, "31", toRetornoTransitoPagoCartorio, "31-Título em Trânsito pago em Cartório"},
    {32, "32", toRetornoReembolsoTransferenciaDescontoVendor,
     "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, "33", toRetornoReembolsoDevolucaoDescontoVendor, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, "34", toRetornoReembolsoNaoEfetuado, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, "40", toRetornoBaixaPorProtesto, "40-Baixa de Títulos Protestados"},
    {41, "41", toRetornoDespesasProtesto, "41-Despesas de Aponte"},
    {42, "42", toRetornoRecebimentoInstrucaoAlterarDados, "42-Alteração de Título"},
    {43, "43", toRetornoRelacaoDeTitulos, "43-Relação de Títulos"},
    {44, "44", toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "44-Manutenção Mensal"},
    {45, "45", toRetornoSustacaoEnvioCartorio, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, "46", toRetornoDebitoTarifas, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, "47", toRetornoPagadorDDA, "47-Confirmação de Entrada-Pagador DDA"},
    {68, "68", toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69", toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
};

// The same type can also sit under different numbers: toRetornoBaixaPorProtesto is 25 here and 40
// in k400, toRetornoDadosAlterados is 27 here and 16 there.
constexpr Ocorrencia k240[] = {
    {4, "04", toRetornoTransferenciaCarteira, "04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, "05", toRetornoReembolsoDevolucaoDescontoVendor, "05–Reembolso e Devolucao Desconto e Vendor"},
    // Read only: partial settlement has no CNAB 240 code of its own.
    {7, "", toRetornoLiquidadoParcialmente, ""},
    {9, "09", toRetornoBaixado, "09–Baixa"},
    {11, "11", toRetornoTituloEmSer, "11–Títulos em Carteira (em ser)"},
    {15, "15", toRetornoProtestoImediatoFalencia, "15–Confirmação de Protesto Imediato por Falencia"},
    {17, "17", toRetornoLiquidadoAposBaixaOuNaoRegistro,
     "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {24, "24", toRetornoReservado, "24–Reservado"},
    {25, "25", toRetornoBaixaPorProtesto, "25–Protestado e Baixado"},
    {26, "26", toRetornoInstrucaoRejeitada, "26–Instrução Rejeitada"},
    {27, "27", toRetornoDadosAlterados, "27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28", toRetornoDebitoTarifas, "28–Débito de Tarifas/Custo"},
    {30, "30", toRetornoAlteracaoDadosRejeitados, "30–Alteração de Dados Rejeitada"},
};

// A span lets callers loop over either table although the arrays differ in length. It points at
// constant data with static lifetime, so it stays valid after the return.
std::span<const Ocorrencia> TabelaDoLeiaute(TDARoLayoutRemessa layout)
{
    // Any layout other than c240 is treated as CNAB 400. Both branches name the span type because
    // two arrays of different sizes have no common type for the conditional.
    return layout == c240 ? std::span<const Ocorrencia>(k240) : std::span<const Ocorrencia>(k400);
}

// The length is passed explicitly because a string_view does not promise a terminating zero.
QString Utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The code of the type in the layout, or nullopt.
std::optional<QString> CodigoDoTipo(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // A match here ends the search even when the row has no written code. For
    // toRetornoLiquidadoParcialmente the result is "07" in CNAB 400 and nullopt in CNAB 240,
    // without kComum being tried.
    for (const Ocorrencia& o : TabelaDoLeiaute(layout))
        if (o.tipo == tipo)
            return o.texto.empty() ? std::nullopt : std::optional<QString>(Utf8(o.texto));
    // Reached when the layout's table has no row for the type; the written code is the same for
    // both layouts, so the layout no longer matters.
    for (const OcorrenciaComum& o : kComum)
        if (o.tipo == tipo)
            return Utf8(o.texto);
    return std::nullopt;
}

// ---- Reasons ----

struct Motivo {
    // Compared as a number, so "9" and "09" find the same row. Reasons written with letters cannot
    // be stored here and are handled in MotivoRejeicaoToDescricao.
    int codigo;
    std::string_view descricao;
};

// Rejected entries, instructions and data changes.
constexpr Motivo kMotivosRejeicao[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
    {4, "04-Código de movimento não permitido para a carteira"},
    {5, "05-Código de movimento inválido"},
    {8, "08-Nosso Número inválido"},
    {9, "09-Nosso Número duplicado"},
    {10, "10-Carteira inválida"},
    {15, "15-Características da cobrança incompatíveis"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior à data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"},
    {21, "21-Espécie do título inválida"},
    {23, "23-Aceite inválido"},
    {24, "24-Data de emissão inválida"},
    {25, "25-Data de emissão posterior à data de entrada"},
    {26, "26-Código de juros de mora inválido"},
    {27, "27-Valor ou taxa de juros de mora inválido"},
    {28, "28-Código do desconto inválido"},
    {29, "29-Valor do desconto maior ou igual ao valor do título"},
    {30, "30-Desconto a conceder não confere"},
    {32, "32-Valor do IOF inválido"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior ou igual ao valor do título"},
    {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
    {40, "40-Título com ordem de protesto emitida"},
    {41, "41-Pedido de sustação para título sem instrução de protesto"},
    {42, "42-Código para baixa/devolução inválido"},
    {43, "43-Prazo para baixa/devolução inválido"},
    {44, "44-Código da moeda inválido"},
    {45, "45-Nome do sacado não informado"},
    {46, "46-Tipo ou número de inscrição do sacado inválido"},
    {47, "47-Endereço do sacado não informado"},
    {48, "48-CEP inválido"},
    {49, "49-CEP sem praça de cobrança"},
    {50, "50-CEP referente a um banco correspondente"},
    {52, "52-Unidade da federação inválida"},
    {53, "53-Tipo ou número de inscrição do sacador/avalista inválido"},
    {54, "54-Sacador/avalista não informado"},
    {57, "57-Código da multa inválido"},
    {58, "58-Data da multa inválida"},
    {59, "59-Valor ou percentual da multa inválido"},
    {60, "60-Movimento para título não cadastrado"},
    {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
    {63, "63-Entrada para título já cadastrado"},
    {79, "79-Data de juros de mora inválida"},
    {80, "80-Data do desconto inválida"},
    {81, "81-Prazo para protesto incompatível com a carteira"},
    {83, "83-Valor do IOF incompatível com a espécie do documento"},
    {84, "84-Dígito do Nosso Número inválido"},
    {86, "86-Seu número inválido (para retorno de alteração)"},
};

// These texts carry no code prefix, unlike those of kMotivosRejeicao, so the caller receives the
// bare wording.
constexpr Motivo kMotivosBaixa[] = {
    {9, "Comandado Banco"},
    {10, "Comandado cliente Arquivo"},
    {11, "Comandado cliente On-Line"},
    {12, "Decurso prazo - cliente"},
};

// Numbers overlap with the other reason tables: 9 is a protest suspension cost here, a bank
// command in kMotivosBaixa and a duplicate nosso número in kMotivosRejeicao.
constexpr Motivo kMotivosTarifa[] = {
    {1, "Tarifa de extrato de posição"},
    {2, "Tarifa de manutenção de título vencido"},
    {3, "Tarifa de sustação e envio para cartório"},
    {4, "Tarifa de protesto"},
    {5, "Tarifa de outras instruções"},
    {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
    {7, "Tarifa de envio de duplicata ao sacado"},
    {8, "Custas de protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas do cartório distribuidor"},
    {11, "Reservado"},
};

// Serves both normal settlement and settlement after write-off or of an unregistered title.
constexpr Motivo kMotivosLiquidacao[] = {
    {1, "Por saldo - Reservado"},
    {2, "Por conta (parcial)"},
    {3, "No próprio banco"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por meio Eletrônico"},
    {7, "Reservado"},
    {8, "Em Cartório"},
};

// Numbers 79 and 80 also exist in kMotivosRejeicao with other meanings: 79 is an unserved location
// here and an invalid interest date there. Merging the two tables would mix them up.
constexpr Motivo kMotivosEmSer[] = {
    {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {76, "Banco aguarda cópia autenticada do documento"},
    {77, "Título selecionado falta seu número"},
    {78, "Título rejeitado pelo cartório por estar irregular"},
    {79, "Título não selecionado - praça não atendida"},
    {80, "Cartório aguarda autorização para protestar por edital"},
    {90, "Protesto sustado por solicitação do cedente"},
    {91, "Protesto sustado por alteração no vencimento"},
    {92, "Aponte cobrado de título sustado"},
    {93, "Protesto sustado por alteração no prazo do protesto"},
    {95, "Entidade Pública"},
    {97, "Título em cartório"},
};

// Returns nullopt for an unknown number rather than an empty text, which lets the caller
// substitute its generic wording.
std::optional<QString> Procurar(std::span<const Motivo> tabela, int codigo)
{
    // A linear search, so the rows need not be sorted; with duplicate numbers the first row would
    // win.
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const Motivo& m) { return m.codigo == codigo; });
    // The end iterator must be ruled out before it is dereferenced below.
    if (it == tabela.end())
        return std::nullopt;
    return Utf8(it->descricao);
}

} // namespace

// Code 4, for example, gives toRetornoBaixaLiquidadoEdital in CNAB 400 and
// toRetornoTransferenciaCarteira in CNAB 240, while 6 is absent from both layout tables and comes
// from kComum as toRetornoLiquidado.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    for (const Ocorrencia& o : TabelaDoLeiaute(layout))
        if (o.codigo == codigo)
            return o.tipo;
    // The number 999 is resolved here to toRetornoEmTransito, provided the caller has already
    // converted the letters "AB".
    for (const OcorrenciaComum& o : kComum)
        if (o.codigo == codigo)
            return o.tipo;
    // An unlisted number is not an error: 50, for example, yields this catch-all type in both
    // layouts.
    return toRetornoOutrasOcorrencias;
}

// A type without a written code in the layout gets "02", the same code as
// toRetornoRegistroConfirmado, so the result is never empty.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    return CodigoDoTipo(tipo, layout).value_or(QStringLiteral("02"));
}

// Searches by written code, not by type, so the description always belongs to the code that
// TipoOcorrenciaToCod returns. In CNAB 240, toRetornoBaixaPorProtesto becomes "25" and then
// "25–Protestado e Baixado".
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    const QString codigo = TipoOcorrenciaToCod(tipo, layout);
    // Rows without a written code are skipped, since they have no description to offer.
    for (const Ocorrencia& o : TabelaDoLeiaute(layout))
        if (!o.texto.empty() && Utf8(o.texto) == codigo)
            return Utf8(o.descricao);
    // The written code is shared but the wording is not: "AB" reads "Outras ocorrências" in CNAB
    // 400 and names the credit in transit in CNAB 240.
    for (const OcorrenciaComum& o : kComum)
        if (Utf8(o.texto) == codigo)
            return Utf8(layout == c240 ? o.descricao240 : o.descricao400);
    return layout == c240 ? QString() : QStringLiteral("Outras ocorrências");
}

// The occurrence type selects the table and the reason selects the row. A reason that finds no
// text falls back to its number with a generic label, so 7 on a rejected entry gives "07 - Outros
// Motivos".
QString MotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& motivo)
{
    // Blanks around the reason are removed first, because the letter codes below are compared by
    // exact equality.
    const QString aparado = motivo.trimmed();
    // Text that is not a number becomes 0, which no reason table contains, so it cannot match a
    // row by accident.
    const int codigo = StrToIntDef(aparado, 0);
    const QString outros = IntToStrZero(codigo, 2) + QStringLiteral(" - Outros Motivos");
    std::optional<QString> texto;
    switch (tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroRecusado: texto = Procurar(kMotivosRejeicao, codigo); break;
    case toRetornoBaixado:
        // "AA" has to be tested as text before the table is searched, because its numeric form is
        // 0 and would end in the generic label.
        texto = aparado == u"AA" ? std::optional<QString>(QStringLiteral("Baixa por pagamento"))
                                  : Procurar(kMotivosBaixa, codigo);
        break;
    case toRetornoDebitoTarifas:
        // The same letters mean something else for tariffs, so this test cannot be shared with the
        // write-off case above.
        texto = aparado == u"AA" ? std::optional<QString>(QString::fromUtf8("Tarifa de formulário Pré-Impresso"))
                                  : Procurar(kMotivosTarifa, codigo);
        break;
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: texto = Procurar(kMotivosLiquidacao, codigo); break;
    case toRetornoRegistroConfirmado:
        // Confirmed entries have no table; any reason other than "A4" leaves texto unset and gets
        // the generic label.
        if (aparado == u"A4")
            texto = QStringLiteral("Sacado DDA");
        break;
    case toRetornoTituloEmSer: texto = Procurar(kMotivosEmSer, codigo); break;
    default: break;
    }
    // Covers both an unlisted reason and a type that the switch does not handle.
    return texto.value_or(outros);
}

// Remittance commands are numbered separately from return occurrences: 6 changes the due date
// here, whereas CodOcorrenciaToTipo reads it as a settlement. The mapping takes no layout.
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    switch (codigo) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 9: return toRemessaProtestar;
    case 10: return toRemessaSustarProtesto;
    case 16: return toRemessaAlterarNumeroDiasProtesto;
    // Any unlisted command counts as a registration, so 1 and 99 give the same result. A new
    // command needs its own case to be told apart.
    default: return toRemessaRegistrar;
    }
}

} // namespace orlavo::BanrisulTabelas
