#pragma once

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <optional>

// Dates travel through the program as day numbers: days since 30 December 1899, the fraction
// being the time of day, 0 meaning "no date". These helpers are the only bridge to QDate.

constexpr double NoDate = 0.0;
// The day numbers of 1 January 0001 and of 31 December 9999.
constexpr double FirstValidDayNumber = -693593.0;
constexpr double LastValidDayNumber = 2958465.0;

double DayNumberFromDate(QDate date);
double DayNumberFromDateTime(const QDateTime &dateTime);

// Gives an invalid QDate for day numbers outside the years 1..9999.
QDate DateFromDayNumber(double dayNumber);

struct TCivilDate
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
// The same date as DateFromDayNumber, reckoned without QDate: files of a million dates are
// written from it. Empty outside the years 1..9999.
inline std::optional<TCivilDate> CivilDateFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return std::nullopt;
    const double day = std::floor(dayNumber);
    if (day < FirstValidDayNumber || day > LastValidDayNumber)
        return std::nullopt;
    // The Gregorian calendar in eras of 400 years counted from 1 March of the year 0, which puts
    // the leap day at the end of a year (H. Hinnant, "chrono-Compatible Low-Level Date
    // Algorithms"). The epoch, 30 December 1899, is day 693899 of that count.
    constexpr qint64 EpochFromMarchOfYearZero = 693899;
    constexpr qint64 DaysPerEra = 146097;
    const qint64 days = qint64(day) + EpochFromMarchOfYearZero;
    const qint64 era = (days >= 0 ? days : days - (DaysPerEra - 1)) / DaysPerEra;
    const qint64 dayOfEra = days - era * DaysPerEra;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return TCivilDate { int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month,
        int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1) };
}

QDateTime DateTimeFromDayNumber(double dayNumber);

double TodayDayNumber();
