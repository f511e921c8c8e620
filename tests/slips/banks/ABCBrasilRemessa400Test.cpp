// ABC Brasil CNAB 400 remittance: a small file compared with the expected
// one, the order of the records of a title, the fine, wallet, species and
// protest fields, and the message source.
#include "ABCBrasilComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Writes CNAB 400 remittances from titles set up in memory and checks them in two ways: one rich
// file is compared whole with a stored one, and the other tests read single columns out of the
// line list. In that list the header is at index 0, the title's detail comes next, then its
// message record when it has texts, and the trailer is last. Each table row gets a new component,
// so no title carries over into the next remittance.
TEST(ABCBrasilRemessa400, ArquivoIgualAoEsperado_MultaFixaComoValorEmCentavos)
{
    BoletoABCBrasil b;
    TDARoTitulo& a = b.titulo("123", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetSeuNumero(QStringLiteral("SEU1"));
    a.SetEspecieDoc(QStringLiteral("CHQ"));
    a.SetAceite(atSim);
    a.SetPercentualMulta(Reais("2"));
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("1"));
    a.SetValorAbatimento(Reais("0,50"));
    a.SetDiasDeProtesto(5);
    a.Sacado().SetNomeSacado(QString::fromUtf8("MERCADO SÃO JOSÉ"));
    a.SetMensagem({QStringLiteral("Linha um"), QString::fromUtf8("Pagável até o vencimento")});
    AvalistaPessoa(a);
    for (int i = 1; i <= 4; ++i) {
        TDARoDadosNFe& nf = a.CriarNFeNaLista();
        nf.SetNumNFe(QStringLiteral("nf") + QString::number(i));
        // Amounts 10 to 40 and keys 111 to 444 differ per note, so a note written in another's
        // place shows in the comparison.
        nf.SetValorNFe(Reais(QByteArray::number(i * 10).constData()));
        nf.SetEmissaoNFe(Dia(2025, 2, 28));
        nf.SetChaveNFe(QString(3, QChar(u'0' + i)));
    }

    // A fixed fine is written as its amount (2,00), not as a share of the value.
    TDARoTitulo& c = b.titulo("124", "PED0002", Dia(2025, 3, 20), "50,55", QStringLiteral("121"));
    c.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    c.SetMultaValorFixo(true);
    c.SetPercentualMulta(Reais("2"));
    SacadoPessoa(c);
    CompararRemessa400(b.remessa(), QStringLiteral("abcbrasil/remessa400_esperada.rem"));
}

TEST(ABCBrasilRemessa400, TituloSimplesTemSoODetalhe)
{
    BoletoABCBrasil b;
    b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Pos(l[1], 1, 17), QStringLiteral("10211222333000181"));
    EXPECT_EQ(Pos(l[1], 90, 105), QStringLiteral("0000000000000000"));
    EXPECT_EQ(Pos(l[1], 157, 158), QStringLiteral("10"));
    // Columns 395-400 number the records through the file: 2 for the detail, 3 for the trailer.
    EXPECT_EQ(Pos(l[1], 392, 400), QStringLiteral("000000002"));
    EXPECT_EQ(Pos(l[2], 395, 400), QStringLiteral("000003"));
}

TEST(ABCBrasilRemessa400, CarteiraComandoEEspecie)
{
    struct Caso {
        const char* carteira;
        TDARoTipoOcorrencia tipo;
        const char* especie;
        const char* campos; // 108, 109-110 and 148-149
    };
    // The second row reads as 6 for wallet 121, 04 for the rebate and 02 for NP. A wallet may also
    // come as a single digit (4, 6, or 1, which gives 0), waiving interest shares command 01 with
    // registration, and the species XY, which has no code, is written as it is.
    const Caso casos[] = {
        {"110", toRemessaRegistrar, "DM", "40101"},     {"121", toRemessaConcederAbatimento, "NP", "60402"},
        {"109", toRemessaCancelarAbatimento, "LC", "00504"}, {"4", toRemessaAlterarVencimento, "RC", "40605"},
        {"6", toRemessaProtestar, "AS", "60908"},       {"1", toRemessaSustarProtesto, "DS", "01812"},
        {"110", toRemessaNaoProtestar, "CC", "41031"},  {"110", toRemessaAlterarValorTitulo, "OUT", "44799"},
        {"110", toRemessaDispensarJuros, "XY", "401XY"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos);
        BoletoABCBrasil b;
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00", QString::fromLatin1(c.carteira));
        t.OcorrenciaOriginal().SetTipo(c.tipo);
        t.SetEspecieDoc(QString::fromLatin1(c.especie));
        const QStringList l = b.remessa();
        EXPECT_EQ(Pos(l[1], 108, 110) + Pos(l[1], 148, 149), QString::fromLatin1(c.campos));
    }
}

// A fixed fine is its amount in cents, not a share of the title's value.
TEST(ABCBrasilRemessa400, MultaFixaEscritaComoValorEPercentualComQuatroCasas)
{
    struct Caso {
        bool fixa;
        const char* percentual;
        const char* campos; // 090-105
    };
    // After the kind in column 90 come thirteen digits: 2,00 gives 0000000000200 in cents, 2 %
    // gives 0000000020000. The closing 01 becomes 00 when the fine is zero, yet a zero fixed fine
    // still keeps its kind 1.
    const Caso casos[] = {
        {true, "2", "1000000000020001"},   // 2,00 of fine, not 2 % of 150,00
        {false, "2", "2000000002000001"},  // 2 % with four decimals
        {false, "0", "0000000000000000"},
        {true, "0", "1000000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos);
        BoletoABCBrasil b;
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
        t.SetMultaValorFixo(c.fixa);
        t.SetPercentualMulta(Reais(c.percentual));
        EXPECT_EQ(Pos(b.remessa()[1], 90, 105), QString::fromLatin1(c.campos));
    }
}

TEST(ABCBrasilRemessa400, InformativoAntesDaMensagemEAteCincoLinhas)
{
    BoletoABCBrasil b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    t.SetMensagem({"M1"});
    t.SetInformativo({"I1", "I2", "I3", "I4", "I5", "I6"});
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(Pos(l[2], 1, 5), QStringLiteral("20I1 "));
    // Five places of 69 columns start at column 3, so the fifth covers 279-347. The informative
    // texts fill them all, which leaves no room for I6 or M1.
    EXPECT_EQ(Pos(l[2], 279, 347).trimmed(), QStringLiteral("I5"));
    EXPECT_EQ(Pos(l[2], 348, 394), QString(47, u' '));
}
