/*
 * Checks conversions and comparisons that need no open connection: text to and from code page
 * 1254, named SQL parameters, decimal text, script splitting and the order of dates. Literal input
 * goes straight into the function under test and the result is compared with bytes, numbers or
 * strings worked out by hand. The tests share no state, so they can run in any order. Where cases
 * sit in a table, the failure message names the case.
 */
#include "db/Cp1254.h"
#include "db/DecimalText.h"
#include "db/Driver.h"
#include "db/SchemaLoader.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::db;

namespace {

TEST(Cp1254, PortugueseLettersAreTheLatin1BytesAndTurkishDiffer)
{
    const QString pt = QStringLiteral("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ");
    EXPECT_EQ(toCp1254(pt), pt.toLatin1());
    EXPECT_EQ(fromCp1254(pt.toLatin1()), pt);
    EXPECT_EQ(toCp1254(QStringLiteral("ĞİŞğış€")), QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE\x80"));
    EXPECT_EQ(fromCp1254(QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE")), QStringLiteral("ĞİŞğış"));
    // Ð and ð exist in Latin-1, but their bytes D0 and F0 belong to Ğ and ğ here, so a plain
    // Latin-1 conversion would silently turn them into other letters. Each character without a
    // byte becomes one '?'.
    EXPECT_EQ(toCp1254(QStringLiteral("Ðð漢")), QByteArray("???"));   // not in the code page
}

// One byte the code page changes, anywhere in a long Portuguese text, is
// still read and written as the code page's: the text is not taken as
// Latin-1 as a whole.
TEST(Cp1254, ALetterOfTheCodePageInALongLatin1TextKeepsItsByte)
{
    const QString antes = QStringLiteral("Açougue São João ").repeated(5);
    const QByteArray antesBytes = antes.toLatin1();
    const struct { QString letra; QByteArray byte; } casos[] = {
        {QStringLiteral("€"), "\x80"}, {QStringLiteral("Ÿ"), "\x9F"}, {QStringLiteral("Ğ"), "\xD0"},
        {QStringLiteral("İ"), "\xDD"}, {QStringLiteral("Ş"), "\xDE"}, {QStringLiteral("ğ"), "\xF0"},
        {QStringLiteral("ı"), "\xFD"}, {QStringLiteral("ş"), "\xFE"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra.toStdString());
        // The odd letter goes once before and once after 85 Latin-1 characters, so a conversion
        // that judges the text by its start alone, or skips the tail, fails one of the two rounds.
        for (const bool noFim : {false, true}) {
            const QString texto = noFim ? antes + c.letra : c.letra + antes;
            const QByteArray bytes = noFim ? antesBytes + c.byte : c.byte + antesBytes;
            EXPECT_EQ(toCp1254(texto), bytes);
            EXPECT_EQ(fromCp1254(bytes), texto);
        }
    }
    // The Latin-1 letters the code page gave away, and the C1 controls, have no byte.
    EXPECT_EQ(toCp1254(antes + QStringLiteral("Ý") + QChar(0x0085) + QStringLiteral("þ")), antesBytes + "???");
}

TEST(SqlParams, NamesOutsideQuotesAndCommentsBecomePlaceholders)
{
    const auto p = detail::ParseParams(
        "select ':nao', \"A:B\" from t -- :comentario\n where a = :Par0 and b = :par1 /* :x */ and c = :PAR0 and d::int = 1");
    // Names match without regard to case and keep the spelling seen first: :PAR0 is Par0 again and
    // adds no name. The order list has one index per '?', here 0, 1, 0, so one value can fill two
    // placeholders.
    EXPECT_EQ(p.names, (QStringList{"Par0", "par1"}));
    EXPECT_EQ(p.order, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(p.text.contains("a = ? and b = ? /* :x */ and c = ?"));
    EXPECT_TRUE(p.text.contains("':nao'"));
    EXPECT_TRUE(p.text.contains("d::int"));
}

TEST(DecimalText, ReadsPlainAndExponentFormsExactly)
{
    struct Case { const char* text; int64_t raw; };
    // The raw value is the number times 10000, so 1.5E3 gives 15000000. Digits past the fourth
    // decimal round with ties to even: 0.00005 is half a unit and gives 0, 0.00015 is one and a
    // half and gives 2. The last case is the largest raw value that fits.
    const Case cases[] = {{"12.3456", 123456}, {"-0.0001", -1}, {"7", 70000}, {"1e-2", 100},
                          {"1.5E3", 15000000}, {"0.00005", 0}, {"0.00015", 2}, {"922337203685477.5807", INT64_MAX}};
    for (const Case& c : cases) {
        auto v = detail::parseDecimalText(c.text, int(strlen(c.text)));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    EXPECT_FALSE(detail::parseDecimalText("abc", 3));
    EXPECT_FALSE(detail::parseDecimalText("1.2.3", 5));
}

TEST(SchemaLoader, SplitsOnLinesHoldingOnlyASemicolon)
{
    // The semicolon after NEW.X = 1 shares its line with code and so does not split the trigger
    // body. The blank tail after the last separator adds no third statement.
    const QStringList s = SplitScript(
        "-- comentário\nCREATE TABLE A (X INTEGER);\n;\n\nCREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND\n;\n  \n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "CREATE TABLE A (X INTEGER)");   // the closing ';' is dropped
    EXPECT_TRUE(s[1].startsWith("CREATE TRIGGER"));
    EXPECT_TRUE(s[1].endsWith("END"));
}

} // namespace

namespace {

// Dates and timestamps compare by day and time of day: a date is midnight.
TEST(ValueCompare, DatesAndTimestampsOrderByDayAndTime)
{
    using orlavo::db::Value;
    const QDate d(2026, 12, 26);
    // Expected values are the sign of compare(a, b). The day decides before the time, so 23:00 of
    // the day before is less than 01:00. A null value and an invalid QDate both sort before a real
    // date.
    const struct { Value a, b; int esperado; } casos[] = {
        {d, d, 0},
        {d, d.addDays(1), -1},
        {d, QDateTime(d, QTime(0, 0)), 0},
        {d, QDateTime(d, QTime(0, 0, 1)), -1},
        {QDateTime(d, QTime(23, 59, 59, 999)), d.addDays(1), -1},
        {QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(9, 59)), 1},
        {QDateTime(d, QTime(10, 0), Qt::UTC), QDateTime(d, QTime(10, 0), Qt::UTC), 0},
        {QDateTime(d.addDays(-1), QTime(23, 0)), QDateTime(d, QTime(1, 0)), -1},
        {Value(), d, -1},
        {QDate(), d, -1},
        {d, QDate(), 1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Value::compare(c.a, c.b), c.esperado) << c.a.toString().toStdString() << " ~ " << c.b.toString().toStdString();
        // Swapping the operands must flip the sign; a sort relies on that symmetry.
        EXPECT_EQ(Value::compare(c.b, c.a), -c.esperado);
    }
}

} // namespace
