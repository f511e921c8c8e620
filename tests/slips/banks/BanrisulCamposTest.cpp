// Banrisul slip fields: ASBACE digits, printed nosso número and beneficiary
// field, free field and barcode.
#include "BanrisulComum.h"

#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoCodigoBarras.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// D1 comes from modulo 10 over the key, D2 from modulo 11 over the key plus D1. For 12345678,
// weights 2 and 1 from the right, with the digits of each product added, give 38, so D1 is 2;
// weights 2 to 7 over 123456782 give 160, remainder 6, so D2 is 5.
TEST(BanrisulCampos, DigitosASBACE)
{
    struct Caso {
        const char* chave;
        const char* digitos;
    };
    // A modulo 11 remainder of 1 would ask for a D2 of 10, so D1 moves up and the sum is taken
    // again. 00000265 starts with D1 9 and sum 67, remainder 1; with D1 0 the sum is 49, remainder
    // 5, and D2 is 6.
    const Caso casos[] = {
        {"12345678", "25"},
        // Remainder 1 with the first D1 (6): D1 becomes 7.
        {"00000016", "78"},
        {"00000123", "00"},
        // First D1 is 9 with remainder 1: it wraps to 0.
        {"00000265", "06"},
        {"21010012345671234567840", "60"},
    };
    BoletoBanrisul b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(b.banrisul().CalculaDigitosChaveASBACE(QString::fromLatin1(c.chave)), QString::fromLatin1(c.digitos));
    }
    // A letter in the key throws; no digits are worked out from the rest of it.
    EXPECT_THROW(b.banrisul().CalculaDigitosChaveASBACE(QStringLiteral("12A4")), Exception);
}

TEST(BanrisulCampos, NossoNumeroImpresso)
{
    BoletoBanrisul b;
    TDARoTitulo& t = b.titulo("16", "PED1", Dia(2025, 3, 10), "10,00");
    // The number is padded to eight digits before its check digits are taken, so 16 prints the
    // pair of the key 00000016.
    EXPECT_EQ(b.banrisul().MontarCampoNossoNumero(t), QStringLiteral("00000016.78"));
    t.SetNossoNumero(QStringLiteral("123"));
    EXPECT_EQ(b.banrisul().MontarCampoNossoNumero(t), QStringLiteral("00000123.00"));
}

TEST(BanrisulCampos, CodigoCedenteImpresso)
{
    BoletoBanrisul b;
    TDARoTitulo& t = b.titulo("16", "PED1", Dia(2025, 3, 10), "10,00");
    // The nine-digit assignor code prints as seven digits, a hyphen and two.
    EXPECT_EQ(b.banrisul().MontarCampoCodigoCedente(t), QStringLiteral("0100/1234567-89"));
    b.boleto.Cedente().SetAgenciaDigito(QStringLiteral("3"));
    EXPECT_EQ(b.banrisul().MontarCampoCodigoCedente(t), QStringLiteral("0100-3/1234567-89"));
    b.boleto.Banco().SetLayoutVersaoArquivo(103);
    // With file version 103 agency and code run together, and the agency digit set above no longer
    // shows.
    EXPECT_EQ(b.banrisul().MontarCampoCodigoCedente(t), QStringLiteral("0100123456789"));
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("0100123456789"));
    // A 13-character code that already starts with the agency does not get 0100 put before it
    // again.
    EXPECT_EQ(b.banrisul().MontarCampoCodigoCedente(t), QStringLiteral("0100123456789"));
}

TEST(BanrisulCampos, CampoLivreECodigoDeBarras)
{
    BoletoBanrisul b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo("12345678", "PED1", Dia(2025, 3, 10), "123,45");
    // The 25 positions are product 2, a 1, agency 0100, assignor 1234567, nosso número 12345678,
    // 40, and the digits 60 taken over the 23 positions before them.
    EXPECT_EQ(b.banrisul().CampoLivre(t), QStringLiteral("2101001234567123456784060"));

    const QString barras = b.boleto.Banco().BancoClass().MontarCodigoBarras(t);
    // The slices below need all 44 positions, so a wrong length ends the test here.
    ASSERT_EQ(barras.size(), 44);
    EXPECT_EQ(barras.left(4), QStringLiteral("0419"));
    EXPECT_EQ(barras.mid(5, 4), CalcularFatorVencimento(Dia(2025, 3, 10)));
    EXPECT_EQ(barras.mid(9, 10), QStringLiteral("0000012345"));
    EXPECT_EQ(barras.mid(19), QStringLiteral("2101001234567123456784060"));
    // The fifth position checks the other 43, so it is cut out before the digit is calculated
    // again.
    EXPECT_EQ(barras.mid(4, 1), CalcularDigitoCodigoBarras(barras.left(4) + barras.mid(5)));

    // The bank issuing the slips gives product "1".
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    EXPECT_EQ(b.banrisul().CampoLivre(t).left(2), QStringLiteral("11"));
}

TEST(BanrisulCampos, CodigoCedenteDe13CaracteresNaChave)
{
    BoletoBanrisul b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("0100987654321"));
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "1,00");
    // Earlier generation: the whole code, its digits cut to the first 7.
    EXPECT_EQ(b.banrisul().CampoLivre(t).mid(6, 7), QStringLiteral("0100987"));
    EXPECT_EQ(b.banrisul().CampoLivre(t).mid(13, 8), QStringLiteral("00000123"));
    b.boleto.Banco().SetLayoutVersaoArquivo(103);
    // With version 103 the four agency characters are passed over and the next seven are taken.
    EXPECT_EQ(b.banrisul().CampoLivre(t).mid(6, 7), QStringLiteral("9876543"));
}

TEST(BanrisulCampos, DadosDoBanco)
{
    BoletoBanrisul b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 41);
    EXPECT_EQ(banco.Digito(), 8);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Banrisul"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(banco.TamanhoConta(), 12);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(banco.LayoutVersaoLote(), 20);
    EXPECT_EQ(banco.CodigosMoraAceitos(), QStringLiteral("0123"));
    ASSERT_EQ(banco.OrientacoesBanco().size(), 1);
    // One entry holds both lines of guidance, joined by a line break.
    EXPECT_EQ(banco.OrientacoesBanco().at(0).split(u'\n').size(), 2);
    // The agency digit is not required.
    EXPECT_NO_THROW(b.boleto.Banco().BancoClass().EhObrigatorioAgenciaDV());
}
