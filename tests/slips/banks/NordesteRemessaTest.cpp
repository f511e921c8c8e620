// Banco do Nordeste CNAB 400 remittance: a small file compared with the
// expected one, the fine percentage, protest days and instructions.
#include "NordesteComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(NordesteRemessa400, ArquivoIgualAoEsperado)
{
    BoletoNordeste b;
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetPercentualMulta(Reais("2"));
    a.SetValorDesconto(Reais("1"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetInstrucao1(QStringLiteral("6"));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.SetMensagem({QStringLiteral("Pagavel em qualquer banco ate o vencimento"), QStringLiteral("segunda linha")});

    TDARoTitulo& c = b.titulo("1235", "PED0002", Dia(2025, 3, 20), "50,55");
    c.OcorrenciaOriginal().SetTipo(toRemessaConcederAbatimento);
    c.SetValorAbatimento(Reais("2"));
    c.SetMultaValorFixo(true);
    c.SetPercentualMulta(Reais("1,50"));
    c.SetEspecieDoc(QStringLiteral("ME"));
    c.SetAceite(atSim);
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetComplemento(QString());
    s.SetCEP(QStringLiteral("01310-100"));
    CompararRemessa400(b.remessa(), QStringLiteral("nordeste/remessa400_esperada.rem"));
    EXPECT_EQ(b.nordeste().SequenciaRegistro(), 4);
}

// The fine is written as a whole percentage, the fraction truncated.
TEST(NordesteRemessa400, PercentualDaMultaTruncado)
{
    struct Caso {
        bool valorFixo;
        const char* multa;
        const char* valor;
        const char* campo;
    };
    const Caso casos[] = {
        {true, "10", "400,00", "02"},  // 2,5%
        {false, "2,9", "400,00", "02"},
        {false, "0", "400,00", "00"},
        {true, "10", "0,00", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.multa);
        BoletoNordeste b;
        TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), c.valor);
        t.SetMultaValorFixo(c.valorFixo);
        t.SetPercentualMulta(Reais(c.multa));
        EXPECT_EQ(Pos(b.remessa()[1], 32, 33), QString::fromLatin1(c.campo));
    }
}

TEST(NordesteRemessa400, DiasDeProtestoEIndicadorDaCarteira)
{
    BoletoNordeste b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    b.boleto.Cedente().SetCaracTitulo(tcVinculada);
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    t.SetDiasDeProtesto(5);
    t.SetInstrucao2(QStringLiteral("7"));
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 392, 393), QStringLiteral("05"));
    EXPECT_EQ(Pos(l[1], 108, 108), QStringLiteral("2"));
    EXPECT_EQ(Pos(l[1], 157, 160), QStringLiteral("0007"));
    EXPECT_EQ(Pos(l[1], 352, 391), QString(40, u' '));
    b.boleto.Cedente().SetCaracTitulo(tcCaucionada);
    EXPECT_EQ(Pos(b.remessa()[1], 108, 108), QStringLiteral("I"));
}

// Fault mended: 120 protest days do not fit the two positions; the title is
// refused by name instead of a 401-character record.
TEST(NordesteRemessa400, DiasDeProtestoQueNaoCabemSaoRecusados)
{
    BoletoNordeste b;
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00").SetDiasDeProtesto(120);
    try {
        b.remessa();
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(u"Dias de protesto")) << e.what();
    }
}

// Fault mended: the bank's CNAB 240 layout carries no title segments, so
// the remittance is refused (it used to hold one empty line per title and
// trailers counting records it lacked).
TEST(NordesteRemessa400, Cnab240ComLinhaVaziaPorTitulo_CorrigidoRemessaRecusada)
{
    BoletoNordeste b(c240);
    b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(MensagemDoErro([&] { b.remessa(); }), RecusaCnab240SemTitulos("Banco do Nordeste"));
}
