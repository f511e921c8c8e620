// Uniprime return readers on both layouts, and a remittance and a barcode
// after a read.
#include "UniprimeComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The four titles are checked by index, in file order. Our-number comes back at Uniprime's eleven
// digits and the wallet at two.
TEST(UniprimeRetorno400, LeTitulosEMotivos)
{
    BoletoUniprime b;
    b.lerRetorno(LerDadosTeste("uniprime/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    // This credit date belongs to the file; each title has its own, checked below.
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,05"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{"00-Titulo pago com dinheiro"});

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"00", "42"}));
    // Code "00" means "Sem Motivo" for a refused title but a cash payment for the settled one
    // above, so the occurrence type takes part in the lookup. 42 has no row here and gets the
    // default text.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(), (QStringList{"Sem Motivo", "42 - Outros Motivos"}));

    // A reason can be a letter, so the codes are kept as strings and must not be converted to
    // numbers without a check.
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), QStringList{"A"});
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), QStringList{"A - Aceito"});
    // The due date of a returned title can be null; test it before doing any date arithmetic.
    EXPECT_TRUE(lista[2].Vencimento().isNull());
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(UniprimeRetorno400, EmpresaOutroBancoECodigoInvalido)
{
    // The file is decoded and split here, and the lines go straight to the reader, so each case
    // below can alter its own copy.
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("uniprime/retorno400.ret")));
    BoletoUniprime b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999"));
    try {
        b.uniprime().LerRetorno400(linhas);
        // FAIL() returns from the test and throws nothing, so the catch below cannot hide a reader
        // that accepted the file.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código da Empresa do arquivo inválido"));
    }
    // From here on the assignor's code and name are taken from the file. The flag stays on for the
    // two remaining cases, so neither can fail on the assignor code.
    b.boleto.SetLeCedenteRetorno(true);
    b.uniprime().LerRetorno400(linhas);
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("00000000000001234567"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));

    QStringList invalido = linhas;
    // Offset 108 counts from zero, so this spoils positions 109-110, the occurrence code. Index 2
    // is the third line, and the error counts lines from 1.
    invalido[2].replace(108, 2, QStringLiteral("X3"));
    try {
        b.uniprime().LerRetorno400(invalido);
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().startsWith(u"Linha 3")) << e.what();
    }
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);

    QStringList outroBanco = linhas;
    // Positions 77-79 hold the bank number. Accepting the file's assignor does not relax this
    // check.
    outroBanco[0].replace(76, 3, QStringLiteral("341"));
    try {
        b.uniprime().LerRetorno400(outroBanco);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do Uniprime"));
    }
}

// Fault mended: the reader leaves the bank's width of 11 instead of 10.
TEST(UniprimeRetorno240, LeTitulosEMantemALarguraDoBanco_CorrigidoRemessa240Recusada)
{
    BoletoUniprime b(c240);
    b.lerRetorno(LerDadosTeste("uniprime/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000001234"));
    // The field keeps its padding: 10 characters and 15 blanks.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("SEUPED0001               "));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    const TDARoTitulo& recusado = lista[1];
    // In this layout the refusal is a refused command, where the CNAB 400 sample gives a refused
    // registration.
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoComandoRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("28-Código de desconto inválido")});
    EXPECT_TRUE(recusado.Vencimento().isNull());

    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 11);
    b.boleto.ListadeBoletos().Clear();
    // An our-number of eleven digits uses the whole width, so a width left at ten by the reader
    // would show up here.
    TDARoTitulo& t = b.titulo("12345678901", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).size(), 44);
    // Uniprime's CNAB 240 carries no title segments: its remittance is refused.
    EXPECT_THROW(b.remessa(), EDARoBoleto);
}

// This reader compares the assignor's document with the one in the file and refuses a mismatch.
// With the flag on, it takes both the agreement and the document from the file, and the document
// is stored with its punctuation.
TEST(UniprimeRetorno240, DocumentoDoArquivo)
{
    BoletoUniprime b(c240);
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    try {
        b.lerRetorno(LerDadosTeste("uniprime/retorno240.ret"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("uniprime/retorno240.ret"));
    EXPECT_EQ(b.boleto.Cedente().Convenio(), QStringLiteral("CONV123"));
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
}
