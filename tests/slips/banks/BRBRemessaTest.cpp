// BRB remittance: the 39-character header, details compared with the
// expected file, and the instruction rules.
#include "BRBComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BRBRemessa, ArquivoIgualAoEsperado)
{
    BoletoBRB b;
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.SetValorDesconto(Reais("1"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetInstrucao1(QStringLiteral("77"));

    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55");
    c.SetEspecieDoc(QStringLiteral("XX"));
    c.SetValorAbatimento(Reais("0,50"));
    c.SetDataLimitePagto(Dia(2025, 3, 23));
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("QI 5"));
    s.SetNumero(QStringLiteral("10"));
    s.SetComplemento(QString());
    s.SetCEP(QStringLiteral("7160"));

    QStringList gerado = b.remessa();
    ASSERT_EQ(gerado.size(), 4);
    ASSERT_EQ(gerado[0].size(), 39);
    gerado[0].replace(19, 14, QStringLiteral("AAAAMMDDHHMMSS"));
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, LinhasDoArquivo(QStringLiteral("brb/remessa400_esperada.rem"))));
    // The instructions were worked out locally: the titles keep their own.
    EXPECT_EQ(a.Instrucao1(), QStringLiteral("77"));
    EXPECT_EQ(c.Instrucao1(), QString());
}

TEST(BRBRemessa, RegrasDasInstrucoes)
{
    struct Caso {
        bool juros, multa;
        int limite;   // days after the due date, -1: none
        int protesto; // days after the due date, 0: none
        const char* esperado;
    };
    const Caso casos[] = {
        {false, false, -1, 0, "00000000"},
        {true, true, -1, 0, "01000300"},
        {false, false, 0, 0, "13000000"},
        {false, true, 3, 0, "94030300"},
        {true, false, 3, 0, "01009403"},
        {true, true, 3, 0, "01000300"},
        {true, true, 0, 5, "09050100"},
        {false, false, -1, 120, "09120000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        BoletoBRB b;
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
        if (c.juros)
            t.SetValorMoraJuros(Reais("0,10"));
        if (c.multa)
            t.SetPercentualMulta(Reais("2"));
        if (c.limite >= 0)
            t.SetDataLimitePagto(Dia(2025, 3, 10).addDays(c.limite));
        if (c.protesto)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.protesto));
        EXPECT_EQ(Pos(b.remessa()[1], 276, 283), QString::fromLatin1(c.esperado));
    }
}

TEST(BRBRemessa, ModalidadeConvenioECep)
{
    BoletoBRB b;
    b.boleto.Cedente().SetModalidade(QStringLiteral("3"));
    b.boleto.Cedente().SetConvenio(QStringLiteral("123456"));
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 210, 221), QString(12, u'0'));
    EXPECT_EQ(Pos(l[1], 154, 157), QStringLiteral("1234"));
    EXPECT_EQ(Pos(l[1], 114, 121), QStringLiteral("70300500"));
    EXPECT_EQ(l[0].size(), 39);
    EXPECT_EQ(l[1].size(), 400);
    EXPECT_EQ(l[2].size(), 400);
}

// Fault mended: a two-character agreement would shift the record by two
// positions; it is refused by name instead.
TEST(BRBRemessa, ConvenioCurtoRecusado)
{
    BoletoBRB b;
    b.boleto.Cedente().SetConvenio(QStringLiteral("12"));
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    try {
        b.remessa();
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("Convênio"))) << e.what();
    }
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(BRBRemessa, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    BoletoBRB b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("banco BRB"));
}

// Fault mended: the instructions are worked out from local values; writing
// the same titles twice gives the same file and leaves the titles alone.
TEST(BRBRemessa, InstrucoesCalculadasSemAlterarOTitulo)
{
    BoletoBRB b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetInstrucao1(QStringLiteral("05"));
    t.SetInstrucao2(QStringLiteral("07"));
    t.SetValorMoraJuros(Reais("0,10"));
    t.SetDataProtesto(Dia(2025, 3, 15));
    QStringList primeira = b.remessa();
    EXPECT_EQ(Pos(primeira[1], 276, 283), QStringLiteral("09050100"));
    EXPECT_EQ(t.Instrucao1(), QStringLiteral("05"));
    EXPECT_EQ(t.Instrucao2(), QStringLiteral("07"));
    QStringList segunda = b.remessa();
    primeira[0].replace(19, 14, QString(14, u'X'));
    segunda[0].replace(19, 14, QString(14, u'X'));
    EXPECT_EQ(segunda, primeira);
}
