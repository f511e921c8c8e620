// CrediSIS slip fields: the check digit's remainder rules, the 20-character
// our-number field, the barcode and typeable line, the printed assignor and
// carteira fields and the CNAB 400 our-number by agreement length.
#include "CredisisComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(CredisisCampos, ConstantesDoBanco)
{
    BoletoCredisis b;
    TDARoBancoCredisis& banco = b.credisis();
    EXPECT_EQ(banco.Numero(), 97);
    EXPECT_EQ(banco.Digito(), 3);
    EXPECT_EQ(banco.Nome(), QStringLiteral("CrediSIS"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 6);
    EXPECT_EQ(banco.TamanhoConta(), 12);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
    EXPECT_EQ(banco.CodigosMoraAceitos(), QStringLiteral("123"));
}

// 000089: 9×2 + 8×3 = 42, remainder 9, digit 2; 000000 leaves 0 (digit 1),
// 000006 leaves 1 (digit 0), 000002 leaves 4 (digit 7).
TEST(CredisisCampos, DigitoVerificador)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
    const std::pair<const char*, const char*> casos[] = {{"89", "2"}, {"0", "1"}, {"6", "0"}, {"2", "7"}, {"3", "5"}};
    for (const auto& [numero, digito] : casos) {
        t.SetNossoNumero(QString::fromLatin1(numero));
        EXPECT_EQ(b.credisis().CalcularDigitoVerificador(t), QString::fromLatin1(digito)) << numero;
    }
}

TEST(CredisisCampos, CampoNossoNumero)
{
    BoletoCredisis b(c400, QStringLiteral("4567"));
    b.boleto.Cedente().SetAgencia(QStringLiteral("123"));
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.credisis().MontarCampoNossoNumero(t), QStringLiteral("0972") + QStringLiteral("0123004567000089"));
}

// Factor 1016, value 150,00, free field 00000 and the our-number field
// 097 2 0101 123456 000089; general digit 8.
TEST(CredisisCampos, CodigoDeBarrasELinhaDigitavel)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
    const QString barras = b.credisis().MontarCodigoBarras(t);
    EXPECT_EQ(barras, QStringLiteral("09798101600000150000000009720101123456000089"));
    EXPECT_EQ(OnlyNumber(b.credisis().MontarLinhaDigitavel(barras, &t)),
              QStringLiteral("09790000070972010112134560000894810160000015000"));
}

TEST(CredisisCampos, CedenteECarteira)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00", QStringLiteral("17"));
    EXPECT_EQ(b.credisis().MontarCampoCodigoCedente(t), QStringLiteral("0101-5/12345-6"));
    EXPECT_EQ(b.credisis().MontarCampoCarteira(t), QStringLiteral("17/019"));
    b.boleto.Cedente().SetModalidade(QString());
    EXPECT_EQ(b.credisis().MontarCampoCarteira(t), QStringLiteral("17"));
}

TEST(CredisisCampos, NossoNumeroDoConvenio)
{
    {
        BoletoCredisis b(c400, QStringLiteral("1234"));
        TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.credisis().MontarNossoNumeroConvenio(t), QStringLiteral("12340000089"));
    }
    {
        BoletoCredisis b(c400, QStringLiteral("1234567"));
        TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.credisis().MontarNossoNumeroConvenio(t), QStringLiteral("12345670000000089"));
    }
}

// A six-digit our-number of a six-character agreement keeps its value: the
// first five characters of the stored number would lose its last digit.
TEST(CredisisCampos, NossoNumeroDoConvenioDeSeisSemPerderDigito_FalhaCorrigida)
{
    BoletoCredisis b;
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.credisis().MontarNossoNumeroConvenio(t), QStringLiteral("12345600089"));
    t.SetNossoNumero(QStringLiteral("123456"));
    EXPECT_THROW(b.credisis().MontarNossoNumeroConvenio(t), EDARoBoleto);
}
