// Banestes return readers on both layouts and their checks, and a remittance
// and a barcode written with the same strategy after a read.
#include "BanestesComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(BanestesRetorno240, LeTitulos)
{
    BoletoBanestes b(c240);
    b.lerRetorno(LerDadosTeste("banestes/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // The U before the first T is passed over.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The number comes back in the bank's eight digits, the width that opens the ASBACE key.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000123"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    // 100,00 plus 0,15 of interest is paid; less the 2,50 of cost, 97,65 is received.
    EXPECT_EQ(pago.ValorPago(), Reais("100,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("97,65"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("DM"));
    EXPECT_EQ(pago.Sacado().CNPJCPF(), QStringLiteral("11444777000161"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // No due date in the line: the file's date.
    EXPECT_EQ(recusado.Vencimento(), Dia(2025, 3, 5));
    EXPECT_EQ(recusado.DataOcorrencia(), Dia(2025, 3, 5));
    // A species code without a name gives an empty string in CNAB 240; the CNAB 400 reader answers
    // "99" instead.
    EXPECT_EQ(recusado.EspecieDoc(), QString());
    // The payer's document has as many digits as its kind needs, 11 for this CPF and 14 for the
    // CNPJ above, with no zeros in front and no punctuation.
    EXPECT_EQ(recusado.Sacado().CNPJCPF(), QStringLiteral("52998224725"));
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("NOSSO NUMERO INVALIDO"), QStringLiteral("CEP INVALIDO")}));

    // A remittance and a barcode with the same strategy.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "10,00");
    // One title gives 2 headers, 4 segments and 2 trailers. More lines would mean that titles from
    // the read were still in the list.
    EXPECT_EQ(b.remessa().size(), 8);
    EXPECT_EQ(b.banestes().MontarCodigoBarras(t).size(), 44);
}

TEST(BanestesRetorno240, VerificacoesDoArquivo)
{
    // The strategy's reader takes decoded lines, not bytes, so the file is split here once and
    // each check alters its own copy.
    const QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("banestes/retorno240.ret")));
    // Returns the message of the error, or an empty string when the read went through. An empty
    // result below therefore means that the file was accepted.
    const auto erro = [](BoletoBanestes& b, const QStringList& l) {
        try {
            b.banestes().LerRetorno240(l);
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    BoletoBanestes b(c240);
    EXPECT_EQ(erro(b, {}), QString::fromUtf8("retorno.ret está vazio."));
    QStringList outro = linhas;
    // The bank number is checked on the first line, before anything is said about the kind of
    // file.
    outro[0].replace(0, 3, QStringLiteral("237"));
    EXPECT_EQ(erro(b, outro), QString::fromUtf8("retorno.ret não é um arquivo do Banestes"));
    QStringList remessa = linhas;
    // Index 8 is position 9 of the batch header; R there marks a remittance, which must not be
    // read as a return.
    remessa[1][8] = u'R';
    EXPECT_EQ(erro(b, remessa), QString::fromUtf8("retorno.ret não é um arquivo de retorno."));
    QStringList curtas;
    // Cutting the outer blanks leaves lines shorter than 240. They raise no error and give no
    // titles, so a caller sees an empty list and not a message when an editor has stripped the
    // file.
    for (const QString& l : linhas)
        curtas << l.trimmed();
    EXPECT_EQ(erro(b, curtas), QString());
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
    b.boleto.Cedente().SetConta(QStringLiteral("999"));
    EXPECT_EQ(erro(b, linhas), QString::fromUtf8("Conta do arquivo inválida."));
    // The account set above is still wrong, but the document is reported: it is checked first.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
    EXPECT_EQ(erro(b, linhas), QString::fromUtf8("CNPJ\\CPF do arquivo inválido."));
    // Both values are wrong now and no error comes, since the assignor is to be taken from the
    // file.
    b.boleto.SetLeCedenteRetorno(true);
    EXPECT_EQ(erro(b, linhas), QString());
    // The account arrives with the file's zeros, 11 digits, while the CNPJ is stored with its
    // punctuation. Code that compares them with typed values must allow for both.
    EXPECT_EQ(b.boleto.Cedente().Conta(), QStringLiteral("00123456789"));
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
}

TEST(BanestesRetorno400, LeTitulos)
{
    BoletoBanestes b;
    b.lerRetorno(LerDadosTeste("banestes/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000123"));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    // The CNAB 400 file tells the same payment as the CNAB 240 one: 100,15 paid, 97,65 after the
    // cost.
    EXPECT_EQ(pago.ValorPago(), Reais("100,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("97,65"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataBaixa(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("DM"));
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("BL"));
    // Blank reason fields carry no reason.
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.EspecieDoc(), QStringLiteral("99"));
    // Three reasons, each with its text at the same index in the list below.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48", "86"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("NOSSO NUMERO INVALIDO"), QStringLiteral("CEP INVALIDO"),
                           QString::fromUtf8("SEU NÚMERO INVÁLIDO")}));
    // The assignor takes the account as the file writes it.
    EXPECT_EQ(b.boleto.Cedente().Conta(), QStringLiteral("00123456789"));
}

TEST(BanestesRetorno400, VerificacoesDoArquivo)
{
    const QByteArray bytes = LerDadosTeste("banestes/retorno400.ret");
    BoletoBanestes b;
    // Only the account differs, so the first read stops at the account check. The component is
    // then reused, and each step adds one change to the last.
    b.boleto.Cedente().SetConta(QStringLiteral("987654321"));
    try {
        b.lerRetorno(bytes);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
    }
    // With both values wrong the document is the one reported, as in the CNAB 240 reader.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("04.252.011/0001-10"));
    try {
        b.lerRetorno(bytes);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    }
    b.boleto.SetLeCedenteRetorno(true);
    // No try block here: any exception would fail the test. The same bytes that were refused twice
    // are now accepted.
    b.lerRetorno(bytes);
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
}
