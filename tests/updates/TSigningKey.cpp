/*
 * Wraps an OpenSSL Ed25519 key made fresh in the constructor. It exposes the raw public key,
 * Base64 signatures over whole messages, and the private key as PEM. Each OpenSSL failure goes
 * through check and becomes a std::runtime_error. The context and memory BIO are freed by
 * unique_ptr deleters on every path, throws included.
 */
#include "TSigningKey.h"

#include <openssl/bio.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace {

struct TContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

struct TBioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

TSigningKey::TSigningKey()
    : FKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
    check(FKey != nullptr, "cannot make an Ed25519 key");
}

QByteArray TSigningKey::PublicKey() const
{
    QByteArray key(32, Qt::Uninitialized);
    size_t size = size_t(key.size());
    check(EVP_PKEY_get_raw_public_key(FKey.get(), reinterpret_cast<unsigned char *>(key.data()), &size) == 1
            && size == 32,
        "cannot read the public key");
    return key;
}

QString TSigningKey::Sign(QByteArrayView message) const
{
    const std::unique_ptr<EVP_MD_CTX, TContextDeleter> context(EVP_MD_CTX_new());
    QByteArray signature(64, Qt::Uninitialized);
    size_t size = size_t(signature.size());
    // Ed25519 signs the whole message in one pass, so no digest is named and EVP_DigestSign is
    // called once, with no update or final steps.
    check(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, FKey.get()) == 1
            && EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                   reinterpret_cast<const unsigned char *>(message.data()), size_t(message.size()))
                == 1,
        "cannot sign");
    // size is read back after signing, and only that many bytes are encoded. A 64-byte signature
    // gives 88 Base64 characters.
    return QString::fromLatin1(signature.left(qsizetype(size)).toBase64());
}

QByteArray TSigningKey::PrivateKeyPem() const
{
    const std::unique_ptr<BIO, TBioDeleter> bio(BIO_new(BIO_s_mem()));
    check(bio && PEM_write_bio_PrivateKey(bio.get(), FKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "cannot write the private key");
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data pointer belongs to the BIO, so the bytes are copied into the QByteArray before the
    // BIO is freed on return.
    return QByteArray(data, qsizetype(size));
}
