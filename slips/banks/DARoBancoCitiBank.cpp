// Citibank strategy: bank data, slip fields, code tables, the CNAB 400 and
// CNAB 240 remittances and the return hooks.
#include "slips/banks/DARoBancoCitiBank.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Joins two fixed-width records inside one string. The CNAB 240 methods return such pairs, so one
// entry of the remittance list can stand for two lines of the file.
const QString kCRLF = QStringLiteral("\r\n");

// Two types appear twice: 18 repeats the type and text of 10, and 95 those of 31. Keep each pair's
// texts equal, because the lookup from type to description stops at the first row that matches.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02 - Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03 - Transacao Rejeitada"},
    {6, toRetornoLiquidado, "06 - Liquidacao / Pagamento"},
    {7, toRetornoDescontoConcedido, "07 - Desconto Concedido"},
    {10, toRetornoBaixadoPorDevolucao, "10 - Baixa / Devolucao"},
    {18, toRetornoBaixadoPorDevolucao, "10 - Baixa / Devolucao"},
    {11, toRetornoTituloEmSer, "11 - Em Ser (a vencer)"},
    {12, toRetornoAbatimentoConcedido, "12 - Abatimento Concedido"},
    {14, toRetornoVencimentoAlterado, "14 - Vencimento e/ou Valor Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15 - Pago em Cartorio"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17 - Liquidacao apos Baixa"},
    {19, toRetornoConfInstrucaoProtesto, "19 - Confirmacao Instrucao de Protesto"},
    {20, toRetornoConfInstrucaoSustacaoProtesto, "20 - Confirmacao Sustacao de Protesto"},
    {21, toRetornoConfRecPedidoExclusaoNegativacao, "21 - Confirmacao Exclusao Serasa"},
    {22, toRetornoConfRecPedidoNegativacao, "22 - Titulo Enviado para Negativacao"},
    {23, toRetornoEncaminhadoACartorio, "23 - Titulo Enviado a Cartorio"},
    {26, toRetornoInstrucaoRejeitada, "26 - Instrucao Rejeitada"},
    {29, toRetornoAlegacaoDoSacado, "29 - Alegacao do Sacado"},
    {31, toRetornoConfEntradaNegativacao, "31 - Titulo Negativado na Serasa"},
    {95, toRetornoConfEntradaNegativacao, "31 - Titulo Negativado na Serasa"},
    {34, toRetornoRetiradoDeCartorio, "34 - Titulo Retirado de Cartorio"},
    {51, toRetornoCustasCartorioDistribuidor, "51 - Custa de Distribuicao"},
    {52, toRetornoCustasSustacao, "52 - Custa de Sustacao"},
    {53, toRetornoCustasProtesto, "53 - Custa de Protesto"},
};

// num / den rounded to the nearest integer, halves to the even one (both positive).
int64_t DividirPar(__int128 num, __int128 den)
{
    // Truncating division gives the quotient, and the remainder decides the rounding without
    // floating point. For 5 / 2, q is 2 and the tie leaves it, since 2 is even; for 7 / 2, q is 3
    // and the tie lifts it to 4. A negative operand would break the comparison with den.
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return int64_t(q);
}

// The message lines as the records write them: upper case (accented letters
// included), then plain ASCII.
QStringList MensagemConvertida(const TDARoTitulo& t)
{
    // Works on a new list, so the title's own messages stay as they were typed. Index 0 goes into
    // the title record and indexes 1 to 4 into the message record.
    QStringList linhas;
    for (const QString& l : t.Mensagem())
        linhas.append(PlainText(l.toUpper()));
    return linhas;
}

// Species code for the CNAB 400 title record only. Here DM and DMI differ ("02" and "00"), while
// segment P of the CNAB 240 gives both "03". Case is ignored, and an empty or unknown species
// falls to "99".
QString EspecieTipo1(const QString& especie)
{
    if (especie.compare(u"DM", Qt::CaseInsensitive) == 0)
        return QStringLiteral("02");
    if (especie.compare(u"DMI", Qt::CaseInsensitive) == 0)
        return QStringLiteral("00");
    return QStringLiteral("99");
}

// Letters in the document are kept and raised to upper case rather than dropped, so a document
// that mixes letters and digits keeps its full length; only the punctuation goes.
QString DocumentoMaiusculo(const QString& documento) { return OnlyAlphaNum(documento).toUpper(); }

// There are just two outcomes: whatever is not pFisica counts as a company. TipoPessoa, used for
// the payer and the guarantor, has a third value for the other cases.
QString TipoInscricaoCedente(const TDARoCedente& ced)
{
    return ced.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// Used in segment Q. A person type that is neither pFisica nor pJuridica becomes "9" instead of
// being taken for a company.
QString TipoPessoa(TDARoPessoa pessoa)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    default: return QStringLiteral("9");
    }
}

} // namespace

// The own number's length of 11 leaves out the check digit. LerRetorno400 raises it by one while
// it reads a return that carries the digit, and the free field of the barcode counts on 11 plus 1.
TDARoBancoCitiBank::TDARoBancoCitiBank(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpNumero = 745;
    fpDigito = 5;
    fpNome = QStringLiteral("CITIBANK");
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 3;
}

// ---- Slip fields ----

QString TDARoBancoCitiBank::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Modulo() hands out a reference, so the settings and the document stay in that object after
    // the call. The order matters: standard settings, then the document, then Calcular, and only
    // then is the remainder read.
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    modulo.Documento = ATitulo.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal();
    // The digit is 11 minus the remainder: a remainder of 4 gives 7. Remainders 0 and 1 would give
    // 11 and 10, which do not fit in one position, so both become "0".
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TDARoBancoCitiBank::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The field has 25 positions: the fixed "3", three of the wallet, nine of the account and
    // twelve of the own number with its check digit. The account part skips the first digit of
    // account plus digit: "012345678" with digit "9" gives "123456789". It needs at least ten
    // digits there, and an own number of eleven, to fill the whole width.
    return u'3' + PadLeft(ATitulo.Carteira(), 3, u'0') + OnlyNumber(ced.Conta() + ced.ContaDigito()).mid(1, 9) +
           (ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo)).left(12);
}

QString TDARoBancoCitiBank::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    return ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoCitiBank::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // Each hyphen is added only when the digit after it is not blank. Agency "0001" without a
    // digit and account "1234567" with digit "8" print as "0001/1234567-8". An agency longer than
    // five characters loses its leading ones.
    QString texto = ced.Agencia().right(5);
    if (!ced.AgenciaDigito().trimmed().isEmpty())
        texto += u'-';
    texto += ced.AgenciaDigito() + u'/' + ced.Conta();
    if (!ced.ContaDigito().trimmed().isEmpty())
        texto += u'-';
    return texto + ced.ContaDigito();
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoCitiBank::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return TipoDoCodigo(kOcorrencias, CodOcorrencia, toRemessaRegistrar);
}

QString TDARoBancoCitiBank::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return CodigoDoTipo(kOcorrencias, TipoOcorrencia, QString());
}

QString TDARoBancoCitiBank::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // A scan in table order, where the first row of the type wins. A type with no row, such as a
    // remittance command, gives a null string. The length is passed along with the pointer, so the
    // text need not end in a zero byte.
    for (const CodigoOcorrencia& o : kOcorrencias)
        if (o.tipo == TipoOcorrencia)
            return QString::fromUtf8(o.descricao.data(), qsizetype(o.descricao.size()));
    return {};
}

// ---- CNAB 400 remittance ----

void TDARoBancoCitiBank::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // Positions are 1-based and inclusive, and the chained fields cover 1 to 400 without gaps.
    // When a field changes width, its neighbours have to move with it.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 46, ced.Convenio())
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("CITIBANK"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .campo(101, 105, QStringLiteral("01600"))
        .campo(106, 108, QStringLiteral("BPI"))
        .brancos(109, 394)
        .campo(395, 400, QStringLiteral("000001"));
    // The header is its own entry in the list and carries the fixed number 000001. Later records
    // take their number from the size of the list, so the first title gets 2.
    ARemessa.append(r.fecharMaiusculasAZ());
}

// Daily interest in whole cents for positions 161-173. Every kind of interest is first written as
// one fraction, num / den, so that rounding happens once, at the end.
int64_t TDARoBancoCitiBank::JurosDiariosCentavos(const TDARoTitulo& ATitulo)
{
    // raw() gives the amount multiplied by Currency::Scale. A product of two amounts therefore
    // carries the scale twice, which is why the rate cases divide by escala * escala. The 128-bit
    // type leaves room for such products.
    const __int128 mora = ATitulo.ValorMoraJuros().raw();
    const __int128 valor = ATitulo.ValorDocumento().raw();
    const __int128 escala = Currency::Scale;
    __int128 num = 0;
    __int128 den = 1;
    // The factor 100 in num turns the amount into cents, the 100 in den turns a percentage into a
    // fraction, and 30 is the number of days in a month. A monthly rate of 2% on 1500.00 gives 2 *
    // 1500 * 100 / (100 * 30) = 100 cents a day, once the scales cancel out.
    switch (ATitulo.CodigoMoraJuros()) {
    case cjValorDia: num = mora * 100; den = escala; break;
    case cjTaxaMensal: num = mora * valor * 100; den = escala * escala * 100 * 30; break;
    case cjValorMensal: num = mora * 100; den = escala * 30; break;
    case cjTaxaDiaria: num = mora * valor * 100; den = escala * escala * 100; break;
    // A title with another interest code is sent with zero daily interest, whatever amount it
    // holds.
    default: return 0;
    }
    // Zero or negative interest ends here, which also keeps the promise of positive operands that
    // DividirPar relies on.
    if (num <= 0)
        return 0;
    return DividirPar(num, den);
}

// Builds the type 1 record of one title and only reads aRemessa, for its size. Both refusals come
// before the first field is written, and the caller adds nothing to the list if an exception
// leaves this method.
QString TDARoBancoCitiBank::MontarRegistroTransacao400(TDARoTitulo& ATitulo, const QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoTipoOcorrencia tipo = ATitulo.OcorrenciaOriginal().Tipo();
    // The layout has one command, "01", for every title: anything but a new
    // registration would reach the bank as one.
    if (tipo != toRemessaRegistrar)
        throw EDARoBoleto(QString::fromUtf8("Título %1: o Citibank só aceita na remessa CNAB 400 o registro de "
                                            "títulos (comando 01); alterações, baixas e demais instruções "
                                            "devem ser enviadas por outro meio")
                              .arg(ATitulo.NumeroDocumento()));
    // Parsing as a number drops leading zeros, so "001" becomes "1" and fits the single position.
    // "112" keeps three digits and is refused. Text that is not a number turns into "0", which
    // passes the length test.
    const QString carteira = QString::number(StrToInt64Def(ATitulo.Carteira().trimmed(), 0));
    if (carteira.size() != 1)
        throw EDARoBoleto(QString::fromUtf8("Título %1: a carteira '%2' não cabe na posição 108 da remessa CNAB 400 "
                                            "do Citibank (um dígito)")
                              .arg(ATitulo.NumeroDocumento(), ATitulo.Carteira()));

    // Positions 352-393 have one use per title: the guarantor, if it has a document, otherwise the
    // first message line. The test here is on the document, while the separate guarantor record
    // depends on the name.
    QString texto;
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    if (!avalista.CNPJCPF().isEmpty())
        texto = PadLeft(DocumentoMaiusculo(avalista.CNPJCPF()), 15, u'0') + QStringLiteral("  ") +
                PadRight(avalista.NomeAvalista(), 43);
    else if (!ATitulo.Mensagem().isEmpty())
        texto = MensagemConvertida(ATitulo).value(0);

    const DateDays dataDesconto = ATitulo.DataDesconto();
    Registro r(400);
    r.campo(1, 2, QStringLiteral("10"))
        .campo(3, 3, DefineTipoInscricao())
        .codigo(4, 17, DocumentoMaiusculo(ced.CNPJCPF()))
        .codigo(18, 37, ced.Convenio())
        .codigo(38, 62, ATitulo.SeuNumero())
        .campo(63, 64, EspecieTipo1(ATitulo.EspecieDoc()))
        .codigo(65, 76, ATitulo.SeuNumero())
        .brancos(77, 81)
        .campo(82, 82, QStringLiteral("0"))
        .dataOuZeros(83, 88, ATitulo.DataDesconto2(), QStringLiteral("ddmmyy"))
        .valor(89, 101, ATitulo.ValorDesconto2(), QStringLiteral("Valor do segundo desconto"))
        .brancos(102, 107)
        .campo(108, 108, carteira, QStringLiteral("Carteira"))
        .campo(109, 110, TipoOcorrenciaToCodRemessa(tipo), QStringLiteral("Comando"))
        .codigo(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("745"))
        .campo(143, 147, QStringLiteral("00000"))
        .campo(148, 149, QStringLiteral("01"))
        .campo(150, 150, QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .alfa(157, 160, DefineInstrucoesRemessa(ATitulo))
        .num(161, 173, JurosDiariosCentavos(ATitulo), QStringLiteral("Juros diários"));
    // A first discount date before the year 2000 is written as zeros. The field has a two-digit
    // year, so an older date could be read as one in the present century.
    if (dataDesconto < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, dataDesconto, QStringLiteral("ddmmyy"));
    // The sequence number at the end counts the entries already in the list, plus this one: with
    // only the header there, it is 2. This works because each CNAB 400 record is a separate entry.
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .brancos(193, 196)
        .valor(197, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, DefineTipoSacado(ATitulo))
        .codigo(221, 234, DocumentoMaiusculo(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento() + u' ')
        .alfa(315, 326, sacado.Bairro())
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 393, texto)
        .campo(394, 394, QStringLiteral("9"))
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    return r.fecharMaiusculasAZ();
}

void TDARoBancoCitiBank::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    // Built apart and added together, so that a refused title leaves no line.
    QStringList linhas;
    // aRemessa does not grow while the records are built, so the numbers below are worked out from
    // its old size. With one entry in the list, the title is 2, the message record 3 and the
    // guarantor record 4, or 3 if there is no message record.
    linhas.append(MontarRegistroTransacao400(ATitulo, aRemessa));
    // The number passed is that of the title record, and MontaInstrucoesCNAB400 adds one to it for
    // its own. An empty result means no message record, and then the number stays free for the
    // guarantor record.
    const QString mensagem = MontaInstrucoesCNAB400(ATitulo, int(aRemessa.size() + 1));
    if (!mensagem.isEmpty())
        linhas.append(MaiusculasAZ(mensagem));

    const TDARoSacadoAvalista& avalista = ATitulo.Sacado().SacadoAvalista();
    // linhas.size() is 1 or 2 at this point, depending on the message record, so the sequence has
    // no gap either way.
    if (!avalista.NomeAvalista().isEmpty())
        linhas.append(RegistroAvalista400(*this, ATitulo, int64_t(aRemessa.size() + linhas.size()) + 1));
    aRemessa.append(linhas);
}

// The message record: lines 2 to 5 of the title's messages in upper case and
// plain ASCII (the title keeps its own text), the second and third discounts
// and the title's keys; none for fewer than two lines.
QString TDARoBancoCitiBank::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    const QStringList mensagem = MensagemConvertida(ATitulo);
    if (mensagem.size() < 2)
        return {};
    const TDARoCedente& ced = Cedente();
    QString nossoNumero;
    QString digito;
    // Fills both strings by reference. They must be set before the record is built, because they
    // go into positions 383-394 as the title's keys.
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    // Reduces a text to its digits and then to a plain number without leading zeros: "0012-3"
    // becomes "123", and a text without digits becomes "0".
    const auto numero = [](const QString& texto) { return QString::number(StrToInt64Def(OnlyNumber(texto), 0)); };
    Registro r(400);
    r.campo(1, 1, QStringLiteral("2"));
    // Four blocks of 80 positions: i = 1 fills 2-81 and i = 4 fills 242-321, right before the
    // discount date at 322. value(i) returns an empty string past the end of the list, so a title
    // with only two message lines needs no special case.
    for (int i = 1; i <= 4; ++i)
        r.alfa(2 + 80 * (i - 1), 81 + 80 * (i - 1), mensagem.value(i));
    r.dataOuZeros(322, 327, ATitulo.DataDesconto2(), QStringLiteral("ddmmyy"))
        .valor(328, 340, ATitulo.ValorDesconto2(), QStringLiteral("Valor do segundo desconto"))
        .dataOuZeros(341, 346, ATitulo.DataDesconto3(), QStringLiteral("ddmmyy"))
        .valor(347, 359, ATitulo.ValorDesconto3(), QStringLiteral("Valor do terceiro desconto"))
        .brancos(360, 366)
        .codigo(367, 369, QString::number(StrToInt64Def(ATitulo.Carteira().trimmed(), 0)))
        .codigo(370, 374, numero(ced.Agencia()))
        .codigo(375, 381, numero(ced.Conta()))
        .alfa(382, 382, ced.ContaDigito())
        .codigo(383, 393, nossoNumero)
        .alfa(394, 394, digito)
        .num(395, 400, int64_t(nRegistro) + 1, QStringLiteral("Sequência do registro"));
    // Closed without the upper-case step of the other records. The caller applies MaiusculasAZ to
    // the returned line instead.
    return r.fechar();
}

// ---- CNAB 240 remittance ----

QString TDARoBancoCitiBank::GerarRegistroHeader240(int NumeroRemessa)
{
    // A new file totals only its own titles.
    fValorTotalDocs = Currency();
    const TDARoCedente& ced = Cedente();
    // The clock is read once, so the file header and the batch header carry the same date, and the
    // time belongs to that same moment.
    const DateDays hoje = DateDays::now();
    const QString inscricao = TipoInscricaoCedente(ced);
    const QString documento = DocumentoMaiusculo(ced.CNPJCPF());
    const QString conta = OnlyNumber(ced.Conta());

    // The file header: batch 0000 and record type 0. The batch header below repeats the company's
    // data, but its fields start one position later because its document field, 19-33, is one
    // wider.
    Registro a(240);
    a.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0000"))
        .campo(8, 8, QStringLiteral("0"))
        .brancos(9, 17)
        .campo(18, 18, inscricao)
        .codigo(19, 32, documento)
        .alfa(33, 52, ced.CodigoCedente())
        .campo(53, 57, QStringLiteral("00000"))
        .brancos(58, 58)
        .codigo(59, 70, conta)
        .brancos(71, 72)
        .alfa(73, 102, ced.Nome())
        .alfa(103, 132, QStringLiteral("CITIBANK"))
        .brancos(133, 142)
        .campo(143, 143, QStringLiteral("1"))
        .data(144, 151, hoje, QStringLiteral("ddmmyyyy"))
        .campo(152, 157, FormatDateDays(hoje, QStringLiteral("hhnnss")))
        .num(158, 163, NumeroRemessa, QStringLiteral("Número da remessa"))
        .campo(164, 166, QStringLiteral("040"))
        .campo(167, 171, QStringLiteral("01600"))
        .brancos(172, 240);

    Registro l(240);
    l.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("1"))
        .campo(9, 9, QStringLiteral("R"))
        .campo(10, 11, QStringLiteral("01"))
        .brancos(12, 13)
        .campo(14, 16, QStringLiteral("041"))
        .brancos(17, 17)
        .campo(18, 18, inscricao)
        .codigo(19, 33, documento)
        .alfa(34, 53, ced.CodigoCedente())
        .campo(54, 58, QStringLiteral("00000"))
        .brancos(59, 59)
        .codigo(60, 71, conta)
        .brancos(72, 73)
        .alfa(74, 103, ced.Nome())
        .brancos(104, 183)
        .zeros(184, 191)
        .data(192, 199, hoje, QStringLiteral("ddmmyyyy"))
        .zeros(200, 207)
        .brancos(208, 240);
    // Both headers come back as one string. GerarRegistroTrailler240 takes one entry off the
    // list's size for them, so they have to be stored as a single entry.
    return a.fechar() + kCRLF + l.fechar();
}

QString TDARoBancoCitiBank::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Segments are numbered by the title's place in the list.
    const int indice = IndiceDoTitulo(DARoBoleto(), ATitulo);

    // The movement code goes into both segments of the title. Any occurrence not listed here, new
    // registrations included, is sent as "01"; unlike the CNAB 400 path, this one does not refuse
    // the other commands.
    QString movimento;
    switch (ATitulo.OcorrenciaOriginal().Tipo()) {
    case toRemessaBaixar: movimento = QStringLiteral("02"); break;
    case toRemessaConcederAbatimento: movimento = QStringLiteral("04"); break;
    case toRemessaConcederDesconto: movimento = QStringLiteral("07"); break;
    case toRemessaAlterarVencimento: movimento = QStringLiteral("06"); break;
    case toRemessaProtestar: movimento = QStringLiteral("09"); break;
    case toRemessaSustarProtesto: movimento = QStringLiteral("11"); break;
    default: movimento = QStringLiteral("01"); break;
    }
    // The same value fills positions 61 and 62. A third kind of issuer has no code here, so the
    // title is refused before either segment is started and before the file's total changes.
    QString emissao;
    switch (ced.ResponEmissao()) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    default:
        throw EDARoBoleto(QString::fromUtf8("A remessa CNAB 240 do Citibank só aceita a emissão do boleto pelo "
                                            "cliente ou pelo banco (responsável pela emissão: %1)")
                              .arg(NomeValor(ced.ResponEmissao())));
    }
    const QString especie = ATitulo.EspecieDoc().compare(u"DM", Qt::CaseInsensitive) == 0 ||
                                    ATitulo.EspecieDoc().compare(u"DMI", Qt::CaseInsensitive) == 0
                                ? QStringLiteral("03")
                                : QStringLiteral("99");
    const QString aceite = ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N");
    const DateDays vencimento = ATitulo.Vencimento();
    // Protest is requested only for a date after the due date, with the distance in days padded to
    // two digits: due on the 10th and protest on the 15th gives "05". A missing, equal or earlier
    // date gives "00" and code 3 in position 221.
    const bool protesto = !ATitulo.DataProtesto().isNull() && ATitulo.DataProtesto() > vencimento;
    const QString diasProtesto =
        protesto ? PadLeft(QString::number(DaysBetween(vencimento, ATitulo.DataProtesto())), 2, u'0') : QStringLiteral("00");
    // Follows the same date rule as the protest, but only the code in position 224 is written: 1
    // for a write-off date after the due date, 2 otherwise. The number of days is not sent.
    const bool baixa = !ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > vencimento;
    // The discount's value, not its date, decides whether positions 143-150 hold a date or zeros.
    const bool desconto = ATitulo.ValorDesconto() != Currency();

    // Positions 1 to 17 are the same in both segments apart from the sequence and the letter. One
    // helper writes them, so P and Q of a title cannot differ in batch or movement code.
    const auto inicio = [&](Registro& r, int sequencia, const QString& segmento) {
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, sequencia, QStringLiteral("Número do registro no lote"))
            .campo(14, 14, segmento)
            .brancos(15, 15)
            .campo(16, 17, movimento);
    };

    Registro p(240);
    // Each title takes two numbers in the batch: index 0 gives P = 1 and Q = 2, index 1 gives P =
    // 3 and Q = 4. The trailer's count of two records per title rests on the same pairing.
    inicio(p, 2 * indice + 1, QStringLiteral("P"));
    p.campo(18, 22, QStringLiteral("00000"))
        .brancos(23, 23)
        .codigo(24, 35, OnlyNumber(ced.Conta()))
        .brancos(36, 37)
        .alfa(38, 49, ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo))
        .brancos(50, 57)
        .alfa(58, 58, ced.Modalidade())
        .campo(59, 59, QStringLiteral("1"))
        .brancos(60, 60)
        .campo(61, 61, emissao)
        .campo(62, 62, emissao)
        .alfa(63, 72, ATitulo.NumeroDocumento())
        .brancos(73, 77)
        .data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(101, 105, QStringLiteral("00000"))
        .brancos(106, 106)
        .campo(107, 108, especie)
        .campo(109, 109, aceite)
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .campo(118, 118, QStringLiteral("1"))
        .zeros(119, 126)
        .valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, QStringLiteral("1"));
    if (desconto)
        p.data(143, 150, vencimento, QStringLiteral("ddmmyyyy"));
    else
        p.zeros(143, 150);
    p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.NumeroDocumento())
        .campo(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
        .campo(222, 223, diasProtesto.left(2))
        .campo(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
        .brancos(225, 227)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    // The comma comes with the number, so a street without one is written alone. The complement,
    // which the CNAB 400 record includes, is not part of this field.
    QString endereco = sacado.Logradouro();
    if (!sacado.Numero().isEmpty())
        endereco += QStringLiteral(", ") + sacado.Numero();
    // Padding to eight digits keeps the two halves from overlapping when a leading zero was lost:
    // "1310100" becomes "01310100" and is split into "01310" and "100".
    const QString cep = PadLeft(OnlyNumber(sacado.CEP()), 8, u'0');
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    // The guarantor's document is filled with zeros on the right, so an empty one turns into
    // fifteen zeros. That value is then the sign of no guarantor, and position 154 gets "0"
    // instead of a person type.
    const QString docAvalista = PadRight(avalista.CNPJCPF(), 15, u'0');
    const bool semAvalista = docAvalista == QString(15, u'0');

    Registro q(240);
    inicio(q, 2 * indice + 2, QStringLiteral("Q"));
    q.campo(18, 18, TipoPessoa(sacado.Pessoa()))
        .codigo(19, 33, DocumentoMaiusculo(sacado.CNPJCPF()))
        .alfa(34, 73, sacado.NomeSacado())
        .alfa(74, 113, endereco.trimmed())
        .alfa(114, 128, sacado.Bairro())
        .campo(129, 133, cep.left(5))
        .campo(134, 136, cep.right(3))
        .alfa(137, 151, sacado.Cidade())
        .alfa(152, 153, sacado.UF())
        .campo(154, 154, semAvalista ? QStringLiteral("0") : TipoPessoa(avalista.Pessoa()))
        .campo(155, 169, docAvalista)
        .alfa(170, 209, avalista.NomeAvalista())
        .campo(210, 218, QStringLiteral("000000000"))
        .brancos(219, 240);

    const QString linhas = p.fechar() + kCRLF + q.fechar();
    // Counted only once both segments are built.
    fValorTotalDocs += ATitulo.ValorDocumento();
    return linhas;
}

QString TDARoBancoCitiBank::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The list holds one entry for the two headers and one for each title, so the size minus one
    // is the number of titles. This holds only while each pair of records stays joined in a single
    // entry.
    const int64_t n = int64_t(ARemessa.size()) - 1;
    Registro l(240);
    // The batch count is two segments per title plus the batch's own header and trailer: three
    // titles give 2 * 3 + 2 = 8. The total is the sum gathered by GerarRegistroTransacao240 since
    // the last header, so the trailer must come after all the titles.
    l.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, 2 * n + 2, QStringLiteral("Quantidade de registros do lote"))
        .num(24, 29, n, QStringLiteral("Quantidade de títulos"))
        .valor(30, 46, fValorTotalDocs, QStringLiteral("Valor total dos títulos"))
        .zeros(47, 115)
        .brancos(116, 240);
    Registro a(240);
    // The file count adds the file's header and trailer to the batch's records: three titles give
    // 2 * 3 + 4 = 10. The file always declares one batch.
    a.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, 2 * n + 4, QStringLiteral("Quantidade de registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);
    return l.fechar() + kCRLF + a.fechar();
}

// ---- Returns ----

void TDARoBancoCitiBank::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Has to be declared before the length below is changed, because it keeps the sizes to be put
    // back. As a local object it is destroyed on every way out, including an exception from the
    // base reader.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    // With the complete own number, the check digit counts as part of it: the length goes from 11
    // to 12 before the base class cuts the lines.
    if (DARoBoleto().LerNossoNumeroCompleto())
        fpTamanhoMaximoNossoNum += 1;
    TDARoBancoClass::LerRetorno400(ARetorno);
}

// A type 4 line carries the PIX location URL (29-105) and the TXID (106-140)
// of the title before it; one before any title, or with only one of the two,
// is ignored.
void TDARoBancoCitiBank::LerRetorno400Transacao4(TDARoTitulo* ATitulo, const QString& ALinha)
{
    TDARoBancoClass::LerRetorno400Transacao4(ATitulo, ALinha);
    LerPixTransacao4(ATitulo, ALinha);
}

void RegistrarCitiBank()
{
    // The lambda captures nothing and builds a new strategy for each TDARoBanco it is given, and
    // the unique_ptr passes its ownership to the caller. This function must run before cobCitiBank
    // can be resolved through this registration.
    RegistrarBanco(cobCitiBank, [](TDARoBanco& b) { return std::make_unique<TDARoBancoCitiBank>(b); });
}

} // namespace orlavo
