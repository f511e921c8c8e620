// BRB CNAB 400 return: titles without reasons, and a remittance and a barcode
// after a read.
#include "BRBComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BRBRetorno400, LeTitulosSemMotivos)
{
    BoletoBRB b;
    // A name unlike the one BoletoAsbace sets lets the check after the read show that the reader
    // did not overwrite it.
    b.boleto.Cedente().SetNome(QStringLiteral("OUTRO NOME"));
    b.lerRetorno(LerDadosTeste("brb/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Fatal on purpose: the checks below index the list up to 2.
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000000123"));
    // Text fields keep their trailing blanks: 13 characters here and 12 for the document number,
    // so a comparison with the bare PED0001 would fail.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001      "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001     "));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    // The amount received is the 150,00 of the title plus 0,15 interest; the 0,05 of other credits
    // stays in its own field.
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,05"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando().isEmpty());

    // Two blanks read as code 0.
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoBaixadoPorDevolucao);
    EXPECT_TRUE(lista[1].Vencimento().isNull());
    EXPECT_EQ(lista[1].DataBaixa(), Dia(2025, 3, 8));
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    // The reader leaves the assignor alone.
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("OUTRO NOME"));

    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.remessa()[1].size(), 400);
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("07094101600000150000000101234567100012307060"));
}

TEST(BRBRetorno400, SemRetornoNoCabecalho)
{
    BoletoBRB b;
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("brb/retorno400.ret")));
    // REMESSA has the same seven characters as the word it replaces, so the rest of the header
    // keeps its columns.
    linhas[0].replace(2, 7, QStringLiteral("REMESSA"));
    try {
        // The lines are handed over directly, so the file name that opens the message comes from
        // the name set on the component.
        b.brb().LerRetorno400(linhas);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do BRB"));
    }
}
