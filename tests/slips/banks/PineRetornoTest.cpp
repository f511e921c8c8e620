// Pine CNAB 400 return: a fixture with a payment, a refusal with reasons and
// an unmapped code; the checks against the assignor; and a remittance and a
// barcode after a read.
#include "PineComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Reads one return fixture by two routes: lerRetorno takes the raw file, while LerRetorno400 on
// the strategy takes lines a test may alter first. Every scenario builds its own BoletoPine, since
// a read fills the title list and can change the assignor. The refusal tests put one value at odds
// between file and object and look at the error text; the others look at the state the read
// leaves.
QStringList Linhas() { return LinhasDoArquivo(QStringLiteral("pine/retorno400.ret")); }

} // namespace

TEST(PineRetorno400, Arquivo)
{
    BoletoPine b;
    b.lerRetorno(LerDadosTeste("pine/retorno400.ret"));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Asserted, not just expected: the three titles are indexed below, and a shorter list would be
    // read out of range.
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("SEU1      "));
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("112"));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("NP"));
    EXPECT_EQ(pago.CaracTitulo(), tcVinculada);
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("2"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("1"));
    // The amounts agree with each other: 150 less 2 of rebate and 1 of discount is 147, and 0,50
    // of interest makes the 147,50 received.
    EXPECT_EQ(pago.ValorPago(), Reais("147"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,50"));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 11));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 12));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_TRUE(recusado.Vencimento().isNull());
    EXPECT_EQ(recusado.EspecieDoc(), QStringLiteral("OU"));
    EXPECT_EQ(recusado.CaracTitulo(), tcDireta);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"05", "07"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("05-Data de Vencimento inválida ou fora do prazo mínimo s"),
                           QStringLiteral("07 - Outros Motivos")}));

    // An unmapped code still keeps its place in the list, with the none type and no reasons.
    const TDARoTitulo& outro = lista[2];
    EXPECT_EQ(outro.OcorrenciaOriginal().Tipo(), toTipoOcorrenciaNenhum);
    EXPECT_TRUE(outro.MotivoRejeicaoComando().isEmpty());
}

TEST(PineRetorno400, OutroBancoComOTextoDoBanco)
{
    BoletoPine b;
    QStringList linhas = Linhas();
    // The offset counts from zero, so characters 77 to 79 of the header change and the rest stays
    // as read.
    linhas[0].replace(76, 3, QStringLiteral("341"));
    EXPECT_EQ(MensagemDoErro([&] { b.pine().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banco Pine"));
}

TEST(PineRetorno400, CodigoDaEmpresaECnpjConferidos)
{
    {
        BoletoPine b;
        b.boleto.Cedente().SetCodigoCedente(QStringLiteral("OUTRO "));
        EXPECT_EQ(MensagemDoErro([&] { b.pine().LerRetorno400(Linhas()); }),
                  QString::fromUtf8("Código da Empresa do arquivo inválido PINE123 c:OUTRO "));
    }
    {
        BoletoPine b;
        b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        EXPECT_FALSE(MensagemDoErro([&] { b.pine().LerRetorno400(Linhas()); }).isEmpty());
    }
}

TEST(PineRetorno400, LeCedenteRetornoTomaOCedente)
{
    BoletoPine b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("OUTRO"));
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    // With this set, the two differences that are refused in the test above are accepted, and the
    // file's values replace the assignor's.
    b.boleto.SetLeCedenteRetorno(true);
    b.pine().LerRetorno400(Linhas());
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("PINE123"));
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), QStringLiteral("11222333000181"));
    EXPECT_EQ(b.boleto.Cedente().Agencia(), QStringLiteral("0001"));
}

TEST(PineRetorno400, RemessaECodigoDeBarrasDepoisDaLeitura)
{
    BoletoPine b;
    b.lerRetorno(LerDadosTeste("pine/retorno400.ret"));
    // Without the clearing, the titles just read would go into the remittance too, and the three
    // lines expected below would not hold.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // In the barcode, 1016 is the due date factor (1000 on 22 February 2025, plus 16 days),
    // 0000015000 the amount in cents, 0001 the agency, 112 the portfolio and 0000000123 the padded
    // title number.
    EXPECT_EQ(b.pine().MontarCodigoBarras(t), QStringLiteral("64393101600000150000001112765432100000001232"));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].size(), 400);
}
