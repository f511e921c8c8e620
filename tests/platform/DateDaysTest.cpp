/*
 * Checks a date type that holds a moment as a double: whole days counted from 30 December 1899,
 * with the time of day as the fraction. Dates, date-times and text are turned into that number and
 * back again, so several tests compare both directions. Zero is both the first day of the count
 * and the answer for "no date", which is why refused input is checked with isNull.
 */
#include "platform/DateDays.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(DateDays, CountsDaysFrom18991230)
{
    EXPECT_EQ(DateDays::fromYmd(1899, 12, 30).value(), 0.0);
    EXPECT_TRUE(DateDays::fromYmd(1899, 12, 30).isNull());
    EXPECT_EQ(DateDays::fromYmd(1900, 1, 1).value(), 2.0);
    EXPECT_EQ(DateDays::fromYmd(2025, 2, 22).value(), 45710.0);
    EXPECT_EQ(DateDays::fromYmd(2025, 2, 30).value(), 0.0);   // invalid date: no date
    EXPECT_EQ(DateDays(45710.75).toDate(), QDate(2025, 2, 22));
    EXPECT_EQ(DateDays(45710.75).dateOnly().value(), 45710.0);
    EXPECT_EQ(DateDays().toDate(), QDate(1899, 12, 30));
}

TEST(DateDays, TimeOfDayIsTheFraction)
{
    const DateDays meioDia = DateDays::fromDateTime(QDateTime(QDate(2025, 2, 22), QTime(12, 0)));
    EXPECT_EQ(meioDia.value(), 45710.5);
    EXPECT_EQ(meioDia.toDateTime(), QDateTime(QDate(2025, 2, 22), QTime(12, 0)));

    // Before the epoch the fraction's magnitude is still the time of day.
    const DateDays antes = DateDays::fromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The whole part is -1 for 29 December and the fraction 0.25 for 06:00, written together as
    // -1.25. Plain addition would give -0.75, which means 18:00 on 30 December in this notation or
    // none at all, so the sign and the fraction have to be handled apart.
    EXPECT_EQ(antes.value(), -1.25);
    EXPECT_EQ(antes.toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));

    const QDateTime instante(QDate(2024, 7, 1), QTime(23, 59, 59, 999));
    // One millisecond before midnight is the tightest case: the fraction is about 0.99999999, so
    // cutting it loses the millisecond and careless rounding moves on to the next day.
    EXPECT_EQ(DateDays::fromDateTime(instante).toDateTime(), instante);
}

TEST(DateDays, OutOfRangeValuesStayDefined)
{
    // Converting 1e300 straight to an integer is undefined in C++, so the value is limited to one
    // thousand million days either way first.
    EXPECT_EQ(DateDays(1e300).wholeDays(), 1000000000);
    EXPECT_EQ(DateDays(-1e300).wholeDays(), -1000000000);
    EXPECT_TRUE(DateDays(1e300).toDate().isValid());
    // The two limits lie 2,000,000,000 apart, which still fits a 32-bit int (at most
    // 2,147,483,647).
    EXPECT_EQ(DaysBetween(DateDays(-1e300), DateDays(1e300)), 2000000000);
}

TEST(DateDays, DaysBetweenIgnoresTheTime)
{
    // The values are 4.2 days apart, but each loses its fraction before the subtraction: 105 - 100
    // = 5.
    EXPECT_EQ(DaysBetween(DateDays(100.9), DateDays(105.1)), 5);
    EXPECT_EQ(DaysBetween(DateDays(105.0), DateDays(100.0)), -5);
    EXPECT_EQ(DateDays(100.25).addDays(3).value(), 103.25);
}

TEST(DateDays, FormatsTheLayoutPatterns)
{
    const DateDays d = DateDays::fromDateTime(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 5, 7)));
    struct Caso { const char* padrao; const char* texto; };
    // The letters mm depend on what precedes them: the month in a date, the minutes after hh. With
    // this value "hh:mm" must end in 30, not in 03 for March.
    const Caso casos[] = {
        {"DDMMYY", "050325"},
        {"ddmmyyyy", "05032025"},
        {"YYYYMMDD", "20250305"},
        {"DD/MM/YYYY", "05/03/2025"},
        {"d/m/yy", "5/3/25"},
        {"hhnnss", "143005"},
        {"hh:mm", "14:30"},
        {"hhmmss", "143005"},
        {"zzz", "007"},
        {"'Dia' dd", "Dia 05"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatDateDays(d, c.padrao), c.texto) << c.padrao;
    EXPECT_EQ(FormatDateDays(DateDays(), "DD/MM/YYYY"), "30/12/1899");
}

TEST(DateDays, ParsesReturnFileDates)
{
    struct Caso { const char* texto; const char* padrao; QDate data; };
    // Two-digit years fall in either century: 25 is read as 2025 and 99 as 1999.
    const Caso casos[] = {
        {"050325", "DDMMYY", QDate(2025, 3, 5)},
        {" 050325 ", "DDMMYY", QDate(2025, 3, 5)},
        {"311299", "DDMMYY", QDate(1999, 12, 31)},
        {"05032025", "DDMMYYYY", QDate(2025, 3, 5)},
        {"20250305", "YYYYMMDD", QDate(2025, 3, 5)},
        {"05032025", "dDmMYyyY", QDate(2025, 3, 5)},   // letters of either case
        {"20250305", "yyyyMMdd", QDate(2025, 3, 5)},
        {"050325", "ddmmyy", QDate(2025, 3, 5)},
        {"05/03/2025", "DD/MM/YYYY", QDate(2025, 3, 5)},
        {"05/03/25", "DD/MM/YY", QDate(2025, 3, 5)},
        {"5/3/2025", "D/M/YYYY", QDate(2025, 3, 5)},
        {"29022024", "DDMMYYYY", QDate(2024, 2, 29)},
        {"050325", "DD/MM/YY", QDate(2025, 3, 5)},   // return files omit the separators
    };
    for (const auto& c : casos)
        EXPECT_EQ(ParseDateDays(c.texto, c.padrao), DateDays::fromDate(c.data)) << c.texto;

    // Empty, zero, impossible or ill-formed dates give 0.
    for (const char* invalido : {"", "      ", "000000", "320125", "290223", "05/03/2025", "0503A5", "0503251"})
        EXPECT_TRUE(ParseDateDays(invalido, "DDMMYY").isNull()) << invalido;
    // A separator may be left out, but one that is present must be the pattern's own.
    EXPECT_TRUE(ParseDateDays("05-03-2025", "DD/MM/YYYY").isNull());

    // A date read in place from a return line.
    const QString linha = QStringLiteral("x05032025y");
    EXPECT_EQ(ParseDateDays(QStringView(linha).mid(1, 8), QStringLiteral("DDMMYYYY")), DateDays::fromYmd(2025, 3, 5));

    // With no date in the pattern the whole part carries no information, so just the time is
    // compared.
    const DateDays hora = ParseDateDays("143005", "hhnnss");
    EXPECT_EQ(hora.toDateTime().time(), QTime(14, 30, 5));
}

TEST(DateDays, FormatAndParseRoundTrip)
{
    for (const char* padrao : {"DDMMYYYY", "YYYYMMDD", "DD/MM/YYYY"}) {
        for (int dia = 40000; dia < 50000; dia += 37) {
            const DateDays d(dia);
            EXPECT_EQ(ParseDateDays(FormatDateDays(d, padrao), padrao), d) << padrao << " " << dia;
        }
    }
}

TEST(DateDays, NowCoarseIsNowToAFewMilliseconds)
{
    // Local time like now(), to the coarse clock's tick.
    const DateDays antes = DateDays::now();
    const DateDays grosso = DateDays::nowCoarse();
    const DateDays depois = DateDays::now();
    // One second as a fraction of a day. The coarse clock may lag behind the reading taken just
    // before it, so the bounds are widened by this much.
    constexpr double kSegundo = 1.0 / 86400;
    EXPECT_GE(grosso.value(), antes.value() - kSegundo);
    EXPECT_LE(grosso.value(), depois.value() + kSegundo);
}
