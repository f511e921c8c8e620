// Banco Safra remittances: CNAB 400 and CNAB 240 files compared with the
// expected ones, the totals of each file and single fields.
#include "SafraComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// A fine by instruction 16 and interest from its date.
TDARoTitulo& TituloMulta(BoletoSafra& b)
{
    // The fine starts five days after the due date and the interest one day after, so the two
    // dates cannot be mistaken for each other in a record.
    TDARoTitulo& t = b.titulo(QStringLiteral("1234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "100,00");
    t.SetInstrucao1(QStringLiteral("16"));
    t.SetPercentualMulta(Reais("2"));
    t.SetDataMulta(Dia(2025, 3, 15));
    t.SetValorMoraJuros(Reais("0,15"));
    t.SetDataMoraJuros(Dia(2025, 3, 11));
    return t;
}

} // namespace

TEST(SafraRemessa400, ArquivoIgualAoEsperado)
{
    BoletoSafra b;
    TituloMulta(b);
    TDARoTitulo& p = b.tituloPessoa();
    // Replaces the natural person set by tituloPessoa, so the file also covers a payer of the
    // other kind.
    p.Sacado().SetPessoa(pOutras);
    p.SetInstrucao3(QStringLiteral("5"));
    p.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
    CompararRemessa400(b.remessa(5), QStringLiteral("safra/remessa400_esperada.rem"));
}

TEST(SafraRemessa400, TotaisDeCadaArquivoEAbatimentoForaDaEntrada)
{
    BoletoSafra b;
    TDARoTitulo& t = TituloMulta(b);
    b.titulo(QStringLiteral("1235"), QStringLiteral("PED0002"), Dia(2025, 3, 10), "50,55");
    QStringList l = b.remessa();
    // After the header and two titles, l[3] is the trailer: eight digits of count, then fifteen of
    // amount, 100,00 + 50,55 = 150,55, written as 15055 cents.
    EXPECT_EQ(Pos(l[3], 369, 391), QStringLiteral("00000002000000000015055"));
    // The next file of the same strategy counts only its own titles.
    b.boleto.ListadeBoletos().Delete(1);
    // `t` is the first title, so it remains after index 1 is deleted. It becomes a write-off
    // because the rebate checked below belongs to a command other than entry.
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    t.SetValorAbatimento(Reais("3"));
    l = b.remessa();
    // Header, one title and trailer; this must hold before l[2] is read.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[2], 369, 391), QStringLiteral("00000001000000000010000"));
    EXPECT_EQ(Pos(l[1], 206, 218), QStringLiteral("0000000000300"));
    EXPECT_EQ(b.safra().QuantidadeTitulos400(), 1);
}

TEST(SafraRemessa400, CarteiraDeUmCaractere)
{
    BoletoSafra b;
    TDARoTitulo& t = TituloMulta(b);
    // Two characters do not fit the one-character field; the error has to quote the value it
    // refused.
    t.SetCarteira(QStringLiteral("AB"));
    EXPECT_TRUE(MensagemDoErro([&] { b.remessa(); }).contains(QStringLiteral("'AB'")));
}

// The protest instruction is computed for the record only: the title keeps
// its own instruction.
TEST(SafraRemessa240, ArquivoIgualAoEsperadoETituloMantemInstrucao1_Decisao)
{
    BoletoSafra b(c240);
    TDARoTitulo& a = TituloMulta(b);
    // Replaces the "16" from TituloMulta, so the last check can tell whether writing the file
    // altered the title.
    a.SetInstrucao1(QStringLiteral("06"));
    a.SetDataProtesto(Dia(2025, 3, 17));
    // The dates agree: 10 March 2025 is a Monday, and five business days later is Monday 17 March.
    a.SetTipoDiasProtesto(diUteis);
    a.SetDiasDeProtesto(5);
    a.SetMensagem({QStringLiteral("Linha 1"), QStringLiteral("Linha 2"), QStringLiteral("Linha 3")});
    TDARoTitulo& p = b.tituloPessoa();
    p.SetInstrucao2(QStringLiteral("1"));
    // The document number is left empty, so SeuNumero alone identifies this title.
    TDARoTitulo& c = b.titulo(QStringLiteral("1236"), QString(), Dia(2025, 3, 30), "20,00");
    c.SetSeuNumero(QStringLiteral("PED0003"));
    c.SetEspecieDoc(QStringLiteral("17"));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    CompararRemessa240(b.remessa(5), QStringLiteral("safra/remessa240_esperada.rem"));
    EXPECT_EQ(b.safra().Sequencia(), 7);
    // The protest instruction is the record's; the title keeps "06".
    EXPECT_EQ(a.Instrucao1(), QStringLiteral("06"));
}

TEST(SafraRemessa240, VersaoDoLoteEEspecieInvalida)
{
    BoletoSafra b(c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.boleto.Cedente().SetIdentDistribuicao(tbBancoDistribui);
    TDARoTitulo& t = TituloMulta(b);
    // The batch version decides the code at 61-62 of the first detail record, l[2], behind the two
    // headers: 60 gives "11" and 45 gives "12" for the same title.
    b.safra().SetLayoutVersaoLote(60);
    QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[2], 61, 62), QStringLiteral("11"));
    b.safra().SetLayoutVersaoLote(45);
    l = b.remessa();
    EXPECT_EQ(Pos(l[2], 61, 62), QStringLiteral("12"));
    t.SetEspecieDoc(QStringLiteral("XX"));
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), QString::fromUtf8("Espécie de documento informada incorretamente!"));
    // A refused title counts nowhere: the next file starts clean.
    t.SetEspecieDoc(QStringLiteral("DM"));
    l = b.remessa();
    // l[5] is the batch trailer: 5 records (batch header, three details, this trailer), 1 title
    // and 100,00 in cents. Anything left over from the refused attempt would raise these figures.
    EXPECT_EQ(Pos(l[5], 18, 46), QStringLiteral("000005000001") + QStringLiteral("00000000000010000"));
}

// The record is built directly, without a file around it; both values exist in the shared enums,
// and the error must name the one refused.
TEST(SafraRemessa240, ValoresSemRegraRecusados)
{
    BoletoSafra b(c240);
    TDARoTitulo& t = TituloMulta(b);
    t.SetTipoDesconto(tdValorAntecipacaoDiaCorrido);
    EXPECT_TRUE(MensagemDoErro([&] { b.safra().GerarRegistroTransacao240(t); }).contains(QStringLiteral("tdValorAntecipacaoDiaCorrido")));
    // The discount has to be made valid again, or its error could hide the one for tcVendor.
    t.SetTipoDesconto(tdNaoConcederDesconto);
    b.boleto.Cedente().SetCaracTitulo(tcVendor);
    EXPECT_TRUE(MensagemDoErro([&] { b.safra().GerarRegistroTransacao240(t); }).contains(QStringLiteral("tcVendor")));
    // Neither refusal may use up a record number.
    EXPECT_EQ(b.safra().Sequencia(), 0);
}
