/*
 * Tests the date recogniser TDateHelper, whose state is static and shared. Each fixture holds a
 * TScopedDateHelper, so every case starts from US English settings with today fixed at 15 June
 * 2026, and the recogniser is started again afterwards. Conversions are checked for the day number
 * they write, the order they confirm and the preferred order, which a single conversion never
 * changes. The rescan cases show the required call order: when a confirmed order differs from the
 * preferred one, SetConfirmedAsPreferredDateFormat must adopt it before the raw texts are
 * converted again. Start-up cases build their own scope to vary the locale's short date format,
 * month names and separators.
 */
#include "helpers/TScopedDateHelper.h"

#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// These are the three orders the recogniser knows, in the order GetDefaultDateFormats lists them.
// PreferredDateFormat and ConfirmedDateFormat are compared against these exact lower-case texts,
// whatever spelling was passed in.
const QString Mdy = QStringLiteral("m/d/y");
const QString Dmy = QStringLiteral("d/m/y");
const QString Ymd = QStringLiteral("y/m/d");

// Each case is one text and what ConvertDate must give for it: whether it is recognised, the date
// it writes, and the confirmed order left afterwards.
struct TConvertCase
{
    QString Text;
    bool Recognised;
    QDate Date; // invalid: recognised without a day (29 February of a common year) or not at all
    // This is the ConfirmedDateFormat after this one conversion. Each case has a fresh scope in
    // which confirmed starts equal to the preferred Mdy, so Mdy here means the text proved no
    // other order.
    QString ConfirmedAfter;
};

// Google Test finds this overload by argument lookup and uses it to name a parameter in failure
// output. It prints only the quoted text.
void PrintTo(const TConvertCase &c, std::ostream *os) { *os << '"' << c.Text.toStdString() << '"'; }

// Preferred "m/d/y", current year and default year 2026.
class ConvertDateWithAmericanOrder : public ::testing::TestWithParam<TConvertCase>
{
protected:
    // As a fixture member it is built before and destroyed after each parameter, so a confirmed
    // order never leaks from one case into the next.
    TScopedDateHelper FScope;
};

TEST_P(ConvertDateWithAmericanOrder, GivesDateAndConfirmsOnlyProvenOrder)
{
    const TConvertCase &c = GetParam();
    // The -1 is not a value ConvertDate is expected to leave, so every outcome, including refusal,
    // must overwrite it.
    double date = -1;
    EXPECT_EQ(TDateHelper::ConvertDate(c.Text, date, QString(), 0), c.Recognised);
    // An accepted date carries 13/24 of a day, which is 1 p.m. For "01/02/2024" the expected value
    // is the day number of 2 January 2024 plus about 0.5417. A case with an invalid QDate
    // (refused, or 29/02/2023 recognised without a day) expects NoDate.
    const double expected = c.Date.isValid() ? DayNumberFromDate(c.Date) + 13.0 / 24.0 : NoDate;
    EXPECT_DOUBLE_EQ(date, expected);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), c.ConfirmedAfter);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Mdy);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numeric, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"01/02/2024"_s, true, QDate(2024, 1, 2), Mdy},
    TConvertCase{u"31/01/2024"_s, true, QDate(2024, 1, 31), Dmy},
    TConvertCase{u"2024-01-31"_s, true, QDate(2024, 1, 31), Ymd},
    TConvertCase{u"20240131"_s, true, QDate(2024, 1, 31), Ymd},
    TConvertCase{u"013124"_s, true, QDate(2024, 1, 31), Mdy},
    TConvertCase{u"01312024"_s, true, QDate(2024, 1, 31), Mdy},
    TConvertCase{u"15.01.2024"_s, true, QDate(2024, 1, 15), Dmy},
    TConvertCase{u"12.31.2024"_s, true, QDate(2024, 12, 31), Mdy},
    TConvertCase{u"01/31'24"_s, true, QDate(2024, 1, 31), Mdy},
    TConvertCase{u"8/31'0"_s, true, QDate(2000, 8, 31), Mdy},
    TConvertCase{u"2024'01'02"_s, true, QDate(2024, 1, 2), Mdy},
    TConvertCase{u"1/15"_s, true, QDate(2026, 1, 15), Mdy},
    TConvertCase{u"29/02/2023"_s, true, QDate(), Dmy},
    TConvertCase{u"29/02/2024"_s, true, QDate(2024, 2, 29), Dmy}));

// With today in 2026, 53, 55 and 70 read as nineteen-hundreds, while 56 and 69 are refused. The
// window moves with CurrentYear, as TwoDigitYearWindowFollowsCurrentYear shows for 58.
INSTANTIATE_TEST_SUITE_P(TwoDigitYears, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"5/6/53"_s, true, QDate(1953, 5, 6), Mdy},
    TConvertCase{u"5/6/70"_s, true, QDate(1970, 5, 6), Mdy},
    TConvertCase{u"5/6/55"_s, true, QDate(1955, 5, 6), Mdy},
    TConvertCase{u"5/6/56"_s, false, QDate(), Mdy},
    TConvertCase{u"5/6/69"_s, false, QDate(), Mdy},
    // A two-digit year proves the order only when it is this year's.
    TConvertCase{u"13/6/26"_s, true, QDate(2026, 6, 13), Dmy},
    TConvertCase{u"13/6/25"_s, true, QDate(2025, 6, 13), Mdy},
    // Whatever the width of its year, a date that no other order reads proves its own.
    TConvertCase{u"17/01/95"_s, true, QDate(1995, 1, 17), Dmy},
    TConvertCase{u"17/06/05"_s, true, QDate(2005, 6, 17), Mdy}));

// A trailing time, AM/PM marker or bracketed zone does not change the day, and the result still
// carries the fixed 1 p.m. A time on its own is refused.
INSTANTIATE_TEST_SUITE_P(TimesAndZones, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"2024-01-31T08:30:00"_s, true, QDate(2024, 1, 31), Ymd},
    TConvertCase{u"12/31/2023 11:59 PM"_s, true, QDate(2023, 12, 31), Mdy},
    TConvertCase{u"01/31/2024 (UTC)"_s, true, QDate(2024, 1, 31), Mdy},
    TConvertCase{u"1:30"_s, false, QDate(), Mdy}));

// English, German and French names are read in several layouts. The confirmed order is the one
// each row lists, not always the written one. "JAN15/JAN16" yields only its first date, in the
// default year 2026.
INSTANTIATE_TEST_SUITE_P(MonthNames, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"15 JAN 2024"_s, true, QDate(2024, 1, 15), Dmy},
    TConvertCase{u"JAN 15, 2024"_s, true, QDate(2024, 1, 15), Mdy},
    TConvertCase{u"15-Jan-24"_s, true, QDate(2024, 1, 15), Mdy},
    TConvertCase{u"15JAN2024"_s, true, QDate(2024, 1, 15), Dmy},
    TConvertCase{u"Jan 31, 2024"_s, true, QDate(2024, 1, 31), Mdy},
    TConvertCase{u"August 5, 2024"_s, true, QDate(2024, 8, 5), Mdy},
    TConvertCase{u"31 Dezember 2024"_s, true, QDate(2024, 12, 31), Dmy},
    TConvertCase{u"31 janvier 2024"_s, true, QDate(2024, 1, 31), Dmy},
    TConvertCase{u"3 mars 2024"_s, true, QDate(2024, 3, 3), Mdy},
    TConvertCase{u"1ST MAY 2024"_s, true, QDate(2024, 5, 1), Mdy},
    TConvertCase{u"22nd March 2024"_s, true, QDate(2024, 3, 22), Dmy},
    TConvertCase{u"Mon Jan 15 2024"_s, true, QDate(2024, 1, 15), Mdy},
    TConvertCase{u"Tuesday 16 January 2024"_s, true, QDate(2024, 1, 16), Dmy},
    TConvertCase{u"JAN15/JAN16"_s, true, QDate(2026, 1, 15), Mdy}));

// A refused text leaves confirmed at Mdy even when part of it looks like a date, as "Balance
// 01/02/2024" does.
INSTANTIATE_TEST_SUITE_P(NotDates, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"$12.50"_s, false, QDate(), Mdy},
    TConvertCase{u"Balance 01/02/2024"_s, false, QDate(), Mdy},
    TConvertCase{u"0/0/0"_s, false, QDate(), Mdy},
    TConvertCase{u"+12/01/2024"_s, false, QDate(), Mdy},
    TConvertCase{u"1/2/3/4/5"_s, false, QDate(), Mdy},
    TConvertCase{u"1/2/-"_s, false, QDate(), Mdy},
    TConvertCase{u"13/13/2024"_s, false, QDate(), Mdy},
    TConvertCase{QString(), false, QDate(), Mdy}));

// Texts shorter than what the splitting and the repeated-month test look at.
INSTANTIATE_TEST_SUITE_P(ShortTexts, ConvertDateWithAmericanOrder, ::testing::Values(
    TConvertCase{u"1"_s, false, QDate(), Mdy},
    TConvertCase{u"/"_s, false, QDate(), Mdy},
    TConvertCase{u"'"_s, false, QDate(), Mdy},
    TConvertCase{u"T:"_s, false, QDate(), Mdy},
    TConvertCase{u"1 ."_s, false, QDate(), Mdy},
    TConvertCase{u"ABCD/AB"_s, false, QDate(), Mdy},
    TConvertCase{u"JANJ/JA"_s, false, QDate(), Mdy},
    TConvertCase{u"123456"_s, false, QDate(), Mdy},
    TConvertCase{u"12/"_s, false, QDate(), Mdy}));
// clang-format on

class DateHelper : public ::testing::Test
{
protected:
    TScopedDateHelper FScope;
};

// DateTimeFromDayNumber turns the stored fraction back into a clock time, so this checks the 13:00
// directly rather than the raw 13/24.
TEST_F(DateHelper, AcceptedDatesCarryOneInTheAfternoon)
{
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(u"07/04/2024"_s, date, QString(), 0));
    EXPECT_EQ(DateTimeFromDayNumber(date), QDateTime(QDate(2024, 7, 4), QTime(13, 0)));
}

// Each format is tried against the same text "01/02/2024", so only the starting point in the
// format list decides whether day or month comes first.
TEST_F(DateHelper, GivenFormatIsTriedFirstWhateverItsCase)
{
    const struct
    {
        QString Format;
        QDate Expected;
    } cases[] = {
        { Dmy, QDate(2024, 2, 1) }, { u"D/M/Y"_s, QDate(2024, 2, 1) },
        { Ymd, QDate(2024, 1, 2) }, // "2024" is too long for a day; the list wraps to "m/d/y"
        { u"dd.MM.yyyy"_s, QDate(2024, 1, 2) }, // not a list entry: starts at the first one
    };
    for (const auto &c : cases) {
        double date = 0;
        EXPECT_TRUE(TDateHelper::ConvertDate(u"01/02/2024"_s, date, c.Format, 0));
        EXPECT_EQ(DateFromDayNumber(date), c.Expected) << c.Format.toStdString();
    }
}

// A non-zero year argument is used for a text without a year. A year of 0 means the default year,
// which is 2026 from the scope until SetDefaultYearToUse changes it.
TEST_F(DateHelper, DatesWithoutYearTakeTheGivenOrDefaultYear)
{
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(u"1/15"_s, date, QString(), 2020));
    EXPECT_EQ(DateFromDayNumber(date), QDate(2020, 1, 15));

    TDateHelper::SetDefaultYearToUse(2019);
    ASSERT_TRUE(TDateHelper::ConvertDate(u"1/15"_s, date, 0));
    EXPECT_EQ(DateFromDayNumber(date), QDate(2019, 1, 15));
}

TEST_F(DateHelper, FailureLeavesNoDate)
{
    // The starting value 12345 is a real day number, so this shows that failure actively writes
    // NoDate.
    double date = 12345;
    EXPECT_FALSE(TDateHelper::ConvertDate(u"not a date"_s, date, 0));
    EXPECT_EQ(date, NoDate);
}

// A file whose first dates are ambiguous, read with "m/d/y"; a later date proves "d/m/y", after
// which every raw date converts again with the new order.
TEST_F(DateHelper, RescanProtocolConvertsAmbiguousDatesAgain)
{
    // The first two texts read either way and go through the preferred Mdy. Only d/m/y can read
    // the third, so it confirms Dmy and is already right as 25 December.
    const QString rawDates[] = { u"01/02/2024"_s, u"03/04/2024"_s, u"25/12/2024"_s };
    double dates[3] = {};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TDateHelper::ConvertDate(rawDates[i], dates[i], 0));
    EXPECT_EQ(DateFromDayNumber(dates[0]), QDate(2024, 1, 2));
    EXPECT_EQ(DateFromDayNumber(dates[1]), QDate(2024, 3, 4));
    EXPECT_EQ(DateFromDayNumber(dates[2]), QDate(2024, 12, 25));

    // A rescan is needed because confirmed (Dmy) now differs from preferred (Mdy).
    ASSERT_TRUE(TDateHelper::RescanNeeded());
    // Adopting the confirmed order makes it both preferred and current, which clears the rescan
    // flag. Converting again before this call would repeat the Mdy readings.
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Dmy);
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), Dmy);
    EXPECT_FALSE(TDateHelper::RescanNeeded());

    const QDate expected[] = { QDate(2024, 2, 1), QDate(2024, 4, 3), QDate(2024, 12, 25) };
    // The ambiguous texts now swap day and month. 25/12 gives the same date as before.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TDateHelper::ConvertDate(rawDates[i], dates[i], 0));
        EXPECT_EQ(DateFromDayNumber(dates[i]), expected[i]);
    }
}

TEST_F(DateHelper, LastProvingDateWins)
{
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(u"25/12/2024"_s, date, 0));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    // "12/25/2024" is readable only as m/d/y, so it confirms Mdy again. That equals the preferred
    // order, so no rescan remains.
    ASSERT_TRUE(TDateHelper::ConvertDate(u"12/25/2024"_s, date, 0));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), Mdy);
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

TEST_F(DateHelper, TwoDigitYearWindowFollowsCurrentYear)
{
    double date = 0;
    EXPECT_FALSE(TDateHelper::ConvertDate(u"5/6/58"_s, date, 0));
    // TScopedToday alone does not move the window. The recogniser keeps its year until
    // InitCurrentYear reads the new today. At the end of the test, later restores the clock before
    // the fixture's FScope restarts the recogniser.
    TScopedToday later(QDate(2030, 1, 1));
    TDateHelper::InitCurrentYear();
    EXPECT_EQ(TDateHelper::CurrentYear(), 2030);
    EXPECT_TRUE(TDateHelper::ConvertDate(u"5/6/58"_s, date, 0));
    EXPECT_EQ(DateFromDayNumber(date), QDate(1958, 5, 6));
}

// GetDateFormatIndex of an empty text gives the preferred order's index, case is ignored, and a
// Qt-style "yyyy-MM-dd" maps to Ymd. GetDateFormatByIndex clamps a negative index to the first
// entry, gives an empty text past the end, and can index a list passed to it instead.
TEST_F(DateHelper, FormatListOperations)
{
    EXPECT_EQ(TDateHelper::GetDefaultDateFormats(), QStringList({ Mdy, Dmy, Ymd }));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString()), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"D/M/Y"_s), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"yyyy-MM-dd"_s), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"x"_s), -1);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-5), Mdy);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), Ymd);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, { u"a"_s, u"b"_s }), u"b"_s);

    // A recognised format sets both preferred and confirmed. An unknown or empty one falls back to
    // Mdy.
    TDateHelper::SetPreferredDateFormat(u"dd/MM/yyyy"_s);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Dmy);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), Dmy);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString()), 1);
    TDateHelper::SetPreferredDateFormat(u"zzz"_s);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Mdy);
    TDateHelper::SetPreferredDateFormat(QString());
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Mdy);

    // Setting only the confirmed order to something other than the preferred one is what raises
    // RescanNeeded.
    TDateHelper::SetConfirmedDateFormat(Ymd);
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Ymd);
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

// Only the first foreign name is replaced, in any case, by the capitalised English name or
// abbreviation. A name that is already English, and text without a month name, come back
// unchanged.
TEST_F(DateHelper, MonthToEnglishReplacesFirstOccurrenceInAnyCase)
{
    const struct
    {
        QString Text;
        QString Expected;
    } cases[] = {
        { u"31 Dezember 2024"_s, u"31 December 2024"_s },
        { u"JANVIER"_s, u"January"_s },
        { u"JANUAR"_s, u"January"_s },
        { u"January"_s, u"January"_s }, // German "Januar" is not replaced inside the English name
        { u"Februarie"_s, u"February"_s },
        { u"juin"_s, u"June"_s },
        { u"d\u00E9c."_s, u"Dec."_s },
        { u"MAR\u00C7O"_s, u"March"_s },
        { u"M\u00C4RZ"_s, u"March"_s },
        { u"MYE"_s, u"May"_s },
        { u"mai mai"_s, u"May mai"_s },
        { u"01/02/2024"_s, u"01/02/2024"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDateHelper::MonthToEnglish(c.Text), c.Expected) << c.Text.toStdString();
}

// A month is located from the start of its name after surrounding spaces are trimmed. "MA" is too
// short to give one, and a text longer than any name, such as "JANUARYX", gives 0.
TEST_F(DateHelper, LocateMonthTakesTheStartOfAName)
{
    const struct
    {
        QString Text;
        int Month;
    } cases[] = {
        { u"AUGU"_s, 8 },
        { u"JUNE"_s, 6 },
        { u"jun"_s, 6 },
        { u" feb "_s, 2 },
        { u"Juli"_s, 7 },
        { u"MAR"_s, 3 },
        { u"MA"_s, 0 },
        { u"xyz"_s, 0 },
        { u"JANUARYX"_s, 0 },
        { QString(), 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDateHelper::LocateMonth(c.Text), c.Month) << c.Text.toStdString();
}

// A short date format with day before month gives Dmy. Month first, year first, an empty format or
// one without a month all give Mdy.
TEST(DateHelperStartUp, PreferredOrderFollowsSystemShortDateFormat)
{
    const struct
    {
        QString ShortDateFormat;
        QString Preferred;
    } cases[] = {
        { u"M/d/yyyy"_s, Mdy },
        { u"dd.MM.yy"_s, Dmy },
        { u"d/M/yy"_s, Dmy },
        { u"yyyy-MM-dd"_s, Mdy },
        { QString(), Mdy },
        { u"EEE d"_s, Mdy },
    };
    for (const auto &c : cases) {
        // The scope is built inside the loop, so each iteration's settings are restored and the
        // recogniser restarted before the next case begins.
        TFormatSettings settings = TScopedDateHelper::UsEnglish();
        settings.ShortDateFormat = c.ShortDateFormat;
        TScopedDateHelper scope(QDate(2031, 2, 3), settings);
        EXPECT_EQ(TDateHelper::PreferredDateFormat(), c.Preferred) << c.ShortDateFormat.toStdString();
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), c.Preferred);
        // Both CurrentYear and the default year come from the fixed today, 3 February 2031.
        EXPECT_EQ(TDateHelper::CurrentYear(), 2031);
        EXPECT_EQ(TDateHelper::DefaultYearToUse(), 2031);
    }
}

TEST(DateHelperStartUp, GermanSettingsGiveDayFirstDotSeparatorAndGermanMonths)
{
    TScopedDateHelper scope(
        QDate(2026, 6, 15), TScopedDateHelper::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Dmy);
    // The locale's separator comes first, followed by the others in their usual order.
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({ u"."_s, u"/"_s, u"-"_s, u"'"_s }));
    EXPECT_EQ(TDateHelper::LocateMonth(u"OKT"_s), 10);

    double date = 0;
    // With Dmy preferred, the ambiguous text reads day first, giving 1 February.
    ASSERT_TRUE(TDateHelper::ConvertDate(u"01/02/2024"_s, date, 0));
    EXPECT_EQ(DateFromDayNumber(date), QDate(2024, 2, 1));
    ASSERT_TRUE(TDateHelper::ConvertDate(u"15 Okt 2024"_s, date, 0));
    EXPECT_EQ(DateFromDayNumber(date), QDate(2024, 10, 15));
}

TEST(DateHelperStartUp, FrenchSettingsNameFrenchMonths)
{
    TScopedDateHelper scope(
        QDate(2026, 6, 15), TScopedDateHelper::FromLocale(QLocale(QLocale::French, QLocale::France)));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), Dmy);
    EXPECT_EQ(TDateHelper::LocateMonth(u"JANV"_s), 1);
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(u"3 janv 2024"_s, date, 0));
    EXPECT_EQ(DateFromDayNumber(date), QDate(2024, 1, 3));
}

TEST(DateHelperStartUp, SeparatorsStartWithTheSystemOne)
{
    TScopedDateHelper scope;
    // Under US English "/" leads the list. German and French abbreviations are not located,
    // because month names come from the scoped settings.
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({ u"/"_s, u"-"_s, u"."_s, u"'"_s }));
    EXPECT_EQ(TDateHelper::LocateMonth(u"OKT"_s), 0);
    EXPECT_EQ(TDateHelper::LocateMonth(u"JANV"_s), 0);
}

} // namespace
