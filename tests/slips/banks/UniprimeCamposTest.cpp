// Uniprime slip fields: the our-number digit ("P" for remainder 1), the
// barcode and the printed fields.
#include "UniprimeComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// These widths set the padding seen in the other tests: 1234 becomes 00000001234 and wallet 9
// becomes 09.
TEST(UniprimeCampos, DadosDoBanco)
{
    BoletoUniprime b;
    const TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    EXPECT_EQ(banco.Numero(), 99);
    EXPECT_EQ(banco.Digito(), 10);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Uniprime"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 7);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
}

TEST(UniprimeCampos, DigitoDoNossoNumero)
{
    struct Caso {
        const char* nossoNumero;
        const char* digito;
    };
    // Wallet and our-number, weights 2 to 7 from the right: 09 00000001234
    // sums 4×2 + 3×3 + 2×4 + 1×5 = 30 and 9×7 for the wallet's nine, 93:
    // remainder 5, digit 6. A remainder of 1 gives "P".
    const Caso casos[] = {{"1234", "6"}, {"1235", "4"}, {"2", "P"}};
    // For 1235 the sum is 32 + 63 = 95, remainder 7, digit 4. For 2 it is 4 + 63 = 67, remainder
    // 1, hence "P". The digit is therefore text and cannot be stored as a number.
    for (const Caso& c : casos) {
        BoletoUniprime b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "10,00");
        EXPECT_EQ(b.uniprime().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nossoNumero;
    }
    BoletoUniprime b;
    TDARoTitulo& t = b.titulo("2", "PED1", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("09/00000000002-P"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0101-0/1234567-8"));
}

TEST(UniprimeCampos, CodigoDeBarrasELinha)
{
    BoletoUniprime b;
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Bank 099, currency 9, check digit 2, due factor 1016, amount 0000015000, then the free
    // field: agency 0101, wallet 09, our-number 00000001234, account 1234567 and a closing 0.
    // Neither the account digit nor the our-number digit goes in.
    EXPECT_EQ(barras, QStringLiteral("09992101600000150000101090000000123412345670"));
    // The typed line regroups the free field as 01010, 9000000012 and 3412345670, each group
    // followed by its own check digit.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("09990.10101 90000.000126 34123.456708 2 10160000015000"));
}
