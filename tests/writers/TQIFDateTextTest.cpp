#include "writers/TQIFDateText.h"
#include "writers/TQIFDatePattern.h"

#include "helpers/DayNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TDateCase
{
    const char *Name;
    double DayNumber;
    const char *Pattern;
    const char *Expected;
};

class QIFDateTextTest : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(QIFDateTextTest, WritesThePattern)
{
    const TDateCase &c = GetParam();
    EXPECT_EQ(TQIFDateText::Format(c.DayNumber, QString::fromLatin1(c.Pattern)), QString::fromLatin1(c.Expected));
}

const double March5th2018 = DayNumberFromDate(QDate(2018, 3, 5));

INSTANTIATE_TEST_SUITE_P(Patterns, QIFDateTextTest,
    ::testing::Values(
        // "/" is never a locale separator and "'" never starts a quoted section.
        TDateCase { "QuickenApostrophe", March5th2018, "MM/DD'YYYY", "03/05'2018" },
        TDateCase { "DayFirstShortYear", March5th2018, "DD/MM/YY", "05/03/18" },
        TDateCase { "DayFirst", March5th2018, "DD/MM/YYYY", "05/03/2018" },
        TDateCase { "Iso", March5th2018, "YYYY-MM-DD", "2018-03-05" },
        TDateCase { "NoLeadingZeros", March5th2018, "M/D/YYYY", "3/5/2018" },
        TDateCase { "DotsCopied", March5th2018, "DD.MM.YYYY", "05.03.2018" },
        TDateCase { "QuotesRemoved", March5th2018, "\"MM\"/DD'YY\"YY", "03/05'2018" },
        TDateCase { "LowerCaseLetters", March5th2018, "dd/mm/yyyy", "05/03/2018" },
        TDateCase { "OtherCharactersCopied", March5th2018, "DD at MM", "05 at 03" },
        TDateCase { "TimeOfDayIgnored", March5th2018 + 0.75, "YYYY-MM-DD", "2018-03-05" },
        TDateCase { "ShortYearOfEarlyCentury", DayNumberFromDate(QDate(2005, 12, 31)), "DD/MM/YY", "31/12/05" },
        TDateCase { "FourDigitYearPadded", DayNumberFromDate(QDate(987, 1, 2)), "YYYY-MM-DD", "0987-01-02" },
        TDateCase { "FirstDayOfYearOne", DayNumberFromDate(QDate(1, 1, 1)), "YYYY-MM-DD", "0001-01-01" },
        TDateCase { "LastDayOf9999", DayNumberFromDate(QDate(9999, 12, 31)), "YYYY-MM-DD", "9999-12-31" }),
    [](const auto &info) { return std::string(info.param.Name); });

// Day 0 is the epoch of the day numbers; a statement date that could not be read arrives as 0
// and is written as that day, so the record keeps its date line.
INSTANTIATE_TEST_SUITE_P(OutOfRange, QIFDateTextTest,
    ::testing::Values(TDateCase { "DayZeroIsEpoch", 0.0, "MM/DD'YYYY", "12/30'1899" },
        TDateCase { "BeyondYear9999", 1e9, "MM/DD'YYYY", "" }, TDateCase { "BeforeYearOne", -1e9, "MM/DD'YYYY", "" },
        TDateCase { "NotANumber", std::numeric_limits<double>::quiet_NaN(), "MM/DD'YYYY", "" },
        TDateCase { "Infinite", std::numeric_limits<double>::infinity(), "MM/DD'YYYY", "" }),
    [](const auto &info) { return std::string(info.param.Name); });

struct TPatternCase
{
    const char *Pattern;
    bool NamesDate;
    const char *Order;
};

class QIFDatePatternTest : public ::testing::TestWithParam<TPatternCase>
{
};

// A pattern writes a date only when it names the day, the month and the year once each; the
// order is what reading the written dates back needs.
TEST_P(QIFDatePatternTest, NamesDayMonthAndYearInAnOrder)
{
    const TPatternCase &c = GetParam();
    const TQIFDatePattern pattern { QString::fromLatin1(c.Pattern) };
    EXPECT_EQ(pattern.NamesDayMonthAndYear(), c.NamesDate);
    EXPECT_EQ(pattern.Order(), QString::fromLatin1(c.Order));
}

INSTANTIATE_TEST_SUITE_P(Patterns, QIFDatePatternTest,
    ::testing::Values(TPatternCase { "MM/DD'YYYY", true, "m/d/y" }, TPatternCase { "DD/MM/YY", true, "d/m/y" },
        TPatternCase { "yyyy-mm-dd", true, "y/m/d" }, TPatternCase { "D.M.YYYY", true, "d/m/y" },
        TPatternCase { "banana", false, "" }, TPatternCase { "DD/MM", false, "d/m" },
        TPatternCase { "DD/MM/YYYY DD", false, "d/m/y/d" }, TPatternCase { "", false, "" }));

TEST(QIFDatePattern, KnowsATwoDigitYear)
{
    EXPECT_TRUE(TQIFDatePattern(u"DD/MM/YY").HasShortYear());
    EXPECT_FALSE(TQIFDatePattern(u"MM/DD'YYYY").HasShortYear());
}

} // namespace
