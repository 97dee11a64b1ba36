/*
 * Tests that TCsvAutoDetect builds a profile from the CSV text alone, named "auto", and that this
 * profile then reads the rows through the CsvReadingTest fixture's Read and Received. It also
 * checks that detection refuses, with a stated reason, when the columns leave a doubt. Finally, it
 * checks how ChooseStatementReader picks a reader from the file name and the leading bytes.
 */
#include "CsvReadingTest.h"

#include "readers/ParseStatementLines.h"
#include "readers/TCsvAutoDetect.h"

namespace {

class CsvAutoDetectTest : public CsvReadingTest
{
protected:
    // Detects a profile and reads the text with it.
    void DetectAndRead(const QByteArray &csv)
    {
        TCsvProfile profile;
        QString reason;
        // A failed detection stops the test and prints its reason, so reading is only tried with a
        // profile detected here.
        ASSERT_TRUE(TCsvAutoDetect::Detect(csv, profile, reason)) << reason.toStdString();
        EXPECT_EQ(profile.DisplayName(), QStringLiteral("auto"));
        const TCsvReadResult result = Read(csv, profile);
        // A failed read stops the test here, before callers go on to check Received.
        ASSERT_TRUE(result.Succeeded()) << result.FailureText().toStdString();
    }

    // Returns the reason so callers can compare it word for word. A detection that succeeds is
    // only a failed expectation, and the reason returned is whatever Detect left in it.
    QString Refusal(const QByteArray &csv)
    {
        TCsvProfile profile;
        QString reason;
        EXPECT_FALSE(TCsvAutoDetect::Detect(csv, profile, reason));
        return reason;
    }
};

TEST_F(CsvAutoDetectTest, GermanSavingsBankShapeWithRenamedHeaders)
{
    // German layout: two preamble lines and a blank line before the header, semicolons, quoted
    // fields, dd.MM.yyyy dates, comma decimals with dot grouping, and a balance line after a
    // trailing blank line. Only the three booking rows become transactions. "-1.000,00" reads as
    // -1000.
    DetectAndRead("\"Kontoumsaetze\";\"DE12 3456\"\n\"Zeitraum\";\"Februar\"\n\n"
                  "\"Tag\";\"Wert\";\"Art\";\"Zweck\";\"Gegenseite\";\"IBAN\";\"BLZ\";\"Summe\";\"Waehrung\"\n"
                  "\"01.02.2024\";\"01.02.2024\";\"LASTSCHRIFT\";\"Strom Februar Kundennr 4711\";\"Stadtwerke\";"
                  "\"DE89370400440532013000\";\"37040044\";\"-1.000,00\";\"EUR\"\n"
                  "\"14.02.2024\";\"15.02.2024\";\"GUTSCHRIFT\";\"Gehalt Februar Personalnr 12\";\"Mueller GmbH\";"
                  "\"DE89370400440532013001\";\"37040044\";\"2.345,67\";\"EUR\"\n"
                  "\"20.02.2024\";\"20.02.2024\";\"LASTSCHRIFT\";\"Miete Maerz\";\"Hausverwaltung Kaiser\";"
                  "\"DE89370400440532013002\";\"37040044\";\"-750,00\";\"EUR\"\n"
                  "\n\"Alter Kontostand\";\"3.000,00 EUR\"\n");
    ASSERT_EQ(Received.size(), 3U);
    EXPECT_EQ(DateText(Received[0]), QStringLiteral("2024-02-01"));
    EXPECT_DOUBLE_EQ(Received[0]->Amount(), -1000);
    EXPECT_EQ(Received[0]->Payee(), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(Received[0]->Memo(), QStringLiteral("Strom Februar Kundennr 4711"));
    // The row's dates differ (14.02 and 15.02), and the first column, Tag, supplies the date.
    EXPECT_EQ(DateText(Received[1]), QStringLiteral("2024-02-14"));
    EXPECT_DOUBLE_EQ(Received[1]->Amount(), 2345.67);
}

TEST_F(CsvAutoDetectTest, SplitColumnsWithRenamedHeaders)
{
    // "Money Out" 4.50 becomes -4.5 and "Money In" 2,000.00 becomes 2000. The running total, which
    // also holds only amounts, is not taken as the amount. Dates are month first.
    DetectAndRead("Posted,Details,Money Out,Money In,Running Total\n"
                  "01/05/2024,COFFEE SHOP,4.50,,\"1,995.50\"\n"
                  "01/16/2024,PAYROLL,,\"2,000.00\",\"3,995.50\"\n"
                  "01/17/2024,GROCER,10.25,,\"3,985.25\"\n");
    ASSERT_EQ(Received.size(), 3U);
    EXPECT_EQ(DateText(Received[1]), QStringLiteral("2024-01-16"));
    EXPECT_DOUBLE_EQ(Received[0]->Amount(), -4.5);
    EXPECT_DOUBLE_EQ(Received[1]->Amount(), 2000);
    EXPECT_EQ(Received[2]->Payee(), QStringLiteral("GROCER"));
}

TEST_F(CsvAutoDetectTest, SplitColumnsWithoutAHeaderRow)
{
    // Without a header, the same split-column shape is still found from the values alone.
    DetectAndRead("01/05/2024,COFFEE SHOP,4.50,,1995.50\n"
                  "01/16/2024,PAYROLL,,2000.00,3995.50\n");
    ASSERT_EQ(Received.size(), 2U);
    EXPECT_DOUBLE_EQ(Received[0]->Amount(), -4.5);
    EXPECT_DOUBLE_EQ(Received[1]->Amount(), 2000);
    EXPECT_EQ(Received[0]->Payee(), QStringLiteral("COFFEE SHOP"));
}

TEST_F(CsvAutoDetectTest, ColumnsThatLeaveADoubtAreNotGuessed)
{
    // Each refusal names the check that failed: no date column, two columns that could be the
    // amount (Net and Gross), no amount column, and no text column for the payee.
    EXPECT_EQ(Refusal("Payee,Amount\nShop,1.00\n"), QStringLiteral("no column holds only dates"));
    EXPECT_EQ(Refusal("Date,Payee,Net,Gross\n2024-01-01,Shop,1.00,1.19\n"),
        QStringLiteral("more than one column could be the amount"));
    EXPECT_EQ(Refusal("Date,Payee\n2024-01-01,Shop\n"), QStringLiteral("no column holds only amounts"));
    EXPECT_EQ(Refusal("Date,Amount\n2024-01-01,1.00\n"), QStringLiteral("no column holds the payee"));
}

struct TChoiceCase
{
    // File name passed as is, including the case of its extension.
    const char *FileName;
    // First bytes of the file, viewed as raw bytes without decoding.
    const char *Head;
    TStatementReader Reader;
};

TEST(StatementReaderChoiceTest, ExtensionAndForTextFilesTheContentDecide)
{
    // Known extensions decide alone, in any letter case: .QBO holding CSV text is still OFX, and
    // .csv opening with "!Type:Bank" is still CSV. For .txt the content decides. A "!Type" line,
    // an "!Account" line after three leading bytes, or a D line followed by a T line gives QIF.
    // "D;Payee" over "^;x" gives CSV. A .pdf gives None.
    const TChoiceCase cases[] = {
        { "a.ofx", "", TStatementReader::Ofx },
        { "a.QBO", "Date,Payee", TStatementReader::Ofx },
        { "a.qif", "", TStatementReader::Qif },
        { "a.csv", "!Type:Bank", TStatementReader::Csv },
        { "a.TSV", "", TStatementReader::Csv },
        { "a.txt", "!Type:Bank\nD01/02/2024\n^\n", TStatementReader::Qif },
        { "a.txt", "\xEF\xBB\xBF!Account\nNChecking\n^\n", TStatementReader::Qif },
        { "a.txt", "D01/02/2024\nT-5.00\n^\n", TStatementReader::Qif },
        { "a.txt", "Date,Payee,Amount\n01/02/2024,Shop,-5\n", TStatementReader::Csv },
        { "a.txt", "D;Payee\n^;x\n", TStatementReader::Csv },
        { "a.pdf", "", TStatementReader::None },
    };
    for (const TChoiceCase &c : cases) {
        // Labels any failure with the file name and head, so the failing case can be told apart.
        SCOPED_TRACE(c.FileName + std::string(" ") + c.Head);
        EXPECT_EQ(ChooseStatementReader(QString::fromUtf8(c.FileName), QByteArrayView(c.Head)), c.Reader);
    }
}

} // namespace
