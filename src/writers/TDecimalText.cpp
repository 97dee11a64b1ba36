#include "writers/TDecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int SignificantDigits = 15;

// The value's 15 significant digits and the power of ten of the first one.
struct TDecimalDigits
{
    std::array<char, SignificantDigits> Digits {};
    int Exponent = 0;
};

// Reads "d.ddde+xx" (or "de+xx") as std::to_chars writes it in scientific form.
void readScientific(const char *text, const char *end, TDecimalDigits &digits)
{
    size_t count = 0;
    for (; *text != 'e'; ++text) {
        if (*text != '.')
            digits.Digits[count++] = *text;
    }
    ++text;
    std::from_chars(*text == '+' ? text + 1 : text, end, digits.Exponent);
}

// Amounts are mostly whole cents or a few more decimals: when m / 10^p (m below 10^15, small
// p) reads back as exactly this double, m is the value's 15-digit form, since two different
// decimals of at most 15 digits never read as the same double. This skips printing the double.
bool readShortDecimal(double magnitude, TDecimalDigits &digits)
{
    constexpr std::array<double, 5> Scales { 1, 10, 100, 1000, 10000 };
    constexpr double DigitLimit = 1e15;
    for (size_t p = 0; p < Scales.size(); ++p) {
        const double scaled = std::nearbyint(magnitude * Scales[p]);
        if (scaled >= DigitLimit)
            return false;
        if (scaled / Scales[p] == magnitude) {
            std::array<char, 16> text;
            const auto result = std::to_chars(text.data(), text.data() + text.size(), std::uint64_t(scaled));
            const auto count = result.ptr - text.data();
            std::copy(text.data(), result.ptr, digits.Digits.data());
            digits.Exponent = int(count) - 1 - int(p);
            return true;
        }
    }
    return false;
}

TDecimalDigits decimalDigits(double magnitude)
{
    TDecimalDigits digits;
    digits.Digits.fill('0');
    if (readShortDecimal(magnitude, digits))
        return digits;

    std::array<char, 32> text; // written before it is read, like the buffers below
    char *const begin = text.data();
    // The shortest text that reads back as the same double: when it has at most 15 digits it
    // is also the 15-digit rounding, and much quicker to get than that.
    auto result = std::to_chars(begin, begin + text.size(), magnitude, std::chars_format::scientific);
    const auto mantissaLength = std::find(begin, result.ptr, 'e') - begin;
    const auto digitCount = mantissaLength > 1 ? mantissaLength - 1 : mantissaLength;
    if (digitCount > SignificantDigits)
        result = std::to_chars(
            begin, begin + text.size(), magnitude, std::chars_format::scientific, SignificantDigits - 1);
    readScientific(begin, result.ptr, digits);
    return digits;
}

} // namespace

QString TDecimalText::Format(double value, int decimals, QChar decimalSeparator)
{
    const TChars text = Chars(value, decimals, decimalSeparator);
    return QString(text.constData(), text.size());
}

TDecimalText::TChars TDecimalText::Chars(double value, int decimals, QChar decimalSeparator)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (!std::isfinite(value))
        value = 0;
    const TDecimalDigits digits = decimalDigits(std::fabs(value));

    // The value scaled by 10^decimals as a whole number: the mantissa digits that lie at or
    // above the last written place, then zeros for places below the 15th digit.
    const int kept = digits.Exponent + decimals + 1;
    // Largest double ~1.8e308: 309 integer digits, 13 decimals, one digit of carry.
    std::array<char, 330> whole;
    int length = 0;
    for (int i = 0; i < kept; ++i)
        whole[size_t(length++)] = i < SignificantDigits ? digits.Digits[size_t(i)] : '0';

    const bool roundsUp = kept >= 0 && kept < SignificantDigits && digits.Digits[size_t(kept)] >= '5';
    if (roundsUp) {
        int position = length - 1;
        while (position >= 0 && whole[size_t(position)] == '9')
            whole[size_t(position--)] = '0';
        if (position >= 0) {
            ++whole[size_t(position)];
        } else {
            std::copy_backward(whole.data(), whole.data() + length, whole.data() + length + 1);
            whole[0] = '1';
            ++length;
        }
    }

    int first = 0;
    while (first < length && whole[size_t(first)] == '0')
        ++first;
    const bool isZero = first == length;
    const int significant = length - first;
    const int integerDigits = std::max(significant - decimals, 1);

    const bool negative = value < 0 && !isZero;
    TChars text(qsizetype(negative) + integerDigits + (decimals > 0 ? 1 + decimals : 0));
    QChar *out = text.data();
    if (negative)
        *out++ = u'-';
    // Digit k (0-based from the left) of the integerDigits + decimals places.
    const int padding = integerDigits + decimals - significant;
    const auto digitAt = [&](int k) { return QLatin1Char(k < padding ? '0' : whole[size_t(first + k - padding)]); };
    for (int k = 0; k < integerDigits; ++k)
        *out++ = digitAt(k);
    if (decimals > 0) {
        *out++ = decimalSeparator;
        for (int k = integerDigits; k < integerDigits + decimals; ++k)
            *out++ = digitAt(k);
    }
    return text;
}
