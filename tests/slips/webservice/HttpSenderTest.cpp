// The HTTP sender against the local server: exact request bytes, TLS with
// server verification and client certificates in every accepted form.
#include "slips/webservice/HttpSender.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace orlavo::ws;
using orlavo::test::CertificadoTeste;
using orlavo::test::LocalHttpServer;
using orlavo::test::RespostaHttp;

namespace {

// The file object is local, so it is closed and its bytes are written out when the function
// returns. The caller can hand the returned path straight to code that reads it. The file lives as
// long as the QTemporaryDir passed in.
QString gravar(const QTemporaryDir& dir, const QString& nome, const QByteArray& dados)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return caminho;
}

// Each test gets a new temporary directory and two newly generated certificates. The CA file is
// set through a free function rather than on a sender, so TearDown clears it to keep it from
// reaching the tests that follow.
struct TlsFixture : ::testing::Test {
    QTemporaryDir dir;
    CertificadoTeste servidor = CertificadoTeste::gerar(QStringLiteral("servidor"));
    // The password contains symbols, so the PFX cases also cover a key password that is not plain
    // letters.
    CertificadoTeste cliente = CertificadoTeste::gerar(QStringLiteral("cliente-teste"), QStringLiteral("s&nh@"));
    // The server's own certificate serves as the CA file, which makes this one server the one the
    // client trusts.
    void SetUp() override { definirArquivoCAServidor(gravar(dir, QStringLiteral("ca.pem"), servidor.certificadoPem)); }
    void TearDown() override { definirArquivoCAServidor({}); }
    // With exigir true the server demands a client certificate, and it accepts the fixture's
    // client because that client's own certificate is given as the CA for clients.
    LocalHttpServer::Tls tls(bool exigir)
    {
        LocalHttpServer::Tls t;
        t.servidor = servidor;
        t.exigirCertificadoCliente = exigir;
        t.caClientesPem = cliente.certificadoPem;
        return t;
    }
};

} // namespace

TEST(HttpSender, SendsOnlyTheGivenHeadersAndBody)
{
    LocalHttpServer srv;
    RespostaHttp r = RespostaHttp::json(201, R"({"ok":true})");
    r.cabecalhos.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sessao=abc; Path=/")));
    srv.enfileirar(r);
    HttpSender http;
    // This list works in both directions: it carries the extra request lines into the call, and
    // the same list is read for reply headers afterwards.
    http.headers << QStringLiteral("Authorization: Bearer t") << QStringLiteral("x-itau-apikey: id");
    http.mimeType = QStringLiteral("application/json");
    http.document = "{}";
    ASSERT_TRUE(http.httpMethod(QStringLiteral("PATCH"), srv.url() + QStringLiteral("/a/b?x=1")));
    EXPECT_EQ(http.resultCode, 201);
    EXPECT_EQ(http.resultString, QStringLiteral("Created"));
    EXPECT_EQ(http.document, QByteArray(R"({"ok":true})"));
    // Only the name and value of the cookie are kept; the attribute after the semicolon, Path=/,
    // is dropped.
    EXPECT_EQ(http.cookies, QStringList{QStringLiteral("sessao=abc")});
    EXPECT_TRUE(http.headers.contains(QStringLiteral("Content-Type: application/json")));

    const auto req = srv.requisicoes().at(0);
    EXPECT_EQ(req.metodo, "PATCH");
    EXPECT_EQ(req.alvo, "/a/b?x=1");
    EXPECT_EQ(req.versao, "HTTP/1.1");
    EXPECT_EQ(req.corpo, "{}");
    QList<QByteArray> nomes;
    for (const auto& c : req.cabecalhos)
        nomes << c.first;
    // The whole list is compared, so the order counts and one extra header fails the test, such as
    // the Accept line that libcurl adds by default. Content-Type comes from mimeType and
    // Content-Length from the two bytes of the body.
    EXPECT_EQ(nomes, (QList<QByteArray>{"Host", "Content-Type", "Authorization", "x-itau-apikey", "Content-Length"}));
    EXPECT_EQ(req.cabecalho("Content-Length"), "2");
}

TEST(HttpSender, GetWithoutBodyAndReplyKeptApartWhenAsked)
{
    LocalHttpServer srv;
    srv.enfileirar(RespostaHttp::vazia(204));
    HttpSender http;
    // With this off, the reply body is looked for in replyBody and document stays the caller's.
    http.replyToDocument = false;
    http.document.clear();
    ASSERT_TRUE(http.httpMethod(QStringLiteral("GET"), srv.url() + QStringLiteral("/x")));
    EXPECT_EQ(http.resultCode, 204);
    EXPECT_TRUE(http.replyBody.isEmpty());
    const auto req = srv.requisicoes().at(0);
    // An empty document on a GET means no body, so neither a length nor a content type may be
    // announced.
    EXPECT_FALSE(req.temCabecalho("Content-Length"));
    EXPECT_FALSE(req.temCabecalho("Accept"));
    EXPECT_FALSE(req.temCabecalho("Content-Type"));
}

TEST(HttpSender, DroppedConnectionAndRefusedPortGiveSocketErrors)
{
    LocalHttpServer srv;
    srv.enfileirar(RespostaHttp::derrubar());
    HttpSender http;
    EXPECT_FALSE(http.httpMethod(QStringLiteral("GET"), srv.url()));
    // Zero means that no HTTP status was received. The reason has to be read from socketError and
    // its description instead.
    EXPECT_EQ(http.resultCode, 0);
    EXPECT_NE(http.socketError, 0);
    EXPECT_FALSE(http.socketErrorDesc.isEmpty());

    // The port is taken from a server that is destroyed at the end of the inner block, which
    // leaves a port number with no listener behind it.
    quint16 porta;
    {
        LocalHttpServer fechado;
        porta = fechado.porta();
    }
    EXPECT_FALSE(http.httpMethod(QStringLiteral("GET"), QStringLiteral("http://127.0.0.1:%1/").arg(porta)));
    EXPECT_NE(http.socketError, 0);
}

TEST(HttpSender, ProxySettingsAreUsed)
{
    // The "proxy" is the local server: a proxied plain-HTTP request arrives
    // with the absolute URL as target and the proxy credentials.
    LocalHttpServer proxy;
    proxy.enfileirar(RespostaHttp::json(200, "{}"));
    HttpSender http;
    http.proxyHost = QStringLiteral("127.0.0.1");
    http.proxyPort = QString::number(proxy.porta());
    http.proxyUser = QStringLiteral("u");
    http.proxyPass = QStringLiteral("p");
    // Plain http only to a loopback target (nothing listens on 127.0.0.2).
    ASSERT_TRUE(http.httpMethod(QStringLiteral("GET"), QStringLiteral("http://127.0.0.2/x")));
    const auto req = proxy.requisicoes().at(0);
    EXPECT_EQ(req.alvo, "http://127.0.0.2/x");
    // Basic credentials are user and password joined by a colon and encoded in Base64, so "u:p"
    // travels as "dTpw".
    EXPECT_EQ(req.cabecalho("Proxy-Authorization"), "Basic " + QByteArray("u:p").toBase64());
}

// Plain http used to be sent anywhere, tokens and payer data in clear.
TEST(HttpSender, HttpSemTlsSoParaEstaMaquina)
{
    LocalHttpServer srv;
    const QString porta = QString::number(srv.porta());
    const struct {
        QString url;
        bool aceita;
    } casos[] = {
        {"http://127.0.0.1:" + porta + "/a", true},
        {"http://localhost:" + porta + "/a", true},
        {"HTTP://LOCALHOST:" + porta + "/a", true},
        {"http://[::1]:" + porta + "/a", true},   // refused by the server (IPv4 only) but allowed to go
        {"http://banco.invalid/a", false},
        {"http://10.0.0.1/a", false},
        {"http://128.0.0.1/a", false},
        {"http://localhost.banco.invalid/a", false},
        {"http://127.0.0.1.banco.invalid/a", false},
        {"http://[::2]/a", false},
        {"banco.invalid/a", false},            // no scheme: libcurl would send it as http
        {"ftp://127.0.0.1/a", false},
    };
    for (const auto& c : casos) {
        // A reply is queued for refused rows too. Leftovers do no harm because the replies are
        // identical.
        srv.enfileirar(RespostaHttp::json(200, "{}"));
        HttpSender http;
        const bool ok = http.httpMethod(QStringLiteral("GET"), c.url);
        if (c.aceita) {
            // The refusal text up to and including the blank after the colon is 26 characters
            // long. An accepted address may still fail, as [::1] does, but not with this text.
            EXPECT_NE(http.socketErrorDesc.left(26), QStringLiteral("Conexão sem TLS recusada: ")) << c.url.toStdString();
        } else {
            EXPECT_FALSE(ok) << c.url.toStdString();
            EXPECT_EQ(http.resultCode, 0) << c.url.toStdString();
            EXPECT_TRUE(http.socketErrorDesc.startsWith(QStringLiteral("Conexão sem TLS recusada: o endereço deve usar https")))
                << c.url.toStdString() << " " << http.socketErrorDesc.toStdString();
        }
    }
    EXPECT_EQ(srv.requisicoes().size(), 3);   // only the loopback IPv4 and localhost ones arrived
}

TEST_F(TlsFixture, ServerCertificateIsVerified)
{
    LocalHttpServer srv(tls(false));
    srv.enfileirar(RespostaHttp::json(200, "{}"));
    HttpSender http;
    ASSERT_TRUE(http.httpMethod(QStringLiteral("GET"), srv.url() + QStringLiteral("/ok")));
    EXPECT_EQ(http.resultCode, 200);

    // A server the CA setting does not vouch for is refused.
    definirArquivoCAServidor(gravar(dir, QStringLiteral("outra.pem"), CertificadoTeste::gerar("outra").certificadoPem));
    EXPECT_FALSE(http.httpMethod(QStringLiteral("GET"), srv.url() + QStringLiteral("/x")));
    EXPECT_EQ(http.resultCode, 0);
    // The count stays at 1 because the second connection ends during the TLS handshake, before an
    // HTTP request exists.
    EXPECT_EQ(srv.totalRequisicoes(), 1);
}

TEST_F(TlsFixture, ClientCertificateInEveryForm)
{
    LocalHttpServer srv(tls(true));
    // A handler answers however many requests come in, so the number of replies need not be
    // matched to the number of cases.
    srv.definirManipulador([](const auto&) { return RespostaHttp::json(200, "{}"); });
    const QString pfxArq = gravar(dir, QStringLiteral("c.pfx"), cliente.pfx);
    const QString chaveArq = gravar(dir, QStringLiteral("c.key"), cliente.chavePem);
    // The key file holds PEM and the certificate file DER, so the "files" case also shows that the
    // two formats need not agree.
    const QString certArq = gravar(dir, QStringLiteral("c.crt"), cliente.certificadoDer);

    struct Caso {
        const char* nome;
        std::function<void(HttpSender&)> configurar;
    };
    const std::vector<Caso> casos = {
        {"pfx data", [&](HttpSender& h) { h.pfx = cliente.pfx; h.keyPassword = cliente.senhaPfx.toUtf8(); }},
        {"pfx file", [&](HttpSender& h) { h.pfxFile = pfxArq; h.keyPassword = cliente.senhaPfx.toUtf8(); }},
        {"der data", [&](HttpSender& h) { h.privateKey = cliente.chaveDer; h.certificate = cliente.certificadoDer; }},
        {"pem data", [&](HttpSender& h) { h.privateKey = cliente.chavePem; h.certificate = cliente.certificadoPem; }},
        {"files", [&](HttpSender& h) { h.privateKeyFile = chaveArq; h.certificateFile = certArq; }},
    };
    for (const auto& caso : casos) {
        // A new sender per case keeps the credentials of one form from helping the next one to
        // pass.
        HttpSender http;
        caso.configurar(http);
        EXPECT_TRUE(http.httpMethod(QStringLiteral("GET"), srv.url() + QStringLiteral("/mtls"))) << caso.nome;
        EXPECT_EQ(http.resultCode, 200) << caso.nome;
    }
    // The server reports the name of the certificate it was shown. This proves that the client's
    // certificate arrived, not just that the connection succeeded.
    for (const auto& req : srv.requisicoes())
        EXPECT_EQ(req.certificadoCliente, QStringLiteral("cliente-teste"));
    EXPECT_EQ(srv.totalRequisicoes(), int(casos.size()));

    HttpSender semCertificado;
    EXPECT_FALSE(semCertificado.httpMethod(QStringLiteral("GET"), srv.url() + QStringLiteral("/mtls")));
    // With a wrong password the key cannot be opened, and the failure must come with a
    // description.
    HttpSender senhaErrada;
    senhaErrada.pfx = cliente.pfx;
    senhaErrada.keyPassword = "errada";
    EXPECT_FALSE(senhaErrada.httpMethod(QStringLiteral("GET"), srv.url()));
    EXPECT_FALSE(senhaErrada.socketErrorDesc.isEmpty());
    // The count is unchanged, so neither the sender without a certificate nor the one with the
    // wrong password got a request through.
    EXPECT_EQ(srv.totalRequisicoes(), int(casos.size()));
}

TEST(LocalHttpServer, ReadsChunkedBodiesAndAnswersExpectContinue)
{
    LocalHttpServer srv;
    srv.enfileirar(RespostaHttp::json(200, "{}"));
    HttpSender http;
    // These two headers, given by the caller, make the sender upload in chunks and ask for leave
    // before it sends the body.
    http.headers << QStringLiteral("Transfer-Encoding: chunked") << QStringLiteral("Expect: 100-continue");
    http.mimeType = QStringLiteral("text/plain");
    // 70000 bytes is more than 64 KiB (65536), so the body is too big for a single buffer of that
    // size and the server has to join the pieces again.
    http.document = QByteArray(70000, 'x');
    ASSERT_TRUE(http.httpMethod(QStringLiteral("PUT"), srv.url() + QStringLiteral("/grande")));
    EXPECT_EQ(http.resultCode, 200);
    const auto req = srv.requisicoes().at(0);
    EXPECT_EQ(req.metodo, "PUT");
    EXPECT_EQ(req.cabecalho("Transfer-Encoding"), "chunked");
    // A chunked body carries its own end mark, and HTTP does not allow a sender to give a
    // Content-Length beside it.
    EXPECT_FALSE(req.temCabecalho("Content-Length"));
    EXPECT_EQ(req.corpo, QByteArray(70000, 'x'));
}
