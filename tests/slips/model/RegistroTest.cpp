/*
 * Checks the builder of fixed-width bank records, Registro, and the reader of returned lines,
 * LinhaRetorno, both with positions counted from 1 and inclusive at both ends. A record is filled
 * from left to right without gaps or overlaps and can be closed only once its full width is
 * written. The two sides treat bad data in opposite ways: the builder raises EDARoBoleto for what
 * does not fit, while the reader gives a default, a zero amount or a null date. Helpers for dates,
 * code tables and number conversion are tested alongside.
 */
#include "slips/model/DARoRegistro.h"

#include <QDate>

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace orlavo;
using ::testing::HasSubstr;

namespace {
// The message of the EDARoBoleto that `f` raises (fails when none is raised).
template <class F>
std::string erroDe(F&& f)
{
    // Just EDARoBoleto is caught, so an exception of another type still fails the test. The
    // message is copied out before the exception object goes away.
    try {
        f();
    } catch (const EDARoBoleto& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EDARoBoleto raised";
    return {};
}
} // namespace

TEST(Registro, BuildsFieldsWithTheirRules)
{
    // The fields add up to exactly 40 positions. Note the contrast between codigo, which silently
    // cuts "123" to "12", and num, which refuses a value that is too long.
    Registro r(40);
    r.campo(1, 1, "1")
        .alfa(2, 4, "ABCDE")                       // cut to the first characters
        .alfa(5, 8, "XY")                          // blanks on the right
        .alfaEsq(9, 11, "7")                       // blanks on the left
        .codigo(12, 13, "123")                     // code: zeros left, cut
        .codigo(14, 17, "12")
        .num(18, 21, 42, "Sequência")
        .valor(22, 28, Currency::fromRaw(12345600))                  // 1 234,56
        .data(29, 34, DateDays::fromYmd(2025, 3, 5), "ddmmyy")
        .dataOuZeros(35, 40, DateDays(), "ddmmyy");
    // The null date given to dataOuZeros supplies the final six zeros.
    EXPECT_EQ(r.fechar(), "1ABCXY    712001200420123456050325000000");
}

TEST(Registro, GenericTrailerOf400)
{
    const QString linha = Registro(400).campo(1, 1, "9").brancos(2, 394).num(395, 400, 5, "Sequência").fechar();
    ASSERT_EQ(linha.size(), 400);
    EXPECT_TRUE(linha.startsWith("9 "));
    EXPECT_TRUE(linha.endsWith(" 000005"));
}

// Raw amounts count ten-thousandths, so 1250 is 0,1250, or 12,5 cents. The tie goes to the even
// 12, while 1350 (13,5 cents) goes to 14; 1251 is past the half and rounds up to 13.
TEST(Registro, AmountsRoundHalvesToEvenAndOtherDecimals)
{
    struct Caso { int64_t raw; const char* texto; };
    const Caso casos[] = {{1250, "012"}, {1350, "014"}, {1251, "013"}, {1249, "012"}, {0, "000"}};
    for (const auto& c : casos)
        EXPECT_EQ(Registro(3).valor(1, 3, Currency::fromRaw(c.raw)).fechar(), c.texto);
    // With four decimals the raw number is written as it is, without rounding.
    EXPECT_EQ(Registro(6).decimal(1, 6, Currency::fromRaw(25000), 4).fechar(), "025000");   // 2,5000
    EXPECT_EQ(Registro(3).decimal(1, 3, Currency::fromRaw(25000), 0).fechar(), "002");      // 2,5 -> 2
}

TEST(Registro, FieldsMustFollowTheTable)
{
    // A gap, an overlap, a field past the end and a reversed field.
    EXPECT_THAT(erroDe([] { Registro(10).campo(1, 1, "1").alfa(3, 4, "x"); }), HasSubstr("posições 3 a 4"));
    EXPECT_THAT(erroDe([] { Registro(10).campo(1, 2, "12").alfa(2, 4, "x"); }), HasSubstr("preenchido até a posição 2"));
    EXPECT_THAT(erroDe([] { Registro(10).brancos(1, 9).alfa(10, 11, "x"); }), HasSubstr("10 a 11"));
    EXPECT_THROW(Registro(10).alfa(2, 1, "x"), EDARoBoleto);
    // A literal must have exactly its width.
    EXPECT_THAT(erroDe([] { Registro(10).campo(1, 3, "01", "Tipo"); }), HasSubstr("Tipo"));
    EXPECT_THROW(Registro(10).campo(1, 2, "012"), EDARoBoleto);
    // A date pattern whose text does not fill the field.
    EXPECT_THROW(Registro(10).data(1, 8, DateDays::fromYmd(2025, 3, 5), "ddmmyy"), EDARoBoleto);
}

TEST(Registro, RecordMustHaveItsFullWidth)
{
    Registro r(400);
    r.campo(1, 1, "1").brancos(2, 399);
    // A refused close leaves the record intact: the missing position is added below and the same
    // builder then closes.
    EXPECT_THAT(erroDe([&] { (void)r.fechar(); }), HasSubstr("399 de 400"));
    r.brancos(400, 400);
    EXPECT_EQ(r.fechar().size(), 400);
}

// Field values are measured in the characters the Windows-1252 file holds:
// an emoji (a surrogate pair) is one "?", a character the code page lacks one
// "?", a control character a blank; the record keeps its width.
TEST(Registro, FieldTextIsMeasuredAsTheFileHoldsIt)
{
    // One character outside the basic plane, stored by QString as two units. Counting units
    // instead of characters would shift the fields that follow.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Caso {
        // The input, then the six characters expected from each alignment. Seven emoji fill
        // fourteen units but count as seven characters, cut to six; the euro sign exists in
        // Windows-1252 and is kept, while the barred L becomes "?".
        QString entrada;
        const char* alfa;      // .alfa(1, 6, ...)
        const char* alfaEsq;   // .alfaEsq(1, 6, ...)
    } casos[] = {
        {QStringLiteral("A") + emoji + QStringLiteral("B"), "A?B   ", "   A?B"},
        {emoji + emoji + emoji + emoji + emoji + emoji + emoji, "??????", "??????"},
        {QStringLiteral("A\r\nB\tC"), "A  B C", "A  B C"},
        {QString::fromUtf8("\xC5\x81\xE2\x82\xAC"), "?\u20AC    ", "    ?\u20AC"},
    };
    for (const Caso& c : casos) {
        Registro r(12);
        r.alfa(1, 6, c.entrada).alfaEsq(7, 12, c.entrada);
        const QString linha = r.fechar();
        EXPECT_EQ(linha.left(6), QString::fromUtf8(c.alfa));
        EXPECT_EQ(linha.mid(6), QString::fromUtf8(c.alfaEsq));
    }
    // A literal of the field's width once measured so is accepted.
    Registro r(3);
    // The literal has four units but three characters once converted, which is why it fits a field
    // of three.
    EXPECT_EQ(r.campo(1, 3, QStringLiteral("A") + emoji + QStringLiteral("B")).fechar(), QStringLiteral("A?B"));
}

// Texts of every length up to 20, plain or with one character that is not
// plain text in each place: written padded, cut or exact as each field says,
// the odd character as the file holds it (accented letters kept, a tab a
// blank, a letter Windows-1252 lacks a "?").
TEST(Registro, TextsOfEveryLengthWithAnOddCharacterInEachPlace)
{
    const QString base = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // The character put into the text and what the record must hold in its place.
    struct Estranho {
        QChar entrada;
        QChar noArquivo;
    } estranhos[] = {{QChar(0xE9), QChar(0xE9)}, {QChar(u'\t'), QChar(u' ')}, {QChar(0x4E2D), QChar(u'?')}};
    for (const Estranho& e : estranhos) {
        for (int n = 0; n <= 20; ++n) {
            // The round with k = -1 leaves the text plain; for n = 0 it is the only round.
            for (int k = -1; k < n; ++k) {
                QString texto = base.left(n);
                QString esperado = texto;
                if (k >= 0) {
                    texto[k] = e.entrada;
                    esperado[k] = e.noArquivo;
                }
                // GoogleTest evaluates the streamed part just on failure, so the label costs
                // nothing in the passing rounds.
                const auto rotulo = [&] { return testing::Message() << "n=" << n << " k=" << k << " c=" << int(e.entrada.unicode()); };
                Registro r(24 + 24 + 24 + 5);
                r.alfa(1, 24, texto).alfaEsq(25, 48, texto).codigo(49, 72, texto).alfa(73, 77, texto);
                const QString linha = r.fechar();
                EXPECT_EQ(linha.mid(0, 24), esperado + QString(24 - n, u' ')) << rotulo();
                EXPECT_EQ(linha.mid(24, 24), QString(24 - n, u' ') + esperado) << rotulo();
                EXPECT_EQ(linha.mid(48, 24), QString(24 - n, u'0') + esperado) << rotulo();
                // Padding by five and then cutting to five covers both texts shorter than the
                // field and longer ones.
                EXPECT_EQ(linha.mid(72, 5), (esperado + QString(5, u' ')).left(5)) << rotulo();
                // An empty text is left out because a field from 1 to 0 would be reversed.
                if (n > 0) {
                    EXPECT_EQ(Registro(n).campo(1, n, texto).fechar(), esperado) << rotulo();
                }
            }
        }
    }
}

TEST(Registro, ClosingUpperCasedTakesTheRecordOut)
{
    Registro r(12);
    r.alfa(1, 8, QString::fromUtf8("rua é 1")).num(9, 12, 7);
    // Just the letters a to z are raised; the accented one stays as it is.
    EXPECT_EQ(r.fecharMaiusculasAZ(), QString::fromUtf8("RUA é 1 0007"));
    // Unlike fechar, this close empties the builder, so the text has to be taken from the return
    // value.
    EXPECT_EQ(r.tamanho(), 0);
    Registro incompleto(3);
    incompleto.campo(1, 1, "a");
    EXPECT_THAT(erroDe([&] { (void)incompleto.fecharMaiusculasAZ(); }), HasSubstr("1 de 3"));
}

TEST(Registro, AmountsAndCountsThatDoNotFitAreRefusedByName)
{
    EXPECT_THAT(erroDe([] { Registro(6).num(1, 6, 1234567, "Número da remessa"); }),
                HasSubstr("Número da remessa (posições 1 a 6)"));
    // Without a field name, the message still quotes the refused value.
    EXPECT_THAT(erroDe([] { Registro(6).num(1, 6, 1234567); }), HasSubstr("\"1234567\""));
    EXPECT_EQ(Registro(19).num(1, 19, INT64_MAX).fechar(), "9223372036854775807");
    EXPECT_EQ(Registro(4).num(1, 4, 0).fechar(), "0000");
    EXPECT_THAT(erroDe([] { Registro(3).num(1, 3, -1); }), HasSubstr("posições 1 a 3"));
    // Digits given as text follow the same rule as numbers: too long is an error, not a cut.
    EXPECT_THAT(erroDe([] { Registro(3).num(1, 3, QString("1234"), "Carteira"); }), HasSubstr("Carteira"));
    EXPECT_THROW(Registro(3).num(1, 3, QString("12A")), EDARoBoleto);
    EXPECT_EQ(Registro(5).num(1, 5, QString("123")).fechar(), "00123");

    // 13 positions hold up to 99 999 999 999,99.
    EXPECT_EQ(Registro(13).valor(1, 13, Currency::fromCents(9999999999999)).fechar(), "9999999999999");
    EXPECT_THAT(erroDe([] { Registro(13).valor(1, 13, Currency::fromCents(10000000000000), "Valor do título"); }),
                HasSubstr("Valor do título"));
    EXPECT_THROW(Registro(13).valor(1, 13, Currency::fromCents(-1)), EDARoBoleto);
}

// Counts of every width: the largest that fits, the first that does not,
// zero, and a number of fewer digits than the field.
TEST(Registro, CountsOfEveryWidthFitOrAreRefused)
{
    int64_t potencia = 1;
    // Stops at 18 because ten to the 19th would overflow int64_t. For width 3, 999 must fit and
    // 1000 must be refused.
    for (int largura = 1; largura <= 18; ++largura) {
        potencia *= 10;
        Registro cheio(largura);
        EXPECT_EQ(cheio.num(1, largura, potencia - 1).fechar(), QString(largura, u'9')) << largura;
        EXPECT_THAT(erroDe([&] { Registro(largura).num(1, largura, potencia); }),
                    HasSubstr(QString::number(potencia).toStdString())) << largura;
        EXPECT_EQ(Registro(largura).num(1, largura, 0).fechar(), QString(largura, u'0')) << largura;
        EXPECT_EQ(Registro(largura).num(1, largura, 7).fechar(), QString(largura - 1, u'0') + u'7') << largura;
        // 305 needs three positions; its inner zero checks that a zero between digits is not lost.
        if (largura >= 3) {
            EXPECT_EQ(Registro(largura).num(1, largura, 305).fechar(), QString(largura - 3, u'0') + QStringLiteral("305")) << largura;
        }
    }
    // Fields wider than the 19 digits of the largest int64_t are filled with zeros on the left.
    EXPECT_EQ(Registro(20).num(1, 20, INT64_MAX).fechar(), "09223372036854775807");
    EXPECT_EQ(Registro(24).num(1, 24, 42).fechar(), "000000000000000000000042");
}

// With one decimal, raw 1500 is 1,5 tenths and goes to 2, and 2500 is 2,5 and also goes to 2. With
// three, raw 9999 is 999,9 thousandths and carries over into a fourth digit, 1000.
TEST(Registro, AmountsOfOneAndThreeDecimalsRoundHalvesToEven)
{
    struct Caso { int64_t raw; int casas; const char* texto; };
    const Caso casos[] = {{1500, 1, "0002"}, {2500, 1, "0002"}, {2501, 1, "0003"}, {1499, 1, "0001"},
                          {255, 3, "0026"}, {245, 3, "0024"}, {250, 3, "0025"}, {9999, 3, "1000"}};
    for (const auto& c : casos)
        EXPECT_EQ(Registro(4).decimal(1, 4, Currency::fromRaw(c.raw), c.casas).fechar(), c.texto) << c.raw << " " << c.casas;
}

TEST(Registro, BuilderStartedAgainLeavesATakenRecordAsItWas)
{
    Registro r(4);
    r.campo(1, 4, "ABCD");
    const QString primeiro = r.fechar();
    // After fechar the record can still be read here; recomecar is what starts it again from
    // position 1.
    EXPECT_EQ(r.fechado(), u"ABCD");
    r.recomecar();
    r.campo(1, 4, "WXYZ");
    EXPECT_EQ(r.fechado(), u"WXYZ");
    // The text taken earlier must not change when the builder is reused.
    EXPECT_EQ(primeiro, QStringLiteral("ABCD"));
    r.recomecar();
    EXPECT_THAT(erroDe([&] { (void)r.fechado(); }), HasSubstr("Registro incompleto: 0 de 4"));
}

TEST(DataRegistro, WritesTheCalendarDateOfEveryDayCount)
{
    // Every 7th day from year 1 to 9999 and the days around the ends, against QDate.
    const int primeiro = DateDays::fromYmd(1, 1, 1).wholeDays();
    const int ultimo = DateDays::fromYmd(9999, 12, 31).wholeDays();
    std::vector<int> dias{primeiro, primeiro + 1, 0, 59, 60, 61, ultimo - 1, ultimo};
    // Steps of seven days may jump over the last day, which is why both ends are in the list from
    // the start.
    for (int d = primeiro; d <= ultimo; d += 7)
        dias.push_back(d);
    for (const int d : dias) {
        const QDate q = DateDays(d).toDate();
        // Exactly room for the eight digits of a four-digit year, with no place for a terminator.
        char16_t texto[8];
        EXPECT_EQ(DataRegistro(DateDays(d), true, texto),
                  QString::asprintf("%02d%02d%04d", q.day(), q.month(), q.year()))
            << d;
        EXPECT_EQ(DataRegistro(DateDays(d), false, texto),
                  QString::asprintf("%02d%02d%02d", q.day(), q.month(), q.year() % 100))
            << d;
    }
}

// Code that catches the base Exception must also receive record errors, with what() holding the
// same UTF-8 text as message().
TEST(Registro, ErrorsAreAlsoTheGeneralException)
{
    try {
        Registro(1).fechar();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_EQ(std::string(e.what()), e.message().toStdString());
    }
}

TEST(LinhaRetorno, ReadsByPositionFromOne)
{
    const LinhaRetorno l("1  42 0000000012345ABC050325000000 xx");
    EXPECT_EQ(l.texto(1, 1), "1");
    EXPECT_EQ(l.texto(2, 6), "  42 ");
    EXPECT_EQ(l.aparado(2, 6), "42");
    EXPECT_EQ(l.inteiro(2, 6), 42);
    // The third argument is the value returned when the field holds no number.
    EXPECT_EQ(l.inteiro(2, 3, -1), -1);                       // blanks: not a number
    EXPECT_EQ(l.valor(7, 19), Currency::fromCents(12345));    // 123,45
    EXPECT_EQ(l.valor(18, 22), Currency());                   // "45ABC": not a number
    // The third argument is the number of decimals: the same digits mean 123,45 by default and
    // 12345 with zero.
    EXPECT_EQ(l.valor(7, 19, 0), Currency::fromUnits(12345));
    EXPECT_EQ(l.data(23, 28, "DDMMYY"), DateDays::fromYmd(2025, 3, 5));
    EXPECT_TRUE(l.data(29, 34, "DDMMYY").isNull());           // zeros
    EXPECT_TRUE(l.data(35, 40, "DDMMYY").isNull());           // blanks and text
    // Beyond the end: missing characters, never an error.
    EXPECT_EQ(l.texto(36, 50), "xx");
    EXPECT_EQ(l.texto(100, 110), "");
    EXPECT_EQ(l.inteiro(100, 110), 0);
    EXPECT_EQ(l.valor(100, 110), Currency());
}

TEST(LinhaRetorno, HugeDigitFieldsDoNotOverflow)
{
    // Eighteen nines fit in int64_t as cents, but not once multiplied by 100 to reach
    // ten-thousandths; the result is zero, not a wrapped amount.
    const LinhaRetorno l(QString(18, u'9'));
    EXPECT_EQ(l.valor(1, 18), Currency());
}

TEST(LinhaRetorno, DigitFieldsAndBankDatesOfEveryWidth)
{
    // A field of digits of any width up to 18, and the same field with one
    // character that is not a digit in each place: letters, the characters
    // next to the digits, and characters whose low byte is a digit's.
    const QString digitos = QStringLiteral("123456789012345678");
    // The slash and colon sit right beside the digits in ASCII. U+0131 has the low byte of "1",
    // and U+FF11 is a full-width one that Unicode classes as a digit, so neither narrowing nor
    // QChar::isDigit would do.
    const char16_t naoDigitos[] = {u'x', u'/', u':', u'\u0131', u'\uFF11'};
    int64_t esperado = 0;
    for (int n = 1; n <= 18; ++n) {
        // Appends the next digit of the text: at n = 10 the tenth character is 0, the same as 10 %
        // 10.
        esperado = esperado * 10 + (n % 10);
        const LinhaRetorno l(digitos.left(n));
        EXPECT_EQ(l.inteiro(1, n, -1), esperado) << n;
        for (int k = 0; k < n; ++k)
            for (char16_t c : naoDigitos) {
                QString com = digitos.left(n);
                com[k] = QChar(c);
                EXPECT_EQ(LinhaRetorno(com).inteiro(1, n, -1), -1) << n << " " << k << " " << int(c);
                EXPECT_EQ(LinhaRetorno(com).valor(1, n), Currency()) << n << " " << k << " " << int(c);
            }
    }
    // Blanks alone read as no number.
    EXPECT_EQ(LinhaRetorno(QString(13, u' ')).inteiro(1, 13, -1), -1);
    EXPECT_EQ(LinhaRetorno(QString(13, u' ')).valor(1, 13), Currency());
    EXPECT_EQ(LinhaRetorno(" 42").inteiro(1, 3), 42);
    // A leading minus is accepted when reading an integer, whereas Registro::num refuses to write
    // one.
    EXPECT_EQ(LinhaRetorno("-42").inteiro(1, 3), -42);

    struct Caso {
        const char* texto;
        const char* formato;
        DateDays esperada;
    };
    // Calendar rules apply: 2000 is a leap year but 1900 is not, and a day 31 in April or a month
    // 13 gives a null date. Two-digit years here fall in the 2000s, and a blank in place of a
    // digit makes the field invalid.
    const Caso casos[] = {
        {"290224", "DDMMYY", DateDays::fromYmd(2024, 2, 29)},
        {"290223", "DDMMYY", DateDays()},
        {"310425", "DDMMYY", DateDays()},
        {"311225", "ddmmyy", DateDays::fromYmd(2025, 12, 31)},
        {"01132025", "DDMMYYYY", DateDays()},
        {"29022000", "DDMMYYYY", DateDays::fromYmd(2000, 2, 29)},
        {"29021900", "DDMMYYYY", DateDays()},
        {"20240229", "YYYYMMDD", DateDays::fromYmd(2024, 2, 29)},
        {"00000000", "YYYYMMDD", DateDays()},
        {"17530101", "YYYYMMDD", DateDays::fromYmd(1753, 1, 1)},
        {" 50325", "DDMMYY", DateDays()},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(LinhaRetorno(texto).data(1, int(texto.size()), QString::fromLatin1(c.formato)), c.esperada) << c.texto;
    }
}

TEST(CodigoDescricao, TablesAreLookedUpByTextOrNumber)
{
    static constexpr CodigoDescricao kTabela[] = {
        {"02", "Entrada Confirmada"},
        {"03", "Entrada Rejeitada"},
        {"A", "Aceito"},
    };
    EXPECT_EQ(DescricaoDoCodigo(kTabela, u"02"), "Entrada Confirmada");
    // A text search must match exactly, so "2" does not find "02", while the number 3 below does
    // find "03".
    EXPECT_EQ(DescricaoDoCodigo(kTabela, u"2", "?"), "?");
    EXPECT_EQ(DescricaoDoCodigo(kTabela, 3), "Entrada Rejeitada");
    EXPECT_EQ(DescricaoDoCodigo(kTabela, 4, "Sem descrição"), "Sem descrição");
    EXPECT_EQ(DescricaoDoCodigo(kTabela, u"A"), "Aceito");
}

// A leading blank is tolerated, but a trailing letter raises an error that quotes the text, where
// LinhaRetorno::inteiro would return its default.
TEST(StrToInt64OuErro, RaisesForNonNumbers)
{
    EXPECT_EQ(StrToInt64OuErro(" 12"), 12);
    EXPECT_THAT(erroDe([] { StrToInt64OuErro("1x"); }), HasSubstr("'1x'"));
}
