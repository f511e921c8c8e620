// Unicred RS slip fields: the nosso número check digit, the barcode free
// field, barcode and typeable line, the printed fields and the field codes.
#include "UnicredComum.h"
#include "platform/CalcDigito.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Checks the fields of bank 91 from the check digit up to the printed slip. The carteira is cut or
// padded to two digits and takes part in the digit and the printed number, but not in the free
// field, where it shows only through the digit. That digit then runs on into barcode and typeable
// line. Field codes are read from the title passed in, so a test sets a property and asks again.
TEST(UnicredRSCampos, DadosDoBanco)
{
    BoletoUnicredRS b;
    const TDARoBancoClass& banco = b.banco();
    EXPECT_EQ(banco.Numero(), 91);
    EXPECT_EQ(banco.Digito(), 4);
    EXPECT_EQ(banco.Nome(), QStringLiteral("UNICRED"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 7);
    EXPECT_EQ(banco.TamanhoCarteira(), 3);
    EXPECT_EQ(banco.CodParametroMovimento(), QStringLiteral("113"));
    EXPECT_EQ(banco.ModuloMultiplicadorInicial(), 0);
    // The highest weight: the sum goes from 2 to 7 and starts over at 2.
    EXPECT_EQ(banco.ModuloMultiplicadorFinal(), 7);
    EXPECT_EQ(banco.TamanhoNumeroDocumento(), 15);
    EXPECT_EQ(banco.CodigosMoraAceitos(), QStringLiteral("12"));
    // Both layout versions start at 0, so no version number is set for this bank by default.
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 0);
    EXPECT_EQ(banco.LayoutVersaoLote(), 0);
    EXPECT_EQ(b.boleto.Banco().LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do UNICRED"));
}

TEST(UnicredRSCampos, DigitoDoNossoNumero)
{
    // Modulo 11 over the two carteira digits and the ten of the nosso número,
    // weights 2 to 7 from the right; remainders 0 and 1 give "0".
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        int resto;
        const char* digito;
    };
    // With weights restarting after 7, the twelve positions take 2 to 7 twice, and the two
    // carteira digits meet 7 and 6. Carteira 01 thus adds 6 to each sum, and 109, cut to its last
    // two digits, adds 9 x 6 = 54. For "1234" the sum 36 leaves 3, and 11 - 3 = 8.
    const Caso casos[] = {
        {"1", "1234", 3, "8"},  // 01 0000001234: 8 + 9 + 8 + 5 + 6 = 36
        {"109", "1", 1, "0"},   // 09 0000000001: 2 + 54 = 56
        {"1", "11", 0, "0"},    // 01 0000000011: 2 + 3 + 6 = 11
        {"1", "5", 5, "6"},     // 10 + 6 = 16
        {"1", "43", 2, "9"},    // 6 + 12 + 6 = 24
        {"1", "16", 10, "1"},   // 12 + 3 + 6 = 21
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        BoletoUnicredRS b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "10,00",
                                  QString::fromLatin1(c.carteira));
        // Two digits of carteira and ten of nosso número, whether the carteira was given as "1" or
        // "109".
        EXPECT_EQ(b.rs().DefineCarteiraNossoNumero(t).size(), 12);
        EXPECT_EQ(b.rs().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        // Read after the digit, since it holds the remainder of the latest calculation.
        EXPECT_EQ(b.rs().Modulo().ModuloFinal(), c.resto);
    }
}

TEST(UnicredRSCampos, CampoLivreCodigoDeBarrasELinhaDigitavel)
{
    BoletoUnicredRS b;
    TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    // Agency 0101, account and digit 0012345678, nosso número 0000001234, check digit 8. The
    // carteira itself is absent.
    EXPECT_EQ(b.rs().DefineCampoLivreCodigoBarras(t), QStringLiteral("0101001234567800000012348"));
    // Factor 1016 (10/03/2025, after the 2025 restart), general digit 5.
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, QStringLiteral("09195101600000150000101001234567800000012348"));
    // The last digit of the free field, 8, closes the third group's ten digits; the 9 after it is
    // that group's modulo 10 digit.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("09190.10108 01234.567806 00000.123489 5 10160000015000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("01/0000001234-8"));

    // Only the last ten characters of account and digit.
    b.boleto.Cedente().SetContaDigito(QStringLiteral("8"));
    b.boleto.Cedente().SetConta(QStringLiteral("1234567"));
    TDARoTitulo& c = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00", QStringLiteral("109"));
    // Skips the four agency digits. Account 1234567 and digit 8 make eight characters, filled with
    // zeros on the left to ten.
    EXPECT_EQ(b.rs().DefineCampoLivreCodigoBarras(c).mid(4, 10), QStringLiteral("0012345678"));
    // Sum 2 + 54 = 56 leaves 1, so the digit is "0".
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(c), QStringLiteral("09/0000000001-0"));
}

TEST(UnicredRSCampos, CodigosDosCampos)
{
    BoletoUnicredRS b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    // cjValorMensal has no code of its own and is written as "5", like an exempt title.
    const std::pair<TDARoCodigoJuros, const char*> juros[] = {
        {cjValorDia, "1"}, {cjTaxaMensal, "2"}, {cjTaxaDiaria, "4"}, {cjIsento, "5"}, {cjValorMensal, "5"}};
    for (const auto& [codigo, esperado] : juros) {
        t.SetCodigoMoraJuros(codigo);
        EXPECT_EQ(b.rs().DefineCodigoMoraJuros(t), QString::fromLatin1(esperado));
    }
    // A percentage shares code "1" with a fixed value, so the code alone does not tell them apart.
    const std::pair<TDARoCodigoDesconto, const char*> descontos[] = {
        {cdSemDesconto, "0"}, {cdValorFixo, "1"}, {cdPercentual, "1"}};
    for (const auto& [codigo, esperado] : descontos) {
        t.SetCodigoDesconto(codigo);
        EXPECT_EQ(b.rs().DefineCodigoDesconto(t), QString::fromLatin1(esperado));
    }
    const std::pair<TDARoCodigoMulta, const char*> multas[] = {{cmValorFixo, "1"}, {cmPercentual, "2"}, {cmIsento, "3"}};
    for (const auto& [codigo, esperado] : multas) {
        t.SetCodigoMulta(codigo);
        EXPECT_EQ(b.rs().DefineCodigoMulta(t), QString::fromLatin1(esperado));
    }
    EXPECT_EQ(b.rs().DefineTamanhoContaRetorno(), 12);
    EXPECT_EQ(b.rs().DefineCodigoBeneficiario(), QStringLiteral("1234567"));
}
