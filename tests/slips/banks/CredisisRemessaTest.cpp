// CrediSIS remittances: one small file per layout compared with the expected
// one, the long-agreement variant, the empty our-number of the bank's
// carteiras, the instructions and the sequence by the title's place.
#include "CredisisComum.h"
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// With a six-character agreement the our-number keeps its value in five
// digits (00089 of the stored 000089), not its first five characters.
TEST(CredisisRemessa400, ArquivoIgualAoEsperado_NossoNumeroSemPerderDigito_FalhaCorrigida)
{
    BoletoCredisis b;
    TitulosCredisis(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa400(b.remessa(), QStringLiteral("credisis/remessa400_esperada.rem")));
}

// Without a protest the record carries "07", but the title's first
// instruction is not overwritten with it: a stored "07" would make a later
// file, after a protest date is added, contradict the protest.
TEST(CredisisRemessa400, InstrucaoDoTituloNaoPassaA07_FalhaCorrigida)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetInstrucao2(QStringLiteral("1"));
    EXPECT_EQ(Pos(b.remessa()[1], 157, 160), QStringLiteral("0701"));
    EXPECT_EQ(t.Instrucao1(), QString());
    t.SetDataProtesto(Dia(2025, 3, 14));
    EXPECT_EQ(Pos(b.remessa()[1], 157, 160), QStringLiteral("0401"));
}

TEST(CredisisRemessa400, ConvenioLongo)
{
    BoletoCredisis b(c400, QStringLiteral("1234567"));
    b.titulo("89", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[0], 41, 46), QStringLiteral("000000"));
    EXPECT_EQ(Pos(l[0], 130, 136), QStringLiteral("1234567"));
    EXPECT_EQ(Pos(l[1], 1, 1), QStringLiteral("7"));
    EXPECT_EQ(Pos(l[1], 32, 38), QStringLiteral("1234567"));
    EXPECT_EQ(Pos(l[1], 64, 80), QStringLiteral("12345670000000089"));
    EXPECT_EQ(Pos(l[1], 92, 101), QStringLiteral("0190000000"));
}

TEST(CredisisRemessa400, CarteiraDoBancoSemNossoNumero)
{
    BoletoCredisis b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.titulo("89", "PED1", Dia(2025, 3, 10), "10,00", QStringLiteral("17"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 63, 74), QStringLiteral("00000000000 "));
}

// A first instruction that disagrees with the protest has no place in the
// record: refused by name.
TEST(CredisisRemessa400, InstrucaoQueContradizOProtestoRecusada)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetDataProtesto(Dia(2025, 3, 14));
    t.SetInstrucao1(QStringLiteral("07"));
    EXPECT_THROW(b.remessa(), EDARoBoleto);
    t.SetInstrucao1(QStringLiteral("04"));
    EXPECT_EQ(Pos(b.remessa()[1], 157, 160), QStringLiteral("0400"));
}

TEST(CredisisRemessa240, ArquivoIgualAoEsperado)
{
    BoletoCredisis b(c240);
    TitulosCredisis(b);
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("credisis/remessa240_esperada.rem")));
    // A second file of the same titles numbers its segments the same way.
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("credisis/remessa240_esperada.rem")));
}
