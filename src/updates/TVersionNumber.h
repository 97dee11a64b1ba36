#pragma once

#include <QList>
#include <QStringView>

#include <compare>
#include <optional>

// A program version: decimal numbers separated by dots ("3.0.10.0"), compared number by number,
// with missing trailing numbers counting as 0 ("3.1" is "3.1.0.0").
class TVersionNumber
{
public:
    static constexpr qsizetype MaxParts = 8;
    static constexpr qsizetype MaxDigits = 9;

    // Nothing for any other text: no blanks, signs, letters, empty parts or more than MaxParts
    // numbers of more than MaxDigits digits.
    static std::optional<TVersionNumber> Parse(QStringView text);
    // The running program's version text, which may carry "-" and a distributor's origin tag
    // after the number ("3.0.9.0-store").
    static std::optional<TVersionNumber> ParseRunning(QStringView text);

    std::strong_ordering operator<=>(const TVersionNumber &other) const;
    bool operator==(const TVersionNumber &other) const { return (*this <=> other) == 0; }

private:
    QList<quint32> FParts;
};
