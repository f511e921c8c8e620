/*
 * Builds the requests of the Itaú collection API for registering, changing, writing off and
 * querying titles. GerarHeader and GerarDados run first and set the headers, the HTTP method and
 * the JSON body; Authorization and DefinirURL run later, inside Enviar, and add the token and the
 * address. The configured operation, FTitulo and the Pix flag steer both halves, so they must not
 * change between the two. Data the code requires is checked while these parts are built, and an
 * exception stops the title's request. The base addresses are one global set shared by the
 * builders.
 */
#include "slips/webservice/DARoBoletoW_Itau_API.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoConversao.h"
#include "slips/webservice/Codificacao.h"

#include <QMutex>

#include <cmath>

namespace orlavo {

namespace {

// Guards gEnderecos. Readers take a full copy under the lock and work on that, so replacing the
// addresses affects later reads and not a URL being assembled.
QMutex gEnderecosMutex;
TEnderecosItau gEnderecos;

const QString kCRLF = QStringLiteral("\r\n");

// The result has exactly largura characters. Short text is filled on the left and long text loses
// its end: for width 4 and '0', "123" gives "0123" and "12345" gives "1234".
QString PadEsquerda(const QString& texto, int largura, QChar preenchimento)
{
    return texto.size() >= largura ? texto.left(largura) : QString(largura - texto.size(), preenchimento) + texto;
}

QString Data(DateDays d) { return d.toDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Whole days from the due date to `data`, truncated; 0 when `data` is not set.
qint64 DiasDoVencimento(DateDays data, DateDays vencimento)
{
    if (data.isNull())
        return 0;
    // The result is negative when data comes before the due date. Truncation goes toward zero, so
    // 1.5 days later gives 1 and 1.5 days earlier gives -1.
    return qint64(std::trunc(data.value() - vencimento.value()));
}

// Drops punctuation and keeps ASCII letters, raised to upper case. "12.345.678/0001-00" becomes
// "12345678000100", whose 14 characters let GerarPessoa tell a company from a person.
QString SomenteLetrasEDigitos(const QString& texto)
{
    QString saida;
    for (const QChar c : texto)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            saida += c;
    return saida.toUpper();
}

// A scaled integer as a decimal text with '.' (e.g. 250000, 5 -> "2.50000").
QString Decimal(qint64 escalado, int casas)
{
    const bool negativo = escalado < 0;
    QString digitos = QString::number(negativo ? -escalado : escalado);
    // Zero-fills short numbers so that a digit stands before the point: 5 with two places becomes
    // "005" and then "0.05".
    if (digitos.size() <= casas)
        digitos = QString(casas + 1 - digitos.size(), QChar('0')) + digitos;
    return (negativo ? QStringLiteral("-") : QString()) + digitos.left(digitos.size() - casas) + QChar('.') + digitos.right(casas);
}

// A part of the query text, quoted as a delimited list quotes it.
QString ParteQuery(const QString& parte)
{
    // A space, a control character, a quote or an '&' makes the part quoted, with inner quotes
    // doubled: a"b becomes "a""b". Ordinary parts such as view=full pass unchanged.
    bool citar = false;
    for (const QChar c : parte)
        if (c.unicode() <= 32 || c == QChar('"') || c == QChar('&'))
            citar = true;
    if (!citar)
        return parte;
    return QChar('"') + QString(parte).replace(QChar('"'), QStringLiteral("\"\"")) + QChar('"');
}

// Text that is not a whole number gives 0, so callers cannot tell an empty or unreadable text from
// a real zero.
int Inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Tells whether a discount is an amount. GerarDesconto sends any type not listed here as a
// percentage.
bool EhValor(TDARoTipoDesconto tipo)
{
    return tipo == tdValorFixoAteDataInformada || tipo == tdValorAntecipacaoDiaCorrido || tipo == tdValorAntecipacaoDiaUtil;
}

} // namespace

TEnderecosItau EnderecosItau()
{
    QMutexLocker lock(&gEnderecosMutex);
    return gEnderecos;
}

void DefinirEnderecosItau(const TEnderecosItau& enderecos)
{
    QMutexLocker lock(&gEnderecosMutex);
    gEnderecos = enderecos;
}

TBoletoW_Itau_API::TBoletoW_Itau_API(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS)
{
    // An empty FPAccept makes LinhasCabecalho leave out the Accept line.
    FPAccept.clear();
    if (FOAuth) {
        const TEnderecosItau e = EnderecosItau();
        TDARoBoletoWebServiceURL& url = FOAuth->URL();
        // Only the token address of the environment in force at construction is filled in. The
        // environment comes from the token handler because the dispatcher sets FBoleto after this
        // constructor returns.
        switch (FOAuth->Ambiente()) {
        case tawsProducao: url.URLProducao = e.token + QStringLiteral("/api/oauth/token"); break;
        case tawsHomologacao: url.URLHomologacao = e.token + QStringLiteral("/api/oauth/token"); break;
        case tawsSandBox: url.URLSandBox = e.tokenSandbox + QStringLiteral("/api/jwt"); break;
        }
        // The token parameters travel as form data in the body and not in the query string, which
        // matches the form content type set in ObterTokenAutenticacao.
        FOAuth->SetPayload(true);
    }
}

bool TBoletoW_Itau_API::ComPix() const { return FBoleto->Cedente().CedenteWS().IndicadorPix(); }

// Overwrites the value at each call, unlike the base, which fills it only when empty. Enviar calls
// it again after GerarHeader with the same result.
void TBoletoW_Itau_API::DefinirContentType() { FPContentType = QStringLiteral("application/json"); }

void TBoletoW_Itau_API::GerarHeaderParams()
{
    const QString clientId = FBoleto->Cedente().CedenteWS().ClientID();
    // One builder serves all titles of a send, so without this the two lines below would pile up
    // with each title.
    ClearHeaderParams();
    AddHeaderParam(QStringLiteral("x-itau-apikey"), clientId);
    AddHeaderParam(QStringLiteral("x-itau-correlationID"), clientId);
}

void TBoletoW_Itau_API::GerarHeader()
{
    DefinirContentType();
    GerarHeaderParams();
}

void TBoletoW_Itau_API::Authorization()
{
    // FPAuthorization must be the complete header line, because LinhasCabecalho adds it without a
    // name of its own.
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + ObterTokenAutenticacao();
}

// Replaces the base version entirely: DefinirParamsOAuth is not called, so no scope is sent and
// the client id and secret go in the form. A failed token request throws here, where the base logs
// it and returns an empty text, so the title is not sent without a token.
QString TBoletoW_Itau_API::ObterTokenAutenticacao()
{
    if (!FOAuth)
        return {};
    const TDARoCedenteWS& credenciais = FBoleto->Cedente().CedenteWS();
    FOAuth->SetGrantType(QStringLiteral("client_credentials"));
    // Form values are percent-encoded, so a secret holding '&' or '=' still
    // reaches the token service intact.
    FOAuth->SetParamsOAuth(QStringLiteral("grant_type=client_credentials&client_id=") + ws::percentEncode(credenciais.ClientID())
                           + QStringLiteral("&client_secret=") + ws::percentEncode(credenciais.ClientSecret()));
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    if (FOAuth->GerarToken())
        return FOAuth->Token();
    throw EDARoBoletoWSException(ClassName() + QStringLiteral("Erro ao gerar token de Autenticação: %1").arg(FOAuth->ErroComunicacao()));
}

void TBoletoW_Itau_API::DefinirBase(Base base)
{
    const TEnderecosItau e = EnderecosItau();
    // The sandbox has its own host and its own paths. Production and homologation use the same
    // address text, which is only stored in a different field below.
    const bool sandbox = FBoleto->Configuracoes().WebService().Ambiente() == tawsSandBox;
    QString endereco;
    switch (base) {
    case Base::CashManagement:
        endereco = sandbox ? e.sandbox + QStringLiteral("/itau-ep9-gtw-cash-management-ext-v2/v2")
                           : e.cashManagement + QStringLiteral("/cash_management/v2");
        break;
    case Base::Pix:
        endereco = sandbox ? e.sandbox + QStringLiteral("/itau-ep9-api-recebimentos-v1-externo/v1")
                           : e.pixRecebimentos + QStringLiteral("/recebimentos-pix/v1");
        break;
    case Base::ConsultaTitulos:
        endereco = sandbox ? e.sandbox + QStringLiteral("/itau-ep9-gtw-cash-management-ext-v2/v2")
                           : e.consultaTitulos + QStringLiteral("/boletoscash/v2");
        break;
    case Base::Movimentacoes:
        endereco = sandbox ? e.sandbox + QStringLiteral("/itau-ep9-gtw-boletos-boletos-v3-ext-aws/v1/francesas")
                           : e.movimentacoes + QStringLiteral("/boletos/v3/francesas");
        break;
    }
    // DefinirURL can call this twice for one request, so the three fields are emptied before one
    // is filled and no earlier base remains.
    FPURL->URLProducao.clear();
    FPURL->URLHomologacao.clear();
    FPURL->URLSandBox.clear();
    switch (FBoleto->Configuracoes().WebService().Ambiente()) {
    case tawsProducao: FPURL->URLProducao = endereco; break;
    case tawsHomologacao: FPURL->URLHomologacao = endereco; break;
    case tawsSandBox: FPURL->URLSandBox = endereco; break;
    }
}

void TBoletoW_Itau_API::DefinirURL()
{
    const TDARoWebService& ws = FBoleto->Configuracoes().WebService();
    // A starting base. The Pix and query branches replace it with a second call, while changes,
    // write-offs and plain registration keep it.
    DefinirBase(Base::CashManagement);
    switch (ws.Operacao()) {
    case tpInclui:
        if (ComPix()) {
            DefinirBase(Base::Pix);
            FPURL->SetPathURI(QStringLiteral("/boletos-pix"));
        } else {
            FPURL->SetPathURI(QStringLiteral("/boletos"));
        }
        break;
    case tpAltera:
    case tpBaixa:
        // For these two operations DefinirParamsURL returns a path, the title's identifier plus
        // the action, and not a query text.
        FPURL->SetPathURI(QStringLiteral("/boletos/") + DefinirParamsURL());
        break;
    case tpConsulta:
    case tpConsultaDetalhe:
        DefinirBase(Base::ConsultaTitulos);
        // A list query with a situation filter uses the movements address, and DefinirParamsURL
        // then returns the path and query together. Without a filter, or for a detail query, it
        // returns only the query, so "/boletos?" is put in front.
        if (ws.Operacao() == tpConsulta && ws.Filtro().indicadorSituacao() != isbNenhum) {
            DefinirBase(Base::Movimentacoes);
            FPURL->SetPathURI(DefinirParamsURL());
        } else {
            FPURL->SetPathURI(QStringLiteral("/boletos?") + DefinirParamsURL());
        }
        break;
    default:
        // Other operations do not normally get this far, because GerarDados has already thrown for
        // them.
        break;
    }
}

// Joins agency, account and check digit into 12 characters of 4, 7 and 1. Agency "123", account
// "4567" and digit "8" give "012300045678". The digit for agency and account together is
// preferred, and the account's own digit is used when that one is empty.
QString TBoletoW_Itau_API::IdBeneficiario() const
{
    const TDARoCedente& c = FBoleto->Cedente();
    const QString digito = c.DigitoVerificadorAgenciaConta().isEmpty() ? c.ContaDigito() : c.DigitoVerificadorAgenciaConta();
    return PadEsquerda(c.Agencia(), 4, QChar('0')) + PadEsquerda(c.Conta(), 7, QChar('0')) + PadEsquerda(digito, 1, QChar(' '));
}

// Appends the wallet and NossoNumero without padding: beneficiary "012300045678", wallet "109" and
// number "00001234" give "01230004567810900001234". Both must already have the length the bank
// expects. Without a title only the beneficiary part is returned.
QString TBoletoW_Itau_API::IdBoleto() const
{
    return IdBeneficiario() + (FTitulo ? FTitulo->Carteira() + FTitulo->NossoNumero() : QString());
}

QString TBoletoW_Itau_API::DefinirParamsURL() const
{
    const TDARoCedente& c = FBoleto->Cedente();
    // These checks have to come before IdBeneficiario, whose padding would turn an empty agency
    // into "0000" and an empty digit into a space, giving an identifier that looks complete.
    if (c.Agencia().isEmpty())
        throw EDARoBoletoWSException(ClassName() + QStringLiteral(" Obrigatório informar o agenciaBeneficiario. "));
    if (c.Conta().isEmpty())
        throw EDARoBoletoWSException(ClassName() + QStringLiteral(" Obrigatório informar o contaBeneficiario. "));
    if (c.DigitoVerificadorAgenciaConta().isEmpty() && c.ContaDigito().isEmpty())
        throw EDARoBoletoWSException(ClassName() + QStringLiteral(" Obrigatório informar o DigitoVerificadorAgenciaContaBeneficiario. "));

    const TDARoWebService& ws = FBoleto->Configuracoes().WebService();
    const TDARoBoletoWSFiltroConsulta& filtro = ws.Filtro();
    QStringList partes;
    const bool temCarteira = FTitulo && !FTitulo->Carteira().isEmpty();
    switch (ws.Operacao()) {
    case tpAltera:
        // Gives "<identifier>/<suffix>", where the suffix depends on the title's occurrence. With
        // no title the occurrence falls back to toRemessaRegistrar, which has no suffix.
        partes << IdBoleto() + QChar('/') + DefinirSufixoAlteracao(FTitulo ? FTitulo->OcorrenciaOriginal().Tipo() : toRemessaRegistrar);
        break;
    case tpBaixa:
        partes << IdBoleto() + QStringLiteral("/baixa");
        break;
    case tpConsulta:
        // Each situation needs its own date: isbNenhum uses the registration date, isbBaixado and
        // isbCancelado the movement date. A missing one is refused by exception, since the bank
        // could not limit the search. isbAberto is refused outright.
        switch (filtro.indicadorSituacao()) {
        case isbNenhum:
            if (filtro.dataRegistro().DataInicio().isNull())
                throw Exception(QStringLiteral("Para consultas isbNenhum, utilizar filtro: \r\ndataRegistro DataInicio"));
            partes << QStringLiteral("id_beneficiario=") + IdBeneficiario()
                   << QStringLiteral("data_inclusao=") + Data(filtro.dataRegistro().DataInicio()) << QStringLiteral("view=full");
            break;
        case isbAberto:
            throw Exception(QStringLiteral("Desabilitado consulta titulos Abertos \r\nAPI banco não estava devolvendo corretamente a "
                                           "consulta.\r\nVocê pode optar para utilizar a consulta antiga, use o filtro isbNenhum"));
        case isbBaixado:
        case isbCancelado: {
            const bool baixado = filtro.indicadorSituacao() == isbBaixado;
            if (filtro.dataMovimento().DataInicio().isNull())
                throw Exception(QStringLiteral("Para consultas %1, utilizar filtro: \r\ndataMovimento DataInicio")
                                    .arg(baixado ? QStringLiteral("isbBaixado") : QStringLiteral("isbCancelado")));
            // The first part holds the path and the first query parameter, because DefinirURL adds
            // no prefix on this route. For isbCancelado with wallet 109 the text ends in
            // "&numero_carteira=109&tipo_movimentacao=baixas" after the date.
            partes << QChar('/') + IdBeneficiario() + QStringLiteral("/movimentacoes?") + QStringLiteral("data=")
                          + Data(filtro.dataMovimento().DataInicio());
            if (temCarteira)
                partes << QStringLiteral("numero_carteira=") + FTitulo->Carteira();
            if (!baixado)
                partes << QStringLiteral("tipo_movimentacao=baixas");
            else if (ComPix())
                partes << QStringLiteral("tipo_cobranca=bolecode") << QStringLiteral("tipo_movimentacao=baixas");
            else
                partes << QStringLiteral("tipo_movimentacao=liquidacoes");
            break;
        }
        }
        // Zero asks for the first page by leaving the parameter out. The index is not an integer
        // type, so 2.0 is truncated and sent as page=2.
        if (filtro.indiceContinuidade() > 0)
            partes << QStringLiteral("page=") + QString::number(qint64(std::trunc(filtro.indiceContinuidade())));
        break;
    case tpConsultaDetalhe:
        // The wallet and the title number narrow the query only when the title has them, so a
        // detail query also works with the beneficiary alone.
        partes << QStringLiteral("id_beneficiario=") + IdBeneficiario();
        if (temCarteira)
            partes << QStringLiteral("codigo_carteira=") + FTitulo->Carteira();
        if (FTitulo && !FTitulo->NossoNumero().isEmpty())
            partes << QStringLiteral("nosso_numero=") + FTitulo->NossoNumero();
        partes << QStringLiteral("view=specific");
        break;
    default:
        return {};
    }
    QStringList citadas;
    // Each part is quoted on its own before joining, so the '&' separators stay outside the
    // quotes.
    for (const QString& p : partes)
        citadas << ParteQuery(p);
    return citadas.join(QChar('&'));
}

QString TBoletoW_Itau_API::FormatarValor(Currency valor) const
{
    if (FBoleto->Configuracoes().WebService().Operacao() == tpAltera)
        return Decimal(valor.toScaled(2, Rounding::HalfEven), 2);
    return PadEsquerda(QString::number(valor.toCents(Rounding::HalfEven)), 17, QChar('0'));
}

// Works like FormatarValor with five decimal places: 2.5 is sent as "2.50000" for a change and as
// "000000250000", 12 digits, for a registration.
QString TBoletoW_Itau_API::FormatarPercentual(Currency valor) const
{
    if (FBoleto->Configuracoes().WebService().Operacao() == tpAltera)
        return Decimal(valor.toScaled(5, Rounding::HalfEven), 5);
    return PadEsquerda(QString::number(valor.toScaled(5, Rounding::HalfEven)), 12, QChar('0'));
}

QString TBoletoW_Itau_API::CodigoEspecieDoc(const QString& especie)
{
    static const std::pair<const char*, const char*> tabela[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CT", "09"}, {"DS", "08"}, {"LC", "09"},
        {"DD", "15"}, {"EC", "16"}, {"FS", "17"}, {"PS", "17"}, {"BDP", "18"}, {"BP", "18"}, {"CBI", "88"}, {"CC", "89"},
        {"CCB", "90"}, {"CD", "91"}, {"CH", "92"}, {"CM", "93"}, {"CPS", "94"}, {"DMI", "95"}, {"DSI", "96"}, {"RA", "97"},
        {"TA", "98"}};
    // The whole text is compared without regard to case, so "dm" gives "01". An empty or unlisted
    // kind gives "99".
    for (const auto& [sigla, codigo] : tabela)
        if (especie.compare(QLatin1String(sigla), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(codigo);
    return QStringLiteral("99");
}

// Used for registration only; AlterarDesconto has its own table and refuses the types it does not
// list. One code covers both percentage types on the nominal value.
QString TBoletoW_Itau_API::CodigoTipoDesconto(TDARoTipoDesconto tipo)
{
    switch (tipo) {
    case tdNaoConcederDesconto: return QStringLiteral("00");
    case tdValorFixoAteDataInformada: return QStringLiteral("01");
    case tdPercentualAteDataInformada: return QStringLiteral("02");
    case tdValorAntecipacaoDiaCorrido: return QStringLiteral("03");
    case tdValorAntecipacaoDiaUtil: return QStringLiteral("91");
    case tdPercentualSobreValorNominalDiaCorrido:
    case tdPercentualSobreValorNominalDiaUtil: return QStringLiteral("90");
    case tdCancelamentoDesconto: return QStringLiteral("07");
    }
    return QStringLiteral("00");
}

// Gives the last segment of the address of a change. RequisicaoAltera selects the body by the same
// occurrence, so a new occurrence needs a case in both places.
QString TBoletoW_Itau_API::DefinirSufixoAlteracao(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaConcederAbatimento:
    case toRemessaCancelarAbatimento: return QStringLiteral("abatimento");
    case toRemessaConcederDesconto:
    case toRemessaCancelarDesconto:
    case toRemessaAlterarDesconto:
    case toRemessaNaoConcederDesconto: return QStringLiteral("desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("data_vencimento");
    case toRemessaProtestar:
    case toRemessaSustarProtesto:
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("protesto");
    case toRemessaAlterarSeuNumero: return QStringLiteral("seu_numero");
    case toRemessaCobrarJurosMora: return QStringLiteral("juros");
    case toRemessaAlterarValorTitulo:
    case toRemessaAlteracaoValorNominal: return QStringLiteral("valor_nominal");
    case toRemessaAlterarMulta:
    case toRemessaDispensarMulta: return QStringLiteral("multa");
    case toRemessaAlterarPrazoLimiteRecebimento: return QStringLiteral("data_limite_pagamento");
    default: return {};
    }
}

void TBoletoW_Itau_API::GerarDados()
{
    const TOperacao operacao = FBoleto->Configuracoes().WebService().Operacao();
    // Sets the HTTP method together with the body, since ExecutarHTTP reads both from members.
    // This is also where an unsupported operation is refused, before a token is requested or
    // anything is sent.
    switch (operacao) {
    case tpInclui:
        FMetodoHTTP = htPOST;
        if (FTitulo)
            FPDadosMsg = RequisicaoJson();
        break;
    case tpAltera:
        FMetodoHTTP = htPATCH;
        if (FTitulo)
            FPDadosMsg = RequisicaoAltera();
        break;
    case tpBaixa:
        FMetodoHTTP = htPATCH;
        // A write-off needs no data: the title's identifier in the address says everything, so the
        // body is an empty JSON object.
        FPDadosMsg = QStringLiteral("{}");
        break;
    case tpConsulta:
    case tpConsultaDetalhe:
        // Queries put all their criteria in the address, so no body is built here.
        FMetodoHTTP = htGET;
        break;
    default:
        throw EDARoBoletoWSException(ClassName() + QStringLiteral("Operação %1 nao Implementado para este Banco").arg(TipoOperacaoToStr(operacao)));
    }
}

// ---- Registration ----

QString TBoletoW_Itau_API::RequisicaoJson()
{
    // The token handler's environment is preferred, so the stage agrees with the service that
    // issued the token. The settings are the fallback when there is no handler.
    const bool producao = FOAuth ? FOAuth->Ambiente() == tawsProducao
                                 : FBoleto->Configuracoes().WebService().Ambiente() == tawsProducao;
    JsonObjeto corpo;
    // The two products expect different shapes. The plain slip wraps its content in "data"; the
    // Pix slip puts the fields at the top level and adds the Pix key for the QR code. Outside
    // production the stage is "validacao" for the first and "simulacao" for the second, so
    // "efetivacao" goes out only in production.
    if (!ComPix()) {
        JsonObjeto dados;
        dados.texto(QStringLiteral("etapa_processo_boleto"), producao ? QStringLiteral("efetivacao") : QStringLiteral("validacao"))
            .texto(QStringLiteral("codigo_canal_operacao"), QStringLiteral("API"))
            .objeto(QStringLiteral("beneficiario"), GerarBeneficiario())
            .objeto(QStringLiteral("dado_boleto"), GerarDadoBoleto());
        corpo.objeto(QStringLiteral("data"), dados);
    } else {
        JsonObjeto qrcode;
        qrcode.texto(QStringLiteral("chave"), FBoleto->Cedente().PIX().Chave().trimmed());
        corpo.texto(QStringLiteral("etapa_processo_boleto"), producao ? QStringLiteral("efetivacao") : QStringLiteral("simulacao"))
            .objeto(QStringLiteral("beneficiario"), GerarBeneficiario())
            .objeto(QStringLiteral("dado_boleto"), GerarDadoBoleto())
            .objeto(QStringLiteral("dados_qrcode"), qrcode);
    }
    return corpo.compacto();
}

JsonObjeto TBoletoW_Itau_API::GerarBeneficiario() const
{
    JsonObjeto o;
    o.texto(QStringLiteral("id_beneficiario"), IdBeneficiario());
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarPessoa(const QString& nome, const QString& documento, const QString& logradouro,
                                          const QString& numero, const QString& bairro, const QString& cidade, const QString& uf,
                                          const QString& cep) const
{
    const QString doc = SomenteLetrasEDigitos(documento);
    // More than 11 letters and digits mean a company, so 14 gives "J" and 11 gives "F". An empty
    // document also counts as a person. The choice also decides which field name carries the
    // number.
    const bool juridica = doc.size() > 11;
    JsonObjeto tipo;
    tipo.texto(QStringLiteral("codigo_tipo_pessoa"), juridica ? QStringLiteral("J") : QStringLiteral("F"))
        .texto(juridica ? QStringLiteral("numero_cadastro_nacional_pessoa_juridica") : QStringLiteral("numero_cadastro_pessoa_fisica"), doc);
    JsonObjeto pessoa;
    pessoa.texto(QStringLiteral("nome_pessoa"), nome).objeto(QStringLiteral("tipo_pessoa"), tipo);
    JsonObjeto endereco;
    endereco.texto(QStringLiteral("nome_logradouro"), logradouro + QChar(' ') + numero)
        .texto(QStringLiteral("nome_bairro"), bairro)
        .texto(QStringLiteral("nome_cidade"), cidade)
        .texto(QStringLiteral("sigla_UF"), uf)
        .texto(QStringLiteral("numero_CEP"), cep);
    JsonObjeto o;
    o.objeto(QStringLiteral("pessoa"), pessoa).objeto(QStringLiteral("endereco"), endereco);
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarDadoBoleto()
{
    // FTitulo is used without a test; GerarDados reaches this code only when a title is set.
    const TDARoTitulo& t = *FTitulo;
    const bool pix = ComPix();
    JsonObjeto o;
    o.texto(QStringLiteral("descricao_instrumento_cobranca"), pix ? QStringLiteral("boleto_pix") : QStringLiteral("boleto"))
        .texto(QStringLiteral("tipo_boleto"), QStringLiteral("a vista"))
        .inteiro(QStringLiteral("codigo_carteira"), Inteiro(t.Carteira()))
        .texto(QStringLiteral("valor_abatimento"), FormatarValor(t.ValorAbatimento()))
        .texto(QStringLiteral("valor_total_titulo"), FormatarValor(t.ValorDocumento()))
        .texto(QStringLiteral("codigo_especie"), CodigoEspecieDoc(t.EspecieDoc()))
        .texto(QStringLiteral("data_emissao"), Data(t.DataDocumento()));
    if (!pix) {
        // Partial payment is on when a count is given or when the payment type is anything but
        // tpNao_Aceita_Valor_Divergente. In the second case a count of 0 is refused, because the
        // maximum number of payments would be unknown.
        const bool parcial = t.QtdePagamentoParcial() > 0 || t.TipoPagamento() != tpNao_Aceita_Valor_Divergente;
        if (parcial && t.QtdePagamentoParcial() == 0)
            throw EDARoBoletoWSException(ClassName() + kCRLF + QStringLiteral("Quando TipoPagamento aceitar pagamento parcial,") + kCRLF
                                         + QStringLiteral("informar QtdePagamentoParcial maior que zero !"));
        o.booleano(QStringLiteral("indicador_pagamento_parcial"), parcial);
        if (parcial)
            o.inteiro(QStringLiteral("quantidade_maximo_parcial"), t.QtdePagamentoParcial());
        o.texto(QStringLiteral("desconto_expresso"), QStringLiteral("False"));
    }
    const TDARoSacado& s = t.Sacado();
    o.objeto(QStringLiteral("pagador"), GerarPessoa(s.NomeSacado(), s.CNPJCPF(), s.Logradouro(), s.Numero(), s.Bairro(), s.Cidade(),
                                                    s.UF(), s.CEP()));
    const TDARoSacadoAvalista& a = s.SacadoAvalista();
    // The guarantor is optional and is sent only with a name and a document of at least 11
    // characters, punctuation included in that count. Otherwise the whole object is left out.
    if (!a.NomeAvalista().isEmpty() && a.CNPJCPF().size() >= 11)
        o.objeto(QStringLiteral("sacador_avalista"), GerarPessoa(a.NomeAvalista(), a.CNPJCPF(), a.Logradouro(), a.Numero(),
                                                                 a.Bairro(), a.Cidade(), a.UF(), a.CEP()));
    JsonObjeto individual;
    const QString nossoNumero = t.NossoNumero();
    individual.texto(QStringLiteral("numero_nosso_numero"), nossoNumero)
        .texto(QStringLiteral("data_vencimento"), Data(t.Vencimento()))
        .texto(QStringLiteral("valor_titulo"), FormatarValor(t.ValorDocumento()))
        .texto(QStringLiteral("texto_uso_beneficiario"), QStringLiteral("0"))
        .texto(QStringLiteral("texto_seu_numero"), t.SeuNumero().isEmpty() ? nossoNumero : t.SeuNumero());
    if (!t.DataLimitePagto().isNull())
        individual.texto(QStringLiteral("data_limite_pagamento"), Data(t.DataLimitePagto()));
    // The field is a list, but each request carries one title, so it has a single element.
    o.array(QStringLiteral("dados_individuais_boleto"), JsonArray().objeto(individual));
    // The fine is sent for every title, with code "03" when none applies, while interest and
    // discount are left out entirely when the title has none.
    o.objeto(QStringLiteral("multa"), GerarMulta());
    if (t.ValorMoraJuros() > Currency{})
        o.objeto(QStringLiteral("juros"), GerarJuros());
    if (!t.DataDesconto().isNull())
        o.objeto(QStringLiteral("desconto"), GerarDesconto());
    o.objeto(QStringLiteral("recebimento_divergente"), GerarRecebimentoDivergente());
    if (!t.Instrucao1().isEmpty())
        o.array(QStringLiteral("instrucao_cobranca"), GerarInstrucaoCobranca());
    // Instruction code 1 takes its term from the protest settings in GerarDetalheInstrucao, so
    // this block is skipped when the first instruction has it. "0105", for example, starts with 01
    // and leaves the term to the instruction list.
    if (t.DiasDeProtesto() > 0 && Inteiro(t.Instrucao1().trimmed().left(2)) != 1) {
        JsonObjeto protesto;
        if (!pix)
            protesto.inteiro(QStringLiteral("codigo_tipo_protesto"), 1);
        // The flag is sent as the text "True" and not as a JSON boolean; the same holds for
        // "negativacao" below.
        protesto.texto(QStringLiteral("protesto"), QStringLiteral("True")).inteiro(QStringLiteral("quantidade_dias_protesto"), t.DiasDeProtesto());
        o.objeto(QStringLiteral("protesto"), protesto);
    }
    if (t.DiasDeNegativacao() > 0) {
        JsonObjeto negativacao;
        negativacao.texto(QStringLiteral("negativacao"), QStringLiteral("True"))
            .inteiro(QStringLiteral("quantidade_dias_negativacao"), t.DiasDeNegativacao());
        o.objeto(QStringLiteral("negativacao"), negativacao);
    }
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarMulta() const
{
    const TDARoTitulo& t = *FTitulo;
    // "03" stands unless the title has both a positive value and a fine date. "01" is a fixed
    // amount and "02" a percentage.
    QString codigo = QStringLiteral("03");
    if (t.PercentualMulta() > Currency{} && !t.DataMulta().isNull() && t.DataMulta().value() > 0)
        codigo = t.MultaValorFixo() ? QStringLiteral("01") : QStringLiteral("02");
    JsonObjeto o;
    o.texto(QStringLiteral("codigo_tipo_multa"), codigo);
    if (!t.DataMulta().isNull()) {
        // PercentualMulta holds either kind: when MultaValorFixo is set it is an amount of money
        // and is formatted as one.
        if (codigo == QLatin1String("01"))
            o.texto(QStringLiteral("valor_multa"), FormatarValor(t.PercentualMulta()));
        else if (codigo == QLatin1String("02"))
            o.texto(QStringLiteral("percentual_multa"), FormatarPercentual(t.PercentualMulta()));
        // The Pix slip takes the date itself, the plain slip the days after the due date, so a
        // fine starting the day after the due date is sent as 1. GerarJuros follows the same
        // split.
        if (ComPix())
            o.texto(QStringLiteral("data_multa"), Data(t.DataMulta()));
        else
            o.inteiro(QStringLiteral("quantidade_dias_multa"), DiasDoVencimento(t.DataMulta(), t.Vencimento()));
    }
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarJuros()
{
    TDARoTitulo& t = *FTitulo;
    // A code set by the application wins. Otherwise it is derived from CodigoMoraJuros and written
    // back to the title, so later calls find it filled and no longer look at CodigoMoraJuros.
    if (t.CodigoMora().isEmpty()) {
        t.SetCodigoMora(QStringLiteral("90"));
        switch (t.CodigoMoraJuros()) {
        case cjValorDia: t.SetCodigoMora(QStringLiteral("93")); break;
        case cjTaxaMensal: t.SetCodigoMora(QStringLiteral("90")); break;
        case cjIsento: t.SetCodigoMora(QStringLiteral("05")); break;
        case cjTaxaDiaria: t.SetCodigoMora(QStringLiteral("91")); break;
        case cjValorMensal:
            throw EDARoBoletoWSException(QStringLiteral("Não é permitido cjValorMensal na propriedade ValorMoraJuros para este Banco"));
        default: t.SetCodigoMora(QStringLiteral("05")); break;
        }
    }
    const QString codigo = t.CodigoMora();
    JsonObjeto o;
    o.texto(QStringLiteral("codigo_tipo_juros"), codigo);
    if (ComPix())
        o.texto(QStringLiteral("data_juros"), Data(t.DataMoraJuros()));
    else
        o.inteiro(QStringLiteral("quantidade_dias_juros"), DiasDoVencimento(t.DataMoraJuros(), t.Vencimento()));
    // Code 93 carries an amount of money and codes 90, 91 and 92 a percentage. Any other code,
    // such as "05", goes out without a value.
    if (codigo == QLatin1String("93"))
        o.texto(QStringLiteral("valor_juros"), FormatarValor(t.ValorMoraJuros()));
    else if (codigo == QLatin1String("91") || codigo == QLatin1String("90") || codigo == QLatin1String("92"))
        o.texto(QStringLiteral("percentual_juros"), FormatarPercentual(t.ValorMoraJuros()));
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarDesconto() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto primeiro;
    primeiro.texto(QStringLiteral("data_desconto"), Data(t.DataDesconto()));
    // ValorDesconto holds an amount or a percentage depending on the discount type, so the type
    // selects both the field name and the number format.
    if (EhValor(t.TipoDesconto()))
        primeiro.texto(QStringLiteral("valor_desconto"), FormatarValor(t.ValorDesconto()));
    else
        primeiro.texto(QStringLiteral("percentual_desconto"), FormatarPercentual(t.ValorDesconto()));
    JsonArray descontos;
    descontos.objeto(primeiro);
    if (t.ValorDesconto2() > Currency{}) {
        JsonObjeto segundo;
        if (!t.DataDesconto2().isNull()) {
            segundo.texto(QStringLiteral("data_desconto"), Data(t.DataDesconto2()));
            if (EhValor(t.TipoDesconto2()))
                segundo.texto(QStringLiteral("valor_desconto"), FormatarValor(t.ValorDesconto2()));
            else
                segundo.texto(QStringLiteral("percentual_desconto"), FormatarPercentual(t.ValorDesconto2()));
        }
        descontos.objeto(segundo);
    }
    JsonObjeto o;
    // There is one type code for the whole list, taken from the first discount, although each
    // entry picks amount or percentage by its own type. Titles should therefore not mix types.
    o.texto(QStringLiteral("codigo_tipo_desconto"), CodigoTipoDesconto(t.TipoDesconto())).array(QStringLiteral("descontos"), descontos);
    return o;
}

JsonObjeto TBoletoW_Itau_API::GerarRecebimentoDivergente() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto o;
    // The code is the enumerator's position plus one, so the first value of the type gives "01".
    // Reordering or inserting enumerators would change what the bank receives.
    o.texto(QStringLiteral("codigo_tipo_autorizacao"), QStringLiteral("0") + QString::number(int(t.TipoPagamento()) + 1));
    const Currency zero;
    // "V" is sent only when both the minimum and the maximum amount are positive, otherwise "P".
    // The two payment types excluded here send no such field.
    if (t.TipoPagamento() != tpAceita_Valores_entre_Minimo_Maximo && t.TipoPagamento() != tpSomente_Valor_Minimo)
        o.texto(QStringLiteral("codigo_tipo_recebimento"),
                t.ValorMinPagamento() > zero && t.ValorMaxPagamento() > zero ? QStringLiteral("V") : QStringLiteral("P"));
    // An amount takes precedence over a percentage, and with neither the minimum is left out.
    if (t.ValorMinPagamento() > zero)
        o.texto(QStringLiteral("valor_minimo"), FormatarValor(t.ValorMinPagamento()));
    else if (t.PercentualMinPagamento() > zero)
        o.texto(QStringLiteral("percentual_minimo"), FormatarPercentual(t.PercentualMinPagamento()));
    if (t.ValorMinPagamento() > zero)
        o.texto(QStringLiteral("valor_maximo"), FormatarValor(t.ValorMaxPagamento()));
    else if (t.PercentualMaxPagamento() > zero)
        o.texto(QStringLiteral("percentual_maximo"), FormatarPercentual(t.PercentualMaxPagamento()));
    return o;
}

bool TBoletoW_Itau_API::GerarDetalheInstrucao(const QString& instrucao, JsonObjeto& o) const
{
    const TDARoTitulo& t = *FTitulo;
    const QString texto = instrucao.trimmed();
    // The text is read as two digits of code followed by two of days: "0110" is code 1 with 10
    // days.
    const int codigo = Inteiro(texto.left(2));
    const int n = Inteiro(texto.mid(2, 2));
    DateDays data;
    bool temTipo = true;
    TDARoTipoDiasIntrucao tipo = diCorridos;
    // Each known code names the date that supplies the days when the text has none, and the
    // setting that tells working days from calendar days. Code 8 has no such setting, so
    // "dia_util" is left out for it.
    switch (codigo) {
    case 1: data = t.DataProtesto(); tipo = t.TipoDiasProtesto(); break;
    case 2: data = t.DataNegativacao(); tipo = t.TipoDiasNegativacao(); break;
    case 7: data = t.DataLimitePagto(); tipo = t.TipoDiasProtesto(); break;
    case 8: data = t.DataBaixa(); temTipo = false; break;
    default: return false;
    }
    // A date before the due date gives no day count.
    const qint64 dias = n != 0 ? n : std::max<qint64>(0, DiasDoVencimento(data, t.Vencimento()));
    // With no usable term the object is left untouched. GerarInstrucaoCobranca ignores this result
    // and still sends the instruction with its code alone.
    if (dias == 0)
        return false;
    o.inteiro(QStringLiteral("quantidade_dias_apos_vencimento"), dias);
    if (temTipo)
        o.booleano(QStringLiteral("dia_util"), tipo == diUteis);
    return true;
}

JsonArray TBoletoW_Itau_API::GerarInstrucaoCobranca() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonArray lista;
    for (const QString& instrucao : {t.Instrucao1(), t.Instrucao2(), t.Instrucao3()}) {
        if (instrucao.isEmpty())
            continue;
        JsonObjeto o;
        // The code is sent as typed, the first two characters after trimming, even when
        // GerarDetalheInstrucao does not know it.
        o.texto(QStringLiteral("codigo_instrucao_cobranca"), instrucao.trimmed().left(2));
        GerarDetalheInstrucao(instrucao, o);
        lista.objeto(o);
    }
    return lista;
}

// ---- Changes ----

QString TBoletoW_Itau_API::RequisicaoAltera()
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto o;
    const Currency zero;
    // One occurrence is sent per request, so the body holds only the field that changes. Where a
    // value is tested before being added, a missing one leaves the body as "{}"; the branches that
    // throw treat their data as mandatory.
    switch (t.OcorrenciaOriginal().Tipo()) {
    case toRemessaConcederAbatimento:
        if (t.ValorAbatimento() > zero)
            o.texto(QStringLiteral("valor_abatimento"), FormatarValor(t.ValorAbatimento()));
        break;
    case toRemessaCancelarAbatimento:
        // Cancelling is expressed as a zero rebate, written in the decimal form FormatarValor uses
        // for changes.
        o.texto(QStringLiteral("valor_abatimento"), QStringLiteral("0.00"));
        break;
    case toRemessaConcederDesconto:
    case toRemessaCancelarDesconto:
    case toRemessaAlterarDesconto:
    case toRemessaNaoConcederDesconto:
        o.objeto(QStringLiteral("desconto"), AlterarDesconto());
        break;
    case toRemessaAlterarVencimento:
        o.texto(QStringLiteral("data_vencimento"), Data(t.Vencimento()));
        break;
    case toRemessaProtestar:
    case toRemessaSustarProtesto:
    case toRemessaCancelarInstrucaoProtesto:
        o.objeto(QStringLiteral("protesto"), AlterarProtesto());
        break;
    case toRemessaAlterarSeuNumero:
        if (t.SeuNumero().isEmpty())
            throw Exception(QStringLiteral("Seu número é a identificação do boleto que poderá \r\n ter letras e números e "
                                           "OBRIGATÓRIAMENTE 10 posições\r\n"));
        // Fixed at 10 characters: "123" is sent as "0000000123", and a longer number keeps only
        // its first 10.
        o.texto(QStringLiteral("texto_seu_numero"), PadEsquerda(t.SeuNumero(), 10, QChar('0')));
        break;
    case toRemessaCobrarJurosMora:
        if (t.ValorMoraJuros() > zero)
            o.objeto(QStringLiteral("juros"), AlterarJuros());
        break;
    case toRemessaAlterarMulta:
    case toRemessaDispensarMulta:
        o.objeto(QStringLiteral("multa"), AlterarMulta());
        break;
    case toRemessaAlterarPrazoLimiteRecebimento:
        if (!t.DataLimitePagto().isNull())
            o.texto(QStringLiteral("data_limite_pagamento"), Data(t.DataLimitePagto()));
        break;
    case toRemessaAlteracaoValorNominal:
        if (t.ValorDocumento() > zero)
            o.texto(QStringLiteral("valor_titulo"), FormatarValor(t.ValorDocumento()));
        break;
    default:
        break;
    }
    return o.compacto();
}

JsonObjeto TBoletoW_Itau_API::AlterarDesconto() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto o;
    const TDARoTipoOcorrencia ocorrencia = t.OcorrenciaOriginal().Tipo();
    // Withdrawing a discount needs only code "00", so it returns before the value check, which
    // would refuse a title whose discount is already zero.
    if (ocorrencia == toRemessaCancelarDesconto || ocorrencia == toRemessaNaoConcederDesconto) {
        o.texto(QStringLiteral("codigo_tipo_desconto"), QStringLiteral("00"));
        return o;
    }
    if (!(t.ValorDesconto() > Currency{}))
        throw Exception(QStringLiteral("Valor do desconto é obrigatório\r\n"));
    QString codigo;
    // Unlike CodigoTipoDesconto, this table has no fallback: a type it does not list is refused,
    // so that a change is not sent under a code the title did not ask for.
    switch (t.TipoDesconto()) {
    case tdNaoConcederDesconto: codigo = QStringLiteral("00"); break;
    case tdValorFixoAteDataInformada: codigo = QStringLiteral("01"); break;
    case tdPercentualAteDataInformada: codigo = QStringLiteral("02"); break;
    case tdValorAntecipacaoDiaCorrido: codigo = QStringLiteral("91"); break;
    case tdPercentualSobreValorNominalDiaCorrido: codigo = QStringLiteral("90"); break;
    default: throw Exception(QStringLiteral("TipoDesconto não é válido para este banco\r\n"));
    }
    o.texto(QStringLiteral("codigo_tipo_desconto"), codigo);
    if (t.TipoDesconto() != tdNaoConcederDesconto)
        o.array(QStringLiteral("descontos"), AlterarDescontos());
    return o;
}

JsonArray TBoletoW_Itau_API::AlterarDescontos() const
{
    const TDARoTitulo& t = *FTitulo;
    // Chooses the field by discount type, as an amount or a percentage. A type in neither group
    // adds nothing to the entry.
    auto valorOuPercentual = [this](JsonObjeto& o, TDARoTipoDesconto tipo, Currency valor) {
        if (tipo == tdValorFixoAteDataInformada || tipo == tdValorAntecipacaoDiaCorrido)
            o.texto(QStringLiteral("valor_desconto"), FormatarValor(valor));
        else if (tipo == tdPercentualAteDataInformada || tipo == tdPercentualSobreValorNominalDiaCorrido)
            o.texto(QStringLiteral("percentual_desconto"), FormatarPercentual(valor));
    };
    JsonArray lista;
    if (!t.DataDesconto().isNull()) {
        JsonObjeto o;
        // For the first discount the day count accompanies only the two types tied to a date; the
        // early-payment types are sent with the value alone.
        if (t.TipoDesconto() == tdValorFixoAteDataInformada || t.TipoDesconto() == tdPercentualAteDataInformada)
            o.inteiro(QStringLiteral("quantidade_dias_desconto"), DiasDoVencimento(t.DataDesconto(), t.Vencimento()));
        if (!(t.ValorDesconto() > Currency{}))
            throw Exception(QStringLiteral("Obrigatório informar o valor do desconto!"));
        valorOuPercentual(o, t.TipoDesconto(), t.ValorDesconto());
        lista.objeto(o);
    }
    const std::tuple<DateDays, Currency, TDARoTipoDesconto> outros[] = {
        {t.DataDesconto2(), t.ValorDesconto2(), t.TipoDesconto2()}, {t.DataDesconto3(), t.ValorDesconto3(), t.TipoDesconto3()}};
    // The second and third discounts are optional and go by their dates: without a date the entry
    // is skipped, and with one it gets a day count, plus a value when that is positive.
    for (const auto& [data, valor, tipo] : outros) {
        if (data.isNull())
            continue;
        JsonObjeto o;
        o.inteiro(QStringLiteral("quantidade_dias_desconto"), DiasDoVencimento(data, t.Vencimento()));
        if (valor > Currency{})
            valorOuPercentual(o, tipo, valor);
        lista.objeto(o);
    }
    return lista;
}

JsonObjeto TBoletoW_Itau_API::AlterarProtesto() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto o;
    // Only a protest request carries a term, which must be at least one day. Stopping a protest
    // and cancelling the instruction send just their codes, 4 and 9.
    switch (t.OcorrenciaOriginal().Tipo()) {
    case toRemessaProtestar:
        if (t.DiasDeProtesto() < 1)
            throw Exception(QStringLiteral("DiasDeProtesto obrigatório !"));
        o.inteiro(QStringLiteral("codigo_tipo_protesto"), 1).inteiro(QStringLiteral("quantidade_dias_protesto"), t.DiasDeProtesto());
        break;
    case toRemessaSustarProtesto: o.inteiro(QStringLiteral("codigo_tipo_protesto"), 4); break;
    case toRemessaCancelarInstrucaoProtesto: o.inteiro(QStringLiteral("codigo_tipo_protesto"), 9); break;
    default: break;
    }
    return o;
}

JsonObjeto TBoletoW_Itau_API::AlterarJuros() const
{
    const TDARoTitulo& t = *FTitulo;
    QString codigo = t.CodigoMora();
    // Stricter than GerarJuros: only a daily amount or a monthly rate can be derived, and the code
    // is not written back to the title. A code already on the title is used as it is.
    if (codigo.isEmpty()) {
        if (t.CodigoMoraJuros() == cjValorDia)
            codigo = QStringLiteral("93");
        else if (t.CodigoMoraJuros() == cjTaxaMensal)
            codigo = QStringLiteral("90");
        else
            throw Exception(QStringLiteral("CodigoMoraJuros permitido somente \r\n cjValorDia ou cjTaxaMensal !\r\n"));
    }
    JsonObjeto o;
    o.texto(QStringLiteral("codigo_tipo_juros"), codigo)
        .inteiro(QStringLiteral("quantidade_dias_juros"), DiasDoVencimento(t.DataMoraJuros(), t.Vencimento()));
    if (codigo == QLatin1String("93"))
        o.texto(QStringLiteral("valor_juros"), FormatarValor(t.ValorMoraJuros()));
    else if (codigo == QLatin1String("90"))
        o.texto(QStringLiteral("percentual_juros"), FormatarPercentual(t.ValorMoraJuros()));
    return o;
}

JsonObjeto TBoletoW_Itau_API::AlterarMulta() const
{
    const TDARoTitulo& t = *FTitulo;
    JsonObjeto o;
    // Waiving the fine sends code "03" alone, so the title needs no fine data for it.
    if (t.OcorrenciaOriginal().Tipo() == toRemessaDispensarMulta) {
        o.texto(QStringLiteral("codigo_tipo_multa"), QStringLiteral("03"));
        return o;
    }
    // GerarMulta falls back to "03" when these data are missing. Here that would cancel a fine the
    // caller meant to change, so it is refused instead.
    if (!(t.PercentualMulta() > Currency{}) || t.DataMulta().isNull() || t.DataMulta().value() <= 0)
        throw Exception(QStringLiteral("A propriedade do titulo DataMulta ou PercentualMulta não foi informada ! \r\n"));
    const bool fixo = t.MultaValorFixo();
    o.texto(QStringLiteral("codigo_tipo_multa"), fixo ? QStringLiteral("01") : QStringLiteral("02"));
    if (fixo)
        o.texto(QStringLiteral("valor_multa"), FormatarValor(t.PercentualMulta()));
    else
        o.texto(QStringLiteral("percentual_multa"), FormatarPercentual(t.PercentualMulta()));
    o.inteiro(QStringLiteral("quantidade_dias_multa"), DiasDoVencimento(t.DataMulta(), t.Vencimento()));
    return o;
}

} // namespace orlavo
