// Banco Safra returns: the CNAB 400 and CNAB 240 readers.
#include "SafraComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(SafraRetorno400, LeTitulos)
{
    BoletoSafra b;
    // Starts as the opposite of the expected value, so pJuridica below can only come from the
    // file. This reader sets the type even though the test never asks for the assignor to be read;
    // the CNAB 240 reader does not.
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("safra/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Stops the test here if the count is wrong, because the checks below index the list up to 3.
    ASSERT_EQ(lista.Count(), 4);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("1"));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("01"));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    // 100,00 plus 0,15 of interest gives 100,15; the 2,50 charge is kept apart and not deducted
    // from this amount.
    EXPECT_EQ(pago.ValorRecebido(), Reais("100,15"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    // Reasons only for occurrence 03.
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), QStringList{QStringLiteral("007")});
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("007-CEP NÃO CORRESPONDE UF")});
    EXPECT_TRUE(recusado.Vencimento().isNull());
    EXPECT_TRUE(recusado.DataCredito().isNull());
    // A reason without a text of its own keeps its code in front of a general text, so the title
    // still shows which code arrived.
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("100 - Outros Motivos")});
    // A code the table lacks is another occurrence, never a payment.
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(SafraRetorno400, CodigoDaEmpresaECedente)
{
    BoletoSafra b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999"));
    // The configured code 999 differs from the file's 00000000123456, so the reading is refused.
    // With SetLeCedenteRetorno(true) the same file is accepted and its code replaces 999.
    EXPECT_EQ(MensagemDoErro([&] { b.lerRetorno(LerDadosTeste("safra/retorno400.ret")); }),
              QString::fromUtf8("Código da Empresa do arquivo inválido"));
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("safra/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000000123456"));
    EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("7"));
    QStringList linhas = LinhasDoArquivo(QStringLiteral("safra/retorno400.ret"));
    // Offset 76 counts from zero, so this overwrites columns 77 to 79 of the header, the bank
    // number, with that of another bank.
    linhas[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(MensagemDoErro([&] { b.safra().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banco Safra"));
}

TEST(SafraRetorno240, LeTitulosEValorPago)
{
    BoletoSafra b(c240);
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("safra/retorno240.ret"));
    // Without LeCedenteRetorno the assignor stays as it was.
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pFisica);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000001234"));
    // The text keeps the full width of its column, blanks included; a comparison with the bare
    // "SEU0001" would fail.
    EXPECT_EQ(pago.SeuNumero(), PadRight(QStringLiteral("SEU0001"), 25));
    EXPECT_EQ(pago.NumeroDocumento(), PadRight(QStringLiteral("PED0001"), 15));
    EXPECT_EQ(pago.ValorDocumento(), Reais("100"));
    EXPECT_EQ(pago.ValorPago(), Reais("100,15"));
    // The amount received is 2,50 below the amount paid, so swapping the two fields would show.
    EXPECT_EQ(pago.ValorRecebido(), Reais("97,65"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());
    const TDARoTitulo& recusado = lista[1];
    // Codes stay two digits wide as read, while the descriptions are found under three: "07" gives
    // the text of 007. Both lists keep the same order.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"07", "99"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("007-CEP NÃO CORRESPONDE UF"),
                           QString::fromUtf8("099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA")}));
    EXPECT_TRUE(recusado.DataOcorrencia().isNull());
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(SafraRetorno240, CedenteSoQuandoPedidoEOutroBanco)
{
    BoletoSafra b(c240);
    b.boleto.SetLeCedenteRetorno(true);
    // With the assignor requested, the same starting value must now be overwritten, the reverse of
    // the test above.
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("safra/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.Cedente().Convenio(), QStringLiteral("12345"));
    EXPECT_EQ(b.boleto.Cedente().ContaDigito(), QStringLiteral("7"));
    QStringList linhas = LinhasDoArquivo(QStringLiteral("safra/retorno240.ret"));
    // CNAB 240 has the bank number in the first three columns, not at 77 to 79 as in CNAB 400.
    linhas[0].replace(0, 3, QStringLiteral("237"));
    EXPECT_EQ(MensagemDoErro([&] { b.safra().LerRetorno240(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banco Safra"));
    // The general exception, not the slip family's own.
    try {
        // The check above already proves that this call throws; this block only settles the type.
        // The handler for EDARoBoleto comes first because C++ takes the first one that matches.
        b.safra().LerRetorno240(linhas);
    } catch (const EDARoBoleto&) {
        ADD_FAILURE() << "EDARoBoleto em vez da exceção geral";
    } catch (const Exception&) {
    }
}
