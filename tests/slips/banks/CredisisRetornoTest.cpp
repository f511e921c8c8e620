// CrediSIS returns: the short and long agreement CNAB 400 readers, the CNAB
// 240 reader, the wrong-bank wordings, the widths put back after a read and a
// remittance and a barcode written after it.
#include "CredisisComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The agreement 123456 has six digits, so this goes through the short reader. Three kinds of title
// follow: a payment, a refused command and an occurrence with no type of its own.
TEST(CredisisRetorno400, ConvenioCurto)
{
    BoletoCredisis b;
    b.lerRetorno(LerDadosTeste("credisis/retorno400_convenio6.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // A wrong count ends the test here, before lista[2] is indexed further down.
    ASSERT_EQ(lista.Count(), 3); // the line starting with 7 is skipped
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The short reader gives the settlement code as 6 without a leading zero, though its text
    // starts with 06; the long reader gives 06.
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("6"));
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    // Eleven digits: the agreement 123456 followed by 00089, not the title's own number alone.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("12345600089"));
    // The blanks that fill up the field are kept, so code matching this against the number as it
    // was sent has to trim it first.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    // The amounts of the fixture agree with each other: 150,00 plus 0,15 interest less 2,50
    // collection cost is 147,65.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoComandoRecusado);
    EXPECT_EQ(recusado.Carteira(), QStringLiteral("17"));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("08-Valor do título/apólice inválido")});
    // A code without a mapping still yields a title, of the catch-all type and with an empty
    // reason list.
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
}

TEST(CredisisRetorno400, ConvenioLongo)
{
    // The seven-digit agreement has to be set before the read, as it goes with the file of the
    // long layout.
    BoletoCredisis b(c400, QStringLiteral("1234567"));
    b.lerRetorno(LerDadosTeste("credisis/retorno400_convenio7.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4); // lines starting with 7 and with 1
    EXPECT_EQ(lista[0].CodigoLiquidacao(), QStringLiteral("06"));
    // The long reader fills the number with zeros to 20 digits and does not put the agreement in
    // front.
    EXPECT_EQ(lista[0].NossoNumero(), QStringLiteral("00000000000000000089"));
    EXPECT_EQ(lista[0].SeuNumero(), QStringLiteral("PED0001                  "));
    // A reason that is no number reads as 0, which has no text.
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), QStringList{QStringLiteral("X1")});
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), QStringList{QString()});
}

TEST(CredisisRetorno400, MotivoNaoNumericoParaALeituraCurta_LarguraDeVolta_FalhaCorrigida)
{
    BoletoCredisis b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("credisis/retorno400_convenio6.ret"));
    // Offsets count from 0, so this is columns 81 and 82 of the fourth line. Two characters
    // replace two, which keeps the later columns in place.
    linhas[3].replace(80, 2, QStringLiteral("X1"));
    const QString erro = MensagemDoErro([&] { b.credisis().LerRetorno400(linhas); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 4,"))) << qPrintable(erro);
    // A failed read is not rolled back: two titles are still in the list when the error comes out.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    // The width has to return to six on the error path too, or the next title entered would be
    // padded to the reader's width.
    EXPECT_EQ(b.credisis().TamanhoMaximoNossoNum(), 6);
}

TEST(CredisisRetorno400, OutroBancoECedente)
{
    BoletoCredisis b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("credisis/retorno400_convenio6.ret"));
    // Columns 77 to 79 of the header hold the bank code; any bank but CrediSIS must be turned
    // down.
    linhas[0].replace(76, 3, QStringLiteral("001"));
    // Handlers are tried in order: an EDARoBoleto counts as a failure, and another Exception goes
    // on to the check of its text. FAIL returns from the test, so it does not land in a handler
    // itself.
    try {
        b.credisis().LerRetorno400(linhas);
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "not the bank's own error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do CrediSIS"));
    }
    // With the assignor taken from the file, the differing agreement 999 is no error: 123456 from
    // the file replaces it and also fills the assignor code.
    BoletoCredisis l;
    l.boleto.SetLeCedenteRetorno(true);
    l.boleto.Cedente().SetConvenio(QStringLiteral("999"));
    l.lerRetorno(LerDadosTeste("credisis/retorno400_convenio6.ret"));
    EXPECT_EQ(l.boleto.Cedente().Convenio(), QStringLiteral("123456"));
    EXPECT_EQ(l.boleto.Cedente().CodigoCedente(), QStringLiteral("123456"));
}

// After a read the widths are back: the next title keeps six digits, the
// remittance and the barcode are those of the bank's own width.
TEST(CredisisRetorno400, LarguraDeVoltaERemessaDepois_FalhaCorrigida)
{
    BoletoCredisis b(c400, QStringLiteral("1234567"));
    b.lerRetorno(LerDadosTeste("credisis/retorno400_convenio7.ret"));
    EXPECT_EQ(b.credisis().TamanhoMaximoNossoNum(), 6);
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("89", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000089"));
    // The 7-character agreement still takes ten digits.
    EXPECT_EQ(Pos(b.remessa()[1], 64, 80), QStringLiteral("12345670000000089"));
    // A width left at the 20 digits of the long reader would upset the free field; 44 is the fixed
    // length of a Brazilian slip barcode.
    EXPECT_EQ(b.credisis().MontarCodigoBarras(t).size(), 44);
}

TEST(CredisisRetorno240, LeTitulos)
{
    BoletoCredisis b(c240);
    b.lerRetorno(LerDadosTeste("credisis/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    // Position 18 holds 1: the assignor becomes a person even without
    // reading the assignor from the file.
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pFisica);
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The 240 reader gives the six-digit number without the agreement in front, and the document
    // number takes the same digits.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000089"));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("000089"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("0,20"));
    // Paid and received hold the same 150,15; the 0,20 discount and the 0,30 of other expenses are
    // kept in fields of their own.
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,30"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6)); // the Y segment is skipped
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    // A reason without a text still adds an empty entry, which keeps the descriptions in step with
    // the codes.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString()});
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // The list is in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(),
              (QStringList{QString(), QStringLiteral("Nosso numero invalido")}));
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(CredisisRetorno240, OutroBancoECnpj)
{
    BoletoCredisis b(c240);
    QStringList linhas = LinhasDoArquivo(QStringLiteral("credisis/retorno240.ret"));
    // Altering the copy leaves linhas as read, for the second check below.
    QStringList outro = linhas;
    outro[0].replace(0, 3, QStringLiteral("001"));
    EXPECT_EQ(MensagemDoErro([&] { b.credisis().LerRetorno240(outro); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do CrediSIS"));
    // The bank is right this time, so the read gets as far as comparing the assignor's CNPJ with
    // the one in the file.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(MensagemDoErro([&] { b.credisis().LerRetorno240(linhas); }),
              QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
}
