// Sicredi slip fields: the worked check-digit example, printed nosso número,
// free field and barcode, the posto rule, the remittance file name and the
// small field codes.
#include "SicrediComum.h"

#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

TEST(SicrediCampos, ConstantesDoBanco)
{
    // The fixture picks the Sicredi collection type and sicredi() casts the bank object by
    // reference, so a wrong bank class throws std::bad_cast here instead of failing an
    // expectation.
    BoletoSicredi b;
    TDARoBancoSicredi& s = b.sicredi();
    EXPECT_EQ(s.Numero(), 748);
    EXPECT_EQ(s.Digito(), 10);
    EXPECT_EQ(s.Nome(), "Sicredi");
    EXPECT_EQ(s.TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(s.TamanhoConta(), 5);
    EXPECT_EQ(s.TamanhoCarteira(), 1);
    EXPECT_EQ(s.LayoutVersaoArquivo(), 81);
    EXPECT_EQ(s.LayoutVersaoLote(), 40);
    EXPECT_EQ(s.LocalPagamento(), QString::fromUtf8("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
}

// The free field is 1, 1, the number 24 2 00123 with digit 7, then 0100, 02, 12345 and 1, 0, 0,
// which makes 25 digits. Year 24 agrees with the document date of December 2024, not with the due
// date in 2025.
TEST(SicrediCampos, ExemploDoDigitoCampoLivreECodigoDeBarras)
{
    BoletoSicredi b;
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "100,00");
    EXPECT_EQ(t.NossoNumero(), "00123");
    // 0100 02 12345 24 2 00123: weighted sum 147, remainder 4, digit 7.
    EXPECT_EQ(b.sicredi().CalcularDigitoVerificador(t), "7");
    EXPECT_EQ(b.sicredi().MontarCampoNossoNumero(t), "24/200123-7");
    EXPECT_EQ(b.sicredi().DefineCampoLivreCodigoBarras(t), "1124200123701000212345100");

    // Offsets count from zero: bank and currency at 0-3, general digit at 4, due-date factor at
    // 5-8, ten digits of cents at 9-18 and the free field at 19-43. The size is asserted first
    // because the slices below depend on it.
    const QString barras = b.sicredi().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44);
    EXPECT_EQ(barras.left(4), "7489");
    EXPECT_EQ(barras.mid(5, 4), CalcularFatorVencimento(t.Vencimento()));
    EXPECT_EQ(barras.mid(9, 10), "0000010000");
    EXPECT_EQ(barras.mid(19), "1124200123701000212345100");
    // The general digit is computed over the other 43 digits, so position 4 has to be cut out
    // before the calculation.
    EXPECT_EQ(barras.mid(4, 1), CalcularDigitoCodigoBarras(barras.left(4) + barras.mid(5)));
    EXPECT_EQ(b.sicredi().MontarCampoCodigoCedente(t), "0100.02.12345");
}

TEST(SicrediCampos, BancoEmiteComGeracaoDeTresDigitos)
{
    BoletoSicredi b;
    b.boleto.Cedente().SetResponEmissao(tbBancoEmite);
    TDARoTitulo& t = b.titulo("7", "PED1", Dia(2025, 3, 10), "10,00");
    // This replaces the code "2" that titulo() set. With the bank issuing the slip, 243 prints as
    // year 24 and byte 3, followed by the number 7 padded to 00007.
    t.SetCodigoGeracao("243");
    EXPECT_TRUE(b.sicredi().MontarCampoNossoNumero(t).startsWith("24/300007-"));
    // A number made of zeros counts as not yet assigned, so the printed field is empty rather than
    // 24/300000 with a digit.
    t.SetNossoNumero("00000");
    EXPECT_EQ(b.sicredi().MontarCampoNossoNumero(t), "");
    // Without the nine digits the free field is short: no barcode is made.
    EXPECT_THROW(b.sicredi().MontarCodigoBarras(t), EDARoBoleto);
}

TEST(SicrediCampos, PostoComLetraViraZeros)
{
    BoletoSicredi b;
    b.boleto.Cedente().SetAgenciaDigito("A1");
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "100,00");
    EXPECT_EQ(b.sicredi().DefinePosto(b.boleto.Cedente()), "00");
    // Offset 15 is where the post starts: two leading digits, nine of nosso número with its check
    // digit, and four of the cooperative come before it.
    EXPECT_EQ(b.sicredi().DefineCampoLivreCodigoBarras(t).mid(15, 2), "00");
    // The printed assignor field treats the letter differently from the free field: A1 becomes 01
    // here, not 00.
    EXPECT_EQ(b.sicredi().MontarCampoCodigoCedente(t), "0100.01.12345");
}

TEST(SicrediCampos, NomeDoArquivoDeRemessa)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    BoletoSicredi b;
    // The name is computed when none is set, so the fixture's name is cleared first. The last
    // check sets one again.
    b.boleto.SetNomeArqRemessa(QString());
    b.boleto.Cedente().SetCodigoCedente("123");
    b.boleto.SetDirArqRemessa(pasta.path());
    const QDate hoje = QDate::currentDate();
    // One character stands for the month: January to September are 1 to 9, then O, N and D. For
    // code 123, 10 March gives 00123310 and 5 December gives 00123D05.
    const QString mes = QString(QStringLiteral("123456789OND").at(hoje.month() - 1));
    const QString raiz = pasta.path() + "/00123" + mes + hoje.toString("dd");

    // An empty file is enough, since its existence is what moves the next name on. A failed
    // assertion leaves just the lambda: the test is marked as failed but goes on.
    const auto criar = [](const QString& nome) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(b.sicredi().CalcularNomeArquivoRemessa(), raiz + ".crm");
    criar(raiz + ".crm");
    EXPECT_EQ(b.sicredi().CalcularNomeArquivoRemessa(), raiz + ".rm1");
    // With .crm and .rm1 to .rm9 taken, the tenth suffix no longer fits after "rm", so the
    // extension drops the r and becomes .m10.
    for (int k = 1; k <= 9; ++k)
        criar(raiz + ".rm" + QString::number(k));
    EXPECT_EQ(b.sicredi().CalcularNomeArquivoRemessa(), raiz + ".m10");

    b.boleto.SetNomeArqRemessa("fixo.crm");
    EXPECT_EQ(b.sicredi().CalcularNomeArquivoRemessa(), pasta.path() + "/fixo.crm");
}

TEST(SicrediCampos, CodigoDeMora400)
{
    struct Caso {
        const char* codigoMora;
        TDARoCodigoJuros juros;
        const char* esperado;
    };
    // A usable code on the title wins over the interest type: "1" with a daily rate gives A,
    // although the daily rate alone gives B. An empty code or "0" falls back to the type.
    const Caso casos[] = {
        {"2", cjIsento, "B"},    {"2", cjTaxaMensal, "B"}, {"1", cjTaxaDiaria, "A"}, {"C", cjValorDia, "C"},
        {"", cjTaxaMensal, "C"}, {"", cjValorDia, "A"},    {"", cjTaxaDiaria, "B"},  {"0", cjTaxaMensal, "C"},
    };
    BoletoSicredi b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigoMora) + " " + NomeValor(c.juros).toStdString());
        // A title's interest code can be set but never emptied again.
        TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
        // Rows with an empty code skip the setter, so they exercise a title whose code was never
        // set.
        if (*c.codigoMora)
            t.SetCodigoMora(c.codigoMora);
        t.SetCodigoMoraJuros(c.juros);
        EXPECT_EQ(b.sicredi().DefineCodigoMora400(t), c.esperado);
    }
}

TEST(SicrediCampos, CodigoDeMora240)
{
    struct Caso {
        const char* codigoMora;
        TDARoCodigoJuros juros;
        const char* valor;
        const char* esperado;
    };
    // Letters map to digits and "3" stays as it is. Without a code the type decides, but a zero
    // value gives 3 even for a monthly rate.
    const Caso casos[] = {
        {"A", cjIsento, "0", "1"},        {"B", cjIsento, "0", "2"},      {"C", cjIsento, "0", "2"},
        {"3", cjIsento, "0", "3"},        {"", cjTaxaMensal, "1", "2"},   {"", cjValorMensal, "1", "2"},
        {"", cjValorDia, "1", "1"},       {"", cjTaxaMensal, "0", "3"},
    };
    BoletoSicredi b(c240);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigoMora);
        TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "1,00");
        if (*c.codigoMora)
            t.SetCodigoMora(c.codigoMora);
        t.SetCodigoMoraJuros(c.juros);
        t.SetValorMoraJuros(Reais(c.valor));
        EXPECT_EQ(b.sicredi().DefineCodigoMora240(t), c.esperado);
    }
}

TEST(SicrediCampos, MultaJurosEDescontos)
{
    BoletoSicredi b;
    TDARoBancoSicredi& s = b.sicredi();
    TDARoTitulo& t = b.titulo("1", "D", Dia(2025, 3, 10), "200,00");
    t.SetPercentualMulta(Reais("2"));
    EXPECT_EQ(s.DefineTipoMulta(t), "B");
    EXPECT_EQ(s.CalcularValorMulta(t), Reais("4"));
    EXPECT_EQ(s.CalcularPercentualMulta(t), Reais("2"));
    // With this flag on, the percentage field holds an amount: 5 is charged as it stands, and the
    // percentage is worked back as 5 / 200 = 2,5.
    t.SetMultaValorFixo(true);
    t.SetPercentualMulta(Reais("5"));
    EXPECT_EQ(s.DefineTipoMulta(t), "A");
    EXPECT_EQ(s.CalcularValorMulta(t), Reais("5"));
    EXPECT_EQ(s.CalcularPercentualMulta(t), Reais("2,5"));

    t.SetValorMoraJuros(Reais("3"));
    t.SetCodigoMoraJuros(cjTaxaMensal);
    // The monthly value is spread over 30 days, 3 / 30 = 0,1, without being applied to the face
    // value of 200.
    EXPECT_EQ(s.CalcularJurosDia(t), Reais("0,1"));
    t.SetCodigoMoraJuros(cjIsento);
    // The value 3 is still set; the exempt type alone brings the daily interest to zero.
    EXPECT_EQ(s.CalcularJurosDia(t), Currency());
    t.SetCodigoMoraJuros(cjValorDia);
    EXPECT_EQ(s.CalcularJurosDia(t), Reais("3"));

    // Letters in CNAB 400, the base digit in CNAB 240.
    EXPECT_EQ(s.TipoDescontoToString(tdValorAntecipacaoDiaCorrido), "A");
    EXPECT_EQ(s.TipoDescontoToString(tdPercentualAteDataInformada), "B");
    EXPECT_EQ(s.TipoDescontoToString(tdPercentualSobreValorNominalDiaUtil), "B");
    b.boleto.SetLayoutRemessa(c240);
    EXPECT_EQ(s.TipoDescontoToString(tdPercentualAteDataInformada), "2");

    t.SetValorDesconto(Reais("1"));
    t.SetDataDesconto(Dia(2025, 3, 5));
    t.SetTipoDesconto(tdValorFixoAteDataInformada);
    EXPECT_EQ(s.DefineDataDesconto(t, "ddmmyyyy"), "05032025");
    // A discount per day of anticipation has no limit date, so the date already set is ignored and
    // zeros fill the width of the requested format.
    t.SetTipoDesconto(tdValorAntecipacaoDiaCorrido);
    EXPECT_EQ(s.DefineDataDesconto(t, "ddmmyy"), "000000");
}

TEST(SicrediCampos, ComplementoDoComando31)
{
    struct Caso {
        TDARoComplementoOcorrenciaOutrosDados comp;
        const char* codigo;
        const char* descricao;
    };
    // The descriptions for C and E end in a space. The comparison is exact, so trimming either
    // side would break it.
    const Caso casos[] = {
        {TCompDesconto, "A", "Desconto"},
        {TCompJurosDia, "B", "Juros por dia"},
        {TCompDescontoDiasAntecipacao, "C", "Desconto por dia de antecipação "},
        {TCompDataLimiteDesconto, "D", "Data limite para concessão de desconto"},
        {TCompCancelaProtestoAutomatico, "E", "Cancelamento de protesto automático "},
        {TCompCarteiraCobranca, "F", "Carteira de cobrança"},
        {TCompCancelaNegativacaoAutomatica, "G", "Cancelamento de negativação automática"},
    };
    BoletoSicredi b;
    for (const Caso& c : casos) {
        EXPECT_EQ(b.sicredi().CompOcorrenciaOutrosDadosToCodigo(c.comp), c.codigo);
        EXPECT_EQ(b.sicredi().CompOcorrenciaOutrosDadosToDescricao(c.comp), QString::fromUtf8(c.descricao));
    }
}

} // namespace
