#pragma once
// A small HTTP/HTTPS server on 127.0.0.1 for tests. It plays scripted
// replies in the order they were queued, records every request it receives,
// and over TLS can ask for and check a client certificate. Certificates are
// generated in the test with CertificadoTeste.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace orlavo::test {

// An RSA key and an X.509 certificate made for a test (self-signed, or
// issued by another test certificate), in every form the clients take.
struct CertificadoTeste {
    QByteArray chavePem;        // PKCS#8 PEM, unencrypted
    QByteArray chaveDer;        // PKCS#8 DER
    QByteArray certificadoPem;
    QByteArray certificadoDer;
    QByteArray pfx;             // PKCS#12 with key and certificate, protected by senhaPfx
    QString senhaPfx;

    // A certificate for `nomeComum`, valid for IP 127.0.0.1 and "localhost".
    static CertificadoTeste gerar(const QString& nomeComum, const QString& senhaPfx = QStringLiteral("1234"),
                                  const CertificadoTeste* emissor = nullptr);
};

struct RequisicaoHttp {
    QByteArray metodo;
    QByteArray alvo;                                  // path and query as sent
    QByteArray versao;                                // "HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> cabecalhos;  // in the order received
    QByteArray corpo;
    QString certificadoCliente;                       // subject CN of the client certificate, if any

    QByteArray cabecalho(const QByteArray& nome) const;  // first value, case-insensitive name
    bool temCabecalho(const QByteArray& nome) const;
    QByteArray path() const;                          // alvo before '?'
};

struct RespostaHttp {
    int status = 200;
    QByteArray motivo = "OK";
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    bool derrubarConexao = false;  // close the connection without replying
    int atrasoMs = 0;              // wait this long before replying (time-out tests)
    // Hostile answers: the Content-Length sent (-1: the body's size; -2: none,
    // the body ends with the connection), and bytes of filler sent after the
    // body until that many went out or the client hung up.
    qint64 tamanhoAnunciado = -1;
    qint64 enchimento = 0;

    static RespostaHttp json(int status, const QByteArray& corpo, const QByteArray& motivo = {});
    static RespostaHttp vazia(int status, const QByteArray& motivo = {});
    static RespostaHttp derrubar();
};

class LocalHttpServer {
public:
    struct Tls {
        CertificadoTeste servidor;
        bool exigirCertificadoCliente = false;
        QByteArray caClientesPem;  // issuers trusted for client certificates
    };

    LocalHttpServer();                   // plain HTTP
    explicit LocalHttpServer(Tls tls);   // HTTPS
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 porta() const;
    QString url() const;  // "http://127.0.0.1:port" or "https://..."

    // Replies are played in queue order; with the queue empty the handler
    // answers, and without a handler the server answers 500.
    void enfileirar(const RespostaHttp& resposta);
    void definirManipulador(std::function<RespostaHttp(const RequisicaoHttp&)> manipulador);

    QList<RequisicaoHttp> requisicoes() const;
    int totalRequisicoes() const;
    int handshakesRecusados() const;  // TLS connections that failed before a request
    void limpar();                    // forgets recorded requests and queued replies

    // A store that accepts connections and never sends a byte (not even the
    // TLS handshake): each one is held until the client gives up.
    void emudecer();
    int conexoesAceitas() const;
    qint64 bytesEnviados() const;     // of all answers' bodies and filler

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orlavo::test
