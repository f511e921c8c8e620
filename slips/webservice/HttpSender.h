#pragma once
// The HTTP sender of the web-service layer, on libcurl with OpenSSL.
// Before an exchange `headers` holds the request's header lines; afterwards
// it holds the reply's. Only the header lines given here (plus Host,
// Content-Type from the MIME type and Content-Length) are sent: libcurl's own
// defaults (Accept, Expect) are suppressed. Server certificates are always
// verified, against the system store or the CA file setting. Plain http is
// refused except to this machine (localhost, 127.0.0.0/8, ::1).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace orlavo::ws {

// Process-wide TLS setting: the CA bundle that verifies servers (empty: the
// system store). Its default comes from the environment ORLAVO_WS_CA_FILE.
QString arquivoCAServidor();
void definirArquivoCAServidor(const QString& caminho);

class HttpSender {
public:
    HttpSender();
    ~HttpSender();
    HttpSender(const HttpSender&) = delete;
    HttpSender& operator=(const HttpSender&) = delete;

    // Empties the request body, the header lines and the MIME type.
    void clear();

    // Performs the method on the URL; false when no HTTP reply came (the
    // socket error then says why).
    bool httpMethod(const QString& metodo, const QString& url);

    // Request.
    QStringList headers;
    QString mimeType;
    QByteArray document;           // request body; the reply body after an exchange when replyToDocument
    bool replyToDocument = true;   // false: the reply goes only to replyBody
    int timeoutMs = 5000;
    QString protocol = QStringLiteral("1.1");
    QString proxyHost, proxyPort, proxyUser, proxyPass;
    // A CA bundle for this sender's servers; empty: the process-wide setting.
    QString caFile;

    // Client certificate: PFX (data or file, with keyPassword) or private key
    // and certificate (DER or PEM, data or file).
    QByteArray keyPassword;
    QByteArray pfx;
    QString pfxFile;
    QByteArray privateKey;
    QString privateKeyFile;
    QByteArray certificate;
    QString certificateFile;
    void clearClientCertificate();

    // Reply.
    int resultCode = 0;
    QString resultString;
    QByteArray replyBody;
    QStringList cookies;
    int socketError = 0;
    QString socketErrorDesc;
    int curlCode = 0;   // the transfer's own result (CURLE_OPERATION_TIMEDOUT …), 0 when it ended well

    // Internal: the client key and certificate parsed for one exchange.
    struct Tls;

private:
    bool carregarCertificadoCliente(Tls& tls);
};

} // namespace orlavo::ws
