/*
 * Checks TOFXParser::OFXStrToDate against day numbers built from UTC date and time parts.
 * Well-formed text (date, optional time, fraction and bracketed zone) must give the matching day
 * number. Per the table, the zone is ignored: "-5" and "+13" give the same value. Malformed or
 * out-of-range text must give 0. A separate test shows that the fraction is read only when the
 * decimal separator is a dot.
 */
#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "readers/TOFXParser.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Builds expected values from calendar parts in UTC, so the table reads as dates rather than raw
// day numbers.
double DayNumberOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return DayNumberFromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc()));
}

struct DateCase
{
    const char *Text;
    double Expected;
};

// The text is printed in quotes so that the empty-string case can be told apart in test output.
void PrintTo(const DateCase &c, std::ostream *os) { *os << '"' << c.Text << '"'; }

class OfxDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(OfxDates, AreTakenAsWritten)
{
    EXPECT_EQ(TOFXParser::OFXStrToDate(QString::fromLatin1(GetParam().Text)), GetParam().Expected);
}

// Worked cases: ".5" gives 500 ms, while ".2899" gives 289 ms, so the fraction is cut to
// milliseconds and not rounded. "2024013" reads as 2024-01-03 and "2024013112" as noon. The
// invalid rows include hour 24, minute 60, second 60, 29 February 2023 and year 0000.
INSTANTIATE_TEST_SUITE_P(Table, OfxDates,
    ::testing::Values(DateCase { "20240131", DayNumberOf(2024, 1, 31) },
        DateCase { "20240131083015.250[-5:EST]", DayNumberOf(2024, 1, 31, 8, 30, 15, 250) },
        DateCase { "20240131083015.250[+13:NZDT]", DayNumberOf(2024, 1, 31, 8, 30, 15, 250) },
        DateCase { "20240131083015[0:GMT]", DayNumberOf(2024, 1, 31, 8, 30, 15) },
        DateCase { "20240131083015.5", DayNumberOf(2024, 1, 31, 8, 30, 15, 500) },
        DateCase { "20240131083015.2899", DayNumberOf(2024, 1, 31, 8, 30, 15, 289) },
        DateCase { "20240131083015.xyz", DayNumberOf(2024, 1, 31, 8, 30, 15) },
        DateCase { "20240131.999", DayNumberOf(2024, 1, 31, 0, 0, 0, 999) },
        DateCase { "2024013112", DayNumberOf(2024, 1, 31, 12) }, DateCase { "2024013", DayNumberOf(2024, 1, 3) },
        DateCase { "18991230", DayNumberOf(1899, 12, 30) }, DateCase { "00010101", DayNumberOf(1, 1, 1) },
        DateCase { "99991231235959.999", DayNumberOf(9999, 12, 31, 23, 59, 59, 999) },
        DateCase { "20240229", DayNumberOf(2024, 2, 29) },
        // Not a valid date: 0.
        DateCase { "2024-01-31", 0 }, DateCase { "20230229", 0 }, DateCase { "20241301", 0 },
        DateCase { "20240100", 0 }, DateCase { "00000101", 0 }, DateCase { "20240131240000", 0 },
        DateCase { "20240131236000", 0 }, DateCase { "20240131235960", 0 }, DateCase { "2024", 0 }, DateCase { "", 0 },
        DateCase { "[-5:EST]20240131", 0 }, DateCase { "abcdefgh", 0 }, DateCase { "-0240131", 0 },
        DateCase { "9999999999999999999999", 0 }));

// With a comma as decimal separator, the ".250" fraction is dropped and only 08:30:15 remains. The
// settings stay active while `comma` is in scope.
TEST(OfxDates, FractionNeedsADotDecimalSeparator)
{
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u',';
    const TScopedFormatSettings comma(settings);
    EXPECT_EQ(TOFXParser::OFXStrToDate(u"20240131083015.250"), DayNumberOf(2024, 1, 31, 8, 30, 15));
}

} // namespace
