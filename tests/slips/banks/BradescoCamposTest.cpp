// Bradesco slip fields: bank data, the nosso número digit with its "P", the
// free field, barcode and typeable line, the printed nosso número, the number
// sent in remittances, the interest and fine of the CNAB 400 detail, and the
// partner collection types built on the same strategy.
#include "BradescoComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bradesco;

namespace {

// Checks the values the Bradesco strategy derives from the assignor and one title, without writing
// a remittance. A case builds a BoletoBradesco with its fixed agency 1234-5 and account 0012345-6,
// adds titles in carteira 09 through titulo() where it needs them, and asks the generic bank
// object or the strategy behind bradesco() for a result. The expected texts are literals worked
// out from those fixed data, so a change to the helper's agency, account or carteira breaks them
// here. Tables of cases run in loops with SCOPED_TRACE, so a failure names its row.
TEST(BradescoCampos, DadosDoBanco)
{
    BoletoBradesco b;
    const TDARoBancoClass& c = b.boleto.Banco().BancoClass();
    EXPECT_EQ(c.Numero(), 237);
    EXPECT_EQ(c.Digito(), 2);
    EXPECT_EQ(c.Nome(), "BRADESCO");
    EXPECT_EQ(c.TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(c.TamanhoAgencia(), 4);
    EXPECT_EQ(c.TamanhoConta(), 7);
    EXPECT_EQ(c.TamanhoCarteira(), 2);
    EXPECT_EQ(c.LayoutVersaoArquivo(), 84);
    EXPECT_EQ(c.LayoutVersaoLote(), 42);
    EXPECT_EQ(c.DensidadeGravacao(), "06250");
    EXPECT_EQ(c.ModuloMultiplicadorInicial(), 0);
    // The weights of the digit sum run from 2 to 7, starting at the right, and then begin again at
    // 2. Another final weight changes the digits expected further down.
    EXPECT_EQ(c.ModuloMultiplicadorFinal(), 7);
    EXPECT_EQ(c.CodParametroMovimento(), "MX");
    EXPECT_EQ(c.CodigosMoraAceitos(), "123");
    EXPECT_EQ(c.TamanhoNumeroDocumento(), 15);
    EXPECT_EQ(c.CasasDecimaisMoraJuros(), 2);
}

// The partner types are Bradesco: same bank data, same digit rule.
TEST(BradescoCampos, TiposParceirosSaoBradesco)
{
    const TDARoTipoCobranca tipos[] = {cobBancoAthenaBradesco, cobBancoMultiplicaBradesco, cobBancoPetraBradesco};
    for (TDARoTipoCobranca tipo : tipos) {
        SCOPED_TRACE(int(tipo));
        BoletoBradesco b(c400, tipo);
        TDARoBancoClass& c = b.boleto.Banco().BancoClass();
        // The pointer form of the cast gives nullptr on a mismatch, so a wrong class is reported
        // as a failed check and not as an exception.
        EXPECT_NE(dynamic_cast<TDARoBancoBradesco*>(&c), nullptr);
        EXPECT_EQ(c.Numero(), 237);
        EXPECT_EQ(c.Digito(), 2);
        EXPECT_EQ(c.Nome(), "BRADESCO");
        TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
        EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), "09/00000000002-P");
    }
    // The loop above would also pass if a partner type created the plain Bradesco class. These
    // checks require the partner's own class.
    BoletoBradesco athena(c400, cobBancoAthenaBradesco);
    EXPECT_NE(dynamic_cast<TDARoBancoAthenaBradesco*>(&athena.boleto.Banco().BancoClass()), nullptr);
    BoletoBradesco multiplica(c400, cobBancoMultiplicaBradesco);
    EXPECT_NE(dynamic_cast<TDARoBancoMultiplicaBradesco*>(&multiplica.boleto.Banco().BancoClass()), nullptr);
    BoletoBradesco petra(c400, cobBancoPetraBradesco);
    EXPECT_NE(dynamic_cast<TDARoBancoPetraBradesco*>(&petra.boleto.Banco().BancoClass()), nullptr);
}

// One nosso número with its check digit and its printed form, which is carteira, slash, number,
// hyphen and digit.
struct CasoDigito {
    const char* nossoNumero;
    const char* digito;
    const char* impresso;
};

TEST(BradescoCampos, DigitoENossoNumeroImpresso)
{
    // The digit covers the carteira and the number together. For 09 and 00000000002 the sum is 9*7
    // + 2*2 = 67, which leaves 1 when divided by 11, and 11 - 1 = 10 is printed as "P". For
    // 00000000003 it is 63 + 6 = 69, remainder 3, digit 8. A remainder of 0 gives "0".
    const CasoDigito casos[] = {
        {"00000000002", "P", "09/00000000002-P"},  // remainder 1
        {"00000000007", "0", "09/00000000007-0"},  // remainder 0
        {"00000000003", "8", "09/00000000003-8"},
        {"00000000001", "1", "09/00000000001-1"},
        {"12345678901", "0", "09/12345678901-0"},
    };
    BoletoBradesco b;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TDARoTitulo& t = b.titulo(c.nossoNumero, "A", Dia(2025, 3, 10), "10,00");
        EXPECT_EQ(b.boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
    }
}

TEST(BradescoCampos, NossoNumeroLongoERecusado)
{
    BoletoBradesco b;
    TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), "10,00");
    // Twelve digits are one more than the bank's width. The setter must throw before it stores
    // anything, so the padded earlier number is still there afterwards.
    EXPECT_THROW(t.SetNossoNumero("123456789012"), EDARoBoleto);
    EXPECT_EQ(t.NossoNumero(), "00000000001");
}

TEST(BradescoCampos, CampoLivreCodigoDeBarrasELinhaDigitavel)
{
    BoletoBradesco b;
    TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "1000,00");
    // Agency, carteira, nosso número, account, "0".
    EXPECT_EQ(b.bradesco().DefineCampoLivreCodigoBarras(t), "1234090000000000200123450");
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    // Bank 237, currency 9, check digit 2, due date factor 1016, value 0000100000 in centavos,
    // then the 25 digits of the free field. The factor counts days from 1000 on 22 February 2025,
    // and 10 March is 16 days later.
    EXPECT_EQ(barras, "23792101600001000001234090000000000200123450");
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(barras, &t), "23791.23405 90000.000001 02001.234505 2 10160000100000");
}

struct CasoRemessa {
    TDARoResponEmissao emissao;
    const char* nossoNumero;
    const char* numero;
    const char* digito;
};

TEST(BradescoCampos, NossoNumeroDaRemessa)
{
    // Only when the bank issues the slip and the title has no number are both number and digit
    // sent as zeros. With the client issuing, the same zeros get their calculated digit: 9*7 = 63
    // leaves 8, and 11 - 8 = 3.
    const CasoRemessa casos[] = {
        {tbBancoEmite, "00000000000", "00000000000", "0"},
        {tbBancoEmite, "", "00000000000", "0"},
        {tbBancoEmite, "2", "00000000002", "P"},  // a number the title has is kept
        {tbCliEmite, "3", "00000000003", "8"},
        {tbCliEmite, "", "00000000000", "3"},  // an empty number is stored as zeros
        {tbBancoReemite, "7", "00000000007", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nossoNumero) + " / " + std::to_string(int(c.emissao)));
        BoletoBradesco b;
        b.boleto.Cedente().SetResponEmissao(c.emissao);
        TDARoTitulo& t = b.titulo(c.nossoNumero, "A", Dia(2025, 3, 10), "10,00");
        QString numero;
        QString digito;
        b.bradesco().DefineNossoNumeroRemessa(numero, digito, t);
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(digito, c.digito);
    }
}

// The code decides how the interest is read: an amount per day or per month, or a percentage per
// day or per month. The result is an amount per day.
struct CasoMora {
    TDARoCodigoJuros codigo;
    const char* juros;
    const char* valor;
    const char* porDia;
};

TEST(BradescoCampos, MoraDiaria)
{
    // Monthly interest is spread over 30 days: 3% of 1000,00 is 30,00, or 1,00 a day. The last row
    // shows that four decimals are kept: 2% of 123,45 is 2,469, and a thirtieth of it is 0,0823.
    const CasoMora casos[] = {
        {cjValorDia, "0,50", "1000,00", "0,50"},
        {cjTaxaMensal, "3", "1000,00", "1,00"},
        {cjIsento, "0", "1000,00", "0"},
        {cjIsento, "0,40", "1000,00", "0,40"},  // an interest value is still written
        {cjValorMensal, "30", "1000,00", "1,00"},
        {cjTaxaDiaria, "0,1", "1000,00", "1,00"},
        {cjTaxaMensal, "2", "123,45", "0,0823"},
    };
    BoletoBradesco b;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juros);
        TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), c.valor);
        t.SetCodigoMoraJuros(c.codigo);
        t.SetValorMoraJuros(Reais(c.juros));
        EXPECT_EQ(b.bradesco().CalcularMoraDiaria(t), Reais(c.porDia));
    }
}

struct CasoMulta {
    bool valorFixo;
    const char* multa;
    const char* valor;
    const char* percentual;
};

TEST(BradescoCampos, PercentualDeMulta)
{
    // A fixed fine is turned into a percentage of the title's value, so 20,00 on 1000,00 gives 2.
    // A title of value zero gives 0 instead of a division by zero.
    const CasoMulta casos[] = {
        {true, "20,00", "1000,00", "2"},
        {true, "20,00", "0", "0"},
        {false, "2,5", "1000,00", "2,5"},
        {false, "0", "1000,00", "0"},
    };
    BoletoBradesco b;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.multa);
        TDARoTitulo& t = b.titulo("1", "A", Dia(2025, 3, 10), c.valor);
        t.SetMultaValorFixo(c.valorFixo);
        t.SetPercentualMulta(Reais(c.multa));
        EXPECT_EQ(b.bradesco().CalcularPercentualMulta(t), Reais(c.percentual));
    }
}

} // namespace
