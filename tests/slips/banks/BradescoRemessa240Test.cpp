// Bradesco CNAB 240 remittance: the generic headers with the bank's values,
// segments P, Q and R of each title, their numbering in the batch and the
// counts of the trailers.
#include "BradescoComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::teste_bradesco;

namespace {

struct Boleto240 : BoletoBradesco {
    Boleto240() : BoletoBradesco(c240) {}
};

// The lines of segment `segmento` ("P", "Q", "R") in file order.
QStringList Segmentos(const QStringList& linhas, const char* segmento)
{
    QStringList r;
    // Column 8 must be "3", a detail record, before column 14 is read as a segment letter, since
    // in the batch header that column begins the layout version. Lines of another length are
    // skipped, and no match gives an empty list.
    for (const QString& l : linhas)
        if (l.size() == 240 && Pos(l, 8, 8) == "3" && Pos(l, 14, 14) == segmento)
            r << l;
    return r;
}

TEST(BradescoRemessa240, CabecalhosComDadosDoBanco)
{
    Boleto240 b;
    b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    const QStringList linhas = b.remessa();
    // Stops the test here if the headers are absent, because the lines below index the list
    // directly.
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(Pos(linhas[0], 1, 3), "237");
    EXPECT_EQ(Pos(linhas[0], 103, 132).trimmed(), "BRADESCO");
    EXPECT_EQ(Pos(linhas[0], 164, 166), "084");
    EXPECT_EQ(Pos(linhas[0], 167, 171), "06250");
    EXPECT_EQ(Pos(linhas[1], 14, 16), "042");
}

TEST(BradescoRemessa240, NumeracaoDosSegmentosEContagens)
{
    Boleto240 b;
    b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    // Only the second title has a fine, so it alone gets a segment R.
    b.titulo("3", "B", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    const QStringList linhas = b.remessa();
    // Headers, P Q, P Q R, trailers.
    ASSERT_EQ(linhas.size(), 2 + 5 + 2);
    const char* segmentos = "PQPQR";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pos(linhas[2 + i], 14, 14), QString(QChar(segmentos[i])));
        // The number runs on through the batch and does not restart with a new title: the second
        // title's P is 00003.
        EXPECT_EQ(Pos(linhas[2 + i], 9, 13), QString::number(i + 1).rightJustified(5, u'0'));
        // Bank 237, batch 0001 and record type 3.
        EXPECT_EQ(Pos(linhas[2 + i], 1, 8), "23700013");
    }
    // The batch trailer counts its own batch: one header, five segments and itself make 7. The
    // file trailer below counts the 9 lines of the file.
    EXPECT_EQ(Pos(linhas[7], 18, 23), "000007");
    EXPECT_EQ(Pos(linhas[7], 24, 29), "000000");  // titles in collection are not counted
    EXPECT_EQ(Pos(linhas[8], 24, 29), "000009");

    // The trailer starts the counter again: a second file numbers from 1.
    const QStringList outra = b.remessa();
    EXPECT_EQ(Pos(outra[2], 9, 13), "00001");
}

TEST(BradescoRemessa240, PrimeiroTituloComMulta)
{
    Boleto240 b;
    b.titulo("2", "A", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_EQ(Pos(linhas[2], 9, 14), "00001P");
    EXPECT_EQ(Pos(linhas[3], 9, 14), "00002Q");
    EXPECT_EQ(Pos(linhas[4], 9, 14), "00003R");
    // Three segments plus the batch header and trailer make 5; the two file records bring the
    // total to 7.
    EXPECT_EQ(Pos(linhas[5], 18, 23), "000005");
    EXPECT_EQ(Pos(linhas[6], 24, 29), "000007");
}

TEST(BradescoRemessa240, TituloRecusadoNaoAvancaOContador)
{
    Boleto240 b;
    TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    // The days to protest have two columns in segment P, after the protest code, so 99 is the
    // largest number that fits.
    t.SetDataProtesto(Dia(2025, 9, 1));  // 175 days: more than the field holds
    EXPECT_THROW(b.remessa(), EDARoBoleto);
    // The title is refused before the counter moves. Otherwise the next file written by this
    // component would not start at 00001.
    EXPECT_EQ(b.bradesco().QtdRegsLote(), 0);
    t.SetDataProtesto(Dia(2025, 3, 15));
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[2], 9, 14), "00001P");
}

// One change to the standard title and the text it must produce in columns de to ate of a segment.
// The change receives the component as well, because some fields depend on the assignor.
struct CasoSegmento {
    const char* nome;
    const char* segmento;
    std::function<void(TDARoBoleto&, TDARoTitulo&)> ajuste;
    int de;
    int ate;
    const char* esperado;
};

TEST(BradescoRemessa240, CamposDosSegmentos)
{
    const auto nada = [](TDARoBoleto&, TDARoTitulo&) {};
    // Some rows read in pieces: the account is agency 01234, digit 5, account 000000012345, digit
    // 6 and a blank. The nosso número follows 009 and five zeros, with digit P and then a 1.
    // Protest is a code and two digits of days, so five days give 105 and none give 300. A
    // write-off on 20 March is 10 days after the due date, hence 1, 010 and 09. The fine is code
    // 2, the day after the due date, 11032025, and 2,00% as 200.
    const CasoSegmento casos[] = {
        {"comando de registro", "P", nada, 16, 17, "01"},
        {"agência e conta", "P", nada, 18, 37, "0123450000000123456 "},
        {"carteira e nosso número", "P", nada, 38, 58, "0090000000000000002P1"},
        {"dígito P", "P", nada, 57, 57, "P"},
        {"emissão pelo cliente", "P", nada, 59, 62, "1122"},
        {"emissão pelo banco", "P", [](TDARoBoleto& b, TDARoTitulo&) { b.Cedente().SetResponEmissao(tbBancoEmite); },
         61, 62, "11"},
        {"valor e espécie", "P", nada, 86, 109, "00000000000100000000002N"},
        {"sem juros", "P", nada, 118, 141, "300000000000000000000000"},
        {"seu número ou documento", "P", [](TDARoBoleto&, TDARoTitulo& t) { t.SetSeuNumero(""); }, 196, 203,
         "DOC1    "},
        {"protesto sem dias", "P",
         [](TDARoBoleto&, TDARoTitulo& t) { t.SetDataProtesto(t.Vencimento()); }, 221, 223, "300"},
        {"protesto em dias corridos", "P",
         [](TDARoBoleto&, TDARoTitulo& t) { t.SetDiasDeProtesto(5); }, 221, 223, "105"},
        {"baixa em 10 dias", "P",
         [](TDARoBoleto&, TDARoTitulo& t) { t.SetDataBaixa(Dia(2025, 3, 20)); }, 224, 229, "101009"},
        {"sem baixa", "P", nada, 224, 240, "200009" "0000000000 "},
        {"baixa", "P", [](TDARoBoleto&, TDARoTitulo& t) { t.OcorrenciaOriginal().SetTipo(toRemessaBaixar); }, 16, 17,
         "02"},
        {"conceder desconto", "Q",
         [](TDARoBoleto&, TDARoTitulo& t) { t.OcorrenciaOriginal().SetTipo(toRemessaConcederDesconto); }, 16, 17, "07"},
        {"pagador jurídico", "Q",
         [](TDARoBoleto&, TDARoTitulo& t) {
             t.Sacado().SetPessoa(pJuridica);
             // The punctuation is dropped and the 14 digits are filled to 15 with a zero on the
             // left, after the person type 2.
             t.Sacado().SetCNPJCPF("11.444.777/0001-61");
         },
         18, 33, "2011444777000161"},
        {"CEP", "Q", [](TDARoBoleto&, TDARoTitulo& t) { t.Sacado().SetCEP("1310-100"); }, 129, 136, "01310100"},
        {"avalista sem documento", "Q", nada, 154, 169, "0000000000000000"},
        {"documento do avalista", "Q",
         [](TDARoBoleto&, TDARoTitulo& t) { t.Sacado().SacadoAvalista().SetCNPJCPF("12345"); }, 155, 169,
         "123450000000000"},
        {"multa", "R", [](TDARoBoleto&, TDARoTitulo& t) { t.SetPercentualMulta(Reais("2")); }, 66, 89,
         "211032025000000000000200"},
        {"segundo desconto", "R",
         [](TDARoBoleto&, TDARoTitulo& t) {
             // Segment R opens with code 1, the date 05032025 and 1,50 as 150 centavos. The 24
             // zeros after it are the third discount, and the last column, 66, is the code of a
             // fine that was not given.
             t.SetTipoDesconto2(tdValorFixoAteDataInformada);
             t.SetDataDesconto2(Dia(2025, 3, 5));
             t.SetValorDesconto2(Reais("1,50"));
         },
         18, 66, "1050320250000000000001500000000000000000000000000"},
        {"fim do segmento R", "R", [](TDARoBoleto&, TDARoTitulo& t) { t.SetPercentualMulta(Reais("1")); }, 229, 240,
         "  3         "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component for each row, so that a changed issuer or occurrence does not carry over
        // to the next.
        Boleto240 b;
        TDARoTitulo& t = b.titulo("2", "DOC1", Dia(2025, 3, 10), "10,00");
        c.ajuste(b.boleto, t);
        const QStringList linhas = Segmentos(b.remessa(), c.segmento);
        // There is one title, so a segment appears once; an R is there only because the row's
        // change calls for it.
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(Pos(linhas[0], c.de, c.ate), c.esperado);
    }
}

TEST(BradescoRemessa240, SemDescontosNemMultaNaoHaSegmentoR)
{
    Boleto240 b;
    TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    // It is the type that makes the second discount exist, so this amount alone must not bring in
    // a segment R.
    t.SetValorDesconto2(Reais("1"));  // a value without a discount type
    EXPECT_TRUE(Segmentos(b.remessa(), "R").isEmpty());
}

} // namespace
