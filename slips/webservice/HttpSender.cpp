/*
 * Performs one HTTP exchange through libcurl and leaves the result in the sender's own fields.
 * httpMethod resets the previous result, checks the destination, parses the client certificate
 * into a Tls, sets up the handle and header list, and copies the reply back. Callbacks gather body
 * and header lines and hand the key and certificate to OpenSSL. The headers field is both input
 * and output, so callers must fill it again before each request. The default CA file is shared by
 * the whole process behind a mutex.
 */
#include "slips/webservice/HttpSender.h"

#include "platform/EnderecoLocal.h"

#include <QFile>
#include <QMutex>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>


#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orlavo::ws {

namespace {

// Guards gCaFile, which starts from the environment variable and can be replaced while other
// threads send.
QMutex gCaMutex;
QString gCaFile = QString::fromLocal8Bit(qgetenv("ORLAVO_WS_CA_FILE"));

void iniciarCurl()
{
    // libcurl's global setup must happen once, before any handle is created; call_once keeps this
    // true when senders are constructed in several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BioDeleter { void operator()(BIO* b) const { BIO_free(b); } };
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

// The BIO reads the caller's bytes in place without copying them, so dados must outlive it.
BioPtr bioDe(const QByteArray& dados)
{
    return BioPtr(BIO_new_mem_buf(dados.constData(), int(dados.size())));
}

// OpenSSL takes the returned length as the password size, so no terminator is needed. A password
// longer than the buffer is cut to size.
int senhaCallback(char* buf, int size, int, void* u)
{
    const auto* senha = static_cast<const QByteArray*>(u);
    const int n = std::min<int>(size, int(senha->size()));
    memcpy(buf, senha->constData(), std::size_t(n));
    return n;
}

QByteArray lerArquivo(const QString& nome, bool& ok)
{
    QFile f(nome);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}

// Takes the oldest queued error and empties the rest, so that a later message does not report a
// stale one. An empty queue gives an empty text.
QString textoErroOpenSsl()
{
    char buf[256] = {0};
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0)
        return {};
    ERR_error_string_n(e, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

size_t escreverCorpo(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    // Returning anything other than the full size would make libcurl abort the transfer.
    static_cast<QByteArray*>(userdata)->append(ptr, qsizetype(size * nmemb));
    return size * nmemb;
}

} // namespace

QString arquivoCAServidor()
{
    QMutexLocker lock(&gCaMutex);
    return gCaFile;
}

void definirArquivoCAServidor(const QString& caminho)
{
    QMutexLocker lock(&gCaMutex);
    gCaFile = caminho;
}

// The client key and certificate parsed for one exchange.
struct HttpSender::Tls {
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    QString erro;
    ~Tls()
    {
        // The OpenSSL free functions accept null, so a Tls that was only partly filled before a
        // failure is released correctly too.
        EVP_PKEY_free(chave);
        X509_free(certificado);
        sk_X509_pop_free(cadeia, X509_free);
    }
    bool vazio() const { return !chave && !certificado; }
};

namespace {

// libcurl calls this while preparing the TLS connection. OpenSSL takes its own references to the
// certificate and key, so Tls still frees its own.
CURLcode configurarContexto(CURL*, void* sslctx, void* parm)
{
    auto* tls = static_cast<HttpSender::Tls*>(parm);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    if (tls->certificado && SSL_CTX_use_certificate(ctx, tls->certificado) != 1)
        return CURLE_SSL_CERTPROBLEM;
    // Set after the certificate, so OpenSSL compares the two and refuses a key that does not
    // match.
    if (tls->chave && SSL_CTX_use_PrivateKey(ctx, tls->chave) != 1)
        return CURLE_SSL_CERTPROBLEM;
    if (tls->cadeia) {
        for (int i = 0; i < sk_X509_num(tls->cadeia); ++i) {
            X509* x = sk_X509_value(tls->cadeia, i);
            // On success the context takes over one reference; the extra one keeps the destructor
            // of Tls from freeing a certificate still in use. On failure the extra reference is
            // given back.
            X509_up_ref(x);
            if (SSL_CTX_add_extra_chain_cert(ctx, x) != 1)
                X509_free(x);
        }
    }
    return CURLE_OK;
}

EVP_PKEY* lerChave(const QByteArray& dados, const QByteArray& senha)
{
    QByteArray s = senha;
    // The text "BEGIN" marks PEM. Anything else is read as DER, first as an unencrypted key and
    // then as encrypted PKCS#8 with the password.
    if (dados.contains("BEGIN")) {
        BioPtr bio = bioDe(dados);
        return PEM_read_bio_PrivateKey(bio.get(), nullptr, senhaCallback, &s);
    }
    {
        BioPtr bio = bioDe(dados);
        if (EVP_PKEY* k = d2i_PrivateKey_bio(bio.get(), nullptr))
            return k;
    }
    // Drops the errors of the first attempt, so that a final failure reports only the second one.
    ERR_clear_error();
    BioPtr bio = bioDe(dados);
    return d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, senhaCallback, &s);
}

X509* lerCertificado(const QByteArray& dados)
{
    BioPtr bio = bioDe(dados);
    if (dados.contains("BEGIN"))
        return PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    return d2i_X509_bio(bio.get(), nullptr);
}

} // namespace

HttpSender::HttpSender() { iniciarCurl(); }
HttpSender::~HttpSender() = default;

// Resets only what describes a request; certificates, proxy and timeout remain for the next one.
void HttpSender::clear()
{
    document.clear();
    headers.clear();
    mimeType.clear();
}

void HttpSender::clearClientCertificate()
{
    // Data and file names must go together: a file name left behind would be loaded as soon as its
    // data is empty.
    privateKey.clear();
    privateKeyFile.clear();
    certificate.clear();
    certificateFile.clear();
}

bool HttpSender::carregarCertificadoCliente(Tls& tls)
{
    bool ok = true;
    // A PFX, from memory or file, takes precedence and returns before the separate key and
    // certificate are looked at. With nothing configured the result is true and Tls stays empty.
    QByteArray dadosPfx = pfx;
    if (dadosPfx.isEmpty() && !pfxFile.isEmpty()) {
        dadosPfx = lerArquivo(pfxFile, ok);
        if (!ok) {
            tls.erro = QStringLiteral("Arquivo PFX não encontrado: ") + pfxFile;
            return false;
        }
    }
    if (!dadosPfx.isEmpty()) {
        BioPtr bio = bioDe(dadosPfx);
        PKCS12* p12 = d2i_PKCS12_bio(bio.get(), nullptr);
        // Fills key, certificate and chain together; Tls owns whatever was produced.
        const bool lido = p12 && PKCS12_parse(p12, keyPassword.constData(), &tls.chave, &tls.certificado, &tls.cadeia) == 1;
        PKCS12_free(p12);
        if (!lido) {
            tls.erro = QStringLiteral("Falha ao ler o certificado PFX: ") + textoErroOpenSsl();
            return false;
        }
        return true;
    }
    QByteArray chave = privateKey;
    if (chave.isEmpty() && !privateKeyFile.isEmpty()) {
        chave = lerArquivo(privateKeyFile, ok);
        if (!ok) {
            tls.erro = QStringLiteral("Arquivo da chave privada não encontrado: ") + privateKeyFile;
            return false;
        }
    }
    QByteArray cert = certificate;
    if (cert.isEmpty() && !certificateFile.isEmpty()) {
        cert = lerArquivo(certificateFile, ok);
        if (!ok) {
            tls.erro = QStringLiteral("Arquivo do certificado não encontrado: ") + certificateFile;
            return false;
        }
    }
    if (!chave.isEmpty()) {
        tls.chave = lerChave(chave, keyPassword);
        if (!tls.chave) {
            tls.erro = QStringLiteral("Falha ao ler a chave privada: ") + textoErroOpenSsl();
            return false;
        }
    }
    if (!cert.isEmpty()) {
        tls.certificado = lerCertificado(cert);
        if (!tls.certificado) {
            tls.erro = QStringLiteral("Falha ao ler o certificado: ") + textoErroOpenSsl();
            return false;
        }
    }
    return true;
}

namespace {

struct Resposta {
    QStringList linhas;
    QString reason;
    QStringList cookies;
};

size_t escreverCabecalho(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* r = static_cast<Resposta*>(userdata);
    const QString linha = QString::fromLatin1(ptr, qsizetype(size * nmemb)).trimmed();
    if (linha.startsWith(QLatin1String("HTTP/"))) {
        // A new status line (after 100 Continue or a proxy's reply) starts afresh.
        r->linhas.clear();
        r->cookies.clear();
        // "HTTP/1.1 404 Not Found" has its first two spaces at 8 and 12, so the reason is "Not
        // Found". A line without a second space gives an empty reason.
        const qsizetype primeiro = linha.indexOf(' ');
        const qsizetype segundo = primeiro < 0 ? -1 : linha.indexOf(' ', primeiro + 1);
        r->reason = segundo < 0 ? QString() : linha.mid(segundo + 1);
    } else if (!linha.isEmpty()) {
        r->linhas << linha;
        // Keeps only the name and value: "Set-Cookie: id=7; Path=/" is stored as "id=7". The 11
        // skipped characters are "set-cookie:".
        if (linha.startsWith(QLatin1String("set-cookie:"), Qt::CaseInsensitive))
            r->cookies << linha.mid(11).trimmed().section(';', 0, 0);
    }
    return size * nmemb;
}

// Plain HTTP is taken only to this machine (localhost, 127.0.0.0/8, ::1);
// anything else must be https. A URL without a scheme (which libcurl would
// send as http) is refused too.
bool destinoPermitido(const QString& url, QString& motivo)
{
    const QUrl u(url);
    const QString esquema = u.scheme().toLower();
    if (esquema == u"https")
        return true;
    const QString host = u.host();
    if (esquema == u"http" && platform::hostDestaMaquina(host))
        return true;
    motivo = QStringLiteral("Conexão sem TLS recusada: o endereço deve usar https (")
        + (esquema.isEmpty() ? QStringLiteral("sem protocolo") : esquema + QStringLiteral("://") + host) + u')';
    return false;
}

struct CurlDeleter { void operator()(CURL* c) const { curl_easy_cleanup(c); } };
struct SlistDeleter { void operator()(curl_slist* l) const { curl_slist_free_all(l); } };

} // namespace

bool HttpSender::httpMethod(const QString& metodo, const QString& url)
{
    // Cleared before any check, so an early refusal cannot leave the status or body of an earlier
    // exchange. Those early returns leave headers and document as the caller set them.
    resultCode = 0;
    resultString.clear();
    replyBody.clear();
    cookies.clear();
    socketError = 0;
    curlCode = 0;
    socketErrorDesc.clear();

    if (QString motivo; !destinoPermitido(url, motivo)) {
        socketError = CURLE_UNSUPPORTED_PROTOCOL;
        socketErrorDesc = motivo;
        return false;
    }

    // Declared before the libcurl handle and thus destroyed after it, because the context callback
    // keeps a pointer to it.
    Tls tls;
    if (!carregarCertificadoCliente(tls)) {
        socketError = CURLE_SSL_CERTPROBLEM;
        socketErrorDesc = tls.erro;
        return false;
    }

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        socketError = CURLE_FAILED_INIT;
        socketErrorDesc = QStringLiteral("Falha ao iniciar o cliente HTTP");
        return false;
    }
    CURL* c = curl.get();
    char erroBuf[CURL_ERROR_SIZE] = {0};
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray metodoBytes = metodo.toUpper().toLatin1();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroBuf);
    // Keeps libcurl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, protocol == QLatin1String("1.0") ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    // Limits the whole exchange in milliseconds; zero, also used for negative values, means no
    // limit.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs > 0 ? timeoutMs : 0));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // The server must present a chain that verifies and a certificate that matches the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = (caFile.isEmpty() ? arquivoCAServidor() : caFile).toLocal8Bit();
    // Without a configured file, libcurl keeps its built-in CA location.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (!tls.vazio()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, configurarContexto);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &tls);
    }

    QByteArray proxy, proxyU, proxyP;
    if (!proxyHost.isEmpty()) {
        proxy = (proxyHost + (proxyPort.isEmpty() ? QString() : QStringLiteral(":") + proxyPort)).toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        if (!proxyUser.isEmpty()) {
            proxyU = proxyUser.toUtf8();
            proxyP = proxyPass.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyU.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyP.constData());
        }
    } else {
        // An empty string, unlike leaving the option unset, also stops libcurl from taking a proxy
        // out of environment variables.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }

    // Header lines exactly as given; libcurl's defaults removed.
    std::unique_ptr<curl_slist, SlistDeleter> lista;
    auto adicionar = [&lista](const QByteArray& linha) {
        // curl_slist_append copies the line and returns the head of the list, so ownership leaves
        // the pointer for the call and comes back with the result.
        lista.reset(curl_slist_append(lista.release(), linha.constData()));
    };
    bool temAccept = false, temContentType = false;
    for (const QString& h : headers) {
        const QString nome = h.section(':', 0, 0).trimmed();
        temAccept = temAccept || nome.compare(QLatin1String("Accept"), Qt::CaseInsensitive) == 0;
        temContentType = temContentType || nome.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0;
    }
    // A Content-Type among the headers wins over mimeType. With neither, the name with nothing
    // after the colon tells libcurl to drop the default it adds to a POST.
    if (!mimeType.isEmpty() && !temContentType)
        adicionar("Content-Type: " + mimeType.toUtf8());
    else if (!temContentType)
        adicionar("Content-Type:");
    for (const QString& h : headers)
        adicionar(h.toUtf8());
    if (!temAccept)
        adicionar("Accept:");
    // Prevents the "100-continue" handshake, in which libcurl would wait for an interim reply
    // before sending larger bodies.
    adicionar("Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista.get());

    // libcurl does not copy POSTFIELDS, so this local keeps the bytes alive until the transfer
    // ends.
    const QByteArray corpo = document;
    if (metodoBytes == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (metodoBytes == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
        // The explicit size lets bodies contain zero bytes and makes an empty body valid.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    } else {
        // This option replaces only the method word; setting POSTFIELDS is what makes a PUT or
        // PATCH carry a body.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodoBytes.constData());
        if (!corpo.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
        }
    }

    Resposta resposta;
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, escreverCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, escreverCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &replyBody);

    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resultCode = int(status);
    curlCode = int(rc);
    resultString = resposta.reason;
    cookies = resposta.cookies;
    // From here on headers holds the reply lines instead of those sent.
    headers = resposta.linhas;
    if (replyToDocument)
        document = replyBody;
    if (rc != CURLE_OK) {
        long osErr = 0;
        curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osErr);
        // The operating system's error number is preferred when there is one; otherwise the field
        // holds libcurl's code.
        socketError = osErr != 0 ? int(osErr) : int(rc);
        socketErrorDesc = erroBuf[0] ? QString::fromUtf8(erroBuf) : QString::fromUtf8(curl_easy_strerror(rc));
        // If a status arrived before the transfer failed, the exchange counts as answered: the
        // result is true with socketError set, so the return value alone does not prove a complete
        // body.
        return status != 0 ? true : false;
    }
    return true;
}

} // namespace orlavo::ws
