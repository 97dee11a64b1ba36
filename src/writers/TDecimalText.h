#pragma once

#include <QChar>
#include <QString>
#include <QVarLengthArray>

// Fixed-point number texts for QIF files. Rounding works on the number as a user sees it (its
// decimal form of at most 15 significant digits), halves away from zero, so 1.005 gives
// "1.01" and 2.675 gives "2.68" although their binary values lie just below the half.
class TDecimalText
{
public:
    static constexpr int MaxDecimals = 13;
    // A sign, up to 310 integer digits (the largest double and a carry), separator, decimals.
    static constexpr int MaxLength = 1 + 310 + 1 + MaxDecimals;
    using TChars = QVarLengthArray<QChar, MaxLength>;

    // At least one integer digit, exactly `decimals` fraction digits (clamped to 0..13), no
    // thousands separators, "-" in front of a negative value that does not round to zero.
    // NaN and infinities have no place in an importable file and are written as zero.
    static QString Format(double value, int decimals, QChar decimalSeparator);
    // The same text without a heap allocation, for writers that copy it on at once.
    static TChars Chars(double value, int decimals, QChar decimalSeparator);
};
