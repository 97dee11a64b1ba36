/*
 * Converts between QDate or QDateTime and day numbers counted from 30 December 1899, with the time
 * of day as the fraction; invalid input gives NoDate or an invalid date.
 */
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

} // namespace

double DayNumberFromDate(QDate date) { return date.isValid() ? double(epoch().daysTo(date)) : NoDate; }

double DayNumberFromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return NoDate;
    // The fraction is milliseconds over 86,400,000, so noon adds 0.5.
    return DayNumberFromDate(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

QDate DateFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return {};
    // floor keeps negative numbers with a time on the right day: -1.25 is day -2 plus 0.75, which
    // is 28 December 1899 at 18:00.
    const double day = std::floor(dayNumber);
    if (day < FirstValidDayNumber || day > LastValidDayNumber)
        return {};
    return epoch().addDays(qint64(day));
}

QDateTime DateTimeFromDayNumber(double dayNumber)
{
    const QDate date = DateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    const double fraction = dayNumber - std::floor(dayNumber);
    // Rounding can reach a whole day; the clamp keeps it at 23:59:59.999 rather than moving to the
    // next date.
    const int msecs = qBound(0, int(std::lround(fraction * MillisecondsPerDay)), int(MillisecondsPerDay) - 1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

double TodayDayNumber() { return DayNumberFromDate(Today()); }
