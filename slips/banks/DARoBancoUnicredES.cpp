// Unicred ES strategy: bank data, slip fields, the CNAB 400 header and
// detail, the CNAB 240 headers and segments.
#include "slips/banks/DARoBancoUnicredES.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <utility>

namespace orlavo {

namespace {

// Puts a text member back as it was when the scope ends, also on an error.
class RestauraTexto {
public:
    // std::exchange stores the temporary text and hands back the old one in a single step, so the
    // original is saved before it is overwritten.
    RestauraTexto(QString& membro, const QString& temporario) : fMembro(membro), fOriginal(std::exchange(membro, temporario)) {}
    ~RestauraTexto() { fMembro = fOriginal; }
    // Copying is disabled because a second guard would write the saved text back again at its own
    // end, undoing later changes to the member.
    RestauraTexto(const RestauraTexto&) = delete;
    RestauraTexto& operator=(const RestauraTexto&) = delete;

private:
    // Held by reference, so the guarded string must outlive the guard.
    QString& fMembro;
    QString fOriginal;
};

} // namespace

TDARoBancoUnicredES::TDARoBancoUnicredES(TDARoBanco& AOwner) : TDARoBancoUnicredRS(AOwner)
{
    // These values replace those set by the Unicred RS constructor. DefineCaucionada depends on
    // fpNumero 136 together with fpLayoutVersaoArquivo 85; changing either one turns its answer
    // into a blank. The ten digits of fpTamanhoMaximoNossoNum plus the check digit fit the eleven
    // columns 193-203 of the CNAB 400 detail.
    fpDigito = 8;
    fpNome = QStringLiteral("UNICRED DO BRASIL");
    fpNumero = 136;
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 2;
    fpCodParametroMovimento = QStringLiteral("000");
    fpCodigosMoraAceitos = QStringLiteral("125");
    fpModuloMultiplicadorFinal = 9;
    fpLayoutVersaoLote = 44;
    fpLayoutVersaoArquivo = 85;
}

// ---- Slip fields ----

QString TDARoBancoUnicredES::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo) { return ATitulo.NossoNumero(); }

// Joins the number as held by the title and its calculated digit, so 1234567890 with digit 5 shows
// as "1234567890-5".
QString TDARoBancoUnicredES::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    return ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

// ---- Field codes ----

QString TDARoBancoUnicredES::DefineCodigoNegativacao(TDARoTitulo& ATitulo)
{
    // GerarRegistroTransacao240 branches on these texts: "1" and "2" require protest days, "4" and
    // "5" negativation days. A renumbering here has to be carried over there. Unlisted values give
    // "0".
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnNegativar: return QStringLiteral("4");
    case cnNegativarUteis: return QStringLiteral("5");
    case cnNaoNegativar: return QStringLiteral("6");
    default: return QStringLiteral("0");
    }
}

QString TDARoBancoUnicredES::DefineCaucionada(TDARoTitulo& ATitulo) const
{
    // The flag is only filled in for bank 136 with file layout 85; any other combination leaves
    // the column blank.
    if (fpNumero != 136 || fpLayoutVersaoArquivo != 85)
        return QStringLiteral(" ");
    const QString& especie = ATitulo.EspecieDoc();
    // These two species give "N" before the title's own characteristic is looked at, so even a
    // tcCaucionada title of such a species is not flagged.
    if (especie == u"31" || especie == u"CC")
        return QStringLiteral("N");
    return ATitulo.CaracTitulo() == tcCaucionada ? QStringLiteral("S") : QStringLiteral("N");
}

QString TDARoBancoUnicredES::DefineCodigoDesconto400(TDARoCodigoDesconto codigo)
{
    // Only a fixed-amount discount has a code here; the other kinds are written as "0".
    return codigo == cdValorFixo ? QStringLiteral("1") : QStringLiteral("0");
}

QString TDARoBancoUnicredES::DefineCodigoMulta400(TDARoCodigoMulta codigo)
{
    switch (codigo) {
    case cmValorFixo: return QStringLiteral("1");
    case cmPercentual: return QStringLiteral("2");
    // "3" means no fine, the same code the detail writes when the percentage is zero.
    default: return QStringLiteral("3");
    }
}

QString TDARoBancoUnicredES::DefineCodigoMoraJuros400(TDARoCodigoJuros codigo, Currency valor)
{
    // The amount is tested before the code, so a title with a daily or monthly kind but no amount
    // still gets "5" and never announces interest with a zero value.
    if (valor == Currency())
        return QStringLiteral("5");
    switch (codigo) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("2");
    case cjValorMensal: return QStringLiteral("3");
    case cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
    }
}

// ---- CNAB 400 remittance ----

void TDARoBancoUnicredES::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    // The legacy layout names the bank "UNICRED" in this header only.
    const RestauraTexto nome(fpNome, LoteLegado() ? QStringLiteral("UNICRED") : fpNome);
    // The guard has to be a named local: an unnamed temporary would restore fpNome before this
    // call. It puts the name back even if the base method throws.
    TDARoBancoClass::GerarRegistroHeader400(NumeroRemessa, ARemessa);
}

// Works out the fine, protest, command and bank number first, then fills the 400 columns from left
// to right and appends one line. The title is only read for the fine; its code is overridden in a
// local.
void TDARoBancoUnicredES::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    // A fixed fine amount is written as such whatever the title's fine code
    // says; the title itself is left as it is.
    const TDARoCodigoMulta tipoMulta = ATitulo.MultaValorFixo() ? cmValorFixo : ATitulo.CodigoMulta();
    // Code and amount have to agree: without a fine percentage they are "3" and 0. The code is
    // settled first because the amount is calculated from it.
    const QString codigoMulta = comMulta ? DefineCodigoMulta400(tipoMulta) : QStringLiteral("3");
    const int64_t valorMulta = comMulta ? ValorMultaCentavos(ATitulo, codigoMulta, true) : 0;
    // Both a protest date and at least one day are needed. If either is missing, column 158 gets
    // "3" and columns 159-160 get "00", whatever negativation code the title has.
    const bool protesta = !ATitulo.DataProtesto().isNull() && ATitulo.DiasDeProtesto() >= 1;
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    QString nossoNumero;
    QString digito;
    // Fills both strings, which are joined again for columns 193-203.
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);

    Registro r(400);
    // The wallet goes through an integer, so surrounding blanks and leading zeros are dropped and
    // a non-numeric value becomes 0. SeuNumero is written twice, in columns 38-62 and 111-120.
    r.campo(1, 1, QStringLiteral("1"))
        .codigo(2, 6, NumeroDosDigitos(ced.Agencia()))
        .alfa(7, 7, ced.AgenciaDigito())
        .codigo(8, 19, PadLeft(NumeroDosDigitos(ced.Conta()), 7, u'0'))
        .alfa(20, 20, ced.ContaDigito())
        .campo(21, 21, QStringLiteral("0"))
        .codigo(22, 24, QString::number(StrToIntDef(ATitulo.Carteira().trimmed(), 0)))
        .zeros(25, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .num(63, 65, fpNumero)
        .zeros(66, 67)
        .brancos(68, 92)
        .zeros(93, 93)
        .alfa(94, 94, codigoMulta)
        .num(95, 104, valorMulta, QStringLiteral("Valor da multa"))
        .alfa(105, 105, DefineCodigoMoraJuros400(ATitulo.CodigoMoraJuros(), ATitulo.ValorMoraJuros()))
        .campo(106, 106, QStringLiteral("N"))
        .alfa(107, 107, DefineCaucionada(ATitulo))
        .brancos(108, 108)
        .alfa(109, 110, comando)
        .alfa(111, 120, ATitulo.SeuNumero())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(140, 149)
        .alfa(150, 150, DefineCodigoDesconto400(ATitulo.CodigoDesconto()))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .zeros(157, 157)
        .alfa(158, 158, protesta ? DefineCodigoNegativacao(ATitulo) : QStringLiteral("3"))
        .alfa(159, 160, protesta ? DiasDoisDigitos(ATitulo.DiasDeProtesto()) : QStringLiteral("00"))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // A date before 2000 is taken as no discount and fills the field with zeros.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    r.valor(180, 192, ATitulo.ValorDescontoAntDia(), QStringLiteral("Desconto por dia de antecipação"))
        .codigo(193, 203, nossoNumero + digito)
        .zeros(204, 205);
    // The rebate amount goes out only with command "04". With any other command, a registration
    // included, the field is zero even if the title has a rebate.
    if (comando == u"04")
        r.valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"));
    else
        r.zeros(206, 218);
    r.alfa(219, 220, DefineTipoSacado(ATitulo))
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero())
        .alfa(315, 326, sacado.Bairro())
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 354, sacado.Cidade())
        .alfa(355, 356, sacado.UF())
        .brancos(357, 394)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // The sequence number above was the list size plus one, so it matches this line's position
    // only if nothing is appended in between.
    aRemessa.append(r.fecharMaiusculasAZ());
}

// ---- CNAB 240 remittance ----

QString TDARoBancoUnicredES::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

// The file header carries the beneficiary code, the batch header the account
// and its digit.
void TDARoBancoUnicredES::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header has the same block one column further right: the agency is at 53-57 in the
    // file header and at 54-58 in the batch. Besides the shift, the file header uses 59-72 for the
    // beneficiary code, where the batch has the account at 60-72 and its digit at 73.
    if (!lote) {
        registro.brancos(33, 52)
            .codigo(53, 57, OnlyNumber(ced.Agencia()))
            .alfa(58, 58, DefineDigitoAgencia())
            .codigo(59, 72, DefineCodigoBeneficiario().trimmed());
        return;
    }
    registro.brancos(34, 53)
        .codigo(54, 58, ced.Agencia())
        .alfa(59, 59, DefineDigitoAgencia())
        .codigo(60, 72, ced.Conta())
        .alfa(73, 73, DefineDigitoConta());
}

// The legacy batch (version 944) writes 44.
int TDARoBancoUnicredES::VersaoHeader240(bool lote)
{
    // Both conditions are needed: the file header keeps the generic version even when the batch is
    // legacy.
    return lote && LoteLegado() ? 44 : TDARoBancoClass::VersaoHeader240(lote);
}

void TDARoBancoUnicredES::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // The two headers end differently: the batch has only columns 200-240 left, the file header
    // 167-240. The text for 175-191 carries a trailing blank to make up its 17 columns.
    if (lote)
        registro.zeros(200, 209).brancos(210, 240);
    else
        registro.codigo(167, 171, fpDensidadeGravacao)
            .zeros(172, 174)
            .campo(175, 191, QStringLiteral("REMESSA-PRODUCAO "))
            .brancos(192, 240);
}

// The legacy batch (version 944) names the bank "UNICRED".
QString TDARoBancoUnicredES::NomeBancoHeader240() { return LoteLegado() ? QStringLiteral("UNICRED") : fpNome; }

// Collects what differs for this bank in the options and leaves the segments to
// MontarSegmentos240. Missing days raise an exception before any segment is built, whereas the
// CNAB 400 detail falls back to "3" and "00".
QString TDARoBancoUnicredES::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    OpcoesSegmentos240 o;
    // The short document form applies only to beneficiaries in the state of SC.
    o.documentoCurto = Cedente().UF() == u"SC";
    o.caucionada = DefineCaucionada(ATitulo);
    o.moraZeradaSemJuros = true;
    o.multaTruncada = true;
    o.codigoProtesto = DefineCodigoNegativacao(ATitulo);
    // The code decides which day count is used. Code "4" with 5 negativation days takes those 5
    // and ignores the protest days; "0", "3" and "6" carry "00", so no days are required for them.
    if (o.codigoProtesto == u"1" || o.codigoProtesto == u"2") {
        if (ATitulo.DiasDeProtesto() < 1)
            throw Exception(QStringLiteral("Informar a propriedade DiasDeProtesto !"));
        o.diasProtesto = DiasDoisDigitos(ATitulo.DiasDeProtesto());
    } else if (o.codigoProtesto == u"4" || o.codigoProtesto == u"5") {
        if (ATitulo.DiasDeNegativacao() < 1)
            throw Exception(QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
        o.diasProtesto = DiasDoisDigitos(ATitulo.DiasDeNegativacao());
    } else {
        o.diasProtesto = QStringLiteral("00");
    }
    return MontarSegmentos240(ATitulo, o);
}

void RegistrarUnicredES()
{
    // The lambda captures nothing and builds a new strategy for the bank it is given, so
    // registration holds no state of its own.
    RegistrarBanco(cobUnicredES, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoUnicredES>(banco); });
}

} // namespace orlavo
