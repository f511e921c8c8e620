/*
 * Checks what the bank strategy behind a slip computes for bar codes, remittance fields and return
 * lines. A test sets data on the title, the cedente or the bank selector, then calls the strategy,
 * which reads that state at the moment of the call. The order of setters and expectations
 * therefore matters, because later checks in a test build on what earlier lines left behind. The
 * fixture is built anew for each test, so nothing carries over between them. The last test
 * registers a bank of its own and selects it on a separate slip.
 */
#include "BoletoTeste.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// The slip b must be declared before t, because t refers to a title created in b's own list. The
// strategy is fetched through the slip on each call to banco(), so no pointer is kept that a
// change of bank could leave behind.
class BancoClass : public ::testing::Test {
protected:
    BoletoComBancoTeste b;
    TDARoBancoClass& banco() { return b.boleto.Banco().BancoClass(); }
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
};

} // namespace

TEST_F(BancoClass, BarcodeAndTypeableLineOfTheWorkedExample)
{
    t.SetVencimento(Data(2025, 2, 22));
    t.SetValorDocumento(Currency::fromCents(12345));
    // The 44 digits are bank 389, currency 9, check digit 1, factor 1000, amount 0000012345 and
    // the 25-digit free field. For the check digit, modulo 11 with weights 2 to 9 over the other
    // 43 digits sums to 716. The remainder is 1, and 11 - 1 = 10 is not a single digit, so 1 is
    // used.
    const QString cb = b.boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(cb, u"38991100000000123451234567890123456789012345");
    // The typeable line regroups the same digits. The first group is 3899 plus 12345 of the free
    // field, with modulo 10 digit 3: the weighted digits sum to 47, and 50 - 47 = 3. The general
    // check digit, the factor and the amount close the line.
    EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(cb, &t), u"38991.23453 67890.123457 67890.123457 1 10000000012345");
    EXPECT_EQ(b.boleto.Banco().ConverterCodigoBarrasITF25ParaLinhaDigitavel(cb),
              u"38991234536789012345767890123457110000000012345");
}

TEST_F(BancoClass, BarcodeRefusesWhatCannotBeWritten)
{
    t.SetVencimento(Data(2025, 2, 22));
    // One hundred million is 10000000000 in cents, eleven digits for an amount field of ten. The
    // call must throw, since a cut amount would still look like a valid bar code.
    t.SetValorDocumento(Currency::fromUnits(100000000));
    EXPECT_THROW(banco().MontarCodigoBarras(t), EDARoBoleto);

    // No bank is selected on this slip, so the plain base strategy answers and refuses. The small
    // amount fits its field and can't be the cause of the exception.
    TDARoBoleto semCampoLivre;
    TDARoTitulo& x = semCampoLivre.CriarTituloNaLista();
    x.SetValorDocumento(Currency::fromCents(100));
    EXPECT_THROW(semCampoLivre.Banco().MontarCodigoBarras(x), EDARoBoleto);
}

// The factor counts days from 7 October 1997 and has four digits. It reaches 9999 on 21 February
// 2025 and starts again at 1000 the next day, so 1000 stands for two dates. A null date gives
// 0000.
TEST_F(BancoClass, DueDateFactorBothWays)
{
    struct Caso {
        DateDays data;
        const char16_t* fator;
    };
    for (const Caso& c : {Caso{Data(2025, 2, 22), u"1000"}, Caso{Data(2025, 2, 21), u"9999"},
                          Caso{Data(2000, 7, 2), u"0999"}, Caso{Data(2000, 7, 3), u"1000"}, Caso{DateDays(), u"0000"}})
        EXPECT_EQ(banco().CalcularFatorVencimento(c.data), QString::fromUtf16(c.fator));
    // The flag settles the ambiguity of a repeated factor: true picks the cycle that began in
    // 2025, false the first one.
    EXPECT_EQ(b.boleto.CalcularVencimentoBoletoFatorParaData(1000, true), Data(2025, 2, 22));
    EXPECT_EQ(b.boleto.CalcularVencimentoBoletoFatorParaData(1000, false), Data(2000, 7, 3));
    EXPECT_TRUE(b.boleto.CalcularVencimentoBoletoFatorParaData(0, true).isNull());
    // Round trip over the new cycle.
    for (int dias = 0; dias < 9000; dias += 997) {
        const DateDays d = Data(2025, 2, 22).addDays(dias);
        const uint32_t fator = banco().CalcularFatorVencimento(d).toUInt();
        EXPECT_EQ(b.boleto.CalcularVencimentoBoletoFatorParaData(fator, true), d);
    }
}

TEST_F(BancoClass, NossoNumeroCheckDigit)
{
    t.SetCarteira("109");
    t.SetNossoNumero("12345678");
    // Modulo 11, weights 2..9 from the right over "10912345678".
    // 178 mod 11 = 2, so 11 - 2.
    EXPECT_EQ(banco().CalcularDigitoVerificador(t), u"9");
    QString nn, dv;
    banco().DefineNossoNumeroRemessa(nn, dv, t);
    EXPECT_EQ(nn, u"12345678");
    EXPECT_EQ(dv, u"9");
    // When the bank issues the slip it also assigns the number, so the remittance carries zeros
    // although the title has 12345678. Both output strings still hold the earlier result here,
    // which shows that the call overwrites them.
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    banco().DefineNossoNumeroRemessa(nn, dv, t);
    EXPECT_EQ(nn, u"00000000");
    EXPECT_EQ(dv, u"0");
}

// Several expectations pin the codes of a title on which nothing was set, so a changed default in
// the title or the cedente shows up here. Widths differ between fields: pOutras is 99 for the
// payer but 9 for the guarantor.
TEST_F(BancoClass, FieldCodes)
{
    EXPECT_EQ(banco().DefineTipoSacado(t), u"01");
    t.Sacado().SetPessoa(pOutras);
    EXPECT_EQ(banco().DefineTipoSacado(t), u"99");
    t.Sacado().SacadoAvalista().SetPessoa(pOutras);
    EXPECT_EQ(banco().DefineTipoSacadoAvalista(t), u"9");
    EXPECT_EQ(banco().DefineCarteiraEnvio(t), u"2");
    EXPECT_EQ(banco().DefineCaracTitulo(t), u"1");
    EXPECT_EQ(banco().DefineCodigoNegativacao(t), u"3");
    EXPECT_EQ(banco().DefineTipoDiasProtesto(t), u"1");
    EXPECT_EQ(banco().DefineAceite(t), u"N");
    EXPECT_EQ(banco().DefineAceiteSimNao(t), u"N");
    EXPECT_EQ(banco().DefineTipoInscricao(), u"2");
    EXPECT_EQ(banco().DefineResponsabilidadeEmissao(), u"2");
    EXPECT_EQ(banco().DefineTipoDocumento(), u"1");
    EXPECT_EQ(banco().TipoDescontoToString(tdCancelamentoDesconto), u"7");
    EXPECT_EQ(banco().TipoOcorrenciaToCodRemessa(toRemessaBaixar), u"01");
    EXPECT_EQ(banco().CodOcorrenciaToTipo(6), toRemessaRegistrar);
    EXPECT_EQ(banco().DefineComplementoHeader240().size(), 69);
    // The complement has a fixed width, so the text is padded: 16 characters and four blanks fill
    // the 20 positions from index 20.
    EXPECT_EQ(banco().DefineComplementoHeader240().mid(20, 20), u"REMESSA-PRODUCAO    ");
    EXPECT_EQ(banco().MontarCampoCodigoCedente(t), u"0123-4/00005678-9");
    b.boleto.Cedente().SetConvenio("12345");
    // The argument is the field width, filled with zeros on the left: 12345 in seven places
    // becomes 0012345.
    EXPECT_EQ(banco().DefineConvenio(7), u"0012345");
}

TEST_F(BancoClass, DigitsAsOneCharacter)
{
    TDARoCedente& c = b.boleto.Cedente();
    c.SetContaDigito("12");
    // The field has room for one character, so a digit of "12" is written as its first character.
    // An empty agency digit becomes 0, while the joint digit of agency and account is a blank.
    EXPECT_EQ(banco().DefineDigitoConta(), u"1");
    c.SetAgenciaDigito("");
    EXPECT_EQ(banco().DefineDigitoAgencia(), u"0");
    EXPECT_EQ(banco().DefineDigitoAgenciaConta(), u" ");
}

TEST_F(BancoClass, InterestCodeAndDates)
{
    t.SetCodigoMora("1");
    EXPECT_EQ(banco().DefineCodigoMoraJuros(t), u"1");
    t.SetCodigoMora("2");
    // With a zero amount the derived code would be 3, as the title x shows below. Getting 2 proves
    // that a code set by SetCodigoMora wins over the derived one.
    t.SetValorMoraJuros(Currency());
    EXPECT_EQ(banco().DefineCodigoMoraJuros(t), u"2");

    TDARoTitulo& x = b.boleto.CriarTituloNaLista();
    // Without a set code the answer is derived: 3 while there is no interest, then 1 for an
    // amount, and 2 once the type is cjTaxaMensal.
    EXPECT_EQ(banco().DefineCodigoMoraJuros(x), u"3");
    x.SetValorMoraJuros(Currency::fromCents(150));
    EXPECT_EQ(banco().DefineCodigoMoraJuros(x), u"1");
    x.SetCodigoMoraJuros(cjTaxaMensal);
    EXPECT_EQ(banco().DefineCodigoMoraJuros(x), u"2");
    // A missing date is written as zeros, as many as the format has characters.
    EXPECT_EQ(banco().DefineDataMoraJuros(x, "ddmmyy"), u"000000");
    x.SetDataMoraJuros(Data(2025, 3, 5));
    EXPECT_EQ(banco().DefineDataMoraJuros(x, "ddmmyyyy"), u"05032025");
    EXPECT_EQ(banco().DefineValorMoraJuros(15, x), u"000000000000150");
}

TEST_F(BancoClass, InterestAmountScaleAndRefusal)
{
    t.SetValorMoraJuros(Currency::fromRaw(12345)); // 1,2345
    // The setting says how many decimal places enter the field. With none, 1,2345 becomes 1; with
    // five it becomes 123450, padded to the width.
    b.boleto.Banco().SetCasasDecimaisMoraJuros(0);
    EXPECT_EQ(banco().DefineValorMoraJuros(5, t), u"00001");
    b.boleto.Banco().SetCasasDecimaisMoraJuros(5);
    EXPECT_EQ(banco().DefineValorMoraJuros(7, t), u"0123450");
    b.boleto.Banco().SetCasasDecimaisMoraJuros(12); // too many places: two are used
    EXPECT_EQ(banco().DefineValorMoraJuros(4, t), u"0123");
    // Two places give 123, which needs three digits. The call refuses rather than drop a digit of
    // the amount.
    EXPECT_THROW(banco().DefineValorMoraJuros(2, t), EDARoBoleto);
}

TEST_F(BancoClass, DiscountAndFine)
{
    EXPECT_EQ(banco().DefineCodigoDesconto(t), u"0");
    t.SetTipoDesconto(tdPercentualAteDataInformada);
    // A discount type alone is not enough. While the amount is zero the code stays 0, and with
    // 5,00 the type decides between 2 and 1.
    EXPECT_EQ(banco().DefineCodigoDesconto(t), u"0");
    t.SetValorDesconto(Currency::fromCents(500));
    EXPECT_EQ(banco().DefineCodigoDesconto(t), u"2");
    t.SetTipoDesconto(tdValorFixoAteDataInformada);
    EXPECT_EQ(banco().DefineCodigoDesconto(t), u"1");
    t.SetDataDesconto(Data(2025, 1, 2));
    EXPECT_EQ(banco().DefineDataDesconto(t, "ddmmyy"), u"020125");

    EXPECT_EQ(banco().DefineCodigoMulta(t), u"0");
    EXPECT_EQ(banco().DefineDataMulta(t, "ddmmyyyy"), u"00000000");
    t.SetVencimento(Data(2025, 3, 31));
    t.SetPercentualMulta(Currency(2));
    EXPECT_EQ(banco().DefineCodigoMulta(t), u"2");
    // The fine counts from the day after the due date, here across the end of a month: due on 31
    // March, fine from 1 April.
    EXPECT_EQ(banco().DefineDataMulta(t, "ddmmyyyy"), u"01042025");
    t.SetMultaValorFixo(true);
    t.SetPercentualMulta(Currency::fromRaw(25000));
    EXPECT_EQ(banco().CalcularPadraoMulta(t), Currency(250));
}

TEST_F(BancoClass, StandardInterest)
{
    t.SetValorDocumento(Currency::fromCents(10050)); // 100,50
    t.SetValorMoraJuros(Currency::fromRaw(3300));    // 0,33 % a day
    t.SetCodigoMoraJuros(cjValorDia);
    EXPECT_EQ(banco().CalcularPadraoJuros(t), Currency::fromCents(33)); // 0,33165 -> 0,33
    t.SetCodigoMoraJuros(cjTaxaMensal);
    // A monthly rate is handed back as it was set, without the document value entering the result.
    EXPECT_EQ(banco().CalcularPadraoJuros(t), Currency::fromRaw(3300));
}

TEST_F(BancoClass, ReturnPositionsByLayout)
{
    EXPECT_EQ(banco().DefinePosicaoNossoNumeroRetorno(), 71);
    EXPECT_EQ(banco().DefinePosicaoCarteiraRetorno(), 22);
    EXPECT_EQ(banco().DefinePosicaoAgenciaRetorno(), 26);
    EXPECT_EQ(banco().DefinePosicaoContaRetorno(), 30);
    // The base has no position for these digits in CNAB 400 and throws instead of returning one.
    // The same methods answer after the switch to c240 below.
    try {
        banco().DefinePosicaoAgenciaDigiretorno();
        ADD_FAILURE();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), u"Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!");
    }
    EXPECT_THROW(banco().DefinePosicaoContaDigitoRetorno(), EDARoBoleto);
    b.boleto.SetLayoutRemessa(c240);
    EXPECT_EQ(banco().DefinePosicaoNossoNumeroRetorno(), 46);
    EXPECT_EQ(banco().DefinePosicaoAgenciaDigiretorno(), 58);
    EXPECT_EQ(banco().DefinePosicaoContaDigitoRetorno(), 71);

    // Positions returned by the methods count from 1 and QString indexes from 0, so position 46 is
    // written at index 45.
    QString linha(240, u' ');
    linha.replace(45, 10, "0000001234");
    linha.replace(18, 14, "11.222.333/000");
    linha.replace(137, 8, "05032025");
    // The bank's maximum of eight digits cuts the ten in the line to 00000012. With complete
    // reading on and the maximum raised to ten, the whole field comes back.
    EXPECT_EQ(banco().DefineNossoNumeroRetorno(linha), u"00000012");
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.boleto.Banco().SetTamanhoMaximoNossoNum(10);
    EXPECT_EQ(banco().DefineNossoNumeroRetorno(linha), u"0000001234");
    // Punctuation is dropped, so the 14 characters of the field give 11 digits.
    EXPECT_EQ(banco().DefinerCnpjCPFRetorno240(linha), u"11222333000");
    EXPECT_EQ(banco().DefineDataOcorrencia(linha), u"05/03/2025");
}

TEST_F(BancoClass, MandatoryDataInComponentOrder)
{
    struct Caso {
        std::function<void(TDARoCedente&)> limpar;
        const char16_t* mensagem;
    };
    const Caso casos[] = {
        {[](TDARoCedente& c) { c.SetNome(""); }, u"Nome do cedente não informado"},
        {[](TDARoCedente& c) { c.SetConta(""); }, u"Conta não informada"},
        {[](TDARoCedente& c) { c.SetContaDigito(""); }, u"Dígito da conta não informado"},
        {[](TDARoCedente& c) { c.SetAgencia(""); }, u"Agência não informada"},
        {[](TDARoCedente& c) { c.SetAgenciaDigito(""); }, u"Dígito da agência não informado"},
    };
    // Clearing from the last datum to the first: each time the first missing one is reported.
    for (int i = 4; i >= 0; --i) {
        casos[i].limpar(b.boleto.Cedente());
        try {
            b.boleto.ChecarDadosObrigatorios();
            ADD_FAILURE() << i;
        } catch (const EDARoBoleto& e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(casos[i].mensagem));
        }
    }
    try {
        b.boleto.NaoPermiteFiltroWSNenhum();
        ADD_FAILURE();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), u"IndicadorSituacao não informado");
    }
    b.boleto.Configuracoes().WebService().Filtro().SetindicadorSituacao(isbAberto);
    // The cedente has been emptied by now and the call still passes, so this check looks at the
    // web service filter and not at the mandatory data.
    EXPECT_NO_THROW(b.boleto.NaoPermiteFiltroWSNenhum());
}

// A bank that overrides one rejection form still answers the other.
class BancoRejeicoes : public BancoTeste {
public:
    using BancoTeste::BancoTeste;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia, const QString& c) override
    {
        return QStringLiteral("texto ") + c;
    }
};

TEST(BancoClassRejeicoes, BothFormsStayReachable)
{
    // The factory has to be registered before the type is selected, because the strategy is
    // created by SetTipoCobranca.
    BancoRegistrado r(cobBancoAlfa, [](TDARoBanco& o) { return std::make_unique<BancoRejeicoes>(o); });
    TDARoBoleto boleto;
    boleto.Banco().SetTipoCobranca(cobBancoAlfa);
    TDARoBancoClass& banco = boleto.Banco().BancoClass();
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricaoTexto(toRetornoRegistroRecusado, "03"), u"texto 03");
    // The numeric form is not overridden and gives an empty text, without passing through the text
    // form.
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 3), QString());
}
