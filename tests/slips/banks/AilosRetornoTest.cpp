// Ailos returns: the CNAB 400 and CNAB 240 readers, the wrong-bank wordings,
// the strict reason of a CNAB 400 line, the assignor taken only on request and
// the widths put back after a read.
#include "AilosComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Reads sample CNAB 400 and CNAB 240 returns and checks the titles, the assignor and the errors
// that come out. Most tests go through lerRetorno with the whole file as bytes; the wrong-bank
// tests hand edited lines straight to the strategy's own reader. Unless SetLeCedenteRetorno is on,
// the assignor must be set to match the file before the read, since a mismatch in the account
// (400) or CNPJ (240) stops it. Failed reads can leave titles in the list, so a component used
// again has to be cleared first.
TEST(AilosRetorno400, LeTitulos)
{
    BoletoAilos b;
    b.lerRetorno(LerDadosTeste("ailos/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4); // the line of type 1 is skipped
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("06"));
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    // Reason 00 has no text of its own among the payments, so the group's default is expected, not
    // an empty string.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("Liquidado, retorno não mapeado")});
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00123456000000042"));
    // Text fields keep the blanks that fill them: 25 characters here and 10 for the document
    // number below. Trimming in the reader would break both expectations.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001   "));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("0,10"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("0,20"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoComandoRecusado);
    // A settlement code is expected on the paid title only; the refused one carries its code as a
    // reason instead.
    EXPECT_TRUE(recusado.CodigoLiquidacao().isEmpty());
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), QStringList{QStringLiteral("08")});
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("08-Valor do título/apólice inválido")});
    // DateDays() is the value of a date that was not filled in.
    EXPECT_EQ(recusado.DataCredito(), DateDays());

    // An unmapped code is another occurrence, never a payment.
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoDebitoTarifas);
    // A tariff debit gets neither reason nor settlement code in this layout.
    EXPECT_TRUE(lista[3].MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(lista[3].CodigoLiquidacao().isEmpty());
}

TEST(AilosRetorno400, OutroBanco)
{
    BoletoAilos b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("ailos/retorno400.ret"));
    // Index 76 is column 77 of the header, where the three-digit bank number 085 stands.
    linhas[0].replace(76, 3, QStringLiteral("001"));
    try {
        // Called without lerRetorno, so the check under test is the reader's own.
        b.ailos().LerRetorno400(linhas);
        FAIL();
    } catch (const EDARoBoleto&) {
        // A wrong bank raises the plain Exception, while an account or CNPJ of another assignor
        // raises EDARoBoleto; the order of the handlers tells them apart.
        FAIL() << "not the bank's own error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do AILOS"));
    }
}

TEST(AilosRetorno400, ContaDeOutroCedente)
{
    BoletoAilos b;
    // The file carries account 00012345, so 999 cannot match it while the assignor is not being
    // read.
    b.boleto.Cedente().SetConta(QStringLiteral("999"));
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("ailos/retorno400.ret")), EDARoBoleto);
}

// A reason that is no number stops the read naming the line; the titles read
// before it stay.
TEST(AilosRetorno400, MotivoNaoNumericoParaALeitura)
{
    BoletoAilos b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("ailos/retorno400.ret"));
    // Index 86 is column 87, the two-character reason of the second title.
    linhas[2].replace(86, 2, QStringLiteral("X1"));
    const QString erro = MensagemDoErro([&] { b.lerRetorno(linhas.join(QStringLiteral("\r\n")).toLatin1()); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3,"))) << qPrintable(erro);
    // The header gives no title, so the second one is that of the failing line itself: it joins
    // the list before its reason is read.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}

TEST(AilosRetorno400, CedenteSoQuandoPedido)
{
    BoletoAilos b;
    // A different name does not stop the read; it is simply left as set.
    b.boleto.Cedente().SetNome(QStringLiteral("OUTRO NOME"));
    b.lerRetorno(LerDadosTeste("ailos/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("OUTRO NOME"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QString());

    BoletoAilos l;
    l.boleto.SetLeCedenteRetorno(true);
    // The same account that is refused in ContaDeOutroCedente is accepted here, because the file's
    // assignor replaces it.
    l.boleto.Cedente().SetConta(QStringLiteral("999"));
    l.lerRetorno(LerDadosTeste("ailos/retorno400.ret"));
    EXPECT_EQ(l.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    // The account comes back in its 8-digit width with the leading zeros, not as 12345.
    EXPECT_EQ(l.boleto.Cedente().Conta(), QStringLiteral("00012345"));
    EXPECT_EQ(l.boleto.Cedente().CodigoCedente(), QStringLiteral("000017"));
}

// Fault mended: the segment Y after a title's segment U was read as another
// segment U, its interest (0,05) and date (08/03/2025) overwriting the
// title's; only a segment U completes a title now.
TEST(AilosRetorno240, CorrigidoSegmentoYNaoSobrescreveOSegmentoU)
{
    BoletoAilos b(c240);
    b.lerRetorno(LerDadosTeste("ailos/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);
    // Currency() is zero: the title's own segment U has no interest, so a value here would come
    // from another segment.
    EXPECT_EQ(lista[1].ValorMoraJuros(), Currency());
    EXPECT_EQ(lista[1].DataOcorrencia(), DateDays());
    // Passing over the segment Y is not recorded as damage to the file.
    EXPECT_TRUE(b.boleto.DanosRetorno().empty());
}

TEST(AilosRetorno240, LeTitulos)
{
    BoletoAilos b(c240);
    b.lerRetorno(LerDadosTeste("ailos/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4); // the U line before the first T is skipped
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00123456000000042"));
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("0,20"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("0,10"));
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    // The CNAB 400 sample expects 147,65 for the same title; the gap equals the 2,50 charge, so
    // the two expectations are not interchangeable.
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,30"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,40"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("Liquidado, retorno não mapeado")});

    const TDARoTitulo& confirmado = lista[1];
    EXPECT_EQ(confirmado.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    // One title can carry several reasons. Codes and texts are parallel lists in file order, so
    // entry 0 of one belongs to entry 0 of the other.
    EXPECT_EQ(confirmado.MotivoRejeicaoComando(), (QStringList{QStringLiteral("00"), QStringLiteral("08")}));
    // Reason 00 is unmapped in this group and takes its default; 08 has a text.
    EXPECT_EQ(confirmado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("Ocorrencia(02,03,26)- retorno não mapeado"),
                           QString::fromUtf8("08-Nosso Número Inválido")}));

    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(lista[2].Carteira(), QStringLiteral("04"));
    EXPECT_EQ(lista[2].Vencimento(), DateDays());
    // The description is looked up by type, not by the code in the file, so codes that share a
    // type share one text.
    EXPECT_EQ(b.ailos().TipoOcorrenciaToDescricao(lista[2].OcorrenciaOriginal().Tipo()),
              QString::fromUtf8("06-Liquidação"));
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.ailos().TamanhoMaximoNossoNum(), 17);
}

TEST(AilosRetorno240, OutroBancoECnpjDeOutroCedente)
{
    BoletoAilos b(c240);
    QByteArray bytes = LerDadosTeste("ailos/retorno240.ret");
    // A second copy is edited; bytes stays intact for the CNPJ check further down.
    QStringList outro = LinhasDoArquivo(QStringLiteral("ailos/retorno240.ret"));
    outro[0].replace(0, 3, QStringLiteral("001"));
    try {
        b.ailos().LerRetorno240(outro);
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "not the bank's own error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do AILOS"));
    }
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    EXPECT_THROW(b.lerRetorno(bytes), EDARoBoleto);
    // The CNPJ is compared before any title is added.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
}

TEST(AilosRetorno240, CedenteSoQuandoPedido)
{
    BoletoAilos b(c240);
    // Another agreement does not stop a CNAB 240 read, unlike another CNPJ.
    b.boleto.Cedente().SetConvenio(QStringLiteral("999"));
    b.lerRetorno(LerDadosTeste("ailos/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().Convenio(), QStringLiteral("999"));

    BoletoAilos l(c240);
    l.boleto.SetLeCedenteRetorno(true);
    l.boleto.Cedente().SetConvenio(QStringLiteral("999"));
    // Set wrong on purpose, so that pJuridica below can only come from the file.
    l.boleto.Cedente().SetTipoInscricao(pFisica);
    l.lerRetorno(LerDadosTeste("ailos/retorno240.ret"));
    EXPECT_EQ(l.boleto.Cedente().Convenio(), QStringLiteral("123456"));
    EXPECT_EQ(l.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(l.boleto.Cedente().Conta(), QStringLiteral("00012345"));
}

// An our-number too long for the bank stops the read; the width is put back
// all the same, and the same strategy then writes a remittance and a barcode.
TEST(AilosRetorno240, LarguraDeVoltaDepoisDeFalhaERemessa)
{
    BoletoAilos b(c240);
    QStringList linhas = LinhasDoArquivo(QStringLiteral("ailos/retorno240.ret"));
    // Index 37 is column 38: the 20-character our-number field, filled with 20 digits against the
    // bank's 17.
    linhas[5].replace(37, 20, QStringLiteral("12345678901234567890"));
    EXPECT_THROW(b.lerRetorno(linhas.join(QStringLiteral("\r\n")).toLatin1()), Exception);
    EXPECT_EQ(b.ailos().TamanhoMaximoNossoNum(), 17);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);

    // The two titles left by the failed read would otherwise be written into the remittance below.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("42", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.ailos().MontarCodigoBarras(t), QStringLiteral("08595101600000150001234560012345600000004201"));
    // File header, batch header, segments P and Q, and two trailers; without a fine there is no
    // segment R.
    EXPECT_EQ(b.remessa().size(), 6);
    // Segment P writes the 17 digits from the left and fills the field to 20 with blanks.
    EXPECT_EQ(Pos(b.remessa()[2], 38, 57), QStringLiteral("00123456000000042   "));
}
