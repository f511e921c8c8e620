// Pine slip fields: the our-number digit, the barcode, the typeable line,
// the printed fields and the blocks of the remittance detail.
#include "PineComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(PineCampos, DigitoENossoNumeroImpresso)
{
    BoletoPine b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // 0001 112 0000000123: weighted sum 18.
    EXPECT_EQ(b.pine().CalcularDigitoVerificador(t), QStringLiteral("2"));
    EXPECT_EQ(b.pine().MontarCampoNossoNumero(t), QStringLiteral("0000000123-2"));
    EXPECT_EQ(b.pine().MontarCampoCodigoCedente(t), QStringLiteral("0001/PINE123"));
}

TEST(PineCampos, CodigoDeBarrasELinhaDigitavel)
{
    BoletoPine b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.pine().MontarCodigoBarras(t);
    // After the 19 leading characters come agency 0001, wallet 112, operation 7654321, number
    // 0000000123 and its digit 2. The account does not appear.
    EXPECT_EQ(barras, QStringLiteral("64393101600000150000001112765432100000001232"));
    EXPECT_EQ(b.pine().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("64390.00115 12765.432104 00000.012328 3 10160000015000"));
}

TEST(PineCampos, ConstantesELocalDePagamento)
{
    BoletoPine b;
    TDARoBancoClass& banco = b.pine();
    EXPECT_EQ(banco.Numero(), 643);
    EXPECT_EQ(banco.Digito(), 2);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Pine"));
    EXPECT_EQ(banco.TamanhoConta(), 6);
    EXPECT_EQ(banco.GetLocalPagamento(),
              QString::fromUtf8("Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL"));
}

TEST(PineCampos, BancoEmiteSemNossoNumeroNaRemessa)
{
    BoletoPine b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.pine().DefineCampoNossoNumeroRemessa(t), QStringLiteral("00000001232") + QString(16, u' '));
    EXPECT_EQ(b.pine().DefineCodigoCarteira(t), QStringLiteral("D"));
    // The assignor is read at each call, so the change acts on the existing title. When the bank
    // issues the slip, the 11 digits of number and check digit go out as zeros and the wallet code
    // changes from "D" to "1".
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    EXPECT_EQ(b.pine().DefineCampoNossoNumeroRemessa(t), QString(11, u'0') + QString(16, u' '));
    EXPECT_EQ(b.pine().DefineCodigoCarteira(t), QStringLiteral("1"));
}
