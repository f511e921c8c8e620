// Banrisul CNAB 400 remittance: a small file compared with the expected one,
// the instructions the writer sets and the running total.
#include "BanrisulComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Both titles feed the comparison with the stored file, so a change to any value here can call for
// a new expected file.
void TitulosDoArquivo(BoletoBanrisul& b)
{
    // Fine, interest from the day after, protest 5 days after the due date.
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    a.SetPercentualMulta(Reais("2"));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetDataProtesto(Dia(2025, 3, 15));
    a.Mensagem() << "Pagavel em qualquer banco";

    // Write-off 30 days after the due date, a discount, a new due date.
    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55");
    // April 19 is 30 days after this title's due date of March 20.
    c.SetDataBaixa(Dia(2025, 4, 19));
    c.SetValorDesconto(Reais("1"));
    c.SetDataDesconto(Dia(2025, 3, 15));
    c.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
    // This payer replaces the one the fixture gave the title: an individual, with punctuation in
    // the CPF and CEP, an accented name and no complement.
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetComplemento(QString());
    s.SetCEP(QStringLiteral("01310-100"));
}

} // namespace

TEST(BanrisulRemessa400, ArquivoIgualAoEsperado)
{
    BoletoBanrisul b;
    TitulosDoArquivo(b);
    // The comparison also runs the writer, and the checks below depend on what it leaves in the
    // titles.
    CompararRemessa400(b.remessa(), QStringLiteral("banrisul/remessa400_esperada.rem"));
    // The writer stored the codes it chose in the titles.
    const TDARoTitulo& a = b.boleto.ListadeBoletos()[0];
    // No instruction was set on the title; 09 follows from its protest date, as in the fourth case
    // of the next test.
    EXPECT_EQ(a.Instrucao1(), QStringLiteral("09"));
    EXPECT_EQ(a.Instrucao2(), QStringLiteral("18"));
    EXPECT_EQ(a.CodigoMora(), QStringLiteral("0"));
    // The running total is the sum of both titles, 100,00 and 50,55.
    EXPECT_EQ(b.banrisul().TotalTitulosRemessa400(), Reais("150,55"));
}

TEST(BanrisulRemessa400, PrimeiraInstrucao)
{
    struct Caso {
        const char* instrucao;
        int diasProtesto; // 0: none
        int diasBaixa;
        const char* esperada;
    };
    // With neither date the result is 23, even over an instruction already set. With a date, an
    // instruction already held wins, and an empty one becomes 09 for protest or 15 for write-off.
    const Caso casos[] = {
        {"05", 0, 0, "23"}, // replaced whatever it held
        {"", 0, 0, "23"},
        {"05", 5, 0, "05"}, // kept with a protest date
        {"", 5, 0, "09"},
        {"", 0, 10, "15"},
        {"07", 0, 10, "07"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperada);
        BoletoBanrisul b;
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetInstrucao1(QString::fromLatin1(c.instrucao));
        if (c.diasProtesto)
            t.SetDataProtesto(Dia(2025, 3, 10).addDays(c.diasProtesto));
        if (c.diasBaixa)
            t.SetDataBaixa(Dia(2025, 3, 10).addDays(c.diasBaixa));
        const QStringList linhas = b.remessa();
        // The code is checked in the title as well as in the line, because the writer stores its
        // choice before the caller sees the file.
        EXPECT_EQ(t.Instrucao1(), QString::fromLatin1(c.esperada));
        EXPECT_EQ(Pos(linhas[1], 157, 158), QString::fromLatin1(c.esperada));
        // No row sets both dates, so whichever is set supplies the days. Protest on March 15 gives
        // 05, write-off on March 20 gives 10, and no date leaves the two columns blank.
        const int dias = c.diasProtesto ? c.diasProtesto : c.diasBaixa;
        EXPECT_EQ(Pos(linhas[1], 370, 371), dias ? IntToStrZero(dias, 2) : QStringLiteral("  "));
    }
}

TEST(BanrisulRemessa400, CodigosDoDetalhe)
{
    struct Caso {
        TDARoCaracTitulo carac;
        TDARoResponEmissao emissao;
        const char* carteira;
        const char* codigoEmissao;
    };
    // The last row shows two fallbacks: a pledged title gets the same portfolio 1 as a simple one,
    // and a bank that does not reissue gets the same 08 as the client issuing.
    const Caso casos[] = {{tcSimples, tbCliEmite, "1", "08"},
                          {tcVinculada, tbBancoEmite, "C", "06"},
                          {tcVendor, tbBancoReemite, "F", "04"},
                          {tcCaucionada, tbBancoNaoReemite, "1", "08"}};
    for (const Caso& c : casos) {
        BoletoBanrisul b;
        b.boleto.Cedente().SetResponEmissao(c.emissao);
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetCaracTitulo(c.carac);
        t.OcorrenciaOriginal().SetTipo(toRemessaSustarProtesto);
        const QStringList linhas = b.remessa();
        EXPECT_EQ(Pos(linhas[1], 108, 108), QString::fromLatin1(c.carteira));
        EXPECT_EQ(Pos(linhas[1], 148, 149), QString::fromLatin1(c.codigoEmissao));
        // The command is the same in every row, since neither the portfolio nor the issuer affects
        // it. The tables read 10 back as the same occurrence.
        EXPECT_EQ(Pos(linhas[1], 109, 110), QStringLiteral("10"));
    }
}
