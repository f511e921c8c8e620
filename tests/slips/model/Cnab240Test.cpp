// Generic CNAB 240 records and return reader of the strategy base, exercised
// through the plain base strategy (bank 000).
#include "Retorno240Teste.h"
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace orlavo;
using namespace orlavo::teste240;

namespace {


// Fault mended: the base writes no segment for a title, so its remittance is
// refused; its headers and trailers are checked through their own
// operations, for a list of the header text and two empty title texts.
TEST(Cnab240, BaseEscreveCabecalhosLinhasVaziasETrailers_CorrigidoRemessaRecusada)
{
    Boleto240 b;
    b.boleto.CriarTituloNaLista();
    b.boleto.CriarTituloNaLista();
    EXPECT_THROW(b.remessa(12), EDARoBoleto);
    TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    QStringList textos{banco.GerarRegistroHeader240(12), QString(), QString()};
    const QString trailers = banco.GerarRegistroTrailler240(textos);
    // The header text is one entry holding two lines, so joining and splitting turns three entries
    // into four lines; the trailer text adds two more, which makes the six expected below.
    const QStringList l = textos.join(QStringLiteral("\r\n")).split(QStringLiteral("\r\n")) +
                          trailers.split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].size(), 240);
    EXPECT_EQ(l[1].size(), 240);
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "");
    // File header.
    EXPECT_EQ(Pos(l[0], 1, 18), "00000000" + QString(9, u' ') + "2");
    EXPECT_EQ(Pos(l[0], 19, 32), "11222333000181");
    EXPECT_EQ(Pos(l[0], 33, 52), "00000000000000004455");
    // Five agency digits and check digit 1, then twelve account digits, check digit 7 and a blank
    // at position 72: 6 + 14 = 20 characters.
    EXPECT_EQ(Pos(l[0], 53, 72), "000571" + QString("0000000123457 "));
    EXPECT_EQ(Pos(l[0], 143, 143), "1");
    // Remittance number 12 in six digits, followed by eight zeros.
    EXPECT_EQ(Pos(l[0], 158, 171), "00001200000000");
    EXPECT_EQ(Pos(l[0], 172, 240), QString(20, u' ') + PadRight("REMESSA-PRODUCAO", 20) + QString(29, u' '));
    // Batch header: the agency as stored and a 15-character validated CNPJ.
    EXPECT_EQ(Pos(l[1], 1, 18), "00000011R01  000 2");
    EXPECT_EQ(Pos(l[1], 19, 33), "011222333000181");
    EXPECT_EQ(Pos(l[1], 184, 207), "00000012" + FormatDateDays(DateDays::today(), "ddmmyyyy") + "00000000");
    // Trailers: three segments per title were assumed.
    EXPECT_EQ(Pos(l[4], 1, 8), "00000015");
    // Two titles at three segments each plus the batch header and trailer give 2 x 3 + 2 = 8. The
    // totals after it are zero because no bank counter was set.
    EXPECT_EQ(Pos(l[4], 18, 46), "000008" + QString(23, u'0'));
    // One batch, and ten records: the eight of the batch plus the file header and file trailer.
    EXPECT_EQ(Pos(l[5], 1, 35), "00099999" + QString(9, u' ') + "000001000010000000");
}

TEST(Cnab240, DigitoDaAgenciaContaVemDoDigitoDaConta)
{
    Boleto240 b;
    // A two-character account digit is split: 1 goes to position 71 and 2 to position 72, which is
    // blank when the digit has one character.
    b.boleto.Cedente().SetContaDigito("12");
    const QString header = b.banco().GerarRegistroHeader240(1);
    EXPECT_EQ(b.boleto.Cedente().DigitoVerificadorAgenciaConta(), "2");
    EXPECT_EQ(Pos(header, 59, 72), "000000012345" + QString("12"));
}

TEST(Cnab240, ContadoresDoBancoPrevalecemEDepoisZeram)
{
    Boleto240 b;
    TDARoBancoClass& banco = b.banco();
    // The trailer adds the batch header and itself to this count, so 5 is written as 7. Counting
    // from the list of two titles would have given 8.
    banco.SetQtdRegsLote(5);
    banco.SetQtdRegsCobranca(2);
    banco.SetVlrRegsCobranca(Currency::parseOr0("10,50"));
    QStringList lista{"h", "t1", "t2"};
    const QString trailer = banco.GerarRegistroTrailler240(lista);
    EXPECT_EQ(Pos(trailer, 18, 46), "000007000002" + QString("00000000000001050"));
    // Writing the trailer resets the counters, so a second remittance from the same strategy does
    // not inherit these totals.
    EXPECT_EQ(banco.QtdRegsLote(), 0);
    EXPECT_EQ(banco.QtdRegsCobranca(), 0);
    EXPECT_EQ(banco.VlrRegsCobranca(), Currency());
}

TEST(Cnab240, RetornoDeSegmentosTEU)
{
    Boleto240 b;
    // A U before any T is ignored.
    Linha uSolto = Boleto240::segmento(1, u'U', "06");
    // Its 99,99 must not reach any title, since no T has opened one yet.
    uSolto.em(18, "000000000009999");
    Linha t = Boleto240::segmento(2, u'T', "06");
    // The document number has sixteen characters, but the date written at 74 covers the last one.
    // The order of these calls matters: the field at 59 to 73 reads back with fifteen.
    t.em(46, "0000000123").em(58, "2").em(59, "DOC0000000000001").em(74, "10032025").em(82, "000000000012345");
    t.em(106, "SEU-1").em(199, "000000000000250").em(214, "  00AB03  ");
    Linha u = Boleto240::segmento(3, u'U', "06");
    // The string at 138 holds two dates side by side: the occurrence at 138 and the credit at 146.
    u.em(18, "000000000000150").em(78, "000000000012000").em(138, "1703202518032025");
    // A segment Y after the U has no rule here and is skipped.
    Linha y = Boleto240::segmento(4, u'Y', "06");
    // These values differ from those of the U, so the interest and date checks below would fail if
    // the Y were read like one.
    y.em(18, "000000000099999").em(138, "0101203001012030");
    // A T opens a title even when no U follows it, and a due date of zeros stays unset.
    Linha semData = Boleto240::segmento(5, u'T', "02");
    semData.em(74, "00000000");
    b.ler({b.header(), uSolto.texto, t.texto, u.texto, y.texto, semData.texto, kTrailer});

    EXPECT_EQ(b.boleto.DataArquivo(), DateDays::fromYmd(2025, 3, 15));
    EXPECT_EQ(b.boleto.NumeroArquivo(), 77);
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 2);
    const TDARoTitulo& titulo = lista[0];
    EXPECT_EQ(titulo.NossoNumero(), "0000000123");
    EXPECT_EQ(titulo.CaracTitulo(), tcVinculada);
    EXPECT_EQ(titulo.NumeroDocumento(), "DOC000000000000");
    EXPECT_EQ(titulo.Vencimento(), DateDays::fromYmd(2025, 3, 10));
    EXPECT_EQ(titulo.ValorDocumento(), Currency::parseOr0("123,45"));
    EXPECT_EQ(titulo.SeuNumero().trimmed(), "SEU-1");
    EXPECT_EQ(titulo.ValorDespesaCobranca(), Currency::parseOr0("2,50"));
    // The ten characters split into blank, 00, AB, 03 and blank. This reader drops both the blanks
    // and 00, while LerMotivosSegmentoT keeps 00.
    EXPECT_EQ(titulo.MotivoRejeicaoComando(), (QStringList{"AB", "03"}));
    EXPECT_EQ(titulo.DescricaoMotivoRejeicaoComando().size(), 2);
    EXPECT_EQ(titulo.ValorMoraJuros(), Currency::parseOr0("1,50"));
    EXPECT_EQ(titulo.ValorRecebido(), Currency::parseOr0("120"));
    EXPECT_EQ(titulo.DataOcorrencia(), DateDays::fromYmd(2025, 3, 17));
    EXPECT_EQ(titulo.DataCredito(), DateDays::fromYmd(2025, 3, 18));
    EXPECT_EQ(lista[1].Vencimento(), DateDays());
    EXPECT_EQ(lista[1].CaracTitulo(), tcSimples);
}

TEST(Cnab240, RetornoDeOutroCedente)
{
    Boleto240 b;
    QString header = b.header();
    // Index 18 is position 19, so this overwrites the fourteen digits of the company number.
    header.replace(18, 14, "11444777000161");
    EXPECT_THROW(b.ler({header, kTrailer}), EDARoBoleto);

    // With this on, the same header is no longer refused; its data replace those of the assignor.
    b.boleto.SetLeCedenteRetorno(true);
    b.ler({header, kTrailer});
    EXPECT_EQ(OnlyNumber(b.boleto.Cedente().CNPJCPF()), "11444777000161");
    EXPECT_EQ(b.boleto.Cedente().Convenio(), "4455");
    EXPECT_EQ(b.boleto.Cedente().Nome(), "TOVALDINE ALIMENTOS");
}

} // namespace
