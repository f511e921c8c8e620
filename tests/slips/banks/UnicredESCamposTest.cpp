// Unicred ES slip fields: the nosso número check digit over the nosso número
// alone, the inherited free field, barcode and typeable line, printed fields
// and the field codes of its CNAB 400 detail.
#include "UnicredComum.h"
#include "platform/CalcDigito.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Checks what bank 136 derives from a title: check digit, free field, barcode, typeable line and
// CNAB 400 codes. The values build on each other: the nosso número gives the check digit, that
// digit ends the 25-character free field, and the free field fills the tail of the barcode from
// which the typeable line is cut. A change in the digit rule therefore shows up in several
// expectations at once. The slip is built inside the test that uses it, so settings changed on its
// bank or title do not reach another test.
TEST(UnicredESCampos, DadosDoBanco)
{
    BoletoUnicredES b;
    const TDARoBancoClass& banco = b.banco();
    EXPECT_EQ(banco.Numero(), 136);
    EXPECT_EQ(banco.Digito(), 8);
    EXPECT_EQ(banco.Nome(), QStringLiteral("UNICRED DO BRASIL"));
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 10);
    EXPECT_EQ(banco.TamanhoCarteira(), 2);
    EXPECT_EQ(banco.CodParametroMovimento(), QStringLiteral("000"));
    EXPECT_EQ(banco.CodigosMoraAceitos(), QStringLiteral("125"));
    EXPECT_EQ(banco.ModuloMultiplicadorInicial(), 0);
    EXPECT_EQ(banco.ModuloMultiplicadorFinal(), 9);
    // Starting values of the two layout versions. They steer field contents: with the file version
    // at 86 instead of 85, DefineCaucionada gives a blank.
    EXPECT_EQ(banco.LayoutVersaoLote(), 44);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 85);
    EXPECT_EQ(banco.TamanhoNumeroDocumento(), 15);
}

TEST(UnicredESCampos, DigitoDoNossoNumero)
{
    // Modulo 11 over the ten digits, weights 2 to 9 from the right.
    struct Caso {
        const char* nossoNumero;
        int resto;
        const char* digito;
    };
    // The digit is 11 minus the remainder, so 8 gives 3 and 10 gives 1. Remainders 0 and 1 would
    // give 11 and 10, which do not fit in one position, and both become "0".
    const Caso casos[] = {
        {"1234", 8, "3"}, // 8 + 9 + 8 + 5 = 30
        {"14", 0, "0"},   // 8 + 3 = 11
        {"6", 1, "0"},    // 12
        {"1", 2, "9"},
        {"19", 10, "1"},  // 18 + 3 = 21
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        BoletoUnicredES b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.nossoNumero), "PED1", Dia(2025, 3, 10), "10,00");
        // No carteira goes in front of the number, so the sum for "1234" stays at 30.
        EXPECT_EQ(b.es().DefineCarteiraNossoNumero(t), t.NossoNumero());
        EXPECT_EQ(b.es().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        // The remainder is kept from the last calculation, so it can only be read after
        // CalcularDigitoVerificador has run for this title.
        EXPECT_EQ(b.es().Modulo().ModuloFinal(), c.resto);
    }
}

TEST(UnicredESCampos, CodigoDeBarrasECamposImpressos)
{
    BoletoUnicredES b;
    TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    // Agency 0101, account with its digit padded to ten (0012345678), nosso número padded to ten
    // (0000001234) and check digit 3: 4 + 10 + 10 + 1 = 25 characters.
    EXPECT_EQ(b.es().DefineCampoLivreCodigoBarras(t), QStringLiteral("0101001234567800000012343"));
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Bank 136, currency 9, general digit 8, due date factor 1016, ten digits of value in cents
    // (0000015000), then the free field: 44 digits.
    EXPECT_EQ(barras, QStringLiteral("13698101600000150000101001234567800000012343"));
    // The free field is split 5, 10 and 10 over the first three groups, each closed by its own
    // modulo 10 digit. The general digit 8 stands alone, and factor and value come last.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t),
              QStringLiteral("13690.10101 01234.567806 00000.123430 8 10160000015000"));
    EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("0000001234-3"));
}

TEST(UnicredESCampos, CodigosDoCnab400ECaucao)
{
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoDesconto400(cdValorFixo), QStringLiteral("1"));
    // Only a fixed value has a code of its own here; a percentage is written like no discount.
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoDesconto400(cdPercentual), QStringLiteral("0"));
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoDesconto400(cdSemDesconto), QStringLiteral("0"));
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoMulta400(cmValorFixo), QStringLiteral("1"));
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoMulta400(cmPercentual), QStringLiteral("2"));
    EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoMulta400(cmIsento), QStringLiteral("3"));
    const std::pair<TDARoCodigoJuros, const char*> juros[] = {
        {cjValorDia, "1"}, {cjTaxaMensal, "2"}, {cjValorMensal, "3"}, {cjTaxaDiaria, "4"}, {cjIsento, "5"}};
    for (const auto& [codigo, esperado] : juros) {
        EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoMoraJuros400(codigo, Reais("0,01")), QString::fromLatin1(esperado));
        // A zero amount overrides the interest code: even cjValorDia, "1" with 0,01, becomes "5",
        // the code of cjIsento.
        EXPECT_EQ(TDARoBancoUnicredES::DefineCodigoMoraJuros400(codigo, Currency()), QStringLiteral("5"));
    }

    BoletoUnicredES b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    const std::pair<TDARoCodigoNegativacao, const char*> negativacao[] = {
        {cnProtestarCorrido, "1"}, {cnProtestarUteis, "2"}, {cnNaoProtestar, "3"}, {cnNegativar, "4"},
        {cnNegativarUteis, "5"}, {cnNaoNegativar, "6"}, {cnNenhum, "0"}, {cnCancelamento, "0"}};
    // One title serves all rows, since the field depends on the code set just before the call.
    // Types without a code of their own give "0".
    for (const auto& [codigo, esperado] : negativacao) {
        t.SetCodigoNegativacao(codigo);
        EXPECT_EQ(b.es().DefineCodigoNegativacao(t), QString::fromLatin1(esperado));
    }
    t.SetCaracTitulo(tcCaucionada);
    EXPECT_EQ(b.es().DefineCaucionada(t), QStringLiteral("S"));
    // Being tcCaucionada is not enough: document kinds "31" and "CC" turn the answer to "N"
    // although the title is still pledged.
    t.SetEspecieDoc(QStringLiteral("31"));
    EXPECT_EQ(b.es().DefineCaucionada(t), QStringLiteral("N"));
    t.SetEspecieDoc(QStringLiteral("CC"));
    EXPECT_EQ(b.es().DefineCaucionada(t), QStringLiteral("N"));
    // The kind goes back to one that is not excluded, so the "N" below comes from tcSimples alone.
    t.SetEspecieDoc(QStringLiteral("DM"));
    t.SetCaracTitulo(tcSimples);
    EXPECT_EQ(b.es().DefineCaucionada(t), QStringLiteral("N"));
    // The file version is looked at before the title: this one would give "N" at 85 but gives a
    // blank at 86.
    b.boleto.Banco().SetLayoutVersaoArquivo(86);
    EXPECT_EQ(b.es().DefineCaucionada(t), QStringLiteral(" "));
}
