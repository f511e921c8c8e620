// Caixa CNAB 240 remittance: a small file compared with an expected one, the
// segment numbering and trailer counts, the seven-digit variant and the codes
// of segment P.
#include "CaixaComum.h"

#include "platform/Cp1252.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_caixa;

namespace {

// Two titles: messages (segment S), interest, discount, fine and protest; a
// plain title without messages (no segment S) with a guarantor.
void TitulosDoArquivo(BoletoCaixa& b)
{
    TDARoTitulo& a = b.titulo(QStringLiteral("987654321"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
    Pagador(a, pJuridica, "11.444.777/0001-61", "MERCADO BOA VISTA LTDA");
    // Reais() takes text with a decimal comma, so this is fifteen cents. No CodigoMora is set,
    // which leaves the interest code to be derived from the amount.
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetValorDesconto(Reais("5"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetTipoDesconto(tdValorFixoAteDataInformada);
    a.SetPercentualMulta(Reais("2"));
    a.SetDiasDeProtesto(5);
    a.Mensagem() << QStringLiteral("Linha um") << QStringLiteral("Linha dois") << QStringLiteral("Linha tres");
    a.Sacado().SetEmail(QStringLiteral("financeiro@boavista.com.br"));

    TDARoTitulo& c = b.titulo(QStringLiteral("555"), QStringLiteral("PED0002"), Dia(2025, 3, 20), "1000,00");
    Pagador(c, pFisica, "529.982.247-25", "JOÃO DA SILVA");
    // The title keeps its document number PED0002 but has no number of its own, so the expected
    // file also covers that empty field.
    c.SetSeuNumero(QString());
    // Species codes are matched without regard to case, unlike wallets: CodigosDoSegmentoP gets 02
    // for both "dm" and "DM".
    c.SetEspecieDoc(QStringLiteral("dm"));
    // Replaces the RG and tceCedente set by titulo(), which turns modality 14 into 21.
    c.SetCarteira(QStringLiteral("SR"));
    c.SetCarteiraEnvio(tceBanco);
    TDARoSacadoAvalista& av = c.Sacado().SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
    av.SetNomeAvalista(QStringLiteral("DISTRIBUIDORA ALFA SA"));
}

} // namespace

TEST(CaixaRemessa240, ArquivoIgualAoEsperado)
{
    // The masks overwrite only the generated lines, so the fixture must hold the same mask text.
    // Line indexes start at 0 and positions at 1: 14 characters from 144 in the file header, 8
    // from 192 in the batch header.
    BoletoCaixa b(c240);
    TitulosDoArquivo(b);
    // The headers carry the day and time they were written.
    CompararComEsperado(b.remessa(7), "caixa/remessa240_esperada.rem", 240,
                        {{0, 144, "DDMMAAAAHHMMSS"}, {1, 192, "DDMMAAAA"}});
}

TEST(CaixaRemessa240, SegmentosContadosNoLoteENoArquivo)
{
    BoletoCaixa b(c240);
    TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
    t.Mensagem() << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("c");
    const QStringList l = b.remessa();
    // Two headers, segments P, Q, R and S, and two trailers.
    ASSERT_EQ(l.size(), 8);
    const char* segmentos = "PQRS";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Pos(l[2 + i], 14, 14), QString(QChar(segmentos[i])));
        // The segment number runs through the batch, one per record, and does not follow the
        // title.
        EXPECT_EQ(Pos(l[2 + i], 9, 13), QStringLiteral("0000%1").arg(i + 1));
    }
    // The batch trailer counts its own header and trailer, 4 + 2 = 6 records, followed by the
    // number of titles, 1.
    EXPECT_EQ(Pos(l[6], 18, 29), u"000006000001");
    // The total is in cents with 17 digits, so 10,00 is written as 1000.
    EXPECT_EQ(Pos(l[6], 30, 46), u"00000000000001000");
    // One batch, and all eight lines of the file.
    EXPECT_EQ(Pos(l[7], 18, 29), u"000001000008");
    // The trailer resets the batch: a second remittance counts from 1 again.
    EXPECT_EQ(b.caixa().QtRegLote(), 0);
    EXPECT_EQ(b.caixa().ValorTotalDocs(), Currency());
    // Without messages segment S is dropped but R stays, which gives seven lines and five records
    // in the batch.
    t.Mensagem().clear();
    const QStringList l2 = b.remessa();
    ASSERT_EQ(l2.size(), 7);
    EXPECT_EQ(Pos(l2[2], 9, 14), u"00001P");
    EXPECT_EQ(Pos(l2[4], 9, 14), u"00003R");
    EXPECT_EQ(Pos(l2[5], 18, 23), u"000005");
}

TEST(CaixaRemessa240, VarianteDeSeteDigitos)
{
    BoletoCaixa b(c240);
    // Must come before the remittance is written, as the versions and the code width are taken
    // from the strategy and the assignor at that moment.
    b.SeteDigitos(QStringLiteral("1234567"));
    b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[0], 59, 65), u"1234567");
    EXPECT_EQ(Pos(l[0], 164, 166), u"107");
    EXPECT_EQ(Pos(l[1], 14, 16), u"067");
    EXPECT_EQ(Pos(l[1], 34, 40), u"1234567");
    EXPECT_EQ(Pos(l[1], 60, 65), u"000000");
    EXPECT_EQ(Pos(l[2], 24, 30), u"1234567");
    EXPECT_EQ(Pos(l[3], 210, 212), u"000");
}

TEST(CaixaRemessa240, CodigosDoSegmentoP)
{
    struct Caso {
        const char* codigoMora;
        const char* juros;
        const char* especie;
        TDARoResponEmissao respon;
        const char* esperado; // 61-62, 107-108, 118
    };
    // An explicit interest code is kept even with a zero amount (first row gives 2). With none, an
    // amount above zero gives 1 and zero gives 3. An unknown species becomes 99.
    const Caso casos[] = {
        {"2", "0", "dm", tbCliEmite, "2002 2"},     {"", "0", "DM", tbBancoEmite, "1102 3"},
        {"", "1", "CPR", tbBancoReemite, "4125 1"}, {"", "0", "XYZ", tbBancoNaoReemite, "5099 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        BoletoCaixa b(c240);
        b.boleto.Cedente().SetResponEmissao(c.respon);
        TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
        t.SetCodigoMora(QString::fromUtf8(c.codigoMora));
        t.SetValorMoraJuros(Reais(c.juros));
        t.SetEspecieDoc(QString::fromUtf8(c.especie));
        const QString p = b.remessa()[2];
        EXPECT_EQ(Pos(p, 61, 62) + Pos(p, 107, 108) + u' ' + Pos(p, 118, 118), QString::fromUtf8(c.esperado));
    }
}

TEST(CaixaRemessa240, PreEmissaoRecusadaSemMexerNosContadores)
{
    BoletoCaixa b(c240);
    b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
    b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
    // The enumerator's name in the message tells the user which setting was refused. The zero
    // counters below show that the refusal comes before any segment is counted.
    EXPECT_TRUE(ErroGeral([&] { b.remessa(); }).contains(u"tbBancoPreEmite"));
    EXPECT_EQ(b.caixa().QtRegLote(), 0);
    EXPECT_EQ(b.caixa().ValorTotalDocs(), Currency());
}

TEST(CaixaRemessa240, RemessaInterrompidaNaoPassaContagemParaAProxima)
{
    BoletoCaixa b(c240);
    b.titulo(QStringLiteral("1"), QStringLiteral("A"), Dia(2025, 5, 9), "10,00");
    // Wallet XX has no modality, so writing fails at the second title, when the first one is
    // already counted.
    b.titulo(QStringLiteral("2"), QStringLiteral("B"), Dia(2025, 5, 9), "20,00").SetCarteira(QStringLiteral("XX"));
    EXPECT_THROW(b.remessa(), Exception);
    EXPECT_EQ(b.caixa().QtRegLote(), 3); // the first title's segments

    // Corrects the title in place and reuses the same strategy, whose counters still hold 3. If
    // they were not reset at the start, the first segment would be numbered 00004.
    b.boleto.ListadeBoletos()[1].SetCarteira(QStringLiteral("SR"));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(Pos(l[2], 9, 14), u"00001P");
    // Six segments plus the batch header and trailer make 8 records, then 2 titles and 30,00 in
    // cents.
    EXPECT_EQ(Pos(l[8], 18, 46), u"00000800000200000000000003000");
    EXPECT_EQ(Pos(l[9], 24, 29), u"000010");
}

TEST(CaixaRemessa240, ProtestoEBaixa)
{
    struct Caso {
        int diasProtesto;
        int diasBaixa; // 0: no write-off date
        const char* esperado; // 221-227
    };
    // The field reads as protest code, two digits of days, write-off code, three digits of days:
    // "1051030" is 1, 05, 1, 030. Write-off code 2 appears only for a protest without a write-off
    // date.
    const Caso casos[] = {{0, 0, "3001000"}, {5, 0, "1052000"}, {5, 30, "1051030"}, {0, 15, "3001015"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        BoletoCaixa b(c240);
        TDARoTitulo& t = b.titulo(QStringLiteral("1"), QStringLiteral("D"), Dia(2025, 5, 9), "10,00");
        if (c.diasProtesto)
            t.SetDiasDeProtesto(c.diasProtesto);
        if (c.diasBaixa)
            t.SetDataBaixa(Dia(2025, 5, 9).addDays(c.diasBaixa));
        // The write-off days are the distance from the due date, so 9 May plus 30 days is written
        // as 030.
        EXPECT_EQ(Pos(b.remessa()[2], 221, 227), QString::fromUtf8(c.esperado));
    }
}
