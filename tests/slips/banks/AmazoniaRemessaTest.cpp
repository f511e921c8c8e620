// Banco da Amazônia CNAB 240 remittance: a file of three titles against its
// expected file, the fields the rules compute, the trailers' counts and the
// refusals (CNAB 400, values without a code, numbers that do not fit).
#include "AmazoniaComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

namespace orlavo::teste_amazonia {
namespace {

// Builds titles, writes them as a CNAB 240 remittance and checks the resulting lines by position.
// A file is two header lines, then segments P, Q and R for each title, then two trailer lines, so
// the first title's P line is at index 2 and its R line at index 4. One test compares a whole file
// with a stored one; the others change one or two settings and look at the fields that follow from
// them. Writing a remittance also alters its titles, which matters when the same component writes
// twice.
void Pagador(TDARoTitulo& t, TDARoPessoa pessoa, const char* documento, const char* nome)
{
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pessoa);
    s.SetCNPJCPF(QString::fromLatin1(documento));
    // The names hold accented letters in UTF-8. Read as Latin-1, each such letter would become two
    // characters and the name would no longer match the expected file.
    s.SetNomeSacado(QString::fromUtf8(nome));
    s.SetLogradouro(QStringLiteral("Rua das Flores"));
    s.SetNumero(QStringLiteral("100"));
    s.SetComplemento(QStringLiteral("Sala 2"));
    s.SetBairro(QStringLiteral("Centro"));
    s.SetCEP(QStringLiteral("66010-000"));
    s.SetCidade(QStringLiteral("Belém"));
    s.SetUF(QStringLiteral("PA"));
}

// Three titles: interest, fine and a short protest; a discount, a longer
// protest and a write-off command; carteira 001 without a digit.
void TresTitulos(BoletoAmazonia& b)
{
    TDARoTitulo& t1 = b.titulo(QStringLiteral("002"), QStringLiteral("123"), QStringLiteral("NF1001"),
                               Dia(2025, 3, 10), "150,00");
    Pagador(t1, pJuridica, "11.444.777/0001-61", "Mercearia São João Ltda");
    t1.SetValorMoraJuros(Reais("0,50"));
    t1.SetDataMoraJuros(Dia(2025, 3, 11));
    t1.SetPercentualMulta(Reais("2"));
    // Three days after the due date, which gives the short protest code 2 with 03 days.
    t1.SetDataProtesto(Dia(2025, 3, 13));

    TDARoTitulo& t2 = b.titulo(QStringLiteral("002"), QStringLiteral("124"), QStringLiteral("NF1002"),
                               Dia(2025, 3, 20), "1.234,56");
    Pagador(t2, pFisica, "529.982.247-25", "José da Silva");
    // RC is a species abbreviation; the remittance turns it into code 17.
    t2.SetEspecieDoc(QStringLiteral("RC"));
    t2.SetAceite(atSim);
    t2.SetValorDesconto(Reais("5,00"));
    t2.SetDataDesconto(Dia(2025, 3, 15));
    // Ten days after the due date, which gives protest code 1 with 10 days.
    t2.SetDataProtesto(Dia(2025, 3, 30));
    // The write-off command makes this title's movement code 02 instead of the 01 used for
    // registration.
    t2.OcorrenciaOriginal().SetTipo(toRemessaBaixar);

    TDARoTitulo& t3 = b.titulo(QStringLiteral("001"), QStringLiteral("765432"), QStringLiteral("NF1003"),
                               Dia(2025, 4, 1), "99,90");
    Pagador(t3, pJuridica, "11.444.777/0001-61", "Mercearia São João Ltda");
}

// The header's current date and time are the only fields that change from
// one run to the next.
QStringList SemDataHora(QStringList linhas)
{
    // String offsets start at 0 while layout positions start at 1, so offset 143 is position 144.
    // The 14 characters are eight of date and six of time. The filler has the same length, so the
    // later columns stay in place. The list must hold at least two lines.
    linhas[0].replace(143, 14, QString(14, u'#'));
    linhas[1].replace(191, 8, QString(8, u'#'));
    return linhas;
}

TEST(AmazoniaRemessa240, TresTitulosComoOArquivoEsperado)
{
    BoletoAmazonia b;
    TresTitulos(b);
    const QStringList linhas = b.remessa(7);
    const QStringList esperado = LinhasDoArquivo(QStringLiteral("amazonia/remessa240.txt"));
    // Two headers, three segments for each of three titles, and two trailers. The count is
    // asserted because the following steps index the lines directly.
    ASSERT_EQ(linhas.size(), 2 + 9 + 2);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 240);
    // The list is passed by value, so linhas keeps the real date for the checks at the end of the
    // test.
    const QStringList comparavel = SemDataHora(linhas);
    ASSERT_EQ(comparavel.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(comparavel[i], esperado[i]) << "linha " << i + 1;

    // The masked dates are checked here against today; the masked time is left unchecked.
    EXPECT_EQ(Pos(linhas[0], 144, 151), FormatDateDays(DateDays::today(), QStringLiteral("ddmmyyyy")));
    EXPECT_EQ(Pos(linhas[1], 192, 199), FormatDateDays(DateDays::today(), QStringLiteral("ddmmyyyy")));
}

TEST(AmazoniaRemessa240, NumeracaoDosSegmentosEContagensDosTrailers)
{
    struct Caso {
        int titulos;
        const char* lote;
        const char* arquivo;
    };
    // The batch count covers the segments plus the batch header and trailer: one title gives 3 + 2
    // = 5. The file count adds the file header and trailer: 3 + 4 = 7. Three titles give 9 + 2 =
    // 11 and 9 + 4 = 13.
    for (const Caso& c : {Caso{1, "000005", "000007"}, Caso{3, "000011", "000013"}}) {
        BoletoAmazonia b;
        for (int i = 0; i < c.titulos; ++i)
            b.titulo(QStringLiteral("002"), QString::number(10 + i), QString::number(i), Dia(2025, 3, 10), "10,00");
        const QStringList linhas = b.remessa();
        // The sequence number runs through the whole batch and does not restart at each title, so
        // the second title's P segment is 00004.
        for (int i = 0; i < 3 * c.titulos; ++i) {
            EXPECT_EQ(Pos(linhas[2 + i], 9, 13), QString::number(i + 1).rightJustified(5, u'0'));
            EXPECT_EQ(Pos(linhas[2 + i], 14, 14), QString(QStringLiteral("PQR").at(i % 3)));
        }
        EXPECT_EQ(Pos(linhas[linhas.size() - 2], 18, 23), QString::fromLatin1(c.lote));
        EXPECT_EQ(Pos(linhas.last(), 24, 29), QString::fromLatin1(c.arquivo));
        EXPECT_EQ(Pos(linhas.last(), 30, 35), QStringLiteral("      "));
    }
}

TEST(AmazoniaRemessa240, EspecieGravadaNoTituloComoCodigo)
{
    BoletoAmazonia b;
    TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    // Writing the file replaces the species held by the title with its code, so the title is
    // changed for its caller too.
    b.remessa();
    EXPECT_EQ(t.EspecieDoc(), QStringLiteral("02"));
    // A second remittance finds the code and writes it unchanged.
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[2], 107, 108), QStringLiteral("02"));
}

TEST(AmazoniaRemessa240, ProtestoEBaixa)
{
    struct Caso {
        int diasProtesto; // 0: no protest date
        const char* codigo;
        const char* dias;
        const char* baixa;
    };
    // A protest date decides both fields. With one, the write-off field is 2000; without one,
    // protest is code 3 with 00 days and the write-off field is 1000.
    for (const Caso& c : {Caso{3, "2", "03", "2"}, Caso{10, "1", "10", "2"}, Caso{0, "3", "00", "1"}}) {
        BoletoAmazonia b;
        TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10),
                                  "1,00");
        if (c.diasProtesto > 0)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.diasProtesto));
        const QString p = b.remessa()[2];
        EXPECT_EQ(Pos(p, 221, 221), QString::fromLatin1(c.codigo)) << c.diasProtesto;
        EXPECT_EQ(Pos(p, 222, 223), QString::fromLatin1(c.dias)) << c.diasProtesto;
        EXPECT_EQ(Pos(p, 224, 227), QString::fromLatin1(c.baixa) + QStringLiteral("000")) << c.diasProtesto;
    }

    // A write-off date after the due date: code 1 and its days.
    BoletoAmazonia b;
    TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    // From 10 March to 9 April is 30 days, hence 1030.
    t.SetDataBaixa(Dia(2025, 4, 9));
    EXPECT_EQ(Pos(b.remessa()[2], 224, 227), QStringLiteral("1030"));
    // With the interest-waiver command: code 3.
    t.OcorrenciaOriginal().SetTipo(toRemessaDispensarJuros);
    // The command shows as movement code 31 and changes the write-off code alone; the 30 days
    // stay.
    const QString p = b.remessa()[2];
    EXPECT_EQ(Pos(p, 16, 17), QStringLiteral("31"));
    EXPECT_EQ(Pos(p, 224, 227), QStringLiteral("3030"));
}

TEST(AmazoniaRemessa240, MultaNoSegmentoR)
{
    BoletoAmazonia b;
    TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    t.SetPercentualMulta(Reais("2"));
    // No date is given for the fine itself, so the R segment takes the date from which interest
    // runs.
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    const QString r = b.remessa()[4];
    EXPECT_EQ(Pos(r, 66, 66), QStringLiteral("2"));
    EXPECT_EQ(Pos(r, 67, 74), QStringLiteral("11032025"));
    // Two percent is written with two implied decimals in fifteen digits, so 2,00 becomes 200
    // after the zeros.
    EXPECT_EQ(Pos(r, 75, 89), QStringLiteral("000000000000200"));
}

TEST(AmazoniaRemessa240, NossoNumeroNumeradoPeloBanco)
{
    BoletoAmazonia b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.titulo(QStringLiteral("011"), QStringLiteral("0"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    const QString p = b.remessa()[2];
    // When the bank does the numbering, the field holds six zeros and then blanks, and is not
    // zero-filled to its full twenty characters.
    EXPECT_EQ(Pos(p, 38, 57), QStringLiteral("000000              "));
    EXPECT_EQ(Pos(p, 58, 58), QStringLiteral("1"));
    EXPECT_EQ(Pos(p, 61, 62), QStringLiteral("11"));
}

TEST(AmazoniaRemessa240, NossoNumeroQueNaoCabeERecusado)
{
    BoletoAmazonia b;
    b.titulo(QStringLiteral("002"), QStringLiteral("1234567890"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    // Ten digits fit the setter's width of 16, so creating the title succeeds. The field in the
    // file is narrower, and the error comes when the remittance is written.
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}

TEST(AmazoniaRemessa240, ValoresSemCodigoSaoRecusadosPeloNome)
{
    for (const char* valor : {"tbBancoPreEmite", "pOutras"}) {
        BoletoAmazonia b;
        b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
        if (QString::fromLatin1(valor) == u"pOutras")
            b.boleto.Cedente().SetTipoInscricao(pOutras);
        else
            b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
        // These refusals are of type EDARoBoleto and must contain the name of the enum value, so
        // that the caller can tell which setting to change.
        try {
            b.remessa();
            // ADD_FAILURE does not leave the test, so the second value is still tried after a
            // failure on the first.
            ADD_FAILURE() << "remessa gravada com " << valor;
        } catch (const EDARoBoleto& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(valor))) << e.message().toStdString();
        }
    }
}

TEST(AmazoniaRemessa400, RecusadaComOErroDoBanco)
{
    BoletoAmazonia b(QStringLiteral("1234"), c400);
    b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    try {
        // This refusal comes from the bank strategy as a plain Exception, unlike the EDARoBoleto
        // raised for values without a code, so callers must be ready for both types.
        b.remessa();
        FAIL() << "remessa CNAB 400 gravada";
    } catch (const EDARoBoleto&) {
        FAIL() << "erro do componente em vez do erro do banco";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CNAB 400 não implementado."));
    }
}

} // namespace
} // namespace orlavo::teste_amazonia
