#include "helpers/Sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// Every length across the block boundaries where the end mark and the length move into a
// second block (55, 56, 64), several whole blocks, and reuse of one hasher throughout.
TEST(Sha256, AgreesWithQCryptographicHashAtEveryLength)
{
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes.append(char(i * 7 + 3));
    TSha256 sha256;
    for (qsizetype length = 0; length <= bytes.size(); ++length) {
        const QByteArrayView piece(bytes.constData(), length);
        const TSha256::TDigest digest = sha256.Digest(piece);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest.data()), qsizetype(digest.size())),
            QCryptographicHash::hash(piece, QCryptographicHash::Sha256))
            << "length " << length;
    }
}

TEST(Sha256, KnownDigest)
{
    TSha256 sha256;
    const TSha256::TDigest digest = sha256.Digest("abc");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest.data()), qsizetype(digest.size())).toHex(),
        QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

} // namespace
