// ABC Brasil slip fields: the our-number digit, the free field, the barcode,
// the typeable line, the printed fields and the bank's constants.
#include "ABCBrasilComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Follows one title (our number 123, due 10 March 2025, 150,00) through the strings a slip is made
// of. The check digit closes the our number and the free field, the free field fills the last 25
// places of the barcode, and the typeable line regroups the barcode. A change in an early step
// therefore fails the later expectations too.
TEST(ABCBrasilCampos, DigitoENossoNumeroImpresso)
{
    BoletoABCBrasil b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // 0001 110 0000000123: weighted sum 14.
    EXPECT_EQ(b.abc().CalcularDigitoVerificador(t), QStringLiteral("6"));
    EXPECT_EQ(b.abc().MontarCampoNossoNumero(t), QStringLiteral("00011/110/0000000123-6"));
    EXPECT_EQ(b.abc().MontarCampoCodigoCedente(t), QStringLiteral("00011/ABC123"));
    // 0001 110 0000000003: a sum that is a multiple of 10.
    t.SetNossoNumero(QStringLiteral("3"));
    EXPECT_EQ(b.abc().CalcularDigitoVerificador(t), QStringLiteral("0"));
}

TEST(ABCBrasilCampos, CampoLivreCodigoDeBarrasELinhaDigitavel)
{
    BoletoABCBrasil b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.abc().DefineCampoLivreCodigoBarras(t), QStringLiteral("0001110765432100000001236"));
    const QString barras = b.abc().MontarCodigoBarras(t);
    // 246 bank, 9 currency, 2 check digit, 1016 due factor (1000 on 22 February 2025 plus 16
    // days), 0000015000 cents, then the free field.
    EXPECT_EQ(barras, QStringLiteral("24692101600000150000001110765432100000001236"));
    EXPECT_EQ(b.abc().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("24690.00117 10765.432108 00000.012369 2 10160000015000"));

    // Without an operation its seven places become zeros; the digit stays 6 because the operation
    // takes no part in it.
    b.boleto.Cedente().SetOperacao(QString());
    EXPECT_EQ(b.abc().DefineCampoLivreCodigoBarras(t), QStringLiteral("0001110000000000000001236"));
}

TEST(ABCBrasilCampos, ConstantesELocalDePagamento)
{
    BoletoABCBrasil b;
    TDARoBancoClass& banco = b.abc();
    EXPECT_EQ(banco.Numero(), 246);
    EXPECT_EQ(banco.Digito(), 2);
    EXPECT_EQ(banco.Nome(), QStringLiteral("ABC Brasil"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 8);
    EXPECT_EQ(banco.TamanhoCarteira(), 3);
    EXPECT_EQ(banco.GetLocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
}
