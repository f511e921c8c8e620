// The DANFE: reading the invoice XML, the Code 128C bar code of the access
// key and the PDF pages, read back with pdftotext.
#include "platform/danfe/Code128C.h"
#include "platform/danfe/Danfe.h"
#include "platform/danfe/NFeDanfe.h"
#include "support/LayoutImpressao.h"
#include "support/NFeTeste.h"
#include "support/QtTestApp.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace orlavo;
using namespace orlavo::danfe;
using namespace orlavo::teste_danfe;

namespace {

// The published Code 128 patterns, "1" a bar module and "0" a space module,
// symbols 0 to 105 and the stop.
const char* const kPadroes[107] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",
    "11110101110", "11010000100", "11010010000", "11010011100", "1100011101011",
};

// Reads a Code 128C module string back to its digits, checking the start,
// the check symbol and the stop; empty on any fault.
QString DecodificarCode128C(const QString& modulos)
{
    // The string is read left to right in three steps: split it into symbol values, check the
    // frame and the check symbol, then turn the data symbols back into digits. The table above is
    // independent of the encoder, so agreement between the two means something.
    std::vector<int> s;
    int pos = 0;
    while (pos < modulos.size()) {
        int achado = -1;
        // Symbols 0 to 105 are 11 modules long and the stop is 13, so each candidate is compared
        // over its own length. Near the end of the string mid() returns fewer characters, which
        // then match nothing.
        for (int v = 0; v < 107 && achado < 0; ++v)
            if (modulos.mid(pos, static_cast<int>(strlen(kPadroes[v]))) == QLatin1String(kPadroes[v])) achado = v;
        // Modules that begin no known pattern make the whole reading fail. Every pattern begins
        // with a bar, so a blank margin left inside the string would end here too.
        if (achado < 0) return {};
        s.push_back(achado);
        pos += static_cast<int>(strlen(kPadroes[achado]));
    }
    // Start, check symbol and stop are the least a code can have. This test also keeps the
    // s.size() - 2 below from wrapping around.
    if (s.size() < 3 || s.front() != 105 || s.back() != 106) return {};
    // The start value counts once and each data symbol is multiplied by its position, the first by
    // 1. The bound i + 2 < s.size() leaves out the last two entries, the check symbol and the
    // stop.
    int soma = 105;
    for (size_t i = 1; i + 2 < s.size(); ++i) soma += s[i] * static_cast<int>(i);
    if (soma % 103 != s[s.size() - 2]) return {};
    QString d;
    // One symbol stands for two digits, so a value below 10 needs its leading zero back: 5 becomes
    // "05". Without it the key would come out short.
    for (size_t i = 1; i + 2 < s.size(); ++i) d += QString::number(s[i]).rightJustified(2, u'0');
    return d;
}

// Runs the external pdftotext with -layout, which keeps columns side by side as on the page, and
// takes the text from standard output ("-"). If the program does not start, the result is empty
// and the callers' checks for expected text fail. Page ends stay in the text as form feeds, which
// the tests count to get the number of pages.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture for the tests that write a PDF: Gerar draws an invoice into the test's own temporary
// directory and hands back the text read from the file.
class DanfeTeste : public ::testing::Test {
protected:
    // Qt needs an application object before fonts can be used, so it has to exist before a test
    // draws a page.
    void SetUp() override { test::qtApp(); }
    QString Gerar(const NFe& n, const OpcoesDanfe& o)
    {
        const QString arquivo = dir_.filePath(QStringLiteral("danfe.pdf"));
        QString erro;
        // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return
        // void. After a failed write the function therefore goes on to read the file.
        EXPECT_TRUE(GravarPdfDanfe(n, o, arquivo, &erro)) << erro.toStdString();
        return TextoPdf(arquivo);
    }
    // Each test gets a new fixture and so a new directory, removed with its contents at the end;
    // the fixed file names do not collide between tests.
    QTemporaryDir dir_;
};

} // namespace

TEST(Code128C, SimbolosDaChaveSaoOsParesDeDigitosComInicioVerificadorEParada)
{
    // "12345678": start C, 12, 34, 56, 78, (105 + 12 + 68 + 168 + 312) mod 103 = 47, stop.
    EXPECT_EQ(SimbolosCode128C(QStringLiteral("12345678")), (std::vector<int>{105, 12, 34, 56, 78, 47, 106}));
    // Set C encodes digits in pairs, so an odd count, a character that is not a digit and an empty
    // text all yield no symbols instead of a partial code.
    EXPECT_TRUE(SimbolosCode128C(QStringLiteral("123")).empty());
    EXPECT_TRUE(SimbolosCode128C(QStringLiteral("12a4")).empty());
    EXPECT_TRUE(SimbolosCode128C(QString()).empty());
}

TEST(Code128C, PadroesDoCodificadorConferemComATabelaPublicada)
{
    // LargurasSimbolo gives element widths as digits, bar first and then alternating with spaces.
    // Each width is expanded to that many modules: "212222" becomes 11 0 11 00 11 00, the pattern
    // 11011001100 of symbol 0. The loop includes 106, the stop.
    for (int v = 0; v <= 106; ++v) {
        const QString w = LargurasSimbolo(v);
        QString m;
        for (int i = 0; i < w.size(); ++i) m += QString(w[i].unicode() - u'0', i % 2 == 0 ? u'1' : u'0');
        EXPECT_EQ(m, QLatin1String(kPadroes[v])) << "symbol " << v;
    }
}

TEST(Code128C, BarrasDaChaveDecodificamDeVoltaParaAChave)
{
    const QString chave = ChaveTeste();
    // The 44 digits make 22 pairs; with start, check symbol and stop that is 25 symbols, or 24 x
    // 11 + 13 = 277 modules. An odd length could not be encoded at all.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(DecodificarCode128C(ModulosCode128C(chave)), chave);
}

TEST(LeituraNFe, LeEmitenteDestinatarioItensTotaisTransporteCobrancaEInformacoes)
{
    QString erro;
    const auto notas = LerNFe(NFeXml(3), &erro);
    ASSERT_EQ(notas.size(), 1u) << erro.toStdString();
    const NFe& n = notas[0];
    EXPECT_EQ(n.chave, ChaveTeste());
    // The invoice number fills nine digits of the key from index 25, padded with zeros, while the
    // numero field read below has no padding.
    EXPECT_EQ(n.chave.mid(25, 9), QStringLiteral("000000123"));
    EXPECT_EQ(n.numero, "123");
    EXPECT_EQ(n.crt, "3");
    EXPECT_EQ(n.protocolo, "135260000012345");
    EXPECT_EQ(n.emitente.nome, "TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(n.destinatario.endereco.municipio, "CAMPINAS");
    ASSERT_EQ(n.itens.size(), 3u);
    EXPECT_EQ(n.itens[2].codigo, "P003");
    // Item 3 is three units at 2,50, so 7,50, given here as 750 cents.
    EXPECT_EQ(n.itens[2].valorTotal, Currency::fromCents(750));
    EXPECT_EQ(n.itens[2].cst, "000");
    // Three items at these prices add up to 15,00, yet the total expected is 4605,00: the reader
    // takes the total from the XML's own field and does not add up the items.
    EXPECT_EQ(n.totais.valorNota, Currency::fromCents(460500));
    EXPECT_EQ(n.transporte.transportadora.nome, "TRANSPORTES RAPIDOS");
    ASSERT_EQ(n.duplicatas.size(), 2u);
    EXPECT_EQ(n.duplicatas[1].vencimento, QDate(2027, 2, 2));
    EXPECT_EQ(n.informacoesComplementares, "PEDIDO 3001 - ENTREGA NA PORTARIA");
}

TEST(LeituraNFe, ChaveDoProtocoloQuandoOIdNaoTraz)
{
    QByteArray xml = NFeXml(1);
    // Once the attribute is removed, the reader has to get the key from another place in the XML.
    xml.replace("Id=\"NFe" + ChaveTeste().toUtf8() + "\"", "");
    const auto notas = LerNFe(xml);
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].chave, ChaveTeste());
}

TEST(LeituraNFe, XmlMalFormadoOuAlheioNaoDaNota)
{
    QString erro;
    // Two kinds of empty result are told apart here. XML that breaks off gives no invoice and an
    // error text; well-formed XML without an invoice gives none and no error. Because erro still
    // holds the first message when the second call starts, the last check also shows that LerNFe
    // clears it.
    EXPECT_TRUE(LerNFe("<nfeProc><NFe><infNFe>", &erro).empty());
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(LerNFe("<?xml version=\"1.0\"?><pedido><numero>1</numero></pedido>", &erro).empty());
    EXPECT_TRUE(erro.isEmpty());
}

TEST(LeituraNFe, DuasNotasNumSoArquivo)
{
    // An XML declaration may stand only at the very start of a document, so the copies put inside
    // <lote> must come without one, which the last argument arranges. Both carry the same key and
    // still count as two invoices.
    const QByteArray um = NFeXml(1, "3", false, ChaveTeste(), false);
    EXPECT_EQ(LerNFe("<lote>" + um + um + "</lote>").size(), 2u);
}

TEST_F(DanfeTeste, PadraoComSessentaItensEmVariasFolhas)
{
    const NFe n = LerNFe(NFeXml(60)).at(0);
    OpcoesDanfe o;
    // With a single page the sheet numbering and the carrying over of items would go untested, so
    // the test stops here if the sample fits on one.
    ASSERT_GT(PaginasDanfe(n, o), 1);
    const QString t = Gerar(n, o);
    // The key is expected in groups of four. The literal holds 43 digits and the last one is taken
    // from ChaveTeste.
    EXPECT_TRUE(t.contains(QStringLiteral("3526 1211 2223 3300 0181 5500 1000 0001 2310 0000 123") +
                           ChaveTeste().right(1)))
        << t.left(3000).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DANFE")));
    EXPECT_TRUE(t.contains(QStringLiteral("000.000.123")));
    // Item i is i units at 2,50, so the products come to 2,50 x (1 + ... + 60) = 2,50 x 1830 =
    // 4.575,00. The freight of 30,00 brings the invoice to 4.605,00, and each of two equal
    // installments is 2.302,50.
    EXPECT_TRUE(t.contains(QStringLiteral("4.575,00")));   // products
    EXPECT_TRUE(t.contains(QStringLiteral("4.605,00")));   // invoice total
    EXPECT_TRUE(t.contains(QStringLiteral("823,50")));     // ICMS
    EXPECT_TRUE(t.contains(QStringLiteral("2.302,50")));   // installment
    EXPECT_TRUE(t.contains(QStringLiteral("TRANSPORTES RAPIDOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("PEDIDO 3001 - ENTREGA NA PORTARIA")));
    // The first item, the last and some between them, so that rows lost at a page break or at the
    // end of the table show up.
    for (int i : {1, 17, 30, 59, 60}) {
        const QString item = QStringLiteral("PRODUTO ") + QString::number(i).rightJustified(3, u'0');
        EXPECT_TRUE(t.contains(item)) << item.toStdString();
    }
    // Item 17: 17 x 2,50.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("P017 +PRODUTO 017 .*42,50"))));
    const QString folhas = QString::number(PaginasDanfe(n, o));
    EXPECT_TRUE(t.contains(QStringLiteral("FOLHA 1/") + folhas));
    EXPECT_TRUE(t.contains(QStringLiteral("FOLHA ") + folhas + u'/' + folhas));
    // pdftotext closes each page with a form feed, so their count is the real number of pages in
    // the file, compared with the number PaginasDanfe computes.
    EXPECT_EQ(t.count(u'\f'), PaginasDanfe(n, o));
    EXPECT_FALSE(t.contains(QStringLiteral("VALOR DO IBS")));
}

TEST_F(DanfeTeste, ReformaTributariaMostraIbsCbsECodigos)
{
    const NFe n = LerNFe(NFeXml(60, "3", true)).at(0);
    OpcoesDanfe o;
    o.layout = TLayoutDanfe::ldReformaTributaria;
    o.imprimirCodigoProduto = true;
    const QString t = Gerar(n, o);
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR DO IBS")));
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR DA CBS")));
    // Against products of 4.575,00, 45,75 is 1 % and 411,75 is 9 %; their sum, 457,50, is looked
    // for below.
    EXPECT_TRUE(t.contains(QStringLiteral("45,75")));
    EXPECT_TRUE(t.contains(QStringLiteral("411,75")));
    EXPECT_TRUE(t.contains(QStringLiteral("457,50")));   // IBS + CBS
    EXPECT_TRUE(t.contains(QStringLiteral("4.605,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("P060")));
    EXPECT_TRUE(t.contains(QStringLiteral("PRODUTO 060")));
    EXPECT_TRUE(t.contains(QStringLiteral("3526 1211 2223 3300 0181")));
}

namespace {

// The PDF's text in drawing order, every run of blanks and line breaks made one blank.
QString TextoCorrido(const QString& pdf)
{
    // With -raw the text keeps the order in which it was drawn, so the wrapped lines of one cell
    // follow each other instead of mixing with neighbouring columns. simplified() also turns form
    // feeds into blanks, so pages cannot be counted in this text; TextoPdf serves for that.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

QByteArray Trocar(QByteArray xml, const QByteArray& de, const QByteArray& para)
{
    // QByteArray::replace does nothing when the text is not found, and a test would then run on
    // the unchanged sample. This check makes that visible. Where the text occurs more than once,
    // each occurrence is replaced. The caller's array stays as it was, since xml is a copy.
    EXPECT_TRUE(xml.contains(de)) << de.constData();
    return xml.replace(de, para);
}

} // namespace

// The layout writes numbers with a '.' before the decimals: a weight of
// 11.000 is eleven kilograms, a quantity of 2.500 two and a half.
TEST_F(DanfeTeste, NumerosDoXmlLidosComoOLayoutOsEscreve_MendedFault)
{
    QByteArray xml = NFeXml(1);
    xml = Trocar(xml, "<pesoB>130.250</pesoB>", "<pesoB>11.000</pesoB>");
    xml = Trocar(xml, "<qCom>1.0000</qCom>", "<qCom>2.500</qCom>");
    xml = Trocar(xml, "<vUnCom>2.5000000000</vUnCom>", "<vUnCom>1.250</vUnCom>");
    QString erro;
    const auto notas = LerNFe(xml, &erro);
    ASSERT_EQ(notas.size(), 1u) << erro.toStdString();
    EXPECT_EQ(notas[0].transporte.pesoBruto, Currency::fromUnits(11));
    // The raw value counts ten-thousandths: 2.500 is 25000 and, on the next line, 1.250 is 12500.
    // Reading the '.' as a thousands separator would give 2500 units instead.
    EXPECT_EQ(notas[0].itens[0].quantidade, Currency::fromRaw(25000));
    EXPECT_EQ(notas[0].itens[0].valorUnitario, Currency::fromRaw(12500));
    const QString arquivo = dir_.filePath(QStringLiteral("numeros.pdf"));
    ASSERT_TRUE(GravarPdfDanfe(notas[0], OpcoesDanfe{}, arquivo, &erro)) << erro.toStdString();
    const QString t = TextoCorrido(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("PESO BRUTO 11,000"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("11.000,000")));
    // The blanks around the number keep it from matching the tail of a longer one, such as
    // 12,5000.
    EXPECT_TRUE(t.contains(QStringLiteral(" 2,5000 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" 1,2500 "))) << t.toStdString();
}

TEST(LeituraNFe, NumeroForaDoFormatoDoLayoutEErroEAusenteEZero_MendedFault)
{
    // Each case spoils one number: a decimal comma, a thousands separator, an element present but
    // empty, and a currency sign. The empty element counts as an error, unlike the missing one
    // tested after the loop.
    const struct {
        const char *de, *para;
    } casos[] = {
        {"<pesoB>130.250</pesoB>", "<pesoB>1,5</pesoB>"},
        {"<vNF>4605.00</vNF>", "<vNF>4.605,00</vNF>"},
        {"<qCom>1.0000</qCom>", "<qCom></qCom>"},
        {"<vFrete>30.00</vFrete>", "<vFrete>R$ 30.00</vFrete>"},
    };
    for (const auto& c : casos) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check of
        // the next.
        QString erro;
        EXPECT_TRUE(LerNFe(Trocar(NFeXml(1), c.de, c.para), &erro).empty()) << c.para;
        EXPECT_FALSE(erro.isEmpty()) << c.para;
    }
    // An optional number that is absent is 0.
    QString erro;
    const auto notas = LerNFe(Trocar(NFeXml(1), "<vSeg>0.00</vSeg>", ""), &erro);
    ASSERT_EQ(notas.size(), 1u) << erro.toStdString();
    EXPECT_TRUE(notas[0].totais.valorSeguro.isZero());
}

// A document type declaration refuses the file before any entity is
// expanded: one entity referenced ten thousand times costs nothing.
TEST(LeituraNFe, DoctypeRecusadoAntesDeExpandirEntidades_MendedFault)
{
    // Expanded, the ten thousand references to a 500-character entity would make five million
    // characters.
    QByteArray refs;
    for (int i = 0; i < 10000; ++i) refs += "&e;";
    QByteArray xml = NFeXml(1);
    // The declaration has to come first in the document, so the DOCTYPE is inserted right behind
    // it.
    xml.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE nfeProc [<!ENTITY e \"" + QByteArray(500, 'x') +
                    "\">]>");
    xml = Trocar(xml, "PEDIDO 3001 - ENTREGA NA PORTARIA", refs);
    QString erro;
    EXPECT_TRUE(LerNFe(xml, &erro).empty());
    // The exact message matters: an undefined entity or broken XML would also give an empty
    // result, but for another reason.
    EXPECT_EQ(erro, QStringLiteral("O XML da NF-e contém uma declaração DOCTYPE e não foi lido."));
    // An external one the same way, never fetched.
    erro.clear();
    // The invoice comes without its XML declaration here because the DOCTYPE is put in front of
    // it. The address points at the local machine.
    EXPECT_TRUE(LerNFe("<!DOCTYPE NFe SYSTEM \"http://127.0.0.1:1/nfe.dtd\">" + NFeXml(1, "3", false, ChaveTeste(), false),
                       &erro)
                    .empty());
    EXPECT_EQ(erro, QStringLiteral("O XML da NF-e contém uma declaração DOCTYPE e não foi lido."));
}

// What the XML says is printed whole: a long description wraps over its
// row, the complementary information goes on over continuation pages, and
// the largest amounts of the layout are not cut.
TEST_F(DanfeTeste, DescricaoLongaInformacoesExtensasEValoresMaximosImpressosInteiros_MendedFault)
{
    QString descricao;
    // Each word with its blank takes 10 characters, "PALAVRA01 ", so twelve words fill 120 and
    // trimming the last blank leaves 119. The numbers make a lost or swapped word detectable.
    for (int i = 1; descricao.size() < 120; ++i) descricao += QStringLiteral("PALAVRA%1 ").arg(i, 2, 10, QLatin1Char('0'));
    descricao = descricao.left(120).trimmed();
    ASSERT_GE(descricao.size(), 119);
    QString informacoes;
    for (int i = 1; informacoes.size() < 5000; ++i) informacoes += QStringLiteral("INF%1 ").arg(i, 4, 10, QLatin1Char('0'));
    informacoes = informacoes.left(5000).trimmed();
    // Each word with its blank takes 8 characters, so 5000 hold exactly 625 words. The number is
    // read back from the last word, "INF0625", instead of being assumed, and bounds the loop that
    // looks for the words.
    const int ultimaInformacao = informacoes.section(u' ', -1).mid(3).toInt();

    QByteArray xml = NFeXml(3);
    xml = Trocar(xml, "<xProd>PRODUTO 002</xProd>", "<xProd>" + descricao.toUtf8() + "</xProd>");
    xml = Trocar(xml, "PEDIDO 3001 - ENTREGA NA PORTARIA", informacoes.toUtf8());
    // 5.00 is the amount of item 2, two units at 2,50, so the long description and the largest
    // amount meet in the same row.
    xml = Trocar(xml, "<vProd>5.00</vProd>", "<vProd>9999999999999.99</vProd>");
    xml = Trocar(xml, "<vNF>4605.00</vNF>", "<vNF>9999999999999.99</vNF>");
    QString erro;
    const auto notas = LerNFe(xml, &erro);
    ASSERT_EQ(notas.size(), 1u) << erro.toStdString();
    const NFe& n = notas[0];
    OpcoesDanfe o;
    const int folhas = PaginasDanfe(n, o);
    EXPECT_GE(folhas, 2);   // the items fit on the first page, the information does not
    const QString arquivo = dir_.filePath(QStringLiteral("inteiro.pdf"));
    ASSERT_TRUE(GravarPdfDanfe(n, o, arquivo, &erro)) << erro.toStdString();
    const QString corrido = TextoCorrido(arquivo);

    // Every word of the description, in order, on the lines of its row.
    QString semBrancos = corrido;
    // Wrapping puts a blank wherever a line ends, so blanks are removed from both sides and the
    // comparison does not depend on where the lines break. remove() changes its string in place,
    // hence the copy of descricao.
    semBrancos.remove(u' ');
    EXPECT_TRUE(semBrancos.contains(QString(descricao).remove(u' '))) << corrido.left(4000).toStdString();
    EXPECT_FALSE(corrido.contains(QChar(0x2026)));   // nothing elided
    // Every word of the complementary information, and its continuation.
    for (int i = 1; i <= ultimaInformacao; ++i) {
        const QString palavra = QStringLiteral("INF%1").arg(i, 4, 10, QLatin1Char('0'));
        // Stops at the first missing word; one lost page would otherwise report hundreds of them.
        ASSERT_TRUE(corrido.contains(palavra)) << palavra.toStdString();
    }
    EXPECT_TRUE(corrido.contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES (continuação)")));
    // The largest amount in the item row and in the totals.
    EXPECT_GE(corrido.count(QStringLiteral("9.999.999.999.999,99")), 2) << corrido.toStdString();
    // Read a second time with TextoPdf because the page count below needs the form feeds.
    const QString layout = TextoPdf(arquivo);
    EXPECT_TRUE(layout.contains(QStringLiteral("FOLHA %1/%1").arg(folhas)));
    EXPECT_EQ(layout.count(u'\f'), folhas);
}

// Items with long descriptions take taller rows; the pages follow them.
TEST_F(DanfeTeste, DescricoesLongasEmMuitosItensEmpurramAsLinhasParaAsFolhasSeguintes)
{
    QByteArray xml = NFeXml(60);
    for (int i = 1; i <= 60; ++i) {
        const QByteArray nome = "PRODUTO " + QByteArray::number(i).rightJustified(3, '0');
        // Each description grows to 98 or 99 characters and ends in a numbered FIM mark. Finding
        // the mark shows that the last wrapped line of the row was printed, not just its
        // beginning.
        xml = Trocar(xml, "<xProd>" + nome + "</xProd>",
                     "<xProd>" + nome + " " + QByteArray(40, 'A') + " " + QByteArray(40, 'B') + " FIM" +
                         QByteArray::number(i) + "</xProd>");
    }
    const NFe n = LerNFe(xml).at(0);
    OpcoesDanfe o;
    const NFe curto = LerNFe(NFeXml(60)).at(0);
    // The same sixty items with short names serve as the measure: taller rows must leave fewer
    // items on the first page and need more pages in all.
    EXPECT_LT(ItensPrimeiraPagina(n, o), ItensPrimeiraPagina(curto, o));
    EXPECT_GT(PaginasDanfe(n, o), PaginasDanfe(curto, o));
    const QString t = Gerar(n, o);
    for (int i = 1; i <= 60; ++i) EXPECT_TRUE(t.contains(QStringLiteral("FIM%1").arg(i))) << i;
    EXPECT_TRUE(t.contains(QStringLiteral("FOLHA %1/%1").arg(PaginasDanfe(n, o))));
}

// The DANFE's layout with the longest names, addresses, descriptions and
// amounts: every text inside its box, no two texts over each other.
TEST_F(DanfeTeste, LayoutComValoresMaisLongosSemSobreposicaoNemTextoForaDaCaixa)
{
    // Fills the text with W, one of the widest letters, and cuts it to exactly n characters, so
    // the field is tested at its full length and near its greatest width.
    const auto largo = [](const QByteArray& inicio, int n) { return (inicio + QByteArray(n, 'W')).left(n); };
    QByteArray xml = NFeXml(4);
    xml = Trocar(xml, "<xNome>TOVALDINE ALIMENTOS LTDA</xNome>", "<xNome>" + largo("TOVALDINE ", 60) + "</xNome>");
    xml = Trocar(xml, "<xNome>MERCADO BOA VISTA LTDA</xNome>", "<xNome>" + largo("MERCADO ", 60) + "</xNome>");
    xml = Trocar(xml, "<xLgr>AVENIDA BRASIL</xLgr>", "<xLgr>" + largo("AVENIDA ", 60) + "</xLgr>");
    xml = Trocar(xml, "<xBairro>JARDIM</xBairro>", "<xBairro>" + largo("JARDIM ", 60) + "</xBairro>");
    xml = Trocar(xml, "<xMun>CAMPINAS</xMun>", "<xMun>" + largo("CAMPINAS ", 60) + "</xMun>");
    xml = Trocar(xml, "<xNome>TRANSPORTES RAPIDOS</xNome>", "<xNome>" + largo("TRANSPORTES ", 60) + "</xNome>");
    xml = Trocar(xml, "<xEnder>RUA DO PORTO 5</xEnder>", "<xEnder>" + largo("RUA ", 60) + "</xEnder>");
    xml = Trocar(xml, "<natOp>VENDA DE MERCADORIA</natOp>", "<natOp>" + largo("VENDA ", 60) + "</natOp>");
    xml = Trocar(xml, "<xProd>PRODUTO 002</xProd>", "<xProd>" + largo("PRODUTO ", 120) + "</xProd>");
    xml = Trocar(xml, "<vProd>5.00</vProd>", "<vProd>9999999999999.99</vProd>");
    xml = Trocar(xml, "<vNF>4605.00</vNF>", "<vNF>9999999999999.99</vNF>");
    QString erro;
    const auto notas = LerNFe(xml, &erro);
    ASSERT_EQ(notas.size(), 1u) << erro.toStdString();
    // Has to exist before the PDF is drawn, since it gathers the texts during the drawing. The
    // layout check works on these texts and not on the file.
    ui::ColetaTextos coleta;
    ASSERT_TRUE(GravarPdfDanfe(notas[0], OpcoesDanfe{}, dir_.filePath(QStringLiteral("longo.pdf")), &erro))
        << erro.toStdString();
    // An empty collection would let the loop below pass without checking anything.
    ASSERT_FALSE(coleta.textos.empty());
    for (const auto& f : test::FalhasLayout(coleta.textos)) ADD_FAILURE() << f;
}
