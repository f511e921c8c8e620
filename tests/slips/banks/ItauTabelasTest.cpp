// Itaú code tables: occurrences in both layouts and both directions, reason
// texts and their groups, settlement channels, species, remittance commands.
#include "slips/banks/DARoBancoItau.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orlavo;
using namespace orlavo::ItauTabelas;

namespace {

// Checks the Itaú code tables through their lookup functions, with no file or title involved. Rows
// of cases pair a code and a layout with the expected type, text or code, and loops run each row
// through the lookups, tracing the code or type so that a failure names its row. Many answers
// depend on the layout, and several lookups fall back to a default for codes outside the table, so
// the tests check the listed rows, the differences between layouts and the defaults. The lookups
// keep no state here, so the tests can run in any order.
struct CasoOcorrencia {
    int codigo;
    TDARoLayoutRemessa layout;
    TDARoTipoOcorrencia tipo;
    // The code as text on two digits: the number 6 goes in and "06" is expected back.
    const char16_t* codigoVolta;
    // UTF-16 literals, so accents and the long dash are compared exactly whatever encoding the
    // compiler assumes for plain strings.
    const char16_t* texto;
};

// Only rows that survive the round trip belong here: code to type, then type back to the same code
// and text within one layout. Codes that fall to a default are checked separately.
const CasoOcorrencia kCasosOcorrencia[] = {
    {6, c400, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {6, c240, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {3, c400, toRetornoRegistroRecusado, u"03", u"03-Entrada Rejeitada"},
    {25, c400, toRetornoAlegacaoDoSacado, u"25", u"25-Alegações do Pagador"},
    {7, c400, toRetornoLiquidadoParcialmente, u"07", u"07-Liquidação Parcial – Cobrança Inteligente"},
    {94, c240, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, u"94",
     u"94-Confirma Recebimento de Instrução de não Negativar"},
    {74, c240, toRetornoInstrucaoNegativacaoExpressaRejeitada, u"74",
     u"74-Instrução de Negativação Expressa Rejeitada"},
    {75, c240, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, u"75",
     u"75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {4, c240, toRetornoAlteracaoDadosNovaEntrada, u"04",
     u"04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
};

TEST(ItauTabelas, OcorrenciasIdaEVolta)
{
    for (const auto& c : kCasosOcorrencia) {
        // Code 6 is listed once for each layout, so a failure tagged 6 can come from either row.
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodOcorrenciaToTipo(c.codigo, c.layout), c.tipo);
        EXPECT_EQ(TipoOcorrenciaToCod(c.tipo, c.layout), QString::fromUtf16(c.codigoVolta));
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.layout), QString::fromUtf16(c.texto));
    }
}

TEST(ItauTabelas, LinhasDeUmSoLayout)
{
    // CNAB 400 only rows fall to "other occurrences" when read from CNAB 240,
    // and the row of 94 exists only in CNAB 240.
    EXPECT_EQ(CodOcorrenciaToTipo(7, c240), toRetornoOutrasOcorrencias);
    EXPECT_EQ(CodOcorrenciaToTipo(59, c240), toRetornoOutrasOcorrencias);
    EXPECT_EQ(CodOcorrenciaToTipo(94, c400), toRetornoOutrasOcorrencias);
    // Codes 74 and 75 are known to both layouts but mean different types in each, unlike 94, which
    // CNAB 400 does not have at all.
    EXPECT_EQ(CodOcorrenciaToTipo(74, c400), toRetornoConfRecPedidoNegativacao);
    EXPECT_EQ(CodOcorrenciaToTipo(75, c400), toRetornoConfEntradaNegativacao);
    // Codes 1 and 0 have no row either and take the same fallback, so zero is not treated as an
    // error.
    EXPECT_EQ(CodOcorrenciaToTipo(1, c400), toRetornoOutrasOcorrencias);
    EXPECT_EQ(CodOcorrenciaToTipo(0, c240), toRetornoOutrasOcorrencias);

    // A CNAB 400 only type has its code only under CNAB 400.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente, c400), "07");
    // A type without a code in the layout asked for comes back as 02, so the result alone does not
    // prove that the type was found.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente, c240), "02");
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, c400), "02");
    // The CNAB 240 types of 74 and 75 keep their codes in both layouts.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoInstrucaoNegativacaoExpressaRejeitada, c400), "74");
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, c400), "75");
    // The CNAB 400 types of 74 and 75 write back the code they were read from.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoConfRecPedidoNegativacao, c400), "74");
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoConfEntradaNegativacao, c400), "75");
}

TEST(ItauTabelas, TipoSemLinhaNaVolta)
{
    // A type the bank never reports reads as code 02 with its text.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoProtestado, c400), "02");
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoProtestado, c400), "02-Entrada Confirmada");
    // An unknown code read from a file is never shown as an accepted entry.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoOutrasOcorrencias, c400), "");
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias, c240), "");
}

// One reason lookup. The type is part of the key because the same number means different things:
// 42 is one text for a contractual charge and may be another for a refused entry.
struct CasoMotivo {
    TDARoTipoOcorrencia tipo;
    int codigo;
    const char16_t* texto;
};

// Texts quoted in full, at least one from each of most groups, with accents and spacing as the
// table has them. The last rows leave the table: 1314 is no allegation code, so its first two
// digits give "13 - Outros Motivos".
const CasoMotivo kMotivosCitados[] = {
    {toRetornoRegistroRecusado, 3, u"AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 14, u"NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 68, u"CARTEIRA -CARTEIRA INVÁLIDA"},
    {toRetornoRegistroRecusado, 91, u"DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {toRetornoRegistroRecusado, 92, u"DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 92, u"DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {toRetornoAlteracaoDadosRejeitados, 2, u"AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoBaixaRejeitada, 5, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 1, u"INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoCobrancaContratual, 42, u"CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
    {toRetornoAlegacaoDoSacado, 1313, u"SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {toRetornoInstrucaoCancelada, 1156, u"NÃO PROTESTAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3137, u"AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6007, u"INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {toRetornoNegativacaoExpressaInformacional, 6049, u"INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {toRetornoRegistroConfirmado, 1, u"CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    // Outside the table: the code on two digits and the default text.
    {toRetornoRegistroConfirmado, 7, u"07 - Outros Motivos"},
    {toRetornoLiquidado, 5, u"05 - Outros Motivos"},
    {toRetornoAlegacaoDoSacado, 1314, u"13 - Outros Motivos"},
};

TEST(ItauTabelas, MotivosDeRejeicaoCitados)
{
    for (const auto& c : kMotivosCitados) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), QString::fromUtf16(c.texto));
    }
}

// A type with every reason code that must have a text of its own; the texts themselves are not
// repeated here.
struct GrupoMotivos {
    TDARoTipoOcorrencia tipo;
    std::vector<int> codigos;
};

// Both ends are included: faixa(19, 38) gives 20 codes. With de greater than ate the result is
// empty.
std::vector<int> faixa(int de, int ate)
{
    std::vector<int> v;
    for (int i = de; i <= ate; ++i)
        v.push_back(i);
    return v;
}

TEST(ItauTabelas, TodaChaveDosGruposTemTextoProprio)
{
    // Assembled from 8 single codes, the 20 from 19 to 38 and 10 more, 38 in all; the gaps, such
    // as 2 or 39, are deliberately absent from the list.
    std::vector<int> instrucao = {1, 3, 6, 9, 10, 11, 14, 15};
    for (int c : faixa(19, 38))
        instrucao.push_back(c);
    for (int c : {40, 41, 42, 43, 45, 47, 48, 49, 50, 51})
        instrucao.push_back(c);
    // The order matters: the refused entry has to stay at index 5, because the check on the carnê
    // rejection picks it by position.
    const std::vector<GrupoMotivos> grupos = {
        {toRetornoAlegacaoDoSacado, {1313, 1321, 1339, 1347, 1354, 1362, 1370, 1388, 1396, 1404, 1412,
                                     1420, 1438, 1446, 1453, 1461, 1479, 1487, 1495, 1503, 1719, 1727,
                                     1735, 1750, 1768, 1776, 1784, 1792, 1800, 1818, 1826, 1834, 1842}},
        {toRetornoAlteracaoDadosRejeitados, {2, 4, 5, 6, 8, 9, 11, 12, 13, 16, 20, 21, 23, 41, 42, 43,
                                             53, 54, 55, 56, 57, 60, 61, 66, 67, 72, 73, 74, 75, 76, 81, 87}},
        {toRetornoBaixaRejeitada, {1, 4, 5, 6, 7, 8, 10, 11}},
        {toRetornoChequeDevolvido, {11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34,
                                    35, 36, 40, 41, 42, 43, 44, 45, 48, 49}},
        {toRetornoCobrancaContratual, {16, 40, 41, 42}},
        {toRetornoRegistroRecusado, {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 21, 22, 26, 27,
                                     29, 30, 31, 35, 36, 37, 42, 52, 53, 54, 55, 56, 57, 60, 61, 62,
                                     63, 64, 65, 66, 67, 68, 69, 70, 78, 80, 81, 82, 83, 84, 85, 86,
                                     87, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}},
        {toRetornoInstrucaoCancelada, {1156, 2261}},
        {toRetornoInstrucaoNegativacaoExpressaRejeitada, {6007, 6015, 6023, 6031, 6163, 6171, 6379}},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         {1610, 3103, 3111, 3129, 3137, 3145, 3152, 3160, 3178, 3186, 3194, 3202, 3210, 3228, 3236,
          3244, 3251, 3269, 3277, 3285, 3293, 3301, 3319, 3327, 3335, 3343, 3350, 3368, 3376, 3384,
          3392, 3400, 3418, 3426, 3434, 3442, 3459, 3467, 3475, 3483, 3491, 3509, 3517, 3525, 3533,
          3541, 3558, 3566, 3574, 3582, 3590, 3608, 3616, 3624, 3632, 3640, 3657, 3665, 3673, 3681,
          3699, 3707, 3715, 3723, 3731, 3749, 3756, 3764, 3772, 3780, 3798, 3806, 3814, 3822, 3830,
          3848, 3855, 3863, 3871, 3889, 3897, 3905, 3913, 3921, 3939, 3947, 3954, 3962, 3970, 3988}},
        {toRetornoInstrucaoRejeitada, instrucao},
        {toRetornoNegativacaoExpressaInformacional,
         {6049, 6056, 6064, 6072, 6080, 6098, 6106, 6114, 6122, 6130, 6148, 6155, 6478, 6486, 6494,
          6502, 6510, 6528, 6536, 6544, 6551, 6569, 6577, 6585, 6593, 6601, 6618, 6627, 6635, 6643}},
        {toRetornoRegistroConfirmado, {1, 2, 3}},
    };
    for (const auto& g : grupos) {
        for (int codigo : g.codigos) {
            SCOPED_TRACE(codigo);
            const QString texto = CodMotivoRejeicaoToDescricao(g.tipo, codigo);
            // The default text ends this way, so a row dropped from the table is caught here; the
            // type is printed since the trace holds only the code.
            EXPECT_FALSE(texto.endsWith(" - Outros Motivos")) << int(g.tipo);
            // Reason texts are wholly in capitals. The default, with its small letters, would fail
            // this as well.
            EXPECT_EQ(texto, texto.toUpper());
        }
    }
    // The carnê rejection shares the group of the refused entry.
    for (int codigo : grupos[5].codigos)
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, codigo),
                  CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo));
}

TEST(ItauTabelas, CanaisDeLiquidacao)
{
    // Blanks around the code and its letter case do not matter, so " bl " finds the row BL.
    EXPECT_EQ(CodigoLiquidacaoDescricao(" bl "), QString::fromUtf16(u"ITAÚ BANKLINE"));
    EXPECT_EQ(CodigoLiquidacaoDescricao("AO"), "ACERTO ONLINE");
    EXPECT_EQ(CodigoLiquidacaoDescricao("B4"), QString::fromUtf16(u"OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"));
    // The second character is the digit zero, and the small q still matches.
    EXPECT_EQ(CodigoLiquidacaoDescricao("q0"), QString::fromUtf16(u"AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"));
    EXPECT_EQ(CodigoLiquidacaoDescricao("A0"), ""); // digit zero: not the letter O
    EXPECT_EQ(CodigoLiquidacaoDescricao(""), "");
    // An unknown channel gives an empty text, unlike an unknown reason, which gets a default one.
    EXPECT_EQ(CodigoLiquidacaoDescricao("ZZ"), "");
    EXPECT_EQ(CodigoLiquidacaoDescricao("cc "), QString::fromUtf16(u"AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"));
    // A letter outside ASCII that folds to the code's letter still matches.
    EXPECT_EQ(CodigoLiquidacaoDescricao(QString::fromUtf16(u"C\u212A")), QString::fromUtf16(u"SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"));
}

TEST(ItauTabelas, Especies)
{
    // Zero has an answer of its own, the text "99". The number 99 gives DV, and so does 50, which
    // shows DV as the answer for a number without a row.
    EXPECT_EQ(CodEspecieToEspecieDoc(0), "99");
    EXPECT_EQ(CodEspecieToEspecieDoc(1), "DM");
    EXPECT_EQ(CodEspecieToEspecieDoc(17), "PS");
    EXPECT_EQ(CodEspecieToEspecieDoc(99), "DV");
    EXPECT_EQ(CodEspecieToEspecieDoc(50), "DV");

    // Expected codes for one species in each layout. Number 06 is CT in CNAB 400 but CTR in CNAB
    // 240, and 07 and 17 shift in the same way, so a code must never be carried from one layout to
    // the other.
    struct { const char* especie; const char* cod400; const char* cod240; } casos[] = {
        {"DM", "01", "01"}, {"CT", "06", "99"}, {"CTR", "99", "06"}, {"CS", "07", "99"},
        {"CSG", "99", "07"}, {"PS", "17", "99"}, {"CPS", "99", "17"}, {"BDP", "99", "18"},
        {" DM ", "01", "99"}, {"dm", "99", "01"}, {"XYZ", "99", "99"},
    };
    // The rows " DM " and "dm" show that the layouts match differently: CNAB 400 ignores the
    // blanks but not the letter case, CNAB 240 the reverse. Whichever fails to match gives 99, as
    // XYZ does in both.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        EXPECT_EQ(EspecieDocToCod(c.especie, c400), c.cod400);
        EXPECT_EQ(EspecieDocToCod(c.especie, c240), c.cod240);
    }
}

TEST(ItauTabelas, ComandosDeRemessa)
{
    // Commands for each layout. Where a type has no command of its own the answer is 01, the same
    // as a registration: toRemessaOutrasAlteracoes is 31 in CNAB 400 and 01 in CNAB 240. Code 10
    // stands for a different type in each layout.
    struct { TDARoTipoOcorrencia tipo; const char* cod400; const char* cod240; } casos[] = {
        {toRemessaRegistrar, "01", "01"},
        {toRemessaBaixar, "02", "02"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaNaoProtestar, "10", "01"},
        {toRemessaCancelarInstrucaoProtesto, "01", "10"},
        {toRemessaSustarProtesto, "18", "18"},
        {toRemessaOutrasAlteracoes, "31", "01"},
        {toRemessaHibrido, "71", "01"},
        {toRemessaDebitarEmConta, "01", "01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        EXPECT_EQ(TipoOcorrenciaToCodRemessa(c.tipo, c400), c.cod400);
        EXPECT_EQ(TipoOcorrenciaToCodRemessa(c.tipo, c240), c.cod240);
    }
    // The two directions are not inverses.
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(2), toRemessaBaixar);
    // Matches the CNAB 240 use of 10; in CNAB 400 that code was written for toRemessaNaoProtestar,
    // which therefore does not come back.
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtesto);
    // toRemessaSustarProtesto is written as 18 in both layouts, yet 18 reads back as another type.
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(37), toRemessaAlterarVencimentoSustarProtesto);
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(30), toRemessaExcluirSacadorAvalista);
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(49), toRemessaAlterarOutrosDados);
    // A code without a row reads as a registration, so this result does not show that the code was
    // 01.
    EXPECT_EQ(CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);
}

} // namespace
