// Banese remittances: one small file per layout compared with the expected
// one, the our-number field the return reads back, the CNAB 240 counts
// starting again with the next file and its refusal of other commands.
#include "BaneseComum.h"
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// 327-334 carry the digits of the CEP: a CEP stored with its hyphen would
// otherwise lose its last digit in the eight positions.
TEST(BaneseRemessa400, ArquivoIgualAoEsperadoComCepSoDeDigitos_FalhaCorrigida)
{
    BoletoBanese b;
    TitulosBanese(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa400(b.remessa(), QStringLiteral("banese/remessa400_esperada.rem")));
}

// 063-072 carry the last eight digits, the check digit and a zero: the same
// number the return reads at 063-070.
TEST(BaneseRemessa400, NossoNumeroComDigitoEZero_FalhaCorrigida)
{
    BoletoBanese b;
    b.titulo("123456789", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    const QString digito = b.banese().CalcularDigitoVerificador(b.boleto.ListadeBoletos()[0]);
    EXPECT_EQ(Pos(l[1], 63, 72), QStringLiteral("23456789") + digito + u'0');
}

TEST(BaneseRemessa400, CpfDoCedenteComZerosAtrasEInstrucoes)
{
    BoletoBanese b;
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("529.982.247-25"));
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetInstrucao1(QStringLiteral("5"));
    t.SetInstrucao2(QStringLiteral("10"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 4, 17), QStringLiteral("52998224725000"));
    EXPECT_EQ(Pos(l[1], 157, 160), QStringLiteral("0510"));
}

TEST(BaneseRemessa240, ArquivoIgualAoEsperado)
{
    BoletoBanese b(c240);
    TitulosBanese(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("banese/remessa240_esperada.rem")));
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("banese/remessa240_esperada.rem")));
}

// Every segment of this layout is a registration: a write-off or a change
// is refused with a clear error instead of reaching the bank as a new entry.
TEST(BaneseRemessa240, ComandoQueNaoERegistroRecusado_FalhaCorrigida)
{
    BoletoBanese b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    EXPECT_THROW(b.remessa(), EDARoBoleto);
    b.boleto.ListadeBoletos()[0].OcorrenciaOriginal().SetTipo(toRemessaRegistrar);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(Pos(l[2], 9, 17), QStringLiteral("00001P 01"));
}

TEST(BaneseRemessa240, BaixaDepoisDoVencimento)
{
    BoletoBanese b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetDataBaixa(Dia(2025, 4, 24));
    EXPECT_EQ(Pos(b.remessa()[2], 224, 227), QStringLiteral("1045"));
}
