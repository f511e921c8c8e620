#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {
QByteArray bytes(std::initializer_list<int> bs)
{
    QByteArray out;
    for (int b : bs)
        out += char(b);
    return out;
}
} // namespace

TEST(Cp1252, CodecMapsTheWindowsRange)
{
    EXPECT_EQ(ToCp1252(QString::fromUtf8("AÇ€Šÿ")), bytes({'A', 0xC7, 0x80, 0x8A, 0xFF}));
    EXPECT_EQ(FromCp1252(bytes({0x80, 0x9F, 0xE3, 0x81})), QString::fromUtf8("€Ÿã") + QChar(0x81));
    // Characters the code page lacks: one replacement each, a surrogate pair included.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Ā😀x")), QByteArray("??x"));
    EXPECT_EQ(ViaCp1252(QString::fromUtf8("ĀÇ")), QString::fromUtf8("?Ç"));
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos += char(b);
    const QString texto = FromCp1252(todos);
    EXPECT_EQ(texto.size(), 256);
    EXPECT_EQ(ToCp1252(texto), todos);
}

TEST(Cp1252, PlainTextForRemittances)
{
    EXPECT_EQ(PlainCp1252(QString::fromUtf8("JOÃO €")), "JOAO  ");
    EXPECT_EQ(PlainCp1252(QString::fromUtf8("Ā")), "?");
}

TEST(Cp1252, DecodingFollowsTheByteOrderMark)
{
    EXPECT_EQ(DecodeText(bytes({0xEF, 0xBB, 0xBF, 0xC3, 0x87})), QString::fromUtf8("Ç"));
    EXPECT_EQ(DecodeText(bytes({0xFF, 0xFE, 0xC7, 0x00, 'A', 0x00})), QString::fromUtf8("ÇA"));
    EXPECT_EQ(DecodeText(bytes({0xFE, 0xFF, 0x00, 0xC7, 0x00, 'A'})), QString::fromUtf8("ÇA"));
    EXPECT_EQ(DecodeText(bytes({0xC3, 0x87})), QString::fromUtf8("Ã‡"));   // no mark: Windows-1252
}

TEST(Cp1252, LinesEndAtCrLfLfOrCr)
{
    struct Caso { QString texto; QStringList linhas; };
    const Caso casos[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SplitLines(c.texto), c.linhas) << c.texto.toStdString();
    EXPECT_EQ(LoadTextLines(bytes({'A', 0xC7, '\r', '\n', 'B'})), (QStringList{QString::fromUtf8("AÇ"), "B"}));
}

TEST(Cp1252, Utf8ReturnFileWithoutMarkGetsItsWidthBack)
{
    // A 400-character line whose "Ç" takes two bytes in UTF-8.
    const QString linha = QString::fromUtf8("02RETORNOÇ") + QString(390, u'X');
    ASSERT_EQ(linha.size(), 400);
    const QByteArray arquivo = linha.toUtf8() + "\r\n" + QString(400, u'9').toUtf8() + "\r\n";

    ASSERT_EQ(LoadTextLines(arquivo).front().size(), 401);
    const QStringList lidas = LoadReturnLines(arquivo);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0], linha);
    EXPECT_EQ(lidas[1], QString(400, u'9'));
}

TEST(Cp1252, ReReadKeepsTheSingleByteTextWhenItIsNotUtf8)
{
    // A Windows-1252 line of the wrong width: its bytes are no valid UTF-8.
    const QString linha = QString::fromUtf8("Ç") + QString(398, u'X');
    const QStringList lidas = LoadReturnLines(ToCp1252(linha));
    EXPECT_EQ(lidas, QStringList{linha});
    // Lines of the right width are not re-read.
    const QString certa = QString::fromUtf8("Ã‡") + QString(398, u'X');
    EXPECT_EQ(LoadReturnLines(ToCp1252(certa)), QStringList{certa});
    EXPECT_TRUE(LoadReturnLines({}).isEmpty());
}

TEST(Cp1252, WriterEndsEveryLineWithCrLfAndHasNoMark)
{
    EXPECT_EQ(WriteCp1252Lines({QString::fromUtf8("AÇ"), "B"}), bytes({'A', 0xC7, '\r', '\n', 'B', '\r', '\n'}));
    // An item holding two records and an empty item.
    EXPECT_EQ(WriteCp1252Lines({"P\r\nQ", ""}), QByteArray("P\r\nQ\r\n\r\n"));
    EXPECT_TRUE(WriteCp1252Lines({}).isEmpty());
}
