#pragma once

#include <QChar>
#include <QString>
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

    // True when the pattern writes the day, the month and the year, each once: anything else
    // writes texts no program can read as dates.
    bool NamesDayMonthAndYear() const;
    // The order of day, month and year as the date recogniser names orders ("d/m/y"); only
    // meaningful when NamesDayMonthAndYear.
    QString Order() const;
    // The year is written with two digits.
    bool HasShortYear() const;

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

    // 'y', 'm' or 'd' for the part of a date that a part of the pattern writes, 0 for a literal.
    static char16_t ElementOf(TPartKind kind);

    QVarLengthArray<TPart, 16> FParts;
};
