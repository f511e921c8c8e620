// Base behaviour of the bank strategy: bank data, field codes, return-line
// positions, mandatory-data checks, empty code tables, barcode and typeable
// line. The generic CNAB 400 and 240 records and readers are in
// DARoBancoClass400.cpp and DARoBancoClass240.cpp.
#include "slips/model/DARoBancoClass.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <utility>

namespace orlavo {

// The selector calls this from its own initializer list, while its payment place and other later
// members are not yet built. The owner is therefore only stored here, never read. The texts set
// are the values in force until a bank puts in its own.
TDARoBancoClass::TDARoBancoClass(TDARoBanco& AOwner)
    : fpNome(QStringLiteral("Não definido")),
      fpModulo(std::make_unique<TDARoCalcDigito>()),
      fpAOwner(AOwner),
      fpCodigosMoraAceitos(QStringLiteral("12")),
      fpCodigosGeracaoAceitos(QStringLiteral("0123456789"))
{
}

TDARoBancoClass::~TDARoBancoClass() = default;

// The slip component is reached through the selector on each call and nothing is cached, so the
// codes below follow changes to the component or its assignor at once.
TDARoBoleto& TDARoBancoClass::DARoBoleto() const { return fpAOwner.DARoBoleto(); }

TDARoCedente& TDARoBancoClass::Cedente() const { return DARoBoleto().Cedente(); }

namespace {

// A width of zero or less gives an empty text.
QString Zeros(int n) { return n > 0 ? QString(n, u'0') : QString(); }

// Data formatted with the layout's pattern, or as many zeros as the pattern
// has characters when the date does not apply.
QString DataOuZeros(bool aplica, DateDays data, const QString& formato)
{
    // A null date counts as not applying, even when the amount it belongs to is positive. With
    // "ddMMyyyy" the result is then "00000000", which keeps the field at the width of the pattern.
    if (aplica && !data.isNull())
        return FormatDateDays(data, formato);
    return Zeros(int(formato.size()));
}

QString PrimeiroOu(const QString& texto, QChar vazio)
{
    // Only the first character is kept, because the field has one position; a longer digit text
    // would shift what follows it.
    return texto.isEmpty() ? QString(vazio) : texto.left(1);
}

} // namespace

// 1
QString TDARoBancoClass::GetLocalPagamento()
{
    // TDARoBanco stores this text on first read and later compares it with a fresh result to tell
    // a default from a text set by the user. It must therefore stay the same for the same
    // strategy: if fpNome changed after the first read, the stored default would be taken for the
    // user's own text and would survive a change of bank.
    return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(fpNome);
}

// 2
QString TDARoBancoClass::CalcularDigitoCodigoBarras(const QString& CodigoBarras)
{
    // The calculator lent here is the same one that CalcularDigitoVerificador sets up, so no
    // method should count on settings or results left in it by another.
    return orlavo::CalcularDigitoCodigoBarras(CodigoBarras, *fpModulo);
}

// 3
QString TDARoBancoClass::CalcularFatorVencimento(DateDays DataVencimento)
{
    return orlavo::CalcularFatorVencimento(DataVencimento);
}

// 4: the interest figure scaled by 10^CasasDecimaisMoraJuros (100 when the
// places are 10 or more), halves to even. A figure that does not fit the
// field, or a negative one, is refused rather than cut.
QString TDARoBancoClass::DefineValorMoraJuros(int Tamanho, TDARoTitulo& ATitulo)
{
    // The clamped copy is local; the configured number of places is left as it was.
    int casas = fpCasasDecimaisMoraJuros;
    if (casas >= 10)
        casas = 2;
    if (casas < 0)
        casas = 0;
    const __int128 raw = ATitulo.ValorMoraJuros().raw();
    __int128 escalado;
    // The raw amount carries four decimals, so up to four places means dividing. With 2 places the
    // divisor is 100: 1.2345 is raw 12345 and becomes 123, and the tie 1.2250, raw 12250, becomes
    // 122.
    if (casas <= 4) {
        __int128 div = 1;
        for (int i = casas; i < 4; ++i)
            div *= 10;
        escalado = divRound(raw, div, Rounding::HalfEven);
    } else {
        // Beyond four places there is nothing to round and the figure only gains zeros: with 6
        // places, 1.5000 is raw 15000 and becomes 1500000.
        escalado = raw;
        for (int i = 4; i < casas; ++i)
            escalado *= 10;
    }
    const QString texto = QString::number(static_cast<long long>(escalado));
    // The sign needs its own test, since a short negative such as -5 would fit the field and be
    // padded into "000-5". Zero passes and fills the field with zeros.
    if (escalado < 0 || texto.size() > Tamanho)
        throw EDARoBoleto(QStringLiteral("Valor de mora/juros %1 não cabe no campo de %2 posições")
                              .arg(QString::fromStdString(ATitulo.ValorMoraJuros().format(4)))
                              .arg(Tamanho));
    return PadLeft(texto, Tamanho, u'0');
}

// 5
QString TDARoBancoClass::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo)
{
    // This is the text the check digit is calculated over, carteira first: "09" and "00000001234"
    // give "0900000001234". Neither part is padded here, so their widths must already be those the
    // bank's calculation expects.
    return ATitulo.Carteira() + ATitulo.NossoNumero();
}

void TDARoBancoClass::MontarCarteiraNossoNumero(TDARoTitulo& ATitulo, QString& texto)
{
    // The caller's text is replaced, not appended to. CalcularDigitoVerificador passes the
    // calculator's Documento, which fills its input directly.
    texto = DefineCarteiraNossoNumero(ATitulo);
}

// 6
QString TDARoBancoClass::DefineDigitoFinal()
{
    // A digit's text is shared rather than built for every title.
    static const QString kDigitos[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                       QStringLiteral("8"), QStringLiteral("9")};
    // The digit is the one left by the last calculation, so Calcular must have run for this title.
    // A result outside 0 to 9 comes back as its full decimal text, for instance "10", which is two
    // characters.
    const int digito = fpModulo->DigitoFinal();
    if (digito >= 0 && digito <= 9)
        return kDigitos[digito];
    return QString::number(digito);
}

// 7: every bank supplies its 25-character free field.
QString TDARoBancoClass::DefineCampoLivreCodigoBarras(TDARoTitulo&) { return {}; }

// 8
void TDARoBancoClass::DefineNossoNumeroRemessa(QString& ANossoNumero, QString& ADigito, TDARoTitulo& ATitulo)
{
    // When the bank issues the slip the title's own number is not sent: the field gets zeros in
    // the maximum width for the carteira, and the digit is "0" without any calculation.
    if (Cedente().ResponEmissao() == tbBancoEmite) {
        ANossoNumero = Zeros(CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero(), QString()));
        ADigito = QStringLiteral("0");
        return;
    }
    ANossoNumero = ATitulo.NossoNumero();
    // An empty number stays empty, unlike the zeros above, and skips the modulus, which would
    // otherwise run over the carteira alone.
    ADigito = ANossoNumero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(ATitulo);
}

// 11
QString TDARoBancoClass::DefineTipoSacado(TDARoTitulo& ATitulo)
{
    switch (ATitulo.Sacado().Pessoa()) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    // Other kinds and a person of no kind share "99" here, while the guarantor's code below tells
    // them apart as "9" and "0".
    default: return QStringLiteral("99");
    }
}

// 12
QString TDARoBancoClass::DefineTipoSacadoAvalista(TDARoTitulo& ATitulo)
{
    // Read without creating the guarantor: most titles have none.
    switch (std::as_const(ATitulo).Sacado().SacadoAvalista().Pessoa()) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    case pOutras: return QStringLiteral("9");
    default: return QStringLiteral("0");
    }
}

// 13
QString TDARoBancoClass::DefineCarteiraEnvio(TDARoTitulo& ATitulo)
{
    return ATitulo.CarteiraEnvio() == tceCedente ? QStringLiteral("2") : QStringLiteral("1");
}

// 15
QString TDARoBancoClass::DefineCaracTitulo(TDARoTitulo& ATitulo)
{
    // These codes are not those of CodigoCaracTitulo240, where a bound portfolio is "5"; here
    // bound is "2" and "5" means vendor. The two must not be swapped. Everything not listed counts
    // as simple, "1".
    switch (ATitulo.CaracTitulo()) {
    case tcVinculada: return QStringLiteral("2");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    case tcVendor: return QStringLiteral("5");
    default: return QStringLiteral("1");
    }
}

// 16
QString TDARoBancoClass::DefineCodigoNegativacao(TDARoTitulo& ATitulo)
{
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnNegativar: return QStringLiteral("7");
    case cnNaoNegativar: return QStringLiteral("8");
    // Any other choice gives "0", which differs from the explicit orders not to protest, "3", and
    // not to register a default, "8".
    default: return QStringLiteral("0");
    }
}

// 17
QString TDARoBancoClass::DefineTipoDiasProtesto(TDARoTitulo& ATitulo)
{
    switch (ATitulo.TipoDiasProtesto()) {
    case diCorridos: return QStringLiteral("1");
    case diUteis: return QStringLiteral("2");
    }
    return QStringLiteral("3");
}

// 18
QString TDARoBancoClass::DefineAceite(TDARoTitulo& ATitulo)
{
    return ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// 19
QString TDARoBancoClass::DefineCodigoMoraJuros(TDARoTitulo& ATitulo)
{
    // A code set on the title wins over everything below, even when the interest amount is zero.
    if (!ATitulo.CodigoMora().isEmpty())
        return ATitulo.CodigoMora();
    if (ATitulo.ValorMoraJuros() > Currency()) {
        const auto c = ATitulo.CodigoMoraJuros();
        // Without a code of its own, a positive amount gives "2" for the two monthly kinds and "1"
        // for every other kind. An amount of zero falls through to "3".
        return (c == cjTaxaMensal || c == cjValorMensal) ? QStringLiteral("2") : QStringLiteral("1");
    }
    return QStringLiteral("3");
}

// 20
QString TDARoBancoClass::DefineDataMoraJuros(TDARoTitulo& ATitulo, const QString& AFormat)
{
    // The date depends on the amount, not on the interest code: a title with zero interest gets
    // zeros even if an interest date is set.
    return DataOuZeros(ATitulo.ValorMoraJuros() > Currency(), ATitulo.DataMoraJuros(), AFormat);
}

// 21
QString TDARoBancoClass::DefineCodigoDesconto(TDARoTitulo& ATitulo)
{
    // The amount decides first: with no discount the type is ignored and the code is "0". Only a
    // percentage up to a given date is "2"; the remaining types are sent as "1".
    if (ATitulo.ValorDesconto() > Currency())
        return ATitulo.TipoDesconto() == tdPercentualAteDataInformada ? QStringLiteral("2") : QStringLiteral("1");
    return QStringLiteral("0");
}

// 22
QString TDARoBancoClass::DefineDataDesconto(TDARoTitulo& ATitulo, const QString& AFormat)
{
    return DataOuZeros(ATitulo.ValorDesconto() > Currency(), ATitulo.DataDesconto(), AFormat);
}

// 23
QString TDARoBancoClass::DefineCodigoMulta(TDARoTitulo& ATitulo)
{
    return ATitulo.PercentualMulta() > Currency() ? QStringLiteral("2") : QStringLiteral("0");
}

// 24: without a fine date the fine starts the day after the due date.
QString TDARoBancoClass::DefineDataMulta(TDARoTitulo& ATitulo, const QString& AFormat)
{
    // The same test as in DefineCodigoMulta, so that code "0" goes together with a date of zeros.
    // Changing one without the other would send a date without a fine, or the reverse.
    if (!(ATitulo.PercentualMulta() > Currency()))
        return Zeros(int(AFormat.size()));
    const DateDays data = ATitulo.DataMulta().isNull() ? ATitulo.Vencimento().addDays(1) : ATitulo.DataMulta();
    return FormatDateDays(data, AFormat);
}

// 25
QString TDARoBancoClass::DefineNossoNumeroRetorno(const QString& Retorno)
{
    // With the base sizes both branches give the same width; the option matters where
    // DefineTamanhoNossoNumeroRetorno returns something other than the maximum width.
    const int tamanho = DARoBoleto().LerNossoNumeroCompleto() ? fpTamanhoMaximoNossoNum
                                                               : DefineTamanhoNossoNumeroRetorno();
    // Positions are counted from 1 as in the layouts and the view from 0, hence the minus 1:
    // position 71 starts at index 70. A line that ends early gives a shorter or empty text.
    return TextoDeRetorno(QStringView(Retorno).mid(DefinePosicaoNossoNumeroRetorno() - 1, tamanho));
}

// 26 - 30
int TDARoBancoClass::DefineTamanhoContaRetorno() { return fpTamanhoConta; }
int TDARoBancoClass::DefineTamanhoAgenciaRetorno() { return fpTamanhoAgencia; }
// The choice follows the component's LayoutRemessa, also when a return is read, and not the length
// of the line. The result is counted from 1.
int TDARoBancoClass::DefinePosicaoNossoNumeroRetorno() { return DARoBoleto().LayoutRemessa() == c240 ? 46 : 71; }
int TDARoBancoClass::DefineTamanhoNossoNumeroRetorno() { return fpTamanhoMaximoNossoNum; }
int TDARoBancoClass::DefinePosicaoCarteiraRetorno() { return DARoBoleto().LayoutRemessa() == c240 ? 39 : 22; }

// 31
QString TDARoBancoClass::DefineDataOcorrencia(const QString& ALinha)
{
    // The offsets count from 0, so the date sits at positions 138 to 145 as day, month and
    // four-digit year: "25122030" becomes "25/12/2030". Nothing is validated; a blank field keeps
    // its blanks between the slashes.
    return ALinha.mid(137, 2) + u'/' + ALinha.mid(139, 2) + u'/' + ALinha.mid(141, 4);
}

// 32
QString TDARoBancoClass::DefineSeuNumeroRetorno(const QString& ALinha)
{
    return TextoDeRetorno(QStringView(ALinha).mid(105, 25));
}

// 33
QString TDARoBancoClass::DefinerCnpjCPFRetorno240(const QString& ALinha) { return OnlyNumber(ALinha.mid(18, 14)); }

// 34
QString TDARoBancoClass::DefineNumeroDocumentoRetorno(const QString& ALinha)
{
    // Starts at position 59; the bank's document width decides how much is read.
    return TextoDeRetorno(QStringView(ALinha).mid(58, fpTamanhoNumeroDocumento));
}

// 35 - 38
int TDARoBancoClass::DefinePosicaoAgenciaRetorno() { return DARoBoleto().LayoutRemessa() == c240 ? 53 : 26; }

int TDARoBancoClass::DefinePosicaoAgenciaDigiretorno()
{
    // The agency starts at 53, which leaves 53 to 57 for its number and 58 for the digit. For CNAB
    // 400 there is no common place, so the call raises an error instead of returning a position
    // that would read unrelated characters.
    if (DARoBoleto().LayoutRemessa() == c240)
        return 58;
    throw EDARoBoleto(QStringLiteral("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!"));
}

int TDARoBancoClass::DefinePosicaoContaRetorno() { return DARoBoleto().LayoutRemessa() == c240 ? 59 : 30; }

int TDARoBancoClass::DefinePosicaoContaDigitoRetorno()
{
    // The account starts at 59, so its number takes 59 to 70 and the digit 71.
    if (DARoBoleto().LayoutRemessa() == c240)
        return 71;
    throw EDARoBoleto(QStringLiteral("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!"));
}

// 40: banks read the settlement channel of segment U here.
void TDARoBancoClass::DefineCanalLiquidacaoRetorno240(const QString&, TDARoTitulo&) {}

// 41
QString TDARoBancoClass::DefineTipoInscricao()
{
    return Cedente().TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// 42
QString TDARoBancoClass::DefineResponsabilidadeEmissao()
{
    // Each code equals the first character of the pair EmissaoDistribuicao240 gives for the same
    // choice. The pre-issued slip is refused there, but here it falls into "2" with the slips the
    // client issues.
    switch (Cedente().ResponEmissao()) {
    case tbBancoEmite: return QStringLiteral("1");
    case tbBancoReemite: return QStringLiteral("4");
    case tbBancoNaoReemite: return QStringLiteral("5");
    default: return QStringLiteral("2");
    }
}

// 43
QString TDARoBancoClass::DefineConvenio(int ATam) { return PadLeft(Cedente().Convenio(), ATam, u'0'); }

// 44 - 46
QString TDARoBancoClass::DefineDigitoAgencia() { return PrimeiroOu(Cedente().AgenciaDigito(), u'0'); }
QString TDARoBancoClass::DefineDigitoConta() { return PrimeiroOu(Cedente().ContaDigito(), u'0'); }
QString TDARoBancoClass::DefineDigitoAgenciaConta()
{
    // A missing agency and account digit is sent as a blank, while the two separate digits above
    // fall back to "0".
    return PrimeiroOu(Cedente().DigitoVerificadorAgenciaConta(), u' ');
}

// 47
QString TDARoBancoClass::DefineComplementoHeader240()
{
    // The three parts make 69 characters, the length of positions 172 to 240. The padding to 20
    // keeps the total fixed, so a different text must still fit in those 20 characters.
    return QString(20, u' ') + PadRight(QStringLiteral("REMESSA-PRODUCAO"), 20) + QString(29, u' ');
}

// 48
QString TDARoBancoClass::DefineCodigoBeneficiario() { return {}; }

// 49
QString TDARoBancoClass::DefineTipoDocumento()
{
    return Cedente().TipoDocumento() == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

// 50
QString TDARoBancoClass::DefineAceiteSimNao(TDARoTitulo& ATitulo)
{
    return ATitulo.Aceite() == atSim ? QStringLiteral("S") : QStringLiteral("N");
}

// 51 - 56
void TDARoBancoClass::EhObrigatorioAgencia()
{
    // This check and the ones after it only ask whether the text is empty; zeros or blanks pass. A
    // missing value stops the caller with an exception.
    if (Cedente().Agencia().isEmpty())
        throw EDARoBoleto(QStringLiteral("Agência não informada"));
}

void TDARoBancoClass::EhObrigatorioAgenciaDV()
{
    if (Cedente().AgenciaDigito().isEmpty())
        throw EDARoBoleto(QStringLiteral("Dígito da agência não informado"));
}

void TDARoBancoClass::EhObrigatorioConta()
{
    if (Cedente().Conta().isEmpty())
        throw EDARoBoleto(QStringLiteral("Conta não informada"));
}

void TDARoBancoClass::EhObrigatorioContaDV()
{
    if (Cedente().ContaDigito().isEmpty())
        throw EDARoBoleto(QStringLiteral("Dígito da conta não informado"));
}

void TDARoBancoClass::EhObrigatorioNomeBeneficiario()
{
    if (Cedente().Nome().isEmpty())
        throw EDARoBoleto(QStringLiteral("Nome do cedente não informado"));
}

void TDARoBancoClass::NaoPermiteFiltroWSNenhum()
{
    // The "none" value of the situation indicator stands for a filter that was not filled in, so
    // it is refused here.
    if (DARoBoleto().Configuracoes().WebService().Filtro().indicadorSituacao() == isbNenhum)
        throw EDARoBoleto(QStringLiteral("IndicadorSituacao não informado"));
}

// 57: modulo 11 over carteira and nosso numero, with the bank's own weights
// where it sets them.
QString TDARoBancoClass::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The standard setup comes first because the calculator is shared, and the bank's weights are
    // laid over it. A weight of zero or less means the bank sets none and the standard one stays.
    fpModulo->CalculoPadrao();
    if (fpModuloMultiplicadorInicial > 0)
        fpModulo->MultiplicadorInicial = fpModuloMultiplicadorInicial;
    if (fpModuloMultiplicadorFinal > 0)
        fpModulo->MultiplicadorFinal = fpModuloMultiplicadorFinal;
    if (fpModuloMultiplicadorAtual > 0)
        fpModulo->MultiplicadorAtual = fpModuloMultiplicadorAtual;
    // The order matters: the document is filled, Calcular works on it, and DefineDigitoFinal turns
    // the result into text.
    MontarCarteiraNossoNumero(ATitulo, fpModulo->Documento);
    fpModulo->Calcular();
    return DefineDigitoFinal();
}

// 58
int TDARoBancoClass::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&)
{
    // The carteira, number and agreement play no part here; DefineNossoNumeroRemessa passes them
    // for banks whose width varies with them.
    return fpTamanhoMaximoNossoNum;
}

// 59
QString TDARoBancoClass::TipoDescontoToString(TDARoTipoDesconto AValue) { return QString::number(int(AValue)); }

// 60 - 68: empty code tables.
QString TDARoBancoClass::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia) { return {}; }
// There is no "unknown" answer: every code maps to the registration occurrence, so a caller cannot
// tell an unmapped code from a real one by this result.
TDARoTipoOcorrencia TDARoBancoClass::CodOcorrenciaToTipo(int) { return toRemessaRegistrar; }
QString TDARoBancoClass::TipoOcorrenciaToCod(TDARoTipoOcorrencia) { return {}; }
QString TDARoBancoClass::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia, int) { return {}; }
QString TDARoBancoClass::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia, const QString&) { return {}; }
QString TDARoBancoClass::CompOcorrenciaOutrosDadosToDescricao(TDARoComplementoOcorrenciaOutrosDados) { return {}; }
QString TDARoBancoClass::CompOcorrenciaOutrosDadosToCodigo(TDARoComplementoOcorrenciaOutrosDados) { return {}; }
TDARoTipoOcorrencia TDARoBancoClass::CodOcorrenciaToTipoRemessa(int) { return toRemessaRegistrar; }
// Unlike the empty texts above, this returns a usable code, "01", whatever the occurrence.
QString TDARoBancoClass::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia) { return QStringLiteral("01"); }

// 69: bank + "9" + general digit + factor + value + free field. The factor,
// the general digit and the free field come from the (overridable) slots.
QString TDARoBancoClass::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    const QString fator = CalcularFatorVencimento(ATitulo.Vencimento());
    const QString valor = ValorCodigoBarras(ATitulo.ValorDocumento());
    const QString campoLivre = DefineCampoLivreCodigoBarras(ATitulo);
    // The base free field is empty, so a bank that does not supply one ends here with a received
    // length of 0. A wrong length would shift or cut the barcode.
    if (campoLivre.size() != 25)
        throw EDARoBoleto(QStringLiteral("Campo livre do código de barras do banco %1 deve ter 25 dígitos "
                                         "(recebido: %2)")
                              .arg(fpNome)
                              .arg(campoLivre.size()));
    const QString codigo = IntToStrZero(fpNumero, 3) + u'9' + fator + valor + campoLivre;
    // The general digit is calculated over the 43 digits without it (3 + 1 + 4 + 10 + 25) and then
    // inserted as the fifth, which makes 44. For bank 1 the code starts "0019", then the digit,
    // then the due-date factor.
    return codigo.left(4) + CalcularDigitoCodigoBarras(codigo) + codigo.mid(4);
}

// 70
QString TDARoBancoClass::MontarCampoNossoNumero(TDARoTitulo& ATitulo) { return ATitulo.NossoNumero(); }

// 71
QString TDARoBancoClass::MontarLinhaDigitavel(const QString& CodigoBarras, TDARoTitulo*)
{
    // The title is not used, which lets the selector convert a bare barcode by passing a null
    // title.
    return orlavo::MontarLinhaDigitavel(CodigoBarras, *fpModulo);
}

// 72
QString TDARoBancoClass::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& c = Cedente();
    // The separators are written even when a digit is empty: agency "1234" and account "56789"
    // without digits give "1234-/56789-".
    return c.Agencia() + u'-' + c.AgenciaDigito() + u'/' + c.Conta() + u'-' + c.ContaDigito();
}

// 73
QString TDARoBancoClass::MontarCampoCarteira(TDARoTitulo& ATitulo) { return ATitulo.Carteira(); }

// 83: a monthly rate or amount is kept; a daily rate becomes the amount per
// day over the slip value, rounded to cents by ABNT NBR 5891.
Currency TDARoBancoClass::CalcularPadraoJuros(TDARoTitulo& ATitulo)
{
    const auto c = ATitulo.CodigoMoraJuros();
    const QString& mora = ATitulo.CodigoMora();
    // Either field can mark the interest as monthly: the kind, or a code of "2" or "B" on the
    // title. The amount is then returned unchanged, without rounding to cents.
    if (c == cjTaxaMensal || c == cjValorMensal || mora == u"2" || mora == u"B")
        return ATitulo.ValorMoraJuros();
    // (juros / 100) × valor, in cents: raw × raw / 10^8 on the exact product.
    const __int128 produto = __int128(ATitulo.ValorMoraJuros().raw()) * ATitulo.ValorDocumento().raw();
    // Both raw values carry four decimals, so a rate of 0.0330 on 1000.00 is 330 × 10000000 =
    // 3300000000, and dividing by 10^8 gives 33 cents. The 128-bit product keeps large slip values
    // from overflowing before the division.
    return Currency::fromCents(int64_t(divRound(produto, 100000000, Rounding::Abnt5891)));
}

// 84
Currency TDARoBancoClass::CalcularPadraoMulta(TDARoTitulo& ATitulo)
{
    // With a fixed fine the percentage field holds an amount, returned times 100: 2.50 becomes
    // 250. A true percentage is returned as it is, so the caller must know which of the two it
    // has.
    return ATitulo.MultaValorFixo() ? ATitulo.PercentualMulta() * 100 : ATitulo.PercentualMulta();
}

} // namespace orlavo
