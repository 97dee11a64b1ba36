#pragma once

#include <QtGlobal>

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Copies UTF-16 code units to `out` as bytes, the low byte of each, and tells whether each was
// ASCII and none of `Special`; when not, the copy is to be written again the long way. Eight
// units at a time where the processor has SSE2 (every x86-64 does): at -O2 the compiler leaves a
// loop over characters one character at a time.
template <char16_t... Special> bool NarrowPlainAscii(char *out, const char16_t *units, qsizetype size)
{
#ifdef __SSE2__
    // Most texts are short: their last few characters are taken in a step that overlaps the one
    // before, rather than one by one. Nothing is read beyond the text.
    if (size >= 4) {
        const __m128i nonAscii = _mm_set1_epi16(std::int16_t(0xFF80));
        __m128i wrong = _mm_setzero_si128();
        const auto check = [&](__m128i chars) {
            wrong = _mm_or_si128(wrong, _mm_and_si128(chars, nonAscii));
            ((wrong = _mm_or_si128(wrong, _mm_cmpeq_epi16(chars, _mm_set1_epi16(std::int16_t(Special))))), ...);
            return _mm_packus_epi16(chars, chars);
        };
        if (size >= 8) {
            const auto eightAt = [&](qsizetype i) {
                const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), check(chars));
            };
            qsizetype i = 0;
            for (; i + 8 <= size; i += 8)
                eightAt(i);
            if (i < size)
                eightAt(size - 8);
        } else {
            // Four units in the low half; the high half repeats them, which checks nothing new.
            const auto fourAt = [&](qsizetype i) {
                const __m128i chars = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units + i));
                const int bytes = _mm_cvtsi128_si32(check(_mm_unpacklo_epi64(chars, chars)));
                std::memcpy(out + i, &bytes, sizeof bytes);
            };
            fourAt(0);
            fourAt(size - 4);
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi8(wrong, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    bool plain = true;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        out[i] = char(c);
        plain = plain && c < 0x80 && ((c != Special) && ...);
    }
    return plain;
}
