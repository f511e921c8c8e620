#pragma once
// Users' passwords are kept as salted, slow digests (PBKDF2-HMAC-SHA256),
// never in clear: "pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>".
#include <QString>

namespace orlavo::shell {

QString GerarDigestSenha(const QString& senha);
// True when `senha` matches the stored value. A stored value that is not a
// digest (a row written before digests were used) is compared as plain text;
// the caller should then replace it by a digest.
bool ConferirSenha(const QString& senha, const QString& armazenado);
bool EhDigestSenha(const QString& armazenado);

} // namespace orlavo::shell
