#pragma once

#include <QChar>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>

// A date pattern of QIF records (see TQIFDateText) read once, so that a file's many dates are
// written without reading the pattern again.
class TQIFDatePattern
{
public:
    explicit TQIFDatePattern(QStringView quotedPattern);

    using TChars = QVarLengthArray<QChar, 32>;
    // Empty for a day number outside the years 1 to 9999 (or not a number).
    TChars Format(double dayNumber) const;

private:
    enum class TPartKind : std::uint8_t
    {
        Literal,
        ShortYear,
        Year,
        Month,
        PaddedMonth,
        Day,
        PaddedDay,
    };

    struct TPart
    {
        TPartKind Kind;
        QChar Literal;
    };

    QVarLengthArray<TPart, 16> FParts;
};
