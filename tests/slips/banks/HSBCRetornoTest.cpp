// HSBC return readers: CSB and CNR files in CNAB 400, a CNAB 240 file, the
// checks against the assignor, and a remittance and a barcode after a read.
#include "HSBCComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(HSBCRetorno400, ArquivoCSB)
{
    BoletoHSBC b;
    b.lerRetorno(LerDadosTeste("hsbc/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // An assertion rather than an expectation, because the indexing below needs the four titles to
    // exist.
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The whole 11 digits of the CSB our-number, read at the full width.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000045001237"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
    // The trailing blanks of the field are kept here, so a comparison with a plain "PED0001" would
    // fail without a trim.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"00"});
    // The text for a reason depends on the occurrence as well: 00 means paid in cash here, but
    // "Sem Motivo" for the refused title below and "Ocorrencia aceita" for a confirmed CNR entry.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{"00-Titulo pago com dinheiro"});

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // Reasons and descriptions are parallel lists, so entry 1 of the second explains entry 1 of
    // the first.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"00", "46"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{"Sem Motivo", "Tipo/numero inscricao sacado invalido"}));

    const TDARoTitulo& protesto = lista[2];
    // A protest reason can be a letter, so reasons have to stay text and cannot be stored as
    // numbers.
    EXPECT_EQ(protesto.MotivoRejeicaoComando(), QStringList{"A"});
    EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando(), QStringList{"A - Aceito"});

    // An unmapped code is another occurrence.
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(lista[3].MotivoRejeicaoComando(), QStringList{"00"});

    // Without LeCedenteRetorno the assignor keeps its identification.
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("6"));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
}

TEST(HSBCRetorno400, ArquivoCNR)
{
    BoletoHSBC b;
    b.lerRetorno(LerDadosTeste("hsbc/retorno400cnr.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    // The CNR file yields no credit date for the whole file; it is read from the title instead,
    // and stays null for the confirmed entry.
    EXPECT_EQ(b.boleto.DataCreditoLanc(), DateDays());
    EXPECT_EQ(lista[0].NossoNumero(), QStringLiteral("1234567890123"));
    // SeuNumero holds the first six characters of the ten in NumeroDocumento.
    EXPECT_EQ(lista[0].SeuNumero(), QStringLiteral("PED001"));
    EXPECT_EQ(lista[0].NumeroDocumento(), QStringLiteral("PED0010001"));
    EXPECT_EQ(lista[0].DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    EXPECT_TRUE(lista[1].DataCredito().isNull());
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), QStringList{"00-Ocorrencia aceita"});
}

TEST(HSBCRetorno400, ConferenciasDoCedente)
{
    // The lines are decoded once and shared, while each block builds a fresh component and makes
    // one thing differ, so the message can be traced to that single check.
    const QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("hsbc/retorno400.ret")));
    {
        BoletoHSBC b;
        b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        EXPECT_EQ(MensagemDoErro([&] { b.hsbc().LerRetorno400(linhas); }), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
    {
        BoletoHSBC b;
        b.boleto.Cedente().SetCodigoCedente(QStringLiteral("765"));
        // "Informado" is the component's value and "Esperado" the file's. The file pads the code
        // to 00001234567, yet the usual 1234567 passes in the tests above, so leading zeros do not
        // count in the comparison.
        EXPECT_EQ(MensagemDoErro([&] { b.hsbc().LerRetorno400(linhas); }),
                  QString::fromUtf8("Cedente do arquivo inválido\r\rInformado = 765\rEsperado = 00001234567"));
    }
    {
        BoletoHSBC b;
        b.boleto.Cedente().SetAgencia(QStringLiteral("0058"));
        EXPECT_EQ(MensagemDoErro([&] { b.hsbc().LerRetorno400(linhas); }),
                  QString::fromUtf8("Agencia do arquivo inválido\r\rInformado = 0058\rEsperado = 0057"));
    }
    {
        BoletoHSBC b;
        b.boleto.Cedente().SetConta(QStringLiteral("54321"));
        EXPECT_EQ(MensagemDoErro([&] { b.hsbc().LerRetorno400(linhas); }),
                  QString::fromUtf8("Conta do arquivo inválido\r\rInformado = 54321\rEsperado = 12345"));
        // The header is taken in before the assignor is checked: after the refusal the file number
        // is already 17, although no title has been added. A caller that catches the error finds
        // the component partly updated.
        EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
        // With LeCedenteRetorno the file's assignor is taken.
        b.boleto.SetLeCedenteRetorno(true);
        b.hsbc().LerRetorno400(linhas);
        EXPECT_EQ(b.boleto.Cedente().Conta(), QStringLiteral("12345"));
        // The digit arrives as the two characters of the file, not as the "6" set by the fixture,
        // and the branch digit is emptied.
        EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("06"));
        EXPECT_EQ(b.boleto.Cedente().AgenciaDigito(), QString());
    }
    {
        BoletoHSBC b;
        QStringList outroBanco = linhas;
        // Index 76 covers positions 77 to 79 of the header, the bank number; the file is refused
        // there before any assignor check matters.
        outroBanco[0].replace(76, 3, QStringLiteral("341"));
        const QString m = MensagemDoErro([&] { b.hsbc().LerRetorno400(outroBanco); });
        EXPECT_EQ(m, QString::fromUtf8("retorno.retnão é um arquivo de retorno do HSBC"));
    }
}

TEST(HSBCRetorno400, CodigoQueNaoENumeroParaALeitura)
{
    BoletoHSBC b;
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("hsbc/retorno400.ret")));
    // Index 108 covers positions 109 and 110, the occurrence code, in the second title record. The
    // message counts lines from 1 with the header included, hence "Linha 3".
    linhas[2].replace(108, 2, QStringLiteral("0X"));
    const QString m = MensagemDoErro([&] { b.hsbc().LerRetorno400(linhas); });
    EXPECT_TRUE(m.startsWith(u"Linha 3")) << m.toStdString();
    // The title read before stays.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
}

TEST(HSBCRetorno400, LeituraDepoisRemessaECodigoDeBarras)
{
    BoletoHSBC b;
    b.lerRetorno(LerDadosTeste("hsbc/retorno400.ret"));
    b.boleto.ListadeBoletos().Clear();
    // Reading stored 13-character our-numbers, but issuing a CSB title afterwards must still apply
    // the width of 5, so six digits are refused.
    EXPECT_THROW(b.titulo("CSB", "123456", "PED1", Dia(2025, 3, 10), "150,00"), EDARoBoleto);
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("CSB", "123", "PED1", Dia(2025, 3, 10), "150,00");
    // Positions 63 to 73 hold 11 characters, exactly the convenio, the five digits and the check
    // digit.
    EXPECT_EQ(Pos(b.remessa()[1], 63, 73), QStringLiteral("00045001237"));
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("39998101600000150000004500123700571234506001"));
}

TEST(HSBCRetorno240, LeTitulosEValorPago)
{
    BoletoHSBC b(c240);
    // The 240 file carries 0000000123456, so the fixture's usual 1234567 would be refused, as
    // CedenteDoArquivo shows.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    b.lerRetorno(LerDadosTeste("hsbc/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // The segment U before any T makes no title.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("1234567890123"));
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001"));
    EXPECT_EQ(pago.Liquidacao().Banco(), 399);
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    // This layout separates the two amounts: 147,65 received is 2,50 less than the 150,15 paid.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));

    const TDARoTitulo& recusado = lista[1];
    // -1 marks a title for which no paying bank was read, which keeps it apart from a real bank
    // number.
    EXPECT_EQ(recusado.Liquidacao().Banco(), -1);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(), (QStringList{"Nosso numero invalido", "CEP invalido"}));
    EXPECT_TRUE(recusado.DataOcorrencia().isNull());

    // The read leaves the strategy's width at 13, so a full CNR our-number can be issued
    // afterwards.
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 13);
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("CNR", "1234567890123", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).size(), 44);
}

TEST(HSBCRetorno240, CedenteDoArquivo)
{
    BoletoHSBC b(c240);
    // The fixture's code differs from the file's, so the first read fails; the second succeeds on
    // the same component once the flag is set.
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("hsbc/retorno240.ret")), EDARoBoleto);
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("hsbc/retorno240.ret"));
    // The code is taken over with the file's leading zeros, 13 characters wide.
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("0000000123456"));
    EXPECT_EQ(b.boleto.Cedente().AgenciaDigito(), QStringLiteral("0"));
}

// Fault mended: without LeCedenteRetorno a CSB file without a document
// leaves the assignor's tax number and account as they are; the inscription
// type still follows the file.
TEST(HSBCRetorno400, CedenteMantidoSemLeCedenteRetorno)
{
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("hsbc/retorno400.ret")));
    // Index 1 covers positions 2 and 3 of the first title record, the inscription type, which is
    // made a company.
    linhas[1].replace(1, 2, QStringLiteral("02"));
    BoletoHSBC b;
    // Starting from the opposite type makes the change to pJuridica visible; the fixture's own
    // value would hide it.
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.hsbc().LerRetorno400(linhas);
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("6"));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    // The flag is set after the first read, so both behaviours are seen on one component: the
    // missing document now overwrites the tax number with an empty one.
    b.boleto.SetLeCedenteRetorno(true);
    b.hsbc().LerRetorno400(linhas);
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QString());
}
