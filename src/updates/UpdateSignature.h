#pragma once

#include <QByteArrayView>
#include <QString>

// Whether signatureBase64 is the Ed25519 signature (RFC 8032, over the message itself) of
// message by the holder of publicKey, the raw 32-byte public key. A signature that is not
// strict base64 of 64 bytes, or a key of another size, never verifies.
bool IsSignedBy(QByteArrayView message, const QString &signatureBase64, QByteArrayView publicKey);
