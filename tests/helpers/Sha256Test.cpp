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

// Two messages side by side: every pair of lengths around the block boundaries, the shorter one
// first and second, so that one finishes while the other goes on alone.
TEST(Sha256, TwoAtOnceAgreeWithQCryptographicHash)
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes.append(char(i * 11 + 5));
    const auto text = [](const TSha256::TDigest &digest) {
        return QByteArray(reinterpret_cast<const char *>(digest.data()), qsizetype(digest.size()));
    };
    TSha256 sha256;
    for (const qsizetype first : { 0, 1, 55, 56, 63, 64, 65, 119, 120, 130, 200 }) {
        for (const qsizetype second : { 0, 3, 55, 56, 64, 100, 128, 190 }) {
            const QByteArrayView one(bytes.constData(), first);
            const QByteArrayView other(bytes.constData() + 7, std::min(second, bytes.size() - 7));
            const std::array<TSha256::TDigest, 2> digests = sha256.Digests(one, other);
            EXPECT_EQ(text(digests[0]), QCryptographicHash::hash(one, QCryptographicHash::Sha256)) << first;
            EXPECT_EQ(text(digests[1]), QCryptographicHash::hash(other, QCryptographicHash::Sha256)) << second;
        }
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
