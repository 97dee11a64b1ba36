/*
 * Unit checks for small helpers: ASCII-only case changes, narrowing plain ASCII UTF-16 into bytes,
 * file name extensions, day numbers counted from 30 December 1899 with the fraction as time of
 * day, a clock whose today can be fixed, locale-derived format settings, and charset conversion.
 * The decoding checks depend on the Charset of the settings installed by TScopedFormatSettings.
 */
#include "helpers/AsciiText.h"
#include "helpers/Clock.h"
#include "helpers/CodePage.h"
#include "helpers/DayNumber.h"
#include "helpers/FileNameExtension.h"
#include "helpers/FormatSettings.h"
#include "helpers/NarrowAscii.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AsciiText, LeavesNonAsciiLettersAlone)
{
    // Only a to z change case; ß, dotless ı and é stay as they are.
    EXPECT_EQ(AsciiUpperCase(u"straße ıi é"), QStringLiteral("STRAßE ıI é"));
    EXPECT_EQ(AsciiLowerCase(u"ÉA"), QStringLiteral("Éa"));
}

// Every length the steps of eight and of four and the last characters one by one take, with a
// character that is not plain at each place: the copy is right, and the answer says so.
TEST(NarrowAscii, CopiesAnyLengthAndFindsWhatIsNotPlainAnywhere)
{
    // Lengths 0 to 20 cover the eight-wide and four-wide steps and every remainder handled
    // character by character.
    for (qsizetype length = 0; length <= 20; ++length) {
        QString text;
        for (qsizetype i = 0; i < length; ++i)
            text += QChar(char16_t(u'a' + i));
        // The buffer is larger than the longest text, 20 characters, so every length fits.
        char out[24] = {};
        // The extra parentheses keep the comma in the template argument list from splitting the
        // macro's arguments. With u'&' as the argument, that character counts as not plain as
        // well.
        ASSERT_TRUE((NarrowPlainAscii<u'&'>(out, QStringView(text).utf16(), length))) << length;
        EXPECT_EQ(QByteArray(out, length), text.toLatin1()) << length;
        for (qsizetype at = 0; at < length; ++at) {
            for (const char16_t odd : { u'\u00e9', u'\u0161', u'&' }) {
                QString changed = text;
                changed[at] = QChar(odd);
                EXPECT_FALSE((NarrowPlainAscii<u'&'>(out, QStringView(changed).utf16(), length)))
                    << length << " at " << at;
                // Without the template argument, '&' counts as plain, so the call succeeds exactly
                // when the changed character is '&'.
                EXPECT_EQ(NarrowPlainAscii(out, QStringView(changed).utf16(), length), odd == u'&')
                    << length << " at " << at;
            }
        }
    }
}

TEST(FileNameExtension, TextAfterTheLastDotOfTheName)
{
    // Only the last dot of the final path component counts. A dot in a folder name gives nothing,
    // a leading dot still yields "qif", and a trailing dot yields an empty extension.
    EXPECT_EQ(FileNameExtension(u"/data/bank.checking.QBO"), u"QBO");
    EXPECT_EQ(FileNameExtension(u".qif"), u"qif");
    EXPECT_EQ(FileNameExtension(u"statement."), u"");
    EXPECT_TRUE(FileNameExtension(u"folder.qif/out").isEmpty());
    EXPECT_TRUE(FileNameExtension(u"noextension").isEmpty());
    EXPECT_TRUE(FileNameExtension(u"").isEmpty());
}

TEST(DayNumber, RoundTripsAndRejectsOutOfRange)
{
    // Day 0 is 30 December 1899. A fraction such as .75 does not change the date, and .5 is noon.
    // Out-of-range values and NaN give an invalid date, and an invalid QDate gives NoDate.
    EXPECT_EQ(DayNumberFromDate(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DayNumberFromDate(QDate(2026, 1, 1)), 46023);
    EXPECT_EQ(DateFromDayNumber(46023.75), QDate(2026, 1, 1));
    EXPECT_EQ(DateTimeFromDayNumber(46023.5).time(), QTime(12, 0));
    EXPECT_FALSE(DateFromDayNumber(1e12).isValid());
    EXPECT_FALSE(DateFromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_EQ(DayNumberFromDate(QDate()), NoDate);
}

// Every day QDate knows, and the first ones outside, give the same date both ways.
TEST(DayNumber, CivilDateAgreesWithQDateOverTheWholeRange)
{
    const double first = DayNumberFromDate(QDate(1, 1, 1));
    const double last = DayNumberFromDate(QDate(9999, 12, 31));
    // Noon on each day, from one before QDate's first day to one after its last, keeps clear of
    // day boundaries. ASSERT stops at the first disagreement among the millions of days instead of
    // reporting every one.
    for (double day = first - 1; day <= last + 1; ++day) {
        const QDate expected = DateFromDayNumber(day + 0.5);
        const std::optional<TCivilDate> civil = CivilDateFromDayNumber(day + 0.5);
        ASSERT_EQ(civil.has_value(), expected.isValid()) << day;
        if (civil) {
            ASSERT_EQ(QDate(civil->Year, civil->Month, civil->Day), expected) << day;
        }
    }
    // Infinity gives an empty optional rather than a date.
    EXPECT_FALSE(CivilDateFromDayNumber(std::numeric_limits<double>::infinity()));
}

TEST(Clock, TodayCanBeFixed)
{
    {
        // While the scope lives, both Today and TodayDayNumber follow the fixed date. Afterwards
        // Today returns the system date again.
        TScopedToday today(QDate(2026, 3, 4));
        EXPECT_EQ(Today(), QDate(2026, 3, 4));
        EXPECT_EQ(TodayDayNumber(), DayNumberFromDate(QDate(2026, 3, 4)));
    }
    EXPECT_EQ(Today(), QDate::currentDate());
}

TEST(FormatSettings, FollowLocale)
{
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany), "UTF-8");
    EXPECT_EQ(german.DecimalSeparator, u',');
    EXPECT_EQ(german.DateSeparator, u'.');
    // LongMonthNames is indexed from zero, so index 2 is March.
    ASSERT_EQ(german.LongMonthNames.size(), 12);
    EXPECT_EQ(german.LongMonthNames[2], QStringLiteral("März"));
}

TEST(CodePage, EncodesWithQuestionMarkForWhatDoesNotFit)
{
    EXPECT_EQ(EncodeToCharset(u"Caf\u00E9 \u20AC", "CP1252"), QByteArray("Caf\xE9 \x80"));
    // Each character the charset cannot hold becomes one '?', including a character outside the
    // Basic Multilingual Plane that takes two UTF-16 units.
    EXPECT_EQ(EncodeToCharset(u"a\u4E2Db\U0001F600c", "CP1252"), QByteArray("a?b?c"));
    // A lone surrogate is one character that does not fit; what follows it stays.
    const char16_t loneHigh[] = { u'x', 0xD800, u'\n', u'y' };
    EXPECT_EQ(EncodeToCharset(QStringView(loneHigh, 4), "CP1252"), QByteArray("x?\ny"));
    const char16_t loneLow[] = { u'x', 0xDC00, u'y' };
    EXPECT_EQ(EncodeToCharset(QStringView(loneLow, 3), "CP932"), QByteArray("x?y"));
    EXPECT_EQ(EncodeToCharset(u"\u05E9", "CP1255"), QByteArray("\xF9"));
    EXPECT_EQ(EncodeToCharset(u"\u65E5", "CP932"), QByteArray("\x93\xFA"));
    bool ok = true;
    // An unknown charset gives an empty result and sets ok to false.
    EXPECT_TRUE(EncodeToCharset(u"x", "NO-SUCH-CHARSET", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(CodePage, SystemAnsiFallsBackToWindows1252ForInvalidUtf8)
{
    // The current settings are copied and only Charset is changed. TScopedFormatSettings installs
    // the copy until the end of the scope.
    TFormatSettings settings = FormatSettings();
    settings.Charset = "UTF-8";
    TScopedFormatSettings scoped(settings);
    // Under a UTF-8 charset, valid UTF-8 decodes as such, while invalid bytes fall back to
    // Windows-1252. A byte with no Windows-1252 character becomes the same code point.
    EXPECT_EQ(DecodeSystemAnsi("Caf\xC3\xA9"), QStringLiteral("Café"));
    EXPECT_EQ(DecodeSystemAnsi("Caf\xE9 \x80\x81"), QStringLiteral("Café €\u0081"));

    settings.Charset = "ISO-8859-15";
    // This scope is nested inside utf8 scope above, so ISO-8859-15 applies here and the scopes are
    // undone in reverse order.
    TScopedFormatSettings latin9(settings);
    EXPECT_EQ(DecodeSystemAnsi("\xA4"), QStringLiteral("€"));
}

TEST(CodePage, SystemAnsiToUtf8KeepsBytesThatAlreadyAreThatReading)
{
    TFormatSettings settings = FormatSettings();
    settings.Charset = "UTF-8";
    TScopedFormatSettings utf8Locale(settings);
    for (const QByteArray &unchanged : { QByteArray("plain ASCII\r\n"), QByteArray("Caf\xC3\xA9") }) {
        const char *storage = unchanged.constData();
        const QByteArray result = SystemAnsiToUtf8(unchanged);
        EXPECT_EQ(result, unchanged);
        // Bytes that already read as valid UTF-8 under a UTF-8 charset come back sharing the same
        // buffer, which the pointer comparison proves.
        EXPECT_EQ(result.constData(), storage); // no copy
    }
    EXPECT_EQ(SystemAnsiToUtf8("Caf\xE9 \x80"), QByteArray("Caf\xC3\xA9 \xE2\x82\xAC"));

    settings.Charset = "ISO-8859-15";
    TScopedFormatSettings latin9(settings);
    EXPECT_EQ(SystemAnsiToUtf8("\xA4 ok"), QByteArray("\xE2\x82\xAC ok"));
    // Under ISO-8859-15 every byte is converted from that charset, even when the input happens to
    // be valid UTF-8, so two bytes grow to four.
    EXPECT_EQ(SystemAnsiToUtf8("\xC3\xA9"), QByteArray("\xC3\x83\xC2\xA9"));
}

TEST(CodePage, AsciiAndUtf8Checks)
{
    // The texts place a non-ASCII byte at different distances into the data, before and after the
    // eighth and sixteenth bytes. 0x7F still counts as ASCII, and an empty text is ASCII.
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii("exactly 8 and more\x7F"));
    EXPECT_FALSE(IsAscii("seven\x80"));
    EXPECT_FALSE(IsAscii("in the 2nd word \xFF of sixteen"));
    EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9"));
    EXPECT_FALSE(IsValidUtf8("Caf\xE9"));
    // IsValidUtf8 refuses encoded surrogates and overlong forms even though their byte patterns
    // look well-formed.
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")); // overlong
}

} // namespace
