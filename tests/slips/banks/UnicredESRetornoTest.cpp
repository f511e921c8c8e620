// Unicred ES returns: its own CNAB 400 reader and the generic CNAB 240 reader
// with its positions, the nosso número widths put back after a read, and a
// remittance and a barcode written after it.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Reads return files into titles and checks both the fields and the state the reader leaves
// behind. The bank's nosso número width is 10 in normal use, is widened while a file is read (17
// for CNAB 400, 19 for CNAB 240) and must be 10 again afterwards, also when the read throws. Later
// titles, remittances and barcodes of the same slip depend on that. Whole files go in through
// lerRetorno; tests that alter a line first split the text and call the layout's reader directly.
TEST(UnicredESRetorno400, LeTitulosOrigensEComplementos)
{
    BoletoUnicredES b;
    b.lerRetorno(LerDadosTeste("unicredes/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // The type-7 line is skipped.
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // 046-061, one leading zero added at the width of 17.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000000000001234"));
    // Text fields keep their trailing blanks, so a comparison with a trimmed number would fail.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                   "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001   "));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    EXPECT_EQ(pago.ValorAbatimento(), Reais("0,10"));
    EXPECT_EQ(pago.ValorDesconto(), Reais("0,20"));
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    // The amounts agree with each other: 150,15 paid less 2,50 of expenses is 147,65.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.Liquidacao().Banco(), 136);
    EXPECT_EQ(pago.Liquidacao().Agencia(), QStringLiteral("0101"));
    EXPECT_EQ(pago.MotivoRejeicaoComando(), (QStringList{"00", "00", "00", "00"}));
    // The reader keeps all four codes in the list above but adds no description for "00", although
    // the complement table has a text for it.
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando().isEmpty());

    // Origin 02: the remittance command the line answers.
    const TDARoTitulo& baixa = lista[1];
    EXPECT_EQ(baixa.OcorrenciaOriginal().Tipo(), toRemessaBaixar);
    // Codes and descriptions do not run in parallel: "09" is the fourth code here but has the
    // second description, because the two "00" between them are left out.
    EXPECT_EQ(baixa.MotivoRejeicaoComando(), (QStringList{"A5", "00", "00", "09"}));
    EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString::fromUtf8("A5 - Título Liquidado"), QString::fromUtf8("09 - Nosso Número Duplicado")}));

    // An unmapped return code is another occurrence; so is an origin that
    // answers no command of the table (the code as read stays).
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), (QStringList{"C2", "00", "00", "00"}));
    // "C2" has no text in the table, yet it leaves an empty entry. An unknown code is thus told
    // apart from "00", which adds no entry.
    EXPECT_EQ(lista[2].DescricaoMotivoRejeicaoComando(), QStringList{QString()});
    EXPECT_EQ(lista[3].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
}

TEST(UnicredESRetorno400, NossoNumeroCompletoLarguraDeVoltaERemessa)
{
    BoletoUnicredES b;
    b.boleto.SetLerNossoNumeroCompleto(true);
    b.lerRetorno(LerDadosTeste("unicredes/retorno400.ret"));
    // With the complete number asked for, the check digit stays at the end: ...12343 instead of
    // ...1234, still 17 characters wide.
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QStringLiteral("00000000000012343"));
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);
    b.boleto.ListadeBoletos().Clear();
    // Eleven digits are refused again.
    EXPECT_THROW(b.titulo("12345678901", "PED2", Dia(2025, 3, 10), "1,00"), EDARoBoleto);
    // The refused title must not linger in the list, because the remittance below is expected to
    // hold one detail between header and trailer.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& u = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    const QStringList l = b.remessa();
    ASSERT_EQ(l.size(), 3);
    // Eleven positions: the number at its normal width of ten, 0000001234, and check digit 3. A
    // width left at 17 would not fit here.
    EXPECT_EQ(Pos(l[1], 193, 203), QStringLiteral("00000012343"));
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(u), QStringLiteral("13698101600000150000101001234567800000012343"));
}

TEST(UnicredESRetorno400, OutroBancoOuOutraEmpresa)
{
    BoletoUnicredES b;
    // Decoded before splitting, so that the positions used below count characters. The altered
    // copy leaves these lines intact for the later reads.
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("unicredes/retorno400.ret")));
    QStringList outroBanco = linhas;
    // Index 76 counts from zero, so this overwrites positions 77 to 79 of the header, the bank
    // number.
    outroBanco[0].replace(76, 3, QStringLiteral("091"));
    try {
        b.es().LerRetorno400(outroBanco);
        FAIL();
    } catch (const EDARoBoleto&) {
        // The reader must raise a plain Exception. This handler stands first because the first one
        // that matches wins.
        FAIL() << "not a slip error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("retorno.retnão é um arquivo de retorno do UNICRED DO BRASIL"));
    }
    // The unaltered lines pass the bank check, so only the assignor code can stop this read.
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("999"));
    try {
        b.es().LerRetorno400(linhas);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código da Empresa do arquivo inválido"));
    }
    // Both checks run before any title is added, and the width is back although the reads ended in
    // exceptions.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);

    // With LeCedenteRetorno the assignor takes the file's identification.
    b.boleto.SetLeCedenteRetorno(true);
    // The assignor still has code 999, which was refused above; now the file's code replaces it,
    // leading zeros included.
    b.es().LerRetorno400(linhas);
    const TDARoCedente& ced = b.boleto.Cedente();
    EXPECT_EQ(ced.CodigoCedente(), QStringLiteral("00000001234567"));
    EXPECT_EQ(ced.AgenciaDigito(), QStringLiteral("7"));
    EXPECT_EQ(ced.ContaDigito(), QStringLiteral("8"));
    EXPECT_EQ(ced.TipoInscricao(), pJuridica);
}

TEST(UnicredESRetorno240, LeTitulosCanalEComplemento)
{
    BoletoUnicredES b(c240);
    b.lerRetorno(LerDadosTeste("unicredes/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);

    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    // 039-057 at the width of 19 that holds during the read.
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000000000012343"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("00"));
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001        "));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001        "));
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("333"));
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QStringLiteral("333 Pix"));
    EXPECT_EQ(pago.ValorOutrasDespesas(), Currency());
    // Only the code that is filled in is listed, where the CNAB 400 reader lists four with their
    // "00".
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QStringList{"A5"});
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando(), QStringList{QString::fromUtf8("A5 - Título Liquidado")});

    const TDARoTitulo& rejeitado = lista[1];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo(), toRetornoInstrucaoRejeitada);
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando(),
              QStringList{QString::fromUtf8("09 - Nosso Número Duplicado")});
    EXPECT_EQ(rejeitado.CodigoLiquidacaoDescricao(), QString::fromUtf8("000 Sem informação relevante"));

    // The bank's width again, for a remittance and a barcode.
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    // File and batch headers, segments P and Q, and the two trailers. There is no segment R
    // because the title has no fine.
    EXPECT_EQ(b.remessa().size(), 6);
    EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).size(), 44);
}

TEST(UnicredESRetorno240, CpfDoCabecalhoELarguraAposFalha)
{
    BoletoUnicredES b(c240);
    QStringList linhas = SplitLines(FromCp1252(LerDadosTeste("unicredes/retorno240.ret")));
    // An individual's file: "1" at 18 and the 11-digit CPF at 22-32.
    linhas[0].replace(17, 15, QStringLiteral("1000") + QStringLiteral("52998224725"));
    EXPECT_EQ(b.es().DefinerCnpjCPFRetorno240(linhas[0]), QStringLiteral("52998224725"));
    // The assignor does not yet match the CPF in the header. This mismatch is an EDARoBoleto,
    // while the CNAB 400 reader raises a plain Exception for a wrong company.
    EXPECT_THROW(b.es().LerRetorno240(linhas), EDARoBoleto);
    EXPECT_EQ(b.banco().TamanhoMaximoNossoNum(), 10);
    b.boleto.Cedente().SetTipoInscricao(pFisica);
    // The punctuated form matches the bare digits of the header, so the same lines are accepted
    // now.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("529.982.247-25"));
    b.es().LerRetorno240(linhas);
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}
