// The OAuth token handler: reuse and expiry, the application's events, the
// credential getters, the four modes and the URL holder's environments.
#include "ItauServidorFalso.h"

#include "slips/webservice/Codificacao.h"
#include "slips/webservice/DARoOAuth.h"

#include <QThread>

using namespace orlavo;
using namespace orlavo::test;

namespace {

// Runs a real TOAuth against the local HTTPS server and checks both the handler's state and the
// requests the server recorded. Replies are queued with enfileirar before the call that consumes
// them, and totalRequisicoes shows whether a call reached the network or was answered from a
// stored token or an event. Because a valid token is reused, tests that need a second request
// first call ForceNewToken or let the token expire. The URL holder's test needs neither server nor
// fixture.
class OAuthFixture : public ItauServidorFalso {
protected:
    ws::HttpSender http;
    // Declared after http, so it is destroyed first and its pointer to the sender never dangles.
    std::unique_ptr<TOAuth> oauth;

    void SetUp() override
    {
        // Must come first: it creates the srv and boleto used below, and selects the production
        // environment, which is why only URLProducao is filled in.
        ItauServidorFalso::SetUp();
        oauth = std::make_unique<TOAuth>(&http, boleto.get());
        oauth->URL().URLProducao = srv->url() + QStringLiteral("/token");
        oauth->SetPayload(true);
        oauth->SetParamsOAuth(QStringLiteral("grant_type=client_credentials"));
    }
};

} // namespace

TEST_F(OAuthFixture, ValidTokenIsReusedAndExpiredOneRequestedAgain)
{
    // Two seconds leave the token valid for the immediate second call, so the count stays at 1.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido(2)));
    ASSERT_TRUE(oauth->GerarToken());
    EXPECT_EQ(oauth->Token(), kToken);
    EXPECT_TRUE(oauth->GerarToken()); // expires later: reused
    EXPECT_EQ(srv->totalRequisicoes(), 1);

    srv->enfileirar(RespostaHttp::json(200, R"({"access_token":"sem-validade"})"));
    // The two-second token may still be valid here; without forcing, it could be reused and the
    // queued reply left waiting.
    oauth->ForceNewToken();
    EXPECT_TRUE(oauth->GerarToken());
    EXPECT_EQ(srv->totalRequisicoes(), 2);
    EXPECT_EQ(oauth->Token(), "sem-validade");
    // No "expires_in": valid until the moment of reading, so asked again.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido(300)));
    // Moves the clock past the expiry, which was the moment of reading. Nothing is forced here, so
    // expiry alone must cause the third request.
    QThread::msleep(5);
    EXPECT_TRUE(oauth->GerarToken());
    EXPECT_EQ(srv->totalRequisicoes(), 3);
    EXPECT_EQ(oauth->Token(), kToken);

    // An expires_in that is not a number does not reject the token: the call succeeds and the
    // expiry stays null.
    srv->enfileirar(RespostaHttp::json(200, R"({"access_token":"x","expires_in":"muito"})"));
    oauth->ForceNewToken();
    EXPECT_TRUE(oauth->GerarToken());
    EXPECT_TRUE(oauth->Expire().isNull());
}

TEST_F(OAuthFixture, BodyOrQueryStringByPayload)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    oauth->GerarToken();
    RequisicaoHttp r = srv->requisicoes().last();
    EXPECT_EQ(r.alvo, "/token");
    EXPECT_EQ(r.corpo, "grant_type=client_credentials");

    oauth->SetPayload(false);
    // The first token lasts 300 seconds, so changing the payload mode alone would send nothing.
    oauth->ForceNewToken();
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    oauth->GerarToken();
    r = srv->requisicoes().last();
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.alvo, "/token?grant_type=client_credentials");
    EXPECT_TRUE(r.corpo.isEmpty());
}

TEST_F(OAuthFixture, EventsSupplyOrOverrideTheToken)
{
    // An expiry 60 seconds ahead makes the event's token count as valid, so no request is made.
    const DateDays depois = DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(60));
    boleto->OnAntesAutenticar = [depois](QString& token, DateDays& validade) {
        EXPECT_TRUE(token.isEmpty());
        token = QStringLiteral("antes");
        validade = depois;
    };
    EXPECT_TRUE(oauth->GerarToken());
    EXPECT_EQ(oauth->Token(), "antes");
    EXPECT_EQ(srv->totalRequisicoes(), 0);

    // A forced token ignores what the events give and asks the server.
    boleto->OnPrecisaAutenticar = [](QString& token, DateDays&) { token = QStringLiteral("precisa"); };
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    oauth->ForceNewToken();
    EXPECT_TRUE(oauth->GerarToken());
    EXPECT_EQ(oauth->Token(), kToken);

    // Not forced, the event's invalid token makes no request and fails.
    boleto->OnAntesAutenticar = nullptr;
    // A new handler holds no token. The event still set from above fills in the text but leaves
    // the expiry untouched, so the token is kept yet not valid. The single request counted below
    // is the earlier forced one.
    TOAuth novo(&http, boleto.get());
    novo.URL().URLProducao = srv->url();
    EXPECT_FALSE(novo.GerarToken());
    EXPECT_EQ(novo.Token(), "precisa");
    EXPECT_EQ(srv->totalRequisicoes(), 1);
}

TEST_F(OAuthFixture, CredentialGetters)
{
    oauth->SetScope(QStringLiteral("a b"));
    EXPECT_EQ(oauth->Scope(), "a b");
    // Without payload the scope is percent-encoded for the query string. An already encoded value
    // is not encoded twice: "a%20b" does not become "a%2520b", and with payload it reads back as
    // "a b".
    oauth->SetPayload(false);
    EXPECT_EQ(oauth->Scope(), "a%20b");
    oauth->SetScope(QStringLiteral("a%20b"));
    EXPECT_EQ(oauth->Scope(), "a%20b");
    oauth->SetPayload(true);
    EXPECT_EQ(oauth->Scope(), "a b");
    // The fixture never sets this on the handler; it comes from the slip's CedenteWS.
    EXPECT_EQ(oauth->ClientID(), kClientId);
    EXPECT_EQ(oauth->GrantType(), "client_credentials");
    EXPECT_EQ(oauth->ContentType(), "application/x-www-form-urlencoded");

    // Returns the exception's text, or an empty string when nothing is thrown, so a missing
    // exception fails the comparison.
    auto mensagem = [](auto&& f) {
        try {
            f();
        } catch (const EDARoBoletoWSOAuthException& e) {
            return e.message();
        }
        return QString();
    };
    oauth->SetScope({});
    EXPECT_EQ(mensagem([&] { oauth->Scope(); }), "Scope não Informado");
    oauth->SetClientID({});
    EXPECT_EQ(mensagem([&] { oauth->GerarToken(); }), "Client_ID não Informado");
    oauth->SetClientID(QStringLiteral("id"));
    oauth->SetClientSecret({});
    EXPECT_EQ(mensagem([&] { oauth->ClientSecret(); }), "Client_Secret não Informado");
    oauth->SetExigirClientSecret(false);
    EXPECT_EQ(oauth->ClientSecret(), "");
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // The scope is still empty here, so only the Scope getter insists on one, not the token
    // request.
    EXPECT_TRUE(oauth->GerarToken());
    // An empty secret keeps the colon: "id:" encodes to "aWQ6".
    EXPECT_EQ(srv->requisicoes().last().cabecalho("Authorization"), "Basic " + QByteArray("id:").toBase64());
}

TEST_F(OAuthFixture, ModesWithoutAuthorizationHeaderAndJwtAssertion)
{
    oauth->SetAuthorizationType(atApiKey);
    oauth->AddHeaderParam(QStringLiteral("x-api-key"), QStringLiteral("k1"));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    oauth->GerarToken();
    RequisicaoHttp r = srv->requisicoes().last();
    EXPECT_FALSE(r.temCabecalho("Authorization"));
    EXPECT_EQ(r.cabecalho("x-api-key"), "k1");

    // Extra headers persist between requests; without this x-api-key would go out with the JWT
    // request too.
    oauth->ClearHeaderParams();
    boleto->Configuracoes().WebService().SetChavePrivada(certCliente.chavePem);
    boleto->Configuracoes().WebService().SetCertificado(certCliente.certificadoPem);
    oauth->SetAuthorizationType(atJWT);
    oauth->SetGrantType(QStringLiteral("urn:jwt"));
    // In JWT mode these parameters are the claims, sent as the assertion's middle part rather than
    // as form fields.
    oauth->SetParamsOAuth(QStringLiteral(R"({"iss":"tovaldine"})"));
    oauth->ForceNewToken();
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    oauth->GerarToken();
    r = srv->requisicoes().last();
    EXPECT_FALSE(r.temCabecalho("Authorization"));
    EXPECT_FALSE(r.temCabecalho("x-api-key"));
    ASSERT_TRUE(r.corpo.startsWith("grant_type=urn:jwt&assertion="));
    // The 10 skips "assertion="; the rest is header, claims and signature separated by dots.
    const QList<QByteArray> partes = r.corpo.mid(r.corpo.indexOf("assertion=") + 10).split('.');
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(ws::base64UrlDecode(partes[0]), QByteArray(R"({"alg": "RS256","typ": "JWT"})"));
    EXPECT_EQ(ws::base64UrlDecode(partes[1]), QByteArray(R"({"iss":"tovaldine"})"));
    // The signature depends on the generated key, so only its presence is checked.
    EXPECT_FALSE(partes[2].isEmpty());
}

TEST_F(OAuthFixture, ErrorDescriptionOrTitleNamesTheRefusal)
{
    srv->enfileirar(RespostaHttp::json(400, R"({"error_title":"titulo do erro"})"));
    try {
        oauth->GerarToken();
        FAIL();
    } catch (const EDARoBoletoWSOAuthException& e) {
        EXPECT_EQ(e.message(), "Falha na Autenticação: HTTP_Code=400 Erro=titulo do erro");
    }
    // The stored error is the exception's text without its prefix.
    EXPECT_EQ(oauth->ErroComunicacao(), "HTTP_Code=400 Erro=titulo do erro");
    EXPECT_TRUE(oauth->Token().isEmpty());
}

TEST_F(OAuthFixture, SuccessStatusWithoutTokenIsARefusal)
{
    srv->enfileirar(RespostaHttp::json(200, R"({"expires_in":300})"));
    EXPECT_THROW(oauth->GerarToken(), EDARoBoletoWSOAuthException);
    EXPECT_EQ(oauth->ErroComunicacao(), "HTTP_Code=200 Erro=resposta sem access_token");
    EXPECT_TRUE(oauth->Token().isEmpty());
    // The reply's expires_in of 300 is not kept when the token is missing.
    EXPECT_TRUE(oauth->Expire().isNull());
}

TEST(URLHolder, AddressOfTheConfiguredEnvironment)
{
    TDARoWebService config;
    TDARoBoletoWebServiceURL url(config);
    url.URLProducao = QStringLiteral("https://prod");
    url.SetPathURI(QStringLiteral("/p"));
    config.SetAmbiente(tawsProducao);
    EXPECT_EQ(url.GetURL(), "https://prod/p");
    // The holder reads the environment at each GetURL, and does not fall back to the production
    // address when the sandbox one is unset.
    config.SetAmbiente(tawsSandBox);
    try {
        url.GetURL();
        FAIL();
    } catch (const EDARoBoletoWSException& e) {
        EXPECT_EQ(e.message(), "A URL SandBox não foi definida para o metodo");
    }
    config.SetAmbiente(tawsHomologacao);
    // An address of blanks counts as undefined.
    url.URLHomologacao = QStringLiteral("  ");
    EXPECT_THROW(url.GetURL(), EDARoBoletoWSException);
    url.Clear();
    config.SetAmbiente(tawsProducao);
    EXPECT_THROW(url.GetURL(), EDARoBoletoWSException);
    EXPECT_TRUE(url.PathURI().isEmpty());
}

TEST_F(OAuthFixture, DroppedTokenConnectionAndCodePageReply)
{
    srv->enfileirar(RespostaHttp::derrubar());
    try {
        oauth->GerarToken();
        FAIL();
    } catch (const EDARoBoletoWSOAuthException& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha na Autenticação: ")));
        // A dropped connection brings no HTTP status, so the test only requires some text after
        // the prefix.
        EXPECT_GT(e.message().size(), QStringLiteral("Falha na Autenticação: ").size());
    }
    // A reply in the Windows code page is still read.
    srv->enfileirar(RespostaHttp::json(401, QByteArray("{\"error_description\":\"n\xe3o autorizado\"}")));
    try {
        oauth->GerarToken();
        FAIL();
    } catch (const EDARoBoletoWSOAuthException& e) {
        // Byte E3 followed by "o" is not valid UTF-8; the expected "ã" appears only if the reply
        // is read in the code page.
        EXPECT_EQ(e.message(), QStringLiteral("Falha na Autenticação: HTTP_Code=401 Erro=não autorizado"));
    }
}
