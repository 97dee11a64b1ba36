/*
 * Tests TDecimalText::Format, which writes a double as plain digits with a given number of
 * decimals and a given separator, with no exponent. Table cases pin down the rounding, which takes
 * halves away from zero and follows the decimal the user typed rather than the binary value. Other
 * table cases cover the shape of the text and non-finite input written as zero. Two property tests
 * compare Format with an exact rounding done in whole-number arithmetic by roundedDecimal. One
 * uses values of up to 15 significant digits, the other arbitrary doubles first cut to 15
 * significant digits, and each stops after ten failures.
 */
#include "writers/TDecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Name becomes the test's name through the lambda of each instantiation, so it must stay a valid
// gtest name of letters, digits and underscores.
struct TDecimalCase
{
    const char *Name;
    double Value;
    int Decimals;
    QChar Separator;
    const char *Expected;
};

class DecimalTextTest : public ::testing::TestWithParam<TDecimalCase>
{
};

TEST_P(DecimalTextTest, FormatsAsTheUserSeesTheNumber)
{
    const TDecimalCase &c = GetParam();
    // The expected text is read as Latin-1, which is enough because every case holds only ASCII
    // digits, signs and separators.
    EXPECT_EQ(TDecimalText::Format(c.Value, c.Decimals, c.Separator), QString::fromLatin1(c.Expected));
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Rounding, DecimalTextTest,
    ::testing::Values(
        // Binary values just below the half still round up: the user typed the half.
        TDecimalCase { "BinaryBelowHalf1005", 1.005, 2, u'.', "1.01" },
        TDecimalCase { "BinaryBelowHalf2675", 2.675, 2, u'.', "2.68" },
        TDecimalCase { "NegativeHalfAwayFromZero", -0.125, 2, u'.', "-0.13" },
        TDecimalCase { "PositiveHalfAwayFromZero", 0.125, 2, u'.', "0.13" },
        TDecimalCase { "HalfToWholeIsNotBankers", 2.5, 0, u'.', "3" },
        TDecimalCase { "NegativeHalfToWhole", -0.5, 0, u'.', "-1" },
        TDecimalCase { "CarryIntoNewDigit", 9.995, 2, u'.', "10.00" },
        TDecimalCase { "CarryThroughManyNines", 999.9996, 3, u'.', "1000.000" },
        TDecimalCase { "RoundsUpFromBeyondFirstDigit", 0.006, 2, u'.', "0.01" },
        TDecimalCase { "RoundsDownFromBeyondFirstDigit", 0.0049, 2, u'.', "0.00" },
        TDecimalCase { "FifteenDigitHalf", 123456789012.345, 2, u'.', "123456789012.35" },
        TDecimalCase { "SeventeenDigitNoiseDropped", 0.1 + 0.2, 13, u'.', "0.3000000000000" }),
    [](const auto &info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Shape, DecimalTextTest,
    ::testing::Values(TDecimalCase { "PadsFraction", -1234.5, 2, u'.', "-1234.50" },
        TDecimalCase { "CommaSeparator", -1234.5, 2, u',', "-1234,50" },
        TDecimalCase { "NoDecimalsNoSeparator", -45.10, 0, u',', "-45" },
        TDecimalCase { "SharesPattern", 12.5, 6, u'.', "12.500000" },
        TDecimalCase { "LeadingZero", 0.75, 2, u'.', "0.75" }, TDecimalCase { "Zero", 0.0, 2, u'.', "0.00" },
        TDecimalCase { "ZeroWhole", 0.0, 0, u'.', "0" }, TDecimalCase { "NegativeZero", -0.0, 2, u'.', "0.00" },
        TDecimalCase { "NoMinusWhenRoundedToZero", -0.001, 2, u'.', "0.00" },
        TDecimalCase { "LargeWithoutExponent", 1e20, 2, u'.', "100000000000000000000.00" },
        TDecimalCase { "TinyIsZero", 1e-20, 13, u'.', "0.0000000000000" },
        TDecimalCase { "ThirteenDecimalsAtMost", 1.5, 20, u'.', "1.5000000000000" },
        TDecimalCase { "NegativeDecimalsAreNone", 1.5, -3, u'.', "2" }),
    [](const auto &info) { return std::string(info.param.Name); });

// Non-finite numbers cannot come from a statement, but the model can hold them; a file with
// "nan" in an amount would not import, so they are written as zero.
INSTANTIATE_TEST_SUITE_P(NotFinite, DecimalTextTest,
    ::testing::Values(TDecimalCase { "NaN", NaN, 2, u'.', "0.00" },
        TDecimalCase { "PlusInfinity", Infinity, 2, u'.', "0.00" },
        TDecimalCase { "MinusInfinity", -Infinity, 0, u'.', "0" }),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DecimalTextLimits, LargestDoubleIsWrittenInFull)
{
    // The largest double has 309 digits before the point. With the sign, the separator and 13
    // decimals, the text is 1 + 309 + 1 + 13 = 324 characters.
    const QString text = TDecimalText::Format(-std::numeric_limits<double>::max(), 13, u'.');
    // Only the leading digits, the last whole digit and the fraction are pinned down, not every
    // digit of the whole part.
    EXPECT_TRUE(text.startsWith(QLatin1StringView("-179769313486232")));
    EXPECT_TRUE(text.endsWith(QLatin1StringView("0.0000000000000")));
    EXPECT_EQ(text.size(), 1 + 309 + 1 + 13);
}

} // namespace

namespace {

// Values typed with at most 15 significant digits, m / 10^k, rounded with whole-number
// arithmetic: the written text must be exactly that decimal rounding, halves away from zero.
QString roundedDecimal(bool negative, std::uint64_t mantissa, int scale, int decimals)
{
    // whole holds the digits kept and places holds how many of them are decimals. When no rounding
    // is needed, these are simply the mantissa and its scale.
    std::uint64_t whole = mantissa;
    int places = scale;
    // Digits are dropped only when fewer decimals are asked for than the value has.
    if (decimals < scale) {
        std::uint64_t divisor = 1;
        for (int i = decimals; i < scale; ++i)
            divisor *= 10;
        // Rounds half away from zero on the magnitude: a doubled remainder that reaches the
        // divisor is at least a half. For example, mantissa 1005 with scale 3 and 2 decimals gives
        // divisor 10 and 100 + 1 = 101, which is written 1.01.
        whole = mantissa / divisor + (mantissa % divisor * 2 >= divisor ? 1 : 0);
        places = decimals;
    }
    // Pads to at least one digit before the point, so 5 with two places becomes 005, which reads
    // as 0.05.
    QString digits = QString::number(whole).rightJustified(places + 1, u'0');
    // When more decimals are asked for than the value has, zeros are appended. For example, 125
    // with scale 2 and 4 decimals becomes 12500, then 1.2500.
    digits += QString(decimals - places, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    // A value rounded to zero is written without a minus, as in the NoMinusWhenRoundedToZero case.
    const bool isZero = whole == 0;
    return (negative && !isZero ? QStringLiteral("-") : QString()) + digits;
}

TEST(DecimalTextProperty, MatchesDecimalRoundingOfTypedValues)
{
    // A fixed seed gives the same values on every run, so any failure can be reproduced.
    std::mt19937_64 random(20180305);
    // At most 15 significant digits, the most that any decimal keeps through a round trip to
    // double and back, so the typed value can be recovered.
    std::uniform_int_distribution<std::uint64_t> mantissas(0, 999'999'999'999'999ULL);
    std::uniform_int_distribution<int> digitCounts(1, 15);
    std::uniform_int_distribution<int> scales(0, 15);
    std::uniform_int_distribution<int> decimalCounts(0, TDecimalText::MaxDecimals);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        std::uint64_t mantissa = mantissas(random);
        // Dividing by 10 for each digit beyond the chosen count leaves at most d digits, so short
        // mantissas occur as often as long ones.
        for (int d = digitCounts(random); d < 15; ++d)
            mantissa /= 10;
        const int scale = scales(random);
        const int decimals = decimalCounts(random);
        // Odd iterations test the negative of the value.
        const bool negative = i % 2 == 1;
        // This is the double the typed decimal would become, and Format must recover the decimal
        // rounding from it.
        double value = double(mantissa) / std::pow(10.0, scale);
        if (negative)
            value = -value;
        const QString expected = roundedDecimal(negative, mantissa, scale, decimals);
        const QString written = TDecimalText::Format(value, decimals, u'.');
        // Each mismatch is reported with its inputs, and the loop ends after the tenth one.
        if (written != expected) {
            ++failures;
            ADD_FAILURE() << mantissa << "e-" << scale << " with " << decimals << " decimals: wrote "
                          << written.toStdString() << ", expected " << expected.toStdString();
        }
    }
}

// Doubles that need 16 or 17 digits to read back are first taken to 15 significant digits
// (as printf's "%.14e" gives them), then rounded as above.
TEST(DecimalTextProperty, MatchesDecimalRoundingOfLongDoubles)
{
    std::mt19937_64 random(42);
    // Uniform doubles between 0.001 and one million mostly need 16 or 17 significant digits to
    // read back exactly.
    std::uniform_real_distribution<double> values(1e-3, 1e6);
    std::uniform_int_distribution<int> decimalCounts(0, TDecimalText::MaxDecimals);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const bool negative = i % 2 == 1;
        const double magnitude = values(random);
        const int decimals = decimalCounts(random);
        char printed[32];
        // "%.14e" gives one digit, a point, fourteen digits and an exponent, that is, 15
        // significant digits rounded by printf. Such text fits easily in 32 bytes.
        std::snprintf(printed, sizeof printed, "%.14e", magnitude);
        std::uint64_t mantissa = 0;
        // Gathers the 15 digits before 'e' into one whole number, skipping the point.
        for (const char *c = printed; *c != 'e'; ++c) {
            if (*c != '.')
                mantissa = mantissa * 10 + std::uint64_t(*c - '0');
        }
        // atoi reads the signed exponent after 'e', for example -03 or +05.
        const int exponent = std::atoi(std::strchr(printed, 'e') + 1);
        // The value is mantissa × 10^(exponent − 14), so its scale is 14 − exponent. For example,
        // 1.23456789012345e+02 gives scale 12.
        const QString expected = roundedDecimal(negative, mantissa, 14 - exponent, decimals);
        const QString written = TDecimalText::Format(negative ? -magnitude : magnitude, decimals, u'.');
        if (written != expected) {
            ++failures;
            ADD_FAILURE() << printed << " with " << decimals << " decimals: wrote " << written.toStdString()
                          << ", expected " << expected.toStdString();
        }
    }
}

} // namespace
