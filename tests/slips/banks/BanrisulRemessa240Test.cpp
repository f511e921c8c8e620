// Banrisul CNAB 240 remittance: segment numbering and trailer counts, the
// optional segments, the protest and write-off codes and both generations.
#include "BanrisulComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The two titles differ on purpose: the fine on the first calls for a segment R, which the second
// does without.
void DoisTitulos(BoletoBanrisul& b)
{
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55");
}

} // namespace

TEST(BanrisulRemessa240, SegmentosNumeradosETrailers)
{
    BoletoBanrisul b(c240);
    DoisTitulos(b);
    const QStringList l = b.remessa(7);
    // Two headers, segments P, Q and R for the first title, P and Q for the second, and two
    // trailers make nine lines.
    ASSERT_EQ(l.size(), 9);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    const char* segmentos = "PQRPQ";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The sequence runs on across titles: the second title's P is number 4, not 1.
        EXPECT_EQ(Pos(l[2 + i], 9, 13), IntToStrZero(i + 1, 5));
        EXPECT_EQ(Pos(l[2 + i], 14, 14), QString(QChar::fromLatin1(segmentos[i])));
    }
    EXPECT_EQ(Pos(l[7], 1, 8), QStringLiteral("04100015"));
    // This 7 is the batch's record count, five segments plus its header and trailer; it only
    // happens to equal the remittance number passed above.
    EXPECT_EQ(Pos(l[7], 18, 23), QStringLiteral("000007"));
    EXPECT_EQ(Pos(l[7], 24, 29), QStringLiteral("000002"));
    // The total is in cents: 100,00 plus 50,55 gives 15055.
    EXPECT_EQ(Pos(l[7], 30, 46), QStringLiteral("00000000000015055"));
    EXPECT_EQ(Pos(l[8], 1, 8), QStringLiteral("04199999"));
    EXPECT_EQ(Pos(l[8], 24, 29), QStringLiteral("000009"));
    // Headers: bank name, remittance number, versions; earlier generation
    // right-aligns the assignor in the batch header.
    EXPECT_EQ(Pos(l[0], 103, 110), QStringLiteral("BANRISUL"));
    // Six digits of remittance number, then the file version 040.
    EXPECT_EQ(Pos(l[0], 158, 166), QStringLiteral("000007040"));
    EXPECT_EQ(Pos(l[1], 14, 16), QStringLiteral("020"));
    EXPECT_EQ(Pos(l[1], 74, 103), QStringLiteral("      TOVALDINE ALIMENTOS LTDA"));
    // Segment P: nosso número with its ASBACE digits; fine in segment R.
    EXPECT_EQ(Pos(l[2], 38, 47), QStringLiteral("0000012300"));
    // Code 2, the date 11032025 and fifteen digits with two decimals, so 200 stands for 2,00.
    EXPECT_EQ(Pos(l[4], 66, 89), QStringLiteral("211032025000000000000200"));
    // The counters start again for the next remittance.
    EXPECT_EQ(b.banrisul().QtdSegmentoR(), 0);
    // The same two titles give nine lines again, so nothing from the first remittance is added to
    // the second.
    EXPECT_EQ(b.remessa(8).size(), 9);
}

TEST(BanrisulRemessa240, ChavePixAcrescentaSegmentoY)
{
    BoletoBanrisul b(c240);
    b.boleto.Cedente().PIX().SetChave(QStringLiteral("financeiro@tovaldine.com.br"));
    DoisTitulos(b);
    const QStringList l = b.remessa();
    // Each title gains one segment Y after its others, two lines more than the nine without a key.
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(Pos(l[5], 14, 19), QStringLiteral("Y 0104"));
    EXPECT_EQ(Pos(l[5], 81, 81), QStringLiteral("5"));
    // The second title's Y closes the batch as segment 7, after P, Q, R, Y, P and Q.
    EXPECT_EQ(Pos(l[8], 9, 14), QStringLiteral("00007Y"));
    EXPECT_EQ(Pos(l[9], 18, 23), QStringLiteral("000009"));
    EXPECT_EQ(Pos(l[10], 24, 29), QStringLiteral("000011"));
}

TEST(BanrisulRemessa240, ProtestoEspecieEBaixa)
{
    struct Caso {
        int diasProtesto;
        const char* especie;
        const char* bloco;
        const char* codigoEspecie;
    };
    // The block is 1 plus two digits of days, so 12 days give 112, and 000 without a protest date.
    // The species ignores case, and an unknown one such as XYZ falls back to 02, while OUTROS has
    // its own 99.
    const Caso casos[] = {{5, "DM", "105", "02"}, {0, "dm", "000", "02"}, {0, "XYZ", "000", "02"},
                          {12, "NP", "112", "12"}, {0, "OUTROS", "000", "99"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        // A new component for each case keeps the protest date of one row out of the next.
        BoletoBanrisul b(c240);
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetEspecieDoc(QString::fromLatin1(c.especie));
        if (c.diasProtesto)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.diasProtesto));
        const QStringList l = b.remessa();
        EXPECT_EQ(Pos(l[2], 221, 223), QString::fromLatin1(c.bloco));
        EXPECT_EQ(Pos(l[2], 107, 108), QString::fromLatin1(c.codigoEspecie));
        // Without a write-off date the code and its days stay blank.
        EXPECT_EQ(Pos(l[2], 224, 227), QStringLiteral("    "));
    }
}

TEST(BanrisulRemessa240, CodigoDeBaixaERemessaRepetida)
{
    BoletoBanrisul b(c240);
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    b.remessa();
    // The blank of the first remittance is not kept: the title remits again.
    EXPECT_EQ(t.Instrucao2(), QString());
    // A blank set by the caller must be accepted just like an empty instruction.
    t.SetInstrucao2(QStringLiteral(" "));
    EXPECT_NO_THROW(b.remessa());

    t.SetDataBaixa(Dia(2025, 3, 25));
    t.SetInstrucao2(QString());
    const QStringList l = b.remessa();
    // Write-off code 1, then three digits of days: March 25 is 15 days after the due date, hence
    // 015.
    EXPECT_EQ(Pos(l[2], 224, 227), QStringLiteral("1015"));
    // Unlike the blank, the code the writer chose for a write-off stays in the title.
    EXPECT_EQ(t.Instrucao2(), QStringLiteral("1"));

    // The write-off date is still set, so an instruction already held is checked, and 7 is
    // refused.
    t.SetInstrucao2(QStringLiteral("7"));
    try {
        b.remessa();
        FAIL() << "código de baixa aceito";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
    }
}

TEST(BanrisulRemessa240, GeracaoNovaJurosEContrato)
{
    BoletoBanrisul b(c240);
    b.boleto.Banco().SetLayoutVersaoArquivo(103);
    b.boleto.Cedente().PIX().SetChave(QStringLiteral("chave"));
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetCodigoMora(QStringLiteral("1"));
    t.SetValorMoraJuros(Reais("0,33"));
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    TDARoDadosNFe& nfe = t.CriarNFeNaLista();
    nfe.SetNumNFe(QStringLiteral("1234"));
    nfe.SetValorNFe(Reais("10"));
    nfe.SetEmissaoNFe(Dia(2025, 2, 28));
    const QStringList l = b.remessa();
    // Four header and trailer lines leave four segments for the title, with the invoice's Y last
    // at index 5.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(Pos(l[1], 12, 13), QStringLiteral("  "));
    // Here the assignor's name is left-aligned, where the earlier generation puts the blanks in
    // front.
    EXPECT_EQ(Pos(l[1], 74, 103), QStringLiteral("TOVALDINE ALIMENTOS LTDA      "));
    EXPECT_EQ(Pos(l[2], 60, 62), QStringLiteral("12P"));
    // Code 1, the date 11032025 and fifteen digits in cents, 33 for 0,33 of interest.
    EXPECT_EQ(Pos(l[2], 118, 141), QStringLiteral("111032025000000000000033"));
    EXPECT_EQ(Pos(l[2], 230, 240), QStringLiteral("00008050761"));
    EXPECT_EQ(Pos(l[5], 14, 34), QStringLiteral("Y 0152" "1234           "));
    // Only one invoice was added, so the 82 columns after it hold filler: 15 blanks, then 67
    // zeros.
    EXPECT_EQ(Pos(l[5], 102, 183), QString(15, u' ') + QString(67, u'0'));

    // The title remitted well just above, so the refusal comes from the new interest pair, code 2
    // with a value of 100.
    t.SetCodigoMora(QStringLiteral("2"));
    t.SetValorMoraJuros(Reais("100"));
    EXPECT_THROW(b.remessa(), Exception);
}

TEST(BanrisulRemessa240, PagadorSemCodigoRecusado)
{
    BoletoBanrisul b(c240);
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    t.Sacado().SetPessoa(pOutras);
    try {
        b.remessa();
        FAIL() << "pagador sem código aceito";
    } catch (const Exception& e) {
        // The message must name the person type, so that the user can tell which value has no
        // code.
        EXPECT_TRUE(e.message().contains(QStringLiteral("pOutras"))) << e.what();
    }
}
