#pragma once

#include <QtGlobal>

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Copies UTF-16 code units to `out` as bytes, the low byte of each, and tells whether each was
// ASCII and none of `Special`; when not, the copy is to be written again the long way. Eight
// units at a time where the processor has SSE2 (every x86-64 does): at -O2 the compiler leaves a
// loop over characters one character at a time.
template <char16_t... Special> bool NarrowPlainAscii(char *out, const char16_t *units, qsizetype size)
{
    qsizetype i = 0;
    bool plain = true;
#ifdef __SSE2__
    const __m128i nonAscii = _mm_set1_epi16(std::int16_t(0xFF80));
    __m128i wrong = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        wrong = _mm_or_si128(wrong, _mm_and_si128(chars, nonAscii));
        ((wrong = _mm_or_si128(wrong, _mm_cmpeq_epi16(chars, _mm_set1_epi16(std::int16_t(Special))))), ...);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(chars, chars));
    }
    plain = _mm_movemask_epi8(_mm_cmpeq_epi8(wrong, _mm_setzero_si128())) == 0xFFFF;
#endif
    for (; i < size; ++i) {
        const char16_t c = units[i];
        out[i] = char(c);
        plain = plain && c < 0x80 && ((c != Special) && ...);
    }
    return plain;
}
