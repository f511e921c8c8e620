#pragma once
// Users' passwords are kept as salted, slow digests (PBKDF2-HMAC-SHA256),
// never in clear: "pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>".
#include <QString>

namespace orlavo::shell {

// Iterations of every new digest; a stored digest may use at most the bound.
inline constexpr int IteracoesSenha = 120000;
inline constexpr int IteracoesSenhaMaximas = 1000000;

// Raises when the random salt or the digest cannot be made.
QString GerarDigestSenha(const QString& senha);
// True when `senha` matches the stored value. A stored value that is not a
// digest (a row written before digests were used) is compared as plain text;
// the caller should then replace it by a digest. A digest that cannot be read
// or counts more iterations than the bound never matches.
bool ConferirSenha(const QString& senha, const QString& armazenado);
bool EhDigestSenha(const QString& armazenado);
// The work of one check for a user that does not exist, so that a login does
// not tell by its time whether the user exists.
void ConferirSenhaDeNinguem(const QString& senha);
// Iterations derived by this process so far (tests compare the cost of paths).
long long IteracoesDerivadas();

} // namespace orlavo::shell
