// Citibank CNAB 400 returns through the generic reader with this bank's
// widths, the PIX data of the type 4 records, and a remittance and a barcode
// written after a read.
#include "CitiBankComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(CitiBankRetorno400, LeTitulosEDadosPix)
{
    BoletoCitiBank b;
    // This must match the company code in the file, since the reader is not told to take the
    // assignor from it.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("1234567"));
    b.lerRetorno(LerDadosTeste("citibank/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
    EXPECT_EQ(pago.ValorDocumento(), Reais("1000"));
    // Received is the document's 1000.00 plus 1.00 of interest.
    EXPECT_EQ(pago.ValorRecebido(), Reais("1001"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.QrCode().url(), QStringLiteral("qrpix.citi.example/cobv/abc123"));
    EXPECT_EQ(pago.QrCode().txId(), QStringLiteral("TXIDCITI0001"));
    // Reasons have no texts of their own.
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    // Codes and descriptions are parallel lists: each reason adds one entry to both, even when its
    // text is empty, so an index into one is valid in the other.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString()});

    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoBaixadoPorDevolucao);
    // A title that gets no PIX data keeps an empty code; the first title's must not spill over to
    // it.
    EXPECT_TRUE(lista[1].QrCode().url().isEmpty());
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), (QStringList{"12", "34"}));
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), (QStringList{QString(), QString()}));
    // A code the table lacks is never a payment.
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRemessaRegistrar);
}

TEST(CitiBankRetorno400, NossoNumeroCompletoEDepoisRemessaECodigoDeBarras)
{
    BoletoCitiBank b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("1234567"));
    // With this on, the reader takes the check digit as part of the number, giving twelve
    // characters instead of eleven.
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("citibank/retorno400.ret"));
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QStringLiteral("000000012343"));
    // The wider number belongs to the reading alone. Remittance and barcode rely on eleven digits
    // plus a calculated digit, so the width must be back before either is written.
    EXPECT_EQ(b.citi().TamanhoMaximoNossoNum(), 11);

    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "1000,00");
    // Two messages force the type 2 record, whose last field before the sequence holds the number
    // and its digit.
    t.SetMensagem({QStringLiteral("A"), QStringLiteral("B")});
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[2], 383, 394), QStringLiteral("000000012343"));
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("74591101600001000003001001234567000000012343"));
}

TEST(CitiBankRetorno400, LarguraVoltaDepoisDeFalha)
{
    BoletoCitiBank b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    // A code that differs from the file's makes the reader throw midway, with the complete-number
    // option already on.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999"));
    EXPECT_EQ(MensagemDoErro([&] { b.lerRetorno(LerDadosTeste("citibank/retorno400.ret")); }),
              QString::fromUtf8("Código da Empresa do arquivo inválido"));
    // The width must come back on the error path too, as the strategy stays in use after the
    // exception.
    EXPECT_EQ(b.citi().TamanhoMaximoNossoNum(), 11);
    // The assignor's data of the file are taken only when asked for.
    b.boleto.SetLeCedenteRetorno(true);
    // The same file now reads although the assignor still held 999: the code is taken from the
    // file, in its full twenty characters, instead of being compared.
    b.lerRetorno(LerDadosTeste("citibank/retorno400.ret"));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 4);
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000000000001234567"));
}

TEST(CitiBankRetorno400, OutroBancoRecusado)
{
    // The bank's own check, reached when the strategy reads the lines itself.
    BoletoCitiBank b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("citibank/retorno400.ret"));
    // Index 76 counts from zero, so this overwrites positions 77 to 79 of the header, the bank
    // number.
    linhas[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(MensagemDoErro([&] { b.citi().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do CITIBANK"));
}

TEST(CitiBankRetorno400, PixAntesDoPrimeiroTituloIgnorado)
{
    BoletoCitiBank b;
    // The record type takes the first 28 characters with its filler, the URL positions 29 to 105
    // and the TXID 106 to 140.
    const QString linha = PadRight(QStringLiteral("4"), 28) + PadRight(QStringLiteral("url"), 77) +
                          PadRight(QStringLiteral("txid"), 35);
    // A null title means no title came before this record. Nothing is asserted: the call just has
    // to return without touching it.
    b.citi().LerRetorno400Transacao4(nullptr, linha);
    TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 3, 10), "1,00");
    // Only one of URL and TXID: no code.
    b.citi().LerRetorno400Transacao4(&t, PadRight(QStringLiteral("4"), 28) + PadRight(QStringLiteral("url"), 112));
    // The second line has the same 140 characters, with 112 = 77 + 35 covering both fields, so the
    // TXID is blank and the URL alone is not stored.
    EXPECT_TRUE(t.QrCode().url().isEmpty());
}
