// CSV statements in the quiet conversion: the real program, a private settings folder with its
// "CSV Mappings" folder, real files.
#include "TProgramHome.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Creates any missing parent folders first, so a statement or profile can sit at any relative path
// of the private home. A failed open fails the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns empty bytes when the file cannot be opened, so a missing output shows up as a failed
// contains check.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray SemicolonProfile = "[Profile]\nName = My bank\nFormat = 1\n[Read]\nHeader = line 2\n"
                                    "[Columns]\nDate = Tag\nAmount = Betrag\nPayee = Name\n"
                                    "[Values]\nDateFormat = dd.MM.yyyy\nDecimalMark = ,\n";

// Each test gets a fresh program home, so the profiles and outputs of one test never reach
// another.
class CsvQuietConversion : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FHome.isValid()); }

    QString Path(const QString &relative) const { return FHome.Path(relative); }
    // The program finds a profile by its name in the CSV Mappings folder of its settings, stored
    // as name.csvmap.
    void StoreProfile(const QString &name, const QByteArray &text)
    {
        writeFile(Path(QStringLiteral("config/Halverd/CSV Mappings/") + name + QStringLiteral(".csvmap")), text);
    }
    // Writes the statement into the home and returns its full path for the command line.
    QString Statement(const QString &name, const QByteArray &bytes)
    {
        writeFile(Path(name), bytes);
        return Path(name);
    }
    TProgramRun Run(const QStringList &arguments) const { return FHome.Run(arguments); }

    TProgramHome FHome;
};

TEST_F(CsvQuietConversion, TheNamedProfileReadsEveryCsvInput)
{
    StoreProfile(QStringLiteral("mybank"), SemicolonProfile);
    const QString csv = Statement(QStringLiteral("umsatz.csv"),
        "Konto 1\nTag;Name;Betrag\n"
        "03.02.2024;Bakery;-2,50\n14.02.2024;Employer;1.500,00\n");
    const QString txt = Statement(QStringLiteral("more.txt"), "Konto 1\nTag;Name;Betrag\n15.02.2024;Shop;-1,00\n");
    // The arguments read: the report option, the profile name, the inputs, and the output file
    // last.
    const TProgramRun run = Run({ QStringLiteral("--report"), QStringLiteral("mybank"), csv, txt,
        TestDataPath(QStringLiteral("workspace/checking.ofx")), QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("out.qif"))));
    // "1.500,00" read with a comma decimal mark is 1500, written with a dot and ended with QIF's
    // CRLF.
    EXPECT_TRUE(qif.contains(QStringLiteral("T1500.00\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("PBakery\r\n")));
    EXPECT_TRUE(qif.contains(QStringLiteral("PShop\r\n")));
    // With --report the run prints a JSON report on standard output, with one entry per input in
    // command-line order.
    const QJsonArray inputs = QJsonDocument::fromJson(run.Stdout.toUtf8()).object()[QStringLiteral("inputs")].toArray();
    ASSERT_EQ(inputs.size(), 3);
    EXPECT_EQ(inputs[0][QStringLiteral("reader")].toString(), QStringLiteral("csv"));
    EXPECT_EQ(inputs[0][QStringLiteral("profile")].toString(), QStringLiteral("My bank"));
    EXPECT_EQ(inputs[0][QStringLiteral("transactions")].toInt(), 2);
    EXPECT_EQ(inputs[0][QStringLiteral("rejectedRows")].toArray().size(), 0);
    EXPECT_EQ(inputs[1][QStringLiteral("reader")].toString(), QStringLiteral("csv"));
    // The OFX input goes to its own reader although a CSV profile was named.
    EXPECT_EQ(inputs[2][QStringLiteral("reader")].toString(), QStringLiteral("ofx"));
}

// Rows without a bank ID get made IDs: the overlap of two downloads of one account is marked as
// repeated while both are open, and known as converted once one of them was written.
TEST_F(CsvQuietConversion, OverlappingDownloadsWithoutIdsAreRepeatsAndConvertedBefore)
{
    StoreProfile(QStringLiteral("mybank"), SemicolonProfile);
    const QString first = Statement(QStringLiteral("first.csv"),
        "Konto 1\nTag;Name;Betrag\n03.02.2024;Bakery;-2,50\n03.02.2024;Bakery;-2,50\n14.02.2024;Employer;1.500,00\n");
    const QString later = Statement(QStringLiteral("later.csv"),
        "Konto 1\nTag;Name;Betrag\n03.02.2024;Bakery;-2,50\n14.02.2024;Employer;1.500,00\n20.02.2024;Shop;-1,00\n");
    const TProgramRun both
        = Run({ QStringLiteral("--report"), QStringLiteral("mybank"), first, later, QStringLiteral("both.qif") });
    ASSERT_EQ(both.ExitCode, 0) << both.Stderr.toStdString();
    const QJsonArray repeats
        = QJsonDocument::fromJson(both.Stdout.toUtf8()).object()[QStringLiteral("repeatedIds")].toArray();
    // Rows are numbered across both files: first.csv gives 1 to 3 and later.csv gives 4 to 6.
    // Bakery pairs rows 1 and 4, and Employer pairs rows 3 and 5. Row 2, the second identical
    // Bakery row of the same download, is in no group, and each made ID ends in -1.
    ASSERT_EQ(repeats.size(), 2) << both.Stdout.toStdString();
    const QRegularExpression madeId(QStringLiteral("^[0-9a-f]{20}-1$"));
    for (const auto &[group, rows] : { std::pair { 0, QJsonArray { 1, 4 } }, std::pair { 1, QJsonArray { 3, 5 } } }) {
        EXPECT_EQ(repeats[group][QStringLiteral("rows")].toArray(), rows);
        EXPECT_TRUE(madeId.match(repeats[group][QStringLiteral("id")].toString()).hasMatch());
    }

    // A second run with only later.csv. All three of its rows went into both.qif, so all three
    // count as converted before.
    const TProgramRun again
        = Run({ QStringLiteral("--report"), QStringLiteral("mybank"), later, QStringLiteral("again.qif") });
    ASSERT_EQ(again.ExitCode, 0) << again.Stderr.toStdString();
    const QJsonArray inputs
        = QJsonDocument::fromJson(again.Stdout.toUtf8()).object()[QStringLiteral("inputs")].toArray();
    ASSERT_EQ(inputs.size(), 1);
    EXPECT_EQ(inputs[0][QStringLiteral("convertedBefore")].toInt(), 3);
}

TEST_F(CsvQuietConversion, ABrokenProfileMattersOnlyWhenACsvInputNeedsIt)
{
    // The profile has no name and an invalid sign mode.
    StoreProfile(QStringLiteral("broken"), "[Profile]\nFormat = 1\n[Sign]\nMode = sideways\n");
    // There is no --report here. A run with only OFX input never needs the broken profile and
    // still writes its output.
    const TProgramRun ofxOnly = Run(
        { QStringLiteral("broken"), TestDataPath(QStringLiteral("workspace/checking.ofx")), QStringLiteral("a.qif") });
    EXPECT_EQ(ofxOnly.ExitCode, 0) << ofxOnly.Stderr.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("a.qif"))));

    const QString csv = Statement(QStringLiteral("s.csv"), "Date,Payee,Amount\n2024-01-01,A,1.00\n");
    const TProgramRun refused = Run({ QStringLiteral("broken"), csv, QStringLiteral("b.qif") });
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Stderr.contains(QStringLiteral("broken.csvmap, line 4: Mode cannot be 'sideways'")))
        << refused.Stderr.toStdString();
    // A refused run writes no output at all.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("b.qif"))));
}

TEST_F(CsvQuietConversion, ABadRowStopsOrIsSkippedAndListed)
{
    StoreProfile(QStringLiteral("mybank"), SemicolonProfile);
    const QString csv = Statement(QStringLiteral("bad.csv"),
        "Konto 1\nTag;Name;Betrag\n"
        "03.02.2024;Bakery;-2,50\n31.02.2024;Ghost;1,00\n");
    // By default one bad row stops the whole run, with exit code 1 and no output.
    const TProgramRun stopped = Run({ QStringLiteral("mybank"), csv, QStringLiteral("out.qif") });
    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_TRUE(stopped.Stderr.contains(QStringLiteral("row 4: '31.02.2024' is not a date in dd.MM.yyyy")))
        << stopped.Stderr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qif"))));

    // The same profile with OnBadRow = skip added.
    StoreProfile(QStringLiteral("lenient"), SemicolonProfile + "[Rows]\nOnBadRow = skip\n");
    const TProgramRun skipped
        = Run({ QStringLiteral("--report"), QStringLiteral("lenient"), csv, QStringLiteral("out.qif") });
    ASSERT_EQ(skipped.ExitCode, 0) << skipped.Stderr.toStdString();
    // A skipped row is still reported on standard error.
    EXPECT_TRUE(skipped.Stderr.contains(QStringLiteral("row 4:")));
    const QJsonObject input
        = QJsonDocument::fromJson(skipped.Stdout.toUtf8()).object()[QStringLiteral("inputs")].toArray()[0].toObject();
    EXPECT_EQ(input[QStringLiteral("transactions")].toInt(), 1);
    const QJsonArray rejected = input[QStringLiteral("rejectedRows")].toArray();
    ASSERT_EQ(rejected.size(), 1);
    EXPECT_EQ(rejected[0][QStringLiteral("row")].toInt(), 4);
    // The rejected row is listed with its raw line text.
    EXPECT_EQ(rejected[0][QStringLiteral("text")].toString(), QStringLiteral("31.02.2024;Ghost;1,00"));
}

TEST_F(CsvQuietConversion, WithoutAProfileBuiltInMatchesThenDetectionThenSkipping)
{
    // Its columns fit a built-in profile whose charges are positive, so 25.99 is written as -25.99
    // below.
    const QString card = Statement(QStringLiteral("card.csv"),
        "Transaction Date,Posting Date,Description,Amount\n"
        "03/14/2024,03/15/2024,BOOKSHOP,25.99\n");
    // No built-in profile fits, but the columns can be told apart, so the report names the profile
    // auto.
    const QString detected = Statement(QStringLiteral("plain.csv"), "When,Who,How much\n2024-03-01,Cafe,-3.20\n");
    // No column holds amounts, so this file is skipped with a message while the run still
    // succeeds.
    const QString unclear = Statement(QStringLiteral("unclear.csv"), "When,Who\n2024-03-01,Cafe\n");
    // A .txt file that holds QIF text is read as QIF.
    const QString qifText = Statement(QStringLiteral("old.txt"), "!Type:Bank\nD03/02/2024\nT-7.00\nPKiosk\n^\n");
    const TProgramRun run
        = Run({ QStringLiteral("--report"), card, detected, unclear, qifText, QStringLiteral("o.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("unclear.csv: no profile fits and the columns cannot be told apart: "
                                                   "no column holds only amounts")))
        << run.Stderr.toStdString();
    const QJsonArray inputs = QJsonDocument::fromJson(run.Stdout.toUtf8()).object()[QStringLiteral("inputs")].toArray();
    ASSERT_EQ(inputs.size(), 4);
    EXPECT_EQ(inputs[0][QStringLiteral("profile")].toString(), QStringLiteral("Credit card with charges positive"));
    EXPECT_EQ(inputs[1][QStringLiteral("profile")].toString(), QStringLiteral("auto"));
    EXPECT_TRUE(inputs[2][QStringLiteral("skipped")].toString().startsWith(QStringLiteral("no profile fits")));
    EXPECT_EQ(inputs[3][QStringLiteral("reader")].toString(), QStringLiteral("qif"));
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("o.qif"))));
    EXPECT_TRUE(qif.contains(QStringLiteral("T-25.99\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("PCafe\r\n")));
    EXPECT_TRUE(qif.contains(QStringLiteral("PKiosk\r\n")));
}

TEST_F(CsvQuietConversion, BalanceColumnsGiveRunningBalancesAndEachAccountsClosingBalance)
{
    // Withdrawals and Deposits sit in separate columns. The quoted amounts carry thousands
    // separators, and a balance follows each row.
    const QString checking = Statement(QStringLiteral("checking.csv"),
        "Date,Description,Withdrawals,Deposits,Balance\n"
        "01/05/2024,COFFEE SHOP,4.50,,\"1,995.50\"\n"
        "01/06/2024,PAYROLL,,\"2,000.00\",\"3,995.50\"\n"
        "01/06/2024,RENT,\"1,200.00\",,\"2,795.50\"\n");
    // An account with two currencies, a fee column and a pending last row.
    const QString app = Statement(QStringLiteral("app.csv"),
        "Type,Started Date,Completed Date,Description,Amount,Fee,Currency,State,Balance\n"
        "CARD_PAYMENT,2024-04-01 10:00:00,2024-04-02 09:15:30,Cafe,-3.50,0.20,EUR,COMPLETED,96.30\n"
        "TRANSFER,2024-04-03 10:00:00,2024-04-03 11:00:00,Rent,-500.00,0.00,GBP,COMPLETED,400.00\n"
        "CARD_PAYMENT,2024-04-04 10:00:00,2024-04-04 12:00:00,Bakery,-2.00,0.00,EUR,COMPLETED,94.30\n"
        "TOPUP,2024-04-05 10:00:00,,Top-up,100.00,0.00,GBP,PENDING,500.00\n");
    const TProgramRun run = Run({ QStringLiteral("--report"), checking, app, QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QJsonArray balances
        = QJsonDocument::fromJson(run.Stdout.toUtf8()).object()[QStringLiteral("balances")].toArray();
    struct TExpected
    {
        double Closing;
        const char *AsOf;
        bool RunningChecked;
    };
    // The checking account, then one account per currency of the app account.
    const std::vector<TExpected> expected { { 2795.5, "2024-01-06", true }, { 94.3, "2024-04-04", true },
        { 400.0, "2024-04-03", false } };
    // Checking gives 1,995.50 + 2,000.00 − 1,200.00 = 2,795.50, so its running balance agrees. EUR
    // gives 96.30 − 2.00 = 94.30. GBP closes at 400.00 on its completed row rather than at the
    // pending row's 500.00, and its running balance is not checked.
    ASSERT_EQ(balances.size(), qsizetype(expected.size())) << run.Stdout.toStdString();
    for (qsizetype i = 0; i < balances.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject balance = balances[i].toObject();
        EXPECT_DOUBLE_EQ(balance[QStringLiteral("closing")].toDouble(), expected[std::size_t(i)].Closing);
        EXPECT_EQ(balance[QStringLiteral("asOf")].toString(), QLatin1StringView(expected[std::size_t(i)].AsOf));
        EXPECT_EQ(balance[QStringLiteral("runningChecked")].toBool(), expected[std::size_t(i)].RunningChecked);
        // "agrees" is looked at only where the running balances were checked.
        if (expected[std::size_t(i)].RunningChecked) {
            EXPECT_TRUE(balance[QStringLiteral("agrees")].toBool());
        }
    }

    // The same two inputs written as OFX, this time without a report.
    const TProgramRun ofx = Run({ checking, app, QStringLiteral("out.ofx") });
    ASSERT_EQ(ofx.ExitCode, 0) << ofx.Stderr.toStdString();
    // Captures the ledger amount and its eight-digit as-of date from each LEDGERBAL block.
    static const QRegularExpression ledger(QStringLiteral("<LEDGERBAL>\\s*<BALAMT>([^<\\s]+)\\s*<DTASOF>(\\d{8})"));
    QStringList written;
    for (const QRegularExpressionMatch &match :
        ledger.globalMatch(QString::fromUtf8(readAll(Path(QStringLiteral("out.ofx"))))))
        written << match.captured(1) + u' ' + match.captured(2);
    // One ledger balance per account, in the same order and with the same values as the report.
    EXPECT_EQ(written,
        (QStringList {
            QStringLiteral("2795.50 20240106"), QStringLiteral("94.30 20240404"), QStringLiteral("400.00 20240403") }));
}

} // namespace
