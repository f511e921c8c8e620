// Ailos CNAB 240 remittance: a small file compared with the expected one, the
// counts starting again with the next file, the interest and discount codes
// and the fine rules.
#include "AilosComum.h"
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The third title has a fixed fine of 3,50: segment R writes that amount,
// not 3,50% of the title.
TEST(AilosRemessa240, ArquivoIgualAoEsperado_MultaFixaEscritaComoValor_FalhaCorrigida)
{
    BoletoAilos b(c240);
    TitulosAilos(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("ailos/remessa240_esperada.rem")));
}

TEST(AilosRemessa240, SegundoArquivoRecomecaContagemETotal)
{
    BoletoAilos b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    b.remessa();
    const QStringList l = b.remessa(2);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(Pos(l[2], 9, 14), QStringLiteral("00001P"));
    EXPECT_EQ(Pos(l[3], 9, 14), QStringLiteral("00002Q"));
    EXPECT_EQ(Pos(l[4], 18, 46), QStringLiteral("00000400000100000000000001000"));
    EXPECT_EQ(Pos(l[5], 18, 29), QStringLiteral("000001000006"));
}

TEST(AilosRemessa240, JurosSemDataEDescontoSemValor)
{
    BoletoAilos b(c240);
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetValorMoraJuros(Reais("0,15"));
    t.SetCodigoMoraJuros(cjValorDia);
    t.SetCodigoDesconto(cdValorFixo);
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 118, 141), QStringLiteral("300000000000000000000015"));
    EXPECT_EQ(Pos(l[2], 142, 165), QStringLiteral("100000000000000000000000"));
}

TEST(AilosRemessa240, CodigoEValorDaMulta_MultaFixaEscritaComoValor_FalhaCorrigida)
{
    struct Caso {
        TDARoCodigoMulta codigo;
        bool fixo;
        const char* campo; // 066 and 075-089
    };
    const Caso casos[] = {
        {cmPercentual, false, "1000000000000300"}, // 2% of 150,00
        {cmPercentual, true, "1000000000000200"},  // the amount 2,00
        {cmValorFixo, true, "1000000000000200"},
        {cmValorFixo, false, "2000000000000200"}, // the rate as written
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        BoletoAilos b(c240);
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetCodigoMulta(c.codigo);
        t.SetMultaValorFixo(c.fixo);
        t.SetPercentualMulta(Reais("2"));
        const QStringList l = b.remessa();
        ASSERT_EQ(Pos(l[4], 14, 14), QStringLiteral("R"));
        EXPECT_EQ(Pos(l[4], 66, 66) + Pos(l[4], 75, 89), QString::fromLatin1(c.campo));
    }
}

// The pre-issued slip has no issue code in this layout: refused by name.
TEST(AilosRemessa240, EmissaoPreEmitidaRecusada)
{
    BoletoAilos b(c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}
