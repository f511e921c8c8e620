/*
 * Obtains and keeps the OAuth token that API requests carry, and joins the configured
 * environment's base address to a path. GerarToken is the entry point: it loads the client
 * certificate, lets the application's events supply a token, reuses one that is still valid and
 * otherwise has RequisitarToken send a POST. LerRespostaToken turns the reply into FToken and
 * FExpire, or into a text in FErroComunicacao that RequisitarToken raises as an exception. Base
 * addresses and request parameters must be set before GerarToken. The HTTP sender is borrowed, not
 * owned.
 */
#include "slips/webservice/DARoOAuth.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoConversao.h"
#include "slips/webservice/Codificacao.h"
#include "slips/webservice/Descompactar.h"
#include "slips/webservice/DARoBoletoWS.h"
#include "slips/webservice/HttpSender.h"
#include "slips/webservice/JsonOrdenado.h"
#include "slips/webservice/JwtRS256.h"
#include "slips/webservice/LogWS.h"

#include <QFile>

namespace orlavo {

// ---- TDARoBoletoWebServiceURL ----

QString TDARoBoletoWebServiceURL::GetURL() const
{
    // The environment is read from the settings at each call, so a change there takes effect on
    // the next request.
    const TTipoAmbienteWS ambiente = FBoletoWS.Ambiente();
    // Whatever is neither production nor homologation falls through to the sandbox address.
    const QString& base = ambiente == tawsProducao ? URLProducao : ambiente == tawsHomologacao ? URLHomologacao : URLSandBox;
    if (base.trimmed().isEmpty())
        throw EDARoBoletoWSException(QStringLiteral("A URL %1 não foi definida para o metodo").arg(TipoAmbienteWSToStr(ambiente)));
    return base + FPathURI;
}

// Empties the three addresses and the path; until an address is set again, GetURL throws for its
// environment.
void TDARoBoletoWebServiceURL::Clear()
{
    URLProducao.clear();
    URLHomologacao.clear();
    URLSandBox.clear();
    FPathURI.clear();
}

// ---- TOAuth ----

TOAuth::TOAuth(ws::HttpSender* ASSL, TDARoBoleto* ADARoBoleto) : FHTTPSend(ASSL), FDARoBoleto(ADARoBoleto)
{
    // FURL keeps a reference to these settings, so the slip component must outlive this object.
    FURL = std::make_unique<TDARoBoletoWebServiceURL>(FDARoBoleto->Configuracoes().WebService());
    FAmbiente = FDARoBoleto->Configuracoes().WebService().Ambiente();
    // Credentials and scope are copied here; later changes to the assignor's settings reach this
    // object only through the setters.
    const TDARoCedenteWS& credenciais = FDARoBoleto->Cedente().CedenteWS();
    FClientID = credenciais.ClientID();
    FClientSecret = credenciais.ClientSecret();
    FScope = credenciais.Scope();
    FArqLOG = ws::ArquivoLogDoComponente(*FDARoBoleto);
    FURL->Clear();
}

TOAuth::~TOAuth() = default;

QString TOAuth::ContentType() const
{
    return FContentType.isEmpty() ? QStringLiteral("application/x-www-form-urlencoded") : FContentType;
}

QString TOAuth::GrantType() const { return FGrantType.isEmpty() ? QStringLiteral("client_credentials") : FGrantType; }

QString TOAuth::Scope() const
{
    if (FScope.isEmpty())
        throw EDARoBoletoWSOAuthException(QStringLiteral("Scope não Informado"));
    // Decoding first lets the scope be configured plain or percent-encoded: "a%20b" becomes "a b",
    // which goes as it is into a body and is encoded once for the query string. Encoding it
    // directly would turn "%20" into "%2520".
    const QString decodificado = ws::percentDecode(FScope);
    return FPayload ? decodificado : ws::percentEncode(decodificado);
}

QString TOAuth::ClientID() const
{
    if (FClientID.isEmpty())
        throw EDARoBoletoWSOAuthException(QStringLiteral("Client_ID não Informado"));
    return FClientID;
}

QString TOAuth::ClientSecret() const
{
    // When no secret is required the result is empty even if one is configured, so GerarToken
    // builds its credentials as "id:".
    if (!FExigirClientSecret)
        return {};
    if (FClientSecret.isEmpty())
        throw EDARoBoletoWSOAuthException(QStringLiteral("Client_Secret não Informado"));
    return FClientSecret;
}

TOAuth& TOAuth::AddHeaderParam(const QString& AParamName, const QString& AParamValue)
{
    FHeaderParamsList.push_back({AParamName, AParamValue});
    return *this;
}

TOAuth& TOAuth::ClearHeaderParams()
{
    FHeaderParamsList.clear();
    return *this;
}

void TOAuth::DoLog(const QString& AString, TNivelLog ANivelSeveridadeLog)
{
    // FToken is read at each call, so the values handed over with the text follow the token as it
    // changes.
    ws::RegistrarLog(*FDARoBoleto, FArqLOG, AString, ANivelSeveridadeLog, {FToken, FClientSecret});
}

void TOAuth::GravarLinhaLog(const QString& AString) { ws::gravarLinhaLog(FArqLOG, AString); }

// The expiry instant itself no longer counts as valid. An empty token is invalid whatever its
// date.
bool TOAuth::TokenValido() const { return !FToken.isEmpty() && DateDays::now() < FExpire; }

void TOAuth::CarregaCertificados()
{
    // Data held in memory takes precedence over a file name, and an empty setting leaves what the
    // sender already holds untouched.
    if (!FHTTPSend)
        return;
    const TDARoWebService& ws = FDARoBoleto->Configuracoes().WebService();
    if (ws.UseCertificateHTTP()) {
        // The token request carries the same client certificate as the API
        // requests: PFX (data or file) as well as key and certificate.
        if (!ws.Senha().isEmpty())
            FHTTPSend->keyPassword = ws.Senha().toUtf8();
        if (!ws.DadosPFX().isEmpty())
            FHTTPSend->pfx = ws.DadosPFX();
        else if (!ws.ArquivoPFX().isEmpty())
            FHTTPSend->pfxFile = ws.ArquivoPFX();
        if (!ws.ChavePrivada().isEmpty())
            FHTTPSend->privateKey = ws::pemParaDer(ws.ChavePrivada());
        else if (!ws.ArquivoKEY().isEmpty())
            FHTTPSend->privateKeyFile = ws.ArquivoKEY();
        if (!ws.Certificado().isEmpty())
            FHTTPSend->certificate = ws::pemParaDer(ws.Certificado());
        else if (!ws.ArquivoCRT().isEmpty())
            FHTTPSend->certificateFile = ws.ArquivoCRT();
    } else if (FAuthorizationType == atJWT && !ws.ArquivoKEY().isEmpty()) {
        // Without a client certificate for the connection, JWT still needs the key to sign its
        // assertion. If the file cannot be opened, the sender's key stays as it was.
        QFile f(ws.ArquivoKEY());
        if (f.open(QIODevice::ReadOnly))
            FHTTPSend->privateKey = f.readAll();
    }
}

bool TOAuth::GerarToken()
{
    // Clears the flag on every way out, exceptions included, so that one ForceNewToken call
    // affects a single GerarToken.
    struct Restaurar {
        bool& flag;
        ~Restaurar() { flag = false; }
    } restaurar{FForceNewToken};

    CarregaCertificados();
    // This event runs on each call, and what it leaves replaces the held token, even when it
    // leaves both values empty.
    if (FDARoBoleto->OnAntesAutenticar) {
        QString token;
        DateDays validade;
        FDARoBoleto->OnAntesAutenticar(token, validade);
        FToken = token;
        FExpire = validade;
    }
    // Runs after the first event on purpose: a forced renewal also discards the token that the
    // event has just supplied.
    if (FForceNewToken) {
        FToken.clear();
        FExpire = DateDays();
    }
    // Asked only when there is no valid token. A forced renewal skips this event and goes to the
    // token endpoint.
    if (FDARoBoleto->OnPrecisaAutenticar && !TokenValido() && !FForceNewToken) {
        QString token;
        DateDays validade;
        FDARoBoleto->OnPrecisaAutenticar(token, validade);
        FToken = token;
        FExpire = validade;
    }
    bool resultado = false;
    // Three outcomes: a valid token is reused; without an OnPrecisaAutenticar handler, or when
    // forced, a new one is requested; if the handler exists but supplied no valid token, nothing
    // is sent and the result is false.
    if (TokenValido()) {
        resultado = true;
    } else if (!FDARoBoleto->OnPrecisaAutenticar || FForceNewToken) {
        // HTTP Basic credentials: client id and secret joined by a colon, then base64. For
        // example, "a:b" gives "YTpi".
        const QString credenciais = ClientID() + QChar(':') + ClientSecret();
        resultado = RequisitarToken(QStringLiteral("Basic ") + QString::fromLatin1(ws::base64(ws::paraCp1252(credenciais))));
    }
    if (FDARoBoleto->OnDepoisAutenticar)
        FDARoBoleto->OnDepoisAutenticar(FToken, FExpire);
    return resultado;
}

bool TOAuth::RequisitarToken(const QString& AAuthorization)
{
    FErroComunicacao.clear();
    if (!FHTTPSend)
        throw EDARoBoletoWSOAuthException(MensagemNaoImplementado(ClassName(), QStringLiteral("DFeSSL")));
    // The sender's headers still hold the reply lines of its previous exchange; without this they
    // would go out with the token request.
    FHTTPSend->clear();
    FHTTPSend->replyToDocument = true;
    CarregaCertificados();
    const TDARoWebService& ws = FDARoBoleto->Configuracoes().WebService();
    FHTTPSend->timeoutMs = ws.TimeOut();

    // In this mode the header carries the Basic credentials built by GerarToken. Modes other than
    // this one and JWT add no authorization of their own, leaving it to the header parameters.
    if (FAuthorizationType == atBearer) {
        FHTTPSend->headers << QStringLiteral("Authorization: ") + AAuthorization;
    } else if (FAuthorizationType == atJWT) {
        // Copied before the sender's client certificate may be cleared below, so signing still has
        // its key.
        QByteArray chave = FHTTPSend->privateKey;
        if (chave.isEmpty() && !FHTTPSend->privateKeyFile.isEmpty()) {
            QFile f(FHTTPSend->privateKeyFile);
            if (f.open(QIODevice::ReadOnly))
                chave = f.readAll();
        }
        if (!ws.UseCertificateHTTP())
            FHTTPSend->clearClientCertificate(); // the key only signs
        // FParamsOAuth enters as the JWT claims; the form text with the signed assertion takes its
        // place.
        const QString assertion = ws::gerarJwtRS256(QStringLiteral("{\"alg\": \"RS256\",\"typ\": \"JWT\"}"), FParamsOAuth,
                                                    chave, ws.Senha().toUtf8());
        FParamsOAuth = QStringLiteral("grant_type=") + FGrantType + QStringLiteral("&assertion=") + assertion;
    }
    for (const TParams& p : FHeaderParamsList)
        FHTTPSend->headers << p.prName + QStringLiteral(": ") + p.PrValue;
    FHTTPSend->mimeType = ContentType();

    bool resultado = false;
    QByteArray resposta;
    try {
        DoLog(QStringLiteral("Comando Enviar: ") + ClassName(), logSimples);
        // Must be logged before the call, because httpMethod overwrites these headers with those
        // of the reply.
        DoLog(QStringLiteral("Header Envio:") + FHTTPSend->headers.join(QStringLiteral("\r\n")), logParanoico);
        bool ok;
        const QString metodo = MetodoHTTPToStr(htPOST);
        // With Payload the parameters travel in the body; otherwise they follow the address as a
        // query string and the POST body is empty.
        if (FPayload) {
            const QString url = FURL->GetURL();
            DoLog(QStringLiteral("URL: [") + metodo + QStringLiteral("] ") + url, logSimples);
            DoLog(QStringLiteral("Body Envio (Payload):") + FParamsOAuth, logParanoico);
            FHTTPSend->document = ws::paraCp1252(FParamsOAuth);
            ok = FHTTPSend->httpMethod(metodo, url);
        } else {
            const QString url = FURL->GetURL() + QChar('?') + FParamsOAuth;
            DoLog(QStringLiteral("URL: [") + metodo + QStringLiteral("] ") + url, logSimples);
            FHTTPSend->document.clear();
            ok = FHTTPSend->httpMethod(metodo, url);
        }
        resposta = FHTTPSend->replyBody;
        // Only a failure without any HTTP status ends here; error statuses such as 401 are judged
        // by LerRespostaToken.
        if (!ok)
            throw EDARoBoletoWSOAuthException(FHTTPSend->socketErrorDesc);
        LerRespostaToken(ws::utf8OuCp1252(ws::descompactarSeNecessario(resposta)));
        DoLog(QStringLiteral("Cookies:"), logParanoico);
        DoLog(FHTTPSend->cookies.join(QStringLiteral("\r\n")), logParanoico);
        DoLog(FHTTPSend->certificateFile, logParanoico);
        DoLog(FHTTPSend->privateKeyFile, logParanoico);
        DoLog(QStringLiteral("Header:"), logParanoico);
        DoLog(FHTTPSend->headers.join(QStringLiteral("\r\n")), logParanoico);
        resultado = true;
    } catch (const Exception& e) {
        // The failure is kept as text rather than rethrown at once, so that the reply is logged
        // first.
        resultado = false;
        FErroComunicacao = e.message();
    } catch (const std::exception& e) {
        resultado = false;
        FErroComunicacao = QString::fromUtf8(e.what());
    }
    DoLog(QStringLiteral("Header Resposta:") + FHTTPSend->headers.join(QStringLiteral("\r\n")), logParanoico);
    DoLog(QStringLiteral("Body Resposta (payload):") + ws::utf8OuCp1252(resposta), logParanoico);
    // LerRespostaToken reports a refusal through FErroComunicacao without throwing, so resultado
    // can be true here; this check is what turns a refusal into an exception.
    if (!FErroComunicacao.isEmpty())
        throw EDARoBoletoWSOAuthException(QStringLiteral("Falha na Autenticação: ") + FErroComunicacao);
    return resultado;
}

void TOAuth::ErroSemJson(const QString& corpo)
{
    // Uses the sender without a null check; RequisitarToken has already refused a null one before
    // any reply is read.
    FErroComunicacao = QStringLiteral("HTTP_Code=") + QString::number(FHTTPSend->resultCode) + QStringLiteral(" Erro=") + corpo;
    DoLog(QStringLiteral("Erro: ") + FErroComunicacao, logSimples);
}

void TOAuth::LerRespostaToken(const QString& ARetorno)
{
    // The old token goes first, so that every early return below leaves none behind.
    FToken.clear();
    FExpire = DateDays();
    FErroComunicacao.clear();
    const QString texto = ARetorno.trimmed();
    // An array passes this test but is never parsed: json stays empty, and the reply ends as an
    // error for its status or for the missing access_token.
    const bool pareceJson = (texto.startsWith('{') && texto.endsWith('}')) || (texto.startsWith('[') && texto.endsWith(']'));
    QJsonObject json;
    if (!pareceJson || (texto.startsWith('{') && !ws::lerObjetoJson(texto, json))) {
        ErroSemJson(ARetorno);
        return;
    }
    const int status = FHTTPSend->resultCode;
    // Accepts 200 to 205; a 302 or 401 becomes an error with the description found in the JSON.
    if (status < 200 || status > 205) {
        QString erro = ws::jTexto(json, QStringLiteral("error_description"));
        if (erro.isEmpty())
            erro = ws::jTexto(json, QStringLiteral("error_title"));
        FErroComunicacao = QStringLiteral("HTTP_Code=") + QString::number(status) + QStringLiteral(" Erro=") + erro;
        DoLog(QStringLiteral("Erro: ") + FErroComunicacao, logSimples);
        return;
    }
    // A success status without a token is a refusal all the same: no call
    // to the API may go out with an empty bearer.
    const QString token = ws::jTexto(json, QStringLiteral("access_token"));
    if (token.trimmed().isEmpty()) {
        QString erro = ws::jTexto(json, QStringLiteral("error_description"));
        if (erro.isEmpty())
            erro = ws::jTexto(json, QStringLiteral("error_title"));
        if (erro.isEmpty())
            erro = QStringLiteral("resposta sem access_token");
        FErroComunicacao = QStringLiteral("HTTP_Code=") + QString::number(status) + QStringLiteral(" Erro=") + erro;
        DoLog(QStringLiteral("Erro: ") + FErroComunicacao, logSimples);
        return;
    }
    FToken = token;
    const QJsonValue expira = json.value(QStringLiteral("expires_in"));
    // Accepts a whole number or its text: 3600 and "3600" both give 3600 seconds, while 3600.5 or
    // "abc" clear inteiro. When the field is absent or null, the lifetime is 0 seconds.
    bool inteiro = true;
    qint64 segundos = 0;
    if (expira.isDouble()) {
        const double d = expira.toDouble();
        const std::optional<qint64> n = ws::inteiroDoNumero(d);
        inteiro = n && d == double(*n);
        segundos = n.value_or(0);
    } else if (expira.isString()) {
        segundos = expira.toString().trimmed().toLongLong(&inteiro);
    } else if (!expira.isUndefined() && !expira.isNull()) {
        inteiro = false;
    }
    // With 0 seconds the token expires at once: the current request can still use it, but the next
    // GerarToken asks again. An unreadable lifetime gives the same default date as having no
    // token.
    FExpire = inteiro ? DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(segundos)) : DateDays();
    DoLog(QStringLiteral("Validade: ") + FExpire.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), logSimples);
}

} // namespace orlavo
