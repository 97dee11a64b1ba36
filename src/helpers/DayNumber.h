#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// Dates travel through the program as day numbers: days since 30 December 1899, the fraction
// being the time of day, 0 meaning "no date". These helpers are the only bridge to QDate.

constexpr double NoDate = 0.0;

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
std::optional<TCivilDate> CivilDateFromDayNumber(double dayNumber);
QDateTime DateTimeFromDayNumber(double dayNumber);

double TodayDayNumber();
