#include "helpers/DayNumber.h"

#include "helpers/Clock.h"

#include <cmath>

namespace {

const QDate &epoch()
{
    static const QDate date(1899, 12, 30);
    return date;
}

constexpr double MillisecondsPerDay = 86400000.0;
// Days from the epoch to 1 January 0001 and to 31 December 9999.
constexpr double FirstValidDay = -693593.0;
constexpr double LastValidDay = 2958465.0;

} // namespace

double DayNumberFromDate(QDate date) { return date.isValid() ? double(epoch().daysTo(date)) : NoDate; }

double DayNumberFromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return NoDate;
    return DayNumberFromDate(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

QDate DateFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return {};
    const double day = std::floor(dayNumber);
    if (day < FirstValidDay || day > LastValidDay)
        return {};
    return epoch().addDays(qint64(day));
}

std::optional<TCivilDate> CivilDateFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return std::nullopt;
    const double day = std::floor(dayNumber);
    if (day < FirstValidDay || day > LastValidDay)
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

QDateTime DateTimeFromDayNumber(double dayNumber)
{
    const QDate date = DateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    const double fraction = dayNumber - std::floor(dayNumber);
    const int msecs = qBound(0, int(std::lround(fraction * MillisecondsPerDay)), int(MillisecondsPerDay) - 1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

double TodayDayNumber() { return DayNumberFromDate(Today()); }
