/*
 * Checks how the web-service reply objects collect rejections and how Assign merges a source into
 * a destination that already holds values. The copying tests give the two sides different
 * contents, so each assertion shows which side survived.
 */
#include "slips/model/DARoBoletoRetorno.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(RetornoWS, RejectionsAreAppendedInOrder)
{
    TDARoBoletoRetornoWS r;
    r.CriarRejeicaoLista().SetCampo("a");
    r.CriarRejeicaoLista().SetCampo("b");
    ASSERT_EQ(r.ListaRejeicao().Count(), 2);
    EXPECT_EQ(r.ListaRejeicao().GetObject(0).Campo(), u"a");
    EXPECT_EQ(r.ListaRejeicao().GetObject(1).Campo(), u"b");
    // Two entries take indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(r.ListaRejeicao().GetObject(2), std::out_of_range);
}

TEST(RetornoWS, AssignAppendsRejectionsAndKeepsRequestBody)
{
    TDARoBoletoRetornoWS origem;
    origem.SetCodRetorno("400");
    origem.SetHTTPResultCode(400);
    origem.SetJSONEnvio("enviado");
    origem.CriarRejeicaoLista().SetMensagem("m1");
    origem.CriarRejeicaoLista().SetMensagem("m2");
    origem.DadosRet().SetExcecao("x");

    TDARoBoletoRetornoWS destino;
    destino.SetJSONEnvio("meu");
    destino.CriarRejeicaoLista().SetMensagem("m0");
    destino.Assign(origem);

    EXPECT_EQ(destino.CodRetorno(), u"400");
    EXPECT_EQ(destino.HTTPResultCode(), 400);
    EXPECT_EQ(destino.JSONEnvio(), u"meu");
    EXPECT_EQ(destino.DadosRet().Excecao(), u"x");
    // Assign adds to the list instead of replacing it: m0 stays first, m1 and m2 follow, and 1 + 2
    // gives 3 with m2 at index 2.
    ASSERT_EQ(destino.ListaRejeicao().Count(), 3);
    EXPECT_EQ(destino.ListaRejeicao().GetObject(2).Mensagem(), u"m2");
}

TEST(RetornoWS, HeaderKeepsAgencyAndAccountWhenSourceIsEmpty)
{
    TDARoBoletoHeader destino;
    destino.SetAgencia("1234");
    destino.SetContaCorrente("5678");
    // The setter itself ignores an empty agency; the Assign below must likewise keep 1234, as its
    // source has no agency, while the account it does have replaces 5678.
    destino.SetAgencia("");
    EXPECT_EQ(destino.Agencia(), u"1234");

    TDARoBoletoHeader origem;
    origem.SetUsuario("u");
    origem.SetContaCorrente("9999");
    destino.Assign(origem);
    EXPECT_EQ(destino.Agencia(), u"1234");
    EXPECT_EQ(destino.ContaCorrente(), u"9999");
    EXPECT_EQ(destino.Usuario(), u"u");
}

TEST(RetornoWS, TitleReplyCopiesLinesAndKeepsItsTariff)
{
    TDARoBoletoTituloRet origem;
    origem.Mensagem() << "linha 1" << "linha 2";
    origem.SetValorTarifa(Currency::fromCents(350));
    origem.SetCodigoOcorrenciaCartorio("07");
    origem.SetNossoNumero("123");
    origem.Sacado().SetNomeSacado("Fulano");

    TDARoBoletoTituloRet destino;
    // The source carries 3.50, so reading 1.00 after Assign proves the tariff is not copied; the
    // occurrence code 07 stays behind too.
    destino.SetValorTarifa(Currency::fromCents(100));
    destino.SetResponsavelPelaEmissao(tbBancoEmite);
    destino.Assign(origem);

    EXPECT_EQ(destino.Mensagem(), QStringList({"linha 1", "linha 2"}));
    EXPECT_EQ(destino.ValorTarifa(), Currency::fromCents(100));
    EXPECT_EQ(destino.CodigoOcorrenciaCartorio(), QString());
    EXPECT_EQ(destino.ResponsavelPelaEmissao(), tbBancoEmite);
    EXPECT_EQ(destino.NossoNumero(), u"123");
    EXPECT_EQ(destino.Sacado().NomeSacado(), u"Fulano");
}
