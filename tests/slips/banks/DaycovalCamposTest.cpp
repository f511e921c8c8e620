// Daycoval slip fields: the modulo-10 our-number digit by wallet, the
// barcode with its free field, the typeable line, the printed fields and the
// remittance file name.
#include "DaycovalComum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Wallet 121 puts the agency in front of the digit's base. The agency 1234 comes from the set-up
// in BoletoDaycoval.
TEST(DaycovalCampos, DigitoComAgenciaForaDaLista)
{
    BoletoDaycoval b;
    TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    // 1234 121 0000000567, weights 2 and 1 from the right: sum 32.
    EXPECT_EQ(b.daycoval().DefineCarteiraNossoNumero(t), QStringLiteral("12341210000000567"));
    // From the right, 7 doubled is 14 and counts 5, 6 counts 6, 5 doubled is 10 and counts 1, and
    // 1234121 adds 20. The digit takes the sum of 32 up to 40.
    EXPECT_EQ(b.daycoval().CalcularDigitoVerificador(t), QStringLiteral("8"));
}

// Wallet 116 is in the list that leaves the agency out, so the base shrinks from 17 digits to 13
// and the same number gets another digit.
TEST(DaycovalCampos, DigitoSemAgenciaNasCarteirasDaLista)
{
    BoletoDaycoval b;
    TDARoTitulo& t = b.titulo("116", "567", "PED1", Dia(2025, 3, 10), "150,00");
    // 116 0000000567: sum 18.
    EXPECT_EQ(b.daycoval().DefineCarteiraNossoNumero(t), QStringLiteral("1160000000567"));
    // The 567 counts 12 as before and 116 counts 6; from 18 up to 20 leaves 2.
    EXPECT_EQ(b.daycoval().CalcularDigitoVerificador(t), QStringLiteral("2"));
}

TEST(DaycovalCampos, DigitoModulo10)
{
    // A sum that is already a multiple of ten gives 0 and not 10, so the result stays one digit.
    EXPECT_EQ(DigitoModulo10(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo10(QStringLiteral("5")), QStringLiteral("9")); // 10 counts as 1
    EXPECT_EQ(DigitoModulo10(QStringLiteral("18")), QStringLiteral("2")); // 16 counts as 7, plus 1
}

TEST(DaycovalCampos, CodigoDeBarrasELinhaDigitavel)
{
    BoletoDaycoval b;
    TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    TDARoBancoClass& banco = b.daycoval();
    const QString barras = banco.MontarCodigoBarras(t);
    // The parts are bank 707, currency 9, check digit 9, due factor 1016, amount 0000015000, then
    // the free field of 25: agency 1234, wallet 121, operation 7654321, number 0000000567 and its
    // digit 8.
    EXPECT_EQ(barras, QStringLiteral("70799101600000150001234121765432100000005678"));
    // The free field is cut into 5, 10 and 10 digits, each group closed by its own modulo-10
    // digit; the first has 7079 in front. The barcode's check digit, factor and amount follow.
    EXPECT_EQ(banco.MontarLinhaDigitavel(barras, &t),
              QStringLiteral("70791.23415 21765.432105 00000.056788 9 10160000015000"));
}

TEST(DaycovalCampos, CamposImpressos)
{
    BoletoDaycoval b;
    TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    TDARoBancoClass& banco = b.daycoval();
    EXPECT_EQ(banco.MontarCampoNossoNumero(t), QStringLiteral("121/0000000567-8"));
    EXPECT_EQ(banco.MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345-6"));
    EXPECT_EQ(banco.GetLocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
    EXPECT_EQ(banco.Numero(), 707);
    EXPECT_EQ(banco.Digito(), 2);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Banco Daycoval"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.TamanhoConta(), 7);
    EXPECT_EQ(banco.TamanhoNumeroDocumento(), 10);
}

TEST(DaycovalCampos, NomeDoArquivoDeRemessa)
{
    // A fresh folder holds no file of today, so the sequence starts at 1; the folder is removed
    // when the test ends.
    QTemporaryDir pasta;
    BoletoDaycoval b;
    // A set name would be used as it stands, as the last check shows, so it is emptied to have one
    // built.
    b.boleto.SetNomeArqRemessa(QString());
    b.boleto.SetDirArqRemessa(pasta.path());
    const QString dia = QDate::currentDate().toString(QStringLiteral("ddMM"));
    const QString primeiro = b.daycoval().CalcularNomeArquivoRemessa();
    EXPECT_EQ(primeiro, pasta.path() + QStringLiteral("/2HQ") + dia + QStringLiteral("1.txt"));
    // An empty file is enough to make the first name taken, which moves the sequence on to 2.
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(b.daycoval().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/2HQ") + dia + QStringLiteral("2.txt"));
    // The sequence belongs to the whole name: no file starts with CB yet, so it is back at 1.
    b.boleto.SetPrefixArqRemessa(QStringLiteral("CB"));
    EXPECT_EQ(b.daycoval().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/CB") + dia + QStringLiteral("1.txt"));
    b.boleto.SetNomeArqRemessa(QStringLiteral("fixo.rem"));
    EXPECT_EQ(b.daycoval().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/fixo.rem"));
}
