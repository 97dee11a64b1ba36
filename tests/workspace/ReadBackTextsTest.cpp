/*
 * Tests the texts shown after a conversion. ConversionStatusText sums up a file that read back as
 * written and words it differently when it did not. ReadBackWarningText names only the accounts
 * that differ. The fixture fixes the default locale to US English so digit grouping and the minus
 * sign are known, then puts back the previous locale when the test ends.
 */
#include "workspace/ReadBackTexts.h"
#include "workspace/TReadBackResult.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class ReadBackTexts : public ::testing::Test
{
protected:
    ReadBackTexts() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // FPrevious was built from the default locale before the constructor body replaced it.
    ~ReadBackTexts() override { QLocale::setDefault(FPrevious); }

    static TReadBackResult TwoAccounts()
    {
        TReadBackResult result;
        result.FileRead = true;
        result.Decimals = 2;
        // Amounts are in hundredths: -654321 + 110 = -654211, shown as −6,542.11, and 1234 + 1
        // records are shown as 1,235. Read equals Written, so the result passes.
        result.Written = { { QStringLiteral("Checking"), 1234, -654321, 0 }, { QStringLiteral("Card"), 1, 110, 0 } };
        result.Read = result.Written;
        return result;
    }

private:
    QLocale FPrevious;
};

TEST_F(ReadBackTexts, AFileThatReadsBackAsWrittenIsSummedUp)
{
    EXPECT_EQ(ConversionStatusText(QStringLiteral("bank.qif"), TwoAccounts()),
        QStringLiteral("Converted 1,235 transactions of 2 accounts to bank.qif (total \u22126,542.11), read back "
                       "and checked"));
    TReadBackResult one = TwoAccounts();
    one.Written.resize(1);
    one.Written[0].Records = 1;
    one.Read = one.Written;
    EXPECT_EQ(ConversionStatusText(QStringLiteral("a.qif"), one),
        QStringLiteral("Converted 1 transaction of 1 account to a.qif (total \u22126,543.21), read back and "
                       "checked"));
}

TEST_F(ReadBackTexts, TheWarningNamesEachAccountThatDiffersAndByHowMuch)
{
    TReadBackResult result = TwoAccounts();
    result.Read[1].Records = 0;
    result.Read[1].Amount = 0;
    EXPECT_FALSE(result.Passed());
    EXPECT_EQ(ConversionStatusText(QStringLiteral("bank.qif"), result),
        QStringLiteral("Converted 1,235 transactions of 2 accounts to bank.qif, but the file does not read back "
                       "as written"));
    const QString warning = ReadBackWarningText(result);
    // Card reads back 0 of its 110 hundredths, so read minus written is -110, shown as −1.10.
    // Checking agrees and is left out.
    EXPECT_TRUE(warning.contains(QStringLiteral("\n\nCard: 1 records written, 0 read back; amounts differ by "
                                                "\u22121.10\n\n")))
        << warning.toStdString();
    EXPECT_FALSE(warning.contains(QStringLiteral("Checking")));

    // Dates that read back as other days are named apart from counts and amounts.
    result = TwoAccounts();
    result.Read[0].WrongDates = 3;
    EXPECT_FALSE(result.Passed());
    // Four line breaks: the blank lines on either side of the single account line.
    EXPECT_EQ(ReadBackWarningText(result).count(u'\n'), 4) << ReadBackWarningText(result).toStdString();
    EXPECT_TRUE(
        ReadBackWarningText(result).contains(QStringLiteral("\n\nChecking: 3 dates read back as other days\n\n")));

    // A file that could not be read gives only this sentence, whatever the counts.
    result.FileRead = false;
    EXPECT_EQ(ReadBackWarningText(result),
        QStringLiteral("The file was written, but it could not be read back to check it."));
}

} // namespace
