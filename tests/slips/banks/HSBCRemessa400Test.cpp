// HSBC CNAB 400 remittance: a small file compared with the expected one, the
// deduction-or-fine field and single fields of the detail.
#include "HSBCComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(HSBCRemessa400, ArquivoIgualAoEsperado)
{
    BoletoHSBC b;
    TDARoTitulo& a = b.titulo("CSB", "123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetEspecieDoc(QStringLiteral("DP"));
    a.SetInstrucao1(QStringLiteral("15"));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("1"));
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
    a.SetMensagem({QStringLiteral("1"), QStringLiteral("Mensagens ficam fora do arquivo")});

    TDARoTitulo& c = b.titulo("CSB", "124", "PED0002", Dia(2025, 3, 20), "50,55");
    c.OcorrenciaOriginal().SetTipo(toRemessaConcederAbatimento);
    c.SetValorAbatimento(Reais("2"));
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetComplemento(QString());
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310100"));
    CompararRemessa400(b.remessa(), QStringLiteral("hsbc/remessa400_esperada.rem"));
}

TEST(HSBCRemessa400, DeducaoOuMulta)
{
    struct Caso {
        const char* instrucao;
        const char* multa;
        TDARoTipoOcorrencia tipo;
        const char* campo;
    };
    const Caso casos[] = {
        {"22", "2", toRemessaRegistrar, "0000000300001"},      // 2% of 150,00, one day
        {"24", "2", toRemessaRegistrar, "0000000300000"},
        {"73", "2,5", toRemessaRegistrar, "      0250001"},
        {"16", "2", toRemessaRegistrar, "1103250200   "},
        {"22", "0", toRemessaRegistrar, "0000000000000"},      // no fine
        {"15", "2", toRemessaCancelarAbatimento, "0000000000200"},
        {"15", "2", toRemessaAlterarVencimento, "1103250200   "}, // no rebate for this command
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        BoletoHSBC b;
        TDARoTitulo& t = b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetInstrucao1(QString::fromLatin1(c.instrucao));
        t.SetPercentualMulta(Reais(c.multa));
        t.SetDataMoraJuros(Dia(2025, 3, 11));
        t.SetValorAbatimento(Reais("2"));
        t.OcorrenciaOriginal().SetTipo(c.tipo);
        EXPECT_EQ(Pos(b.remessa()[1], 206, 218), QString::fromLatin1(c.campo));
    }
}

TEST(HSBCRemessa400, EspecieProtestoEDescontoAntigo)
{
    BoletoHSBC b;
    TDARoTitulo& t = b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "150,00");
    t.SetEspecieDoc(QStringLiteral("ABC"));
    t.SetDataProtesto(Dia(2025, 3, 10).addDays(120));
    t.SetDataDesconto(Dia(1999, 12, 31));
    t.SetValorDesconto(Reais("1"));
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[1], 148, 149), QStringLiteral("AB"));
    EXPECT_EQ(Pos(l[1], 392, 393), QStringLiteral("12"));
    EXPECT_EQ(Pos(l[1], 391, 391), QStringLiteral("S"));
    EXPECT_EQ(Pos(l[1], 74, 79) + Pos(l[1], 91, 96) + Pos(l[1], 174, 179), QString(18, u'0'));
    EXPECT_EQ(Pos(l[1], 80, 90), QStringLiteral("00000000100"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
}

// Fault mended: the printed CNR our-number has more digits than positions
// 63-73 hold; the title is refused by name instead of a longer record.
TEST(HSBCRemessa400, NossoNumeroCNRNaoCabeERecusado)
{
    BoletoHSBC b;
    b.titulo("CNR", "1234567890123", "PED1", Dia(2025, 3, 10), "150,00");
    try {
        b.remessa();
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("Nosso número"))) << e.what();
    }
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(HSBCRemessa400, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    BoletoHSBC b(c240);
    b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("banco HSBC"));
}
