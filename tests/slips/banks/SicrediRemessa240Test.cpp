// Sicredi CNAB 240 remittance: headers, segment numbering with and without
// PIX, trailer counts, protest and negativation codes, species codes and the
// values the layout cannot hold.
#include "SicrediComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Title 1 has a full payer and title 2 just a name, so the tests can tell their segments apart.
// Three segments for each title, plus two headers and two trailers, give a file of ten lines.
void DoisTitulos(BoletoSicredi& b)
{
    TDARoTitulo& t1 = b.titulo("123", "PED0001", Dia(2025, 3, 10), "123,45");
    t1.Sacado().SetPessoa(pJuridica);
    t1.Sacado().SetCNPJCPF("11.444.777/0001-61");
    t1.Sacado().SetNomeSacado("Mercado Boa Vista");
    t1.Sacado().SetLogradouro("Rua das Flores");
    t1.Sacado().SetNumero("120");
    t1.Sacado().SetCEP("90010-150");
    t1.Sacado().SetUF("RS");
    TDARoTitulo& t2 = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,00");
    t2.Sacado().SetNomeSacado("Joao");
}

TEST(SicrediRemessa240, HeadersDoArquivoEDoLote)
{
    BoletoSicredi b(c240);
    DoisTitulos(b);
    const QStringList l = b.remessa(9);
    // The size is asserted before any indexing, so a short file ends the test here instead of
    // reading past the list.
    ASSERT_EQ(l.size(), 10);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    const QString& h = l[0];
    EXPECT_EQ(Pos(h, 1, 8), "74800000");
    EXPECT_EQ(Pos(h, 18, 32), "211222333000181");
    // Agency in five digits, a blank, account 12345 in twelve digits, its digit 6 and a closing
    // blank: 20 positions.
    EXPECT_EQ(Pos(h, 53, 72), "00100 0000000123456 ");
    EXPECT_EQ(Pos(h, 73, 102).trimmed(), "TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(Pos(h, 103, 132).trimmed(), "SICREDI");
    EXPECT_EQ(Pos(h, 143, 143), "1");
    // Starts with the remittance number 9 in six digits, followed by file layout version 081.
    EXPECT_EQ(Pos(h, 158, 171), "00000908101600");
    const QString& lote = l[1];
    EXPECT_EQ(Pos(lote, 1, 19), "74800011R01  040 20");
    // The batch header repeats the agency and account block of the file header one position
    // further on.
    EXPECT_EQ(Pos(lote, 54, 73), "00100 0000000123456 ");
    EXPECT_EQ(Pos(lote, 184, 191), "00000009");
    EXPECT_EQ(Pos(lote, 200, 207), "00000000");
}

TEST(SicrediRemessa240, SegmentosSemPixETrailers)
{
    BoletoSicredi b(c240);
    DoisTitulos(b);
    const QStringList l = b.remessa();
    QString segmentos;
    for (int i = 2; i < 8; ++i) {
        segmentos += Pos(l[i], 14, 14);
        EXPECT_EQ(Pos(l[i], 9, 13), QString::number(i - 1).rightJustified(5, u'0'));
    }
    EXPECT_EQ(segmentos, "PQRPQR");
    // The batch count includes its own header and trailer: 6 segments + 2 = 8. The file trailer
    // below counts one batch and 10 records.
    EXPECT_EQ(Pos(l[8], 1, 23), "74800015         000008");
    EXPECT_EQ(Pos(l[9], 1, 35), "74899999         000001000010000000");
    // Without a PIX key the title's text is upper-cased.
    EXPECT_EQ(Pos(l[3], 34, 73).trimmed(), "MERCADO BOA VISTA");
}

TEST(SicrediRemessa240, SegmentosComPix)
{
    BoletoSicredi b(c240);
    // The capital T in the key shows whether the text was upper-cased on the way to the file.
    b.boleto.Cedente().PIX().SetChave("chave@Tovaldine.com.br");
    DoisTitulos(b);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 12);
    QString segmentos;
    for (int i = 2; i < 10; ++i)
        segmentos += Pos(l[i], 14, 14);
    EXPECT_EQ(segmentos, "PQRYPQRY");
    // The Y segment takes part in the numbering, so the second one is 00008. The batch trailer
    // then counts 10 records and the file trailer 12.
    EXPECT_EQ(Pos(l[9], 9, 13), "00008");
    EXPECT_EQ(Pos(l[5], 16, 19), "0104");
    EXPECT_EQ(Pos(l[5], 82, 158).trimmed(), "chave@Tovaldine.com.br");
    EXPECT_EQ(Pos(l[3], 34, 73).trimmed(), "Mercado Boa Vista");
    EXPECT_EQ(Pos(l[10], 18, 23), "000010");
    EXPECT_EQ(Pos(l[11], 24, 29), "000012");
}

TEST(SicrediRemessa240, SegmentoP)
{
    BoletoSicredi b(c240);
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "123,45");
    t.SetAceite(atSim);
    t.SetValorMoraJuros(Reais("0,10"));
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    t.SetCodigoMoraJuros(cjValorDia);
    t.SetDataProtesto(Dia(2025, 3, 11));
    const QString p = b.remessa().value(2);
    EXPECT_EQ(Pos(p, 16, 37), "0100100 0000000123456 ");
    // Nosso número with its digit, 242001237, is filled with zeros on the right to 20 positions,
    // unlike the numeric fields, which are filled on the left.
    EXPECT_EQ(Pos(p, 38, 62), "24200123700000000000" "11" "122");
    EXPECT_EQ(Pos(p, 63, 77).trimmed(), "PED0001");
    // Due date followed by the value in cents, 123,45 as 12345 in 15 digits.
    EXPECT_EQ(Pos(p, 78, 100), "10032025000000000012345");
    // Species 03 for DMI, acceptance A, the issue date of 20 December 2024, and interest code 1
    // for a value per day. Its date and 10 cents follow in the next field.
    EXPECT_EQ(Pos(p, 107, 118), "03A201220241");
    EXPECT_EQ(Pos(p, 119, 141), "11032025000000000000010");
    // Protest one day after the due date: code 1 and the days.
    EXPECT_EQ(Pos(p, 221, 240), "1011000090000000000 ");
}

TEST(SicrediRemessa240, ProtestoNegativacaoEExclusao)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        int diasNegativacao;
        const char* movimento;
        const char* protesto;
    };
    // Code 3 with 00 days means no protest. A negativation two days after the due date still gives
    // 300, while five days give 8 and 05. The exclusion commands put 9 in front, with 00 when no
    // date is set.
    const Caso casos[] = {
        {toRemessaRegistrar, 0, "01", "300"},
        {toRemessaRegistrar, 2, "01", "300"},
        {toRemessaRegistrar, 5, "01", "805"},
        {toRemessaExcluirNegativacaoSerasa, 5, "75", "905"},
        {toRemessaExcluirNegativacaoSerasaBaixar, 0, "76", "900"},
        {toRemessaCancelarInstrucaoProtestoBaixa, 0, "10", "300"},
        {toRemessaCancelarInstrucaoProtesto, 0, "11", "300"},
        {toRemessaAlterarJurosMora, 0, "12", "300"},
        {toRemessaNaoConcederDesconto, 0, "17", "300"},
    };
    for (const Caso& c : casos) {
        BoletoSicredi b(c240);
        TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "10,00");
        t.OcorrenciaOriginal().SetTipo(c.tipo);
        // Zero days leaves the date unset, which is not the same as a negativation on the due date
        // itself.
        if (c.diasNegativacao)
            t.SetDataNegativacao(Dia(2025, 3, 10).addDays(c.diasNegativacao));
        const QString p = b.remessa().value(2);
        EXPECT_EQ(Pos(p, 16, 17), c.movimento) << NomeValor(c.tipo).toStdString();
        EXPECT_EQ(Pos(p, 221, 223), c.protesto) << NomeValor(c.tipo).toStdString();
    }
}

TEST(SicrediRemessa240, CodigosDeEspecie)
{
    struct Caso {
        const char* especie;
        const char* codigo;
    };
    // The match is case-sensitive: "dmi" falls to 99 just as the unlisted FAT does.
    const Caso casos[] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                          {"NPR", "13"}, {"NS", "16"},  {"RC", "17"}, {"ND", "19"},  {"BP", "32"},
                          {"FAT", "99"}, {"dmi", "99"}};
    for (const Caso& c : casos) {
        BoletoSicredi b(c240);
        TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "10,00");
        t.SetEspecieDoc(c.especie);
        EXPECT_EQ(Pos(b.remessa().value(2), 107, 108), c.codigo) << c.especie;
        // Unlike the CNAB 400 remittance, this one leaves the species in the title untouched.
        EXPECT_EQ(t.EspecieDoc(), c.especie);
    }
}

TEST(SicrediRemessa240, SegmentosQER)
{
    BoletoSicredi b(c240);
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "200,00");
    t.Sacado().SetPessoa(pOutras);
    t.Sacado().SetCEP("95020-000");
    t.Sacado().SacadoAvalista().SetPessoa(pOutras);
    t.SetDataDesconto2(Dia(2025, 3, 5));
    t.SetValorDesconto3(Reais("2"));
    t.SetDataDesconto3(Dia(2025, 3, 6));
    t.SetPercentualMulta(Reais("2"));
    const QStringList l = b.remessa();
    const QString& q = l[3];
    // The same person type is written as 9 for the payer but as 0 for the guarantor further down.
    // Neither has a document set, so 15 blanks follow.
    EXPECT_EQ(Pos(q, 18, 33), "9" + QString(15, u' '));
    EXPECT_EQ(Pos(q, 129, 136), "95020000");
    EXPECT_EQ(Pos(q, 154, 169), "0" + QString(15, u' '));
    const QString& r = l[4];
    // The second discount has a date but no value, so its code, date and value are all zeros.
    EXPECT_EQ(Pos(r, 18, 41), "0" + QString(8, u'0') + QString(15, u'0'));
    // The third discount has both, so 6 March and 2,00 are written, behind code 0 as the test sets
    // no discount type.
    EXPECT_EQ(Pos(r, 42, 65), "006032025000000000000200");
    // Code 2 marks a percentage fine, here 2,00 with two decimals. The date stays zero because
    // none was set.
    EXPECT_EQ(Pos(r, 66, 89), "200000000000000000000200");
}

// The account digit and the interest code have one position each, so two characters must raise an
// error rather than be cut or shift the record. Every block has its own component, so a single bad
// value causes the throw.
TEST(SicrediRemessa240, ValoresSemLugarNoLeiauteSaoRecusados)
{
    {
        BoletoSicredi b(c240);
        b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
        b.titulo("123", "PED0001", Dia(2025, 3, 10), "10,00");
        EXPECT_THROW(b.remessa(), EDARoBoleto);
    }
    {
        BoletoSicredi b(c240);
        b.boleto.Cedente().SetContaDigito("12");
        b.titulo("123", "PED0001", Dia(2025, 3, 10), "10,00");
        EXPECT_THROW(b.remessa(), EDARoBoleto);
    }
    {
        BoletoSicredi b(c240);
        TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "10,00");
        t.SetCodigoMora("12");
        EXPECT_THROW(b.remessa(), EDARoBoleto);
    }
}

} // namespace
