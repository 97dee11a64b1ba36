/*
 * Verifies an Ed25519 signature with OpenSSL. The base64 signature is decoded strictly and both
 * sizes are checked, then the raw key is wrapped in an EVP_PKEY and a verify context checks the
 * whole message. Both OpenSSL objects are held by unique_ptr with their free functions, so they
 * are released on every return.
 */
#include "updates/UpdateSignature.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr qsizetype PublicKeySize = 32;
constexpr qsizetype SignatureSize = 64;

struct TKeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

struct TContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

const unsigned char *bytesOf(QByteArrayView bytes) { return reinterpret_cast<const unsigned char *>(bytes.data()); }

} // namespace

bool IsSignedBy(QByteArrayView message, const QString &signatureBase64, QByteArrayView publicKey)
{
    const QByteArray::FromBase64Result signature
        = QByteArray::fromBase64Encoding(signatureBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Any decoding error, a signature not exactly 64 bytes or a key not exactly 32 fails here,
    // before OpenSSL is called.
    if (!signature || signature.decoded.size() != SignatureSize || publicKey.size() != PublicKeySize)
        return false;
    // If creating the key or the context fails, the pointer is null and the chain below yields
    // false.
    const std::unique_ptr<EVP_PKEY, TKeyDeleter> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(publicKey), size_t(publicKey.size())));
    const std::unique_ptr<EVP_MD_CTX, TContextDeleter> context(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself, so it takes no digest and the whole message at once.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), bytesOf(signature.decoded), size_t(signature.decoded.size()),
               bytesOf(message), size_t(message.size()))
        == 1;
}
