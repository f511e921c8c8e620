// Caixa code tables: return occurrences both ways per layout, remittance
// commands both ways, the quoted reason texts, group keys and defaults.
#include "CaixaComum.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace orlavo;
using namespace orlavo::teste_caixa;
namespace T = orlavo::CaixaTabelas;

namespace {

// Checks the Caixa code tables with rows of literal expectations that are walked in loops. Some
// lookups go through a slip component, where the layout it was built with picks the table, and
// others call the CaixaTabelas functions directly, with the layout as an argument where one is
// needed. Return occurrences are checked from code to type and back, remittance commands likewise,
// and reason texts by layout, occurrence type and number. Since the same number can mean different
// things per layout or group, a row is valid just for the combination it names.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
    const char* texto; // nullptr: no code or text back
};

// Codes 51 to 53 are understood when read, but their types give neither code nor text in this
// layout. A confirmed entry is 01 here and 02 in CNAB 240, so rows can't be moved between the two
// arrays.
const Ocorrencia kRetorno400[] = {
    {1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
    {8, toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {21, toRetornoLiquidado, "21-Liquidação"},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
    {51, toRetornoTituloDDAReconhecidoPagador, nullptr},
    {52, toRetornoTituloDDANaoReconhecidoPagador, nullptr},
    {53, toRetornoTituloDDARecusadoCIP, nullptr},
    {99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// Type 17 is the one-way row of this layout. The DDA recognition of code 51, one-way in CNAB 400,
// has its own text here.
const Ocorrencia kRetorno240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada, "01-Solicitação de Impressão de Títulos Confirmada"},
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {9, toRetornoBaixado, "09-Baixa"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {45, toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// Walks the rows from inicio up to, but not including, fim. The component must have been built
// with the layout the rows belong to, because the lookups take no layout of their own.
void ConferirOcorrencias(BoletoCaixa& b, const Ocorrencia* inicio, const Ocorrencia* fim)
{
    TDARoCaixaEconomica& c = b.caixa();
    for (const Ocorrencia* o = inicio; o != fim; ++o) {
        // The code is added to any failure message, since all rows share the same check lines.
        SCOPED_TRACE(o->codigo);
        EXPECT_EQ(c.CodOcorrenciaToTipo(o->codigo), o->tipo);
        if (o->texto) {
            // The number is padded to two digits with zeros, so 1 is compared as "01" and 21 as
            // "21".
            EXPECT_EQ(c.TipoOcorrenciaToCod(o->tipo), QStringLiteral("%1").arg(o->codigo, 2, 10, QChar(u'0')));
            EXPECT_EQ(c.TipoOcorrenciaToDescricao(o->tipo), QString::fromUtf8(o->texto));
        } else {
            // A one-way row must give empty strings, not a made-up code or a general text.
            EXPECT_EQ(c.TipoOcorrenciaToCod(o->tipo), QString());
            EXPECT_EQ(c.TipoOcorrenciaToDescricao(o->tipo), QString());
        }
    }
}

} // namespace

// Keeps one component per layout alive side by side, so that the last checks can ask both about
// the same kind of code.
TEST(CaixaTabelas, OcorrenciasDeRetornoPorLeiaute)
{
    BoletoCaixa b400(c400);
    ConferirOcorrencias(b400, std::begin(kRetorno400), std::end(kRetorno400));
    BoletoCaixa b240(c240);
    ConferirOcorrencias(b240, std::begin(kRetorno240), std::end(kRetorno240));

    // Unlisted codes and types, and the tables do not leak between layouts.
    for (int codigo : {0, 13, 50, 98}) {
        EXPECT_EQ(b400.caixa().CodOcorrenciaToTipo(codigo), toTipoOcorrenciaNenhum);
    }
    // 99 is the refusal code of CNAB 400 but unknown to CNAB 240, where a refusal is 03. An
    // unknown code gives toTipoOcorrenciaNenhum.
    for (int codigo : {0, 10, 99}) {
        EXPECT_EQ(b240.caixa().CodOcorrenciaToTipo(codigo), toTipoOcorrenciaNenhum);
    }
    // A plain write-off has code 09 in CNAB 240 and none in CNAB 400; the manual write-off
    // confirmation is the reverse, with 02 in CNAB 400 alone.
    EXPECT_EQ(b400.caixa().TipoOcorrenciaToCod(toRetornoBaixado), QString());
    EXPECT_EQ(b240.caixa().TipoOcorrenciaToCod(toRetornoBaixaManualConfirmada), QString());
    // A remittance type has no place in the return tables, so its description is empty.
    EXPECT_EQ(b240.caixa().TipoOcorrenciaToDescricao(toRemessaRegistrar), QString());
}

// Goes from type to code and back. The way back is not always the same type, because several types
// can share a code.
TEST(CaixaTabelas, ComandosDeRemessa)
{
    struct Comando {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
        // The type expected when the code is read back. For toRemessaAlterarPrazoDevolucao the
        // code is 31, and 31 reads as toRemessaAlterarNomeEnderecoSacado.
        TDARoTipoOcorrencia deVolta;
    };
    const Comando casos[] = {
        {toRemessaBaixar, "02", toRemessaBaixar},
        {toRemessaConcederAbatimento, "04", toRemessaConcederAbatimento},
        {toRemessaAlterarVencimento, "06", toRemessaAlterarVencimento},
        {toRemessaCancelarDesconto, "08", toRemessaCancelarDesconto},
        {toRemessaCancelarInstrucaoProtesto, "11", toRemessaCancelarInstrucaoProtesto},
        {toRemessaAlterarJurosMora, "12", toRemessaAlterarJurosMora},
        {toRemessaAlterarNomeEnderecoSacado, "31", toRemessaAlterarNomeEnderecoSacado},
        {toRemessaAlterarPrazoDevolucao, "31", toRemessaAlterarNomeEnderecoSacado},
        {toRemessaAlterarValorTitulo, "47", toRemessaAlterarValorTitulo},
        {toRemessaAlterarDadosPagador, "37", toRemessaAlterarDadosPagador},
        {toRemessaPedidoCancelamentoDadosRateioCredito, "34", toRemessaPedidoCancelamentoDadosRateioCredito},
        {toRemessaRegistrar, "01", toRemessaRegistrar},
        {toRemessaProtestoFinsFalimentares, "01", toRemessaRegistrar},
    };
    BoletoCaixa b;
    TDARoCaixaEconomica& c = b.caixa();
    for (const Comando& k : casos) {
        SCOPED_TRACE(k.codigo);
        EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(k.tipo), QString::fromUtf8(k.codigo));
        // The two-digit text is turned into a number first, as the reverse lookup takes an
        // integer: "02" becomes 2.
        EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(QString::fromUtf8(k.codigo).toInt()), k.deVolta);
    }
    // toRemessaAlterarValorMinimo is read from 48 but has no code of its own.
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(48), toRemessaAlterarValorMinimo);
    // A type without its own command is sent as 01, the code for registering a title.
    EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorMinimo), u"01");
    // The reverse lookup has the same default: an unlisted number reads as a registration, not as
    // toTipoOcorrenciaNenhum.
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);

    // The CNAB 400 detail has its own table.
    EXPECT_EQ(T::ComandoRemessa400(toRemessaConcederAbatimento), u"03");
    EXPECT_EQ(T::ComandoRemessa400(toRemessaAlterarValorTitulo), u"13");
    EXPECT_EQ(T::ComandoRemessa400(toRemessaAlterarDevolucaoProtesto), u"12");
    EXPECT_EQ(T::ComandoRemessa400(toRemessaConcederDesconto), u"01");
}

// Picks rows from each group together with keys it lacks, because the groups answer a missing key
// in different ways.
TEST(CaixaTabelas, TextosDosMotivos)
{
    struct Motivo {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        int codigo;
        // The whole expected text; an empty string means that the lookup has no answer for that
        // row.
        const char* texto;
    };
    // A missing key gives a general text in some groups, such as "15 - Outros Motivos", with
    // blanks around the dash that listed texts don't have. CNAB 400 refusals carry no number and
    // give an empty string beyond 71. A type outside the groups, such as
    // toRetornoBaixaPorProtesto, is empty as well.
    const Motivo casos[] = {
        {c240, toRetornoRegistroRecusado, 1, "01-Código do Banco Inválido"},
        {c240, toRetornoRegistroConfirmado, 8, "08-Nosso Número Inválido"},
        {c240, toRetornoInstrucaoRejeitada, 9, "09-Nosso Número Duplicado"},
        {c240, toRetornoAlteracaoOutrosDadosRejeitada, 48, "48-CEP Inválido"},
        {c240, toRetornoRegistroRecusado, 81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
        {c240, toRetornoRegistroRecusado, 99, "99-Código de DDD inválido"},
        {c240, toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
        {c240, toRetornoLiquidado, 2, "02-Casa Lotérica"},
        {c240, toRetornoBaixado, 14, "14-Protestado"},
        {c240, toRetornoLiquidado, 7, "07-Correspondente Bancário"},
        {c240, toRetornoLiquidado, 15, "15 - Outros Motivos"},
        {c240, toRetornoDebitoTarifas, 1, "01-Tarifa de Extrato de Posição"},
        {c240, toRetornoDebitoTarifas, 13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {c240, toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
        {c240, toRetornoDebitoTarifas, 22, "22 - Outros Motivos"},
        {c240, toRetornoBaixaPorProtesto, 1, ""},
        {c400, toRetornoLiquidado, 2, "02-Unidade Lotérica"},
        {c400, toRetornoBaixado, 7, "07-Correspondente CAIXAqui"},
        {c400, toRetornoLiquidado, 3, "03-Agências CAIXA"},
        {c400, toRetornoLiquidado, 11, "11-Comandada Cliente On-line"},
        {c400, toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {c400, toRetornoRegistroRecusado, 1, "Remessa sem registro tipo 0"},
        {c400, toRetornoRegistroRecusado, 2, "Identificação inválida da Empresa na CAIXA"},
        {c400, toRetornoRegistroRecusado, 12, "Número de Remessa já Processada"},
        {c400, toRetornoRegistroRecusado, 71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
        {c400, toRetornoRegistroRecusado, 72, ""},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 1, "01-Entrada de Título"},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 2, "02-Pedido de Baixa"},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 12, "12-Alteração da opção de Devolução para Protesto"},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
        {c400, toRetornoDebitoTarifas, 1, ""},
    };
    for (const Motivo& m : casos) {
        // Code and text are both traced, since the same number appears in many rows.
        SCOPED_TRACE(testing::Message() << m.codigo << " " << m.texto);
        // The layout is an argument here, so rows of both layouts can share one loop without a
        // component.
        EXPECT_EQ(T::CodMotivoRejeicaoToDescricao(m.tipo, m.codigo, m.layout), QString::fromUtf8(m.texto));
    }
    BoletoCaixa b(c240);
    // The component's method takes no layout and uses the one it was built with, with the same
    // result as the direct call.
    EXPECT_EQ(b.caixa().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 48), QString::fromUtf8("48-CEP Inválido"));
}

// Runs through complete key lists, where the test above compares chosen texts. It proves that no
// listed key is missing, without repeating the wording.
TEST(CaixaTabelas, GruposTemUmTextoPorChave)
{
    struct Grupo {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        std::vector<int> chaves;
        // True when the text must open with its own two-digit number; CNAB 400 refusals are the
        // group without one.
        bool numerado;
    };
    // The three sized vectors are filled by index with 1 up to their size, while tarifas240 starts
    // empty and grows.
    std::vector<int> um_a_99(99), um_a_71(71), um_a_12(12), tarifas240;
    for (int i = 0; i < 99; ++i)
        um_a_99[i] = i + 1;
    for (int i = 0; i < 71; ++i)
        um_a_71[i] = i + 1;
    for (int i = 0; i < 12; ++i)
        um_a_12[i] = i + 1;
    for (int i = 1; i <= 21; ++i)
        tarifas240.push_back(i);
    // The CNAB 240 fees run from 1 to 21 and then jump to 31, 42 and 45, which makes 24 keys. 22
    // is a gap and gives the general text.
    tarifas240.insert(tarifas240.end(), {31, 42, 45});
    // Gaps are left out on purpose of the key lists: CNAB 400 write-offs skip 5, because that
    // number falls back to "05 - Outros Motivos".
    const Grupo grupos[] = {
        {c240, toRetornoRegistroRecusado, um_a_99, true},
        {c240, toRetornoLiquidado, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true},
        {c240, toRetornoDebitoTarifas, tarifas240, true},
        {c400, toRetornoBaixado, {2, 3, 4, 6, 7, 8, 9, 10, 11}, true},
        {c400, toRetornoRegistroRecusado, um_a_71, false},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, um_a_12, true},
    };
    for (const Grupo& g : grupos) {
        for (int chave : g.chaves) {
            SCOPED_TRACE(testing::Message() << int(g.layout) << " " << chave);
            const QString texto = T::CodMotivoRejeicaoToDescricao(g.tipo, chave, g.layout);
            EXPECT_FALSE(texto.isEmpty());
            // A missing key could still return the general text, which is not empty, so this check
            // is needed besides the one above.
            EXPECT_FALSE(texto.contains(u"Outros Motivos"));
            if (g.numerado) {
                // For key 3 the text must begin with "03-", the dash straight after the number.
                // This also catches a text stored under the wrong key.
                EXPECT_TRUE(texto.startsWith(QStringLiteral("%1-").arg(chave, 2, 10, QChar(u'0'))));
            }
        }
    }
}

// Covers the lookups that return a bare value: the settlement channel without its number, and the
// document kind as a two-digit code.
TEST(CaixaTabelas, CanalDeLiquidacaoEEspecies)
{
    BoletoCaixa b;
    EXPECT_EQ(b.caixa().CodigoLiquidacao_Descricao(2), QString::fromUtf8("Casa Lotérica"));
    EXPECT_EQ(b.caixa().CodigoLiquidacao_Descricao(12), u"Decurso Prazo - Cliente");
    // An unlisted channel gives an empty string here, not the general text that some reason groups
    // use.
    EXPECT_EQ(b.caixa().CodigoLiquidacao_Descricao(1), QString());

    // The two layouts number the kinds differently: DM is 01 here and 02 in CNAB 240, OU is 09
    // here and 99 there.
    EXPECT_EQ(T::EspecieDoc400(QStringLiteral("DM")), u"01");
    EXPECT_EQ(T::EspecieDoc400(QStringLiteral("OU")), u"09");
    EXPECT_EQ(T::EspecieDoc400(QStringLiteral("dm")), QString()); // exact here
    // The CNAB 240 lookup ignores case, so lower-case "dm" finds 02, while the CNAB 400 one
    // returns nothing for it.
    EXPECT_EQ(T::EspecieDoc240(QStringLiteral("dm")), u"02");
    EXPECT_EQ(T::EspecieDoc240(QStringLiteral("CPR")), u"25");
    EXPECT_EQ(T::EspecieDoc240(QStringLiteral("OU")), u"99");
}
