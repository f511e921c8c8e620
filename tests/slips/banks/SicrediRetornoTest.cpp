// Sicredi return files of both layouts read end to end into titles, the
// checks of bank and assignor, and the nosso número width after a reading
// (a remittance and a barcode written right after it).
#include "SicrediComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Reads the Sicredi fixtures through the slip component and compares the resulting header fields,
// assignor and titles with fixed values. Each test builds its own BoletoSicredi, sets what the
// reader will compare or keep, and only then calls lerRetorno; titles are afterwards taken from
// ListadeBoletos by their order in the file. Tests that need a damaged file change single
// characters of the fixture's lines, either writing them back to bytes or handing them straight to
// the layout's reader. The bank object keeps a nosso número width between calls, so several tests
// also check that it is 5 again after a reading, whether that reading succeeded or threw.
QStringList Linhas(const char* nome) { return LinhasDoArquivo(nome); }

TEST(SicrediRetorno400, FixtureLidaDePontaAPonta)
{
    BoletoSicredi b;
    b.lerRetorno(LerDadosTeste("sicredi/retorno400.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c400);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), "12345");
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    // OnlyNumber strips any punctuation, so the check holds whether the assignor keeps the number
    // masked or bare.
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), "11222333000181");
    // The header has no agency or account: the configured ones stay.
    EXPECT_EQ(b.boleto.Cedente().Agencia(), "0100");

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // An assertion that stops the test: the indexes 0 to 3 used below would otherwise run past a
    // shorter list.
    ASSERT_EQ(lista.Count(), 4);

    TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.CaracTitulo(), tcSimples);
    EXPECT_EQ(pago.Carteira(), "1");
    // The nosso número without its check digit, 24200123, filled with a zero to nine characters.
    // NossoNumeroCompletoComDigito reads the same title with the digit.
    EXPECT_EQ(pago.NossoNumero(), "024200123");
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    // The CNAB 400 reader keeps the field's trailing blanks, ten characters in all; the CNAB 240
    // reading below gives the same number trimmed.
    EXPECT_EQ(pago.SeuNumero(), "PED0001   ");
    EXPECT_EQ(pago.NumeroDocumento(), "PED0001   ");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.EspecieDoc(), "DMI");
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("1,00"));
    // The received amount is not worked out from its neighbours: 123,45 + 1,50 - 2,50 - 1,00 would
    // be 121,45, not 120,00.
    EXPECT_EQ(pago.ValorRecebido(), Reais("120,00"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("00-Ocorrência aceita, liquidação normal")});
    EXPECT_EQ(pago.QrCode().txId().trimmed(), "TX0001SICREDI");
    EXPECT_EQ(pago.QrCode().url().trimmed(), "pix.sicredi.com.br/qr/v2/cobv/abc");
    EXPECT_TRUE(pago.QrCode().emv().startsWith("00020101021226930014br.gov.bcb.pix"));

    // Codes 03, 00, A4, blank, 00: the first, then those neither 00 nor blank.
    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.EspecieDoc(), "NP");
    // A 00 survives only in the first place, as in the first and fourth titles; here the first
    // code is 03, so both later 00s and the blank are dropped and A4 follows it.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"03", "A4"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("03-Código da ocorrência inválido"),
                           QString::fromUtf8("A4-Beneficiário não cadastrado ou com CNPJ/CPF inválido")}));

    const TDARoTitulo& protesto = lista[2];
    EXPECT_EQ(protesto.OcorrenciaOriginal().Tipo(), toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(protesto.MotivoRejeicaoComando(), QStringList{"D"});
    // The spaces around the dash show that this text is not the one from SicrediTabelas, whose
    // entry for the same code is "D-Desprezado".
    EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando(), QStringList{"D - Desprezado"});

    // Carteira 3: nine characters from 48, no due date or species, one reason.
    const TDARoTitulo& outra = lista[3];
    EXPECT_EQ(outra.CaracTitulo(), tcCaucionada);
    EXPECT_EQ(outra.Carteira(), "3");
    EXPECT_EQ(outra.NossoNumero(), "241000051");
    // A default DateDays stands for no due date, so a title without one must not end up with a
    // made-up day.
    EXPECT_EQ(outra.Vencimento(), DateDays());
    EXPECT_EQ(outra.EspecieDoc(), "DM");
    EXPECT_EQ(outra.MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(outra.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("00-Ocorrência aceita, entrada confirmada")});
}

TEST(SicrediRetorno400, NossoNumeroCompletoComDigito)
{
    BoletoSicredi b;
    // The option has to be set before the reading, since it decides what is stored: 242001237 with
    // the check digit 7 at the end, instead of 024200123.
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("sicredi/retorno400.ret"));
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), "242001237");
}

TEST(SicrediRetorno400, RespostaAceitaDaInstrucaoDeProtesto)
{
    BoletoSicredi b;
    QStringList linhas = Linhas("sicredi/retorno400.ret");
    // Index 4 is the record of the third title, although the header is index 0: one of the lines
    // between them opens no title of its own. Character 294 is position 295 of the record, where
    // the protest answer stands.
    linhas[4][294] = u'A';
    b.lerRetorno(WriteCp1252Lines(linhas));
    EXPECT_EQ(b.boleto.ListadeBoletos()[2].DescricaoMotivoRejeicaoComando(), QStringList{"A - Aceito"});
}

TEST(SicrediRetorno400, LarguraDevolvidaEDepoisRemessaECodigoDeBarras)
{
    BoletoSicredi b;
    b.lerRetorno(LerDadosTeste("sicredi/retorno400.ret"));
    EXPECT_EQ(b.sicredi().TamanhoMaximoNossoNum(), 5);

    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED0001", Dia(2025, 3, 10), "100,00");
    // This is where a width left over from the reading would show: 123 is filled to five digits,
    // not to the nine of the returned numbers.
    EXPECT_EQ(t.NossoNumero(), "00123");
    // The first 19 characters hold bank, currency, check digit, due date factor and value. The
    // remaining 25 are the bank's own field, in which 242001237, 0100, 02 and 12345 can be seen
    // after the leading 11.
    EXPECT_EQ(b.sicredi().MontarCodigoBarras(t).mid(19), "1124200123701000212345100");
    // value(1) gives an empty string when the line is absent, so a short remittance fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(Pos(b.remessa().value(1), 48, 56), "242001237");
}

TEST(SicrediRetorno400, CedenteOuBancoErrado)
{
    {
        BoletoSicredi b;
        b.boleto.Cedente().SetCodigoCedente("54321");
        try {
            b.lerRetorno(LerDadosTeste("sicredi/retorno400.ret"));
            // FAIL returns from the test function and throws nothing, so the handlers below cannot
            // swallow it.
            FAIL();
        } catch (const EDARoBoleto&) {
            FAIL() << "exceção do componente";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
        }
        // The width must come back on the error path too, or the next slip made with this
        // component would be numbered wrongly.
        EXPECT_EQ(b.sicredi().TamanhoMaximoNossoNum(), 5);
    }
    {
        BoletoSicredi b;
        b.boleto.SetNomeArqRetorno("ret.crt");
        QStringList linhas = Linhas("sicredi/retorno400.ret");
        // Positions 77 to 79 of the CNAB 400 header carry the bank number; in CNAB 240 it is the
        // first three characters of the line.
        linhas[0].replace(76, 3, "341");
        try {
            b.sicredi().LerRetorno400(linhas);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("ret.crtnão é um arquivo de retorno do Sicredi"));
        }
    }
}

TEST(SicrediRetorno240, FixtureLidaDePontaAPonta)
{
    BoletoSicredi b(c240);
    // A name unlike the file's proves that the reading replaces it. The city is set because the
    // PIX payload checked further down needs one.
    b.boleto.Cedente().SetNome("OUTRO NOME");
    b.boleto.Cedente().SetCEP("90010-150");
    b.boleto.Cedente().SetCidade("PORTO ALEGRE");
    b.lerRetorno(LerDadosTeste("sicredi/retorno240.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 17));
    const TDARoCedente& c = b.boleto.Cedente();
    EXPECT_EQ(c.Nome(), "TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(c.Agencia(), "0100");
    EXPECT_EQ(c.AgenciaDigito(), "2");
    EXPECT_EQ(c.Conta(), "12345");
    EXPECT_EQ(c.ContaDigito(), "6");
    EXPECT_EQ(c.CodigoCedente(), "12345");

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), "024200123");
    EXPECT_EQ(pago.Carteira(), "1");
    EXPECT_EQ(pago.NumeroDocumento(), "PED0001");
    EXPECT_EQ(pago.SeuNumero(), "PED0001");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.Sacado().Pessoa(), pJuridica);
    EXPECT_EQ(pago.Sacado().CNPJCPF(), "11444777000161");
    EXPECT_EQ(pago.Sacado().NomeSacado(), "MERCADO BOA VISTA LTDA");
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorPago(), Reais("124,95"));
    // The amounts fit together here: 123,45 + 1,50 of interest gives the 124,95 paid, and less the
    // 2,50 fee leaves 122,45.
    EXPECT_EQ(pago.ValorRecebido(), Reais("122,45"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"61"});
    // The trailing space belongs to the table's text, and the comparison is exact.
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("61 - Liquidação PIX ")});
    // Segment Y builds the dynamic PIX code.
    EXPECT_EQ(pago.QrCode().txId(), "TX0001SICREDI");
    EXPECT_TRUE(pago.QrCode().emv().startsWith("000201")) << pago.QrCode().emv().toStdString();

    TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.Sacado().Pessoa(), pFisica);
    EXPECT_EQ(recusado.Sacado().CNPJCPF(), "12345678909");
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "48"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("08 - Nosso número inválido"), QStringLiteral("48 - CEP inválido")}));
    // The reader gives both dates the same value for a refused title, so code that looks at the
    // credit date alone cannot tell that nothing was paid.
    EXPECT_EQ(recusado.DataCredito(), recusado.DataOcorrencia());
    EXPECT_TRUE(recusado.QrCode().emv().isEmpty());

    EXPECT_EQ(b.sicredi().TamanhoMaximoNossoNum(), 5);
}

TEST(SicrediRetorno240, AgenciaOuBancoErrado)
{
    {
        BoletoSicredi b(c240);
        b.boleto.Cedente().SetAgencia("0200");
        EXPECT_THROW(b.lerRetorno(LerDadosTeste("sicredi/retorno240.ret")), EDARoBoleto);
        EXPECT_EQ(b.sicredi().TamanhoMaximoNossoNum(), 5);
        EXPECT_EQ(b.boleto.Cedente().Nome(), "TOVALDINE ALIMENTOS LTDA");
    }
    {
        BoletoSicredi b(c240);
        b.boleto.SetNomeArqRetorno("ret.crt");
        QStringList linhas = Linhas("sicredi/retorno240.ret");
        linhas[0].replace(0, 3, "341");
        try {
            b.sicredi().LerRetorno240(linhas);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("\"ret.crt\" não é um arquivo de retorno do(a) SICREDI"));
        }
    }
}

} // namespace

namespace orlavo::teste {
namespace {

// A firm without a city: the segment Y-03 still gives the title its PIX
// location and transaction id, the payload is left empty (a payload without
// the merchant's city is not valid), and the file reads without damage.
TEST(SicrediRetorno240, SegmentoY03LidoParaEmpresaSemCidade)
{
    BoletoSicredi b(c240);
    b.boleto.Cedente().SetNome("OUTRO NOME");
    b.boleto.Cedente().SetCEP("90010-150");
    b.boleto.Cedente().SetCidade(QString());
    ASSERT_NO_THROW(b.lerRetorno(LerDadosTeste("sicredi/retorno240.ret")));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_FALSE(lista[0].QrCode().url().isEmpty());
    EXPECT_FALSE(lista[0].QrCode().txId().isEmpty());
    EXPECT_TRUE(lista[0].QrCode().emv().isEmpty());
    // Leaving the payload empty must not be recorded as damage to the file.
    EXPECT_TRUE(b.boleto.DanosRetorno().empty());
}

} // namespace
} // namespace orlavo::teste
