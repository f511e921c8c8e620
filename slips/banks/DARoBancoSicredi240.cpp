// Sicredi CNAB 240 remittance: file and batch headers, segments P, Q, R and
// (with a PIX key) Y-04 per title, batch and file trailers.
#include "slips/banks/DARoBancoSicredi.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Records are joined with this pair and the last one carries no line end, so a title or trailer
// text can be stored as one list entry.
const QString kCRLF = QStringLiteral("\r\n");

// For the assignor alone. The payer and the guarantor are of type TDARoPessoa and have their own
// mapping, with other fallbacks, in GerarRegistroTransacao240.
QString TipoInscricao(TDARoPessoaCedente tipo)
{
    switch (tipo) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    default: return QStringLiteral("9");
    }
}

// Bank, batch 0001, record type 3, sequence, segment letter and a blank.
void InicioSegmento(Registro& r, int banco, int sequencia, QChar segmento)
{
    // The sequence counts records inside the batch, so the caller passes a number that keeps
    // growing from one title to the next. Position 16 onwards is left to the segment.
    r.num(1, 3, banco)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("3"))
        .num(9, 13, sequencia, QStringLiteral("Sequência do registro no lote"))
        .campo(14, 14, QString(segmento))
        .brancos(15, 15);
}

} // namespace

// Fills positions 61 and 62 of segment P with a single two-character value. Because it throws
// while the segment is being built, a title with an unsupported emission setting yields no text at
// all.
QString TDARoBancoSicredi::CodigoEmissao240() const
{
    switch (Cedente().ResponEmissao()) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default:
        // The layout has no emission code for it: refused rather than
        // writing a record two characters short.
        throw EDARoBoleto(QStringLiteral("Responsabilidade de emissão \"%1\" sem código no CNAB 240 do %2")
                              .arg(NomeValor(Cedente().ResponEmissao()), fpNome));
    }
}

// The generic headers, a to z upper-cased (the bank's name with them).
QString TDARoBancoSicredi::GerarRegistroHeader240(int NumeroRemessa)
{
    return MaiusculasAZ(TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa));
}

QString TDARoBancoSicredi::InscricaoHeader240() { return TipoInscricao(Cedente().TipoInscricao()); }

// Letters are kept and punctuation dropped: an alphanumeric CNPJ would lose characters if it went
// through OnlyNumber. File and batch header get the same value.
QString TDARoBancoSicredi::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// An empty account digit is "0" in the file header, a blank in the batch
// header.
void TDARoBancoSicredi::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    const QString digitoConta = ced.ContaDigito().left(1);
    // The batch header holds the same account fields one column further right: the branch is at 53
    // to 57 in the file header and at 54 to 58 in the batch header.
    const int d = lote ? 1 : 0;
    registro.brancos(33 + d, 52 + d)
        .codigo(53 + d, 57 + d, OnlyNumber(ced.Agencia()))
        .brancos(58 + d, 58 + d)
        .codigo(59 + d, 70 + d, OnlyNumber(ced.Conta()))
        .campo(71 + d, 71 + d, digitoConta.isEmpty() && !lote ? QStringLiteral("0") : PadRight(digitoConta, 1))
        .campo(72 + d, 72 + d, PadRight(ced.DigitoVerificadorAgenciaConta(), 1));
}

void TDARoBancoSicredi::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // The batch header keeps the generic ending. The file header ends with the fixed "01600" and
    // blanks up to column 240.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registro.campo(167, 171, QStringLiteral("01600")).brancos(172, 240);
}

// Builds segments P, Q and R, plus Y when the assignor has a PIX key, and returns them as one
// text. The trailer counts titles by list entries, so this text has to stay a single entry
// although it holds three or four records.
QString TDARoBancoSicredi::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    const QString chavePix = ced.PIX().Chave();

    const QString aceite = ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N");
    const QString especie = SicrediTabelas::EspecieDocToCod240(ATitulo.EspecieDoc());
    // Repeated in segments P, Q and R, and it also decides the protest code below.
    const QString movimento = SicrediTabelas::TipoOcorrenciaToCodRemessa240(ATitulo.OcorrenciaOriginal().Tipo());

    // Protest ("1", any later day), else negativation ("8", three days or
    // more), else none ("3"); a negativation removal command turns it to "9".
    QString codigoProtesto = QStringLiteral("3");
    int diasProtesto = 0;
    // Protest is tested first, so it wins when both dates are set. With a due date of 10 March,
    // protest on 15 March gives "1" and 5 days. Without protest, negativation on 13 March gives
    // "8" and 3 days, while 12 March is too early and leaves "3" and 0.
    if (ATitulo.DataProtesto() > DateDays() && ATitulo.DataProtesto() > ATitulo.Vencimento()) {
        codigoProtesto = QStringLiteral("1");
        diasProtesto = DaysBetween(ATitulo.Vencimento(), ATitulo.DataProtesto());
    } else if (ATitulo.DataNegativacao() > DateDays() &&
               ATitulo.DataNegativacao() >= ATitulo.Vencimento().addDays(3)) {
        codigoProtesto = QStringLiteral("8");
        diasProtesto = DaysBetween(ATitulo.Vencimento(), ATitulo.DataNegativacao());
    }
    // Placed after the date tests so that a removal command overrides whichever code they chose.
    if (movimento == u"75" || movimento == u"76")
        codigoProtesto = QStringLiteral("9");

    // The fallback differs by role: "9" for a payer of another kind, "0" for a guarantor, which
    // covers a title that has none.
    const auto tipoPessoa = [](TDARoPessoa p, const QString& outro) {
        switch (p) {
        case pFisica: return QStringLiteral("1");
        case pJuridica: return QStringLiteral("2");
        default: return outro;
        }
    };
    const QString tipoSacado = tipoPessoa(sac.Pessoa(), QStringLiteral("9"));
    const QString tipoAvalista = tipoPessoa(aval.Pessoa(), QStringLiteral("0"));

    // Shared with GerarRegistroTrailler240, which multiplies the titles by it, so the trailer must
    // be generated after the titles. The value depends on the assignor's key and not on the title;
    // a key changed halfway through a remittance would break both the numbering and the totals.
    fpQtdRegsCobranca = chavePix.isEmpty() ? 3 : 4;

    QString endereco = sac.Logradouro();
    if (!sac.Numero().isEmpty())
        endereco += QStringLiteral(", ") + sac.Numero();
    endereco = endereco.trimmed();

    const Currency percentualMulta = CalcularPercentualMulta(ATitulo);
    // Worked out before any segment is started, so a code that is not one character long stops the
    // title here.
    const QString codigoMora = CodigoMoraUmaPosicao(DefineCodigoMora240(ATitulo));

    // The title's place in the component's list numbers its segments.
    const TListadeBoletos& lista = DARoBoleto().ListadeBoletos();
    int indice = lista.IndiceDe(ATitulo, fIndiceRemessa);
    // A title outside the list is numbered as if it came right after the last one.
    if (indice < 0)
        indice = lista.Count();
    // Records of the earlier titles. For the third title (index 2) without a PIX key the base is 6
    // and its segments are 7, 8 and 9; with a key the base is 8 and they are 9 to 12.
    const int base = indice * fpQtdRegsCobranca;
    // Padded to eight digits because segment Q splits it in two: "1310-100" becomes "01310100",
    // written as "01310" and "100". An empty code gives zeros in both parts.
    const QString cep = PadLeft(OnlyNumber(sac.CEP()), 8, u'0');

    Registro p(240);
    InicioSegmento(p, fpNumero, base + 1, u'P');
    // The nosso número is nine digits in a field of twenty, filled with zeros on the right:
    // 241000018 is written as 24100001800000000000. An empty one becomes twenty zeros.
    p.campo(16, 17, movimento)
        .codigo(18, 22, OnlyNumber(ced.Agencia()))
        .brancos(23, 23)
        .codigo(24, 35, OnlyNumber(ced.Conta()))
        .campo(36, 36, ced.ContaDigito(), QStringLiteral("Dígito da conta"))
        .brancos(37, 37)
        .alfa(38, 57, PadRight(NossoNumeroDigitos(ATitulo), 20, u'0'))
        .campo(58, 59, QStringLiteral("11"))
        .campo(60, 60, DefineTipoDocumento())
        .campo(61, 62, CodigoEmissao240())
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, ATitulo.Vencimento(), QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 105)
        .brancos(106, 106)
        .campo(107, 108, especie)
        .campo(109, 109, aceite)
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .campo(118, 118, codigoMora)
        .dataOuZeros(119, 126, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyyyy"))
        .valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .campo(142, 142, TipoDescontoToString(ATitulo.TipoDesconto()))
        .campo(143, 150, DefineDataDesconto(ATitulo, QStringLiteral("ddmmyyyy")))
        .valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, codigoProtesto)
        .num(222, 223, diasProtesto, QStringLiteral("Dias de protesto"))
        .campo(224, 224, QStringLiteral("1"))
        .zeros(225, 227)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    Registro q(240);
    InicioSegmento(q, fpNumero, base + 2, u'Q');
    q.campo(16, 17, movimento).campo(18, 18, tipoSacado);
    // Without a document the field is left blank, while the person type in column 18 is still
    // written.
    if (sac.CNPJCPF().isEmpty())
        q.brancos(19, 33);
    else
        q.codigo(19, 33, OnlyAlphaNum(sac.CNPJCPF()));
    q.alfa(34, 73, PlainText(sac.NomeSacado()))
        .alfa(74, 113, endereco)
        .alfa(114, 128, PlainText(sac.Bairro()))
        .campo(129, 133, cep.left(5))
        .campo(134, 136, cep.right(3))
        .alfa(137, 151, PlainText(sac.Cidade()))
        .alfaEsq(152, 153, sac.UF())
        .campo(154, 154, tipoAvalista);
    if (aval.CNPJCPF().isEmpty())
        q.brancos(155, 169);
    else
        q.codigo(155, 169, OnlyAlphaNum(aval.CNPJCPF()));
    q.alfa(170, 209, PlainText(aval.NomeAvalista())).zeros(210, 212).brancos(213, 240);

    // A discount without a value gets eight zeros as its date, even if the title has a date set
    // for it.
    const auto dataDesconto = [](Currency valor, DateDays data) {
        return valor != Currency() ? DataRegistro(data, true) : QString(8, u'0');
    };
    Registro r(240);
    InicioSegmento(r, fpNumero, base + 3, u'R');
    // Carries the second and third discounts, the first being in segment P, and the fine. Column
    // 66 is fixed at "2", so the fine always goes out as a percentage, whichever way the title
    // states it.
    r.campo(16, 17, movimento)
        .campo(18, 18, TipoDescontoToString(ATitulo.TipoDesconto2()))
        .campo(19, 26, dataDesconto(ATitulo.ValorDesconto2(), ATitulo.DataDesconto2()))
        .valor(27, 41, ATitulo.ValorDesconto2(), QStringLiteral("Valor do segundo desconto"))
        .campo(42, 42, TipoDescontoToString(ATitulo.TipoDesconto3()))
        .campo(43, 50, dataDesconto(ATitulo.ValorDesconto3(), ATitulo.DataDesconto3()))
        .valor(51, 65, ATitulo.ValorDesconto3(), QStringLiteral("Valor do terceiro desconto"))
        .campo(66, 66, QStringLiteral("2"))
        .dataOuZeros(67, 74, ATitulo.DataMulta(), QStringLiteral("ddmmyyyy"));
    if (percentualMulta > Currency())
        r.valor(75, 89, percentualMulta, QStringLiteral("Percentual de multa"));
    else
        r.zeros(75, 89);
    r.brancos(90, 199)
        .zeros(200, 215)
        .campo(216, 216, QStringLiteral("0"))
        .zeros(217, 228)
        .brancos(229, 230)
        .campo(231, 231, QStringLiteral("0"))
        .brancos(232, 240);

    QString texto = p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar();
    if (chavePix.isEmpty())
        return MaiusculasAZ(texto);

    // With a PIX key nothing of the title's text is upper-cased: the key and
    // the names keep their case.
    Registro y(240);
    InicioSegmento(y, fpNumero, base + 4, u'Y');
    // The command here is the fixed "01", not the title's own command as in the other segments;
    // "04" in columns 18 and 19 makes this the Y-04 record.
    y.campo(16, 17, QStringLiteral("01"))
        .campo(18, 19, QStringLiteral("04"))
        .brancos(20, 81)
        .alfa(82, 158, chavePix)
        .alfa(159, 193, ATitulo.QrCode().txId())
        .brancos(194, 240);
    return texto + kCRLF + y.fechar();
}

QString TDARoBancoSicredi::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The list is expected to hold one entry for both headers and then one per title. The lower
    // limit of zero keeps an empty list from giving a negative count.
    const int titulos = std::max(int(ARemessa.size()) - 1, 0);
    const int registros = titulos * fpQtdRegsCobranca;

    Registro lote(240);
    // The batch total adds the batch header and this trailer to the segments. Three titles without
    // a PIX key make 9 segments and a total of 11.
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, registros + 2, QStringLiteral("Registros do lote"))
        .zeros(24, 115)
        .brancos(116, 240);

    Registro arquivo(240);
    // The file total also counts the file header and the file trailer, hence 4: the same three
    // titles give 13. The batch count is fixed at one, matching the batch number 0001 written in
    // every segment.
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, registros + 4, QStringLiteral("Registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);

    return lote.fechar() + kCRLF + arquivo.fechar();
}

} // namespace orlavo
