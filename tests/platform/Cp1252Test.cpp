#include "platform/Cp1252.h"
#include "platform/SlipText.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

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

// Record-long lines are converted in blocks: an accented letter, a character
// without a Windows-1252 byte and a surrogate pair anywhere in a long line
// come out as in a short one, and lone carriage returns stay inside the line.
TEST(Cp1252, LongLinesConvertLikeShortOnes)
{
    const QString surrogate = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two halves
    for (int pos : {0, 1, 31, 32, 33, 63, 64, 398}) {
        QString linha(400, u'A');
        linha[pos] = QChar(0x20AC);   // euro sign, byte 0x80
        QString comPar = linha;
        comPar.replace(pos, 1, surrogate);
        QByteArray esperado(400, 'A');
        esperado[pos] = char(0x80);
        EXPECT_EQ(WriteCp1252Lines({linha}), esperado + "\r\n") << pos;
        QByteArray comTroca(400, 'A');
        comTroca[pos] = '?';
        EXPECT_EQ(WriteCp1252Lines({comPar}), comTroca + "\r\n") << pos;
        EXPECT_EQ(FromCp1252(esperado), linha) << pos;
    }
    const QString comCr = QString(40, u'B') + u'\r' + QString(40, u'C');
    EXPECT_EQ(WriteCp1252Lines({comCr}), ToCp1252(comCr) + "\r\n");
    EXPECT_EQ(SplitLines(QString(300, u'x') + "\r\n" + QString(5, u'y') + "\n\n"),
              QStringList({QString(300, u'x'), QString(5, u'y'), QString()}));
}

// Texts of every length up to 40 bytes read the same wherever a byte of the
// 0x80-0x9F range (through the table) or of the upper half (as it is) falls.
TEST(Cp1252, EveryLengthReadsTheHighBytesAnywhere)
{
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(FromCp1252(QByteArray(n, 'a')), QString(n, u'a')) << n;
        for (int pos = 0; pos < n; ++pos) {
            QByteArray b(n, 'a');
            b[pos] = char(0x80);
            QString esperado(n, u'a');
            esperado[pos] = QChar(0x20AC);
            EXPECT_EQ(FromCp1252(b), esperado) << n << " " << pos;
            b[pos] = char(0xE9);
            esperado[pos] = QChar(0xE9);
            EXPECT_EQ(FromCp1252(b), esperado) << n << " " << pos;
        }
    }
}

// A return file read from a device through a bounded block gives the lines
// the whole-file reading gives, also where a line or a CR LF pair is cut by
// the end of a block.
TEST(Cp1252, RetornoLidoDoDispositivoIgualAoArquivoInteiro)
{
    constexpr int kBloco = 1 << 20;
    const QByteArray largo(400, 'x');
    const QByteArray ate = QByteArray(kBloco - 1, 'y');   // ends one byte before the block's end
    const std::vector<QByteArray> casos = {
        "",
        "a",
        "a\r\nb",
        "a\rb\nc\r\n",
        "\r\n\r\n",
        "a\n\n\r",
        largo + "\r\n" + largo + "\r\n\x1A",
        "\xEF\xBB\xBF" + largo + "\r\n",
        QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10),
        largo + "\r\n\x80\x9F\xE9\r\n",
        "Ã©t\xC3\xA9\r\nxy",   // a first line of another width is re-read as UTF-8
        ate + "\r\n" + largo,  // CR LF split by the block's end
        ate + "\r" + largo,    // a CR alone at the block's end
        ate + "ab\r\n" + largo, // a line across the block's end
        ate + "\r\n",
        QByteArray(kBloco, 'z') + "\n\n" + largo,
    };
    for (const QByteArray& bytes : casos) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QStringList inteiro = LoadReturnLines(bytes);
        const QStringList lido = LoadReturnLines(buffer);
        ASSERT_EQ(lido, inteiro) << bytes.left(40).toStdString();
        for (qsizetype i = 0; i < lido.size(); ++i)
            EXPECT_EQ(lido[i].isNull(), inteiro[i].isNull()) << i;
    }
}

namespace {

// Decomposed text (an accent typed as a combining mark) goes to the code
// page as its composed letters; only what still has no byte becomes "?".
TEST(Cp1252, TextoDecompostoViraAsLetrasCompostas)
{
    const QString decomposto = QString::fromUtf8("JOSE\xCC\x81 CONCEIC\xCC\xA7" "A\xCC\x83O");   // E+´, C+¸, A+~
    const QString composto = QString::fromUtf8("JOSÉ CONCEIÇÃO");
    EXPECT_EQ(ToCp1252(decomposto), ToCp1252(composto));
    EXPECT_EQ(orlavo::Cp1252FieldText(decomposto), composto);
    EXPECT_EQ(orlavo::ViaCp1252(decomposto), composto);
    EXPECT_EQ(orlavo::WriteCp1252Lines({decomposto}), ToCp1252(composto) + "\r\n");
    EXPECT_EQ(orlavo::PlainCp1252(decomposto), QStringLiteral("JOSE CONCEICAO"));
    EXPECT_EQ(orlavo::TiraAcentos(decomposto), QStringLiteral("JOSE CONCEICAO"));
    // Long enough for the block path, mark right after an ASCII block.
    const QString longo = QString(32, u'A') + QString::fromUtf8("E\xCC\x81");
    EXPECT_EQ(ToCp1252(longo), QByteArray(32, 'A') + "\xC9");
    // A mark with no composed form in the code page: one "?" for the letter.
    const QString semForma = QString::fromUtf8("Z\xCC\xA7X");   // Z + cedilla
    EXPECT_EQ(orlavo::Cp1252FieldText(semForma), QStringLiteral("Z?X"));
    EXPECT_EQ(ToCp1252(semForma), QByteArray("Z?X"));
}

} // namespace
