// Banestes CNAB 400 remittance: a small file compared with the expected one,
// and the detail's codes.
#include "BanestesComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Fills the two titles behind the expected file. The first has a fine, interest and a protest
// date; the second takes the other paths: a discount command, a natural person as payer, an
// accented name, a CEP with its hyphen and a guarantor with a document only. Values and order are
// tied to the stored file, so a change here needs the same change there.
void TitulosDoArquivo(BoletoBanestes& b)
{
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    a.SetPercentualMulta(Reais("2"));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetInstrucao1(QStringLiteral("07"));
    a.SetDataProtesto(Dia(2025, 3, 20));
    a.Mensagem() << "Pagavel em qualquer banco";

    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55");
    c.SetInstrucao1(QStringLiteral("1"));
    c.SetCodigoMoraJuros(cjValorDia);
    c.SetValorDesconto(Reais("1"));
    c.SetDataDesconto(Dia(2025, 3, 15));
    // In CNAB 400 this command is written as 12; in CNAB 240 it would be 07.
    c.OcorrenciaOriginal().SetTipo(toRemessaConcederDesconto);
    TDARoSacado& s = c.Sacado();
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCEP(QStringLiteral("01310-100"));
    TDARoSacadoAvalista& av = s.SacadoAvalista();
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
}

} // namespace

TEST(BanestesRemessa400, ArquivoIgualAoEsperado)
{
    BoletoBanestes b;
    TitulosDoArquivo(b);
    CompararRemessa400(b.remessa(), QStringLiteral("banestes/remessa400_esperada.rem"));
}

// The assignor's document is filled on the right with "0" (4-17).
TEST(BanestesRemessa400, CedentePessoaFisicaComZerosADireita)
{
    BoletoBanestes b;
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("529.982.247-25"));
    b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    const QStringList l = b.remessa();
    // 01 marks a natural person. The CPF has 11 digits and the field 14, so three zeros follow it.
    EXPECT_EQ(Pos(l[1], 2, 17), QStringLiteral("0152998224725000"));
}

TEST(BanestesRemessa400, ProtestoCarteiraEEmissao)
{
    // Who issues the slip decides the field at 143-149: the four kinds share two values, one for
    // slips the bank does not print and one for those it does.
    struct Caso {
        TDARoResponEmissao emissao;
        const char* campo;
    };
    const Caso casos[] = {{tbCliEmite, "0050101"},
                          {tbBancoNaoReemite, "0050101"},
                          {tbBancoEmite, "0000021"},
                          {tbBancoReemite, "0000021"}};
    for (const Caso& c : casos) {
        BoletoBanestes b;
        b.boleto.Cedente().SetResponEmissao(c.emissao);
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
        t.SetInstrucao1(QStringLiteral("5"));
        t.SetDataProtesto(Dia(2025, 3, 20));
        const QStringList l = b.remessa();
        EXPECT_EQ(Pos(l[1], 143, 149), QString::fromLatin1(c.campo));
        // The last two digits are the days from the due date to the protest, 10 to 20 March. They
        // do not depend on the issuer, and neither does the portfolio code at 108.
        EXPECT_EQ(Pos(l[1], 157, 160), QStringLiteral("P610"));
        EXPECT_EQ(Pos(l[1], 108, 108), QStringLiteral("1"));
    }
    // No code exists for pre-printed slips: refused instead of a short record.
    BoletoBanestes b;
    // The loop's components are gone by now; this one is new, so the refusal can only come from
    // the issuer set here.
    b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
    b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    try {
        b.remessa();
        // Reached only if the remittance was written; without it a missing refusal would pass
        // unnoticed.
        FAIL();
    } catch (const Exception& e) {
        // The message has to name the rejected value, so that the user can tell which setting to
        // change.
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbBancoPreEmite"))) << e.what();
    }
}

TEST(BanestesRemessa400, ProtestoDeCemDiasRecusado)
{
    BoletoBanestes b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    // The days have two digits in the record, as in P610 above. A hundred would need a third and
    // push the fields after it out of place.
    t.SetDataProtesto(Dia(2025, 3, 10).addDays(100));
    EXPECT_THROW(b.remessa(), Exception);
}
