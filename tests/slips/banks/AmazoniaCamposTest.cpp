// Banco da Amazônia slip fields: weighted sum and check digit, nosso-número
// widths, printed nosso número and assignor code, barcode and file names.
#include "AmazoniaComum.h"

#include "platform/DateDays.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo::teste_amazonia {
namespace {

// Checks how the bank strategy carries a nosso número from entry to print, barcode and file. Its
// width comes from carteira and convenio, and the title's setter enforces that width, so both must
// be set before the number is. Check digit, printed field and barcode are then taken from the
// title, and the barcode sets tighter limits than the setter does. Each test builds its own
// BoletoAmazonia, with convenio 1234, agency 123-4 and account 1234567-8 unless it overrides them.
TEST(AmazoniaCampos, DigitoVerificadorDosExemplos)
{
    struct Caso {
        const char* nossoNumero;
        const char* digito;
    };
    // At sixteen digits, 1234567890 becomes 0000001234567890, and its first eleven positions are
    // 00000012345. The number 12345 lies wholly in positions 12 to 16, so nothing is summed and
    // the digit is 0. The digit can be the letter X, so it has to be handled as text.
    for (const Caso& c : {Caso{"1234567890", "6"}, Caso{"1000001000000000", "X"}, Caso{"12345", "0"}}) {
        BoletoAmazonia b;
        TDARoTitulo& t = b.titulo(QStringLiteral("002"), QString::fromLatin1(c.nossoNumero), QStringLiteral("1"),
                                  Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.amazonia().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nossoNumero;
    }
    // Positions after the eleventh never count.
    EXPECT_EQ(Modulo11Amazonia(QStringLiteral("00000000000999")), QStringLiteral("0"));
    // Fewer than eleven digits are accepted as well.
    EXPECT_EQ(Modulo11Amazonia(QStringLiteral("1")), QStringLiteral("7"));
}

TEST(AmazoniaCampos, LarguraDoNossoNumeroPorCarteiraEConvenio)
{
    struct Caso {
        const char* carteira;
        const char* convenio;
        int largura;
    };
    // Carteira 001 gives 20 whatever the convenio. The other carteiras here give 16 for a convenio
    // of up to four digits and 10 for a longer one.
    for (const Caso& c : {Caso{"002", "1234", 16}, Caso{"001", "1234", 20}, Caso{"001", "1234567", 20},
                          Caso{"002", "12345", 10}, Caso{"002", " 1234567 ", 10}, Caso{"011", "12", 16}}) {
        BoletoAmazonia b(QString::fromLatin1(c.convenio));
        EXPECT_EQ(b.boleto.Banco().CalcularTamMaximoNossoNumero(QString::fromLatin1(c.carteira)), c.largura)
            << c.carteira << " " << c.convenio;
    }
}

TEST(AmazoniaCampos, ConvenioVazioRecusaONossoNumero)
{
    BoletoAmazonia b(QString{});
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("002"));
    try {
        // Setting the number needs the width, and the width needs the convenio, so the refusal
        // comes here and not later at printing. The bank raises a plain Exception. EDARoBoleto is
        // caught first because the handler for the general type would otherwise take it too.
        t.SetNossoNumero(QStringLiteral("123"));
        FAIL() << "nosso número aceito sem convênio";
    } catch (const EDARoBoleto&) {
        FAIL() << "erro do componente em vez do erro do banco";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    }
}

TEST(AmazoniaCampos, NossoNumeroMaiorQueALarguraERecusado)
{
    BoletoAmazonia b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("002"));
    // Seventeen digits exceed the width of 16 given by carteira 002 and convenio 1234; the next
    // call shows that exactly sixteen pass.
    EXPECT_THROW(t.SetNossoNumero(QStringLiteral("12345678901234567")), EDARoBoleto);
    t.SetNossoNumero(QStringLiteral("1234567890123456"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("1234567890123456"));
}

TEST(AmazoniaCampos, NossoNumeroImpresso)
{
    struct Caso {
        const char* convenio;
        const char* carteira;
        const char* nossoNumero;
        const char* impresso;
    };
    // Each number is zero-filled to the width of its carteira and convenio. Of these cases, the
    // check digit follows just for carteira 002 with a four-digit convenio: convenio 123 has the
    // same width of 16 but prints no digit.
    for (const Caso& c : {Caso{"1234", "002", "1234567890", "0000001234567890.6"},
                          Caso{"1234", "001", "1234567890", "00000000001234567890"},
                          Caso{"12345", "002", "1234567", "0001234567"},
                          Caso{"123", "002", "1234567890", "0000001234567890"}}) {
        BoletoAmazonia b(QString::fromLatin1(c.convenio));
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.carteira), QString::fromLatin1(c.nossoNumero),
                                  QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.convenio;
    }
}

TEST(AmazoniaCampos, CodigoDoCedenteImpresso)
{
    BoletoAmazonia b;
    // The leading zeros of the account are dropped in the printed form, so 0012345 becomes 12345.
    b.boleto.Cedente().SetConta(QStringLiteral("0012345"));
    TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("1"), Dia(2025, 3, 10), "1,00");
    EXPECT_EQ(b.boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("123-4 / 12345-8"));
}

TEST(AmazoniaCampos, CodigoDeBarrasELinhaDigitavel)
{
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        const char* barras;
    };
    // Both codes open with 0039, the general digit, factor 1016 and the value 0000015000. The
    // factor counts 16 days from 22 February 2025, which is 1000. Carteira 002 then places the
    // number in sixteen digits, 0000001234567890, while carteira 001 places it in seven, 0765432.
    for (const Caso& c : {Caso{"002", "1234567890", "00392101600000150001234123400000012345678908"},
                          Caso{"001", "765432", "00397101600000150001234076543210032500000000"}}) {
        BoletoAmazonia b;
        TDARoTitulo& t = b.titulo(QString::fromLatin1(c.carteira), QString::fromLatin1(c.nossoNumero),
                                  QStringLiteral("1"), Dia(2025, 3, 10), "150,00");
        const QString barras = b.boleto.Banco().MontarCodigoBarras(t);
        EXPECT_EQ(barras, QString::fromLatin1(c.barras)) << c.carteira;
        const QString linha = b.boleto.Banco().MontarLinhaDigitavel(barras, &t);
        // The line ends with the general digit, the factor and the value.
        EXPECT_TRUE(linha.startsWith(QStringLiteral("0039")));
        // For the first case the ending is "2 10160000015000".
        EXPECT_TRUE(linha.endsWith(barras.mid(4, 1) + u' ' + barras.mid(5, 14))) << linha.toStdString();
    }
}

TEST(AmazoniaCampos, CarteiraLongaRecusaNossoNumeroQueNaoCabeNoCodigoDeBarras)
{
    BoletoAmazonia b;
    TDARoTitulo& t = b.titulo(QStringLiteral("001"), QStringLiteral("12345678"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    // Eight digits pass the setter, whose width is 20 for this carteira, but the barcode has room
    // for seven. The refusal therefore comes when the barcode is built.
    EXPECT_THROW(b.boleto.Banco().MontarCodigoBarras(t), EDARoBoleto);
}

TEST(AmazoniaCampos, ConvenioQueNaoCabeNoCodigoDeBarrasERecusado)
{
    BoletoAmazonia b(QStringLiteral("12345"));
    TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1234567"), QStringLiteral("1"), Dia(2025, 3, 10),
                              "150,00");
    // A five-digit convenio is valid for the nosso número, here with width 10, yet it is refused
    // once the barcode is built.
    EXPECT_THROW(b.boleto.Banco().MontarCodigoBarras(t), EDARoBoleto);
}

TEST(AmazoniaCampos, NomeDoArquivoDeRemessaContaAExtensao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    BoletoAmazonia b;
    b.boleto.SetNomeArqRemessa(QString());
    b.boleto.SetDirArqRemessa(pasta.path());
    const QString raiz = pasta.path() + QStringLiteral("/VAN_AMZ") +
                         FormatDateDays(DateDays::today(), QStringLiteral("yyyymmdd")) +
                         QStringLiteral("0000000123_CNAB240REM");
    // Empty files are enough, since it is their existence that moves the extension on. With .001
    // and .002 taken, the next name is .003.
    for (const char* ext : {".001", ".002"}) {
        QFile f(raiz + QString::fromLatin1(ext));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(b.boleto.Banco().BancoClass().CalcularNomeArquivoRemessa(), raiz + QStringLiteral(".003"));

    // The layout is part of the name, so the CNAB 240 files do not count here and numbering starts
    // again at .001.
    b.boleto.SetLayoutRemessa(c400);
    EXPECT_TRUE(b.boleto.Banco().BancoClass().CalcularNomeArquivoRemessa().endsWith(
        QStringLiteral("0000000123_CNAB400REM.001")));

    // A name set by the caller is used as it stands in the remittance folder, without a counter.
    b.boleto.SetNomeArqRemessa(QStringLiteral("dado.rem"));
    EXPECT_EQ(b.boleto.Banco().BancoClass().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/dado.rem"));
}

} // namespace
} // namespace orlavo::teste_amazonia
