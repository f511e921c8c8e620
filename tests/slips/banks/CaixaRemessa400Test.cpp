// Caixa CNAB 400 remittance: a small file compared with an expected one, and
// the rules of the detail records (modality 11, discount and fine dates,
// instructions, line counts, refused values).
#include "CaixaComum.h"

#include "platform/Cp1252.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_caixa;

namespace {

// Three titles: interest, fine, protest, messages and an e-mail; a title the
// bank issues (modality 11) with a discount without a date; a write-off
// command without registration (modality 24) with a guarantor.
void TitulosDoArquivo(BoletoCaixa& b)
{
    TDARoTitulo& a = b.titulo(QStringLiteral("987654321"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
    Pagador(a, pJuridica, "11.444.777/0001-61", "MERCADO BOA VISTA LTDA");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetCodigoMora(QStringLiteral("1"));
    a.SetCodigoMoraJuros(cjValorDia);
    // No fine date is set, so the interest date of 11 March is used. The percentage is written as
    // an amount: 2% of 150,00 is 3,00.
    a.SetPercentualMulta(Reais("2"));
    // Ten days after the due date, which appears as "10" at 392-393 of the detail.
    a.SetDataProtesto(Dia(2025, 3, 20));
    a.Mensagem() << QStringLiteral("Pagavel em qualquer banco") << QStringLiteral("Nao receber apos 30 dias");
    a.Sacado().SetEmail(QStringLiteral("financeiro@boavista.com.br"));

    TDARoTitulo& c2 = b.titulo(QStringLiteral("555"), QStringLiteral("PED0002"), Dia(2025, 3, 20), "1000,00");
    Pagador(c2, pFisica, "529.982.247-25", "JOÃO DA SILVA");
    // The wallet stays RG, so only the issuer changes and the modality becomes 11.
    c2.SetCarteiraEnvio(tceBanco);
    // No discount date is given; the record then carries 777777 at 174-179 in front of the amount.
    c2.SetValorDesconto(Reais("10"));
    c2.SetTipoDesconto(tdPercentualAteDataInformada);
    c2.SetEspecieDoc(QStringLiteral("NP"));
    c2.SetAceite(atSim);

    TDARoTitulo& c3 = b.titulo(QStringLiteral("123"), QStringLiteral("PED0003"), Dia(2025, 3, 25), "50,00");
    Pagador(c3, pJuridica, "11444777000161", "MERCADO BOA VISTA LTDA");
    c3.SetCarteira(QStringLiteral("SR"));
    // Changes the command at 109-110 from 01 to 02. The modality stays 24, from SR and the
    // tceCedente set by titulo().
    c3.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c3.SetDataBaixa(Dia(2025, 4, 4));
    // A species this layout does not know is written as 00, while the 240 layout writes 99.
    c3.SetEspecieDoc(QStringLiteral("XX"));
    c3.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("DISTRIBUIDORA ALFA SA"));
}

} // namespace

TEST(CaixaRemessa400, ArquivoIgualAoEsperado)
{
    // The six characters from 95 are masked in the generated header only, so the fixture carries
    // "DDMMAA" there.
    BoletoCaixa b;
    TitulosDoArquivo(b);
    // The header carries the day it was written.
    CompararComEsperado(b.remessa(7), "caixa/remessa400_esperada.rem", 400, {{0, 95, "DDMMAA"}});
}

TEST(CaixaRemessa400, CamposDoArquivo)
{
    BoletoCaixa b;
    TitulosDoArquivo(b);
    const QStringList l = b.remessa(7);
    // Header, title 1 with its message and e-mail lines, one line each for titles 2 and 3, and the
    // trailer. The indexes in the table depend on this order.
    ASSERT_EQ(l.size(), 7);
    struct Caso {
        int linha, de, ate;
        const char* valor;
    };
    // At 148-160 title 1 has species 01, acceptance N, the date 280225 and instructions 01 and 00.
    // At 392-393 come the days to protest (10 to 20 March) or to write-off (25 March to 4 April),
    // both 10, or 99 when neither date is set.
    const Caso casos[] = {
        {0, 1, 26, "01REMESSA01COBRANCA       "}, {0, 27, 37, "1234654321 "}, {0, 77, 94, "104C ECON FEDERAL "},
        {0, 101, 103, "   "}, {0, 390, 400, "00007000001"},
        // Title 1: six-digit beneficiary block, modality 14, its nosso número.
        {1, 1, 31, "1021122233300018112346543212000"}, {1, 57, 73, "14000000987654321"},
        {1, 77, 84, "11103250"}, {1, 107, 110, "0101"}, {1, 148, 160, "01N2802250100"},
        {1, 174, 179, "000000"}, {1, 352, 367, "1103250000000300"}, {1, 390, 400, "00101000002"},
        // Messages right after it, then the e-mail line.
        {2, 1, 3, "202"}, {2, 57, 73, "14000000987654321"}, {2, 109, 110, "01"}, {2, 395, 400, "000003"},
        {3, 1, 28, "3021144477700016112346543210"}, {3, 54, 80, "FINANCEIRO@BOAVISTA.COM.BR "},
        {3, 395, 400, "000004"},
        // Title 2: modality 11 writes zeros whatever its nosso número.
        {4, 57, 73, "11000000000000000"}, {4, 84, 84, "2"}, {4, 77, 77, "5"}, {4, 148, 150, "02A"},
        {4, 174, 192, "7777770000000001000"}, {4, 219, 234, "0100052998224725"}, {4, 392, 393, "99"},
        // Title 3: write-off command, no species code, days to the write-off.
        {5, 57, 73, "24000000000000123"}, {5, 109, 110, "02"}, {5, 148, 149, "00"},
        {5, 368, 389, "DISTRIBUIDORA ALFA SA "}, {5, 392, 400, "101000006"},
        {6, 1, 1, "9"}, {6, 395, 400, "000007"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "linha " << c.linha + 1 << " posições " << c.de << "-" << c.ate);
        EXPECT_EQ(Pos(l[c.linha], c.de, c.ate), QString::fromUtf8(c.valor));
    }
}

TEST(CaixaRemessa400, InstrucoesGravadasNoTitulo)
{
    BoletoCaixa b;
    TitulosDoArquivo(b);
    // Writing has a side effect on the titles: the instruction codes chosen for the record are
    // stored back in them. The returned lines are not needed here.
    b.remessa();
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    EXPECT_EQ(lista[0].Instrucao1(), u"01"); // protest after the due date
    EXPECT_EQ(lista[1].Instrucao1(), u"02");
    EXPECT_EQ(lista[0].Instrucao2(), u"00");
}

TEST(CaixaRemessa400, DataDaMultaSemDataUsaADataDosJuros)
{
    BoletoCaixa b;
    // No fine date is given, so 10 May, the interest date, has to appear at 352-357 and not the
    // due date of 9 May.
    TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2024, 5, 9), "150,00");
    t.SetPercentualMulta(Reais("2"));
    t.SetValorMoraJuros(Reais("1"));
    t.SetDataMoraJuros(Dia(2024, 5, 10));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[1], 352, 357), u"100524");
    // The fine is an amount in cents: 2% of 150,00 is 3,00.
    EXPECT_EQ(Pos(l[1], 358, 367), u"0000000300");
    // Interest without CodigoMora: a blank interest code.
    EXPECT_EQ(Pos(l[1], 77, 83), u" 100524");
}

TEST(CaixaRemessa400, SeteDigitos)
{
    BoletoCaixa b;
    // Switches both layout versions together with the code; the 007 in the header at 101-103,
    // blank for six digits, follows from them.
    b.SeteDigitos(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
    // A message and an e-mail are added so that record types 2 and 3 are written as well: header,
    // detail, the two extra lines and trailer make five.
    t.Mensagem() << QStringLiteral("M");
    t.Sacado().SetEmail(QStringLiteral("a@b.c"));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(Pos(l[0], 31, 37), u"1234567");
    EXPECT_EQ(Pos(l[0], 101, 103), u"007");
    // The detail has no room for the agency beside seven digits and pads the code with zeros to
    // ten, while the message and e-mail lines keep agency 1234 in front of it.
    EXPECT_EQ(Pos(l[1], 18, 27), u"0001234567");
    EXPECT_EQ(Pos(l[2], 18, 28), u"12341234567");
    EXPECT_EQ(Pos(l[3], 18, 28), u"12341234567");
}

TEST(CaixaRemessa400, ValoresSemCodigoRecusados)
{
    struct Caso {
        TDARoResponEmissao respon;
        const char* nome;
    };
    // The first two are accepted by the 240 layout, which writes 41 and 50 for them;
    // tbBancoPreEmite is refused by both.
    const Caso casos[] = {{tbBancoReemite, "tbBancoReemite"},
                          {tbBancoNaoReemite, "tbBancoNaoReemite"},
                          {tbBancoPreEmite, "tbBancoPreEmite"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoCaixa b;
        b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
        // Set after the title is added: the value is judged when the file is written, not when the
        // title is created.
        b.boleto.Cedente().SetResponEmissao(c.respon);
        EXPECT_TRUE(ErroGeral([&] { b.remessa(); }).contains(QString::fromUtf8(c.nome)));
    }
    BoletoCaixa b;
    b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
    // The assignor's own registration type is refused by name too, with the emission setting left
    // at the accepted tbCliEmite.
    b.boleto.Cedente().SetTipoInscricao(pOutras);
    EXPECT_TRUE(ErroGeral([&] { b.remessa(); }).contains(u"pOutras"));
}

TEST(CaixaRemessa400, CarteiraInvalidaParaARemessa)
{
    BoletoCaixa b;
    // The writer applies the same case-sensitive wallet rule as the barcode and modality methods.
    b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00").SetCarteira(QStringLiteral("rg"));
    EXPECT_THROW(b.remessa(), Exception);
}
