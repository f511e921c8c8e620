// ABC Brasil returns: a CNAB 400 and a CNAB 240 fixture, the checks against
// the assignor, the assignor taken from the file when asked, and a
// remittance and a barcode written with the same strategy after a read.
#include "ABCBrasilComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

namespace {

// Reads stored returns into a component and checks the titles, the assignor and the errors that
// come out. Data takes two routes: lerRetorno gets the whole file as bytes, while the tests that
// need a damaged file take it as a list of lines, change a few columns and hand the list to
// LerRetorno400 or LerRetorno240. Those lists are indexed from 0, so replace(76, 3) touches
// columns 77-79. A component starts with the firm's assignor, which the file must match unless
// LeCedenteRetorno is set, in which case the file's data replaces it.
QStringList Linhas400() { return LinhasDoArquivo(QStringLiteral("abcbrasil/retorno400.ret")); }
QStringList Linhas240() { return LinhasDoArquivo(QStringLiteral("abcbrasil/retorno240.ret")); }

} // namespace

// The file's 018-037 holds the transmission code, which the assignor keeps
// apart from its own code: the file is the firm's.
TEST(ABCBrasilRetorno400, ArquivoComCodigoDeTransmissao)
{
    BoletoABCBrasil b;
    // Set to the other kind first, so that the pJuridica below can only come from the reading. The
    // kind is taken over even without LeCedenteRetorno, while the assignor's code stays ABC123.
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("abcbrasil/retorno400.ret"));
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("ABC123"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 4);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The file's texts keep their column padding here and in the document number, so a caller that
    // looks a title up by them must trim first.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("SEU1                     "));
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("110"));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001   "));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("CH"));
    EXPECT_EQ(pago.CaracTitulo(), tcVinculada);
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 12));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("2"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("1"));
    // 147 is 150 less the rebate of 2 and the discount of 1; the interest of 0,50 is not part of
    // it, unlike in the CNAB 240 file, where the same sums give 147,50.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 11));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    // A title can come out of the reading without these dates, so callers must test isNull before
    // they use them.
    EXPECT_TRUE(recusado.Vencimento().isNull());
    EXPECT_TRUE(recusado.DataCredito().isNull());
    EXPECT_EQ(recusado.EspecieDoc(), QStringLiteral("DM"));
    EXPECT_EQ(recusado.CaracTitulo(), tcSimples);
    // A blank reason between two filled ones keeps its place, so the codes and descriptions match
    // by index. 77 has no text and gives an empty description instead of an error.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"01", "  ", "77"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(), (QStringList{QString::fromUtf8("BANCO INVÁLIDO"), "", ""}));

    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(lista[2].CaracTitulo(), tcDescontada);
    EXPECT_TRUE(lista[2].MotivoRejeicaoComando().isEmpty());
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoRecebimentoInstrucaoProtestar);
}

TEST(ABCBrasilRetorno400, ConferenciasDoArquivo)
{
    struct Caso {
        const char* codigoCedente;
        const char* transmissao;
        bool aceito;
    };
    // The file carries TRANSM0001, and a match with either the assignor's code or its transmission
    // code is enough. The component's values are compared without their outer spaces, as the
    // second row shows. When both differ, the message quotes the file's code with its padding and
    // the assignor's own code, not the transmission code.
    const Caso casos[] = {
        {"TRANSM0001", "", true},
        {" OUTRO ", " TRANSM0001 ", true},
        {"OUTRO", "OUTRA", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigoCedente);
        BoletoABCBrasil b;
        b.boleto.Cedente().SetCodigoCedente(QString::fromLatin1(c.codigoCedente));
        b.boleto.Cedente().SetCodigoTransmissao(QString::fromLatin1(c.transmissao));
        const QString erro = MensagemDoErro([&] { b.abc().LerRetorno400(Linhas400()); });
        if (c.aceito)
            EXPECT_EQ(erro, QString());
        else
            EXPECT_EQ(erro, QString::fromUtf8("O Código de cedente do arquivo TRANSM0001           não é o mesmo do "
                                              "componente OUTRO."));
    }

    BoletoABCBrasil b;
    QStringList linhas = Linhas400();
    // Columns 77-79 of the header hold the bank's number; any assignor data in the file is beside
    // the point once this is another bank's.
    linhas[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(MensagemDoErro([&] { b.abc().LerRetorno400(linhas); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do ABC Brasil"));
}

// A blank characteristic is taken as absent: the title keeps its own and the
// reading goes on; any other character that is not a digit stops it.
TEST(ABCBrasilRetorno400, CaracteristicaEmBrancoIgnoradaOutraQueNaoEDigitoParaALeitura)
{
    {
        BoletoABCBrasil b;
        QStringList linhas = Linhas400();
        // Index 107 is column 108, and line index 4 belongs to the third title, lista[2], which
        // reads as tcDescontada when the column is left alone.
        linhas[4].replace(107, 1, QStringLiteral(" "));
        b.abc().LerRetorno400(linhas);
        ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 4);
        EXPECT_EQ(b.boleto.ListadeBoletos()[2].CaracTitulo(), tcSimples);
    }
    BoletoABCBrasil b;
    QStringList linhas = Linhas400();
    linhas[4].replace(107, 1, QStringLiteral("X"));
    const QString erro = MensagemDoErro([&] { b.abc().LerRetorno400(linhas); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 5, campo "))) << qPrintable(erro);
    // Three, not two: the third title is already in the list when its characteristic fails, so a
    // caller that catches the error finds a partly read title there.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 3);
}

TEST(ABCBrasilRetorno400, LeCedenteRetornoTomaOCedente)
{
    BoletoABCBrasil b;
    TDARoCedente& ced = b.boleto.Cedente();
    ced.SetCodigoCedente(QStringLiteral("OUTRO"));
    ced.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    ced.SetNome(QStringLiteral("OUTRA"));
    b.boleto.SetLeCedenteRetorno(true);
    b.abc().LerRetorno400(Linhas400());
    // The assignor ends up with the transmission code as its own code, since that is what the file
    // carries, and here it comes without padding.
    EXPECT_EQ(ced.CodigoCedente(), QStringLiteral("TRANSM0001"));
    EXPECT_EQ(OnlyNumber(ced.CNPJCPF()), QStringLiteral("11222333000181"));
    EXPECT_EQ(ced.Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
}

TEST(ABCBrasilRetorno240, Arquivo)
{
    BoletoABCBrasil b(c240);
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    b.lerRetorno(LerDadosTeste("abcbrasil/retorno240.ret"));
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 6);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000123"));
    // The wallet is 001 in this layout, where the CNAB 400 file gives 110 for the same our number.
    EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001        "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001        "));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.Sacado().Pessoa(), pJuridica);
    // Fifteen digits: the fourteen of the CNPJ behind a leading zero, which the reading does not
    // strip.
    EXPECT_EQ(pago.Sacado().CNPJCPF(), QStringLiteral("011444777000161"));
    EXPECT_EQ(pago.Sacado().NomeSacado(), QStringLiteral("MERCADO BOA VISTA LTDA"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("1"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("2"));
    // 150 less 1 of discount and 2 of rebate, plus 0,50 of interest, makes 147,50. The other
    // expenses and credits below stay outside this sum.
    EXPECT_EQ(pago.ValorPago(), Reais("147,50"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,50"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Reais("0,10"));
    EXPECT_EQ(pago.ValorOutrosCreditos(), Reais("0,20"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 12));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 13));
    EXPECT_TRUE(pago.MotivoRejeicaoComando().isEmpty());

    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.Sacado().Pessoa(), pFisica);
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"01", "77", "HD"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("BANCO INVÁLIDO"), "", QString::fromUtf8("TÍTULO COM ACEITE")}));

    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoTituloDDARecusadoCIP);
    // For this occurrence the reason is one text of eight characters, not a row of two-character
    // codes, and it serves as its own description.
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), QStringList{"ABCD1234"});
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), QStringList{"ABCD1234"});

    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    EXPECT_TRUE(lista[3].MotivoRejeicaoComando().isEmpty());
}

// An unmapped code with a reason, and a bank's code whose type has no code
// back, do not stop the reading: their reasons take the "other reasons" text.
TEST(ABCBrasilRetorno240, CodigoSemCodigoDeVoltaComMotivoNaoParaALeitura)
{
    BoletoABCBrasil b(c240);
    b.lerRetorno(LerDadosTeste("abcbrasil/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 6);
    EXPECT_EQ(lista[4].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    // Asking for a reason text directly with toRetornoOutrasOcorrencias fails, because that type
    // has no code. The reading must not pass that failure on, or one unknown occurrence would cost
    // the caller the rest of the file.
    EXPECT_EQ(lista[4].DescricaoMotivoRejeicaoComando(), QStringList{"07 - Outros Motivos"});
    EXPECT_EQ(lista[5].OcorrenciaOriginal().Tipo(), toRetornoProtestado);
    EXPECT_EQ(lista[5].DescricaoMotivoRejeicaoComando(), QStringList{"02 - Outros Motivos"});
    EXPECT_TRUE(lista[5].DataCredito().isNull());
}

TEST(ABCBrasilRetorno240, ConferenciasDoArquivo)
{
    {
        BoletoABCBrasil b(c240);
        QStringList linhas = Linhas240();
        linhas[0].replace(0, 3, QStringLiteral("341"));
        EXPECT_EQ(MensagemDoErro([&] { b.abc().LerRetorno240(linhas); }),
                  QString::fromUtf8("retorno.ret não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
    }
    {
        BoletoABCBrasil b(c240);
        // The file holds the firm's 11222333000181, so an assignor with another tax number is
        // refused.
        b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        EXPECT_EQ(MensagemDoErro([&] { b.abc().LerRetorno240(Linhas240()); }),
                  QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    }
}

// The name, code and tax number of the file reach the assignor only when the
// component asks for them.
TEST(ABCBrasilRetorno240, CedenteSoComLeCedenteRetorno)
{
    {
        BoletoABCBrasil b(c240);
        b.boleto.Cedente().SetNome(QStringLiteral("NOME DA FIRMA"));
        b.abc().LerRetorno240(Linhas240());
        EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("NOME DA FIRMA"));
        EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("ABC123"));
    }
    {
        BoletoABCBrasil b(c240);
        b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        // The same foreign tax number that is refused in the checks above is accepted with this
        // flag, and the file's number then replaces it.
        b.boleto.SetLeCedenteRetorno(true);
        b.abc().LerRetorno240(Linhas240());
        EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), QStringLiteral("11222333000181"));
        // In this layout the code is the agreement, not the transmission code, and both it and the
        // name keep their padding.
        EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("CONV12345           "));
        EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA      "));
    }
}

TEST(ABCBrasilRetorno, RemessaECodigoDeBarrasDepoisDaLeitura)
{
    for (const TDARoLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(int(layout));
        BoletoABCBrasil b(layout);
        b.lerRetorno(LerDadosTeste(layout == c400 ? "abcbrasil/retorno400.ret" : "abcbrasil/retorno240.ret"));
        EXPECT_EQ(b.abc().TamanhoMaximoNossoNum(), 10);
        // The titles just read would otherwise go out in the remittance and upset the line counts
        // below.
        b.boleto.ListadeBoletos().Clear();
        TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.abc().MontarCodigoBarras(t), QStringLiteral("24692101600000150000001110765432100000001236"));
        const QStringList l = b.remessa();
        // CNAB 400 gives header, detail and trailer; CNAB 240 gives file and batch headers, the
        // segments P to S, and the two trailers.
        ASSERT_EQ(l.size(), layout == c400 ? 3 : 8);
        EXPECT_EQ(l[1].size(), layout == c400 ? 400 : 240);
    }
}
