// Banco Safra slip fields and code tables.
#include "SafraComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The constants are checked through the concrete bank class, then the check digit on titles added
// one after another to the same component.
TEST(SafraCampos, ConstantesEDigito)
{
    BoletoSafra b;
    TDARoBancoSafra& s = b.safra();
    EXPECT_EQ(s.Numero(), 422);
    EXPECT_EQ(s.Digito(), 7);
    EXPECT_EQ(s.Nome(), QStringLiteral("Banco Safra"));
    EXPECT_EQ(s.TamanhoMaximoNossoNum(), 9);
    EXPECT_EQ(s.LayoutVersaoArquivo(), 87);
    EXPECT_EQ(s.LayoutVersaoLote(), 45);
    struct Caso {
        const char* nossoNumero;
        const char* digito;
    };
    // Weights 2 to 9: remainder 0 gives "1", 1 gives "0", 2 gives "9".
    for (const Caso c : {Caso{"14", "1"}, Caso{"6", "0"}, Caso{"1", "9"}, Caso{"1234", "3"}}) {
        // With weights growing from the right, "14" gives 4x2 + 1x3 = 11, remainder 0; "1234"
        // gives 8 + 9 + 8 + 5 = 30, remainder 8, and 11 - 8 = 3. Leading zeros add nothing to the
        // sum, so padding the number does not change its digit.
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), QStringLiteral("D"), Dia(2025, 3, 10), "1,00");
        EXPECT_EQ(s.CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nossoNumero;
    }
}

TEST(SafraCampos, CodigoDeBarrasECamposImpressos)
{
    BoletoSafra b;
    TDARoTitulo& t = b.titulo(QStringLiteral("1234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "100,00");
    // "7", agency 01234, account 01234567, digit 7, our-number, "2"; factor 1016.
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Before the free field stand bank 422, currency 9, check digit 8, the factor and the amount
    // in ten digits, 0000010000. The factor is 1000 on 22 February 2025 plus sixteen days.
    EXPECT_EQ(barras, QStringLiteral("42298101600000100007012340123456770000012342"));
    // The first group is 4229, then 70123 from the free field, then its own digit 2; the 8 alone
    // is the barcode's check digit.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("42297.01232 40123.456770 00000.123422 8 10160000010000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("000001234"));
    // The agency is padded to five digits and the account to eight, with the account digit joined
    // on without a separator.
    EXPECT_EQ(b.safra().MontarCampoCodigoCedente(t), QStringLiteral("01234 / 012345677"));
    // An empty account digit prints as 0.
    b.boleto.Cedente().SetContaDigito(QString());
    EXPECT_EQ(b.safra().MontarCampoCodigoCedente(t), QStringLiteral("01234 / 012345670"));
}

TEST(SafraTabelas, OcorrenciasMotivosEComandos)
{
    BoletoSafra b;
    TDARoBancoSafra& s = b.safra();
    EXPECT_EQ(s.CodOcorrenciaToTipo(6), toRetornoLiquidado);
    EXPECT_EQ(s.CodOcorrenciaToTipo(77), toRetornoRecebimentoInstrucaoAlterarJuros);
    EXPECT_EQ(s.CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), QStringLiteral("02"));
    // The way back is not one to one: code 94 reads as this type, yet the type writes "02", the
    // code of a confirmed registration.
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoEqualizacaoVendor), QStringLiteral("60"));
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-ENTRADA CONFIRMADA"));
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-LIQUIDAÇÃO NORMAL"));
    // The motive number is padded to three digits, so 7 appears as 007.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), QString::fromUtf8("007-CEP NÃO CORRESPONDE UF"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 115),
              QString::fromUtf8("115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 50),
              QString::fromUtf8("050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)"));
    // A number without a text of its own still yields a line, so the motive is not lost.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100), QStringLiteral("100 - Outros Motivos"));
    // Motive texts depend on the occurrence: 7 has one for a refusal and none for a settlement.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), QString());
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(16), toRemessaCobrarJurosMora);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(31), toRemessaAlterarValorTitulo);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}
