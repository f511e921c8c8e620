// HSBC strategy: bank data, our-number digits and width by wallet, barcode
// and printed fields, and the CNAB 400 remittance records.
#include "slips/banks/DARoBancoHSBC.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QDate>

#include <cstdlib>

namespace orlavo {

namespace {

// A wallet by its name or its number: the title stores a numeric wallet
// zero-padded to the bank's width ("1" as "001").
bool EhCarteira(const QString& carteira, QStringView nome, int numero)
{
    const QString c = carteira.trimmed();
    // The name must match exactly, capitals included, while the number ignores leading zeros: for
    // CSB with number 1, "CSB", "1" and "001" are accepted and "csb" is not.
    return c == nome || TryStrToInt(c) == numero;
}

bool EhCNR(const QString& carteira) { return EhCarteira(carteira, u"CNR", 2); }

// The modulo-11 digit of a text of digits with weights 2 up to `pesoFinal`.
QString DigitoModulo11(TDARoCalcDigito& modulo, const QString& documento, int pesoFinal = 9)
{
    // The order matters: weight limit and text are set after the standard setup, so it cannot
    // replace them, and before Calcular, whose result DigitoFinal reads.
    modulo.CalculoPadrao();
    modulo.MultiplicadorFinal = pesoFinal;
    modulo.Documento = documento;
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal());
}

// The date outside 2000 onwards gives zeros.
bool DataDesde2000(DateDays data) { return !(data < DateDays::fromYmd(2000, 1, 1)); }

// The agency and account blocks of the header and detail: agency, "55",
// agency again, account digits and digit on 7.
void EscreverContaHSBC(Registro& r, int de, const TDARoCedente& ced)
{
    const QString agencia = OnlyNumber(ced.Agencia());
    // Fills 17 positions starting at `de`: 28 to 44 in the header and 19 to 35 in the detail, and
    // both callers go on right after that. Account and digit are joined before they are placed:
    // "12345" and "6" go in as "123456".
    r.codigo(de, de + 3, agencia)
        .campo(de + 4, de + 5, QStringLiteral("55"))
        .codigo(de + 6, de + 9, agencia)
        .codigo(de + 10, de + 16, OnlyNumber(ced.Conta()) + ced.ContaDigito());
}

int DiasEntre(DateDays a, DateDays b) { return std::abs(DaysBetween(a, b)); }

} // namespace

TDARoBancoHSBC::TDARoBancoHSBC(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 9;
    fpNome = QStringLiteral("HSBC");
    fpNumero = 399;
    fpTamanhoMaximoNossoNum = 13;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
}

bool TDARoBancoHSBC::EhCSB(const QString& carteira) { return EhCarteira(carteira, u"CSB", 1); }

// ---- Our-number ----

int TDARoBancoHSBC::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&)
{
    // Tested before the wallet, so that reading a return with no wallet set does not run into the
    // exception below; it gets the full 13.
    if (fLendoRetorno)
        return fpTamanhoMaximoNossoNum;
    if (Carteira.trimmed().isEmpty())
        throw Exception(QString::fromUtf8("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    return EhCSB(Carteira) ? 5 : fpTamanhoMaximoNossoNum;
}

QString TDARoBancoHSBC::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // Same cut and padding as in DefineCampoLivreCodigoBarras, so the digits are worked out on the
    // number that the barcode carries.
    const QString a = PadLeft(ATitulo.NossoNumero().right(13), 13, u'0');
    const QString d1 = DigitoModulo11(Modulo(), a);
    const QString codigo = Cedente().CodigoCedente();
    const std::optional<int64_t> cedente = TryStrToInt64(codigo);
    // Stops here instead of counting the payee as 0, which would give a digit that looks normal
    // but does not belong to this payee.
    if (!cedente)
        throw EDARoBoleto(QString::fromUtf8("Código do cedente (CodigoCedente) '%1' não é numérico").arg(codigo));
    // Example with our-number 1, d1 "9", payee 1234567 and due date 4 July 2008: "000000000000194"
    // counts as 194 and "040708" as 40708, so the sum is 194 + 1234567 + 40708 = 1275469.
    const int64_t soma = StrToInt64Def(a + d1 + u'4', 0) + *cedente +
                         StrToInt64Def(FormatDateDays(ATitulo.Vencimento(), QStringLiteral("ddmmyy")), 0);
    return d1 + u'4' + DigitoModulo11(Modulo(), QString::number(soma));
}

QString TDARoBancoHSBC::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    const QString nossoNumero = ATitulo.NossoNumero();
    if (!EhCSB(ATitulo.Carteira()))
        return nossoNumero + u'-' + CalcularDigitoVerificador(ATitulo);
    // A number of six or more characters keeps its last ten and gets nothing in front; a shorter
    // one is put after the agreement. Agreement "123" and number "45678" give "0012345678".
    const QString t = nossoNumero.size() >= 6
                          ? nossoNumero.right(10)
                          : PadLeft(Cedente().Convenio().trimmed(), 5, u'0') + nossoNumero.right(5);
    // Weights run from 2 to 7 here, not to 9 as in CalcularDigitoVerificador. Ten digits and the
    // check digit make the 11 that the free field and the CNAB record take.
    return t.right(10) + DigitoModulo11(Modulo(), t, 7);
}

QString TDARoBancoHSBC::MontarCampoCodigoCedente(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    return EhCSB(ATitulo.Carteira()) ? ced.Agencia() + u'-' + ced.CodigoCedente() : ced.CodigoCedente();
}

QString TDARoBancoHSBC::CalcularDataJuliana(DateDays data)
{
    // A missing date still fills four characters, so the free field keeps its length.
    if (data.isNull())
        return QStringLiteral("0000");
    const QDate d = data.toDate();
    // Three digits for the day of the year and the last digit of the year: 4 July 2008 is day 186
    // and gives "1868".
    return IntToStrZero(d.dayOfYear(), 3) + QString::number(d.year() % 10);
}

// ---- Barcode ----

QString TDARoBancoHSBC::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    if (EhCSB(ATitulo.Carteira())) {
        // The parts add up to the 25 digits of a free field: 11 of our-number with its digit, 4 of
        // agency, 5 of account, 2 of account digit and the closing 3.
        return PadLeft(MontarCampoNossoNumero(ATitulo), 13, u'0').right(11) + PadLeft(OnlyNumber(ced.Agencia()), 4, u'0') +
               PadLeft(OnlyNumber(ced.Conta()), 5, u'0') + PadLeft(OnlyNumber(ced.ContaDigito()), 2, u'0') +
               QStringLiteral("001");
    }
    // Also 25 digits: 7 of payee, 13 of our-number without its check digits, 4 of date and the
    // closing one.
    return PadLeft(ced.CodigoCedente().trimmed(), 7, u'0') + PadLeft(ATitulo.NossoNumero().right(13), 13, u'0') +
           CalcularDataJuliana(ATitulo.Vencimento()) + u'2';
}

QString TDARoBancoHSBC::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // Needed before the code is built: DefineCampoLivreCodigoBarras only tells CSB from the rest,
    // so an unknown wallet would get the CNR layout unnoticed.
    if (!EhCSB(ATitulo.Carteira()) && !EhCNR(ATitulo.Carteira()))
        throw Exception(QString::fromUtf8("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    return TDARoBancoClass::MontarCodigoBarras(ATitulo);
}

// ---- Code tables ----

QString TDARoBancoHSBC::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return HSBCTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoHSBC::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return HSBCTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoHSBC::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return HSBCTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoHSBC::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return MotivoRejeicaoComum(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoHSBC::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return HSBCTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 remittance ----

void TDARoBancoHSBC::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    // The remittance number passed in has no field in this record, so its parameter stays unnamed.
    // The sequence is fixed at 000001, so the header must be the first line of the list.
    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .campo(27, 27, QStringLiteral("0"));
    EscreverContaHSBC(r, 28, Cedente());
    r.brancos(45, 46)
        .alfa(47, 76, Cedente().Nome())
        .campo(77, 79, QStringLiteral("399"))
        .alfa(80, 94, QStringLiteral("HSBC"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .campo(101, 105, QStringLiteral("01600"))
        .campo(106, 108, QStringLiteral("BPI"))
        .brancos(109, 110)
        .campo(111, 117, QStringLiteral("LANCV08"))
        .brancos(118, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoHSBC::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const QString comando = HSBCTabelas::ComandoRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const bool comDataDesconto = DataDesde2000(ATitulo.DataDesconto());
    // One rule for the three discount dates, at 74, 91 and 174: 31 December 1999 or earlier counts
    // as no date and gives six zeros.
    const auto dataDesconto = [&](Registro& r, int de) {
        if (comDataDesconto)
            r.data(de, de + 5, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
        else
            r.zeros(de, de + 5);
    };

    // The printed our-number, digits only: the 11 of a CSB title; a longer
    // one has no place in the record and is refused by name.
    const QString nossoNumero = OnlyNumber(MontarCampoNossoNumero(ATitulo));

    Registro r(400);
    r.campo(1, 3, QStringLiteral("102")).codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF())).campo(18, 18, QStringLiteral("0"));
    EscreverContaHSBC(r, 19, ced);
    r.brancos(36, 37).alfa(38, 62, ATitulo.SeuNumero()).num(63, 73, nossoNumero, QString::fromUtf8("Nosso número"));
    dataDesconto(r, 74);
    r.valor(80, 90, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
    dataDesconto(r, 91);
    r.valor(97, 107, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .campo(108, 108, QStringLiteral("1"))
        .campo(109, 110, comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("399"))
        .zeros(143, 147)
        .alfa(148, 149, HSBCTabelas::EspecieRemessa(ATitulo.EspecieDoc()))
        .campo(150, 150, QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 158, ATitulo.Instrucao1())
        .codigo(159, 160, ATitulo.Instrucao2())
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    dataDesconto(r, 174);
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"));

    // Deduction or fine.
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    const QString instrucao = ATitulo.Instrucao1().trimmed();
    // With a fine of 2 % on 150.00, multa is 300 cents and percentual is "0200"; a fine date 6
    // days from the due date, before or after it, gives dias "006".
    const int64_t multa = PercentualEmCentavos(ATitulo.PercentualMulta(), ATitulo.ValorDocumento());
    const QString percentual = IntToStrZero(AmountToCents(ATitulo.PercentualMulta()), 4);
    const QString dias = IntToStrZero(DiasEntre(ATitulo.DataMoraJuros(), ATitulo.Vencimento()), 3);
    // Positions 206 to 218 hold one thing only, so the first match wins: an abatement sent with
    // command 04 or 05 pushes out the fine. Each branch must fill all 13 positions; a fine with an
    // instruction not listed here ends in zeros.
    if ((comando == u"04" || comando == u"05") && ATitulo.ValorAbatimento() > Currency())
        r.valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"));
    else if (comMulta && (instrucao == u"15" || instrucao == u"16"))
        r.data(206, 211, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyy")).codigo(212, 215, percentual).brancos(216, 218);
    else if (comMulta && instrucao == u"22")
        r.num(206, 215, multa, QStringLiteral("Valor da multa")).codigo(216, 218, dias);
    else if (comMulta && instrucao == u"24")
        r.num(206, 215, multa, QStringLiteral("Valor da multa")).zeros(216, 218);
    else if (comMulta && (instrucao == u"73" || instrucao == u"74"))
        r.brancos(206, 211).codigo(212, 215, percentual).codigo(216, 218, dias);
    else
        r.zeros(206, 218);

    QString tipoSacado = QStringLiteral("99");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("02");
    // The two slices below expect eight digits with no hyphen: "12345678" splits into "12345" and
    // "678", while a hyphen would take a place in the second part.
    const QString cep = sacado.CEP();
    r.campo(219, 220, tipoSacado)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 312, sacado.Logradouro() + sacado.Numero() + sacado.Complemento())
        .brancos(313, 314)
        .alfa(315, 326, sacado.Bairro())
        .codigo(327, 331, cep.left(5))
        .codigo(332, 334, cep.mid(5, 3))
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 390, sacado.SacadoAvalista().NomeAvalista())
        .alfa(391, 391, ced.ResponEmissao() != tbCliEmite ? QStringLiteral("S") : QStringLiteral(" "));
    // Without a protest date there is nothing to count, so the field stays blank. Otherwise a due
    // date of 4 July and protest on 9 July give 5; two positions have room for 99 days at most.
    if (ATitulo.DataProtesto().isNull())
        r.brancos(392, 393);
    else
        r.codigo(392, 393, QString::number(DiasEntre(ATitulo.Vencimento(), ATitulo.DataProtesto())));
    // Counted before the append, so the list size is the number of records already written: after
    // the header alone, the first title gets 2.
    r.campo(394, 394, QStringLiteral("9")).num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoHSBC::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    // Must be written last, as its number closes the sequence: with a header and three titles in
    // the list, it gets 5.
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int64_t(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

void RegistrarHSBC()
{
    // Each call of the factory builds a new object, so state such as fLendoRetorno belongs to one
    // owner.
    RegistrarBanco(cobHSBC, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoHSBC>(banco); });
}

} // namespace orlavo
