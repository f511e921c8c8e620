// Banestes CNAB 240 remittance: segments P, Q, R, S per title, sequence,
// portfolio counts and totals in the batch trailer.
#include "BanestesComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BanestesRemessa240, TresTitulosPorCarteira)
{
    BoletoBanestes b(c240);
    b.titulo("123", "PED1", Dia(2025, 3, 10), "100,00").SetCarteira(QStringLiteral("03"));
    b.titulo("124", "PED2", Dia(2025, 3, 10), "50,55").SetCarteira(QStringLiteral("01"));
    // This title keeps the "11" of the fixture, so each of the three falls in a different
    // portfolio.
    b.titulo("125", "PED3", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa(12);
    // Two headers, four segments for each of three titles and two trailers: 16 lines.
    ASSERT_EQ(l.size(), 2 + 12 + 2);
    const char* segmentos = "PQRS";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QString& r = l[2 + i];
        ASSERT_EQ(r.size(), 240);
        EXPECT_EQ(Pos(r, 1, 8), QStringLiteral("02100013"));
        // The sequence runs on across titles, 1 to 12, and does not start again with each one.
        EXPECT_EQ(Pos(r, 9, 13), IntToStrZero(i + 1, 5));
        EXPECT_EQ(Pos(r, 14, 14), QString(QChar::fromLatin1(segmentos[i % 4])));
    }
    const QString& trailer = l[14];
    EXPECT_EQ(Pos(trailer, 1, 8), QStringLiteral("02100015"));
    // 14 counts the batch's own header and trailer besides the 12 segments.
    EXPECT_EQ(Pos(trailer, 18, 23), QStringLiteral("000014"));
    // Each portfolio has a count of six digits and a total of 17 in cents: 10,00 for "11" here,
    // then 100,00 for "03" and 50,55 for "01". The order is the trailer's, not that of the titles.
    EXPECT_EQ(Pos(trailer, 24, 46), QStringLiteral("000001") + QStringLiteral("00000000000001000"));
    EXPECT_EQ(Pos(trailer, 76, 98), QStringLiteral("000001") + QStringLiteral("00000000000010000"));
    EXPECT_EQ(Pos(trailer, 102, 124), QStringLiteral("000001") + QStringLiteral("00000000000005055"));
    EXPECT_EQ(Pos(l[15], 1, 8), QStringLiteral("02199999"));
    // Carteira codes at 58; headers.
    EXPECT_EQ(Pos(l[2], 58, 58), QStringLiteral("0"));
    EXPECT_EQ(Pos(l[10], 58, 58), QStringLiteral("1"));
    // The first six digits are the remittance number 12 passed above; the batch header repeats it
    // in eight.
    EXPECT_EQ(Pos(l[0], 158, 178), QStringLiteral("00001204000000REMESSA"));
    EXPECT_EQ(Pos(l[1], 184, 191), QStringLiteral("00000012"));
    // The number 123 and its check digits 60 share one field, padded to ten.
    EXPECT_EQ(Pos(l[2], 38, 47), QStringLiteral("0000012360"));
    // A new header starts the batch state again.
    EXPECT_EQ(b.remessa().size(), 16);
    // 12 and not 24: the second file did not go on from the first.
    EXPECT_EQ(b.banestes().SequencialRegistro(), 12);
}

TEST(BanestesRemessa240, CamposDoSegmentoP)
{
    BoletoBanestes b(c240);
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetEspecieDoc(QStringLiteral("dm"));
    t.SetCodigoMora(QStringLiteral("3"));
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    t.SetDataBaixa(Dia(2025, 3, 25));
    t.SetCodigoNegativacao(cnProtestarUteis);
    t.SetDiasDeProtesto(5);
    QStringList l = b.remessa();
    // Species codes are case-sensitive, so "dm" is not found and becomes 99.
    EXPECT_EQ(Pos(l[2], 107, 108), QStringLiteral("99"));
    // With mora code 3 the date goes out as zeros although the title has one.
    EXPECT_EQ(Pos(l[2], 118, 126), QStringLiteral("300000000"));
    // Read as 2 and 05 for protest after five working days, 1 and 015 for the write-off 15 days
    // after the due date, and 09 for the currency.
    EXPECT_EQ(Pos(l[2], 221, 229), QStringLiteral("205101509"));

    t.SetEspecieDoc(QStringLiteral("DM"));
    t.SetCodigoMora(QStringLiteral("1"));
    t.SetDataBaixa(DateDays());
    l = b.remessa();
    EXPECT_EQ(Pos(l[2], 107, 108), QStringLiteral("02"));
    EXPECT_EQ(Pos(l[2], 118, 126), QStringLiteral("111032025"));
    // Without a write-off date the code turns to 2 and the days to 000.
    EXPECT_EQ(Pos(l[2], 224, 227), QStringLiteral("2000"));
}

TEST(BanestesRemessa240, MensagensEmReS)
{
    BoletoBanestes b(c240);
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    for (int i = 1; i <= 6; ++i)
        t.Mensagem() << QStringLiteral("LINHA %1").arg(i);
    const QStringList l = b.remessa();
    // The lines of the title are P, Q, R and S at 2 to 5. R takes the first two messages; S starts
    // again from the first and has room for five of 40 characters, so the sixth is dropped.
    const QString& r = l[4];
    const QString& s = l[5];
    EXPECT_EQ(Pos(r, 100, 139), PadRight(QStringLiteral("LINHA 1"), 40));
    EXPECT_EQ(Pos(r, 140, 179), PadRight(QStringLiteral("LINHA 2"), 40));
    EXPECT_EQ(Pos(s, 18, 58), u'3' + PadRight(QStringLiteral("LINHA 1"), 40));
    EXPECT_EQ(Pos(s, 179, 218), PadRight(QStringLiteral("LINHA 5"), 40));
    EXPECT_FALSE(s.contains(QStringLiteral("LINHA 6")));
}
