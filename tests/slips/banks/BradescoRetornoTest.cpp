// Bradesco return files of both layouts read end to end into titles: the
// occurrence and reason texts, the PIX lines of CNAB 400, the complete nosso
// número, and the width put back after every reading.
#include "BradescoComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bradesco;

namespace {

// Feeds stored return files to the component as bytes and checks the titles that come out. The
// unchanged files go through lerRetorno() directly; the cases that need other data load the lines,
// edit them by column and turn them back into bytes with Arquivo(). Titles come out in file order,
// so the tests address them by index. Reading may change the width of the nosso número held by the
// strategy, which also writes remittances, and several tests therefore check the width or write a
// remittance after a reading.
QStringList LinhasFixture(const char* nome) { return LinhasDoArquivo(nome); }

// Windows-1252 uses one byte for a character, so the columns of an edited line stay where they
// were, accents included.
QByteArray Arquivo(const QStringList& linhas) { return WriteCp1252Lines(linhas); }

void ListasAlinhadas(const TDARoTitulo& t)
{
    // The two lists are read in parallel: the text at an index explains the code at the same
    // index. A code without a text still needs its entry, even an empty one.
    EXPECT_EQ(t.MotivoRejeicaoComando().size(), t.DescricaoMotivoRejeicaoComando().size());
}

TEST(BradescoRetorno400, FixtureLidaDePontaAPonta)
{
    BoletoBradesco b;
    b.boleto.Cedente().SetCidade("SAO PAULO");
    b.lerRetorno(LerDadosTeste("bradesco/retorno400.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c400);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));
    // This credit date belongs to the whole file. The first title below has its own, a day later,
    // and the two must not be mixed.
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 17));

    TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);

    TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), "06");
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.Carteira(), "09");
    EXPECT_EQ(pago.SeuNumero().trimmed(), "PED0001");
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), "PED0001");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    EXPECT_EQ(pago.ValorDocumento(), Reais("1000,00"));
    // The amount received is the value plus the interest, 1000,00 + 1,50. The collection fee of
    // 2,50 is kept apart and not deducted.
    EXPECT_EQ(pago.ValorRecebido(), Reais("1001,50"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.Liquidacao().Banco(), 237);
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"00"});
    // The text of a reason depends on the occurrence: 00 after a payment means paid in cash, while
    // the last title of this file has the same 00 and gets "Sem Motivo".
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{"00-Titulo pago com dinheiro"});

    TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Descricao(), "03-Entrada Rejeitada");
    // A title may carry several reasons; both codes are kept in the order of the record.
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando(), (QStringList{"08", "09"}));
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando(),
              (QStringList{"Nosso numero invalido", "Nosso numero duplicado"}));

    // Registered with a PIX QR code: the type 4 line after it gives the data.
    TDARoTitulo& pix = lista[2];
    EXPECT_EQ(pix.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    EXPECT_EQ(pix.DescricaoMotivoRejeicaoComando(), QStringList{"P1-Registrado com QR CODE PIX"});
    EXPECT_EQ(pix.QrCode().url(), "qrpix.bradesco.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25");
    EXPECT_EQ(pix.QrCode().txId(), "TXIDPED0003BRADESCO0001");
    // A PIX payload starts with field 00, length 02 and value 01, its format indicator.
    EXPECT_TRUE(pix.QrCode().emv().startsWith("000201"));
    EXPECT_TRUE(pix.QrCode().emv().contains("qrpix.bradesco.com.br"));

    // A code outside the tables.
    TDARoTitulo& outra = lista[3];
    EXPECT_EQ(outra.OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(outra.MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(outra.DescricaoMotivoRejeicaoComando(), QStringList{"Sem Motivo"});

    for (const TDARoTitulo& t : lista)
        ListasAlinhadas(t);
}

TEST(BradescoRetorno400, NossoNumeroCompletoELarguraDevolvida)
{
    QStringList linhas = LinhasFixture("bradesco/retorno400.ret");
    // Offset 70 is column 71, where the eleven digits of the number and its check digit begin. The
    // value is chosen so that both readings differ: twelve characters give 000000000020, and the
    // first eleven give 00000000002.
    linhas[1].replace(70, 12, "000000000020");
    for (const bool completo : {false, true}) {
        SCOPED_TRACE(completo);
        BoletoBradesco b;
        b.boleto.SetLerNossoNumeroCompleto(completo);
        b.lerRetorno(Arquivo(linhas));
        EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), completo ? "000000000020" : "00000000002");
        // Reading the complete number needs twelve places, but the strategy must be back at eleven
        // afterwards in both modes.
        EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 11);

        // The same strategy then writes a remittance and a barcode with its own widths.
        b.boleto.ListadeBoletos().Clear();
        // The same short number is used as in the remittance and barcode tests, so a width left
        // over from the reading would show in the padding, the record or the free field.
        TDARoTitulo& t = b.titulo("2", "A", Dia(2025, 3, 10), "1000,00");
        EXPECT_EQ(t.NossoNumero(), "00000000002");
        const QStringList remessa = b.remessa();
        EXPECT_EQ(Pos(remessa[1], 71, 82), "00000000002P");
        EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), "23792101600001000001234090000000000200123450");
    }
}

TEST(BradescoRetorno400, LarguraDevolvidaTambemNaFalha)
{
    QStringList linhas = LinhasFixture("bradesco/retorno400.ret");
    BoletoBradesco b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    // The file belongs to agency 1234, so the reading stops with an exception part of the way
    // through.
    b.boleto.Cedente().SetAgencia("9999");
    // The strategy is called directly, so it is its own clean-up that is tested. The width has to
    // be restored on the way out of the exception too.
    EXPECT_THROW(b.bradesco().LerRetorno400(linhas), EDARoBoleto);
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 11);
}

TEST(BradescoRetorno400, LinhasDoTipo4)
{
    QStringList linhas = LinhasFixture("bradesco/retorno400.ret");
    // A type 4 line before any title belongs to none; one without a TXID
    // leaves the title's PIX data as it was.
    QString semTxId = linhas[4];
    // Offset 105 is column 106, and the TXID fills 35 columns. Blanks of the same length keep the
    // rest of the record in place.
    semTxId.replace(105, 35, QString(35, u' '));
    linhas[4] = semTxId;
    BoletoBradesco b;
    // A null title stands for a type 4 record that comes before any title, and must be ignored
    // without an exception.
    EXPECT_NO_THROW(b.bradesco().LerRetorno400Transacao4(nullptr, linhas[4]));
    b.lerRetorno(Arquivo(linhas));
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 4);
    // The unedited line gives this title an address and a payload, as the first test shows, so
    // here it is the blank TXID alone that keeps them out. The count above shows that a type 4
    // record adds no title.
    EXPECT_TRUE(b.boleto.ListadeBoletos()[2].QrCode().url().isEmpty());
    EXPECT_TRUE(b.boleto.ListadeBoletos()[2].QrCode().emv().isEmpty());
}

TEST(BradescoRetorno400, CedenteDeOutraAgenciaERecusado)
{
    BoletoBradesco b;
    b.boleto.Cedente().SetAgencia("4321");
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("bradesco/retorno400.ret")), EDARoBoleto);
    // With this option the assignor is taken from the file instead of being compared with it, so
    // the agency that caused the refusal is replaced by 1234.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste("bradesco/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().Agencia(), "1234");
    // The same component is used after the failed reading, and it must hold the four titles once.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 4);
}

TEST(BradescoRetorno240, FixtureLidaDePontaAPonta)
{
    BoletoBradesco b(c240);
    b.lerRetorno(LerDadosTeste("bradesco/retorno240.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 77);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));

    TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.Carteira(), "09");
    EXPECT_EQ(pago.SeuNumero().trimmed(), "PED0001");
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), "PED0001");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    // The value, the interest, the amount received and the dates match those of the first title in
    // the CNAB 400 file, so both layouts must lead to the same title.
    EXPECT_EQ(pago.ValorDocumento(), Reais("1000,00"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("1001,50"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    // Unlike the CNAB 400 file, this payment brings no reason code, and the list stays empty
    // instead of holding a 00.
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    // The reasons of CNAB 240 keep their codes; their texts are left empty.
    const TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando(), (QStringList{"08", "09"}));
    // Two empty texts, not an empty list: the lists must keep the same length, which the loop at
    // the end checks.
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando(), (QStringList{"", ""}));

    const TDARoTitulo& sustado = lista[2];
    EXPECT_EQ(sustado.OcorrenciaOriginal().Tipo(), toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(sustado.OcorrenciaOriginal().CodigoBanco(), "46");
    EXPECT_EQ(sustado.OcorrenciaOriginal().Descricao(), QString::fromUtf8("46-Instrução para Cancelar Protesto Confirmada"));

    // A transfer confirmation is a return type, never the remittance command.
    const TDARoTitulo& transferencia = lista[3];
    EXPECT_EQ(transferencia.OcorrenciaOriginal().Tipo(), toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca);
    EXPECT_EQ(transferencia.OcorrenciaOriginal().CodigoBanco(), "48");

    for (const TDARoTitulo& t : lista)
        ListasAlinhadas(t);

    // The strategy keeps its widths and writes a remittance afterwards.
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 11);
    b.boleto.ListadeBoletos().Clear();
    b.titulo("2", "A", Dia(2025, 3, 10), "10,00");
    const QStringList remessa = b.remessa();
    // Columns 46 to 57 hold the eleven digits and the check digit; a changed width would move the
    // P.
    EXPECT_EQ(Pos(remessa[2], 46, 57), "00000000002P");
}

TEST(BradescoRetorno240, CnpjDeOutroCedenteERecusado)
{
    BoletoBradesco b(c240);
    // Only the CNPJ differs here. The agency and account stay as the helper set them, so it is the
    // CNPJ that causes the refusal.
    b.boleto.Cedente().SetCNPJCPF("11.444.777/0001-61");
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("bradesco/retorno240.ret")), EDARoBoleto);
}

} // namespace
