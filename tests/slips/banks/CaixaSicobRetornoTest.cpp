// Caixa SICOB returns: the CNAB 400 and CNAB 240 readers, the assignor taken
// only when asked for, the widths put back, a remittance written after a read.
#include "CaixaSicobComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Reads return files in both CNAB layouts into the slip component and checks the titles, dates,
// amounts and reasons that come out. Whole files go through the fixture's lerRetorno, while tests
// that alter a record pass the lines straight to LerRetorno400 or LerRetorno240. A read touches
// shared state: it adds to the title list, may replace the assignor when LeCedenteRetorno is on,
// and must leave the bank's our-number width at 0 again. Remittances and barcodes made later on
// the same component depend on that.
TEST(CaixaSicobRetorno400, LeTitulos)
{
    BoletoCaixaSicob b;
    b.lerRetorno(LerDadosTeste("caixasicob/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Asserted, not just expected, because the checks below index the list up to entry 3.
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // 063-072 only: the digit at 073 stays out, so matching by our-number works.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("8200001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("14"));
    // 039-063 as they stand (the return's own place, one after the remittance's).
    EXPECT_EQ(pago.SeuNumero(), PadRight(QStringLiteral("PED0001"), 24) + u'8');
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    // The amount received is 150,00 plus 0,15 of interest. The 2,50 of collection cost is kept
    // apart and not taken off.
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& baixado = lista[1];
    EXPECT_EQ(baixado.OcorrenciaOriginal().Tipo(), toRetornoBaixado);
    EXPECT_EQ(baixado.MotivoRejeicaoComando(), QStringList{QStringLiteral("03")});
    // The reason list keeps the bare code and the description list its text, at the same index.
    EXPECT_EQ(baixado.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("03-Liquidação no próprio Banco.")});
    // A write-off with no credit leaves the date null instead of some default day.
    EXPECT_TRUE(baixado.DataCredito().isNull());

    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // A refused entry can come without a reason, and then no empty item is added.
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
    // A code the table lacks is no occurrence at all, never a payment.
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toTipoOcorrenciaNenhum);
}

// Reads the same file twice, without and with LeCedenteRetorno, then writes a remittance and a
// barcode from the same component to show that reading leaves no trace in the widths.
TEST(CaixaSicobRetorno400, CedenteSoQuandoPedidoELarguraDeVolta)
{
    BoletoCaixaSicob b;
    b.lerRetorno(LerDadosTeste("caixasicob/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("87012345678"));
    EXPECT_EQ(b.sicob().TamanhoMaximoNossoNum(), 0);
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("caixasicob/retorno400.ret"));
    // With the option on, the file's seven-digit code replaces the eleven-digit one of the
    // fixture.
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("1234567"));
    EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("9"));

    // A remittance and a barcode after the read keep the bank's widths.
    b.boleto.ListadeBoletos().Clear();
    // The full code has to be put back, since the barcode uses all its 11 digits and the read has
    // just overwritten it.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("87012345678"));
    TDARoTitulo& t = b.titulo(QStringLiteral("SR"), QStringLiteral("1234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    // Columns 63 to 73 hold the ten-digit our-number 8200001234 and its digit 8. A width left over
    // from the read would shift or pad this field.
    EXPECT_EQ(Pos(l[1], 63, 73), QStringLiteral("82000012348"));
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("10491101600000150008200001234123487012345678"));
}

TEST(CaixaSicobRetorno400, MotivoQueNaoENumeroParaALeituraNomeandoALinha)
{
    BoletoCaixaSicob b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("caixasicob/retorno400.ret"));
    // Offset 86 counts from zero, so this overwrites columns 87 and 88 of the third line, which is
    // the second title.
    linhas[2].replace(86, 2, QStringLiteral("X1"));
    const QString erro = MensagemDoErro([&] { b.sicob().LerRetorno400(linhas); });
    // Just the start of the message is compared; the full text is printed if the check fails.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3, campo Motivo"))) << qPrintable(erro);
    // The title read before stays; the width is put back.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.sicob().TamanhoMaximoNossoNum(), 0);
}

TEST(CaixaSicobRetorno400, OutroBancoRecusado)
{
    BoletoCaixaSicob b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("caixasicob/retorno400.ret"));
    // Replaces the bank number in columns 77 to 79 of the header, so the file is refused before
    // being taken for this bank.
    linhas[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(MensagemDoErro([&] { b.sicob().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Caixa Economica Federal"));
}

TEST(CaixaSicobRetorno240, LeTitulosEValorPago)
{
    BoletoCaixaSicob b(c240);
    // Set to the opposite of what the file holds, otherwise the check after the read would pass
    // without any change.
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("caixasicob/retorno240.ret"));
    // The inscription type follows the file, also without LeCedenteRetorno.
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("8200001234"));
    // The document number keeps its trailing blanks, 11 characters in all, so a comparison with
    // PED0001 must trim it first.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001    "));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("02")});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("02-Casas Lotéricas.")});
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    // The segment U before every T is ignored; 78-92 is paid and received.
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));

    // Blanks are not "00": a blank reason with no text.
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(lista[1].MotivoRejeicaoComando(), QStringList{QStringLiteral("  ")});
    // The description list gets an empty text for the blank reason, which keeps both lists the
    // same length.
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), QStringList{QString()});
    EXPECT_TRUE(lista[1].DataCredito().isNull());
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toTipoOcorrenciaNenhum);
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
    EXPECT_EQ(b.sicob().TamanhoMaximoNossoNum(), 0);
}

// One component goes through a refused header, a read without the assignor and a read with it, in
// that order, as the option stays on once set.
TEST(CaixaSicobRetorno240, OutroBancoECedente)
{
    BoletoCaixaSicob b(c240);
    QStringList linhas = LinhasDoArquivo(QStringLiteral("caixasicob/retorno240.ret"));
    // Changing column 143 of the header is enough for a refusal, with the same message as for a
    // foreign bank.
    linhas[0].replace(142, 1, QStringLiteral("1"));
    EXPECT_EQ(MensagemDoErro([&] { b.sicob().LerRetorno240(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Caixa Economica Federal"));
    b.boleto.Cedente().SetNome(QStringLiteral("OUTRO NOME"));
    b.lerRetorno(LerDadosTeste("caixasicob/retorno240.ret"));
    // The name is left alone while the option is off, unlike the inscription type, which follows
    // the file either way.
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("OUTRO NOME"));
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("caixasicob/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    EXPECT_EQ(b.boleto.Cedente().AgenciaDigito(), QStringLiteral("0"));
}
