#pragma once
// JSON Web Tokens signed with RS256 (RSA-SHA256) by a private key.
#include <QByteArray>
#include <QString>

namespace orlavo::ws {

// The RSA-SHA256 signature of the data; empty when the key (PEM or DER,
// optionally protected by the password) cannot be used.
QByteArray assinarRsaSha256(const QByteArray& chave, const QByteArray& dados, const QByteArray& senha = {});

// base64url(header) "." base64url(payload) "." base64url(signature);
// empty when the key cannot sign.
QString gerarJwtRS256(const QString& header, const QString& payload, const QByteArray& chave,
                      const QByteArray& senha = {});

} // namespace orlavo::ws
