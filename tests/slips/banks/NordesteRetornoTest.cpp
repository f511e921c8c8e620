// Banco do Nordeste returns: its CNAB 400 reader with the rejection flags,
// the generic CNAB 240 reader with the common reasons, and a remittance and a
// barcode after a read.
#include "NordesteComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Reads a file of three records: a paid title, a refused one and one with an unmapped code.
// Rejection reasons come from flag columns, where column c stands for reason c - 279.
TEST(NordesteRetorno400, LeTitulosEColunasDeRejeicao)
{
    BoletoNordeste b;
    b.lerRetorno(LerDadosTeste("nordeste/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Fatal, since the entries are indexed below.
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0001234"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("04"));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorRecebido(), Reais("150,15"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    // The credit date sits in the flag columns 296-301 of a paid title.
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    // The flag in column 280 gives reason 01 even on a paid title. The credit date starts at
    // column 296, which is reason 17 on a refused title, so those columns must not be read as
    // flags here.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{"01-Falta valor do IOC."});
    // The flags yield descriptions only; no codes are stored beside them.
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // Reasons 05, 17 and 77 belong to columns 284, 296 and 356, and they are listed in column
    // order.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("05-Novo vencimento igual ao do Título."),
                           QString::fromUtf8("17-Falta Valor do Título."),
                           QStringLiteral("77-Dias vencidos superior ao prazo de devolução.")}));
    // With column 296 used as a flag, there is no credit date to read.
    EXPECT_TRUE(recusado.DataCredito().isNull());

    // An unmapped code; a due date of "00" is left unset.
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_TRUE(lista[2].Vencimento().isNull());
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
}

TEST(NordesteRetorno400, CedenteSoComLeCedenteRetornoEOutroBanco)
{
    // Decoded and split here because LerRetorno400 is called directly with the lines, which also
    // lets the test alter the header.
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("nordeste/retorno400.ret")));
    BoletoNordeste b;
    b.boleto.Cedente().SetConta(QStringLiteral("7654321"));
    // The account set above differs from the one in the file, so the read is refused. With
    // SetLeCedenteRetorno(true) the same lines are accepted and the assignor takes its account and
    // registration number from the file.
    EXPECT_THROW(b.nordeste().LerRetorno400(linhas), EDARoBoleto);
    b.boleto.SetLeCedenteRetorno(true);
    b.nordeste().LerRetorno400(linhas);
    EXPECT_EQ(b.boleto.Cedente().Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(b.boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));

    // Index 76 is column 77 of the header, the bank number. Three characters replace three, so the
    // later columns do not move.
    linhas[0].replace(76, 3, QStringLiteral("341"));
    try {
        b.nordeste().LerRetorno400(linhas);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banco do Nordeste"));
    }
}

TEST(NordesteRetorno400, LeituraDepoisRemessaECodigoDeBarras)
{
    BoletoNordeste b;
    b.lerRetorno(LerDadosTeste("nordeste/retorno400.ret"));
    // Without this the titles read from the file would come first in the remittance and record 1
    // would not be the new title.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("1234", "PED1", Dia(2025, 3, 10), "150,00");
    EXPECT_EQ(Pos(b.remessa()[1], 63, 70), QStringLiteral("00012343"));
    // The same barcode as for a component that has read nothing, so the read left agency, account
    // and digit intact.
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("00491101600000150000101123456780001234321000"));
}

TEST(NordesteRetorno240, LeitorGenericoComMotivosComunsEValorPago)
{
    BoletoNordeste b(c240);
    b.lerRetorno(LerDadosTeste("nordeste/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(lista[0].NossoNumero(), QStringLiteral("0001234"));
    EXPECT_EQ(lista[0].ValorPago(), Reais("150,15"));
    EXPECT_EQ(lista[1].OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // Unlike the CNAB 400 reader, this one takes its texts from the common table by occurrence
    // type, so they carry no column number.
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), (QStringList{"Nosso numero invalido", "CEP invalido"}));
}
