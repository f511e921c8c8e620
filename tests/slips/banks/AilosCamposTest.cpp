// Ailos slip fields: the 17-digit our-number and its remainder check digit,
// the barcode with its free field, the typeable line, the printed assignor
// field, payment place, protest code and the our-number width rule.
#include "AilosComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(AilosCampos, ConstantesDoBanco)
{
    for (TDARoTipoCobranca tipo : {cobBancoAilos, cobBancoCECRED}) {
        BoletoAilos b(c400, tipo);
        TDARoBancoAilos& banco = b.ailos();
        EXPECT_EQ(banco.Numero(), 85);
        EXPECT_EQ(banco.Digito(), 0);
        EXPECT_EQ(banco.Nome(), QStringLiteral("AILOS"));
        EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 17);
        EXPECT_EQ(banco.TamanhoConta(), 8);
        EXPECT_EQ(banco.TamanhoAgencia(), 4);
        EXPECT_EQ(banco.TamanhoCarteira(), 2);
        EXPECT_EQ(banco.LayoutVersaoArquivo(), 87);
        EXPECT_EQ(banco.LayoutVersaoLote(), 45);
        EXPECT_EQ(banco.TamanhoNumeroDocumento(), 15);
    }
}

// Account 12345-6 and our-number 42: 00123456 and 000000042; weights 9 to 2
// from the right leave the remainder 7, which is the digit.
TEST(AilosCampos, NossoNumeroEDigito)
{
    // The width is 8 account digits (12345 and its digit 6, zero-filled) plus 9 of our-number.
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.ailos().FormatarNossoNumero(t), QStringLiteral("00123456000000042"));
    EXPECT_EQ(b.ailos().MontarCampoNossoNumero(t), QStringLiteral("00123456000000042"));
    // From the right, 42 gives 2x9 + 4x8 = 50 and 123456 gives 133; 183 mod 11 = 7.
    EXPECT_EQ(b.ailos().CalcularDigitoVerificador(t), QStringLiteral("7"));
    // Our-number 1 leaves the remainder 10, written as 1.
    t.SetNossoNumero(QStringLiteral("1"));
    // Here the sum is 1x9 + 133 = 142, and 142 mod 11 = 10, which does not fit in one digit.
    EXPECT_EQ(b.ailos().CalcularDigitoVerificador(t), QStringLiteral("1"));
}

TEST(AilosCampos, ContaLongaGuardaOsPrimeirosOitoDigitos)
{
    BoletoAilos b;
    b.boleto.Cedente().SetConta(QStringLiteral("12345678"));
    b.boleto.Cedente().SetContaDigito(QStringLiteral("9"));
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    // Account and digit make 123456789; the first eight are kept, so the account digit 9 drops
    // out.
    EXPECT_EQ(b.ailos().FormatarNossoNumero(t), QStringLiteral("12345678000000042"));
}

// Factor 1016 (the 2025 restart), value 150,00, free field 123456 00123456
// 000000042 01 and the general digit 5.
TEST(AilosCampos, CodigoDeBarrasELinhaDigitavel)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.ailos().DefineCampoLivreCodigoBarras(t), QStringLiteral("1234560012345600000004201"));
    const QString barras = b.ailos().MontarCodigoBarras(t);
    // 085, currency 9, check digit 5, factor 1016, value 0000015000, then the 25-digit free field:
    // 44 digits in all.
    EXPECT_EQ(barras, QStringLiteral("08595101600000150001234560012345600000004201"));
    // Only digits are compared: three fields of 9, 10 and 10 digits closed by their check digits
    // 7, 3 and 0, then the general digit 5, the factor and the value.
    EXPECT_EQ(OnlyNumber(b.ailos().MontarLinhaDigitavel(barras, &t)),
              QStringLiteral("08591234576001234560300000042010510160000015000"));
}

TEST(AilosCampos, CarteiraDeUmCaractereCompletaComZero)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    t.SetCarteira(QStringLiteral("1"));
    EXPECT_EQ(b.ailos().DefineCampoLivreCodigoBarras(t).right(2), QStringLiteral("01"));
}

TEST(AilosCampos, CedenteLocalEProtesto)
{
    BoletoAilos b;
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.ailos().MontarCampoCodigoCedente(t), QStringLiteral("0101-5/12345-6"));
    EXPECT_EQ(b.ailos().GetLocalPagamento(),
              QStringLiteral("Pagar preferencialmente nas cooperativas do Sistema Ailos."));
    // Both protest codes give 1 and only cnNegativar gives 2; cnNegativarUteis falls in with the
    // rest as 3.
    const std::pair<TDARoCodigoNegativacao, const char*> casos[] = {
        {cnProtestarCorrido, "1"}, {cnProtestarUteis, "1"}, {cnNegativar, "2"},  {cnNenhum, "3"},
        {cnNaoProtestar, "3"},     {cnNaoNegativar, "3"},   {cnCancelamento, "3"}, {cnNegativarUteis, "3"},
    };
    for (const auto& [codigo, esperado] : casos) {
        t.SetCodigoNegativacao(codigo);
        EXPECT_EQ(b.ailos().DefineCodigoNegativacao(t), QString::fromLatin1(esperado));
    }
}

TEST(AilosCampos, NossoNumeroExigeConta)
{
    BoletoAilos b;
    b.boleto.Cedente().SetConta(QString());
    // b.titulo would set the our-number outside the try block, so the title is created bare.
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    try {
        t.SetNossoNumero(QStringLiteral("42"));
        // The more specific EDARoBoleto is caught first; after Exception its handler would never
        // run.
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "not a slip error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Banco Cecred requer que a Conta seja informada."));
    }
}

TEST(AilosCampos, RemessaSemDigitoDaConta)
{
    BoletoAilos b;
    b.boleto.Cedente().SetContaDigito(QString());
    b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    // Header, one title and trailer: an empty account digit does not refuse the remittance.
    EXPECT_EQ(b.remessa().size(), 3);
}
