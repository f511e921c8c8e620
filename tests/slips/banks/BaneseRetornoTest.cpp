// Banese returns: the CNAB 400 and CNAB 240 readers, the wrong-bank wording,
// the assignor checks, the assignor taken only on request and a remittance
// written after a read.
#include "BaneseComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The file carries the account zero-padded to 11 (as the remittance writes
// it); the assignor's account is compared with the same leading zeros, so a
// file of this firm is not refused.
TEST(BaneseRetorno400, LeTitulosComContaDoCedenteCompletadaComZeros_FalhaCorrigida)
{
    BoletoBanese b;
    b.lerRetorno(LerDadosTeste("banese/retorno400.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000123"));
    // The 25 characters of the field come back with their trailing blanks in CNAB 400. The CNAB
    // 240 reader trims the same value to "PED0001", so code that compares the two must trim first.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001                  "));
    EXPECT_EQ(pago.EspecieDoc(), QStringLiteral("DM"));
    EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(pago.ValorDocumento(), Reais("150"));
    // The amounts tie together: 150,00 of face value plus 0,15 of interest less 2,50 of collection
    // cost gives 147,65.
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Reais("2,50"));
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.DataBaixa(), Dia(2025, 3, 6));
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("03"));
    // All four reason slots are kept even when they hold "00". The descriptions skip the zeros, so
    // the two lists can differ in length and must not be walked with one index.
    EXPECT_EQ(pago.MotivoRejeicaoComando(), (QStringList{"00", "00", "00", "00"}));
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando().isEmpty());
    const TDARoTitulo& recusado = lista[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo(), toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.EspecieDoc(), QStringLiteral("99"));
    // A default DateDays stands for "no date": the refused title was never credited.
    EXPECT_EQ(recusado.DataCredito(), DateDays());
    // The slots keep their places: 08 is first and 09 is fourth, with zeros between them, while
    // the descriptions below close up to two texts.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), (QStringList{"08", "00", "00", "09"}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QStringLiteral("NOSSO NUMERO INVALIDO"), QStringLiteral("NOSSO NUMERO DUPLICADO")}));
    // Code 29 exists only in CNAB 240.
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    EXPECT_EQ(lista[2].EspecieDoc(), QStringLiteral("DV"));
}

TEST(BaneseRetorno400, OutroBancoECedente)
{
    BoletoBanese b;
    QStringList linhas = LinhasDoArquivo(QStringLiteral("banese/retorno400.ret"));
    QStringList outro = linhas;
    // Index 76 is position 77 of the header line. Only the three digits of the bank number change,
    // so the error can come from nothing else.
    outro[0].replace(76, 3, QStringLiteral("001"));
    EXPECT_EQ(MensagemDoErro([&] { b.banese().LerRetorno400(outro); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banese"));
    // The account alone is wrong here, and the document still matches the file.
    b.boleto.Cedente().SetConta(QStringLiteral("999"));
    EXPECT_EQ(MensagemDoErro([&] { b.banese().LerRetorno400(linhas); }),
              QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
    // The account is still 999, yet the message now names the document: the CNPJ/CPF is checked
    // before the account. Swapping the two checks would change which error the user sees.
    b.boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(MensagemDoErro([&] { b.banese().LerRetorno400(linhas); }), QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
}

TEST(BaneseRetorno400, CedenteSoQuandoPedido)
{
    BoletoBanese b;
    b.boleto.Cedente().SetNome(QStringLiteral("OUTRO NOME"));
    b.lerRetorno(LerDadosTeste("banese/retorno400.ret"));
    EXPECT_EQ(b.boleto.Cedente().Nome(), QStringLiteral("OUTRO NOME"));

    // The second component asks for the assignor to be read, so the wrong account 999 is replaced
    // by the file's instead of being refused.
    BoletoBanese l;
    l.boleto.SetLeCedenteRetorno(true);
    l.boleto.Cedente().SetConta(QStringLiteral("999"));
    l.lerRetorno(LerDadosTeste("banese/retorno400.ret"));
    EXPECT_EQ(l.boleto.Cedente().Nome(), QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    // The number is compared without punctuation or leading zeros, so the width to which the file
    // pads the account does not matter here.
    EXPECT_EQ(OnlyNumber(l.boleto.Cedente().Conta()).toLongLong(), 12345);
}

TEST(BaneseRetorno240, LeTitulos)
{
    BoletoBanese b(c240);
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    b.lerRetorno(LerDadosTeste("banese/retorno240.ret"));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 3); // the U line before the first T is skipped
    EXPECT_EQ(b.boleto.NumeroArquivo(), 17);
    EXPECT_EQ(b.boleto.DataArquivo(), Dia(2025, 3, 5));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), Dia(2025, 3, 7));
    const TDARoTitulo& pago = lista[0];
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo(), toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000123"));
    // The seu número is trimmed here, but the document number on the next line keeps its blanks up
    // to the field's width.
    EXPECT_EQ(pago.SeuNumero(), QStringLiteral("PED0001"));
    EXPECT_EQ(pago.NumeroDocumento(), QStringLiteral("PED0001    "));
    EXPECT_EQ(pago.Sacado().NomeSacado(), QStringLiteral("MERCADO BOA VISTA LTDA                  "));
    EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
    EXPECT_EQ(pago.CodigoLiquidacao(), QStringLiteral("03"));
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao(), QString::fromUtf8("Agências CAIXA"));
    EXPECT_EQ(pago.Liquidacao().FormaPagto(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(pago.Liquidacao().Banco(), 104);
    EXPECT_EQ(pago.Liquidacao().Agencia(), QStringLiteral("00123"));
    EXPECT_EQ(pago.ValorMoraJuros(), Reais("0,15"));
    // Paid is 150,00 plus 0,15 of interest. Received is 2,50 lower, 147,65, the same net amount as
    // in the CNAB 400 file.
    EXPECT_EQ(pago.ValorPago(), Reais("150,15"));
    EXPECT_EQ(pago.ValorRecebido(), Reais("147,65"));
    EXPECT_EQ(pago.DataOcorrencia(), Dia(2025, 3, 6));
    // The occurrence on the 6th and the credit on the 7th are separate dates; mixing them up would
    // shift the cash entry by a day.
    EXPECT_EQ(pago.DataCredito(), Dia(2025, 3, 7));

    const TDARoTitulo& confirmado = lista[1];
    EXPECT_EQ(confirmado.OcorrenciaOriginal().Tipo(), toRetornoRegistroConfirmado);
    // A seu número of zeros takes the our-number.
    EXPECT_EQ(confirmado.SeuNumero(), QStringLiteral("000000124"));
    EXPECT_EQ(confirmado.NumeroDocumento(), QStringLiteral("000000124"));
    // 47 is the number of Banese itself, the one that opens the barcode as 047.
    EXPECT_EQ(confirmado.Liquidacao().Banco(), 47);
    // Unlike the CNAB 400 list, a reason without a text still gets an entry, an empty one, so
    // reasons and descriptions stay in step here: "5" goes with the empty string and "08" with its
    // text.
    EXPECT_EQ(confirmado.MotivoRejeicaoComando(), (QStringList{QStringLiteral("5"), QStringLiteral("08")}));
    EXPECT_EQ(confirmado.DescricaoMotivoRejeicaoComando(),
              (QStringList{QString(), QStringLiteral("NOSSO NUMERO INVALIDO")}));
    EXPECT_EQ(lista[2].OcorrenciaOriginal().Tipo(), toRetornoOutrasOcorrencias);
    // A title without a due date keeps the empty date. The Banestes reader takes the file's date
    // in that case.
    EXPECT_EQ(lista[2].Vencimento(), DateDays());
}

TEST(BaneseRetorno240, OutroBancoEReasonsNaoNumericas)
{
    BoletoBanese b(c240);
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    QStringList linhas = LinhasDoArquivo(QStringLiteral("banese/retorno240.ret"));
    QStringList outro = linhas;
    outro[0].replace(0, 3, QStringLiteral("001"));
    EXPECT_EQ(MensagemDoErro([&] { b.banese().LerRetorno240(outro); }),
              QString::fromUtf8("retorno.retnão é um arquivo de retorno do Banese"));
    // Element 6 is the seventh line, and the message counts from one. Only its start is compared,
    // because the rest of the text is not this test's concern.
    linhas[6].replace(28, 2, QStringLiteral("XX"));
    const QString erro = MensagemDoErro([&] { b.banese().LerRetorno240(linhas); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 7,"))) << qPrintable(erro);
    // A read that fails part of the way is not rolled back: two titles stay in the list. Callers
    // must go by the exception, not by whether the list is empty.
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 2);
}

// A read leaves the widths as they were; the same strategy then writes a
// remittance and a barcode.
TEST(BaneseRetorno240, RemessaEBarrasDepoisDaLeitura)
{
    BoletoBanese b(c240);
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    b.lerRetorno(LerDadosTeste("banese/retorno240.ret"));
    EXPECT_EQ(b.banese().TamanhoMaximoNossoNum(), 9);
    // The titles just read would otherwise go out in the remittance as well. The seven lines
    // expected below are what a single title gives.
    b.boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = b.titulo("123", "PED1", Dia(2025, 3, 10), "150,00");
    // Its parts are 047 and 9 for bank and currency, the check digit 9, the due factor 1016, the
    // value 0000015000 and the bank's own 25 digits. A width left changed by the read would move
    // those last digits.
    EXPECT_EQ(b.banese().MontarCodigoBarras(t), QStringLiteral("04799101600000150001200012345600000123004735"));
    EXPECT_EQ(b.remessa().size(), 7);
}

namespace orlavo::teste {
namespace {

// Fault mended: the remittance writes the nosso número zero-padded, and a
// return echoing it at 42-56 as 15 digits is read as the bank's 9 digits;
// a number that is longer without its zeros still raises.
TEST(BaneseRetorno240, CorrigidoNossoNumeroDe15DigitosComZerosLido)
{
    QStringList linhas = LinhasDoArquivo(QStringLiteral("banese/retorno240.ret"));
    // Index 41 is position 42. Twelve zeros and 123 are stripped to 123 and padded again to
    // 000000123.
    linhas[3].replace(41, 15, QStringLiteral("000000000000123"));
    BoletoBanese b(c240);
    b.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    b.lerRetorno(WriteCp1252Lines(linhas));
    ASSERT_EQ(b.boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].NossoNumero(), QStringLiteral("000000123"));
    // Shortening the number must also leave no entry in DanosRetorno.
    EXPECT_TRUE(b.boleto.DanosRetorno().empty());

    // Without its five zeros this is 1234567890, ten digits against a maximum of nine, so there is
    // no way to shorten it without losing a digit.
    linhas[3].replace(41, 15, QStringLiteral("000001234567890"));
    // A fresh component is used because the first one already holds the three titles of the good
    // read.
    BoletoBanese longo(c240);
    longo.boleto.Cedente().SetCodigoCedente(QStringLiteral("123456"));
    EXPECT_EQ(MensagemDoErro([&] { longo.lerRetorno(WriteCp1252Lines(linhas)); }),
              QString::fromUtf8("Tamanho Máximo do Nosso Número é: 9"));
}

} // namespace
} // namespace orlavo::teste
