// Banco do Nordeste slip fields: our-number digit, operation type of the
// wallet, printed fields and the barcode.
#include "NordesteComum.h"
#include "platform/CalcDigito.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(NordesteCampos, DadosDoBanco)
{
    BoletoNordeste b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 4);
    EXPECT_EQ(banco.Digito(), 3);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Banco do Nordeste"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 7);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
    // The counter starts at 1 on a new component and moves as a remittance is written; the
    // remittance test finds it at 4 after a file of two titles.
    EXPECT_EQ(b.nordeste().SequenciaRegistro(), 1);
}

// The digit is 11 minus the remainder of the weighted sum by 11. For 1234 the sum is 4*2 + 3*3 +
// 2*4 + 1*5 = 30, the remainder 8 and the digit 3. Remainders 0 and 1 would give 11 and 10, so
// both yield "0", as 14 (sum 11) and 6 (sum 12) show.
TEST(NordesteCampos, DigitoDoNossoNumero)
{
    // Weights 2 to 8 from the right over the seven digits.
    struct Caso {
        const char* nossoNumero;
        int resto;
        const char* digito;
    };
    const Caso casos[] = {{"1234", 8, "3"}, {"1235", 10, "1"}, {"14", 0, "0"}, {"6", 1, "0"}, {"1", 2, "9"}};
    for (const Caso& c : casos) {
        BoletoNordeste b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "10,00");
        EXPECT_EQ(b.nordeste().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nossoNumero;
        // Modulo keeps the result of the last calculation, so it must be read after the digit has
        // been asked for.
        EXPECT_EQ(b.nordeste().Modulo().ModuloFinal(), c.resto);
    }
    BoletoNordeste b;
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("0001234-3"));
    // The printed field leaves out the agency digit, though the fixture sets one.
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0101 / 1234567-8"));
}

TEST(NordesteCampos, TipoDeOperacaoDaCarteira)
{
    // Wallets without a row come back unchanged, as "03" and "1" do. The match is on the exact
    // text: "1" is not taken for "01", so the two-digit form stored by the title matters.
    const std::pair<const char*, const char*> casos[] = {
        {"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"}, {"06", "31"}, {"I", "51"}, {"03", "03"}, {"1", "1"},
    };
    for (const auto& [carteira, operacao] : casos)
        EXPECT_EQ(TDARoBancoNordeste::CarteiraToTipoOperacao(QString::fromLatin1(carteira)), QString::fromLatin1(operacao));
    BoletoNordeste b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    // A wallet set as "1" is stored "01".
    EXPECT_EQ(b.boleto.Banco().MontarCampoCarteira(t), QStringLiteral("21"));
    t.SetCarteira(QStringLiteral("3"));
    // Index 39 follows the 19 leading characters of the barcode and 20 of agency, account and our
    // number. Wallet 03 has no operation type of its own and goes in as it stands.
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).mid(39, 2), QStringLiteral("03"));
}

TEST(NordesteCampos, CodigoDeBarrasELinha)
{
    BoletoNordeste b;
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // In order: bank 004, currency 9, check digit 1, due factor 1016, 15000 centavos over ten
    // digits, agency 0101, account 1234567 and digit 8, number 0001234 and digit 3, operation 21,
    // then 000.
    EXPECT_EQ(barras, QStringLiteral("00491101600000150000101123456780001234321000"));
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("00490.10119 23456.780008 12343.210006 1 10160000015000"));
}

// Fault mended: without an account digit the barcode would carry "0" while
// the slip prints "-"; the barcode is refused instead.
TEST(NordesteCampos, SemDigitoDaContaCodigoDeBarrasRecusado)
{
    BoletoNordeste b;
    b.boleto.Cedente().SetContaDigito(QString());
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    try {
        b.boleto.Banco().MontarCodigoBarras(t);
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(u"ContaDigito")) << e.what();
    }
    // Only the barcode is refused; the printed field is still built and ends in a bare hyphen.
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0101 / 1234567-"));
}
