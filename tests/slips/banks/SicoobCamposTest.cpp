// Sicoob slip fields: bank data, nosso número check digit and width, printed
// nosso número and assignor code, barcode and its carteira rule.
#include "SicoobComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_sicoob;

namespace {

// The two collection types must give identical bank data, so the whole set is checked under each.
// A component built without arguments reports cobBancoob for bank 756.
TEST(SicoobCampos, DadosDoBancoEmAmbosOsTiposDeCobranca)
{
    for (TDARoTipoCobranca tipo : {cobBancoob, cobBancoSicoob}) {
        BoletoSicoob b(c400, tipo);
        TDARoBancoSicoob& s = b.sicoob();
        EXPECT_EQ(s.Numero(), 756);
        EXPECT_EQ(s.Digito(), 0);
        EXPECT_EQ(s.Nome(), "SICOOB");
        EXPECT_EQ(s.TamanhoCarteira(), 1);
        EXPECT_EQ(s.TamanhoConta(), 12);
        EXPECT_EQ(s.TamanhoAgencia(), 4);
        EXPECT_EQ(s.CodigosMoraAceitos(), "0123");
        EXPECT_EQ(s.LayoutVersaoArquivo(), 81);
        EXPECT_EQ(s.LayoutVersaoLote(), 40);
    }
    BoletoSicoob b;
    EXPECT_EQ(b.boleto.GetTipoCobranca(756), cobBancoob);
}

// The text is the agency in four digits, the assignor in ten and the number in seven. Weights 3,
// 1, 9, 7 repeated from the left reproduce the sum 241, and 11 - 10 gives digit 1. For 123 the sum
// is 270, remainder 6, digit 5; "0000123" agrees because the number is padded first.
TEST(SicoobCampos, DigitoDoNossoNumero)
{
    // Agency 3069, assignor 1234567: the text 306900012345670000001 has the
    // weighted sum 241, remainder 10, digit 1. Numbers 5 and 9 leave the
    // remainders 0 and 1, both giving 0.
    struct Caso {
        const char* nossoNumero;
        const char* digito;
    } const casos[] = {{"1", "1"}, {"5", "0"}, {"9", "0"}, {"123", "5"}, {"0000123", "5"}};
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TDARoTitulo& t = b.titulo(c.nossoNumero, "D", Dia(2025, 3, 10), "10,00");
        EXPECT_EQ(b.sicoob().CalcularDigitoVerificador(t), c.digito);
    }
}

// The file version also selects how the digit is calculated, and it is read on each call, so the
// same title gives different results as the version changes.
TEST(SicoobCampos, ModosDaVersaoDoArquivo)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1234567", "D", Dia(2025, 3, 10), "10,00");
    // -81: only the first six characters count, 1234567 as 0123456.
    TDARoTitulo& seis = b.titulo("123456", "E", Dia(2025, 3, 10), "10,00");
    const QString digitoSeis = b.sicoob().CalcularDigitoVerificador(seis);
    // Shows that the two numbers really have different digits under the default version. Without
    // this, the equality after switching to -81 would prove nothing.
    EXPECT_NE(b.sicoob().CalcularDigitoVerificador(t), digitoSeis);
    b.sicoob().SetLayoutVersaoArquivo(-81);
    EXPECT_EQ(b.sicoob().CalcularDigitoVerificador(t), digitoSeis);
    // 810: the number carries its digit already.
    b.sicoob().SetLayoutVersaoArquivo(810);
    EXPECT_EQ(b.sicoob().CalcularDigitoVerificador(t), "");
    TDARoTitulo& completo = b.titulo("00000011", "F", Dia(2025, 3, 10), "10,00");
    // The eight characters are printed as they stand, with no hyphen and no second digit. They are
    // 0000001 followed by its digit 1.
    EXPECT_EQ(b.sicoob().MontarCampoNossoNumero(completo), "00000011");
}

// The agency is changed after the title exists, so the check has to happen when the digit is
// calculated, which is when the assignor's agency is read.
TEST(SicoobCampos, DigitoRecusaAgenciaNaoNumerica)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "10,00");
    b.boleto.Cedente().SetAgencia("30A9");
    EXPECT_THROW(b.sicoob().CalcularDigitoVerificador(t), EDARoBoleto);
}

// Width depends on carteira and version together: carteira 9 takes nine digits under 81, carteiras
// 1 and 5 take eight under 810, and the other rows take seven.
TEST(SicoobCampos, TamanhoMaximoDoNossoNumero)
{
    struct Caso {
        const char* carteira;
        int versao;
        int tamanho;
    } const casos[] = {{"9", 81, 9}, {"1", 81, 7}, {"1", 810, 8}, {"5", 810, 8}, {"6", 810, 7}, {"A", 81, 7}, {"", 81, 7}};
    BoletoSicoob b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        b.sicoob().SetLayoutVersaoArquivo(c.versao);
        EXPECT_EQ(b.sicoob().CalcularTamMaximoNossoNumero(c.carteira), c.tamanho);
        // The calculation also stores its result in the bank object, where TamanhoMaximoNossoNum
        // reads it. That value belongs to the last carteira calculated, so it must be refreshed
        // before being used for another title.
        EXPECT_EQ(b.sicoob().TamanhoMaximoNossoNum(), c.tamanho);
    }
}

// Printing in the order one, nine, one shows that each call works out the width from its own title
// and isn't affected by the width left behind by the previous one.
TEST(SicoobCampos, NossoNumeroImpressoPelaCarteiraDoProprioTitulo)
{
    BoletoSicoob b;
    TDARoTitulo& um = b.titulo("1", "A", Dia(2025, 3, 10), "10,00", "1");
    TDARoTitulo& nove = b.titulo("123", "B", Dia(2025, 3, 10), "10,00", "9");
    // The carteira 9 title was set last; the carteira 1 title still prints 7 digits.
    EXPECT_EQ(b.sicoob().MontarCampoNossoNumero(um), "0000001-1");
    EXPECT_EQ(b.sicoob().MontarCampoNossoNumero(nove), "000000123-5");
    EXPECT_EQ(b.sicoob().MontarCampoNossoNumero(um), "0000001-1");
}

// The assignor code 1234567 is printed after the agency with its last digit set off by a hyphen.
TEST(SicoobCampos, CodigoDoCedenteImpresso)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    EXPECT_EQ(b.sicoob().MontarCampoCodigoCedente(t), "3069/123456-7");
}

// The amount goes in as cents padded to ten digits, so 1234,50 becomes 0000123450. In the carteira
// 1 row the number 0000001 and its digit fill eight positions as 00000011; under version 810 the
// eight given digits go in unchanged, which also changes the general digit from 9 to 4.
TEST(SicoobCampos, CodigoDeBarras)
{
    struct Caso {
        const char* nome;
        const char* carteira;
        const char* nossoNumero;
        const char* valor;
        int versao;
        const char* esperado;
    } const casos[] = {
        // 756 9 digit 1016 0000123450 | 1 3069 01 1234567 00000011 001
        {"carteira 1", "1", "1", "1234,50", 81, "75699101600001234501306901123456700000011001"},
        // without a transmission code the assignor code fills 24-32
        {"carteira 9", "9", "123", "100,00", 81, "75695101600000100009306900123456700000123501"},
        // complete nosso número: no digit appended
        {"nosso número completo", "1", "00000001", "1234,50", 810, "75694101600001234501306901123456700000001001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoSicoob b;
        // The version must be set before the barcode is built, since it decides whether a check
        // digit is appended to the number.
        b.sicoob().SetLayoutVersaoArquivo(c.versao);
        TDARoTitulo& t = b.titulo(c.nossoNumero, "A", Dia(2025, 3, 10), c.valor, c.carteira);
        const QString codigo = b.sicoob().MontarCodigoBarras(t);
        EXPECT_EQ(codigo, c.esperado);
        EXPECT_EQ(codigo.size(), 44);
    }
}

// The free field is split into 13069, 0112345670 and 0000011001, each followed by its own check
// digit: 8, 7 and 5. The general digit, the due date factor and the amount close the line.
TEST(SicoobCampos, LinhaDigitavelDoCodigoDeBarras)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "1234,50", "1");
    const QString linha = b.boleto.Banco().MontarLinhaDigitavel(b.sicoob().MontarCodigoBarras(t), &t);
    // The base line: free field 1306901123456700000011001, general digit 9.
    EXPECT_EQ(linha, "75691.30698 01123.456707 00000.110015 9 10160000123450");
}

TEST(SicoobCampos, CodigoDeBarrasComCodigoDeTransmissaoEParcela)
{
    BoletoSicoob b;
    b.boleto.Cedente().SetCodigoTransmissao("987654321");
    TDARoTitulo& nove = b.titulo("123", "A", Dia(2025, 3, 10), "100,00", "9");
    // Bounds count from 1 and include both ends, so 25 to 33 are the nine positions that hold
    // 001234567 when no transmission code is set.
    EXPECT_EQ(Pos(b.sicoob().MontarCodigoBarras(nove), 25, 33), "987654321");
    TDARoTitulo& um = b.titulo("1", "B", Dia(2025, 3, 10), "100,00", "1");
    // The instalment fills the last three positions, padded with zeros. The base barcode for
    // carteira 1 ends in 001.
    um.SetParcela(12);
    EXPECT_EQ(Pos(b.sicoob().MontarCodigoBarras(um), 42, 44), "012");
}

// A title with carteira 2 can be created; the refusal comes when its barcode is built. Creation
// stays outside the try block so that an error there can't pass for the expected one.
TEST(SicoobCampos, CodigoDeBarrasRecusaOutraCarteira)
{
    BoletoSicoob b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00", "2");
    try {
        b.sicoob().MontarCodigoBarras(t);
        // Reached only if no exception was thrown, so a silent acceptance fails the test.
        FAIL() << "a carteira 2 deveria ser recusada";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\"."));
    }
}

} // namespace
