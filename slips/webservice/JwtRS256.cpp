/*
 * Signs data with a private key held in memory and assembles signed tokens. gerarJwtRS256 encodes
 * header and payload and hands the joined text to assinarRsaSha256, which loads the key anew on
 * each call. Key and signing failures travel upwards as empty results.
 */
#include "slips/webservice/JwtRS256.h"

#include "slips/webservice/Codificacao.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orlavo::ws {

namespace {

// OpenSSL takes the password's length from the return value, so no terminator is written; `size`
// bounds the copy.
int senhaCallback(char* buf, int size, int, void* u)
{
    const auto* senha = static_cast<const QByteArray*>(u);
    const int n = std::min<int>(size, int(senha->size()));
    std::memcpy(buf, senha->constData(), std::size_t(n));
    return n;
}

// The caller owns the returned key, which is null when it cannot be read. The password is used
// only for PEM.
EVP_PKEY* lerChavePrivada(const QByteArray& chave, const QByteArray& senha)
{
    QByteArray s = senha;
    BIO* bio = BIO_new_mem_buf(chave.constData(), int(chave.size()));
    EVP_PKEY* k = chave.contains("BEGIN") ? PEM_read_bio_PrivateKey(bio, nullptr, senhaCallback, &s)
                                          : d2i_PrivateKey_bio(bio, nullptr);
    BIO_free(bio);
    // The error queue belongs to the thread, so entries left here could be mistaken for the
    // failure of a later OpenSSL call.
    ERR_clear_error();
    return k;
}

} // namespace

QByteArray assinarRsaSha256(const QByteArray& chave, const QByteArray& dados, const QByteArray& senha)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k(lerChavePrivada(chave, senha), EVP_PKEY_free);
    if (!k)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t tamanho = 0;
    // Without an output buffer, EVP_DigestSign only reports the size to allocate.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, k.get()) != 1
        || EVP_DigestSign(ctx.get(), nullptr, &tamanho, reinterpret_cast<const unsigned char*>(dados.constData()),
                          std::size_t(dados.size())) != 1) {
        ERR_clear_error();
        return {};
    }
    QByteArray assinatura(qsizetype(tamanho), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(dados.constData()), std::size_t(dados.size())) != 1) {
        ERR_clear_error();
        return {};
    }
    // The second call sets `tamanho` to the bytes actually written, which may be fewer than first
    // reported.
    assinatura.resize(qsizetype(tamanho));
    return assinatura;
}

QString gerarJwtRS256(const QString& header, const QString& payload, const QByteArray& chave, const QByteArray& senha)
{
    // The signature covers the encoded text including its dot, so the token must carry these same
    // bytes.
    const QByteArray conteudo = base64Url(header.toUtf8()) + '.' + base64Url(payload.toUtf8());
    const QByteArray assinatura = assinarRsaSha256(chave, conteudo, senha);
    if (assinatura.isEmpty())
        return {};
    return QString::fromLatin1(conteudo + '.' + base64Url(assinatura));
}

} // namespace orlavo::ws
