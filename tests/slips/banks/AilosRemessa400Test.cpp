// Ailos CNAB 400 remittance: a small file compared with the expected one, the
// fine record numbering, the protest instruction, the CEP and the carteira.
#include "AilosComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The third title has a fixed fine of 3,50 on 20,00: its fine record carries
// the rate that amount makes (17,50%), not the amount read as a rate.
TEST(AilosRemessa400, ArquivoIgualAoEsperado_MultaFixaEscritaEmPercentual_FalhaCorrigida)
{
    BoletoAilos b;
    TitulosAilos(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa400(b.remessa(), QStringLiteral("ailos/remessa400_esperada.rem")));
}

TEST(AilosRemessa400, UmTituloSemMultaTemTresLinhas)
{
    BoletoAilos b;
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[0], 395, 400), QStringLiteral("000001"));
    EXPECT_EQ(Pos(l[1], 395, 400), QStringLiteral("000002"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
}

// A fine with no interest date writes the zero date.
TEST(AilosRemessa400, MultaSemDataDeJuros)
{
    BoletoAilos b;
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[2], 1, 22), QStringLiteral("5992301299000000000200"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
    EXPECT_EQ(Pos(l[3], 395, 400), QStringLiteral("000004"));
}

TEST(AilosRemessa400, ProtestoSoDepoisDoVencimento)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.OcorrenciaOriginal().SetTipo(toRemessaProtestar);
    t.SetDataProtesto(Dia(2025, 3, 10));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 109, 110), QStringLiteral("09"));
    EXPECT_EQ(Pos(l[1], 157, 158), QStringLiteral("00"));
    EXPECT_EQ(Pos(l[1], 392, 393), QStringLiteral("  "));
}

TEST(AilosRemessa400, CepDeQuatroDigitosComBrancosECarteiraSemCaracteristica)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00", QStringLiteral("9"));
    t.SetCaracTitulo(tcDescontada);
    t.Sacado().SetCEP(QStringLiteral("1234"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 327, 334), QStringLiteral("    1234"));
    EXPECT_EQ(Pos(l[1], 102, 108), QStringLiteral("     09"));
}

// The fixed fine amount of a title without value has no percentage to write:
// refused by name, nothing written.
TEST(AilosRemessa400, MultaFixaSemValorDoTituloRecusada_FalhaCorrigida)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "0,00");
    t.SetMultaValorFixo(true);
    t.SetPercentualMulta(Reais("2"));
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}
