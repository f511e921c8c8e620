// Banese slip fields: the worked example of the check digit, printed
// our-number, assignor field and ASBACE key, the barcode and typeable line,
// and the 32-bit limit of the printed our-number.
#include "BaneseComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// These sizes make up the 23-digit key base: agency 2, account with its digit 9, printed
// our-number 9 and the bank number as 047.
TEST(BaneseCampos, ConstantesDoBanco)
{
    BoletoBanese b;
    TDARoBancoBanese& banco = b.banese();
    EXPECT_EQ(banco.Numero(), 47);
    EXPECT_EQ(banco.Digito(), 7);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Banese"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 9);
    EXPECT_EQ(banco.TamanhoAgencia(), 2);
    EXPECT_EQ(banco.TamanhoConta(), 9);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
    EXPECT_EQ(banco.GetLocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Banese"));
}

// Agency 12, account 12345-6, our-number 000000123: digit text 01200000123,
// digit 0, printed 000001230, key base 12000123456000001230047 with the
// digits 3 and 5.
TEST(BaneseCampos, ExemploDaChaveASBACE)
{
    BoletoBanese b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // The bank object keeps the formatted key as state, so this check has to run before the calls
    // that build a key. The six blanks equal the separators in the grouped key expected further
    // down.
    EXPECT_EQ(b.banese().ASBACE(), QStringLiteral("      "));
    EXPECT_EQ(b.banese().CalcularDigitoVerificador(t), QStringLiteral("0"));
    EXPECT_EQ(b.banese().MontarCampoNossoNumero(t), QStringLiteral("000001230"));
    EXPECT_EQ(b.banese().MontarCampoCodigoCedente(t), QStringLiteral("12/000123456"));
    EXPECT_EQ(b.banese().CalcularCampoASBACE(t), QStringLiteral("1200012345600000123004735"));
    const QString barras = b.banese().MontarCodigoBarras(t);
    EXPECT_EQ(barras, QStringLiteral("04799101600000150001200012345600000123004735"));
    EXPECT_EQ(b.banese().ASBACE(), QStringLiteral("1200 0123 4560 0000 1230 0473 5"));
    // OnlyNumber drops the punctuation, so just the digits are compared: 0479 with key digits
    // 12000 and check digit 8, then 1234560000 and 6, 0123004735 and 7, the barcode's digit 9, and
    // factor with amount.
    EXPECT_EQ(OnlyNumber(b.banese().MontarLinhaDigitavel(barras, &t)),
              QStringLiteral("04791200081234560000601230047357910160000015000"));
}

// The printed number is the our-number with its check digit appended: 123 with digit 0 gives 1230,
// padded to nine. Here the appended digit makes a ten-digit value just over 3,000,000,000, past
// the signed 32-bit maximum of 2,147,483,647, and the field comes out as nine zeros.
TEST(BaneseCampos, NossoNumeroImpressoAlemDe32Bits)
{
    BoletoBanese b;
    TDARoTitulo& t = b.titulo("300000001", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.banese().MontarCampoNossoNumero(t), QStringLiteral("000000000"));
}

// An account without its digit leaves no 23-digit base: refused by name.
TEST(BaneseCampos, ChaveSemVinteETresDigitosRecusada)
{
    // Unlike the BRB key, where a missing account digit becomes 0, nothing is filled in here.
    BoletoBanese b;
    b.boleto.Cedente().SetContaDigito(QString());
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_THROW(b.banese().CalcularCampoASBACE(t), EDARoBoleto);
}

// The remittance layout picks the occurrence table. Code 29 has its own type under CNAB 240 but
// falls to toRetornoOutrasOcorrencias under CNAB 400, where a type with no entry is given code 02
// on the way back. Code to type to code is therefore no round trip.
TEST(BaneseCampos, TabelasPorChave)
{
    BoletoBanese b400;
    EXPECT_EQ(b400.banese().CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b400.banese().CodOcorrenciaToTipo(98), toRetornoProtestado);
    EXPECT_EQ(b400.banese().TipoOcorrenciaToCod(toRetornoOcorrenciasDoSacado), QStringLiteral("02"));
    EXPECT_EQ(b400.banese().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    BoletoBanese b240(c240);
    EXPECT_EQ(b240.banese().CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(b240.banese().TipoOcorrenciaToCod(toRetornoOcorrenciasDoSacado), QStringLiteral("29"));
    EXPECT_EQ(b240.banese().TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação"));
    // A settlement or write-off reason without a text of its own gets the two-digit code and
    // "Outros Motivos", as 9 and 5 do here. A rejected instruction has no such fallback for code 1
    // and yields an empty string.
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9), QStringLiteral("09 - Outros Motivos"));
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 8), QString::fromUtf8("EM CARTÓRIO"));
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoBaixado, 5), QStringLiteral("05 - Outros Motivos"));
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 68),
              QStringLiteral("DEBITO AUTOMATICO AGENDADO"));
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoTarifaOcorrencias, 20),
              QString::fromUtf8("TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"));
    EXPECT_EQ(b400.banese().CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 1), QString());
    EXPECT_EQ(b400.banese().CodigoLiquidacao_Descricao(3), QString::fromUtf8("Agências CAIXA"));
    EXPECT_EQ(b400.banese().CodigoLiquidacao_Descricao(1), QString());
}
