// Daycoval CNAB 400 return: a fixture with a payment, a refusal with reason
// codes and an unmapped code; the checks against the assignor; the our-number
// position by layout version; and a remittance and a barcode after a read.
#include "DaycovalComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Reads the fixture anew on each call, so tests do not share its bytes.
QByteArray Retorno() { return LerDadosTeste("daycoval/retorno400.ret"); }

} // namespace

TEST(DaycovalRetorno400, Arquivo)
{
    BoletoDaycoval b;
    // This is the company code the fixture carries; with a different one, such as OUTRO in a test
    // below, the read is refused.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("DAY12345"));
    b.lerRetorno(Retorno());
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Ends the test on a wrong count, since the three titles are indexed below.
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // Both numbers come with the blanks that fill their fields.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001   "));
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000567"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("121"));
    EXPECT_EQ(pago.NossoNumeroCorrespondente(), QStringLiteral("0000000009876"));
    EXPECT_EQ(pago.CaracTitulo(), tcDescontada);
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 12));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorIOF(), Reais("0,10"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("2"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("1"));
    // The received amount is the 150,00 less the rebate of 2,00 and the discount of 1,00.
    // Interest, IOF and collection cost are read into their own fields and do not enter this
    // figure.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(pago.Liquidacao().Banco(), 341);
    EXPECT_EQ(pago.Liquidacao().Agencia(), QStringLiteral("1234"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_TRUE(recusado.Vencimento().isNull()); // "00" at 147-148 leaves it unset
    EXPECT_EQ(recusado.CaracTitulo(), tcSimples); // "9" leaves it unchanged
    // A title that was not paid shows -1 as the settling bank, where the paid one has 341.
    EXPECT_EQ(recusado.Liquidacao().Banco(), -1);
    // The reasons are two-character texts, not numbers, so letters come through. The parentheses
    // keep the macro from splitting the list at its comma.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"A1", "AA"}));
    // A code missing from the group still gets an entry, with the code in front of a fixed text,
    // so the two lists stay in step.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{"A1-Motivo desconhecido", QString::fromUtf8("AA-Serviço de Cobrança inválido")}));

    const TDARoTitulo& outro = lista[2];
    // An unmapped occurrence does not stop the read: the title is added and its other fields, such
    // as the due date, are filled.
    EXPECT_EQ(outro.OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(outro.Vencimento(), Dia(2025, 3, 20));
}

TEST(DaycovalRetorno400, OutroBancoRecusado)
{
    BoletoDaycoval b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("daycoval/retorno400.ret"));
    // Columns 77 to 79 of the header carry the bank code, which must be Daycoval's 707.
    linhas[0].replace(76, 3, QStringLiteral("341"));
    EXPECT_EQ(MensagemDoErro([&] { b.daycoval().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.ret não é um arquivo de retorno do Banco Daycoval"));
}

TEST(DaycovalRetorno400, CodigoDaEmpresaDiferenteRecusado)
{
    BoletoDaycoval b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("OUTRO"));
    // This title is there before the read, so the count at the end shows that the list was neither
    // cleared nor added to.
    b.titulo("121", "1", "X", Dia(2025, 3, 10), "1");
    const QStringList linhas = LinhasDoArquivo(QStringLiteral("daycoval/retorno400.ret"));
    EXPECT_EQ(MensagemDoErro([&] { b.daycoval().LerRetorno400(linhas); }),
              QString::fromUtf8("Código da Empresa do arquivo inválido."));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 1); // the reader stops before the list
}

TEST(DaycovalRetorno400, LeCedenteRetornoTomaOCedente)
{
    BoletoDaycoval b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("OUTRO"));
    b.boleto.Cedente().SetNome(QStringLiteral("NOME ANTIGO"));
    // This turns the mismatch of the test above into a takeover: OUTRO is replaced by the file's
    // code instead of being refused.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(Retorno());
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("DAY12345"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    // Punctuation is dropped first, so the check does not depend on how the CNPJ is kept.
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), QStringLiteral("11222333000181"));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.Cedente().Agencia(), QStringLiteral("1234")); // not in the file: kept
}

TEST(DaycovalRetorno400, NossoNumeroPorVersao)
{
    // The layout version and the flag for the complete number choose which columns are read.
    // Columns 63 to 70 alone hold 00000005, which fits the 5 of versions 3 and 4: the 67 lies in
    // columns 71 and 72. For the complete number of version 4, the 21 matches the end of the 121
    // at 83 to 85.
    struct Caso {
        int versao;
        bool completo;
        const char* esperado;
    };
    // Line 2 holds 0000000567 at 63-72, blanks at 73-82 and 121 at 83-85;
    // the digits read are zero-padded to the width of the line.
    const Caso casos[] = {
        {6, false, "0000000567"}, {3, false, "0000000005"}, {4, false, "0000000005"}, {0, false, "0000000567"},
        {6, true, "00000000567"}, {4, true, "0000000021"}, {3, true, "0000000000"},
    };
    for (const Caso& c : casos) {
        // The expected text names the case in a failure message; some rows share it, so it does
        // not always single one out.
        SCOPED_TRACE(c.esperado);
        BoletoDaycoval b;
        b.boleto.Cedente().SetCodigoCedente(QStringLiteral("DAY12345"));
        b.daycoval().SetLayoutVersaoArquivo(c.versao);
        b.boleto.SetLerNossoNumeroCompleto(c.completo);
        b.lerRetorno(Retorno());
        EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(b.daycoval().TamanhoMaximoNossoNum(), 10); // put back after the read
    }
}

TEST(DaycovalRetorno400, RemessaECodigoDeBarrasDepoisDaLeitura)
{
    BoletoDaycoval b;
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("DAY12345"));
    // Version 6 with the complete number is the case that reads 11 digits, one more than the
    // bank's own width, so a width not put back would show in what is written next.
    b.daycoval().SetLayoutVersaoArquivo(6);
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(Retorno());
    // The titles read are dropped so that the remittance holds the new one alone.
    b.boleto.ListadeBoletos().Clear();
    b.boleto.SetLerNossoNumeroCompleto(false);
    TDARoTitulo& t = b.titulo("121", "567", "PED1", Dia(2025, 3, 10), "150,00");
    // The same barcode as for a component that never read a file, as in DaycovalCamposTest.
    EXPECT_EQ(b.daycoval().MontarCodigoBarras(t), QStringLiteral("70799101600000150001234121765432100000005678"));
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].size(), 400);
    // The last eight of the ten digits 0000000567.
    EXPECT_EQ(Pos(l[1], 63, 70), QStringLiteral("00000567"));
}
