// Itaú return files of both layouts read end to end into titles, the checks
// against the assignor, and the nosso número width after a reading.
#include "ItauComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Reads stored return files of both layouts through BoletoItau and checks the titles, dates,
// amounts and reasons they produce. LinhasFixture decodes a fixture into lines so that a test can
// alter a column by position, and Arquivo turns the lines back into Windows-1252 bytes for
// lerRetorno. Offsets given to replace count from 0 and the replacement keeps the length, so the
// later columns stay in place. The last tests follow the nosso número width through a reading, a
// later remittance and a failed reading.
QStringList LinhasFixture(const char* nome) { return SplitLines(FromCp1252(LerDadosTeste(nome))); }

QByteArray Arquivo(const QStringList& linhas) { return WriteCp1252Lines(linhas); }

TEST(ItauRetorno400, FixtureLidaDePontaAPonta)
{
    BoletoItau b;
    b.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    // Nobody set the layout: the reading leaves on the object the one that matches the file.
    EXPECT_EQ(b.boleto.LayoutRemessa(), c400);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));
    // This is the file's own credit date; the paid title below has a different one, 18 March.
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 17));
    EXPECT_EQ(b.boleto.Cedente().Nome(), "TOVALDINE ALIMENTOS LTDA");
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);

    // Paid.
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), "06");
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(pago.NossoNumero(), "12345678");
    EXPECT_EQ(pago.Carteira(), "109");
    // The field may come back with its column padding, hence the trim before comparing.
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), "PED0001");
    EXPECT_EQ(pago.SeuNumero().trimmed(), "PED0001");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataBaixa(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("120,00"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.EspecieDoc(), "DM");
    EXPECT_EQ(pago.Liquidacao().Banco(), 341);
    EXPECT_EQ(pago.Liquidacao().Agencia(), "0057");
    EXPECT_EQ(pago.CodigoLiquidacao(), "BL");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QString::fromUtf8("ITAÚ BANKLINE"));
    EXPECT_EQ(pago.Sacado().NomeSacado().trimmed(), "MERCADO BOA VISTA LTDA");
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());
    // The list is const while QrCode() is called on a non-const title, so the cast is needed just
    // to read the EMV text; nothing is assigned through it.
    EXPECT_TRUE(const_cast<TDARoTitulo&>(pago).QrCode().emv().startsWith("00020101021226900014BR.GOV.BCB.PIX"));

    // Rejected with two reasons; the zero code before them is skipped.
    const TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Descricao(), "03-Entrada Rejeitada");
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando(), (QStringList{"14", "68"}));
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"),
                           QString::fromUtf8("CARTEIRA -CARTEIRA INVÁLIDA")}));

    // An allegation reads its four-digit reason only.
    const TDARoTitulo& alegacao = lista[2];
    EXPECT_EQ(alegacao.OcorrenciaOriginal().Tipo(), toRetornoAlegacaoDoSacado);
    EXPECT_EQ(alegacao.MotivoRejeicaoComando(), QStringList{"1313"});
    EXPECT_EQ(alegacao.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA")});
}

TEST(ItauRetorno400, OutroBancoLevantaExcecaoGeral)
{
    BoletoItau b;
    b.boleto.SetNomeArqRetorno("ret.txt");
    QStringList linhas = LinhasFixture("itau/retorno400.ret");
    // Offsets 76 to 78, columns 77 to 79, hold the bank's number; three characters replace three.
    linhas[0].replace(76, 3, "237");
    try {
        // Goes straight to the CNAB 400 reader with the altered lines, so the file name set above
        // is the only one it can quote.
        b.itau().LerRetorno400(linhas);
        FAIL() << "no error";
    } catch (const EDARoBoleto&) {
        FAIL() << "the slip error instead of the general one";
    } catch (const Exception& e) {
        // The text opens with the file name, joined without a separator, and ends with the bank's
        // name.
        EXPECT_EQ(e.message(), QString::fromUtf8("ret.txtnão é um arquivo de retorno do BANCO ITAU SA"));
    }
}

TEST(ItauRetorno400, CnpjDeOutroCedenteERecusado)
{
    BoletoItau b;
    b.boleto.Cedente().SetCNPJCPF("11.444.777/0001-61");
    EXPECT_THROW(b.lerRetorno(LerDadosTeste("itau/retorno400.ret")), EDARoBoleto);
    // The assignor is compared before titles are added, so a refused file leaves the list empty.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);

    // With LeCedenteRetorno the file's assignor is taken instead.
    b.boleto.SetLeCedenteRetorno(true);
    // The same file on the same object now passes, and the CNPJ set above is replaced by the one
    // in the file.
    b.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), "11222333000181");
}

TEST(ItauRetorno400, InscricaoDePessoaFisica)
{
    BoletoItau b;
    b.boleto.Cedente().SetCNPJCPF("529.982.247-25");
    QStringList linhas = LinhasFixture("itau/retorno400.ret");
    // Type 01, then the CPF's 11 digits zero-padded to 14: 2 + 3 + 11 = 16 characters, the length
    // replaced. Only the first detail line is changed, and that is enough to set the assignor's
    // type.
    linhas[1].replace(1, 16, "01000" + QString("52998224725"));
    b.lerRetorno(Arquivo(linhas));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pFisica);
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), "52998224725");
}

TEST(ItauRetorno400, SoCabecalhoETrailer)
{
    BoletoItau b;
    // A title left from earlier work, there to show that a reading empties the list even when the
    // file brings no titles.
    b.boleto.CriarTituloNaLista();
    const QStringList linhas = LinhasFixture("itau/retorno400.ret");
    b.lerRetorno(Arquivo({linhas.first(), linhas.last()}));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
    // With no detail line to compare or copy from, the assignor's document stays as it was.
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), "11222333000181");
}

TEST(ItauRetorno240, FixtureLidaDePontaAPonta)
{
    BoletoItau b;
    b.lerRetorno(LerDadosTeste("itau/retorno240.ret"));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 43);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 15));

    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // Three titles although the file has more lines: the segments T, U and Y of one title feed a
    // single entry.
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().CodigoBanco(), "06");
    EXPECT_EQ(pago.NossoNumero(), "12345678");
    EXPECT_EQ(pago.Carteira(), "109");
    EXPECT_EQ(pago.NumeroDocumento().trimmed(), "PED0001");
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.CaracTitulo(), tcSimples);
    // From its segment U; the segment Y after it is skipped.
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("1,50"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("120,00"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 17));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 18));

    const TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // The same reasons as in the CNAB 400 fixture, so both readers are expected to split the codes
    // alike.
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando(), (QStringList{"14", "68"}));
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando().value(1), QString::fromUtf8("CARTEIRA -CARTEIRA INVÁLIDA"));
    EXPECT_EQ(rejeitado.DataOcorrencia(), Dia(2025, 3, 15));

    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoAlegacaoDoSacado);
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Descricao(), QString::fromUtf8("25-Alegações do Pagador"));
}

TEST(ItauRetorno, NossoNumeroCompletoNaoAlteraARemessaSeguinte)
{
    BoletoItau b;
    // Widens the number only for the duration of a reading; the width belongs to the bank object,
    // which the next remittance also uses.
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("itau/retorno400.ret"));
    // Nine characters, the check digit included, while reading...
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), "123456780");
    // ...and the bank's own width afterwards.
    EXPECT_EQ(b.itau().TamanhoMaximoNossoNum(), 8);

    // The titles just read must go, or they would be sent as well and linhas[1] would not be the
    // new title.
    b.boleto.ListadeBoletos().Clear();
    b.boleto.SetLayoutRemessa(c400);
    TDARoTitulo& t = b.titulo("12345678", "NOVO", Dia(2025, 4, 10), "10,00");
    // A width still at nine would show here first, then in the formatted number and in columns
    // 63-70.
    EXPECT_EQ(t.NossoNumero(), "12345678");
    EXPECT_EQ(b.itau().MontarCampoNossoNumero(t), "109/12345678-" + b.itau().CalcularDigitoVerificador(t));
    const QStringList linhas = b.remessa();
    EXPECT_EQ(Pos(linhas[1], 63, 70), "12345678");
}

TEST(ItauRetorno, LarguraRestauradaTambemQuandoALeituraFalha)
{
    BoletoItau b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    QStringList linhas = LinhasFixture("itau/retorno240.ret");
    // The second segment T carries a characteristic that is no digit.
    linhas[5].replace(57, 1, "X");
    EXPECT_THROW(b.lerRetorno(Arquivo(linhas)), EDARoBoleto);
    // Titles created before the failure stay in the list.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    // The width is put back on the error path too, otherwise one bad file would affect every later
    // slip of this bank object.
    EXPECT_EQ(b.itau().TamanhoMaximoNossoNum(), 8);
}

} // namespace
