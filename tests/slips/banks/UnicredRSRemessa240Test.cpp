// Unicred RS CNAB 240 remittance: a small file compared with the expected
// one, the numbering of the segments and the fields of segments P and R.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(UnicredRSRemessa240, ArquivoIgualAoEsperado)
{
    BoletoUnicredRS b(c240);
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetCodigoMoraJuros(cjValorDia);
    a.SetPercentualMulta(Reais("2"));
    b.tituloPessoa(QStringLiteral("109"));
    ASSERT_NO_FATAL_FAILURE(CompararRemessa240(b.remessa(), QStringLiteral("unicredrs/remessa240_esperada.rem")));
    EXPECT_EQ(b.banco().QtdRegsLote(), 0);
}

// Segments are numbered without gaps: a title without a fine has no R and the
// next title's P follows its Q; the batch trailer counts what was written.
// Reserving three numbers per title would leave gaps and a count of records
// the file does not hold, which the bank refuses.
TEST(UnicredRSRemessa240, SegmentosNumeradosSemLacunasEContadosComoEscritos_FalhaCorrigida)
{
    BoletoUnicredRS b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    b.titulo("2", "PED2", Dia(2025, 3, 10), "10,00").SetPercentualMulta(Reais("2"));
    b.titulo("3", "PED3", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 2 + 7 + 2);
    const char* esperados[] = {"00001P", "00002Q", "00003P", "00004Q", "00005R", "00006P", "00007Q"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Pos(l[2 + i], 9, 14), QString::fromLatin1(esperados[i]));
    EXPECT_EQ(Pos(l[9], 18, 23), QStringLiteral("000009"));
    EXPECT_EQ(Pos(l[10], 24, 29), QStringLiteral("000011"));

    // The next file starts again from 1.
    const QStringList outra = b.remessa(2);
    EXPECT_EQ(Pos(outra[2], 9, 14), QStringLiteral("00001P"));
}

TEST(UnicredRSRemessa240, ValorDaMulta)
{
    struct Caso {
        TDARoCodigoMulta codigo;
        bool valorFixo;
        const char* percentual;
        const char* valor;
    };
    const Caso casos[] = {
        {cmValorFixo, false, "2", "000000000000300"},     // 2% of 150,00
        {cmValorFixo, true, "3,5", "000000000000350"},    // an amount
        {cmPercentual, false, "2,25", "000000000000225"}, // a percentage, two decimals
        {cmIsento, false, "2", "000000000000000"},
        {cmValorFixo, false, "1,005", "000000000000151"}, // 150,75 cents, rounded
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.percentual);
        BoletoUnicredRS b(c240);
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetCodigoMulta(c.codigo);
        t.SetMultaValorFixo(c.valorFixo);
        t.SetPercentualMulta(Reais(c.percentual));
        const QStringList l = b.remessa();
        ASSERT_EQ(Pos(l[4], 14, 14), QStringLiteral("R"));
        EXPECT_EQ(Pos(l[4], 75, 89), QString::fromLatin1(c.valor));
    }
}

TEST(UnicredRSRemessa240, JurosDescontoEProtestoDoSegmentoP)
{
    BoletoUnicredRS b(c240);
    TDARoTitulo& semJuros = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    semJuros.SetCodigoMoraJuros(cjValorMensal);
    // A discount value without a date, then a date without a value.
    semJuros.SetValorDesconto(Reais("1"));
    TDARoTitulo& semValor = b.titulo("2", "PED2", Dia(2025, 3, 10), "10,00");
    semValor.SetDataDesconto(Dia(2025, 3, 5));
    semValor.SetCodigoMoraJuros(cjTaxaDiaria);
    semValor.SetValorMoraJuros(Reais("0,10"));
    semValor.SetDataProtesto(Dia(2025, 3, 20));
    semValor.SetTipoDiasProtesto(diUteis);
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 118, 118), QStringLiteral("5"));
    EXPECT_EQ(Pos(l[2], 127, 141), QString(15, u'0'));
    EXPECT_EQ(Pos(l[2], 143, 165), QStringLiteral("00000000000000000000100"));
    EXPECT_EQ(Pos(l[2], 221, 223), QStringLiteral("300"));
    EXPECT_EQ(Pos(l[4], 118, 118), QStringLiteral("4"));
    EXPECT_EQ(Pos(l[4], 127, 141), QStringLiteral("000000000000010"));
    EXPECT_EQ(Pos(l[4], 143, 150), QStringLiteral("00000000"));
    EXPECT_EQ(Pos(l[4], 221, 223), QStringLiteral("210"));
}

TEST(UnicredRSRemessa240, BancoEmiteECarteiraDeTresDigitos)
{
    BoletoUnicredRS b(c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00", QStringLiteral("109"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 38, 48), QString(11, u'0'));
    EXPECT_EQ(Pos(l[2], 57, 58), QStringLiteral("10"));
    // The beneficiary block of both headers.
    EXPECT_EQ(Pos(l[0], 59, 72), QStringLiteral("00000001234567"));
    EXPECT_EQ(Pos(l[1], 60, 73), QStringLiteral("00000001234567"));
    // A payer CNPJ with one leading zero in segment Q.
    EXPECT_EQ(Pos(l[3], 19, 33), QStringLiteral("011444777000161"));
}
