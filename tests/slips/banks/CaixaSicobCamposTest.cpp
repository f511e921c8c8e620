// Caixa SICOB slip fields: composed our-number and its digits, assignor
// digits, barcode, typeable line, printed fields; code tables by their keys.
#include "CaixaSicobComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Sets up a Caixa SICOB slip component through a shared fixture and compares what the bank class
// returns with literal values. In the field tests the assignor's agreement, the wallet and the
// portfolio type shape the composed our-number, which then feeds its check digit, the barcode, the
// typeable line and the printed fields. The assignor must therefore be set before a title is
// created. The table tests look codes up by key, and the occurrence tables also depend on the
// layout held by the component. Every test builds its own fixture, so no setting passes from one
// to the next.
TEST(CaixaSicobCampos, ConstantesDoBanco)
{
    BoletoCaixaSicob b;
    TDARoCaixaEconomicaSICOB& c = b.sicob();
    EXPECT_EQ(c.Numero(), 104);
    EXPECT_EQ(c.Digito(), 0);
    EXPECT_EQ(c.Nome(), QStringLiteral("Caixa Economica Federal"));
    // The our-number width is computed from wallet and agreement by CalcularTamMaximoNossoNumero,
    // so the fixed maximum stays 0.
    EXPECT_EQ(c.TamanhoMaximoNossoNum(), 0);
    EXPECT_EQ(c.TamanhoAgencia(), 5);
    EXPECT_EQ(c.TamanhoConta(), 8);
    EXPECT_EQ(c.TamanhoCarteira(), 0);
    EXPECT_EQ(c.LocalPagamento(), QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite"));
    // The guidance is one list entry with four lines inside it, parted by line feeds. The size is
    // asserted first because the next checks index entry 0.
    ASSERT_EQ(c.OrientacoesBanco().size(), 1);
    EXPECT_EQ(c.OrientacoesBanco()[0].split(u'\n').size(), 4);
    EXPECT_TRUE(c.OrientacoesBanco()[0].endsWith(QStringLiteral("   www.caixa.gov.br    ")));
}

TEST(CaixaSicobCampos, TamanhoMaximoECarteiras)
{
    BoletoCaixaSicob b;
    TDARoCaixaEconomicaSICOB& c = b.sicob();
    // Width 15 needs both wallet SR and an agreement that begins with 870. "87" is too short,
    // "0870" has the digits in the wrong place, and CS with the same agreement stays at 10.
    EXPECT_EQ(c.CalcularTamMaximoNossoNumero(QStringLiteral("SR"), {}, QStringLiteral("870123")), 15);
    EXPECT_EQ(c.CalcularTamMaximoNossoNumero(QStringLiteral("SR"), {}, QStringLiteral("87")), 10);
    EXPECT_EQ(c.CalcularTamMaximoNossoNumero(QStringLiteral("SR"), {}, QStringLiteral("0870")), 10);
    EXPECT_EQ(c.CalcularTamMaximoNossoNumero(QStringLiteral("CS"), {}, QStringLiteral("870123")), 10);
    EXPECT_EQ(TDARoCaixaEconomicaSICOB::CodigoCarteira(QStringLiteral("CS")), 11);
    EXPECT_EQ(TDARoCaixaEconomicaSICOB::CodigoCarteira(QStringLiteral("CR")), 12);
    EXPECT_EQ(TDARoCaixaEconomicaSICOB::CodigoCarteira(QStringLiteral("SR")), 14);
    EXPECT_EQ(TDARoCaixaEconomicaSICOB::CodigoCarteira(QStringLiteral("DE")), 41);
    // An unknown wallet gets 11, the same code as CS, rather than an error.
    EXPECT_EQ(TDARoCaixaEconomicaSICOB::CodigoCarteira(QStringLiteral("XX")), 11);
}

// Goes from the ten-digit form to the fifteen-digit one on the same component. The agreement and
// portfolio type are changed after the loop, since the short cases rely on the fixture's agreement
// 123456.
TEST(CaixaSicobCampos, NossoNumeroComposto)
{
    BoletoCaixaSicob b;
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        const char* composto;
        const char* digito;
    };
    // Weights 9 to 2 from the right; the digit is the remainder, 10 gives 0.
    const Caso casos[] = {
        {"SR", "1234", "8200001234", "8"},
        {"CS", "1234", "0000001234", "3"},
        {"CR", "1234", "9000001234", "9"},
        {"XX", "1234", "9000001234", "9"},
        {"CS", "5", "0000000005", "1"},  // remainder 1
        {"CS", "6", "0000000006", "0"},  // remainder 10
        {"CS", "14", "0000000014", "0"}, // remainder 0
    };
    // SR puts 82 in front of the eight-digit number, CS puts 00, and CR and the unknown XX put 90.
    // Worked for SR 8200001234: from the right 4x9 + 3x8 + 2x7 + 1x6 = 80, then 2x9 + 8x8 = 82,
    // total 162, and 162 mod 11 is 8.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.carteira), QString::fromLatin1(c.nossoNumero), QStringLiteral("D"),
                                  Dia(2025, 3, 10), "1,00");
        EXPECT_EQ(b.sicob().ComporNossoNumero(t), QString::fromLatin1(c.composto));
        EXPECT_EQ(b.sicob().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    }
    // The long form: agreement 870, wallet SR and an electronic portfolio.
    b.boleto.Cedente().SetConvenio(QStringLiteral("870"));
    b.boleto.Cedente().SetTipoCarteira(tctEletronica);
    TDARoTitulo& t = b.titulo(QStringLiteral("SR"), QStringLiteral("1234"), QStringLiteral("D"), Dia(2025, 3, 10), "150,00");
    // The title pads its number to 15 places as it is set, because the agreement already in force
    // asks for the long width.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000000000001234"));
    EXPECT_EQ(b.sicob().ComporNossoNumero(t), QStringLiteral("800000000001234"));
    // The composed form replaces the first zero with 8. That 8 sits fifteenth from the right and
    // weighs 3, so the sum is 80 + 24 = 104, and 104 mod 11 is 5.
    EXPECT_EQ(b.sicob().MontarCampoNossoNumero(t), QStringLiteral("800000000001234-5"));
    // Last 5 of the assignor code, agency, "87" and the 14 digits.
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, QStringLiteral("10491101600000150004567812348700000000001234"));
    // The 25 free digits after the value are cut in 5, 10 and 10, and each piece closes with its
    // own digit. The first piece is 1049 plus 45678, whose modulo 10 digit is 1.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("10494.56781 12348.700001 00000.012344 1 10160000015000"));
}

TEST(CaixaSicobCampos, CodigoDeBarrasECamposImpressos)
{
    BoletoCaixaSicob b;
    // Due on 10 March 2025 means factor 1016: the count restarted at 1000 on 22 February 2025 and
    // 16 days have passed.
    TDARoTitulo& t = b.titulo(QStringLiteral("SR"), QStringLiteral("1234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
    // Our-number, agency and the 11-character assignor code; factor 1016.
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // The short form fills the same 25 places as 10 + 4 + 11: 8200001234, 1234 and 87012345678.
    // The our-number's check digit is left out of the barcode.
    EXPECT_EQ(barras, QStringLiteral("10491101600000150008200001234123487012345678"));
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("10498.20002 01234.123485 70123.456785 1 10160000015000"));
    EXPECT_EQ(b.sicob().MontarCampoNossoNumero(t), QStringLiteral("8200001234-8"));
    // 1234 + 87012345678 weights 2..9: digit 6; 12345678: digit 9; agency
    // and account: 01234 + 12345678 gives 1; with the account padded to 12
    // the agency digits weigh differently and give 5.
    EXPECT_EQ(b.sicob().CalcularDVCedente(true), QStringLiteral("6"));
    // For 12345678 the weighted sum is 156, 156 mod 11 is 2, and 11 - 2 gives 9. Here the digit is
    // 11 minus the remainder, unlike that of the our-number, which is the remainder itself.
    EXPECT_EQ(b.sicob().CalcularDVCedente(false), QStringLiteral("9"));
    EXPECT_EQ(b.sicob().CalcularDVAgenciaConta(true), QStringLiteral("1"));
    EXPECT_EQ(b.sicob().CalcularDVAgenciaConta(false), QStringLiteral("5"));
    // The eleven-digit assignor code is split into 870 and 12345678 for print, and the closing 6
    // is the digit that includes the agency.
    EXPECT_EQ(b.sicob().MontarCampoCodigoCedente(t), QStringLiteral("1234.870.12345678-6"));
}

// The layout is switched halfway on the same component, so the tables are chosen at the time of
// the call and not when the bank class is created.
TEST(CaixaSicobTabelas, OcorrenciasPorLeiaute)
{
    BoletoCaixaSicob b;
    TDARoCaixaEconomicaSICOB& c = b.sicob();
    EXPECT_EQ(c.TipoOcorrenciaToCod(toRetornoLiquidado), QStringLiteral("21"));
    // Code 24 is known to the CNAB 400 table; after the switch to CNAB 240 its type has no
    // description.
    EXPECT_EQ(c.CodOcorrenciaToTipo(24), toRetornoBaixadoFrancoPagamento);
    EXPECT_EQ(c.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("21-Liquidação"));
    EXPECT_EQ(c.CodOcorrenciaToTipo(77), toTipoOcorrenciaNenhum);
    EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoConfirmacaoEmailSMS), QString());
    b.boleto.SetLayoutRemessa(c240);
    EXPECT_EQ(c.TipoOcorrenciaToCod(toRetornoLiquidado), QStringLiteral("06"));
    EXPECT_EQ(c.CodOcorrenciaToTipo(36), toRetornoConfirmacaoEmailSMS);
    EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoConfirmacaoEmailSMS),
              QString::fromUtf8("36-Confirmação de envio de e-mail/SMS"));
    EXPECT_EQ(c.TipoOcorrenciaToDescricao(toRetornoBaixadoFrancoPagamento), QString());
    EXPECT_EQ(c.CodOcorrenciaToTipo(48), toTipoOcorrenciaNenhum);
}

// A reason number has no meaning by itself: 2 has a text for a liquidation and none for
// toRetornoTituloEmSer. An unlisted pair gives an empty string, not a general text.
TEST(CaixaSicobTabelas, MotivosPorGrupo)
{
    BoletoCaixaSicob b;
    TDARoCaixaEconomicaSICOB& c = b.sicob();
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 2), QString::fromUtf8("02-Casas Lotéricas."));
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 17), QString());
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 48), QString::fromUtf8("48-CEP inválido."));
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 11), QStringLiteral("11-Custas de Edital"));
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 2), QString());
    // This text spans three lines joined by CR LF, which must stay inside the one description.
    EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 60),
              QString::fromUtf8("60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n"
                                "“Cedente não cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."));
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
    EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);
}
