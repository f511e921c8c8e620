// Unicred RS returns through the generic readers with this bank's positions
// and tables, and a remittance and a barcode written after a read.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Titles come back in file order, so each index below stands for one record of the sample file.
// Our-number is kept at the bank's ten digits and the wallet at three, leading zeros included, and
// both are compared as exact strings.
TEST(UnicredRSRetorno400, LeTitulosComAsTabelasDoBanco)
{
    BoletoUnicredRS b;
    b.lerRetorno(LerDadosTeste("unicredrs/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    // The received amount already holds the interest, 150,00 + 0,15 = 150,15; the 2,50 charge is
    // reported apart and not taken off.
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    // The text is looked up by occurrence type and code together, so the type must be known before
    // a reason can be described.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("00-Titulo pago com dinheiro")});

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // One record can carry several reasons. Codes and descriptions are parallel lists: entry 0 of
    // one explains entry 0 of the other.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("08-Nosso numero invalido"), QStringLiteral("48-CEP invalido")}));

    // A code the table does not map is another occurrence, never a payment.
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(UnicredRSRetorno400, LeituraDepoisRemessaECodigoDeBarras)
{
    BoletoUnicredRS b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("unicredrs/retorno400.ret"));
    // Asking for complete our-numbers during a read must not change the width that the remittance
    // and the barcode rely on afterwards.
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);
    // The titles just read would otherwise be written too; with the list empty, the file is a
    // header, one detail and a trailer.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].size(), 400);
    EXPECT_EQ(Pos(l[1], 193, 203), QStringLiteral("00000012348"));
    // Bank 091, currency 9, check digit 5, due factor 1016, amount 0000015000, agency 0101,
    // account with its digit 0012345678, our-number with its digit 00000012348: 44 positions.
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("09195101600000150000101001234567800000012348"));
}

// The assignor code is checked before titles are stored, so a refused file leaves the list empty.
// With SetLeCedenteRetorno on, the same file is accepted and its code replaces the configured one,
// at the full 20 characters with leading zeros.
TEST(UnicredRSRetorno400, OutroCedente)
{
    BoletoUnicredRS b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999"));
    try {
        b.lerRetorno(LerDadosTeste("unicredrs/retorno400.ret"));
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código da Empresa do arquivo inválido"));
    }
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("unicredrs/retorno400.ret"));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000000000001234567"));
}

TEST(UnicredRSRetorno240, LeTitulosEValorPago)
{
    BoletoUnicredRS b(c240);
    b.lerRetorno(LerDadosTeste("unicredrs/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
    // Text fields keep their trailing spaces: 7 characters and 8 blanks. Trim before comparing
    // with a typed document number.
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001        "));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    // The amount the payer paid, segment U 78-92.
    EXPECT_EQ(pago.ValorPago(), Reais("100,15"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    // A settled title brings no reasons in this layout, while the CNAB 400 sample gives "00" for
    // one.
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("08-Nosso Número Inválido"), QString::fromUtf8("48-CEP Inválido")}));

    // The width is the bank's again: a remittance and a barcode follow.
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    // File header, batch header, segments P and Q, batch trailer, file trailer. The title has no
    // fine, so there is no segment R.
    EXPECT_EQ(b.remessa().size(), 6);
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).size(), 44);
}

// Unlike the CNAB 400 reader, this one accepts a file with another assignor code and leaves the
// configured code alone until the flag is set. The same file is read twice so that only the flag
// differs.
TEST(UnicredRSRetorno240, CodigoDoCedenteSoComLeCedenteRetorno)
{
    BoletoUnicredRS b(c240);
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("7654321"));
    b.lerRetorno(LerDadosTeste("unicredrs/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("7654321"));
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("unicredrs/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000001234567"));
}
