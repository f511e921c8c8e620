// Banco do Brasil CNAB 240 remittance: file and batch headers, segments P, Q,
// R and (for titles the bank sends by e-mail) S, batch and file trailers.
#include "slips/banks/DARoBancoBrasil.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

// Joins the records of one text. The trailer code also searches for it to find where the batch
// trailer ends.
const QString kCRLF = QStringLiteral("\r\n");

// The file's layout version and the batch version that goes with it.
struct Versoes {
    // The two numbers are kept as a pair so that one lookup yields both and the headers cannot
    // disagree.
    int arquivo;
    int lote;
};

// Matches the file version exactly: 84 gives batch version 43. A number outside the table, such as
// 50, falls back to the first pair, 30 and 20, so the order of the table matters for its first
// entry.
Versoes VersoesDoLeiaute(int versaoArquivo)
{
    static constexpr Versoes kVersoes[] = {{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43}, {87, 45}};
    for (const Versoes& v : kVersoes)
        if (v.arquivo == versaoArquivo)
            return v;
    return kVersoes[0];
}

// The agency and account block shared by both headers (positions 53-71 of the
// file header, 54-72 of the batch header).
QString BlocoAgenciaConta(const TDARoCedente& ced)
{
    // Widths are 5 + 1 + 12 + 1 = 19, the size of positions 53-71. Agency "1234" becomes "01234".
    // Punctuation is stripped from both numbers but not from the check digits, and an empty digit
    // becomes "0".
    return PadLeft(OnlyNumber(ced.Agencia()), 5, u'0') + PadRight(ced.AgenciaDigito(), 1, u'0') +
           PadLeft(OnlyNumber(ced.Conta()), 12, u'0') + PadRight(ced.ContaDigito(), 1, u'0');
}

// Gives eight characters in either case, so the caller can put the result in a date field without
// testing the date again.
QString DataOuZeros(bool aplica, DateDays data)
{
    return aplica ? FormatDateDays(data, QStringLiteral("ddmmyyyy")) : QStringLiteral("00000000");
}

// The e-mail flag changes the code only when the bank issues or reissues the slip. A value outside
// the listed ones is treated like client emission, "22".
QString CodigoEmissao(TDARoResponEmissao respon, bool porEmail)
{
    switch (respon) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return porEmail ? QStringLiteral("13") : QStringLiteral("11");
    case tbBancoReemite: return porEmail ? QStringLiteral("43") : QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default: return QStringLiteral("22");
    }
}

// Maps the title's characteristic to a digit, then keeps that digit only where the carteira
// accepts it. Carteira 17 with tcVinculada keeps "2", but 17 with the default "1" is sent as "7";
// carteiras 31 and 51 keep whatever was mapped.
QString CodigoCarteira(TDARoCaracTitulo carac, int64_t carteira)
{
    QString codigo;
    switch (carac) {
    case tcVinculada: codigo = QStringLiteral("2"); break;
    case tcCaucionada: codigo = QStringLiteral("3"); break;
    case tcDescontada: codigo = QStringLiteral("4"); break;
    case tcVendor: codigo = QStringLiteral("5"); break;
    case tcDiretaEspecial: codigo = QStringLiteral("7"); break;
    default: codigo = QStringLiteral("1"); break;
    }
    const bool mantem = ((carteira == 11 || carteira == 12) && codigo == u"1") ||
                        ((carteira == 11 || carteira == 17) && (codigo == u"2" || codigo == u"3" || codigo == u"4")) ||
                        carteira == 31 || carteira == 51;
    return mantem ? codigo : QStringLiteral("7");
}

// A money field that is zeros unless the amount is above 0.
void ValorOuZeros(Registro& r, int de, int ate, Currency v, const QString& nome)
{
    // Currency() is zero, so a negative amount also ends up as zeros.
    if (v > Currency())
        r.valor(de, ate, v, nome);
    else
        r.zeros(de, ate);
}

// The carteira of the headers: the first title's, empty without titles.
QString CarteiraHeader240(const TDARoBoleto& boleto)
{
    return boleto.ListadeBoletos().IsEmpty() ? QString() : boleto.ListadeBoletos()[0].Carteira();
}

} // namespace

QString TDARoBancoBrasil::GerarRegistroHeader240(int NumeroRemessa)
{
    // Must happen before the first title: the segments take their numbers from this counter by
    // adding one, so the first segment of the batch becomes 1.
    fSequencia240 = 0;
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TDARoBancoBrasil::InscricaoHeader240()
{
    return Cedente().TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// Letters are kept along with digits, so an alphanumeric CNPJ is not damaged; only punctuation
// goes. The flag is ignored because both headers carry the same document.
QString TDARoBancoBrasil::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// "TS" in the batch header marks a homologation remittance.
void TDARoBancoBrasil::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    const TDARoBoleto& boleto = DARoBoleto();
    // The batch header holds the same block one column further right, so each position is shifted
    // by d: the block covers 33-72 in the file header and 34-73 in the batch header.
    const int d = lote ? 1 : 0;
    registro.codigo(33 + d, 41 + d, ced.Convenio())
        .campo(42 + d, 45 + d, QStringLiteral("0014"))
        .alfa(46 + d, 47 + d, CarteiraHeader240(boleto))
        .codigo(48 + d, 50 + d, ced.Modalidade().trimmed())
        .alfa(51 + d, 52 + d, lote && boleto.Homologacao() ? QStringLiteral("TS") : QString())
        .campo(53 + d, 71 + d, BlocoAgenciaConta(ced))
        .brancos(72 + d, 72 + d);
}

// Reports the version found in the table rather than the configured number, so an unknown setting
// is written as 30 in the file header and 20 in the batch header.
int TDARoBancoBrasil::VersaoHeader240(bool lote)
{
    const Versoes versoes = VersoesDoLeiaute(fpLayoutVersaoArquivo);
    return lote ? versoes.lote : versoes.arquivo;
}

// Layout version 30 ends the file header with "CSP" and "000".
void TDARoBancoBrasil::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote) {
        TDARoBancoClass::FinalHeader240(registro, lote);
        return;
    }
    // Compares the resolved version, so a setting that fell back to 30 gets the same ending as an
    // explicit 30.
    const bool versao30 = VersaoHeader240(false) == 30;
    registro.zeros(167, 171)
        .brancos(172, 191)
        .zeros(192, 211)
        .brancos(212, 222)
        .alfa(223, 225, versao30 ? QStringLiteral("CSP") : QString())
        .alfa(226, 228, versao30 ? QStringLiteral("000") : QString())
        .brancos(229, 240);
}

// "TS" marks a homologation remittance.
// Accents go first, so that "João" is written "JOAO".
QString TDARoBancoBrasil::NomeCedenteHeader240(bool lote)
{
    // Only the file header gets the name in plain capitals; the batch header takes it as
    // registered.
    return lote ? Cedente().Nome() : UpperAZ(PlainText(Cedente().Nome()));
}

QString TDARoBancoBrasil::NomeBancoHeader240() { return UpperAZ(fpNome); }
// Layout version 30 ends with "CSP" and "000".
QString TDARoBancoBrasil::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    // Goes into positions 16-17 of each segment of this title and also decides whether write-off
    // days are sent.
    const QString comando = BrasilTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    const int64_t carteira = StrToInt64Def(ATitulo.Carteira(), 0);
    const bool porEmail = ATitulo.CarteiraEnvio() == tceBancoEmail;

    // Nosso número: zeros when the bank numbers the title.
    QString nossoNumero;
    const bool carteiraDoBanco = carteira == 11 || carteira == 12 || carteira == 15 || carteira == 17 ||
                                 carteira == 31 || carteira == 51;
    // Zeros need all three conditions. A number already present is kept even if the bank issues
    // the slip; an empty or non-numeric one reads as 0 and counts as absent.
    if (carteiraDoBanco && ced.ResponEmissao() != tbCliEmite && StrToInt64Def(ATitulo.NossoNumero(), 0) == 0) {
        nossoNumero = QString(20, u'0');
    } else {
        const auto l = ced.Convenio().size();
        const int largura = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
        nossoNumero = ComporNossoNumero(ATitulo);
        // The check digit is left off for a 7-digit convênio, and for a 6-digit one using
        // 17-position numbers. A 6-digit convênio with any other width gets the digit appended.
        if (!(l == 7 || (l == 6 && largura == 17)))
            nossoNumero += CalcularDigitoVerificador(ATitulo);
        if (nossoNumero.size() > 20)
            throw Exception(QStringLiteral("Nosso Número \"%1\" não cabe em 20 posições").arg(nossoNumero));
    }

    // The species is written back as its code.
    ATitulo.SetEspecieDoc(BrasilTabelas::EspecieDoc240(ATitulo.EspecieDoc()));

    // Interest.
    if (ATitulo.CodigoMora().isEmpty())
        ATitulo.SetCodigoMora(ATitulo.ValorMoraJuros() > Currency() ? QStringLiteral("1") : QStringLiteral("3"));
    // Position 118 holds one character. A code set on the title wins over the amount; otherwise
    // the lines above have just stored "1" for interest or "3" for none.
    const QString codigoMora = ATitulo.CodigoMora().trimmed().left(1);

    // Discounts: the code of the first serves all three.
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();
    // With an amount and a date the code is "2" for a percentage and "1" for the rest; an amount
    // without a date gives "3", and no amount gives "0".
    QString codigoDesconto;
    if (temDesconto && ATitulo.DataDesconto() > DateDays())
        codigoDesconto = ATitulo.TipoDesconto() == tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                                 : QStringLiteral("1");
    else
        codigoDesconto = temDesconto ? QStringLiteral("3") : QStringLiteral("0");
    const bool comDataDesconto = temDesconto && ATitulo.DataDesconto() > DateDays();

    // Protest or negativation.
    QString protesto;
    // An explicit choice on the title comes first. Only without one does the kind of protest days,
    // working or calendar, pick between "2" and "1".
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case cnNegativar: protesto = QStringLiteral("8"); break;
    default: protesto = ATitulo.TipoDiasProtesto() == diUteis ? QStringLiteral("2") : QStringLiteral("1"); break;
    }
    // Negativation has its own day count. Without positive days the request is dropped: code "8"
    // with 0 days is sent as "3" and "00".
    const int dias = protesto == u"8" ? ATitulo.DiasDeNegativacao() : protesto == u"3" ? 0 : ATitulo.DiasDeProtesto();
    const bool protesta = protesto != u"3" && dias > 0;

    // Write-off days.
    QString diasBaixa(3, u' ');
    // Other commands leave the field blank. The later of the two dates counts: due on the 10th
    // with a limit on the 25th of the same month gives "015", and a limit on or before the due
    // date gives "000".
    if (comando == u"01" || comando == u"39") {
        const DateDays limite = std::max(ATitulo.DataBaixa(), ATitulo.DataLimitePagto());
        diasBaixa = limite > ATitulo.Vencimento() ? IntToStrZero(DaysBetween(ATitulo.Vencimento(), limite), 3)
                                                  : QStringLiteral("000");
    }

    // Starts a segment and uses up one sequence number, so call it once per record and in output
    // order. If the first title has an S, its segments are 1 to 4 and the next title's P is 5.
    const auto inicio = [&](Registro& r, QChar segmento) {
        ++fSequencia240;
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, fSequencia240, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };

    Registro p(240);
    inicio(p, u'P');
    p.codigo(18, 22, ced.Agencia())
        .campo(23, 23, PadRight(ced.AgenciaDigito(), 1, u'0'))
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, PadRight(ced.ContaDigito(), 1, u'0'))
        .brancos(37, 37)
        .alfa(38, 57, nossoNumero)
        .campo(58, 58, CodigoCarteira(ATitulo.CaracTitulo(), carteira))
        .campo(59, 59, QStringLiteral("1"))
        .campo(60, 60, DefineTipoDocumento())
        .campo(61, 62, CodigoEmissao(ced.ResponEmissao(), porEmail))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, ATitulo.Vencimento(), QStringLiteral("ddmmyyyy"), QStringLiteral("Vencimento"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(101, 106, QStringLiteral("00000 "))
        .alfa(107, 108, ATitulo.EspecieDoc())
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"), QStringLiteral("Data do documento"))
        .alfa(118, 118, codigoMora)
        .campo(119, 126, DataOuZeros(ATitulo.ValorMoraJuros() > Currency() && ATitulo.DataMoraJuros() > DateDays(),
                                     ATitulo.DataMoraJuros()));
    ValorOuZeros(p, 127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    p.campo(142, 142, codigoDesconto).campo(143, 150, DataOuZeros(comDataDesconto, ATitulo.DataDesconto()));
    ValorOuZeros(p, 151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, protesta ? protesto : QStringLiteral("3"))
        .campo(222, 223, protesta ? PadLeft(QString::number(dias), 2, u'0') : QStringLiteral("00"))
        .campo(224, 224, QStringLiteral("0"))
        .campo(225, 227, diasBaixa)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    Registro q(240);
    inicio(q, u'Q');
    EscreverPagadorSegmentoQ(q, sac, EnderecoSegmentoQ(sac));
    // The company test comes first, so an empty document leads to "0" only for a guarantor not
    // registered as a company.
    EscreverAvalistaSegmentoQ(q,
                              aval.Pessoa() == pJuridica ? QStringLiteral("2")
                              : aval.CNPJCPF().isEmpty() ? QStringLiteral("0")
                                                         : QStringLiteral("1"),
                              aval);
    q.zeros(210, 212).brancos(213, 240);

    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    Registro r(240);
    inicio(r, u'R');
    // A later discount's date is sent only if it falls strictly after the previous one; equal
    // dates give zeros. The amount field is judged by the amount alone.
    r.campo(18, 18, codigoDesconto)
        .campo(19, 26, DataOuZeros(ATitulo.ValorDesconto2() > Currency() && ATitulo.DataDesconto2() > ATitulo.DataDesconto(),
                                   ATitulo.DataDesconto2()));
    ValorOuZeros(r, 27, 41, ATitulo.ValorDesconto2(), QStringLiteral("Desconto 2"));
    r.campo(42, 42, codigoDesconto)
        .campo(43, 50, DataOuZeros(ATitulo.ValorDesconto3() > Currency() && ATitulo.DataDesconto3() > ATitulo.DataDesconto2(),
                                   ATitulo.DataDesconto3()));
    ValorOuZeros(r, 51, 65, ATitulo.ValorDesconto3(), QStringLiteral("Desconto 3"));
    // PercentualMulta holds either a percentage or a fixed amount, and this code tells the bank
    // which: "1" fixed, "2" percentage, "0" no fine.
    r.campo(66, 66, !temMulta ? QStringLiteral("0") : ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
        .campo(67, 74, DataOuZeros(temMulta && ATitulo.DataMulta() > DateDays(), ATitulo.DataMulta()));
    ValorOuZeros(r, 75, 89, ATitulo.PercentualMulta(), QStringLiteral("Multa"));
    // value(0) yields an empty string when the title has no messages, where indexing would be out
    // of range.
    r.brancos(90, 99)
        .alfa(100, 139, ATitulo.Mensagem().value(0))
        .brancos(140, 199)
        .zeros(200, 207)
        .zeros(208, 231)
        .brancos(232, 240);

    // No line break follows the last record, so the caller has to separate one title's text from
    // the next.
    QString resultado = p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar();

    if (porEmail) {
        Registro s(240);
        inicio(s, u'S');
        s.campo(18, 18, QStringLiteral("8"))
            .campo(19, 20, QStringLiteral("00"))
            .alfa(21, 160, sac.Email())
            .campo(161, 162, QStringLiteral("00"))
            .brancos(163, 240);
        resultado += kCRLF + s.fechar();
        // Counts the extra segment for the batch total, which otherwise assumes three per title.
        ++fQtMsg;
    }
    return resultado;
}

QString TDARoBancoBrasil::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The counts restart with the next remittance, also when this one fails.
    struct Zerar {
        TDARoBancoBrasil& b;
        ~Zerar()
        {
            // The destructor runs on return and on an exception alike, after the totals have been
            // read.
            b.fQtMsg = 0;
            b.fSequencia240 = 0;
        }
    } zerar{*this};

    // Three segments per title (the list holds the header text and one text
    // per title) and every segment S. The bank keeps no collection totals, so
    // the generic trailers carry zeros there.
    const int titulos = std::max<int>(0, int(ARemessa.size()) - 1);
    // With three titles, one sent by e-mail, the list has 4 entries and the total is 3 * 3 + 1 =
    // 10.
    fpQtdRegsLote = 3 * titulos + fQtMsg;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = Currency();
    QString trailers = TDARoBancoClass::GerarRegistroTrailler240(ARemessa);
    // The file trailer is blank after its record count (30-35 included).
    const qsizetype arquivo = trailers.indexOf(kCRLF) + kCRLF.size();
    // Offsets start at 0, so position 30 of the file trailer is its start plus 29. Six characters
    // replace six, which keeps the record length.
    trailers.replace(arquivo + 29, 6, QString(6, u' '));
    return trailers;
}

} // namespace orlavo
