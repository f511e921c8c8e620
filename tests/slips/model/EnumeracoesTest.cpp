/*
 * Pins the lookups between enum values and text. The templates work from ordinals and exact value
 * names, the occurrence checks sort values into remittance, return or neither, and the conversion
 * functions pair values with text codes, ignoring case. Failed text lookups show through a bool or
 * std::nullopt, and ordinals out of range give an empty string.
 */
#include "slips/model/DARoBoletoConversao.h"
#include "slips/model/DARoEnumeracoes.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(Enumeracoes, ValueNamesFollowTheirOrdinals)
{
    // The highest ordinals checked, 68 and 345, are one below the counts, so inserting a value
    // shifts the numbers here.
    EXPECT_EQ(QuantidadeValores<TDARoTipoCobranca>(), 69u);
    EXPECT_EQ(QuantidadeValores<TDARoTipoOcorrencia>(), 346u);
    EXPECT_EQ(int(cobBancoSisprimeAPI), 68);
    EXPECT_EQ(int(toTipoOcorrenciaNenhum), 302);
    EXPECT_EQ(int(toRetornoConfirmacaoInstrucaoAnuencia), 345);
    EXPECT_EQ(int(tpTicket), 9);
    EXPECT_EQ(NomeValor(cobItau), u"cobItau");
    EXPECT_EQ(NomeValor(toRetornoLiquidado), u"toRetornoLiquidado");
    EXPECT_EQ(NomeValor(static_cast<TDARoLayoutRemessa>(7)), QString());
    EXPECT_EQ(ValorDeNome<TDARoTipoOcorrencia>(u"toRemessaHibrido"), toRemessaHibrido);
    // Value names are case sensitive, unlike the codes handled by the conversion functions.
    EXPECT_EQ(ValorDeNome<TDARoTipoCobranca>(u"cobitau"), std::nullopt);
    EXPECT_EQ(ValorDeOrdinal<TNivelLog>(4), logParanoico);
    EXPECT_EQ(ValorDeOrdinal<TNivelLog>(5), std::nullopt);
}

TEST(Enumeracoes, EveryNameRoundTrips)
{
    // Two values sharing one name would fail here, since a name leads back to one value.
    for (std::size_t i = 0; i < QuantidadeValores<TDARoTipoOcorrencia>(); ++i) {
        const auto v = static_cast<TDARoTipoOcorrencia>(i);
        EXPECT_EQ(ValorDeNome<TDARoTipoOcorrencia>(NomeValor(v)), v);
    }
}

TEST(Enumeracoes, OccurrenceKinds)
{
    EXPECT_TRUE(EhOcorrenciaRemessa(toRemessaRegistrar));
    EXPECT_TRUE(EhOcorrenciaRemessa(toRemessaHibrido));
    EXPECT_FALSE(EhOcorrenciaRemessa(toRetornoAbatimentoCancelado));
    EXPECT_TRUE(EhOcorrenciaRetorno(toRetornoAbatimentoCancelado));
    EXPECT_FALSE(EhOcorrenciaRetorno(toTipoOcorrenciaNenhum));
    // The none value has ordinal 302, with a return occurrence right after it at 303, and belongs
    // to neither kind.
    EXPECT_FALSE(EhOcorrenciaRemessa(toTipoOcorrenciaNenhum));
    EXPECT_TRUE(EhOcorrenciaRetorno(static_cast<TDARoTipoOcorrencia>(303)));
}

TEST(Conversao, TextToValueIgnoresCaseButNotBlanks)
{
    struct Caso {
        QString texto;
        TDARoCodigoNegativacao valor;
        bool ok;
    };
    const Caso casos[] = {
        {"devolver", cnNaoProtestar, true},
        {"DEVOLVER", cnNaoProtestar, true},
        {" DEVOLVER", cnNenhum, false},
        {"", cnNenhum, false},
        {"NEGATIVAR_UTEIS", cnNegativarUteis, true},
        {"PROTESTAR_", cnNenhum, false},
    };
    for (const auto& c : casos) {
        // ok starts as the opposite of the expected result, so a function that left it untouched
        // would fail.
        bool ok = !c.ok;
        EXPECT_EQ(StrToCodigoNegativacao(ok, c.texto), c.valor) << c.texto.toStdString();
        EXPECT_EQ(ok, c.ok) << c.texto.toStdString();
    }
}

TEST(Conversao, OperationsPairByValueNotPosition)
{
    bool ok = false;
    EXPECT_EQ(StrToTipoOperacao(ok, "GERA_TICKET"), tpTicket);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTipoOperacao(ok, "cancelar_boleto"), tpCancelar);
    EXPECT_EQ(TipoOperacaoToStr(tpConsultaDetalhe), u"CONSULTA_BOLETO_DETALHE");
    EXPECT_EQ(TipoOperacaoToStr(tpTicket), u"GERA_TICKET");
    EXPECT_EQ(TipoOperacaoToStr(static_cast<TOperacao>(42)), QString());
    // A value missing from the text table, or sharing its text with another, would break the way
    // back.
    for (std::size_t i = 0; i < QuantidadeValores<TOperacao>(); ++i) {
        const auto op = static_cast<TOperacao>(i);
        EXPECT_EQ(StrToTipoOperacao(ok, TipoOperacaoToStr(op)), op);
        EXPECT_TRUE(ok);
    }
}

TEST(Conversao, OtherTables)
{
    bool ok = true;
    // Unknown text yields atSim, an ordinary value, so callers must look at ok before using the
    // result.
    EXPECT_EQ(StrToAceite(ok, "x"), atSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToAceite(ok, "n"), atNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(AceiteToStr(atNao), u"N");
    EXPECT_EQ(StrToCodigoJuros(ok, "taxa_diaria"), cjTaxaDiaria);
    EXPECT_EQ(CodigoJurosToStr(cjValorDia), u"VALOR_POR_DIA");
    EXPECT_EQ(StrToTipoPagamento(ok, "SOMENTE_VALOR_MINIMO"), tpSomente_Valor_Minimo);
    EXPECT_EQ(TipoPagamentoToStr(tpAceita_Valores_entre_Minimo_Maximo), u"ACEITA_VALORES_ENTRE_MINIMO_MAXIMO");
    EXPECT_EQ(MetodoHTTPToStr(htPATCH), u"PATCH");
    EXPECT_EQ(TipoAmbienteWSToStr(tawsHomologacao), u"Homologação");
    EXPECT_EQ(TipoAmbienteWSToStr(static_cast<TTipoAmbienteWS>(3)), QString());
}
