// Bradesco CNAB 240 detail: segments P and Q of every title and segment R
// when the title has a second or third discount or a fine. The file and
// batch headers and trailers are the generic ones; the batch counter
// QtdRegsLote numbers the segments and the generic trailer resets it.
#include "slips/banks/DARoBancoBradesco.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

// Placed between segments, not after the last one, so the returned text has no trailing break: P,
// break, Q, and, when there is an R, another break and R.
const QString kCRLF = QStringLiteral("\r\n");

// A date of segment R: written when its discount applies and it is set.
QString DataDescontoR(TDARoTipoDesconto tipo, DateDays data)
{
    // Both tests are needed: a date left over on a title whose discount type is "none" must not
    // reach the record, and a discount without a date falls to the zeros below.
    if (tipo != tdNaoConcederDesconto && !data.isNull())
        return DataRegistro(data, true);
    // Eight zeros keep the full width of the date fields at 19-26 and 43-50.
    return QString(8, u'0');
}

// Mirrors the date rule for the amount. With the type set to "none" a stored 10.00 is written as
// zero, and a negative amount under a real type becomes zero too.
Currency ValorDescontoR(TDARoTipoDesconto tipo, Currency valor)
{
    return tipo != tdNaoConcederDesconto && valor > Currency() ? valor : Currency();
}

} // namespace

// Asks the strategy for the codes first, then builds P, Q and possibly R as separate 240-column
// records and joins them into one string. Besides returning the text it advances fpQtdRegsLote by
// the number of segments written, so each call must match segments that really go into the batch.
QString TDARoBancoBradesco::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    const QString caracTitulo = DefineCaracTitulo(ATitulo);
    const QString digito = CalcularDigitoVerificador(ATitulo);
    const QString tipoDiasProtesto = DefineTipoDiasProtesto(ATitulo);
    // One movement command serves the whole title: inicio repeats it at 16-17 of every segment.
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const QString aceite = DefineAceite(ATitulo);
    const QString especie = DefineEspecieDoc(ATitulo);
    const QString emissao = DefineResponsabilidadeEmissao();
    const QString codigoMora = DefineCodigoMoraJuros(ATitulo);
    const QString dataMora = DefineDataMoraJuros(ATitulo, QStringLiteral("ddmmyyyy"));
    const QString codigoDesconto = DefineCodigoDesconto(ATitulo);
    const QString dataDesconto = DefineDataDesconto(ATitulo, QStringLiteral("ddmmyyyy"));
    const QString codigoMulta = DefineCodigoMulta(ATitulo);
    const QString dataMulta = DefineDataMulta(ATitulo, QStringLiteral("ddmmyyyy"));

    // The batch counter moves only once every segment of the title is built,
    // so a refused title leaves the numbering of the batch as it was.
    int lote = fpQtdRegsLote;
    // Writes the 17 columns shared by the segments. It captures the counter by reference, so it
    // must run once per segment and in output order: with fpQtdRegsLote at 4, P gets 5, Q gets 6
    // and R gets 7.
    const auto inicio = [&](Registro& r, QChar segmento) {
        lote += 1;
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, lote, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando, QStringLiteral("Código de movimento"));
    };

    // Positions are one-based and inclusive, and the chains below cover 18 to 240 without a gap.
    // Moving one field means moving its neighbours as well.
    Registro p(240);
    inicio(p, u'P');
    // Interest and discount are floored at zero with std::max before they are written. The
    // emission code fills both 61 and 62, and 196-220 falls back to the document number when the
    // title has no SeuNumero.
    p.codigo(18, 22, OnlyNumber(ced.Agencia()))
        .alfa(23, 23, DefineDigitoAgencia())
        .codigo(24, 35, ced.Conta())
        .alfa(36, 36, DefineDigitoConta())
        .brancos(37, 37)
        .codigo(38, 40, ATitulo.Carteira())
        .zeros(41, 45)
        .codigo(46, 56, ATitulo.NossoNumero())
        .campo(57, 57, digito, QStringLiteral("Dígito do nosso número"))
        .campo(58, 58, caracTitulo, QStringLiteral("Característica do título"))
        .campo(59, 60, QStringLiteral("11"))
        .campo(61, 61, emissao, QStringLiteral("Responsável pela emissão"))
        .campo(62, 62, emissao, QStringLiteral("Responsável pela distribuição"))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, DataRegistro(ATitulo.Vencimento(), true), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 105)
        .campo(106, 106, QStringLiteral("0"))
        .alfa(107, 108, especie)
        .campo(109, 109, aceite, QStringLiteral("Aceite"))
        .campo(110, 117, DataRegistro(ATitulo.DataDocumento(), true), QStringLiteral("Data do documento"))
        .campo(118, 118, codigoMora, QStringLiteral("Código de juros de mora"))
        .campo(119, 126, dataMora, QStringLiteral("Data de juros de mora"))
        .valor(127, 141, std::max(ATitulo.ValorMoraJuros(), Currency()), QStringLiteral("Juros de mora"))
        .campo(142, 142, codigoDesconto, QStringLiteral("Código do desconto"))
        .campo(143, 150, dataDesconto, QStringLiteral("Data do desconto"))
        .valor(151, 165, std::max(ATitulo.ValorDesconto(), Currency()), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero());
    // Protest needs both a date and at least one day. A title with 5 days but no protest date is
    // written as "3" with 00 days.
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() >= 1)
        p.campo(221, 221, tipoDiasProtesto, QStringLiteral("Código de protesto"))
            .num(222, 223, ATitulo.DiasDeProtesto(), QStringLiteral("Dias de protesto"));
    else
        p.campo(221, 221, QStringLiteral("3")).zeros(222, 223);
    // The term is counted from the due date, not from today: due on 10 March with a write-off date
    // of 9 April gives 030. The strict comparison keeps the count at 1 or more; a write-off on the
    // due date itself gives "2" and 000.
    if (!ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > ATitulo.Vencimento())
        p.campo(224, 224, QStringLiteral("1"))
            .num(225, 227, DaysBetween(ATitulo.Vencimento(), ATitulo.DataBaixa()), QStringLiteral("Dias para baixa"));
    else
        p.campo(224, 224, QStringLiteral("2")).zeros(225, 227);
    p.campo(228, 229, QStringLiteral("09")).zeros(230, 239).brancos(240, 240);
    // P opens the result without a break; Q and R put the break in front of themselves.
    QString resultado = p.fechar();

    Registro q(240);
    inicio(q, u'Q');
    // Bradesco's address field carries the district after the complement.
    EscreverPagadorSegmentoQ(q, sac, EnderecoSegmentoQ(sac) + u' ' + sac.Bairro());
    // The guarantor kind is always "0"; its document goes at 155-169,
    // filled on the right with "0".
    q.campo(154, 154, QStringLiteral("0"))
        .campo(155, 169, PadRight(OnlyAlphaNum(aval.CNPJCPF()), 15, u'0'))
        .alfa(170, 209, aval.NomeAvalista());
    // Completes Q up to column 240 after the guarantor's name.
    q.zeros(210, 212).brancos(213, 240);
    resultado += kCRLF + q.fechar();

    // Decided once because it both opens segment R and selects the amount at 75-89.
    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    // The first discount travels in P, so it does not call for an R. A title with just that
    // discount and no fine yields two segments.
    if (ATitulo.TipoDesconto2() != tdNaoConcederDesconto || ATitulo.TipoDesconto3() != tdNaoConcederDesconto ||
        temMulta) {
        Registro r(240);
        inicio(r, u'R');
        // R may exist for one reason alone, so each part must be valid when empty: with a fine and
        // no further discounts, both discount dates and amounts are zeros while 66-89 carry the
        // fine.
        r.campo(18, 18, TipoDescontoToString(ATitulo.TipoDesconto2()), QStringLiteral("Tipo do desconto 2"))
            .campo(19, 26, DataDescontoR(ATitulo.TipoDesconto2(), ATitulo.DataDesconto2()))
            .valor(27, 41, ValorDescontoR(ATitulo.TipoDesconto2(), ATitulo.ValorDesconto2()),
                   QStringLiteral("Valor do desconto 2"))
            .campo(42, 42, TipoDescontoToString(ATitulo.TipoDesconto3()), QStringLiteral("Tipo do desconto 3"))
            .campo(43, 50, DataDescontoR(ATitulo.TipoDesconto3(), ATitulo.DataDesconto3()))
            .valor(51, 65, ValorDescontoR(ATitulo.TipoDesconto3(), ATitulo.ValorDesconto3()),
                   QStringLiteral("Valor do desconto 3"))
            .campo(66, 66, codigoMulta, QStringLiteral("Código da multa"))
            .campo(67, 74, dataMulta, QStringLiteral("Data da multa"))
            .valor(75, 89, temMulta ? ATitulo.PercentualMulta() : Currency(), QStringLiteral("Multa"))
            .brancos(90, 127)
            .zeros(128, 135)
            .brancos(136, 199)
            .zeros(200, 215)
            .brancos(216, 216)
            .zeros(217, 228)
            .brancos(229, 230)
            .campo(231, 231, QStringLiteral("3"))
            .brancos(232, 240);
        resultado += kCRLF + r.fechar();
    }
    // The total is assigned rather than added, since lote started from the member: a title with
    // three segments takes it from 4 to 7. Doing this earlier would leave a hole in the numbering
    // if building a later segment failed.
    fpQtdRegsLote = lote;
    return resultado;
}

} // namespace orlavo
