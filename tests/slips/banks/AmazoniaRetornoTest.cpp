// Banco da Amazônia return readers: the two CNAB 400 forms and CNAB 240 read
// into titles, the assignor checks and copies, and the nosso-número width put
// back after every reading.
#include "AmazoniaComum.h"

#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

namespace orlavo::teste_amazonia {
namespace {

// Reads stored return files into titles and checks each field, along with what reading does to the
// assignor and to the strategy. For CNAB 400, the length of the convenio set on the component
// picks one of two readers, which take their fields from different positions; CNAB 240 has a
// single reader. A reader checks the header before it creates titles, and it changes the
// nosso-número width while it works. That width must be back in place afterwards, even when
// reading stops with an error. Some tests call the reader directly with edited lines, to reach
// cases that the stored files do not hold.
QStringList Linhas(const char* nome)
{
    return LinhasDoArquivo(QStringLiteral("amazonia/") + QString::fromLatin1(nome));
}

TEST(AmazoniaRetorno400, ConvenioCurto)
{
    // Four digits select the short reader.
    BoletoAmazonia b(QStringLiteral("1234"), c400);
    b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno400_convenio6.ret")));

    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 10));
    // The type-7 line is passed over by the short reader.
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 3);

    TDARoTitulo& t1 = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t1.SeuNumero().trimmed(), QStringLiteral("NF1001"));
    EXPECT_EQ(t1.NumeroDocumento().trimmed(), QStringLiteral("NF1001"));
    EXPECT_EQ(t1.Carteira(), QStringLiteral("002"));
    // The number comes back at the full sixteen digits of this carteira and convenio, zeros
    // included.
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000000001230"));
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // The short reader keeps the settlement code without its leading zero, though the description
    // still starts with 06. The long reader gives 06 for the same field.
    EXPECT_EQ(t1.CodigoLiquidacao(), QStringLiteral("6"));
    EXPECT_EQ(t1.CodigoLiquidacaoDescricao(), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t1.MotivoRejeicaoComando(), QStringList{QStringLiteral("05")});
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando(),
              QStringList{QStringLiteral("05-Liquidação de título sem registro (carteira 7 tipo 4)")});
    EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(t1.DataOcorrencia(), Dia(2025, 3, 11));
    EXPECT_EQ(t1.DataCredito(), Dia(2025, 3, 12));
    EXPECT_EQ(t1.ValorDocumento(), Reais("150,00"));
    EXPECT_EQ(t1.ValorRecebido(), Reais("150,50"));
    EXPECT_EQ(t1.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(t1.ValorDespesaCobranca(), Reais("2,50"));

    TDARoTitulo& t2 = b.boleto.ListadeBoletos()[1];
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("11-Por via convencional")});
    EXPECT_TRUE(t2.CodigoLiquidacao().isEmpty());
    // This title was registered, not paid, so it has neither a settlement code nor a credit date.
    EXPECT_TRUE(t2.DataCredito().isNull());

    TDARoTitulo& t3 = b.boleto.ListadeBoletos()[2];
    // Code 09 has no CNAB 400 row.
    EXPECT_EQ(t3.OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    // The two lists run in parallel: a reason at one index has its text at the same index, so they
    // must grow together.
    EXPECT_EQ(t3.MotivoRejeicaoComando().size(), t3.DescricaoMotivoRejeicaoComando().size());
    // Each amount differs from the others, so two fields read from swapped positions would show up
    // here.
    EXPECT_EQ(t3.ValorIOF(), Reais("0,10"));
    EXPECT_EQ(t3.ValorAbatimento(), Reais("0,20"));
    EXPECT_EQ(t3.ValorDesconto(), Reais("0,30"));
    EXPECT_EQ(t3.ValorOutrasDespesas(), Reais("0,40"));
    EXPECT_EQ(t3.ValorOutrosCreditos(), Reais("0,60"));
}

TEST(AmazoniaRetorno400, ConvenioLongo)
{
    // Seven digits select the long reader, and with carteiras other than 001 they also narrow the
    // nosso número to ten digits.
    BoletoAmazonia b(QStringLiteral("1234567"), c400);
    b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno400_convenio7.ret")));
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 2);

    TDARoTitulo& t1 = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t1.SeuNumero().trimmed(), QStringLiteral("NF2001"));
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000004567"));
    EXPECT_EQ(t1.CodigoLiquidacao(), QStringLiteral("06"));
    // A reason that is not a number counts as 0 for its text.
    EXPECT_EQ(t1.MotivoRejeicaoComando(), QStringList{QStringLiteral("AB")});
    // The list still has one entry, an empty text, so it stays in step with the list of reasons.
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando(), QStringList{QString()});

    TDARoTitulo& t2 = b.boleto.ListadeBoletos()[1];
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoProtestoSustado);
    // Without a reason in the record the list is empty, rather than holding a blank entry.
    EXPECT_TRUE(t2.MotivoRejeicaoComando().isEmpty());
}

TEST(AmazoniaRetorno400, ConvenioEscolheOLeitor)
{
    struct Caso {
        const char* convenio;
        const char* lido; // the header positions the reader takes the convenio from
    };
    // Both cases read the same file, so the differing results come from the reader chosen. The
    // padded value is eight characters long but has six digits, and it still selects the short
    // reader: spaces do not count. Six digits is short and seven is long.
    for (const Caso& c : {Caso{" 123456 ", "001234"}, Caso{"1234567", "1234567"}}) {
        BoletoAmazonia b(QString::fromLatin1(c.convenio), c400);
        // With this on, the assignor is filled from the file. The configured convenio picks the
        // reader first and is overwritten afterwards.
        b.boleto.SetLeCedenteRetorno(true);
        b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno400_convenio7.ret")));
        EXPECT_EQ(b.boleto.Cedente().Convenio(), QString::fromLatin1(c.lido)) << c.convenio;
        EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QString::fromLatin1(c.lido));
        EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    }
}

TEST(AmazoniaRetorno400, OutroBancoNoCabecalho)
{
    BoletoAmazonia b(QStringLiteral("1234"), c400);
    b.boleto.SetNomeArqRemessa(QString());
    b.boleto.SetNomeArqRetorno(QStringLiteral("retorno.ret"));
    QStringList linhas = Linhas("retorno400_convenio6.ret");
    // Offset 76 is position 77 of the header, where the three-digit bank code stands.
    linhas[0].replace(76, 3, QStringLiteral("001"));
    try {
        b.amazonia().LerRetorno400(linhas);
        FAIL() << "arquivo de outro banco lido";
    } catch (const EDARoBoleto&) {
        FAIL() << "erro do componente em vez do erro do banco";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("retorno.retnão é um arquivo de retorno do Banco da Amazônia"));
    }
    // The bank is checked before any title is created, so a refused file leaves the list empty.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
}

TEST(AmazoniaRetorno400, MotivoNaoNumericoParaOLeitorCurto)
{
    BoletoAmazonia b(QStringLiteral("1234"), c400);
    QStringList linhas = Linhas("retorno400_convenio6.ret");
    // Offset 80 is position 81, the first reason of the record at index 2. The short reader needs
    // a number there and throws, while the long reader takes such a reason as 0.
    linhas[2].replace(80, 2, QStringLiteral("XY"));
    EXPECT_ANY_THROW(b.amazonia().LerRetorno400(linhas));
    // The titles read so far stay; the width is put back.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.amazonia().TamanhoMaximoNossoNum(), 16);
}

TEST(AmazoniaRetorno240, SegmentosTEU)
{
    BoletoAmazonia b;
    b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno240.ret")));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 42);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 10));
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pJuridica);
    // The U line before the first T is passed over.
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 2);

    TDARoTitulo& t1 = b.boleto.ListadeBoletos()[0];
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(t1.MotivoRejeicaoComando(), (QStringList{QStringLiteral("03"), QStringLiteral("12")}));
    // Neither 03 nor 12 has a text for a confirmed registration, yet each still adds an entry,
    // which keeps the two lists the same length.
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando().size(), 2);
    EXPECT_EQ(t1.Carteira(), QStringLiteral("002"));
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000000001230"));
    EXPECT_EQ(t1.NumeroDocumento().trimmed(), QStringLiteral("NF1001"));
    EXPECT_EQ(t1.SeuNumero().trimmed(), QStringLiteral("NF1001"));
    EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(t1.ValorDocumento(), Reais("150,00"));
    EXPECT_EQ(t1.ValorDespesaCobranca(), Reais("2,50"));
    // No occurrence date or received amount came for this title, so both keep their empty values.
    EXPECT_TRUE(t1.DataOcorrencia().isNull());
    EXPECT_EQ(t1.ValorRecebido(), Currency());

    TDARoTitulo& t2 = b.boleto.ListadeBoletos()[1];
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("01-Liquidação normal")});
    EXPECT_EQ(t2.Carteira(), QStringLiteral("001"));
    // Carteira 001 is read at twenty digits, while the title before it in the same file has
    // sixteen: the width follows each title's carteira.
    EXPECT_EQ(t2.NossoNumero(), QStringLiteral("00000000000000765432"));
    EXPECT_TRUE(t2.Vencimento().isNull());
    EXPECT_EQ(t2.ValorMoraJuros(), Reais("0,50"));
    EXPECT_EQ(t2.ValorDesconto(), Reais("1,00"));
    EXPECT_EQ(t2.ValorAbatimento(), Reais("2,00"));
    EXPECT_EQ(t2.ValorIOF(), Reais("0,10"));
    EXPECT_EQ(t2.ValorRecebido(), Reais("99,40"));
    EXPECT_EQ(t2.ValorOutrasDespesas(), Reais("0,40"));
    EXPECT_EQ(t2.ValorOutrosCreditos(), Reais("0,60"));
    EXPECT_EQ(t2.DataOcorrencia(), Dia(2025, 3, 11));
    EXPECT_EQ(t2.DataCredito(), Dia(2025, 3, 12));
}

TEST(AmazoniaRetorno240, CnpjDeOutroCedente)
{
    BoletoAmazonia b;
    // The assignor now differs from the one in the file. Reading of the assignor is not turned on
    // here, so the mismatch must stop the reading instead of replacing the data.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    try {
        b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno240.ret")));
        FAIL() << "arquivo de outro cedente lido";
    } catch (const EDARoBoleto&) {
        FAIL() << "erro do componente em vez do erro do banco";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
}

TEST(AmazoniaRetorno240, CpfDoCedenteComZerosNoCabecalho)
{
    BoletoAmazonia b;
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("529.982.247-25"));
    QStringList linhas = Linhas("retorno240.ret");
    // Offset 17 is position 18. The first character, 1, is the kind of registration and makes the
    // assignor pFisica. The other fourteen are the eleven digits of the CPF after three zeros,
    // which the comparison has to ignore.
    linhas[0].replace(17, 15, QStringLiteral("100052998224725"));
    b.amazonia().LerRetorno240(linhas);
    EXPECT_EQ(b.boleto.Cedente().TipoInscricao(), pFisica);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}

TEST(AmazoniaRetorno240, CedenteDoArquivo)
{
    BoletoAmazonia b(QStringLiteral("99"));
    // The assignor starts without a CNPJ and with another convenio, so the values checked below
    // can only come from the file.
    b.boleto.Cedente().SetCNPJCPF(QString());
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/retorno240.ret")));
    const TDARoCedente& c = b.boleto.Cedente();
    EXPECT_EQ(c.Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    // The number is stored with its punctuation, although the header field holds digits alone.
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(c.Convenio(), QStringLiteral("1234"));
    EXPECT_EQ(c.Agencia(), QStringLiteral("123"));
    EXPECT_EQ(c.AgenciaDigito(), QStringLiteral("4"));
    EXPECT_EQ(c.Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(c.ContaDigito(), QStringLiteral("8"));
}

// After any reading the strategy writes remittances and barcodes with its own
// widths again.
TEST(AmazoniaRetorno, LarguraRestauradaParaRemessaECodigoDeBarras)
{
    for (const char* arquivo : {"retorno400_convenio6.ret", "retorno240.ret"}) {
        BoletoAmazonia b;
        b.lerRetorno(LerDadosTeste(QStringLiteral("amazonia/") + QString::fromLatin1(arquivo)));
        EXPECT_EQ(b.amazonia().TamanhoMaximoNossoNum(), 16) << arquivo;

        // The titles just read would otherwise go into the remittance, and index 2 would no longer
        // be the new title's P line.
        b.boleto.ListadeBoletos().Clear();
        // The remittance below needs CNAB 240, since this bank refuses CNAB 400, so the layout is
        // set explicitly whichever file was read.
        b.boleto.SetLayoutRemessa(c240);
        TDARoTitulo& t = b.titulo(QStringLiteral("002"), QStringLiteral("1234567890"), QStringLiteral("1"),
                                  Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("00392101600000150001234123400000012345678908"));
        EXPECT_EQ(b.boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("0000001234567890.6"));
        // The ten-digit number suits the barcode but is too long for the remittance, so the same
        // title gets a shorter one first.
        t.SetNossoNumero(QStringLiteral("123"));
        const QStringList linhas = b.remessa();
        // The number 123 is followed by its check digit. Padded to sixteen it has zeros in its
        // first eleven positions, so that digit is 0.
        EXPECT_EQ(Pos(linhas[2], 38, 44), QStringLiteral("0001230"));
        EXPECT_EQ(Pos(linhas.last(), 30, 35), QStringLiteral("      "));
    }
}

} // namespace
} // namespace orlavo::teste_amazonia
