// Caixa slip fields: modality, full nosso número, the bank's modulo 11 check
// digits, the barcode free field, printed fields and the strategy's data.
#include "CaixaComum.h"

#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::teste_caixa;

namespace {

// The title of the worked example: RG, issued by the beneficiary, 987654321.
TDARoTitulo& TituloExemplo(BoletoCaixa& b)
{
    // BoletoCaixa::titulo() has already set wallet RG and tceCedente, so the modality starts as
    // 14. Tests that need another case change the title through the returned reference.
    return b.titulo(QStringLiteral("987654321"), QStringLiteral("DOC1"), Dia(2025, 3, 10), "150,00");
}

} // namespace

TEST(CaixaCampos, DadosDoBanco)
{
    BoletoCaixa b;
    const TDARoCaixaEconomica& c = b.caixa();
    EXPECT_EQ(c.Numero(), 104);
    EXPECT_EQ(c.Digito(), 0);
    EXPECT_EQ(c.Nome(), u"Caixa Economica Federal");
    EXPECT_EQ(c.TamanhoAgencia(), 5);
    EXPECT_EQ(c.TamanhoMaximoNossoNum(), 15);
    EXPECT_EQ(c.TamanhoCarteira(), 2);
    // File version 50 and batch version 30 are the defaults under which the beneficiary code has
    // six digits plus a check digit.
    EXPECT_EQ(c.LayoutVersaoArquivo(), 50);
    EXPECT_EQ(c.LayoutVersaoLote(), 30);
    EXPECT_EQ(c.CodigosMoraAceitos(), u"123");
    // The guidance is a single list entry whose three lines are separated by line feeds, not three
    // entries.
    EXPECT_EQ(c.OrientacoesBanco().size(), 1);
    EXPECT_EQ(c.OrientacoesBanco().at(0).split(u'\n').size(), 3);
    EXPECT_EQ(b.caixa().LocalPagamento(), QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite"));
}

TEST(CaixaCampos, ExemploDoNossoNumeroEDoCodigoDeBarras)
{
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    TDARoCaixaEconomica& c = b.caixa();

    // Modulo 11 with weights 2, 3, 4... from the right: 1x2 + 2x3 + 3x4 + 4x5 + 5x6 + 6x7 = 112,
    // remainder 2, and 11 - 2 = 9.
    EXPECT_EQ(c.CalcularDVCedente(t), u"9");
    // Seventeen digits: modality 14, then 987654321 padded with zeros to the 15 digits of
    // TamanhoMaximoNossoNum().
    EXPECT_EQ(c.NossoNumeroCompleto(t), u"14000000987654321");
    // The digit covers the modality too: with weights 2 to 9 repeating from the right the sum is
    // 296, remainder 10, and 11 - 10 = 1.
    EXPECT_EQ(c.CalcularDigitoVerificador(t), u"1");
    EXPECT_EQ(c.MontarCampoNossoNumero(t), u"14000000987654321-1");
    EXPECT_EQ(c.MontarCampoCodigoCedente(t), u"1234/654321-9");

    const QString barras = c.MontarCodigoBarras(t);
    // The offsets below are meaningful only in a 44-digit barcode, so a wrong size ends the test
    // here.
    ASSERT_EQ(barras.size(), 44);
    // The free field splits as 654321, 9, 000, 1, 000, 4, 987654321, 4: code and digit, then the
    // nosso número in groups of three, three and nine with the modality digits 1 and 4 between
    // them, and a last digit over the 24 before it (sum 458, remainder 7, 11 - 7 = 4).
    EXPECT_EQ(barras.mid(19), u"6543219000100049876543214");
    EXPECT_EQ(barras.left(4), u"1049");
    EXPECT_EQ(barras.mid(5, 4), CalcularFatorVencimento(Dia(2025, 3, 10)));
    EXPECT_EQ(barras.mid(9, 10), u"0000015000");
    // The general check digit sits at index 4 and is computed over the other 43 digits, so it is
    // left out of the argument.
    EXPECT_EQ(barras.mid(4, 1), CalcularDigitoCodigoBarras(barras.left(4) + barras.mid(5)));
}

TEST(CaixaCampos, ModalidadePorCarteiraEEmissor)
{
    struct Caso {
        const char* carteira;
        TDARoCarteiraEnvio envio;
        const char* modalidade;
    };
    // The first digit follows the wallet (RG 1, SR 2) and the second the issuer (beneficiary 4,
    // bank 1). Sending by e-mail counts as issued by the bank.
    const Caso casos[] = {
        {"RG", tceCedente, "14"}, {"RG", tceBanco, "11"}, {"RG", tceBancoEmail, "11"},
        {"SR", tceCedente, "24"}, {"SR", tceBanco, "21"}, {"SR", tceBancoEmail, "21"},
    };
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modalidade);
        // One title is changed in place on each pass, so the modality has to follow the current
        // wallet and issuer and not an earlier result.
        t.SetCarteira(QString::fromUtf8(caso.carteira));
        t.SetCarteiraEnvio(caso.envio);
        EXPECT_EQ(b.caixa().ModalidadeCarteira(t), QString::fromUtf8(caso.modalidade));
        EXPECT_EQ(b.caixa().CodigoModalidade(t), QString::fromUtf8(caso.modalidade).toInt());
    }
    t.SetCarteira(QStringLiteral("SR"));
    t.SetCarteiraEnvio(tceBanco);
    t.SetNossoNumero(QStringLiteral("123"));
    EXPECT_EQ(b.caixa().NossoNumeroCompleto(t), u"21000000000000123");
}

TEST(CaixaCampos, CarteiraForaDeRGeSRRecusadaEmCadaOperacao)
{
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    const QString mensagem = QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
    // The wallet comparison is case sensitive, so "rg" is refused like an unknown or empty wallet.
    for (const char* carteira : {"rg", "CR", ""}) {
        SCOPED_TRACE(carteira);
        t.SetCarteira(QString::fromUtf8(carteira));
        TDARoCaixaEconomica& c = b.caixa();
        for (const auto& operacao : std::initializer_list<std::function<void()>>{
                 [&] { c.CalcularDigitoVerificador(t); }, [&] { c.MontarCampoNossoNumero(t); },
                 [&] { c.MontarCodigoBarras(t); }, [&] { c.ModalidadeCarteira(t); }}) {
            // ErroGeral would prefix a slip exception with "EDARoBoleto: ", so equality with the
            // bare text also fixes the exception type as the general one.
            EXPECT_EQ(ErroGeral(operacao), mensagem);
        }
    }
}

TEST(CaixaCampos, CodigoDoBeneficiarioDeSeisOuSeteDigitos)
{
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    TDARoCaixaEconomica& c = b.caixa();
    // The code is stored with seven digits whatever the variant; the layout versions decide how
    // much of it is used.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("1234567"));

    // Defaults (50 / 30): cut to six and followed by its digit.
    EXPECT_EQ(c.CodigoCedenteFormatado(), u"123456");
    EXPECT_EQ(c.MontarCodigoBarras(t).mid(19, 7), QStringLiteral("123456") + c.CalcularDVCedente(t));

    // The seven-digit variant: the code alone.
    b.SeteDigitos(QStringLiteral("1234567"));
    EXPECT_EQ(c.CodigoCedenteFormatado(), u"1234567");
    EXPECT_EQ(c.MontarCodigoBarras(t).mid(19, 7), u"1234567");

    // File version 7 alone is also the seven-digit variant; 107 alone is not.
    b.boleto.Banco().BancoClass().SetLayoutVersaoArquivo(7);
    b.boleto.Banco().BancoClass().SetLayoutVersaoLote(30);
    EXPECT_EQ(c.CodigoCedenteFormatado().size(), 7);
    // The batch version is still 30 here. SeteDigitos() sets 107 together with batch 67, and that
    // pair is what selects seven digits.
    b.boleto.Banco().BancoClass().SetLayoutVersaoArquivo(107);
    EXPECT_EQ(c.CodigoCedenteFormatado().size(), 6);
}

TEST(CaixaCampos, RestoDezOuZeroDaODigitoZero)
{
    struct Caso {
        const char* codigo;
        const char* digito;
    };
    // 000006: 6 x 9 = 54, remainder 10; 000000: remainder 0; 654321: 9.
    const Caso casos[] = {{"6", "0"}, {"0", "0"}, {"654321", "9"}, {"5", "1"}};
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        b.boleto.Cedente().SetCodigoCedente(QString::fromUtf8(caso.codigo));
        EXPECT_EQ(b.caixa().CalcularDVCedente(t), QString::fromUtf8(caso.digito));
    }
}

TEST(CaixaCampos, AceiteEAgenciaSemDigito)
{
    BoletoCaixa b;
    TDARoTitulo& t = TituloExemplo(b);
    t.SetAceite(atSim);
    EXPECT_EQ(b.caixa().DefineAceiteSimNao(t), u"A");
    t.SetAceite(atNao);
    EXPECT_EQ(b.caixa().DefineAceiteSimNao(t), u"N");
    // Only the absence of an exception is checked for an assignor with no agency digit; the answer
    // itself is not.
    b.boleto.Cedente().SetAgenciaDigito(QString());
    EXPECT_NO_THROW(b.caixa().EhObrigatorioAgenciaDV());
}

TEST(CaixaCampos, CarteiraDaModalidadeLida)
{
    EXPECT_EQ(TDARoCaixaEconomica::CarteiraModalidade(11), u"RG");
    EXPECT_EQ(TDARoCaixaEconomica::CarteiraModalidade(14), u"RG");
    EXPECT_EQ(TDARoCaixaEconomica::CarteiraModalidade(21), u"SR");
    EXPECT_EQ(TDARoCaixaEconomica::CarteiraModalidade(24), u"SR");
    // Reading a modality is the reverse of the table above, and a code outside those four raises
    // an error instead of giving an empty wallet.
    EXPECT_EQ(ErroGeral([] { TDARoCaixaEconomica::CarteiraModalidade(12); }),
              QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""));
}
