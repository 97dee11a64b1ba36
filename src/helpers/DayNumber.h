#pragma once

#include <QDate>
#include <QDateTime>

// Dates travel through the program as day numbers: days since 30 December 1899, the fraction
// being the time of day, 0 meaning "no date". These helpers are the only bridge to QDate.

constexpr double NoDate = 0.0;

double DayNumberFromDate(QDate date);
double DayNumberFromDateTime(const QDateTime &dateTime);

// Gives an invalid QDate for day numbers outside the years 1..9999.
QDate DateFromDayNumber(double dayNumber);
QDateTime DateTimeFromDayNumber(double dayNumber);

double TodayDayNumber();
