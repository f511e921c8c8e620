#include "shell/Senhas.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace orlavo::shell {
namespace {

constexpr int kIteracoes = 120000;
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoDigest = 32;
const QString kPrefixo = QStringLiteral("pbkdf2-sha256");

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray s = senha.toUtf8();
    QByteArray out(kTamanhoDigest, '\0');
    PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                      int(sal.size()), iteracoes, EVP_sha256(), kTamanhoDigest,
                      reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

} // namespace

QString GerarDigestSenha(const QString& senha)
{
    QByteArray sal(kTamanhoSal, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal);
    return kPrefixo + '$' + QString::number(kIteracoes) + '$' + QString::fromLatin1(sal.toBase64()) + '$'
         + QString::fromLatin1(derivar(senha, sal, kIteracoes).toBase64());
}

bool EhDigestSenha(const QString& armazenado)
{
    return armazenado.startsWith(kPrefixo + '$');
}

bool ConferirSenha(const QString& senha, const QString& armazenado)
{
    if (!EhDigestSenha(armazenado)) return !armazenado.isEmpty() && senha == armazenado;
    const QStringList p = armazenado.split('$');
    if (p.size() != 4) return false;
    bool ok = false;
    const int it = p[1].toInt(&ok);
    if (!ok || it <= 0) return false;
    const QByteArray sal = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(p[3].toLatin1());
    const QByteArray obtido = derivar(senha, sal, it);
    return esperado.size() == obtido.size()
        && CRYPTO_memcmp(esperado.constData(), obtido.constData(), size_t(obtido.size())) == 0;
}

} // namespace orlavo::shell
