// The check the component records while it reads a return file: lines of the
// wrong width, amounts, dates and title numbers that are not numbers, and the
// file's trailer; the reading itself stays lenient.
#include "Retorno240Teste.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste240;

namespace {

// A small return file of four lines, header, segment T, segment U and trailer, whose values pass
// the checks. Tests damage a piece of it before calling ler(), as the lines are plain strings
// until then.
struct Arquivo {
    Boleto240 b;
    QStringList linhas;
    Arquivo()
    {
        // Linha::em() counts columns from 1, while QString::replace() counts from 0, so column 78
        // is index 77 in the tests below.
        Linha t = Boleto240::segmento(1, u'T', "06");
        t.em(46, "0000000123").em(59, "DOC1").em(74, "10032025").em(82, "000000000012345");
        Linha u = Boleto240::segmento(2, u'U', "06");
        // Column 78 holds the 123.00 paid, column 93 a second amount of 120.00, and column 138 two
        // ddmmyyyy dates back to back.
        u.em(78, "000000000012300").em(93, "000000000012000").em(138, "1703202518032025");
        // The six digits at column 24 of the trailer count all lines, header and trailer included.
        linhas = {b.header(), t.texto, u.texto, Linha().em(1, "00099999").em(24, "000004").texto};
    }
    // n is the line number from 1, as in the Linha field of a recorded damage, and must not exceed
    // linhas.size().
    QString& linha(int n) { return linhas[n - 1]; }
    void ler() { b.ler(linhas); }
    // Feeds raw bytes to the reader, so a test decides the line ends and what follows the last
    // line.
    void lerBytes(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        b.boleto.LerRetorno(&buffer);
    }
    const std::vector<TDARoDanoRetorno>& danos() const { return b.boleto.DanosRetorno(); }
};

TEST(ConferenciaRetorno, LeitorGenericoLeOValorPagoDoSegmentoU)
{
    Arquivo a;
    a.ler();
    ASSERT_EQ(a.b.boleto.ListadeBoletos().Count(), 1);
    const TDARoTitulo& t = a.b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t.ValorPago(), Currency::parseOr0("123"));
    // Both amounts come out as the 123 of column 78, not the 120 of column 93.
    EXPECT_EQ(t.ValorRecebido(), Currency::parseOr0("123"));
}

TEST(ConferenciaRetorno, ArquivoIntegroNaoRegistraNadaETemTrailerQueConfere)
{
    Arquivo a;
    a.ler();
    EXPECT_TRUE(a.danos().empty());
    const TDARoTrailerRetorno& tr = a.b.boleto.TrailerRetorno();
    EXPECT_TRUE(tr.Presente);
    EXPECT_EQ(tr.RegistrosInformados, 4);
    EXPECT_EQ(tr.RegistrosArquivo, 4);
    EXPECT_TRUE(tr.ContagemConfere());
}

TEST(ConferenciaRetorno, LinhaCurtaELetrasNoValorSaoRegistradasELeituraSegue)
{
    Arquivo a;
    a.linha(2).chop(1);
    // The replacement keeps all 15 columns, so this line is not also reported for its width.
    a.linha(3).replace(77, 15, "0000000001230AB");
    a.ler();
    // Lenient reading: the title is there, the bad amount reads as 0.
    ASSERT_EQ(a.b.boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(a.b.boleto.ListadeBoletos()[0].ValorPago(), Currency());
    ASSERT_EQ(a.danos().size(), 2u);
    EXPECT_EQ(a.danos()[0].Linha, 2);
    EXPECT_EQ(a.danos()[0].Campo, "tamanho");
    EXPECT_EQ(a.danos()[1].Linha, 3);
    EXPECT_EQ(a.danos()[1].Campo, QString::fromUtf8("posições 78 a 92"));
}

TEST(ConferenciaRetorno, DatasENossoNumeroComLetrasSaoRegistrados)
{
    struct Caso {
        int linha, de;
        const char* texto;
        const char* campo;
    };
    // A letter O stands in for a zero in the two dates. A date is reported by its columns, the
    // title number by the name NossoNumero.
    for (const Caso& c : {Caso{2, 74, "1O032025", "posições 74 a 81"}, Caso{3, 146, "18O32025", "posições 146 a 153"},
                          Caso{2, 46, "00000001X3", "NossoNumero"}}) {
        SCOPED_TRACE(c.campo);
        Arquivo a;
        a.linha(c.linha).replace(c.de - 1, int(strlen(c.texto)), QString::fromLatin1(c.texto));
        a.ler();
        ASSERT_EQ(a.danos().size(), 1u);
        EXPECT_EQ(a.danos()[0].Linha, c.linha);
        EXPECT_EQ(a.danos()[0].Campo, QString::fromUtf8(c.campo));
    }
}

TEST(ConferenciaRetorno, CampoEmBrancoEstaVazioNaoDanificado)
{
    Arquivo a;
    // Thirty characters from index 77 blank both amounts, columns 78 to 107.
    a.linha(3).replace(77, 30, QString(30, u' '));
    a.linha(3).replace(145, 8, QString(8, u' '));
    a.ler();
    EXPECT_TRUE(a.danos().empty());
}

TEST(ConferenciaRetorno, LinhasVaziasNoFimECtrlZSaoIgnoradas)
{
    Arquivo a;
    QByteArray bytes = WriteCp1252Lines(a.linhas);
    bytes += "\r\n\r\n\x1A";
    a.lerBytes(bytes);
    EXPECT_TRUE(a.danos().empty());
    EXPECT_TRUE(a.b.boleto.TrailerRetorno().ContagemConfere());

    Arquivo semQuebra;
    QByteArray colado = WriteCp1252Lines(semQuebra.linhas);
    // Removing the final line break puts Ctrl-Z directly behind the trailer, which is then one
    // byte longer and must still be recognised.
    colado.chop(2);
    colado += '\x1A';
    semQuebra.lerBytes(colado);
    EXPECT_TRUE(semQuebra.danos().empty());
    EXPECT_TRUE(semQuebra.b.boleto.TrailerRetorno().Presente);
}

TEST(ConferenciaRetorno, SemTrailerOuComContagemDiferente)
{
    Arquivo a;
    a.linhas.removeLast();
    a.ler();
    EXPECT_FALSE(a.b.boleto.TrailerRetorno().Presente);

    Arquivo b;
    // Nine records are announced and four lines exist, so the trailer is present but its count
    // does not match.
    b.linha(4).replace(23, 6, "000009");
    b.ler();
    EXPECT_TRUE(b.b.boleto.TrailerRetorno().Presente);
    EXPECT_EQ(b.b.boleto.TrailerRetorno().RegistrosInformados, 9);
    EXPECT_FALSE(b.b.boleto.TrailerRetorno().ContagemConfere());
}

TEST(ConferenciaRetorno, UmaNovaLeituraComecaSemOsDanosDaAnterior)
{
    Arquivo a;
    a.linha(2).chop(1);
    a.ler();
    EXPECT_FALSE(a.danos().empty());
    Arquivo b;
    // The same component reads again, now with undamaged lines, so leftovers of the first reading
    // would show.
    a.linhas = b.linhas;
    a.ler();
    EXPECT_TRUE(a.danos().empty());
}

} // namespace

// Lines of one record are checked against the shape of the line before
// them: a field blank on one line and blank next to digits on the next, or
// a date that no longer exists after one that did, is still registered; a
// field back to blanks or digits is not.
TEST(ConferenciaRetorno, LinhaQueMudaDaFormaDaAnteriorAindaEConferida)
{
    const char* const brancos = "               ";
    struct Titulo {
        const char* valor93;
        const char* datas138;
    };
    const Titulo titulos[] = {
        {brancos, "1703202518032025"},
        {brancos, "1703202518032025"},
        {"0000 0000012000", "1703202518032025"},   // line 7
        {brancos, "3203202518032025"},              // line 9
        {"000000000012000", "1703202518032025"},
        {brancos, "1703202518032025"},
    };
    Arquivo a;
    a.linhas = {a.b.header()};
    int seq = 0;
    for (const Titulo& t : titulos) {
        Linha lt = Boleto240::segmento(++seq, u'T', "06");
        lt.em(46, "0000000123").em(59, "DOC1").em(74, "10032025").em(82, "000000000012345");
        Linha lu = Boleto240::segmento(++seq, u'U', "06");
        lu.em(78, "000000000012300").em(93, QString::fromLatin1(t.valor93)).em(138, QString::fromLatin1(t.datas138));
        a.linhas << lt.texto << lu.texto;
    }
    // Thirteen lines exist here, so the trailer announces 000014, counting itself.
    a.linhas << Linha().em(1, "00099999").em(24, QStringLiteral("%1").arg(a.linhas.size() + 1, 6, 10, QLatin1Char('0'))).texto;
    a.ler();
    // Row 3 also returns to blanks at column 93 and is not reported for that, just for its day 32.
    ASSERT_EQ(a.danos().size(), 2u);
    EXPECT_EQ(a.danos()[0].Linha, 7);
    EXPECT_EQ(a.danos()[0].Campo, QString::fromUtf8("posições 93 a 107"));
    EXPECT_EQ(a.danos()[1].Linha, 9);
    EXPECT_EQ(a.danos()[1].Campo, QString::fromUtf8("posições 138 a 145"));
}
