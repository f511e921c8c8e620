/*
 * Runs a small HTTP or HTTPS server on the loopback address for tests, and makes the certificates
 * it needs. One background thread accepts a connection, reads one request, records it, picks a
 * reply and closes, so clients are served one after another. The reply comes from the queue first,
 * then from the handler, and is a 500 when there is neither. The test's thread and the server's
 * thread meet in Impl, where a mutex covers the queue, handler, records and refusal count, and
 * atomics cover the flags and the other counters.
 */
#include "LocalHttpServer.h"

#include <QMutex>
#include <QMutexLocker>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <thread>

namespace orlavo::test {

namespace {

// The memory belongs to the BIO, so the bytes are copied out and the BIO can be freed right after.
QByteArray bioTexto(BIO* bio)
{
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    return QByteArray(dados, n);
}

// A status outside the list still gets a phrase: 418 goes out as "418 Status".
QByteArray motivoPadrao(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 208: return "Already Reported";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

// Makes a fresh RSA key and a certificate for it, then exports both as PEM and DER and together as
// a PFX. With no issuer the certificate signs itself and can act as a CA; with one, it is signed
// by the issuer's key, read back from its PEM.
CertificadoTeste CertificadoTeste::gerar(const QString& nomeComum, const QString& senhaPfx, const CertificadoTeste* emissor)
{
    CertificadoTeste c;
    c.senhaPfx = senhaPfx;
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    if (!chave)
        throw std::runtime_error("falha ao gerar a chave RSA");
    X509* x = X509_new();
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(x, 2);
    // Keeps certificates of the same issuer apart within the process.
    static std::atomic<long> serial{1};
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    // Valid from an hour ago, which leaves room for small clock differences, until 30 days from
    // now (3600 * 24 * 30 = 2592000 seconds).
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 30);
    X509_set_pubkey(x, chave);
    X509_NAME* nome = X509_get_subject_name(x);
    const QByteArray cn = nomeComum.toUtf8();
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);

    // By default the issuer is the certificate itself. With an issuer these point to parsed
    // copies, which is why they are freed at the end in that case only.
    EVP_PKEY* chaveEmissor = chave;
    X509* certEmissor = x;
    BIO* tmp = nullptr;
    if (emissor) {
        tmp = BIO_new_mem_buf(emissor->chavePem.constData(), int(emissor->chavePem.size()));
        chaveEmissor = PEM_read_bio_PrivateKey(tmp, nullptr, nullptr, nullptr);
        BIO_free(tmp);
        tmp = BIO_new_mem_buf(emissor->certificadoPem.constData(), int(emissor->certificadoPem.size()));
        certEmissor = PEM_read_bio_X509(tmp, nullptr, nullptr, nullptr);
        BIO_free(tmp);
    }
    // The subject must be filled in by now, since a self-signed certificate copies its own name
    // here.
    X509_set_issuer_name(x, X509_get_subject_name(certEmissor));
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, certEmissor, x, nullptr, nullptr, 0);
    auto extensao = [&](int nid, const char* valor) {
        if (X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor)) {
            X509_add_ext(x, e, -1);
            X509_EXTENSION_free(e);
        }
    };
    // Clients compare the host they call with these entries, and url() uses the bare IP address,
    // so the IP entry is needed.
    extensao(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Only a certificate made without an issuer is marked as a CA, so that is the kind to pass as
    // the issuer of another.
    extensao(NID_basic_constraints, emissor ? "CA:FALSE" : "critical,CA:TRUE");
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(x, chaveEmissor, EVP_sha256());

    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted; only the PFX uses the password.
    PEM_write_bio_PrivateKey(bio, chave, nullptr, nullptr, 0, nullptr, nullptr);
    c.chavePem = bioTexto(bio);
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    i2d_PKCS8PrivateKey_bio(bio, chave, nullptr, nullptr, 0, nullptr, nullptr);
    c.chaveDer = bioTexto(bio);
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x);
    c.certificadoPem = bioTexto(bio);
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    i2d_X509_bio(bio, x);
    c.certificadoDer = bioTexto(bio);
    BIO_free(bio);
    const QByteArray senha = senhaPfx.toUtf8();
    // The zeros leave the algorithms and iteration counts to OpenSSL's defaults. The PFX holds the
    // key and its own certificate, without the issuer's.
    PKCS12* p12 = PKCS12_create(senha.constData(), cn.constData(), chave, x, nullptr, 0, 0, 0, 0, 0);
    bio = BIO_new(BIO_s_mem());
    i2d_PKCS12_bio(bio, p12);
    c.pfx = bioTexto(bio);
    BIO_free(bio);
    PKCS12_free(p12);

    if (emissor) {
        EVP_PKEY_free(chaveEmissor);
        X509_free(certEmissor);
    }
    X509_free(x);
    EVP_PKEY_free(chave);
    return c;
}

// The first match wins, whatever its case. Absent and empty headers both give an empty result;
// temCabecalho tells them apart.
QByteArray RequisicaoHttp::cabecalho(const QByteArray& nome) const
{
    for (const auto& [n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool RequisicaoHttp::temCabecalho(const QByteArray& nome) const
{
    for (const auto& par : cabecalhos)
        if (par.first.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The target without its query: "/itens?pagina=2" gives "/itens".
QByteArray RequisicaoHttp::path() const
{
    const qsizetype q = alvo.indexOf('?');
    return q < 0 ? alvo : alvo.left(q);
}

RespostaHttp RespostaHttp::json(int status, const QByteArray& corpo, const QByteArray& motivo)
{
    RespostaHttp r;
    r.status = status;
    r.motivo = motivo.isEmpty() ? motivoPadrao(status) : motivo;
    r.cabecalhos = {{"Content-Type", "application/json"}};
    r.corpo = corpo;
    return r;
}

RespostaHttp RespostaHttp::vazia(int status, const QByteArray& motivo)
{
    RespostaHttp r;
    r.status = status;
    r.motivo = motivo.isEmpty() ? motivoPadrao(status) : motivo;
    return r;
}

// The request is still read and recorded; only the answer is left out before the connection
// closes.
RespostaHttp RespostaHttp::derrubar()
{
    RespostaHttp r;
    r.derrubarConexao = true;
    return r;
}

// State shared by the public methods and the server's thread. The socket, port and TLS context are
// set before the thread starts and stay unchanged until it has ended, so they need no lock.
struct LocalHttpServer::Impl {
    int socketEscuta = -1;
    quint16 porta = 0;
    bool comTls = false;
    SSL_CTX* ctx = nullptr;
    std::atomic<bool> parar{false};
    std::thread thread;
    mutable QMutex mutex;
    std::deque<RespostaHttp> fila;
    std::function<RespostaHttp(const RequisicaoHttp&)> manipulador;
    QList<RequisicaoHttp> recebidas;
    int recusados = 0;
    std::atomic<bool> mudo{false};
    std::atomic<int> aceitas{0};
    std::atomic<qint64> enviados{0};

    // A connection, plain or TLS.
    struct Conexao {
        int fd = -1;
        SSL* ssl = nullptr;
        // Zero or less means that the connection closed or failed, for both kinds.
        int ler(char* buf, int n) { return ssl ? SSL_read(ssl, buf, n) : int(::recv(fd, buf, std::size_t(n), 0)); }
        // One call may take only part of the data, so it repeats from where the last one stopped.
        // False means that the client is gone or the write failed.
        bool escrever(const QByteArray& dados)
        {
            qsizetype enviado = 0;
            while (enviado < dados.size()) {
                const int n = ssl ? SSL_write(ssl, dados.constData() + enviado, int(dados.size() - enviado))
                                  : int(::send(fd, dados.constData() + enviado, std::size_t(dados.size() - enviado), MSG_NOSIGNAL));
                if (n <= 0)
                    return false;
                enviado += n;
            }
            return true;
        }
    };

    void iniciar(const Tls* tls)
    {
        socketEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
        int um = 1;
        ::setsockopt(socketEscuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, read back with getsockname below, so servers
        // running at once don't collide.
        addr.sin_port = 0;
        if (::bind(socketEscuta, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(socketEscuta, 16) != 0)
            throw std::runtime_error("LocalHttpServer: bind/listen falhou");
        socklen_t len = sizeof addr;
        ::getsockname(socketEscuta, reinterpret_cast<sockaddr*>(&addr), &len);
        porta = ntohs(addr.sin_port);
        // The context takes its own references to the certificate and key, so the local ones are
        // freed at once.
        if (tls) {
            comTls = true;
            ctx = SSL_CTX_new(TLS_server_method());
            BIO* b = BIO_new_mem_buf(tls->servidor.certificadoPem.constData(), int(tls->servidor.certificadoPem.size()));
            X509* cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
            BIO_free(b);
            b = BIO_new_mem_buf(tls->servidor.chavePem.constData(), int(tls->servidor.chavePem.size()));
            EVP_PKEY* chave = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
            BIO_free(b);
            SSL_CTX_use_certificate(ctx, cert);
            SSL_CTX_use_PrivateKey(ctx, chave);
            X509_free(cert);
            EVP_PKEY_free(chave);
            if (!tls->caClientesPem.isEmpty()) {
                X509_STORE* store = SSL_CTX_get_cert_store(ctx);
                b = BIO_new_mem_buf(tls->caClientesPem.constData(), int(tls->caClientesPem.size()));
                while (X509* ca = PEM_read_bio_X509(b, nullptr, nullptr, nullptr)) {
                    X509_STORE_add_cert(store, ca);
                    X509_free(ca);
                }
                // The read that ends the loop leaves an error in OpenSSL's queue, which later TLS
                // calls on this thread could mistake for their own.
                ERR_clear_error();
                BIO_free(b);
            }
            // Three cases: a required client certificate makes the handshake fail without one; a
            // CA list alone asks for a certificate and checks it if sent; with neither, none is
            // asked for.
            SSL_CTX_set_verify(ctx, tls->exigirCertificadoCliente ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT
                                    : (tls->caClientesPem.isEmpty() ? SSL_VERIFY_NONE : SSL_VERIFY_PEER),
                               nullptr);
        }
        // Started last, because the loop uses the socket and context prepared above.
        thread = std::thread([this] { laco(); });
    }

    void laco()
    {
        // Writing to a client that already hung up must not end the test
        // program: SIGPIPE is blocked for the server's thread.
        sigset_t sinais;
        sigemptyset(&sinais);
        sigaddset(&sinais, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
        while (!parar) {
            pollfd p{socketEscuta, POLLIN, 0};
            // Wakes every 50 ms at the latest, so the destructor's request to stop is noticed
            // without a client.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(socketEscuta, nullptr, nullptr);
            if (fd < 0)
                continue;
            // Counted before any TLS handshake, so refused and silent connections are included.
            ++aceitas;
            // Looked at once for each accepted connection; going mute does not change one already
            // being answered.
            if (mudo)
                segurar(fd);
            else
                atender(fd);
            ::close(fd);
        }
    }

    // Reads one request; false when the connection ended first.
    bool lerRequisicao(Conexao& c, RequisicaoHttp& r)
    {
        QByteArray dados;
        char buf[8192];
        qsizetype fimCabecalho = -1;
        while ((fimCabecalho = dados.indexOf("\r\n\r\n")) < 0) {
            pollfd p{c.fd, POLLIN, 0};
            // Bytes that OpenSSL has already decrypted are invisible to poll, so without the
            // SSL_pending test this could wait for data already here. The 5 seconds limit each
            // wait, not the whole request.
            if (!(c.ssl && SSL_pending(c.ssl) > 0) && ::poll(&p, 1, 5000) <= 0)
                return false;
            const int n = c.ler(buf, sizeof buf);
            if (n <= 0)
                return false;
            dados.append(buf, n);
        }
        const QList<QByteArray> linhas = dados.left(fimCabecalho).split('\n');
        // "GET /a?b=1 HTTP/1.1" gives method, target and version. value() yields an empty string
        // for a missing part instead of reading out of range.
        const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
        r.metodo = inicio.value(0);
        r.alvo = inicio.value(1);
        r.versao = inicio.value(2);
        // Stays 0 when no length is announced, which makes the body empty unless it is chunked.
        qsizetype tamanho = 0;
        bool emPedacos = false, continuar = false;
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QByteArray linha = linhas[i].trimmed();
            const qsizetype dp = linha.indexOf(':');
            if (dp < 0)
                continue;
            const QByteArray nome = linha.left(dp).trimmed();
            const QByteArray valor = linha.mid(dp + 1).trimmed();
            r.cabecalhos.append({nome, valor});
            if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0)
                tamanho = valor.toLongLong();
            else if (nome.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                emPedacos = valor.contains("chunked");
            else if (nome.compare("Expect", Qt::CaseInsensitive) == 0)
                continuar = valor.compare("100-continue", Qt::CaseInsensitive) == 0;
        }
        // Such a client holds its body back until it gets this interim answer.
        if (continuar)
            c.escrever("HTTP/1.1 100 Continue\r\n\r\n");
        // The last read may have brought the start of the body too; the 4 skips the blank line's
        // CR LF CR LF.
        QByteArray resto = dados.mid(fimCabecalho + 4);
        // More bytes until `pronto` says the body is complete.
        auto lerAte = [&](auto pronto) {
            // The condition is tested before reading, so a body that has already arrived causes no
            // wait.
            while (!pronto()) {
                pollfd p{c.fd, POLLIN, 0};
                if (!(c.ssl && SSL_pending(c.ssl) > 0) && ::poll(&p, 1, 5000) <= 0)
                    return false;
                const int n = c.ler(buf, sizeof buf);
                if (n <= 0)
                    return false;
                resto.append(buf, n);
            }
            return true;
        };
        if (!emPedacos) {
            if (!lerAte([&] { return resto.size() >= tamanho; }))
                return false;
            r.corpo = resto.left(tamanho);
            return true;
        }
        // Chunked body: size line, data, CR LF, until a zero-size chunk.
        for (;;) {
            if (!lerAte([&] { return resto.contains("\r\n"); }))
                return false;
            const qsizetype fimLinha = resto.indexOf("\r\n");
            bool ok = false;
            // The size is hexadecimal and anything after ";" is dropped: "1A;x=y" means 26 bytes.
            const qsizetype pedaco = resto.left(fimLinha).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return false;
            // For "5", CR LF, "hello", CR LF: fimLinha is 1 and pedaco 5, so 1 + 2 + 5 + 2 = 10
            // bytes are needed, and the data starts at offset 3.
            if (!lerAte([&] { return resto.size() >= fimLinha + 2 + pedaco + 2; }))
                return false;
            r.corpo += resto.mid(fimLinha + 2, pedaco);
            resto.remove(0, fimLinha + 2 + pedaco + 2);
            if (pedaco == 0)
                return true;
        }
    }

    // Holds a connection without a word until the client closes it.
    void segurar(int fd)
    {
        char buf[4096];
        while (!parar) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            if (::recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        }
    }

    // Handles one connection from handshake to reply. The socket itself is closed by laco, after
    // the TLS layer is shut down here.
    void atender(int fd)
    {
        Conexao c;
        c.fd = fd;
        if (comTls) {
            c.ssl = SSL_new(ctx);
            SSL_set_fd(c.ssl, fd);
            if (SSL_accept(c.ssl) != 1) {
                ERR_clear_error();
                SSL_free(c.ssl);
                QMutexLocker lock(&mutex);
                // A refused handshake is seen only in this count; no request is recorded for it.
                ++recusados;
                return;
            }
        }
        RequisicaoHttp r;
        // If the request never completes, nothing is recorded or answered, but the TLS cleanup
        // below still runs.
        if (lerRequisicao(c, r)) {
            if (c.ssl) {
                // Null when the client sent no certificate. This call hands over a reference,
                // hence the free.
                if (X509* peer = SSL_get1_peer_certificate(c.ssl)) {
                    char cn[256] = {0};
                    X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
                    r.certificadoCliente = QString::fromUtf8(cn);
                    X509_free(peer);
                }
            }
            RespostaHttp resposta;
            {
                QMutexLocker lock(&mutex);
                // Recorded before any answer is sent, so a test that has its reply already finds
                // the request in requisicoes().
                recebidas.append(r);
                // A queued reply serves one request and goes ahead of the handler.
                if (!fila.empty()) {
                    resposta = fila.front();
                    fila.pop_front();
                } else if (manipulador) {
                    // The mutex is not recursive: with it held, a handler calling requisicoes() or
                    // enfileirar() would deadlock.
                    lock.unlock();
                    resposta = manipulador(r);
                } else {
                    resposta = RespostaHttp::json(500, R"({"mensagem":"sem resposta programada"})");
                }
            }
            // The wait happens outside the lock, but it holds up other clients and the server's
            // destruction.
            if (resposta.atrasoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(resposta.atrasoMs));
            if (!resposta.derrubarConexao) {
                QByteArray saida = "HTTP/1.1 " + QByteArray::number(resposta.status) + ' ' + resposta.motivo + "\r\n";
                for (const auto& [n, v] : resposta.cabecalhos)
                    saida += n + ": " + v + "\r\n";
                // -2 leaves the header out, zero or more is announced as given, and other negative
                // values give the body's real size. Announcing 50 for a 10-byte body makes the
                // client expect 40 bytes more. Filler from enchimento is not included in the real
                // size.
                if (resposta.status != 204 && resposta.status >= 200 && resposta.tamanhoAnunciado != -2)
                    saida += "Content-Length: "
                             + QByteArray::number(resposta.tamanhoAnunciado >= 0 ? resposta.tamanhoAnunciado
                                                                                  : resposta.corpo.size())
                             + "\r\n";
                saida += "Connection: close\r\n\r\n";
                if (resposta.status != 204)
                    saida += resposta.corpo;
                if (c.escrever(saida) && resposta.status != 204) {
                    // Counts body and filler bytes accepted for sending, without the headers; it
                    // doesn't prove that the client read them.
                    enviados += resposta.corpo.size();
                    // Filler goes out in blocks of 1 MiB, so a huge reply needs little memory: 2.5
                    // MiB takes two full blocks and a half one. A client hanging up or the server
                    // stopping ends it early.
                    const QByteArray bloco(1 << 20, 'x');
                    for (qint64 falta = resposta.enchimento; falta > 0 && !parar;) {
                        const QByteArray parte = falta >= bloco.size() ? bloco : bloco.left(falta);
                        if (!c.escrever(parte))
                            break;
                        enviados += parte.size();
                        falta -= parte.size();
                    }
                }
            }
        }
        if (c.ssl) {
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
            ERR_clear_error();
        }
    }

    ~Impl()
    {
        // The thread must have ended before the socket and context it uses are released.
        parar = true;
        if (thread.joinable())
            thread.join();
        if (socketEscuta >= 0)
            ::close(socketEscuta);
        SSL_CTX_free(ctx);
    }
};

// The server is already listening when the constructor returns, so url() can be used at once.
LocalHttpServer::LocalHttpServer() : d(std::make_unique<Impl>()) { d->iniciar(nullptr); }
LocalHttpServer::LocalHttpServer(Tls tls) : d(std::make_unique<Impl>()) { d->iniciar(&tls); }
// Defined here, where Impl is a complete type, as its unique_ptr requires.
LocalHttpServer::~LocalHttpServer() = default;

quint16 LocalHttpServer::porta() const { return d->porta; }

QString LocalHttpServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(d->comTls ? QStringLiteral("https") : QStringLiteral("http")).arg(d->porta);
}

void LocalHttpServer::enfileirar(const RespostaHttp& resposta)
{
    QMutexLocker lock(&d->mutex);
    d->fila.push_back(resposta);
}

// The handler runs on the server's thread, so whatever it shares with the test needs its own
// protection.
void LocalHttpServer::definirManipulador(std::function<RespostaHttp(const RequisicaoHttp&)> manipulador)
{
    QMutexLocker lock(&d->mutex);
    d->manipulador = std::move(manipulador);
}

// Returns a copy taken under the lock; requests arriving later don't change it.
QList<RequisicaoHttp> LocalHttpServer::requisicoes() const
{
    QMutexLocker lock(&d->mutex);
    return d->recebidas;
}

int LocalHttpServer::totalRequisicoes() const
{
    QMutexLocker lock(&d->mutex);
    return int(d->recebidas.size());
}

int LocalHttpServer::handshakesRecusados() const
{
    QMutexLocker lock(&d->mutex);
    return d->recusados;
}

// Applies to connections accepted from now on.
void LocalHttpServer::emudecer() { d->mudo = true; }
int LocalHttpServer::conexoesAceitas() const { return d->aceitas; }
qint64 LocalHttpServer::bytesEnviados() const { return d->enviados; }

// Forgets requests and queued replies; the handler, the mute flag and the counters stay as they
// are.
void LocalHttpServer::limpar()
{
    QMutexLocker lock(&d->mutex);
    d->recebidas.clear();
    d->fila.clear();
}

} // namespace orlavo::test
