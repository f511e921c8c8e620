#pragma once
// Endpoint addresses per web-service environment, and the OAuth token
// handler that REST requests use: it reuses a valid token, lets the
// application supply one through the slip component's events, and otherwise
// asks the bank's token endpoint with client credentials.
#include "platform/DateDays.h"
#include "slips/model/DARoConfiguracoes.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/webservice/DARoBoletoWSExcecao.h"

#include <QString>

#include <memory>
#include <vector>

namespace orlavo {

class TDARoBoleto;
namespace ws { class HttpSender; }

// One header parameter of a request: sent as prName ": " PrValue.
struct TParams {
    QString prName;
    QString PrValue;
};

class TDARoBoletoWebServiceURL {
public:
    explicit TDARoBoletoWebServiceURL(const TDARoWebService& ABoletoWS) : FBoletoWS(ABoletoWS) {}

    // The base address of the configured environment followed by the path;
    // refuses when that address is empty.
    QString GetURL() const;
    void SetPathURI(const QString& APathURI) { FPathURI = APathURI; }
    const QString& PathURI() const { return FPathURI; }
    void Clear();

    QString URLProducao, URLHomologacao, URLSandBox;

private:
    const TDARoWebService& FBoletoWS;
    QString FPathURI;
};

enum TpAuthorizationType : std::uint8_t { atNoAuth, atBearer, atJWT, atApiKey };

class TOAuth {
public:
    TOAuth(ws::HttpSender* ASSL, TDARoBoleto* ADARoBoleto);
    ~TOAuth();
    TOAuth(const TOAuth&) = delete;
    TOAuth& operator=(const TOAuth&) = delete;

    // Makes Token valid; false when it could not (a failed request raises).
    bool GerarToken();
    void ForceNewToken() { FForceNewToken = true; }
    TOAuth& AddHeaderParam(const QString& AParamName, const QString& AParamValue);
    TOAuth& ClearHeaderParams();
    void CarregaCertificados();
    void DoLog(const QString& AString, TNivelLog ANivelSeveridadeLog);
    QString ClassName() const { return QStringLiteral("TOAuth"); }

    TDARoBoletoWebServiceURL& URL() { return *FURL; }
    const QString& ParamsOAuth() const { return FParamsOAuth; }
    void SetParamsOAuth(const QString& v) { FParamsOAuth = v; }
    QString ContentType() const;
    void SetContentType(const QString& v) { FContentType = v; }
    QString GrantType() const;
    void SetGrantType(const QString& v) { FGrantType = v; }
    QString Scope() const;
    void SetScope(const QString& v) { FScope = v; }
    QString ClientID() const;
    void SetClientID(const QString& v) { FClientID = v; }
    QString ClientSecret() const;
    void SetClientSecret(const QString& v) { FClientSecret = v; }
    TTipoAmbienteWS Ambiente() const { return FAmbiente; }
    void SetAmbiente(TTipoAmbienteWS v) { FAmbiente = v; }
    DateDays Expire() const { return FExpire; }
    const QString& ErroComunicacao() const { return FErroComunicacao; }
    const QString& Token() const { return FToken; }
    bool Payload() const { return FPayload; }
    void SetPayload(bool v) { FPayload = v; }
    TpAuthorizationType AuthorizationType() const { return FAuthorizationType; }
    void SetAuthorizationType(TpAuthorizationType v) { FAuthorizationType = v; }
    bool ExigirClientSecret() const { return FExigirClientSecret; }
    void SetExigirClientSecret(bool v) { FExigirClientSecret = v; }

private:
    bool TokenValido() const;
    bool RequisitarToken(const QString& AAuthorization);
    void LerRespostaToken(const QString& ARetorno);
    void GravarLinhaLog(const QString& AString);
    void ErroSemJson(const QString& corpo);

    std::unique_ptr<TDARoBoletoWebServiceURL> FURL;
    QString FContentType;
    QString FGrantType;
    QString FScope;
    TTipoAmbienteWS FAmbiente = tawsHomologacao;
    QString FClientID;
    QString FClientSecret;
    QString FToken;
    DateDays FExpire;
    QString FErroComunicacao;
    bool FPayload = false;
    ws::HttpSender* FHTTPSend = nullptr;
    QString FParamsOAuth;
    TpAuthorizationType FAuthorizationType = atBearer;
    std::vector<TParams> FHeaderParamsList;
    TDARoBoleto* FDARoBoleto = nullptr;
    QString FArqLOG;
    bool FExigirClientSecret = true;
    bool FForceNewToken = false;
};

} // namespace orlavo
