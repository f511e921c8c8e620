// Santander return files of both layouts read end to end into titles, the
// checks against the assignor, and the widths after a reading.
#include "SantanderComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

QStringList LinhasFixture(const char* nome) { return LinhasDoArquivo(nome); }

// Both fixtures: file 42 of 2025-03-15 from the firm's assignor, four titles.
void ConfereArquivoECedente(const TDARoBoleto& boleto, const char* agenciaDigito)
{
    EXPECT_EQ(boleto.NumeroArquivo(), 42);
    EXPECT_EQ(boleto.DataArquivo(), Dia(2025, 3, 15));
    const TDARoCedente& ced = boleto.Cedente();
    EXPECT_EQ(ced.Nome(), "TOVALDINE ALIMENTOS LTDA");
    // The file gives the code with nine digits, unlike the configured "1234567", so this value can
    // only come from the reading.
    EXPECT_EQ(ced.CodigoCedente(), "001234567");
    EXPECT_EQ(ced.Agencia(), "3456");
    // The expected digit is a parameter because the layouts differ: the CNAB 400 reading leaves
    // "0" and the CNAB 240 one gives "7".
    EXPECT_EQ(ced.AgenciaDigito(), agenciaDigito);
    EXPECT_EQ(ced.Conta(), "00013000123");
    EXPECT_EQ(ced.ContaDigito(), "4");
    EXPECT_EQ(ced.TipoInscricao(), pJuridica);
    // A failed ASSERT leaves only this function, not the test that called it, so the callers
    // assert the count again before they index the list.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
}

TEST(SantanderRetorno400, FixtureLidaDePontaAPonta)
{
    BoletoSantander b;
    b.boleto.Cedente().SetCidade(QStringLiteral("SAO PAULO")); // the PIX code needs the city
    b.lerRetorno(LerDadosTeste("santander/retorno400.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c400);
    // This is the date of the file, 15 March; the credit date of each title is separate, 18 March
    // for the paid one.
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 15));
    ConfereArquivoECedente(b.boleto, "0");
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), "06");
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação"));
    EXPECT_EQ(pago.NossoNumero(), "000000001234");
    EXPECT_EQ(pago.Carteira(), "005");
    // Text columns are kept at full width with their blanks: 25 here and 10 for the document
    // number.
    EXPECT_EQ(pago.SeuNumero(), PadRight("PED0001", 25));
    EXPECT_EQ(pago.NumeroDocumento(), PadRight("PED0001", 10));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.EspecieDoc(), "DM");
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("122,45"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,05"));
    EXPECT_EQ(pago.Aceite(), atNao);
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    // This layout leaves the payer's name padded to its 36 columns, while the CNAB 240 reader
    // trims it.
    EXPECT_EQ(pago.Sacado().NomeSacado(), PadRight("MERCADO BOA VISTA LTDA", 36));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());
    // The PIX line after it.
    TDARoTitulo& comPix = const_cast<TDARoTitulo&>(pago);
    EXPECT_EQ(comPix.QrCode().txId(), "TXSANTANDER0001");
    EXPECT_EQ(comPix.QrCode().url(), "pix.santander.com.br/qr/v2/cobv/abc123");
    // Only the start is compared: 000201 is the field that opens an EMV payload, and the rest
    // depends on the assignor's data.
    EXPECT_TRUE(comPix.QrCode().emv().startsWith("000201"));

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.EspecieDoc(), "NP");
    EXPECT_EQ(recusado.Aceite(), atSim);
    // A default date means that no credit date was read, as expected for a refused title.
    EXPECT_EQ(recusado.DataCredito(), DateDays());
    // Two codes, each three digits wide, with one text per code in the same order. Code 023 gets
    // the general text, so the lists stay the same length.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"001", "023"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{"001-NOSSO NUMERO NAO NUMERICO", "023 - Outros Motivos"}));

    // Reasons are only read when 135-136 says there are some.
    const TDARoTitulo& cartorio = lista[2];
    EXPECT_EQ(cartorio.OcorrenciaOriginal().Tipo(), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(cartorio.OcorrenciaOriginal().Descricao(), QString::fromUtf8("17-Liquidado em Cartório"));
    EXPECT_EQ(cartorio.EspecieDoc(), "BCC");
    EXPECT_TRUE(cartorio.MotivoRejeicaoComando().isEmpty());
    EXPECT_TRUE(cartorio.DescricaoMotivoRejeicaoComando().isEmpty());

    // An unknown code is an occurrence of the return, never a remittance command.
    const TDARoTitulo& outra = lista[3];
    EXPECT_EQ(outra.OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(outra.EspecieDoc(), "LS");
}

// Without the assignor's city no PIX payload can be valid: the PIX line still
// gives the title its URL and transaction id, the payload stays empty and the
// reading goes on to the other titles.
TEST(SantanderRetorno400, PixSemCidadeDoCedenteNaoInterrompeALeitura)
{
    BoletoSantander b;
    // Clears the city explicitly, so the result does not depend on what the component was set up
    // with.
    b.boleto.Cedente().SetCidade(QString());
    b.lerRetorno(LerDadosTeste("santander/retorno400.ret"));
    // The PIX data belongs to the first title, so a count of four shows that the reading continued
    // after it.
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 4);
    TDARoTitulo& comPix = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(comPix.QrCode().txId(), "TXSANTANDER0001");
    EXPECT_EQ(comPix.QrCode().url(), "pix.santander.com.br/qr/v2/cobv/abc123");
    EXPECT_TRUE(comPix.QrCode().emv().isEmpty());
}

TEST(SantanderRetorno400, NossoNumeroCompletoELarguraRestaurada)
{
    BoletoSantander b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("santander/retorno400.ret"));
    // The check digit 3 now ends the number, and one leading zero is gone, so it still has twelve
    // digits: 000000001234 becomes 000000012343.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), "000000012343");
    // The width may change during a reading and must be back at twelve afterwards, because
    // barcodes and remittances use it too.
    EXPECT_EQ(b.santander().TamanhoMaximoNossoNum(), 12);
}

TEST(SantanderRetorno400, OutroBancoLevantaExcecaoGeral)
{
    BoletoSantander b;
    // The lines go straight to the reader, so the name that the error message shows has to be set
    // by hand.
    b.boleto.SetNomeArqRetorno("ret.txt");
    QStringList linhas = LinhasFixture("santander/retorno400.ret");
    // Columns 77 to 79 of the header, the bank number, now hold that of another bank.
    linhas[0].replace(76, 3, "341");
    try {
        b.santander().LerRetorno400(linhas);
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "raised as a slip error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("ret.txtnão é um arquivo de retorno do BANCO SANTANDER"));
    }
    // 353 is Santander too.
    linhas[0].replace(76, 3, "353");
    // The same component reads the corrected lines, so the refused attempt must leave nothing
    // behind that blocks a new one.
    b.santander().LerRetorno400(linhas);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 4);
}

TEST(SantanderRetorno400, ContaDeOutroCedenteNaoAlteraNada)
{
    BoletoSantander b;
    // A title is put in the list first, so that a list cleared before the refusal would show.
    b.titulo("1", "A", Dia(2025, 3, 10), "1,00");
    QStringList linhas = LinhasFixture("santander/retorno400.ret");
    // Columns 22 to 29 of the first detail line. The assignor is compared with the data of that
    // line, not only with the header.
    linhas[1].replace(21, 8, "99999999");
    // A mismatch with the assignor raises the slip family's exception, while a wrong bank raises
    // the general one; callers can tell the two apart.
    EXPECT_THROW(b.santander().LerRetorno400(linhas), EDARoBoleto);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 1);
    // Had the assignor been filled before the check, this would read "001234567".
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), "1234567");
}

TEST(SantanderRetorno400, LinhaPixAntesDeTituloEArquivoSemDetalhes)
{
    QStringList linhas = LinhasFixture("santander/retorno400.ret");
    // Header, a PIX line, then the first title with the assignor's data.
    QStringList comPixAntes{linhas[0], linhas[2], linhas[1], linhas.last()};
    comPixAntes[1].replace(0, 1, "2");
    BoletoSantander b;
    b.boleto.SetLeCedenteRetorno(true);
    // The PIX line comes when there is no title to receive it. It must be passed over without an
    // error and without creating a title of its own.
    b.santander().LerRetorno400(comPixAntes);
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 1);

    // Header and trailer only: no titles, the assignor still filled.
    BoletoSantander vazio;
    vazio.boleto.SetLeCedenteRetorno(true);
    // The second line is really the first detail, standing in the place of the trailer. The last
    // line is not read as a title, so the count is zero, yet the assignor's account is still
    // filled.
    QStringList soHeader{linhas[0], linhas[1]};
    vazio.santander().LerRetorno400(soHeader);
    EXPECT_EQ(vazio.boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(vazio.boleto.Cedente().Conta(), "00013000123");

    BoletoSantander umaLinha;
    // A header alone is refused: the reader needs at least a second line.
    EXPECT_THROW(umaLinha.santander().LerRetorno400(QStringList{linhas[0]}), Exception);
}

TEST(SantanderRetorno240, FixtureLidaDePontaAPonta)
{
    BoletoSantander b(c240);
    b.boleto.Cedente().SetCidade(QStringLiteral("SAO PAULO")); // the PIX code needs the city
    b.lerRetorno(LerDadosTeste("santander/retorno240.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    ConfereArquivoECedente(b.boleto, "7");
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), "06");
    EXPECT_EQ(pago.NossoNumero(), "000000001234");
    EXPECT_EQ(pago.Carteira(), "005");
    EXPECT_EQ(pago.NumeroDocumento(), PadRight("PED0001", 15));
    EXPECT_EQ(pago.SeuNumero(), PadRight("PED0001", 25));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.Sacado().Pessoa(), pJuridica);
    // A company's number keeps the 15 digits of its column, with the leading zero; a person's,
    // further down, is reduced to its 11 digits.
    EXPECT_EQ(pago.Sacado().CNPJCPF(), "011444777000161");
    EXPECT_EQ(pago.Sacado().NomeSacado(), "MERCADO BOA VISTA LTDA");
    // In this layout a paid title carries a code too, here telling where it was paid, so the list
    // is not empty as it is in CNAB 400.
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"03"});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("03-No próprio banco")});
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    // Paid and received differ by 1,50, so reading one into the other would show.
    EXPECT_EQ(pago.ValorPago(), Reais("123,95"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("122,45"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,05"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    TDARoTitulo& comPix = const_cast<TDARoTitulo&>(pago);
    EXPECT_EQ(comPix.QrCode().txId(), "TXSANTANDER0001");
    EXPECT_TRUE(comPix.QrCode().emv().startsWith("000201"));

    // Rejected: the two lists stay aligned, one text per code.
    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.Sacado().Pessoa(), pFisica);
    EXPECT_EQ(recusado.Sacado().CNPJCPF(), "52998224725");
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "09", "66"}));
    // Code 66 has no text and gets an empty one, not a missing entry; otherwise position 2 would
    // no longer match in both lists.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{"Nosso numero invalido", "Nosso numero duplicado", ""}));
    EXPECT_EQ(recusado.DataCredito(), DateDays());

    const TDARoTitulo& dda = lista[2];
    EXPECT_EQ(dda.OcorrenciaOriginal().Tipo(), toRetornoTituloDDAReconhecidoPagador);
    EXPECT_TRUE(dda.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& outra = lista[3];
    EXPECT_EQ(outra.OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(SantanderRetorno240, CodigosDoSegmentoT)
{
    // Each code is tried alone. "XX" is not a number and must end as another occurrence without
    // raising an error.
    const std::pair<const char*, TDARoTipoOcorrencia> casos[] = {
        {"02", toRetornoRegistroConfirmado},         {"04", toRetornoTransferenciaCarteiraEntrada},
        {"09", toRetornoBaixaAutomatica},            {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {"21", toRetornoEncaminhadoACartorio},       {"24", toRetornoRetiradoDeCartorio},
        {"25", toRetornoBaixaPorProtesto},           {"26", toRetornoInstrucaoRejeitada},
        {"52", toRetornoTituloDDANaoReconhecidoPagador}, {"53", toRetornoTituloDDARecusadoCIP},
        {"01", toRetornoTituloNaoExiste},            {"XX", toRetornoOutrasOcorrencias},
    };
    const QStringList linhas = LinhasFixture("santander/retorno240.ret");
    for (const auto& [codigo, tipo] : casos) {
        SCOPED_TRACE(codigo);
        // The smallest file that yields a title: file header, segment T and the last line. The
        // batch header at index 1 is left out, so the reader does not depend on it.
        QStringList arquivo{linhas[0], linhas[2], linhas.last()};
        // Columns 16 and 17 of the segment hold the occurrence. The lines are copied for each
        // case, so one code does not reach the next.
        arquivo[1].replace(15, 2, codigo);
        BoletoSantander b(c240);
        b.santander().LerRetorno240(arquivo);
        ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.boleto.ListadeBoletos()[0].OcorrenciaOriginal().Tipo(), tipo);
    }
}

TEST(SantanderRetorno240, NossoNumeroCompletoELarguraRestaurada)
{
    BoletoSantander b(c240);
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("santander/retorno240.ret"));
    // Here the complete number has thirteen digits, twelve plus the check digit, so no leading
    // zero is lost as in CNAB 400.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), "0000000012343");
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].NossoNumero(), "1234567890123");
    EXPECT_EQ(b.santander().TamanhoMaximoNossoNum(), 12);
}

TEST(SantanderRetorno240, OutroBancoECedenteDiferente)
{
    BoletoSantander b(c240);
    b.boleto.SetNomeArqRetorno("ret.txt");
    QStringList linhas = LinhasFixture("santander/retorno240.ret");
    // Only the copy gets the other bank's number; the untouched lines serve the second half of the
    // test.
    QStringList outroBanco = linhas;
    outroBanco[0].replace(0, 3, "237");
    try {
        b.santander().LerRetorno240(outroBanco);
        FAIL();
    } catch (const EDARoBoleto&) {
        FAIL() << "raised as a slip error";
    } catch (const Exception& e) {
        // The text differs from that of the CNAB 400 reader: it has the word "banco" and a line
        // break before the bank's name.
        EXPECT_EQ(e.message(), QString::fromUtf8("ret.txtnão é um arquivo de retorno do banco\r\nBANCO SANTANDER"));
    }

    // Added after the first refusal, so the count of one below concerns the second reading alone.
    b.titulo("1", "A", Dia(2025, 3, 10), "1,00");
    QStringList outroCnpj = linhas;
    // Columns 19 to 32 of the header, the CNPJ. The other company's number is valid in itself, so
    // the refusal comes from the comparison with the assignor.
    outroCnpj[0].replace(18, 14, "11444777000161");
    EXPECT_THROW(b.santander().LerRetorno240(outroCnpj), EDARoBoleto);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), "1234567");
}

TEST(SantanderRetorno240, SegmentosSemTituloSaoIgnorados)
{
    const QStringList linhas = LinhasFixture("santander/retorno240.ret");
    // U and Y before the first T.
    QStringList arquivo{linhas[0], linhas[3], linhas[4], linhas[2], linhas.last()};
    BoletoSantander b(c240);
    b.santander().LerRetorno240(arquivo);
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 1);
    TDARoTitulo& t = b.boleto.ListadeBoletos()[0];
    // The amount in the U line must not be kept and given to the title that follows: segments
    // belong to the T before them.
    EXPECT_EQ(t.ValorPago(), Currency());
    EXPECT_TRUE(t.QrCode().emv().isEmpty());
}

// A reading changes the our-number width; the next remittance and barcode of
// the same strategy are written with the bank's own width.
TEST(SantanderRetorno, LeituraNaoAlteraRemessaSeguinte)
{
    for (TDARoLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(layout == c240 ? "c240" : "c400");
        BoletoSantander b(layout);
        b.boleto.SetLerNossoNumeroCompleto(true);
        b.lerRetorno(LerDadosTeste(layout == c240 ? "santander/retorno240.ret" : "santander/retorno400.ret"));
        EXPECT_EQ(b.santander().TamanhoMaximoNossoNum(), 12);
        // The file's assignor code ("001234567") replaced the configured one.
        EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), "001234567");
        // Needed for the barcode below: only the first seven digits of the code are used, and
        // those of "001234567" would be 0012345.
        b.boleto.Cedente().SetCodigoCedente("1234567");
        // Removes the four titles that were read, so the first detail of the remittance belongs to
        // the new one.
        b.boleto.ListadeBoletos().Clear();
        TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "123,45");
        EXPECT_EQ(t.NossoNumero(), "000000001234");
        EXPECT_EQ(b.santander().MontarCodigoBarras(t), "03393101600000123459123456700000000123430101");
        const QStringList remessa = b.remessa();
        // CNAB 240 writes twelve digits and the check digit in thirteen columns. CNAB 400 has
        // eight, so it takes the last seven digits, 0001234, and the digit 3. A width left over
        // from the reading would shift both.
        if (layout == c240)
            EXPECT_EQ(Pos(remessa[2], 45, 57), "0000000012343");
        else
            EXPECT_EQ(Pos(remessa[1], 63, 70), "00012343");
    }
}

} // namespace
