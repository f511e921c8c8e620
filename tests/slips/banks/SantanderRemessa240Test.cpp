// Santander CNAB 240 remittance: a small file compared with an expected one
// built from the layout tables, the segments each command gets, the batch
// numbering and the trailer counts, the message segments and segment Y-03.
#include "SantanderComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// A registration with interest, discounts, fine, protest, write-off days and
// three message lines; a BCC registration with a guarantor; a write-off.
void TitulosDoArquivo(BoletoSantander& b)
{
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "123,45");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetTipoDesconto(tdValorFixoAteDataInformada);
    a.SetValorDesconto(Reais("5"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetTipoDesconto2(tdValorFixoAteDataInformada);
    a.SetValorDesconto2(Reais("3"));
    a.SetDataDesconto2(Dia(2025, 3, 7));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.SetTipoDiasProtesto(diCorridos);
    a.SetDiasDeProtesto(5);
    // Thirty days after the due date of 10 March.
    a.SetDataBaixa(Dia(2025, 4, 9));
    // The first two lines fit in segment R, so the third is the one that puts text into segment S.
    a.Mensagem() << "Pagavel em qualquer banco" << "Nao receber apos 30 dias" << "Linha tres";
    PagadorEmpresa(a.Sacado());

    // Twelve digits fill the whole width of the number, so no zeros are added, unlike 1234 above.
    TDARoTitulo& c2 = b.titulo("123456789012", "PED0002", Dia(2025, 3, 20), "1000,00");
    c2.SetEspecieDoc("BCC");
    c2.SetAceite(atSim);
    TDARoSacado& sb = c2.Sacado();
    sb.SetPessoa(pFisica);
    sb.SetCNPJCPF("529.982.247-25");
    sb.SetNomeSacado("  JOAO DA SILVA  ");
    sb.SetLogradouro("AV PAULISTA");
    sb.SetNumero("1000");
    sb.SetBairro("BELA VISTA");
    sb.SetCidade("SAO PAULO");
    sb.SetUF("SP");
    sb.SetCEP("1310-100"); // the leading zero lost by the caller
    // The guarantor is held by the payer, so these references write straight into the title.
    TDARoSacadoAvalista& av = sb.SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF("04.252.011/0001-10");
    av.SetNomeAvalista("DISTRIBUIDORA ALFA SA");

    TDARoTitulo& c3 = b.titulo("99", "PED0003", Dia(2025, 3, 25), "0,01");
    // The command decides the segments: a write-off gets only segment P, even with the payer
    // filled in.
    c3.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    PagadorEmpresa(c3.Sacado());
}

TEST(SantanderRemessa240, ArquivoIgualAoEsperado)
{
    BoletoSantander b(c240);
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa();

    const QStringList esperado = LinhasDoArquivo("santander/remessa240_esperada.rem");
    // Two headers, P Q R S for the first title, P Q S for the second, which has no fine, P for the
    // write-off and two trailers: 2 + 4 + 3 + 1 + 2 = 12.
    ASSERT_EQ(esperado.size(), 12);
    ASSERT_EQ(gerado.size(), esperado.size());
    // The headers carry the day they were written.
    gerado[0].replace(143, 8, QStringLiteral("DDMMAAAA"));
    // Offset 191 is column 192. Eight characters replace eight, so later columns do not move, and
    // the expected file must hold the same mark.
    gerado[1].replace(191, 8, QStringLiteral("DDMMAAAA"));
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado, 240));
    // The instructions were rewritten on the title.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].Instrucao1(), "1");
    // The 1 comes from a protest in running days and the 2 is the default for an empty second
    // instruction.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].Instrucao2(), "2");
}

TEST(SantanderRemessa240, SegmentosNumeradosEContados)
{
    BoletoSantander b(c240);
    // The fine is what adds segment R, so only the first title gets one.
    b.titulo("1", "A", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    b.titulo("2", "B", Dia(2025, 3, 10), "20,00");
    for (int vez = 0; vez < 2; ++vez) { // the counters start again for each file
        SCOPED_TRACE(vez);
        const QStringList linhas = b.remessa();
        ASSERT_EQ(linhas.size(), 11);
        QString segmentos, numeros;
        for (int i = 2; i < 9; ++i) {
            segmentos += Pos(linhas[i], 14, 14);
            numeros += Pos(linhas[i], 13, 13);
        }
        EXPECT_EQ(segmentos, "PQRSPQS");
        EXPECT_EQ(numeros, "1234567");
        // The batch trailer counts the seven segments plus the batch header and itself; the file
        // trailer below counts the whole file, 11.
        EXPECT_EQ(Pos(linhas[9], 18, 23), "000009");
        EXPECT_EQ(Pos(linhas[10], 24, 29), "000011");
    }
}

TEST(SantanderRemessa240, BaixaSoComSegmentoP)
{
    BoletoSantander b(c240);
    TDARoTitulo& t = b.titulo("5", "A", Dia(2025, 3, 10), "10,00");
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    // Fine and message would bring segments R and S in a registration; here the file stays at five
    // lines.
    t.SetPercentualMulta(Reais("2"));
    t.Mensagem() << "uma linha";
    t.SetDataBaixa(Dia(2025, 3, 20));
    t.SetInstrucao2("1");
    const QStringList linhas = b.remessa();
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(Pos(linhas[2], 14, 17), "P 02");
    // No protest (0 and 00), write-off code 1 and 010 days, counted from 10 to 20 March.
    EXPECT_EQ(Pos(linhas[2], 221, 227), "0001010");
    EXPECT_EQ(Pos(linhas[3], 18, 23), "000003");
}

TEST(SantanderRemessa240, MensagensNosSegmentosReS)
{
    BoletoSantander b(c240);
    TDARoTitulo& t = b.titulo("5", "A", Dia(2025, 3, 10), "10,00");
    t.SetPercentualMulta(Reais("2,5"));
    t.SetMultaValorFixo(true);
    t.Mensagem() << "Primeira linha";
    const QStringList linhas = b.remessa();
    const QString& r = linhas[4];
    ASSERT_EQ(Pos(r, 14, 14), "R");
    // A fixed amount is code 1, and 2,50 is written in cents over 15 digits. No fine date was set,
    // so its eight columns are zeros.
    EXPECT_EQ(Pos(r, 66, 89), "1" "00000000" "000000000000250");
    EXPECT_EQ(Pos(r, 100, 179), PadRight("Primeira linha", 40) + QString(40, u' '));
    const QString& s = linhas[5];
    ASSERT_EQ(Pos(s, 14, 14), "S");
    // Segment S is written even with no line left for it; its five slots of 40 columns stay blank.
    EXPECT_EQ(Pos(s, 19, 218), QString(200, u' '));

    // Lines 3 to 7 go to segment S; an eighth is left out.
    TDARoTitulo& longo = b.titulo("6", "B", Dia(2025, 3, 10), "10,00");
    for (int i = 1; i <= 8; ++i)
        longo.Mensagem() << QStringLiteral("linha %1").arg(i);
    const QStringList outras = b.remessa();
    // Two trailers close the file, so the third line from the end is the last segment of the
    // second title.
    const QString& s2 = outras[outras.size() - 3];
    ASSERT_EQ(Pos(s2, 14, 14), "S");
    EXPECT_EQ(Pos(s2, 19, 58).trimmed(), "linha 3");
    EXPECT_EQ(Pos(s2, 179, 218).trimmed(), "linha 7");
    EXPECT_FALSE(s2.contains("linha 8"));
}

TEST(SantanderRemessa240, SegmentoPixAntesDoS)
{
    BoletoSantander b(c240);
    b.boleto.Cedente().PIX().SetTipoChavePIX(tchAleatoria);
    b.boleto.Cedente().PIX().SetChave("1f0e2d3c-4b5a-6978-8899-aabbccddeeff");
    TDARoTitulo& t = b.titulo("5", "A", Dia(2025, 3, 10), "10,00");
    t.QrCode().Setemv("000201");
    t.QrCode().SettxId("TXID42");
    const QStringList linhas = b.remessa();
    // Two headers, segments P, Q, Y and S, and two trailers.
    ASSERT_EQ(linhas.size(), 8);
    const QString& y = linhas[4];
    // Sequence number 3, segment Y, a blank, command 01 and record 03: the PIX segment takes its
    // place in the same numbering as the others.
    EXPECT_EQ(Pos(y, 9, 19), "00003Y 0103");
    EXPECT_EQ(Pos(y, 81, 81), "5");
    EXPECT_EQ(Pos(y, 82, 158).trimmed(), "1f0e2d3c-4b5a-6978-8899-aabbccddeeff");
    EXPECT_EQ(Pos(y, 159, 193).trimmed(), "TXID42");
    EXPECT_EQ(Pos(linhas[5], 14, 14), "S");
}

TEST(SantanderRemessa240, AgenciaEContaCurtasPreenchidasComZeros)
{
    BoletoSantander b(c240);
    b.boleto.Cedente().SetAgencia("456");
    b.boleto.Cedente().SetConta("1234");
    b.boleto.Cedente().SetContaDigito("5");
    b.titulo("5", "A", Dia(2025, 3, 10), "10,00");
    const QString p = b.remessa()[2];
    EXPECT_EQ(Pos(p, 18, 22), "0456" "7");
    // The account is zero-filled to nine digits before its own digit, and the pair is written
    // twice.
    EXPECT_EQ(Pos(p, 23, 42), "000001234" "5" "000001234" "5");
}

TEST(SantanderRemessa240, JurosPorTaxaMensal)
{
    BoletoSantander b(c240);
    TDARoTitulo& t = b.titulo("5", "A", Dia(2025, 3, 10), "10,00");
    t.SetCodigoMoraJuros(cjTaxaMensal);
    t.SetValorMoraJuros(Reais("1,5"));
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    // Code 2 marks a monthly rate, and 1,5 is written with two decimals as 150 in the columns that
    // otherwise carry an amount.
    EXPECT_EQ(Pos(b.remessa()[2], 118, 141), "2" "11032025" "000000000000150");
}

TEST(SantanderRemessa240, TituloRecusadoNaoContaNoLote)
{
    BoletoSantander b(c240);
    b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    b.titulo("2", "B", Dia(2025, 3, 10), "10,00").SetEspecieDoc("XY");
    // CNAB 240 refuses the kind XY, so the file fails at the second title, after the first one was
    // accepted.
    EXPECT_THROW(b.remessa(), Exception);
    b.boleto.ListadeBoletos()[1].SetEspecieDoc("DM");
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[2], 9, 13), "00001");
    // Two titles with P, Q and S make six segments, plus header and trailer: 8. Anything left from
    // the failed attempt would raise this count or the sequence number above.
    EXPECT_EQ(Pos(linhas[linhas.size() - 2], 18, 23), "000008");
}

} // namespace
