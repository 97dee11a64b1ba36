#pragma once

#include <QByteArrayView>
#include <QCryptographicHash>

#include <array>
#include <cstdint>

// SHA-256 digests of many short texts, one after another. Where the processor has the SHA
// instructions they compute the digest, several times faster than QCryptographicHash does;
// elsewhere one reused QCryptographicHash does. Both give the same digest.
class TSha256
{
public:
    using TDigest = std::array<std::uint8_t, 32>;

    TSha256();

    TDigest Digest(QByteArrayView bytes);
    // Two digests at once, faster than one after the other where the instructions compute them.
    std::array<TDigest, 2> Digests(QByteArrayView first, QByteArrayView second);

private:
    bool FHardware;
    QCryptographicHash FPortable;
};
