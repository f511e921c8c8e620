// HSBC slip fields: our-number width and digits by wallet, printed fields,
// Julian date and the barcodes of both wallets.
#include "HSBCComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(HSBCCampos, DadosDoBanco)
{
    // The strategy is read through the component's bank rather than built directly, so these sizes
    // are the ones that cobHSBC selects.
    BoletoHSBC b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 399);
    EXPECT_EQ(banco.Digito(), 9);
    EXPECT_EQ(banco.Nome(), QStringLiteral("HSBC"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 13);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 5);
    EXPECT_EQ(banco.TamanhoCarteira(), 3);
}

// Fault mended: the width follows the wallet of each title; a CSB title no
// longer leaves the strategy at 5 for the CNR titles after it.
TEST(HSBCCampos, LarguraDoNossoNumeroPorCarteiraNaoFicaEm5)
{
    BoletoHSBC b;
    TDARoBancoHSBC& h = b.hsbc();
    EXPECT_EQ(h.CalcularTamMaximoNossoNumero(QStringLiteral("CSB")), 5);
    // The wallet is trimmed before the lookup, and "1" is the numeric alias of CSB, just as "2" is
    // of CNR in the barcode test below.
    EXPECT_EQ(h.CalcularTamMaximoNossoNumero(QStringLiteral(" CSB ")), 5);
    EXPECT_EQ(h.CalcularTamMaximoNossoNumero(QStringLiteral("1")), 5);
    EXPECT_EQ(h.CalcularTamMaximoNossoNumero(QStringLiteral("CNR")), 13);
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 13);
    b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "10,00");
    TDARoTitulo& cnr = b.titulo("CNR", "1234567890123", "PED2", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(cnr.NossoNumero(), QStringLiteral("1234567890123"));
    // Six digits exceed the CSB width of 5, although the CNR title just before was given 13, so
    // the limit has to be worked out again from the title's own wallet.
    EXPECT_THROW(b.titulo("CSB", "123456", "PED3", Dia(2025, 3, 10), "10,00"), EDARoBoleto);
    // A blank wallet trims to nothing and raises an error instead of falling back to a width,
    // which is why the wallet must be set before the our-number.
    EXPECT_EQ(MensagemDoErro([&] { h.CalcularTamMaximoNossoNumero(QStringLiteral("  ")); }),
              QString::fromUtf8("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
}

TEST(HSBCCampos, NossoNumeroCSBComConvenio)
{
    // T = convenio 00045 and the five digits 00123; weights 2 to 7 give 7.
    BoletoHSBC b;
    TDARoTitulo& t = b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00123"));
    // From the right, 3*2 + 2*3 + 1*4 + 5*7 + 4*2 = 59; the remainder by 11 is 4, and 11 - 4 gives
    // the final 7.
    EXPECT_EQ(b.hsbc().MontarCampoNossoNumero(t), QStringLiteral("00045001237"));
    EXPECT_EQ(b.hsbc().MontarCampoCodigoCedente(t), QStringLiteral("0057-1234567"));
    // "CSB" is compared trimmed in every field.
    t.SetCarteira(QStringLiteral(" CSB "));
    EXPECT_EQ(b.hsbc().MontarCampoNossoNumero(t), QStringLiteral("00045001237"));
    // Index 19 is where the 25-character free field starts; for CSB it opens with the padded
    // convenio 00045, hence 0.
    EXPECT_EQ(b.hsbc().MontarCodigoBarras(t).mid(19, 1), QStringLiteral("0"));
}

TEST(HSBCCampos, DigitosCNR)
{
    // A = 1234567890123: weighted sum 286, D1 = 0; S = 123456789012304
    // + 1234567 + 100325 = 123456790347196, D2 = 3.
    BoletoHSBC b;
    TDARoTitulo& t = b.titulo("CNR", "1234567890123", "PED1", Dia(2025, 3, 10), "150,00");
    // The suffix is D1, a fixed 4 and D2. 286 is a multiple of 11, so D1 is 0; S then adds the
    // assignor code and the due date as ddMMyy (100325), so a change to either can alter D2.
    EXPECT_EQ(b.hsbc().CalcularDigitoVerificador(t), QStringLiteral("043"));
    EXPECT_EQ(b.hsbc().MontarCampoNossoNumero(t), QStringLiteral("1234567890123-043"));
    EXPECT_EQ(b.hsbc().MontarCampoCodigoCedente(t), QStringLiteral("1234567"));
    // A code that is not a number is refused by name.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("12A"));
    EXPECT_TRUE(MensagemDoErro([&] { b.hsbc().CalcularDigitoVerificador(t); }).contains(u"CodigoCedente"));
    EXPECT_THROW(b.hsbc().CalcularDigitoVerificador(t), EDARoBoleto);
}

TEST(HSBCCampos, DataJuliana)
{
    // The result is the day of the year in three digits followed by the last digit of the year: 10
    // March 2025 is day 31 + 28 + 10 = 69, giving 069 and 5. A null date gives four zeros, and 31
    // December 2024 is day 366 because of the leap year.
    EXPECT_EQ(TDARoBancoHSBC::CalcularDataJuliana(DateDays()), QStringLiteral("0000"));
    EXPECT_EQ(TDARoBancoHSBC::CalcularDataJuliana(Dia(2024, 12, 31)), QStringLiteral("3664"));
    EXPECT_EQ(TDARoBancoHSBC::CalcularDataJuliana(Dia(2025, 3, 10)), QStringLiteral("0695"));
    EXPECT_EQ(TDARoBancoHSBC::CalcularDataJuliana(Dia(2025, 1, 1)), QStringLiteral("0015"));
}

TEST(HSBCCampos, CodigosDeBarrasELinhas)
{
    BoletoHSBC b;
    TDARoBanco& banco = b.boleto.Banco();
    TDARoTitulo& csb = b.titulo("1", "123", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barrasCSB = banco.MontarCodigoBarras(csb);
    // After 3999, check digit 8, due factor 1016 and the amount in ten digits, the free field is
    // 00045001237, branch 0057, account 12345 with its digit padded to 06, and 001.
    EXPECT_EQ(barrasCSB, QStringLiteral("39998101600000150000004500123700571234506001"));
    EXPECT_EQ(banco.MontarLinhaDigitavel(barrasCSB, &csb),
              QStringLiteral("39990.00452 00123.700577 12345.060011 8 10160000015000"));

    TDARoTitulo& cnr = b.titulo("2", "1234567890123", "PED2", Dia(2025, 3, 10), "150,00");
    const QString barrasCNR = banco.MontarCodigoBarras(cnr);
    // The CNR free field is the assignor code 1234567, the 13-digit our-number, the Julian date
    // 0695 and a closing 2.
    EXPECT_EQ(barrasCNR, QStringLiteral("39997101600000150001234567123456789012306952"));
    EXPECT_EQ(banco.MontarLinhaDigitavel(barrasCNR, &cnr),
              QStringLiteral("39991.23452 67123.456781 90123.069529 7 10160000015000"));

    TDARoTitulo& semData = b.titulo("CNR", "1", "PED3", DateDays(), "1,00");
    // Index 39 is 19 + 7 + 13, the start of the Julian date, so a title without a due date still
    // keeps the field at its four characters.
    EXPECT_EQ(banco.MontarCodigoBarras(semData).mid(39, 4), QStringLiteral("0000"));

    // An unknown wallet passes the setters; the refusal comes when the barcode is built.
    TDARoTitulo& outra = b.titulo("X", "1", "PED4", Dia(2025, 3, 10), "1,00");
    EXPECT_EQ(MensagemDoErro([&] { banco.MontarCodigoBarras(outra); }),
              QString::fromUtf8("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
}
