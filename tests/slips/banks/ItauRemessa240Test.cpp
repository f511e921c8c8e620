// Itaú CNAB 240 remittance: the generic headers with the bank's values, the
// segments P, Q and R, and the trailers fed by the bank's counters.
#include "ItauComum.h"

#include "platform/SlipText.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Builds titles on a fresh BoletoItau set to c240, asks remessa() for the finished lines and
// checks them by column with Pos, whose bounds start at 1 and include both ends. Lines come out as
// file header, batch header, the segments of each title, batch trailer and file trailer, so the
// fixed indexes depend on which optional segments the titles cause. Counters are checked within
// one file and again after a second generation from the same object.
TEST(ItauRemessa240, DoisTitulosComMulta)
{
    BoletoItau b(c240);
    TDARoTitulo& a = b.titulo("12345678", "PED0001", Dia(2025, 3, 10), "123,45");
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.Sacado().SetPessoa(pJuridica);
    a.Sacado().SetCNPJCPF("11.444.777/0001-61");
    a.Sacado().SetCEP("01001-000");
    b.titulo("12345679", "PED0002", Dia(2025, 3, 20), "1000,00");

    const QStringList l = b.remessa(7);
    // Two headers, P Q R for the first title, P Q for the second and two trailers make nine. It is
    // an ASSERT because the checks below index up to l[8].
    ASSERT_EQ(l.size(), 9);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);

    // File header.
    EXPECT_EQ(Pos(l[0], 1, 8), "34100000");
    EXPECT_EQ(Pos(l[0], 18, 32), "211222333000181");
    EXPECT_EQ(Pos(l[0], 33, 52), QString(20, u' '));
    EXPECT_EQ(Pos(l[0], 53, 72), "00057 000000012345 7");
    EXPECT_EQ(Pos(l[0], 103, 132), PadRight("BANCO ITAU SA", 30));
    EXPECT_EQ(Pos(l[0], 158, 171), "00000704000000");
    EXPECT_EQ(Pos(l[0], 172, 240), QString(54, u' ') + "000" + QString(12, u' '));
    // Batch header.
    EXPECT_EQ(Pos(l[1], 1, 18), "34100011R01  030 2");
    EXPECT_EQ(Pos(l[1], 19, 33), "011222333000181");
    EXPECT_EQ(Pos(l[1], 34, 73), QString(20, u' ') + "00057 000000012345 7");

    // Segments numbered across the batch: P 1, Q 2, R 3, P 4, Q 5.
    const char* segmentos = "PQRPQ";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Pos(l[2 + i], 9, 13), QString::number(i + 1).rightJustified(5, u'0'));
        EXPECT_EQ(l[2 + i].at(13), QChar(segmentos[i]));
        EXPECT_EQ(Pos(l[2 + i], 16, 17), "01");
    }
    const QString& p = l[2];
    EXPECT_EQ(Pos(p, 18, 37), "00057 000000012345 7");
    // The reference taken before the second title was added is still used here, so adding titles
    // must not move the earlier ones.
    EXPECT_EQ(Pos(p, 38, 49), "10912345678" + b.itau().CalcularDigitoVerificador(a));
    EXPECT_EQ(Pos(p, 63, 72), PadRight("PED0001", 10));
    // Due date as DDMMYYYY, then 123,45 in cents on 15 digits.
    EXPECT_EQ(Pos(p, 78, 100), "10032025000000000012345");
    EXPECT_EQ(Pos(p, 107, 109), "01N");
    EXPECT_EQ(Pos(p, 221, 226), "300000");
    EXPECT_EQ(Pos(p, 227, 240), "0000000000000 ");
    const QString& q = l[3];
    EXPECT_EQ(Pos(q, 18, 33), "2011444777000161");
    EXPECT_EQ(Pos(q, 129, 136), "01001000");
    const QString& r = l[4];
    // Code 2, the fine date 11032025, then 2% with two implied decimals: 200 on 15 digits.
    EXPECT_EQ(Pos(r, 66, 89), "211032025000000000000200");

    // Trailers: 5 segments + 2 in the batch, + 4 in the file; two titles.
    EXPECT_EQ(Pos(l[7], 1, 8), "34100015");
    EXPECT_EQ(Pos(l[7], 18, 23), "000007");
    EXPECT_EQ(Pos(l[7], 24, 29), "000002");
    // Sum of both titles in cents: 12345 + 100000 = 112345.
    EXPECT_EQ(Pos(l[7], 30, 46), "00000000000112345");
    EXPECT_EQ(Pos(l[8], 1, 8), "34199999");
    EXPECT_EQ(Pos(l[8], 24, 29), "000009");
}

TEST(ItauRemessa240, ContadoresRecomecamNaRemessaSeguinte)
{
    BoletoItau b(c240);
    b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    b.remessa();
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 9, 13), "00001");
    // P and Q plus the batch's own header and trailer give 4 records, for 1 title; counters
    // carried over would show more.
    EXPECT_EQ(Pos(l[4], 18, 29), "000004000001");
}

TEST(ItauRemessa240, BaixaComMultaNaoTemSegmentoR)
{
    BoletoItau b(c240);
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetPercentualMulta(Reais("2"));
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(Pos(l[2], 14, 17), "P 02");
    EXPECT_EQ(Pos(l[3], 14, 17), "Q 02");
}

TEST(ItauRemessa240, PrazoDeBaixa)
{
    BoletoItau b(c240);
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetDataBaixa(Dia(2025, 4, 9));
    // From 10 March to 9 April is 30 days, written after the code 1.
    EXPECT_EQ(Pos(b.remessa()[2], 224, 226), "130");
}

TEST(ItauRemessa240, DescontosDoisETres)
{
    BoletoItau b(c240);
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    t.SetValorDesconto2(Reais("1,5"));
    t.SetDataDesconto2(Dia(2025, 3, 5));
    const QStringList l = b.remessa();
    // The second discount alone brings in segment R, with no fine set.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(Pos(l[4], 18, 66), "0" + QString("05032025") + "000000000000150" + "0" + "00000000" +
                                     "000000000000000" + "0");
}

} // namespace
