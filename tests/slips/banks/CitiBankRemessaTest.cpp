// Citibank remittances: CNAB 400 and CNAB 240 files compared with the
// expected ones, and single fields of the records.
#include "CitiBankComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(CitiBankRemessa400, ArquivoIgualAoEsperado)
{
    BoletoCitiBank b;
    // Three message lines need a type 2 record besides the title's own; the second title has none
    // of its own.
    b.tituloA();
    b.tituloB(QStringLiteral("dmi"));
    CompararRemessa400(b.remessa(), QStringLiteral("citibank/remessa400_esperada.rem"));
    // The title keeps its own message text; only the records are converted.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].Mensagem().value(0), QString::fromUtf8("Pagável em qualquer banco"));
}

TEST(CitiBankRemessa400, EspecieEJurosDiarios)
{
    BoletoCitiBank b;
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED1"), Dia(2025, 3, 10), "1000,00");
    struct Caso {
        const char* especie;
        const char* codigo;
    };
    // The lower-case "dmi" and "DM" are distinct kinds with codes 00 and 02, and "NP" stands for a
    // kind that falls to 99. The empty list passes no message lines to the record.
    for (const Caso c : {Caso{"dmi", "00"}, Caso{"DM", "02"}, Caso{"NP", "99"}}) {
        t.SetEspecieDoc(QString::fromLatin1(c.especie));
        EXPECT_EQ(Pos(b.citi().MontarRegistroTransacao400(t, {}), 63, 64), QString::fromLatin1(c.codigo)) << c.especie;
    }
    struct Juros {
        TDARoCodigoJuros codigo;
        const char* valor;
        int64_t centavos;
    };
    // A monthly rate or amount is divided by 30 days: 30.00 a month is 1.00 a day. A daily rate
    // applies to the title's value, so 0.5% of 1000.00 is 5.00, and a daily amount passes
    // unchanged. The exempt case keeps a value of 3 to show that the code alone brings the
    // interest to zero.
    const Juros juros[] = {
        {cjTaxaMensal, "3", 100},  // 3% of 1000.00 a month: 1.00 a day
        {cjValorDia, "2,5", 250},
        {cjValorMensal, "30", 100},
        {cjTaxaDiaria, "0,5", 500},
        {cjIsento, "3", 0},
    };
    for (const Juros& j : juros) {
        t.SetCodigoMoraJuros(j.codigo);
        t.SetValorMoraJuros(Reais(j.valor));
        EXPECT_EQ(TDARoBancoCitiBank::JurosDiariosCentavos(t), j.centavos) << j.valor;
    }
    // The loop ended on the exempt case, so the monthly rate is set again before looking at the
    // record, where 1.00 a day is written as 100 cents in thirteen digits.
    t.SetCodigoMoraJuros(cjTaxaMensal);
    t.SetValorMoraJuros(Reais("3"));
    EXPECT_EQ(Pos(b.citi().MontarRegistroTransacao400(t, {}), 161, 173), QStringLiteral("0000000000100"));
}

TEST(CitiBankRemessa400, UmaLinhaDeMensagemSemRegistro2)
{
    BoletoCitiBank b;
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED1"), Dia(2025, 3, 10), "10,00");
    t.SetMensagem({QString::fromUtf8("Não aceitar após o vencimento")});
    const QStringList l = b.remessa();
    // Header, title and trailer: a single message fits in the title's own record, while two or
    // more add a type 2 record and would make four lines.
    ASSERT_EQ(l.size(), 3);
    // The 29 characters lose their accents, go to upper case and are filled with blanks to 42.
    EXPECT_EQ(Pos(l[1], 352, 393), PadRight(QStringLiteral("NAO ACEITAR APOS O VENCIMENTO"), 42));
    EXPECT_EQ(Pos(l[2], 1, 1), QStringLiteral("9"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
}

TEST(CitiBankRemessa400, ComandoDiferenteDeRegistroRecusado_FalhaCorrigida)
{
    // The layout writes "01" for every command: a write-off would reach the
    // bank as a new registration, so it is refused and no line is added.
    BoletoCitiBank b;
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED1"), Dia(2025, 3, 10), "10,00");
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    QStringList linhas;
    const QString erro = MensagemDoErro([&] { b.citi().GerarRegistroTransacao400(t, linhas); });
    EXPECT_TRUE(erro.contains(QStringLiteral("PED1"))) << qPrintable(erro);
    EXPECT_TRUE(erro.contains(QStringLiteral("comando 01"))) << qPrintable(erro);
    // The refusal must come before anything is appended, or the remittance would keep a partial
    // title.
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(CitiBankRemessa400, CarteiraDeMaisDeUmDigitoRecusada)
{
    // Position 108 holds one digit: a longer wallet is refused naming it.
    BoletoCitiBank b;
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED1"), Dia(2025, 3, 10), "10,00");
    t.SetCarteira(QStringLiteral("112"));
    const QString erro = MensagemDoErro([&] { b.citi().MontarRegistroTransacao400(t, {}); });
    EXPECT_TRUE(erro.contains(QStringLiteral("'112'"))) << qPrintable(erro);
    // Zeros in front do not count towards the width, so 001 fits as 1.
    t.SetCarteira(QStringLiteral("001"));
    EXPECT_EQ(Pos(b.citi().MontarRegistroTransacao400(t, {}), 108, 108), QStringLiteral("1"));
}

TEST(CitiBankRemessa240, ArquivoIgualAoEsperado)
{
    BoletoCitiBank b(c240);
    TDARoTitulo& a = b.tituloA();
    a.SetAceite(atSim);
    a.SetDataProtesto(Dia(2025, 3, 15));
    TDARoTitulo& t = b.tituloB(QStringLiteral("NP"));
    t.SetValorDesconto(Reais("1"));
    t.Sacado().SetNumero(QString());
    // This layout accepts a change of due date, whereas the CNAB 400 writer refuses commands other
    // than registration.
    t.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
    CompararRemessa240(b.remessa(7), QStringLiteral("citibank/remessa240_esperada.rem"));
}

TEST(CitiBankRemessa240, ContadoresETotalPorArquivo)
{
    BoletoCitiBank b(c240);
    for (int i = 0; i < 3; ++i)
        b.titulo(QStringLiteral("0000000123%1").arg(i), QStringLiteral("D%1").arg(i), Dia(2025, 3, 10), "10,00");
    QStringList l = b.remessa();
    // File header, batch header, two segments for each of the three titles, batch trailer and file
    // trailer.
    ASSERT_EQ(l.size(), 10);
    // The sequence runs from 1 to 6 across the titles instead of starting again at each one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pos(l[2 + i], 9, 13), QStringLiteral("0000%1").arg(i + 1));
    // The batch count covers its own header and trailer, 6 + 2 = 8, followed by the number of
    // titles, 3.
    EXPECT_EQ(Pos(l[8], 18, 29), QStringLiteral("000008000003"));
    // Three titles of 10.00 in cents.
    EXPECT_EQ(Pos(l[8], 30, 46), QStringLiteral("00000000000003000"));
    EXPECT_EQ(Pos(l[9], 24, 29), QStringLiteral("000010"));
    // No guarantor document: "0" and fifteen zeros.
    EXPECT_EQ(Pos(l[3], 154, 169), QString(16, u'0'));

    // The next file with the same strategy totals only its own titles.
    b.boleto.ListadeBoletos().Clear();
    b.titulo(QStringLiteral("00000001240"), QStringLiteral("D9"), Dia(2025, 3, 10), "2,50");
    l = b.remessa(2);
    ASSERT_EQ(l.size(), 6);
    // A total carried over from the first file would show 32.50 here instead of 2.50.
    EXPECT_EQ(Pos(l[4], 30, 46), QStringLiteral("00000000000000250"));
    EXPECT_EQ(b.citi().ValorTotalDocs(), Reais("2,50"));
}

TEST(CitiBankRemessa240, EmissaoSemCodigoDoLeiauteRecusada)
{
    // Positions 061-062 have codes only for the client or the bank issuing.
    BoletoCitiBank b(c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoReemite);
    TDARoTitulo& t = b.titulo(QStringLiteral("00000001234"), QStringLiteral("PED1"), Dia(2025, 3, 10), "10,00");
    const QString erro = MensagemDoErro([&] { b.citi().GerarRegistroTransacao240(t); });
    EXPECT_TRUE(erro.contains(QStringLiteral("tbBancoReemite"))) << qPrintable(erro);
    // A refused title must not enter the total, or the batch trailer would declare an amount with
    // no record behind it.
    EXPECT_EQ(b.citi().ValorTotalDocs(), Currency());
}
