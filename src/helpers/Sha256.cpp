/*
 * Computes SHA-256 digests with the x86 SHA instructions when the processor has them, and with
 * QCryptographicHash otherwise. TSha256 checks CPUID once, when it is constructed. The hardware
 * path pads a message through TPaddedMessage, runs compressBlock over its blocks from
 * initialState, and turns the ABEF/CDGH state back into big-endian bytes in digestOf. Digests runs
 * two messages in interleaved lanes for the blocks they share, then finishes the longer one alone.
 * The portable path resets and refills one QCryptographicHash member on each call.
 */
#include "helpers/Sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTELO_SHA_INSTRUCTIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

#ifdef VANTELO_SHA_INSTRUCTIONS

constexpr std::size_t BlockSize = 64;

// Aligned to 16 because compressBlock reads four of them at a time with _mm_load_si128, which
// requires 16-byte alignment.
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

// Sixty-four rounds over one 64-byte block of each lane, four at a time; the message schedule
// lives in four registers that take turns. The rounds of one block wait on each other: two
// lanes of independent messages, their steps side by side, keep the processor busy meanwhile.
template <std::size_t Lanes>
__attribute__((target("sha,sse4.1,ssse3"))) void compressBlock(
    const std::array<TState *, Lanes> &states, const std::array<const std::uint8_t *, Lanes> &blocks)
{
    // Reverses the bytes within each 32-bit word, because SHA-256 reads message words big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    std::array<TState, Lanes> state;
    // saved holds the state as the block began, for the addition after the last round.
    std::array<TState, Lanes> saved;
    __m128i message[Lanes][4];
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        state[lane] = saved[lane] = *states[lane];
#pragma GCC unroll 16
    // Each quad is four rounds, two rnds2 calls of two rounds each, so 16 quads make 64. Quads 0
    // to 3 load the sixteen message words; later quads reuse the register whose words msg1 and
    // msg2 completed in earlier quads.
    for (int quad = 0; quad < 16; ++quad) {
#pragma GCC unroll 2
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            __m128i &current = message[lane][quad % 4];
            if (quad < 4)
                current = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(blocks[lane] + 16 * quad)), byteSwap);
            __m128i words
                = _mm_add_epi32(current, _mm_load_si128(reinterpret_cast<const __m128i *>(RoundConstants + 4 * quad)));
            state[lane].Cdgh = _mm_sha256rnds2_epu32(state[lane].Cdgh, state[lane].Abef, words);
            // From quad 3 to 14, the register needed by the next quad gets W[t-7], taken across
            // two registers by alignr, and is finished by msg2; quad 15 needs no further words.
            if (quad >= 3 && quad <= 14) {
                __m128i &next = message[lane][(quad + 1) % 4];
                next = _mm_add_epi32(next, _mm_alignr_epi8(current, message[lane][(quad + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, current);
            }
            // Moves the upper two words of message plus constants into the low half for the second
            // pair of rounds.
            words = _mm_shuffle_epi32(words, 0x0E);
            state[lane].Abef = _mm_sha256rnds2_epu32(state[lane].Abef, state[lane].Cdgh, words);
            // msg1 begins the words that msg2 completes two quads later; its last use at quad 12
            // feeds quad 14's msg2 and the words of quad 15.
            if (quad >= 1 && quad <= 12) {
                __m128i &previous = message[lane][(quad + 3) % 4];
                previous = _mm_sha256msg1_epu32(previous, current);
            }
        }
    }
    // The block's starting state is added back after the 64 rounds.
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        states[lane]->Abef = _mm_add_epi32(state[lane].Abef, saved[lane].Abef);
        states[lane]->Cdgh = _mm_add_epi32(state[lane].Cdgh, saved[lane].Cdgh);
    }
}

// A message as the blocks SHA-256 digests: its whole blocks where they stand, then the rest,
// the end mark and the length in bits in one block, or two when they do not fit.
class TPaddedMessage
{
public:
    // Whole blocks are read in place, so the viewed bytes must outlive the object; only the
    // remainder is copied into FTail.
    explicit TPaddedMessage(QByteArrayView bytes)
        : FData(reinterpret_cast<const std::uint8_t *>(bytes.data()))
        , FWhole(std::size_t(bytes.size()) / BlockSize)
    {
        const auto size = std::size_t(bytes.size());
        const std::size_t rest = size % BlockSize;
        std::memcpy(FTail.data(), FData + FWhole * BlockSize, rest);
        FTail[rest] = 0x80;
        // The end mark and the 8-byte length must fit after the remainder: a remainder of 55 bytes
        // takes one tail block (55 + 1 + 8 = 64), and 56 takes two.
        FTailBlocks = rest + 1 + 8 > BlockSize ? 2 : 1;
        // The bit length is written big-endian into the last eight bytes of the last tail block;
        // the bytes between stay zero from FTail's initializer.
        const std::uint64_t bits = std::uint64_t(size) * 8;
        for (std::size_t i = 0; i < 8; ++i)
            FTail[FTailBlocks * BlockSize - 1 - i] = std::uint8_t(bits >> (8 * i));
    }

    std::size_t Blocks() const { return FWhole + FTailBlocks; }
    const std::uint8_t *Block(std::size_t n) const
    {
        return n < FWhole ? FData + n * BlockSize : FTail.data() + (n - FWhole) * BlockSize;
    }

private:
    const std::uint8_t *FData;
    std::size_t FWhole;
    std::array<std::uint8_t, 2 * BlockSize> FTail {};
    std::size_t FTailBlocks = 1;
};

// H0..H7, A to H, as ABEF and CDGH.
__attribute__((target("sha,sse4.1,ssse3"))) TState initialState()
{
    return { _mm_set_epi32(0x6a09e667, 0xbb67ae85, 0x510e527f, 0x9b05688c),
        _mm_set_epi32(0x3c6ef372, 0xa54ff53a, 0x1f83d9ab, 0x5be0cd19) };
}

// Back to A..H, each word big-endian.
__attribute__((target("sha,sse4.1,ssse3"))) TSha256::TDigest digestOf(const TState &state)
{
    // The names list words from the highest lane to the lowest. The shuffles and the blend gather
    // A..D and E..H into the order they are stored in, and wordSwap then makes each word
    // big-endian.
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

__attribute__((target("sha,sse4.1,ssse3"))) TSha256::TDigest hardwareDigest(QByteArrayView bytes)
{
    TState state = initialState();
    const TPaddedMessage message(bytes);
    for (std::size_t n = 0; n < message.Blocks(); ++n)
        compressBlock<1>({ &state }, { message.Block(n) });
    return digestOf(state);
}

// The blocks both messages have go through side by side; the longer one's rest alone.
__attribute__((target("sha,sse4.1,ssse3"))) std::array<TSha256::TDigest, 2> hardwareDigests(
    QByteArrayView first, QByteArrayView second)
{
    std::array<TState, 2> states { initialState(), initialState() };
    const std::array<TPaddedMessage, 2> messages { TPaddedMessage(first), TPaddedMessage(second) };
    // Only the blocks both messages have are paired: with 3 and 5 blocks, 3 steps run in two lanes
    // and the second message's last 2 run alone.
    const std::size_t shared = std::min(messages[0].Blocks(), messages[1].Blocks());
    for (std::size_t n = 0; n < shared; ++n)
        compressBlock<2>({ &states[0], &states[1] }, { messages[0].Block(n), messages[1].Block(n) });
    for (std::size_t lane = 0; lane < 2; ++lane) {
        for (std::size_t n = shared; n < messages[lane].Blocks(); ++n)
            compressBlock<1>({ &states[lane] }, { messages[lane].Block(n) });
    }
    return { digestOf(states[0]), digestOf(states[1]) };
}

#else

bool hasShaInstructions() { return false; }

#endif

} // namespace

// The CPU check runs once for each object; the portable hash is made in every case, for the
// fallback path.
TSha256::TSha256()
    : FHardware(hasShaInstructions())
    , FPortable(QCryptographicHash::Sha256)
{
}

std::array<TSha256::TDigest, 2> TSha256::Digests(QByteArrayView first, QByteArrayView second)
{
#ifdef VANTELO_SHA_INSTRUCTIONS
    if (FHardware)
        return hardwareDigests(first, second);
#endif
    // Without the instructions, the two digests are taken one after the other.
    return { Digest(first), Digest(second) };
}

TSha256::TDigest TSha256::Digest(QByteArrayView bytes)
{
#ifdef VANTELO_SHA_INSTRUCTIONS
    if (FHardware)
        return hardwareDigest(bytes);
#endif
    // The member hash is reset on every call, and the result is copied out before a later call can
    // change the view it gives.
    FPortable.reset();
    FPortable.addData(bytes);
    const QByteArrayView result = FPortable.resultView();
    TDigest digest;
    std::memcpy(digest.data(), result.data(), digest.size());
    return digest;
}
