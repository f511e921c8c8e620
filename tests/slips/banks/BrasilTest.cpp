// Banco do Brasil slip fields: nosso-número width by convenio, composed number
// and check digit, printed fields, barcode free field and typeable line, and
// the refusals of missing data.
#include "BrasilComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bb;

namespace {

// Convenio and number are text because their lengths decide the width, and a conversion to
// integers would lose leading zeros.
struct CasoLargura {
    const char16_t* convenio;
    const char16_t* carteira;
    const char16_t* nossoNumero;
    int largura;
};

TEST(Brasil, LarguraDoNossoNumeroPeloConvenio)
{
    // Up to four convenio digits give 7, five give 5, six depend on the carteira, and seven or
    // eight give 10. An eleven-digit number widens the result to 17 for carteiras 16 and 18 of a
    // six-digit convenio and for carteira 17 of a seven-digit one; carteira 17 with six digits
    // stays at 5.
    const CasoLargura casos[] = {
        {u"1234", u"18", u"", 7},          {u"123", u"17", u"1", 7},
        {u"12345", u"18", u"", 5},         {u"123456", u"12", u"", 5},
        {u"123456", u"17", u"", 5},        {u"123456", u"11", u"", 11},
        {u"123456", u"16", u"123", 11},    {u"123456", u"16", u"12345678901", 17},
        {u"123456", u"18", u"12345678901", 17}, {u"123456", u"17", u"12345678901", 5},
        {u"1234567", u"17", u"", 10},      {u"1234567", u"17", u"12345678901", 17},
        {u"1234567", u"16", u"12345678901", 10}, {u"12345678", u"18", u"", 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.convenio).toStdString() + " / " + QString::fromUtf16(c.carteira).toStdString());
        BoletoBrasil b(QString::fromUtf16(c.convenio));
        // The width is asked from the bank directly with raw values, so no padding done by a title
        // comes into play.
        EXPECT_EQ(b.bb().CalcularTamMaximoNossoNumero(QString::fromUtf16(c.carteira), QString::fromUtf16(c.nossoNumero)),
                  c.largura);
    }
}

TEST(Brasil, LarguraRecusaSemConvenioOuCarteira)
{
    // Braces are needed: with round brackets this line would declare a function taking a function,
    // not an object.
    BoletoBrasil b{QString()};
    try {
        b.bb().CalcularTamMaximoNossoNumero(QStringLiteral("18"));
        FAIL();
    } catch (const EDARoBoleto&) {
        // Listed before the general handler because the first matching one wins; missing data must
        // not be reported as EDARoBoleto.
        FAIL() << "general error expected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    }
    // With the convenio in place the carteira is the only thing missing, so the second message can
    // come up. A blank counts as missing, the same as an empty carteira would read on paper.
    b.boleto.Cedente().SetConvenio(QStringLiteral("1234567"));
    try {
        b.bb().CalcularTamMaximoNossoNumero(QStringLiteral(" "));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    }
}

// A null digit or printed form means that the row does not check it.
struct CasoNossoNumero {
    const char16_t* convenio;
    const char16_t* carteira;
    const char16_t* nossoNumero;
    const char16_t* composto;
    const char16_t* digito;
    const char16_t* impresso;
};

TEST(Brasil, NossoNumeroCompostoDigitoEImpresso)
{
    // The composed number is the convenio followed by the number filled to its width: 1234 +
    // 0000001, or 012345 + 00042 with the convenio filled to six digits. The digit is a sum modulo
    // 11 with weights 9 down to 2 from the right: 12345600005 gives 142, remainder 10, written X;
    // 12345600013 gives 132, remainder 0. Numbers of 17 digits are printed without it.
    const CasoNossoNumero casos[] = {
        {u"1234", u"18", u"1", u"12340000001", u"1", u"12340000001-1"},
        {u"123456", u"17", u"5", u"12345600005", u"X", u"12345600005-X"},
        {u"123456", u"17", u"13", u"12345600013", u"0", u"12345600013-0"},
        {u"12345", u"17", u"42", u"01234500042", u"4", u"01234500042-4"},
        {u"123456", u"18", u"12345678901234567", u"12345678901234567", nullptr, u"12345678901234567"},
        {u"1234567", u"17", u"123", u"12345670000000123", u"0", u"12345670000000123"},
        // An eleven-digit number of a short convenio loses only its fill zeros.
        {u"123456", u"11", u"42", u"12345600042", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.composto).toStdString());
        BoletoBrasil b(QString::fromUtf16(c.convenio));
        TDARoTitulo& t = b.titulo(QString::fromUtf16(c.carteira), QString::fromUtf16(c.nossoNumero),
                                  QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.bb().ComporNossoNumero(t), QString::fromUtf16(c.composto));
        // A null pointer would otherwise become an empty expected string and fail the comparison.
        if (c.digito) {
            EXPECT_EQ(b.bb().CalcularDigitoVerificador(t), QString::fromUtf16(c.digito));
        }
        if (c.impresso) {
            EXPECT_EQ(b.bb().MontarCampoNossoNumero(t), QString::fromUtf16(c.impresso));
        }
    }
}

// Carteira 11 has eleven positions and the convenio takes six, so five are left. 42 fits as
// 12345600042, but 123456 has six digits and would lose one. The title accepts the number; the
// refusal comes when it is composed.
TEST(Brasil, NossoNumeroQueNaoCabeERecusado)
{
    BoletoBrasil b(QStringLiteral("123456"));
    TDARoTitulo& t = b.titulo(QStringLiteral("11"), QStringLiteral("123456"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    EXPECT_THROW(b.bb().ComporNossoNumero(t), Exception);
}

TEST(Brasil, NossoNumeroDaApi)
{
    BoletoBrasil b(QStringLiteral("1234567"), c400, cobBancoDoBrasilAPI);
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("123"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    // Twenty digits: "000", the convenio 1234567 and the number filled to ten, 0000000123.
    EXPECT_EQ(b.bb().ComporNossoNumero(t), QStringLiteral("00012345670000000123"));
    EXPECT_EQ(b.bb().MontarCampoNossoNumero(t), QStringLiteral("00012345670000000123"));
    // The barcode drops the "000" and carries the 17 digits.
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("00191101600000150000000001234567000000012317"));
}

TEST(Brasil, CodigoDeBarrasDaApiComConvenioCurtoERecusado)
{
    BoletoBrasil b(QStringLiteral("123456"), c400, cobBancoDoBrasilAPI);
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("123"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    // A title with this convenio can be filled in; it is the barcode step that refuses it.
    EXPECT_THROW(b.boleto.Banco().MontarCodigoBarras(t), Exception);
}

struct CasoBarras {
    const char16_t* convenio;
    const char16_t* carteira;
    const char16_t* nossoNumero;
    const char16_t* barras;
};

TEST(Brasil, CodigoDeBarrasPorConvenio)
{
    // After bank, check digit, due factor and amount come 25 free digits. The first row splits
    // into 12340000001, 1234, 00098765 and 18, with the account cut to eight digits. In the last
    // row 21 takes the place of the carteira, so carteira 18 cannot be read back from that
    // barcode.
    const CasoBarras casos[] = {
        // Convenio of 4: number (11) + agency (4) + account (8) + carteira.
        {u"1234", u"18", u"1", u"00196101600000150001234000000112340009876518"},
        // Convenio of 5: the convenio takes six digits.
        {u"12345", u"17", u"42", u"00197101600000150000123450004212340009876517"},
        // Convenio of 7: six zeros, number (17), carteira.
        {u"1234567", u"17", u"123", u"00191101600000150000000001234567000000012317"},
        // Convenio of 6 with a free 17-digit number: convenio, number, "21".
        {u"123456", u"18", u"12345678901234567", u"00191101600000150001234561234567890123456721"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.convenio).toStdString());
        BoletoBrasil b(QString::fromUtf16(c.convenio));
        TDARoTitulo& t = b.titulo(QString::fromUtf16(c.carteira), QString::fromUtf16(c.nossoNumero),
                                  QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QString::fromUtf16(c.barras));
    }
}

TEST(Brasil, LinhaDigitavel)
{
    BoletoBrasil b(QStringLiteral("1234"));
    TDARoTitulo& t = b.titulo(QStringLiteral("18"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // The free field is split 5, 10 and 10: 0019 + 12340 closes with digit 5, 0000011234 with 2
    // and 0009876518 with 3. Then come the barcode's own check digit 6, the due factor 1016 and
    // the amount in cents.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("00191.23405 00000.112342 00098.765183 6 10160000015000"));
}

TEST(Brasil, CamposImpressos)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "1,00");
    // The account is printed without fill zeros, unlike in the barcode, where it takes eight
    // digits.
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/98765-4"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoCarteira(t), QStringLiteral("17/19"));
    // Clearing the modality must remove the slash as well, not leave "17/".
    b.boleto.Cedente().SetModalidade(QString());
    EXPECT_EQ(b.boleto.Banco().MontarCampoCarteira(t), QStringLiteral("17"));
}

TEST(Brasil, DadosDoBanco)
{
    // The API and WS kinds share the bank data of the file-based kind; they differ in how the
    // number is composed, as the API test shows.
    for (TDARoTipoCobranca tipo : {cobBancoDoBrasil, cobBancoDoBrasilAPI, cobBancoDoBrasilWS}) {
        BoletoBrasil b(QStringLiteral("1234567"), c400, tipo);
        EXPECT_EQ(b.boleto.Banco().Numero(), 1);
        EXPECT_EQ(b.boleto.Banco().Digito(), 9);
        EXPECT_EQ(b.boleto.Banco().Nome(), QStringLiteral("Banco do Brasil"));
        EXPECT_EQ(b.boleto.Banco().TamanhoConta(), 12);
        EXPECT_EQ(b.boleto.Banco().TamanhoCarteira(), 2);
        EXPECT_EQ(b.boleto.Banco().CodigosMoraAceitos(), QStringLiteral("123"));
        // Zero means that no fixed width is set: it depends on convenio and carteira and is
        // calculated on demand. It is also the value that the return readers put back.
        EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 0);
    }
}

} // namespace
