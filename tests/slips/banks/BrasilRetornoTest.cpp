// Banco do Brasil return readers: a CNAB 240 file and the two CNAB 400 forms
// read into titles, the assignor taken from the header, the bank check, and
// the widths put back after reading so that the same strategy writes again.
#include "BrasilComum.h"

#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_bb;

namespace {

// The fixture's convenio agrees with the header of the file, so the assignor is left as it is and
// only header data and titles are checked. The first title covers a settled slip with all its
// amounts, the second a refused one.
TEST(BrasilRetorno, Cnab240)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno240.ret")));
    EXPECT_EQ(b.boleto.LayoutRemessa(), c240);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 11));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 45);

    // The U before the first T is skipped; the Y after the second T is too.
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // ASSERT rather than EXPECT: with fewer than two titles the indexing below would go outside
    // the list, so the test has to stop here.
    ASSERT_EQ(lista.Count(), 2);

    const TDARoTitulo& t1 = lista[0];
    // Text fields keep the blanks of their file columns. NF2001 has 6 characters and comes back
    // with 19 blanks after it, and code that compares these numbers has to trim or pad first.
    EXPECT_EQ(t1.SeuNumero(), QStringLiteral("NF2001").leftJustified(25));
    EXPECT_EQ(t1.NumeroDocumento(), QStringLiteral("NF2001").leftJustified(15));
    EXPECT_EQ(t1.Carteira(), QStringLiteral("07"));
    // The ten digits are the width that a seven-digit convenio gives; the convenio itself is not
    // part of the stored number.
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(t1.ValorDocumento(), Reais("150,00"));
    EXPECT_EQ(t1.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(t1.CodigoLiquidacao(), QStringLiteral("06"));
    EXPECT_EQ(t1.ValorMoraJuros(), Reais("1,05"));
    EXPECT_EQ(t1.ValorDesconto(), Reais("3,00"));
    // Paid and received are separate amounts: 150,00 + 1,05 interest gives 151,05 paid, and 151,05
    // less the 2,50 fee gives 148,55 received. The 3,00 discount enters neither.
    EXPECT_EQ(t1.ValorPago(), Reais("151,05"));
    EXPECT_EQ(t1.ValorRecebido(), Reais("148,55"));
    EXPECT_EQ(t1.ValorOutrasDespesas(), Reais("0,50"));
    EXPECT_EQ(t1.ValorOutrosCreditos(), Reais("0,20"));
    EXPECT_EQ(t1.DataOcorrencia(), Dia(2025, 3, 11));
    EXPECT_EQ(t1.DataCredito(), Dia(2025, 3, 12));
    EXPECT_EQ(t1.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando().size(), 1);

    // The refused title shows that reasons keep their file order and that each gets one text at
    // the same index. A4 has the text that the tables list under code 104, without a key in front,
    // while 08 carries its key.
    const TDARoTitulo& t2 = lista[1];
    EXPECT_EQ(t2.NossoNumero(), QStringLiteral("0000000124"));
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(t2.MotivoRejeicaoComando(), (QStringList{QStringLiteral("A4"), QStringLiteral("08")}));
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("Pagador DDA"), QStringLiteral("08-Nosso numero invalido")}));
    EXPECT_EQ(t2.CodigoLiquidacao(), QStringLiteral("03"));
    // A default DateDays means no date. The date of the first title must not carry over to this
    // one.
    EXPECT_EQ(t2.DataOcorrencia(), DateDays());
}

TEST(BrasilRetorno, Cnab240LeOCedenteDoArquivo)
{
    // Convenio and CPF both differ from the file on purpose, so the values expected below can only
    // have come from the header.
    BoletoBrasil b(QStringLiteral("999"), c240);
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("123.456.789-09"));
    // The flag has to be set before reading. With the same foreign CPF and the flag left alone,
    // the next test expects a refusal.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno240.ret")));
    const TDARoCedente& c = b.boleto.Cedente();
    EXPECT_EQ(c.Convenio(), QStringLiteral("1234567"));
    // Only the digits are compared, so the punctuation in which the number is stored stays open.
    EXPECT_EQ(OnlyNumber(c.CNPJCPF()), QStringLiteral("11222333000181"));
    EXPECT_EQ(c.TipoInscricao(), pJuridica);
    EXPECT_EQ(c.Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
    EXPECT_EQ(c.AgenciaDigito(), QStringLiteral("5"));
    // The account keeps its fill zeros up to twelve digits, the account width that the bank
    // reports.
    EXPECT_EQ(c.Conta(), QStringLiteral("000000098765"));
    EXPECT_EQ(c.ContaDigito(), QStringLiteral("4"));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}

TEST(BrasilRetorno, Cnab240DeOutroCedenteERecusado)
{
    BoletoBrasil b(QStringLiteral("1234567"), c240);
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("123.456.789-09"));
    // The exception type matters: a foreign assignor raises EDARoBoleto, while a file of another
    // bank raises the general Exception, as checked further down.
    EXPECT_THROW(b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno240.ret"))), EDARoBoleto);
}

TEST(BrasilRetorno, Cnab400Convenio7)
{
    BoletoBrasil b(QStringLiteral("1234567"));
    b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno400_convenio7.ret")));
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 11));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 46);
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& t1 = lista[0];
    EXPECT_EQ(t1.SeuNumero(), QStringLiteral("NF1001").leftJustified(25));
    // The document number is ten characters wide here and fifteen in the CNAB 240 reader, so the
    // padded values of the two layouts do not compare equal.
    EXPECT_EQ(t1.NumeroDocumento(), QStringLiteral("NF1001").leftJustified(10));
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000001"));
    EXPECT_EQ(t1.Carteira(), QStringLiteral("17"));
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(t1.CodigoLiquidacao(), QStringLiteral("06"));
    // The description is the text of occurrence 06 of this layout, not that of a settlement
    // reason, where 01 is the normal settlement.
    EXPECT_EQ(t1.CodigoLiquidacaoDescricao(), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t1.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando().size(), 1);
    EXPECT_EQ(t1.CaracTitulo(), tcDescontada);
    EXPECT_EQ(t1.DataOcorrencia(), Dia(2025, 3, 11));
    EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(t1.ValorDocumento(), Reais("150,00"));
    EXPECT_EQ(t1.ValorDespesaCobranca(), Reais("2,50"));
    // 150,00 less the 2,50 fee gives 147,50.
    EXPECT_EQ(t1.ValorRecebido(), Reais("147,50"));
    EXPECT_EQ(t1.DataCredito(), Dia(2025, 3, 12));

    const TDARoTitulo& t2 = lista[1];
    // Occurrence 03 means a refused command in CNAB 400, whereas CNAB 240 gives a refused
    // registration for the same number.
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoComandoRecusado);
    EXPECT_EQ(t2.MotivoRejeicaoComando(), QStringList{QStringLiteral("63")});
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("63-DV do nosso número inválido")});
    EXPECT_EQ(t2.CaracTitulo(), tcSimples);
    EXPECT_EQ(t2.DataCredito(), DateDays());

    // A type-1 line is read too; a reason that is not a number counts as 0.
    const TDARoTitulo& t3 = lista[2];
    EXPECT_EQ(t3.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    // The raw reason stays as read and only its text falls back to code 0. The reader for
    // six-digit convenios throws on such a reason instead.
    EXPECT_EQ(t3.MotivoRejeicaoComando(), QStringList{QStringLiteral("XY")});
    EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("00 - Outros Motivos")});
    EXPECT_EQ(t3.ValorDocumento(), Reais("1.234,56"));
}

TEST(BrasilRetorno, Cnab400Convenio6)
{
    BoletoBrasil b(QStringLiteral("123456"));
    b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno400_convenio6.ret")));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    // The type-7 line is not read by this form.
    ASSERT_EQ(lista.Count(), 3);

    const TDARoTitulo& t1 = lista[0];
    EXPECT_EQ(t1.SeuNumero(), QStringLiteral("NF3001").leftJustified(25));
    // Carteira 11 of a 6-digit convenio has 11-digit numbers (63-73).
    EXPECT_EQ(t1.NossoNumero(), QStringLiteral("12345600001"));
    // This form gives the settlement code without a leading zero, "6", where the seven-digit form
    // gives "06".
    EXPECT_EQ(t1.CodigoLiquidacao(), QStringLiteral("6"));
    EXPECT_EQ(t1.ValorMoraJuros(), Reais("1,05"));
    EXPECT_EQ(t1.ValorOutrasDespesas(), Reais("1,00"));
    EXPECT_EQ(t1.MotivoRejeicaoComando(), QStringList{QStringLiteral("00")});

    // Carteira 17 has 5-digit numbers (69-73).
    const TDARoTitulo& t2 = lista[1];
    EXPECT_EQ(t2.NossoNumero(), QStringLiteral("00042"));
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo(), toRetornoComandoRecusado);
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("63-DV do nosso número inválido")});

    // Negativation codes carry reasons too.
    const TDARoTitulo& t3 = lista[2];
    EXPECT_EQ(t3.OcorrenciaOriginal().Tipo(), toRetornoInclusaoNegativacao);
    EXPECT_EQ(t3.MotivoRejeicaoComando(), QStringList{QStringLiteral("02")});
    EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando(), QStringList{QStringLiteral("02-Negativação efetuada no órgão negativador")});
}

TEST(BrasilRetorno, Cnab400EscolheOLeitorPeloConvenioDoArquivo)
{
    // A 6-digit assignor reading a file whose 41-46 are zeros takes the
    // convenio of 150-156 and reads it with the 7-digit form.
    BoletoBrasil b(QStringLiteral("123456"));
    // Without the replaced convenio the six-digit form would apply, and carteira 17 would give
    // five-digit numbers. The ten digits checked at the end show that the other form did the
    // reading.
    b.boleto.SetLeCedenteRetorno(true);
    b.lerRetorno(LerDadosTeste(QStringLiteral("brasil/retorno400_convenio7.ret")));
    EXPECT_EQ(b.boleto.Cedente().Convenio(), QStringLiteral("1234567"));
    EXPECT_EQ(b.boleto.Cedente().CodigoCedente(), QStringLiteral("1234567"));
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QStringLiteral("0000000001"));
}

TEST(BrasilRetorno, Cnab400DeOutroBancoERecusado)
{
    QByteArray bytes = LerDadosTeste(QStringLiteral("brasil/retorno400_convenio7.ret"));
    // Offset 76 counts from zero, so this overwrites columns 77 to 79 of the first line, the
    // header. Three characters replace three, which keeps the later columns in place.
    bytes.replace(76, 3, "237");
    BoletoBrasil b(QStringLiteral("1234567"));
    // The blank at the end of the name must be gone in the message expected below.
    b.boleto.SetNomeArqRetorno(QStringLiteral("ret.ret "));
    try {
        b.bb().LerRetorno400(SplitLines(FromCp1252(bytes)));
        FAIL();
    } catch (const EDARoBoleto&) {
        // Handlers are tried in order, so the narrower type has to come first; after the general
        // one it would never be reached and the wrong type would pass unnoticed.
        FAIL() << "general error expected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ret.ret não é um arquivo de retorno do Banco do Brasil"));
    }
}

TEST(BrasilRetorno, MotivoQueNaoENumeroParaOLeitorDeConvenio6)
{
    QByteArray bytes = LerDadosTeste(QStringLiteral("brasil/retorno400_convenio6.ret"));
    QStringList linhas = SplitLines(FromCp1252(bytes));
    // Index 2 is the second title line, after the header and the first title. Two characters
    // replace two, so only the reason changes and the other columns still line up.
    linhas[2].replace(80, 2, QStringLiteral("X9"));
    BoletoBrasil b(QStringLiteral("123456"));
    // Just the fact of a throw is pinned, not its type or message. The count of 2 includes the
    // title of the failing line itself: it joins the list before its reasons are converted.
    EXPECT_ANY_THROW(b.bb().LerRetorno400(linhas));
    // The title read before the failing line stays.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
    // The width goes back to 0 even when an exception leaves the reader. Otherwise a later title
    // would be padded or cut to the width of the failed file.
    EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 0);
}

TEST(BrasilRetorno, LarguraVoltaDepoisDaLeituraEAEstrategiaEscreveDeNovo)
{
    const struct {
        const char16_t* arquivo;
        TDARoLayoutRemessa layout;
    } casos[] = {
        {u"brasil/retorno240.ret", c240},
        {u"brasil/retorno400_convenio7.ret", c400},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.arquivo).toStdString());
        // Each case gets its own fixture, so the width or titles of one layout cannot hide a
        // failure in the other.
        BoletoBrasil b(QStringLiteral("1234567"), c.layout);
        b.lerRetorno(LerDadosTeste(QString::fromUtf16(c.arquivo)));
        EXPECT_EQ(b.boleto.Banco().TamanhoMaximoNossoNum(), 0);

        // Emptying the list leaves the new title as the only one in the remittance written below.
        b.boleto.ListadeBoletos().Clear();
        TDARoTitulo& t = b.titulo(QStringLiteral("17"), QStringLiteral("123"), QStringLiteral("D1"),
                                  Dia(2025, 3, 10), "150,00");
        EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
        // Read in parts: 0019 bank and currency, 1 check digit, 1016 due factor, 0000015000 cents,
        // then six zeros, the 17-digit number and carteira 17. A width left over from reading
        // would change the number in it.
        EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t), QStringLiteral("00191101600000150000000001234567000000012317"));
        const QStringList linhas = b.remessa();
        ASSERT_GE(linhas.size(), 3);
        EXPECT_EQ(linhas[1].size(), c.layout == c240 ? 240 : 400);
    }
}

} // namespace
