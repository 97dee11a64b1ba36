#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

#include <openssl/evp.h>

// An Ed25519 key pair made for one test, standing in for the maker's signing key.
class TSigningKey
{
public:
    TSigningKey();

    // Raw, 32 bytes, as the program holds the maker's key.
    QByteArray PublicKey() const;
    // Base64, as the update information file carries it.
    QString Sign(QByteArrayView message) const;
    // PKCS #8 PEM, as the maker keeps the private key.
    QByteArray PrivateKeyPem() const;

private:
    struct TKeyDeleter
    {
        void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    };

    std::unique_ptr<EVP_PKEY, TKeyDeleter> FKey;
};
