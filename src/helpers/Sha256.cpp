#include "helpers/Sha256.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTELO_SHA_INSTRUCTIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

#ifdef VANTELO_SHA_INSTRUCTIONS

constexpr std::size_t BlockSize = 64;

alignas(16) constexpr std::uint32_t RoundConstants[64] = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b,
    0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc,
    0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1,
    0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814,
    0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };

bool hasShaInstructions()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    return ssse3 && sse41 && (ebx & bit_SHA) != 0;
}

// The state is kept as the instructions want it: ABEF and CDGH.
struct TState
{
    __m128i Abef;
    __m128i Cdgh;
};

// Sixty-four rounds over each 64-byte block, four at a time; the message schedule lives in
// four registers that take turns.
__attribute__((target("sha,sse4.1,ssse3"))) void compress(TState &state, const std::uint8_t *blocks, std::size_t count)
{
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    for (std::size_t block = 0; block < count; ++block, blocks += BlockSize) {
        const TState saved = state;
        __m128i message[4];
#pragma GCC unroll 16
        for (int quad = 0; quad < 16; ++quad) {
            __m128i &current = message[quad % 4];
            if (quad < 4)
                current = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(blocks + 16 * quad)), byteSwap);
            __m128i words
                = _mm_add_epi32(current, _mm_load_si128(reinterpret_cast<const __m128i *>(RoundConstants + 4 * quad)));
            state.Cdgh = _mm_sha256rnds2_epu32(state.Cdgh, state.Abef, words);
            if (quad >= 3 && quad <= 14) {
                __m128i &next = message[(quad + 1) % 4];
                next = _mm_add_epi32(next, _mm_alignr_epi8(current, message[(quad + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, current);
            }
            words = _mm_shuffle_epi32(words, 0x0E);
            state.Abef = _mm_sha256rnds2_epu32(state.Abef, state.Cdgh, words);
            if (quad >= 1 && quad <= 12) {
                __m128i &previous = message[(quad + 3) % 4];
                previous = _mm_sha256msg1_epu32(previous, current);
            }
        }
        state.Abef = _mm_add_epi32(state.Abef, saved.Abef);
        state.Cdgh = _mm_add_epi32(state.Cdgh, saved.Cdgh);
    }
}

__attribute__((target("sha,sse4.1,ssse3"))) TSha256::TDigest hardwareDigest(QByteArrayView bytes)
{
    // H0..H7, A to H, as ABEF and CDGH.
    TState state { _mm_set_epi32(0x6a09e667, 0xbb67ae85, 0x510e527f, 0x9b05688c),
        _mm_set_epi32(0x3c6ef372, 0xa54ff53a, 0x1f83d9ab, 0x5be0cd19) };
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const auto size = std::size_t(bytes.size());
    const std::size_t whole = size / BlockSize;
    compress(state, data, whole);

    // The rest, the end mark and the length in bits fill one block, or two when they do not fit.
    std::uint8_t tail[2 * BlockSize] = {};
    const std::size_t rest = size % BlockSize;
    std::memcpy(tail, data + whole * BlockSize, rest);
    tail[rest] = 0x80;
    const std::size_t tailBlocks = rest + 1 + 8 > BlockSize ? 2 : 1;
    const std::uint64_t bits = std::uint64_t(size) * 8;
    for (std::size_t i = 0; i < 8; ++i)
        tail[tailBlocks * BlockSize - 1 - i] = std::uint8_t(bits >> (8 * i));
    compress(state, tail, tailBlocks);

    // Back to A..H, each word big-endian.
    const __m128i feba = _mm_shuffle_epi32(state.Abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(state.Cdgh, 0xB1);
    const __m128i dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    const __m128i hgfe = _mm_alignr_epi8(dchg, feba, 8);
    const __m128i wordSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    TSha256::TDigest digest;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digest.data()), _mm_shuffle_epi8(dcba, wordSwap));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digest.data() + 16), _mm_shuffle_epi8(hgfe, wordSwap));
    return digest;
}

#else

bool hasShaInstructions() { return false; }

#endif

} // namespace

TSha256::TSha256()
    : FHardware(hasShaInstructions())
    , FPortable(QCryptographicHash::Sha256)
{
}

TSha256::TDigest TSha256::Digest(QByteArrayView bytes)
{
#ifdef VANTELO_SHA_INSTRUCTIONS
    if (FHardware)
        return hardwareDigest(bytes);
#endif
    FPortable.reset();
    FPortable.addData(bytes);
    const QByteArrayView result = FPortable.resultView();
    TDigest digest;
    std::memcpy(digest.data(), result.data(), digest.size());
    return digest;
}
