// Banco da Amazônia CNAB 240 remittance: file and batch headers, segments P, Q
// and R of every title and the two trailers. The bank keeps no counters:
// segment numbers follow the title's place in the component's list, and the
// trailers count the texts already in the remittance.
#include "slips/banks/DARoBancoAmazonia.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"


#include <algorithm>
#include <array>

namespace orlavo {

namespace {

// Builds the CNAB 240 remittance text in which a title becomes three 240-column segments. The
// header methods fill only their own column ranges in a record passed in by the caller, while the
// segment and trailer methods build whole records and return them as text joined by CRLF. Assignor
// data comes from Cedente() and the bank number from fpNumero. A title must already be in the
// component's list when its segments are made, and the trailers expect the headers and titles to
// be in ARemessa by then. An issuer without a code, a title outside the list or an own number that
// is too long raises EDARoBoleto.
const QString kCRLF = QStringLiteral("\r\n");

// Carteiras whose slips the bank numbers itself when the assignor does not
// issue them.
constexpr std::array kCarteirasNumeradasPeloBanco = {11, 12, 15, 17, 31, 51};

// The first character of a digit field, "0" when it is empty.
QString PrimeiroOuZero(const QString& texto) { return texto.isEmpty() ? QStringLiteral("0") : texto.left(1); }

// A natural person gives 1 and a company 2. Any other value raises an error naming it, so no
// header goes out with a made-up registration type.
QString TipoInscricao(TDARoPessoaCedente tipo)
{
    switch (tipo) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    default:
        throw EDARoBoleto(QStringLiteral("Tipo de inscrição do beneficiário sem código no CNAB 240 do Banco da "
                                         "Amazônia: %1")
                              .arg(NomeValor(tipo)));
    }
}

// The two characters fill columns 61-62 of segment P as one field. An enum value added later
// without a case here stops the generation at run time.
QString CodigoEmissao(TDARoResponEmissao responsavel)
{
    switch (responsavel) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default:
        throw EDARoBoleto(QStringLiteral("Responsável pela emissão sem código no CNAB 240 do Banco da Amazônia: %1")
                              .arg(NomeValor(responsavel)));
    }
}

// The condition is separate from the date because a date may be filled in while the amount it
// belongs to is zero. A discount date without a discount amount, for instance, must go out as
// zeros.
QString DataOuZeros(bool condicao, DateDays data) { return condicao ? DataRegistro(data, true) : QStringLiteral("00000000"); }

// The start of every detail segment: bank, batch, record type, number,
// segment letter and command.
void InicioSegmento(Registro& r, int banco, int numero, QChar segmento, const QString& comando)
{
    // Fills columns 1-17, so each segment continues from column 18. The batch number is the
    // constant 0001, which the batch trailer repeats.
    r.num(1, 3, banco)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("3"))
        .num(9, 13, numero, QStringLiteral("Número do registro no lote"))
        .campo(14, 14, QString(segmento))
        .brancos(15, 15)
        .campo(16, 17, comando, QStringLiteral("Código de movimento"));
}

} // namespace

// ---- Headers ----

QString TDARoBancoAmazonia::InscricaoHeader240() { return TipoInscricao(Cedente().TipoInscricao()); }

// The flag is ignored: file and batch headers carry the same document.
QString TDARoBancoAmazonia::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// The batch header has the same account fields one column further right. The offset d shifts every
// range, so the agreement sits at 33-52 in the file header and at 34-53 in the batch header. A
// range changed here moves in both.
void TDARoBancoAmazonia::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    const int d = lote ? 1 : 0;
    registro.alfa(33 + d, 52 + d, OnlyNumber(ced.Convenio()))
        .codigo(53 + d, 57 + d, OnlyNumber(ced.Agencia()))
        .campo(58 + d, 58 + d, PrimeiroOuZero(ced.AgenciaDigito()))
        .codigo(59 + d, 70 + d, ced.Conta())
        .campo(71 + d, 71 + d, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(72 + d, 72 + d);
}

int TDARoBancoAmazonia::VersaoHeader240(bool lote) { return lote ? 47 : 90; }

// Only the ending of the file header depends on the Homologacao setting; the batch header keeps
// the inherited ending.
void TDARoBancoAmazonia::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registros::FinalHeaderArquivoAmbiente240(registro, DARoBoleto().Homologacao());
}

QString TDARoBancoAmazonia::NomeCedenteHeader240(bool) { return PlainText(Cedente().Nome()); }
QString TDARoBancoAmazonia::NomeBancoHeader240() { return QStringLiteral("BANCO DA AMAZONIA"); }
// ---- Segments ----

QString TDARoBancoAmazonia::CampoNossoNumero240(TDARoTitulo& ATitulo)
{
    // The width depends on the carteira and on the number itself, so it is asked for per title.
    // Below it only decides whether a check digit is added.
    const int largura = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
    const int tamanhoConvenio = int(Cedente().Convenio().size());
    // A blank or non-numeric carteira becomes 0, which is not in the list of bank-numbered ones,
    // so such a title takes the ordinary path.
    const int carteira = StrToIntDef(ATitulo.Carteira().trimmed(), 0);

    QString numero;
    QString digito;
    const bool numeradaPeloBanco =
        std::find(kCarteirasNumeradasPeloBanco.begin(), kCarteirasNumeradasPeloBanco.end(), carteira) !=
        kCarteirasNumeradasPeloBanco.end();
    // All three conditions must hold: a listed carteira, an issuer other than the client, and a
    // number that is blank, zero or not numeric. A number already given is kept even in a listed
    // carteira.
    if (numeradaPeloBanco && Cedente().ResponEmissao() != tbCliEmite &&
        StrToInt64Def(ATitulo.NossoNumero().trimmed(), 0) == 0) {
        // The zeros shrink to one below and the blank stands in the digit's place, so the field
        // ends as six zeros followed by 14 blanks.
        numero = QString(20, u'0');
        digito = QStringLiteral(" ");
    } else {
        numero = FormatarNossoNumero(ATitulo);
        // Numbers 20 wide and agreements of seven characters go without a check digit, leaving
        // digito empty.
        if (largura != 20 && tamanhoConvenio != 7)
            digito = CalcularDigitoVerificador(ATitulo);
    }

    QString texto = numero.trimmed();
    qsizetype zeros = 0;
    // The loop stops before the last character, so an all-zero number keeps one zero. Stripping
    // comes before the length test: 0000123456 with digit 7 becomes 1234567 and fits.
    while (zeros + 1 < texto.size() && texto.at(zeros) == u'0')
        ++zeros;
    texto = texto.mid(zeros) + digito;
    // The bank reads seven characters: a longer number is refused rather than
    // cut into another one.
    if (texto.size() > 7)
        throw EDARoBoleto(QStringLiteral("Nosso Número %1 com dígito não cabe nos 7 caracteres do segmento P do "
                                         "Banco da Amazônia")
                              .arg(texto));
    // Seven characters padded with zeros on the left, then blanks up to the 20 columns 38-57 of
    // segment P. A text of 4567 gives 0004567 and 13 blanks.
    return PadRight(PadLeft(texto, 7, u'0'), 20, u' ');
}

// Returns segments P, Q and R as one text with no line break at the end. The trailer relies on
// this, since it counts one text per title. The title's species is changed along the way.
QString TDARoBancoAmazonia::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    // The index starts at 0 and gives the record numbers: the first title gets 1, 2 and 3, the one
    // at index 4 gets 13, 14 and 15. A negative index would give numbers below 1, hence the
    // refusal.
    const int indice = DARoBoleto().ListadeBoletos().IndiceDe(ATitulo, fIndiceRemessa);
    if (indice < 0)
        throw EDARoBoleto(QStringLiteral("Título fora da lista de boletos do componente"));

    const QString nossoNumero = CampoNossoNumero240(ATitulo);
    const QString comando = AmazoniaTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    // The code replaces the species in the title itself, so DM reads 02 afterwards. Generating
    // again is harmless because a code is not in the table and passes through unchanged.
    ATitulo.SetEspecieDoc(AmazoniaTabelas::EspecieDoc240(ATitulo.EspecieDoc()));
    const QString aceite = ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N");
    const QString emissao = CodigoEmissao(ced.ResponEmissao());
    const QString agencia = ced.Agencia();
    const QString digitoAgencia = PrimeiroOuZero(ced.AgenciaDigito());
    const int carteira = StrToIntDef(ATitulo.Carteira().trimmed(), 0);

    // Write-off code and days.
    const DateDays vencimento = ATitulo.Vencimento();
    // A write-off date counts only when it is later than the due date; otherwise the days stay at
    // zero.
    const bool baixaDepois = !ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento;
    QString codigoBaixa;
    // The order of the tests matters. A write-off after the due date gives 3 with command 31 and 1
    // with other commands, even if a protest is set. Code 2 is left for a title with a protest
    // after the due date and no such write-off.
    if (comando == u"31" && ATitulo.DataBaixa() > vencimento)
        codigoBaixa = QStringLiteral("3");
    else if (ATitulo.DataProtesto().isNull() || vencimento >= ATitulo.DataProtesto() || baixaDepois)
        codigoBaixa = QStringLiteral("1");
    else
        codigoBaixa = QStringLiteral("2");
    const int diasBaixa = baixaDepois ? DaysBetween(vencimento, ATitulo.DataBaixa()) : 0;

    // Protest code and days.
    const bool protesto = ATitulo.DataProtesto() > DateDays() && ATitulo.DataProtesto() > vencimento;
    const int diasProtesto = protesto ? DaysBetween(vencimento, ATitulo.DataProtesto()) : 0;
    // With the due date on the 10th, a protest on the 15th is 5 days and gives 2, one on the 16th
    // is 6 days and gives 1. Without a protest after the due date the code is 3 and the days are
    // zero.
    const QString codigoProtesto = !protesto ? QStringLiteral("3") : diasProtesto > 5 ? QStringLiteral("1") : QStringLiteral("2");

    // This flag and the next steer the code, date and amount of their groups together, so the
    // three fields cannot disagree.
    const bool temMora = ATitulo.ValorMoraJuros() > Currency();
    const bool temDesconto = ATitulo.ValorDesconto() > Currency();

    Registro p(240);
    InicioSegmento(p, fpNumero, 3 * indice + 1, u'P', comando);
    // The carteira gives only its first digit to column 58, so 17 is written as 1. A document type
    // of 0 is written as 1.
    p.codigo(18, 22, agencia)
        .campo(23, 23, digitoAgencia)
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(37, 37)
        .campo(38, 57, nossoNumero)
        .campo(58, 58, QString::number(carteira).left(1))
        .campo(59, 59, QStringLiteral("1"))
        .num(60, 60, ced.TipoDocumento() == 0 ? 1 : ced.TipoDocumento(), QStringLiteral("Tipo de documento"))
        .campo(61, 62, emissao)
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, DataRegistro(vencimento, true))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .codigo(101, 105, agencia)
        .campo(106, 106, digitoAgencia)
        .alfa(107, 108, ATitulo.EspecieDoc())
        .campo(109, 109, aceite)
        .campo(110, 117, DataRegistro(ATitulo.DataDocumento(), true))
        .campo(118, 118, temMora ? QStringLiteral("1") : QStringLiteral("3"))
        .campo(119, 126, DataOuZeros(temMora && ATitulo.DataMoraJuros() > DateDays(), ATitulo.DataMoraJuros()));
    if (temMora)
        p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    else
        p.zeros(127, 141);
    // No discount gives 0. A discount gives 1 when it has a date and 3 when it has none, and in
    // that case the date columns are zeros.
    p.campo(142, 142, !temDesconto                         ? QStringLiteral("0")
                      : ATitulo.DataDesconto() > DateDays() ? QStringLiteral("1")
                                                            : QStringLiteral("3"))
        .campo(143, 150, DataOuZeros(temDesconto && ATitulo.DataDesconto() > DateDays(), ATitulo.DataDesconto()));
    if (temDesconto)
        p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    else
        p.zeros(151, 165);
    p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, codigoProtesto)
        .num(222, 223, diasProtesto, QStringLiteral("Dias para protesto"))
        .campo(224, 224, codigoBaixa)
        .num(225, 227, diasBaixa, QStringLiteral("Dias para baixa"))
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    // Names and address of segment Q are right-aligned, blanks on the left.
    Registro q(240);
    InicioSegmento(q, fpNumero, 3 * indice + 2, u'Q', comando);
    // Only a company gives 2; every other kind of payer is written as 1, with no error as in
    // TipoInscricao. Street, number and complement share 40 columns, and an empty part still
    // leaves its separating blank.
    q.campo(18, 18, sac.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(19, 33, OnlyAlphaNum(sac.CNPJCPF()))
        .alfaEsq(34, 73, PlainText(sac.NomeSacado()))
        .alfaEsq(74, 113, PlainText(sac.Logradouro() + u' ' + sac.Numero() + u' ' + sac.Complemento()))
        .alfaEsq(114, 128, PlainText(sac.Bairro()))
        .alfaEsq(129, 136, OnlyNumber(sac.CEP()))
        .alfaEsq(137, 151, PlainText(sac.Cidade()))
        .alfaEsq(152, 153, PlainText(sac.UF()))
        .campo(154, 154, QStringLiteral("0"))
        .zeros(155, 169)
        .brancos(170, 209)
        .zeros(210, 212)
        .brancos(213, 240);

    // The fine has no date field of its own in the title: columns 67-74 take DataMoraJuros,
    // whether or not there is an interest amount.
    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    Registro r(240);
    InicioSegmento(r, fpNumero, 3 * indice + 3, u'R', comando);
    r.campo(18, 18, QStringLiteral("0"))
        .zeros(19, 41)
        .campo(42, 42, QStringLiteral("0"))
        .zeros(43, 65)
        .campo(66, 66, temMulta ? QStringLiteral("2") : QStringLiteral("0"))
        .campo(67, 74, DataOuZeros(temMulta, ATitulo.DataMoraJuros()));
    if (temMulta)
        r.decimal(75, 89, ATitulo.PercentualMulta(), 2, QStringLiteral("Percentual de multa"));
    else
        r.zeros(75, 89);
    r.brancos(90, 199).zeros(200, 231).brancos(232, 240);

    return p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar();
}

// ---- Trailers ----

QString TDARoBancoAmazonia::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The first text in ARemessa holds both headers and each further one a title, so this must run
    // before any trailer text is appended. Two titles make three texts: the batch counts 8
    // records, its header and trailer included, and the file 10.
    const int titulos = int(ARemessa.size()) - 1;

    Registro lote(240);
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, 3 * titulos + 2, QStringLiteral("Registros do lote"))
        .zeros(24, 115)
        .brancos(116, 240);

    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, 3 * titulos + 4, QStringLiteral("Registros do arquivo"));
    // The test reads the strategy's own field at the moment the trailer is written, not a width
    // worked out for a title.
    if (fpTamanhoMaximoNossoNum == 20)
        arquivo.campo(30, 35, QStringLiteral("000003"));
    else
        arquivo.brancos(30, 35);
    arquivo.brancos(36, 240);

    return lote.fechar() + kCRLF + arquivo.fechar();
}

} // namespace orlavo
