// Banrisul return readers on both layouts, and a remittance and a barcode
// written with the same strategy after a read.
#include "BanrisulComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BanrisulRetorno400, LeTitulosEDadosDoArquivo)
{
    BoletoBanrisul b;
    b.lerRetorno(LerDadosTeste("banrisul/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // The type-7 line is skipped.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    // The eight digits keep their two ASBACE digits here, 00000123 and 00, so the value is wider
    // than the bank's own nosso número.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000012300"));
    // Text fields keep the trailing blanks of their columns; code comparing them with a stored
    // document number has to allow for that.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001   "));
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    // The amount received is the title's 100,00 plus 0,15 of interest.
    EXPECT_EQ(pago.ValorRecebido(), Reais("100,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // A refused title has no credit, so its date stays null and is not given a default.
    EXPECT_TRUE(recusado.DataCredito().isNull());
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"01", "08", "86"}));
    // Codes and descriptions run in parallel, so index 1 in both lists is reason 08.
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando().size(), 3);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando()[1], QString::fromUtf8("08-Nosso Número inválido"));

    // The assignor as the file names it.
    const TDARoCedente& ced = b.boleto.Cedente();
    EXPECT_EQ(ced.CNPJCPF(), QString());
    EXPECT_EQ(ced.Agencia(), QStringLiteral("0100"));
    // The account is replaced by the assignor code 123456789, zero-filled to the 12 positions of
    // the bank's account size, and no longer holds the fixture's 1234567.
    EXPECT_EQ(ced.Conta(), QStringLiteral("000123456789"));
}

TEST(BanrisulRetorno400, LarguraDoNossoNumeroVoltaEARemessaSegue)
{
    BoletoBanrisul b;
    b.lerRetorno(LerDadosTeste("banrisul/retorno400.ret"));
    // Although the file gives ten digits, the width must be back at eight, because the writer and
    // the barcode that follow use the same component.
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 8);
    b.boleto.ListadeBoletos().Clear();
    // The reader leaves the assignor as the file names it (no digits).
    b.boleto.Cedente().SetContaDigito(QStringLiteral("5"));
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    // One header, one detail and one trailer: the titles read were cleared before this one was
    // added.
    ASSERT_EQ(l.size(), 3);
    // Eight digits of number plus the two check digits fill the ten columns.
    EXPECT_EQ(Pos(l[1], 63, 72), QStringLiteral("0000012300"));
    EXPECT_EQ(b.boleto.Banco().BancoClass().MontarCodigoBarras(t).size(), 44);
}

TEST(BanrisulRetorno400, ArquivoDeOutroCedenteOuBanco)
{
    BoletoBanrisul b;
    // Any code other than the one in the file will do; the agency stays the same.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999999999"));
    try {
        b.lerRetorno(LerDadosTeste("banrisul/retorno400.ret"));
        FAIL();
    } catch (const Exception& e) {
        // The doubled backslash in the source is a single one in the message.
        EXPECT_EQ(e.message(), QString::fromUtf8("Agência\\Conta do arquivo inválido"));
    }
    // A refused file must leave the assignor's name and the number width as they were before the
    // read.
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 8);
    // With this set, the same file is accepted although the assignor code still differs.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("banrisul/retorno400.ret"));
    // Exactly two titles also shows that the refused read left none behind in the list.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}

TEST(BanrisulRetorno240, LeTitulosPixEmTransitoERejeicao)
{
    BoletoBanrisul b(c240);
    b.boleto.Cedente().SetCidade(QStringLiteral("PORTO ALEGRE"));
    b.lerRetorno(LerDadosTeste("banrisul/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));

    TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // By default this layout gives the eight digits without the check digits, unlike the CNAB 400
    // reader.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000123"));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001"));
    EXPECT_EQ(pago.Sacado().CNPJCPF(), QStringLiteral("11444777000161"));
    EXPECT_EQ(pago.Sacado().Pessoa(), pJuridica);
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorPago(), Reais("100,15"));
    // The charge is taken off here: 100,15 paid less 2,50 leaves 97,65.
    EXPECT_EQ(pago.ValorRecebido(), Reais("97,65"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.QrCode().url(), QStringLiteral("pix.banrisul.com.br/qr/v2/abc123"));
    EXPECT_EQ(pago.QrCode().txId(), QStringLiteral("TXID0001"));

    const TDARoTitulo& transito = lista[1];
    EXPECT_EQ(transito.OcorrenciaOriginal().Tipo(), toRetornoEmTransito);
    // An individual's document comes back with 11 digits, where the company above has 14.
    EXPECT_EQ(transito.Sacado().CNPJCPF(), QStringLiteral("52998224725"));
    EXPECT_EQ(transito.SeuNumero(), QStringLiteral("PED0002"));

    const TDARoTitulo& recusado = lista[2];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("08-Nosso Número inválido"), QString::fromUtf8("48-CEP inválido")}));

    const TDARoCedente& ced = b.boleto.Cedente();
    EXPECT_EQ(ced.Convenio(), QStringLiteral("0000000054321"));
    // In this layout the field carries the fixture's account 1234567, zero-filled to 12, and not
    // the assignor code as in CNAB 400.
    EXPECT_EQ(ced.Conta(), QStringLiteral("000001234567"));
}

TEST(BanrisulRetorno240, NossoNumeroCompletoERemessaDepois)
{
    BoletoBanrisul b(c240);
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("banrisul/retorno240.ret"));
    // With the complete number asked for, the check digits 00 stay at the end of 00000123.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QStringLiteral("0000012300"));
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 8);

    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    // Two headers, segments P and Q and two trailers; without a fine or a Pix key there is no
    // other segment.
    EXPECT_EQ(b.remessa().size(), 6);
    EXPECT_EQ(b.boleto.Banco().BancoClass().MontarCodigoBarras(t).size(), 44);
}

TEST(BanrisulRetorno240, ArquivoDeOutroBancoOuCedente)
{
    BoletoBanrisul b(c240);
    QByteArray bytes = LerDadosTeste("banrisul/retorno240.ret");
    // The reader's own check (the component refuses another bank first).
    QStringList outroBanco = SplitLines(FromCp1252(bytes));
    // Only the bank code at the start of the first line changes, in a copy; the bytes stay as
    // loaded and serve the second part of the test.
    outroBanco[0].replace(0, 3, QStringLiteral("237"));
    try {
        b.banrisul().LerRetorno240(outroBanco);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("\"retorno.ret\" não é um arquivo de retorno do(a) BANRISUL"));
    }
    // The file is now the unchanged one, so only the account differs from it.
    b.boleto.Cedente().SetConta(QStringLiteral("999"));
    try {
        b.lerRetorno(bytes);
        FAIL();
    } catch (const Exception& e) {
        // Only the start of the message is compared, and the whole text is printed if it does not
        // match.
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Não foi possível realizar a leitura do arquivo de retorno")))
            << e.what();
    }
    // Neither of the two failed reads may leave the number width changed.
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 8);
}
