// Unicred ES CNAB 400 remittance: a small file compared with the expected
// one, the header name of the legacy layout and single fields of the detail.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(UnicredESRemessa400, ArquivoIgualAoEsperado)
{
    BoletoUnicredES b;
    TitulosUnicredES(b);
    // The first title's advance discount and messages (no message record).
    TDARoTitulo& a = b.boleto.ListadeBoletos()[0];
    a.SetValorDescontoAntDia(Reais("0,05"));
    a.SetMensagem({QStringLiteral("Linha 1"), QStringLiteral("Sem registro de mensagem")});
    CompararRemessa400(b.remessa(), QStringLiteral("unicredes/remessa400_esperada.rem"));
    // The fine code came from local values; the title keeps its own.
    EXPECT_EQ(b.boleto.ListadeBoletos()[2].CodigoMulta(), cmPercentual);
}

TEST(UnicredESRemessa400, NomeDoLeiauteLegadoSoNoCabecalho)
{
    BoletoUnicredES b;
    b.boleto.Banco().SetLayoutVersaoLote(944);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[0], 80, 94), QStringLiteral("UNICRED        "));
    EXPECT_EQ(b.banco().Nome(), QStringLiteral("UNICRED DO BRASIL"));

    // Put back also when the header fails (a remittance number too long).
    QStringList linhas;
    EXPECT_THROW(b.banco().GerarRegistroHeader400(123456789, linhas), EDARoBoleto);
    EXPECT_EQ(b.banco().Nome(), QStringLiteral("UNICRED DO BRASIL"));
}

TEST(UnicredESRemessa400, AbatimentoSoComComando04)
{
    BoletoUnicredES b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetValorAbatimento(Reais("2"));
    t.SetCodigoDesconto(cdPercentual);
    t.SetDataDesconto(DateDays());
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 109, 110), QStringLiteral("01"));
    EXPECT_EQ(Pos(l[1], 206, 218), QString(13, u'0'));
    EXPECT_EQ(Pos(l[1], 150, 150), QStringLiteral("0"));
    EXPECT_EQ(Pos(l[1], 174, 179), QStringLiteral("000000"));
    // No message record for this bank.
    EXPECT_EQ(l.size(), 3);
}

TEST(UnicredESRemessa400, LeiauteDoArquivoSemCaucao)
{
    BoletoUnicredES b;
    b.boleto.Banco().SetLayoutVersaoArquivo(86);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetCaracTitulo(tcCaucionada);
    EXPECT_EQ(Pos(b.remessa()[1], 107, 107), QStringLiteral(" "));
}

// Fault mended: the fixed fine is written as code 1 from local values; the
// title keeps its own fine code instead of being changed by the writer.
TEST(UnicredESRemessa400, MultaFixaCalculadaSemAlterarOTitulo)
{
    BoletoUnicredES b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetCodigoMulta(cmPercentual);
    t.SetMultaValorFixo(true);
    t.SetPercentualMulta(Reais("1,25"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 94, 104), QStringLiteral("10000000125"));
    EXPECT_EQ(t.CodigoMulta(), cmPercentual);
    EXPECT_EQ(b.remessa(), l);
}
