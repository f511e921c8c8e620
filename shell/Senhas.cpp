#include "shell/Senhas.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <stdexcept>

namespace orlavo::shell {
namespace {

constexpr int kTamanhoSal = 16;
constexpr int kTamanhoDigest = 32;
const QString kPrefixo = QStringLiteral("pbkdf2-sha256");

std::atomic<long long> gIteracoes{0};

// The digest of `senha`; empty when OpenSSL fails (never a digest that would
// match anything).
QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray s = senha.toUtf8();
    QByteArray out(kTamanhoDigest, '\0');
    gIteracoes += iteracoes;
    if (PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), kTamanhoDigest,
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return {};
    return out;
}

// The work of checking one digest of the current count, against nothing: an
// unknown user or an unreadable stored value costs what a real check costs.
void derivacaoFicticia(const QString& senha)
{
    static const QByteArray sal(kTamanhoSal, '\x5A');
    (void)derivar(senha, sal, IteracoesSenha);
}

} // namespace

long long IteracoesDerivadas() { return gIteracoes.load(); }

QString GerarDigestSenha(const QString& senha)
{
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal) != 1)
        throw std::runtime_error("Falha ao gerar o sal da senha");
    const QByteArray digest = derivar(senha, sal, IteracoesSenha);
    if (digest.isEmpty())
        throw std::runtime_error("Falha ao gerar o digest da senha");
    return kPrefixo + '$' + QString::number(IteracoesSenha) + '$' + QString::fromLatin1(sal.toBase64()) + '$'
         + QString::fromLatin1(digest.toBase64());
}

bool EhDigestSenha(const QString& armazenado)
{
    return armazenado.startsWith(kPrefixo + '$');
}

bool ConferirSenha(const QString& senha, const QString& armazenado)
{
    if (!EhDigestSenha(armazenado)) {
        // Costs a digest check too, so that such a row is not told apart by time.
        derivacaoFicticia(senha);
        const QByteArray a = senha.toUtf8(), b = armazenado.toUtf8();
        return !b.isEmpty() && a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    const QStringList p = armazenado.split('$');
    bool ok = false;
    const int it = p.size() == 4 ? p[1].toInt(&ok) : 0;
    const QByteArray sal = p.size() == 4 ? QByteArray::fromBase64(p[2].toLatin1()) : QByteArray();
    const QByteArray esperado = p.size() == 4 ? QByteArray::fromBase64(p[3].toLatin1()) : QByteArray();
    // A count above the bound (a damaged or planted row) would stall the
    // login and every unique-password check: refused, at a normal cost.
    if (!ok || it <= 0 || it > IteracoesSenhaMaximas || sal.isEmpty() || esperado.size() != kTamanhoDigest) {
        derivacaoFicticia(senha);
        return false;
    }
    const QByteArray obtido = derivar(senha, sal, it);
    return obtido.size() == esperado.size()
        && CRYPTO_memcmp(esperado.constData(), obtido.constData(), size_t(obtido.size())) == 0;
}

void ConferirSenhaDeNinguem(const QString& senha) { derivacaoFicticia(senha); }

} // namespace orlavo::shell
