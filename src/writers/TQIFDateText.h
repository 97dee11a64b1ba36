#pragma once

#include <QString>
#include <QStringView>

// Dates of QIF records in the numeric patterns the target programs expect ("MM/DD'YYYY",
// "DD/MM/YY", "YYYY-MM-DD"...). Unlike a locale date format, "/" stays "/" and "'" is an
// ordinary character, because the importers read these characters literally.
class TQIFDateText
{
public:
    // Pattern letters, in either case: a run of Y gives the two-digit year when it is one or
    // two letters long, else the four-digit year; a run of M (or D) gives the month (or day)
    // without leading zero when it is one letter long, else with two digits. Double quotes
    // are dropped; every other character is copied. A day number outside the years 1 to 9999
    // (or not a number) has no date text: the result is empty. TQIFDatePattern writes many
    // dates with one pattern.
    static QString Format(double dayNumber, QStringView quotedPattern);
};
