// Caixa SICOB remittances: CNAB 400 and CNAB 240 files compared with the
// expected ones, and single fields of the records.
#include "CaixaSicobComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Wallet SR, interest from its date, a fine of 2% and a message, no protest.
TDARoTitulo& TituloSR(BoletoCaixaSicob& b)
{
    TDARoTitulo& t = b.titulo(QStringLiteral("SR"), QStringLiteral("1234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "150,00");
    t.SetValorMoraJuros(Reais("0,15"));
    t.SetPercentualMulta(Reais("2"));
    t.SetMensagem({QString::fromUtf8("Não receber após vencimento"), QStringLiteral("segunda linha")});
    return t;
}

} // namespace

// The "07" of a title without protest is computed for the record only: the
// title keeps its own instruction.
TEST(CaixaSicobRemessa400, ArquivoIgualAoEsperadoETituloMantemInstrucao1_Decisao)
{
    BoletoCaixaSicob b;
    TituloSR(b).SetDataMoraJuros(Dia(2025, 3, 11));
    TDARoTitulo& p = b.tituloPessoa();
    p.SetDataDesconto(Dia(1999, 12, 15));
    p.SetDataProtesto(Dia(2025, 3, 25));
    CompararRemessa400(b.remessa(5), QStringLiteral("caixasicob/remessa400_esperada.rem"));
    // The "07" of a title without protest is the record's, not the title's.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].Instrucao1(), QString());
}

TEST(CaixaSicobRemessa400, TipoDoRegistroDescontoEUmTitulo)
{
    BoletoCaixaSicob b;
    b.boleto.Cedente().SetConvenio(QStringLiteral("1234567"));
    TDARoTitulo& t = TituloSR(b);
    QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[1], 1, 1), QStringLiteral("7"));
    EXPECT_EQ(Pos(l[1], 174, 179), QStringLiteral("000000"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
    t.SetValorDesconto(Reais("1"));
    t.SetDataDesconto(Dia(2025, 3, 5));
    l = b.remessa();
    EXPECT_EQ(Pos(l[1], 174, 179), QStringLiteral("050325"));
}

TEST(CaixaSicobRemessa240, ArquivoIgualAoEsperado)
{
    BoletoCaixaSicob b(c240);
    TituloSR(b).SetDataProtesto(Dia(2025, 3, 15));
    TDARoTitulo& p = b.tituloPessoa();
    p.SetSeuNumero(QStringLiteral("   "));
    p.SetDataDesconto(Dia(2025, 3, 15));
    p.SetDataBaixa(Dia(2025, 3, 30));
    CompararRemessa240(b.remessa(5), QStringLiteral("caixasicob/remessa240_esperada.rem"));
}

TEST(CaixaSicobRemessa240, HomologacaoEUmTitulo)
{
    BoletoCaixaSicob b(c240);
    b.boleto.SetHomologacao(true);
    TituloSR(b);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(Pos(l[0], 192, 211), PadRight(QStringLiteral("REMESSA-TESTE"), 20));
    EXPECT_EQ(Pos(l[5], 18, 23), QStringLiteral("000005"));
    EXPECT_EQ(Pos(l[6], 24, 29), QStringLiteral("000007"));
}

TEST(CaixaSicobRemessa240, ValoresSemRegraRecusados)
{
    // The layout has no issue code for a pre-issuing bank and no payer type
    // for a payer without one: both are refused, naming the value.
    BoletoCaixaSicob b(c240);
    TDARoTitulo& t = TituloSR(b);
    t.Sacado().SetPessoa(pNenhum);
    EXPECT_TRUE(MensagemDoErro([&] { b.sicob().GerarRegistroTransacao240(t); }).contains(QStringLiteral("PED0001")));
    t.Sacado().SetPessoa(pJuridica);
    b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
    EXPECT_TRUE(MensagemDoErro([&] { b.sicob().GerarRegistroTransacao240(t); }).contains(QStringLiteral("tbBancoPreEmite")));
}
