// Itaú slip fields: bank data, nosso número check digit, barcode free field,
// printed fields, field codes and the mandatory-data checks.
#include "ItauComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

TEST(ItauCampos, DadosDoBanco)
{
    BoletoItau b;
    const TDARoBanco& banco = b.boleto.Banco();
    EXPECT_EQ(banco.Numero(), 341);
    EXPECT_EQ(banco.Digito(), 7);
    EXPECT_EQ(banco.Nome(), "BANCO ITAU SA");
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoConta(), 5);
    EXPECT_EQ(banco.TamanhoCarteira(), 3);
    EXPECT_EQ(banco.TamanhoNumeroDocumento(), 10);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(banco.LayoutVersaoLote(), 30);
    // The accepted codes are joined in one string without separators; CodigoDeMoraAceito below
    // relies on 5 being in it and 4 being absent.
    EXPECT_EQ(banco.CodigosMoraAceitos(), "123590919305");
}

// One case of the check digit: the assignor and title data, the text the digit is computed over,
// and the digit itself.
struct CasoDigito {
    const char* agencia;
    const char* conta;
    const char* carteira;
    const char* nossoNumero;
    const char* texto;
    const char* digito;
};

TEST(ItauCampos, DigitoDoNossoNumero)
{
    // Wallet 110 puts branch and account before wallet and number, while 112 leaves them out.
    // Doubling every second digit from the right and adding the digits of the products gives 72
    // for the first text and 45 for the second; the distance to the next ten is 8 and 5.
    const CasoDigito casos[] = {
        {"0057", "12345", "110", "12345678", "00571234511012345678", "8"},
        {"0057", "12345", "112", "12345678", "11212345678", "5"},
    };
    for (const auto& c : casos) {
        BoletoItau b;
        b.boleto.Cedente().SetAgencia(c.agencia);
        b.boleto.Cedente().SetConta(c.conta);
        TDARoTitulo& t = b.boleto.CriarTituloNaLista();
        t.SetCarteira(c.carteira);
        t.SetNossoNumero(c.nossoNumero);
        EXPECT_EQ(b.itau().DefineCarteiraNossoNumero(t), c.texto);
        EXPECT_EQ(b.itau().CalcularDigitoVerificador(t), c.digito);
    }
}

TEST(ItauCampos, CamposImpressosECampoLivre)
{
    BoletoItau b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetCarteira("110");
    t.SetNossoNumero("12345678");
    EXPECT_EQ(b.itau().MontarCampoNossoNumero(t), "110/12345678-8");
    // The 25 characters are wallet 110, our-number 12345678 with its digit 8, branch 0057, account
    // 12345 with digit 7, and three zeros.
    EXPECT_EQ(b.itau().DefineCampoLivreCodigoBarras(t), "1101234567880057123457000");
    EXPECT_EQ(b.itau().MontarCampoCodigoCedente(t), "0057/12345-7");

    t.SetVencimento(Dia(2025, 3, 10));
    t.SetValorDocumento(Reais("123,45"));
    const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44);
    // Bank 341 and currency 9 come first; the free field starts at index 19, after the check
    // digit, due factor and amount.
    EXPECT_EQ(barras.left(4), "3419");
    EXPECT_EQ(barras.mid(19), "1101234567880057123457000");
}

TEST(ItauCampos, CarteiraNumericaPreenchidaATresDigitos)
{
    BoletoItau b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetCarteira("9");
    // The padding to the bank's wallet size of 3 happens in the setter, so later reads already see
    // "009".
    EXPECT_EQ(t.Carteira(), "009");
}

TEST(ItauCampos, TipoDeInscricaoDaRemessa)
{
    BoletoItau b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    EXPECT_EQ(b.itau().DefineTipoInscricaoRemessa(t), "2");
    t.Sacado().SacadoAvalista().SetCNPJCPF("529.982.247-25");
    // A guarantor changes the code: 3 for a CPF, 4 for a CNPJ and 9 for a document that is
    // neither. Without one it is 2.
    EXPECT_EQ(b.itau().DefineTipoInscricaoRemessa(t), "3");
    t.Sacado().SacadoAvalista().SetCNPJCPF("04.252.011/0001-10");
    EXPECT_EQ(b.itau().DefineTipoInscricaoRemessa(t), "4");
    t.Sacado().SacadoAvalista().SetCNPJCPF("123");
    EXPECT_EQ(b.itau().DefineTipoInscricaoRemessa(t), "9");
    // The guarantor's document is still "123" here, so the change from 9 to 2 comes from the
    // layout alone.
    b.boleto.SetLayoutRemessa(c240);
    EXPECT_EQ(b.itau().DefineTipoInscricaoRemessa(t), "2");
}

TEST(ItauCampos, TipoDoPagador)
{
    BoletoItau b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.Sacado().SetPessoa(pFisica);
    EXPECT_EQ(b.itau().DefineTipoSacado(t), "1");
    t.Sacado().SetPessoa(pJuridica);
    EXPECT_EQ(b.itau().DefineTipoSacado(t), "2");
    t.Sacado().SetPessoa(pOutras);
    EXPECT_EQ(b.itau().DefineTipoSacado(t), "9");
}

TEST(ItauCampos, PrazoDeProtestoOuNegativacao)
{
    BoletoItau b;
    // No protest code: the last day of payment gives the term.
    TDARoTitulo& t = b.titulo("1", "X", Dia(2025, 3, 10), "1,00");
    t.SetDataLimitePagto(Dia(2025, 3, 30));
    t.SetCodigoNegativacao(cnNenhum);
    const QStringList l = b.remessa();
    // From 10 to 30 March is 20 days, written in positions 392 and 393 of the first title record,
    // which follows the header.
    EXPECT_EQ(Pos(l[1], 392, 393), "20");
}

TEST(ItauCampos, DigitoDaAgenciaNaoEhObrigatorio)
{
    BoletoItau b;
    b.boleto.Cedente().SetAgenciaDigito("");
    // Passing first proves the rest of the data complete, so the later throw can be put down to
    // the empty account digit.
    EXPECT_NO_THROW(b.boleto.ChecarDadosObrigatorios());
    b.boleto.Cedente().SetContaDigito("");
    EXPECT_THROW(b.boleto.ChecarDadosObrigatorios(), EDARoBoleto);
}

TEST(ItauCampos, CodigoDeMoraAceito)
{
    BoletoItau b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // The title checks the code when it is set, against the list of its bank, so a bad one fails
    // before any remittance is made.
    EXPECT_NO_THROW(t.SetCodigoMora("5"));
    EXPECT_THROW(t.SetCodigoMora("4"), EDARoBoleto);
}

} // namespace
