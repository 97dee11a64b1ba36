// OFX-family files written and read back: by the program's own reader, and by libofx's
// ofxdump as a reader from outside.
#include "CorpusStatements.h"
#include "TestPaths.h"
#include "writers/WriterTestSupport.h"

#include "model/AccountRegistry.h"
#include "workspace/TCheckedOFXSave.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOFXReadBack.h"
#include "workspace/TOutputSettings.h"
#include "writers/TOFXStatementPlan.h"
#include "writers/TOFXTransactionFields.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pairs an output format with the OFX version written for it; Name only labels failures through
// SCOPED_TRACE.
struct TFormatChoice
{
    TOutputFormat Format;
    TOFXVersion Version;
    const char *Name;
};

// The four files each corpus statement is written as, with QFX and QBO in the SGML 1.0.2 version;
// the first entry is also the format used by the balance and id test below.
constexpr TFormatChoice FormatChoices[] = {
    { TOutputFormat::Ofx, TOFXVersion::Sgml102, "OFX 1.0.2" },
    { TOutputFormat::Ofx, TOFXVersion::Xml220, "OFX 2.2" },
    { TOutputFormat::Qfx, TOFXVersion::Sgml102, "QFX" },
    { TOutputFormat::Qbo, TOFXVersion::Sgml102, "QBO" },
};

// Starts from the workspace's own options for the choice, then pins the institution and the
// writing time, so two conversions of one input give byte-identical files, which the QIF
// comparison below relies on.
TOFXOutputOptions optionsFor(const TConversionWorkspace &workspace, const TFormatChoice &choice)
{
    TOutputSettings settings;
    settings.OfxVersion = choice.Version;
    TOFXOutputOptions options = workspace.OFXOptions(settings, choice.Format);
    options.Institution = { u"any"_s, u"3000"_s, u"Test Bank"_s, u"1234"_s };
    options.WrittenAt = QDateTime(QDate(2026, 12, 14), QTime(12, 0), QTimeZone::utc());
    return options;
}

// The amounts as they were meant to be written, in the file's order.
std::vector<double> meantAmounts(std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options)
{
    std::vector<double> amounts;
    // Follows the writer's order through TOFXStatementPlan: each statement in turn, with its
    // transactions. Each amount goes through the writer's own AmountText and back, so the value is
    // the text the file holds: -25.5 becomes "-25.50" and then -25.5 again.
    const TOFXStatementPlan plan(transactions, options.DefaultAccountType);
    for (const TOFXStatementPlan::TStatement &statement : plan.Statements()) {
        for (const TParsedTransaction *transaction : statement.Transactions)
            amounts.push_back(std::stod(TOFXTransactionFields::AmountText(transaction->Amount())));
    }
    return amounts;
}

// What ofxdump said about a file: its errors and the amount of each transaction it read.
struct TOfxdumpReading
{
    // Each entry is a LibOFX ERROR line joined with the line after it.
    QStringList Errors;
    // One value per "Total money amount" line, in the order ofxdump printed them.
    std::vector<double> Amounts;

    // A statement written without LEDGERBAL, because its balance is unknown, is one the OFX
    // DTD calls unfinished: that complaint is expected once per such statement.
    QStringList UnexpectedErrors(qsizetype statementsWithoutBalance) const
    {
        // Matches bank (STMTRS) and card (CCSTMTRS) statements alike.
        static const QRegularExpression unfinished(u"end tag for \"(CC)?STMTRS\" which is not finished"_s);
        QStringList unexpected;
        qsizetype unfinishedCount = 0;
        for (const QString &error : Errors) {
            if (unfinished.match(error).hasMatch())
                ++unfinishedCount;
            else
                unexpected << error;
        }
        // A count mismatch is itself reported: two statements without balance but one unfinished
        // complaint adds "1 unfinished statements, 2 without balance".
        if (unfinishedCount != statementsWithoutBalance)
            unexpected
                << u"%1 unfinished statements, %2 without balance"_s.arg(unfinishedCount).arg(statementsWithoutBalance);
        return unexpected;
    }
};

TOfxdumpReading readWithOfxdump(const QString &program, const QString &fileName)
{
    QProcess process;
    // Merged channels put the error messages into the same text as the amounts, whichever stream
    // ofxdump writes them to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, { fileName });
    // Waits at most a minute; whatever was printed by then is still parsed.
    process.waitForFinished(60000);
    TOfxdumpReading reading;
    const QStringList lines = QString::fromUtf8(process.readAll()).split(u'\n');
    static const QRegularExpression amount(u"^\\s*Total money amount: (\\S+)"_s);
    // Each LibOFX ERROR line is joined with the next; for the last line value() gives an empty
    // string instead of reading past the end.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The parser's message follows on the next line.
        if (line.startsWith(u"LibOFX ERROR"_s))
            reading.Errors << line + u' ' + lines.value(i + 1);
        // Every line is also searched for an amount, error lines included.
        const QRegularExpressionMatch match = amount.match(line);
        if (match.hasMatch())
            reading.Amounts.push_back(match.captured(1).toDouble());
    }
    return reading;
}

// Frees the accounts a test made, when it ends.
class OFXReadBack : public ::testing::Test
{
protected:
    // Deletes, newest first, the accounts added to the registry since construction; the loop
    // relies on each delete taking its account out of the registry's list, which the reference
    // sees, so the size falls by one per pass.
    ~OFXReadBack() override
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    // Removed with its contents when the fixture ends.
    QTemporaryDir FFolder;

private:
    // Taken at construction, before the test body creates any account.
    size_t FAccountsBefore = AccountRegistry().Accounts().size();
};

TEST_F(OFXReadBack, EveryCorpusStatementInEveryFormatReadsBackAsMeantAlsoForOfxdump)
{
    if (!QDir(CorpusPath()).exists())
        GTEST_SKIP() << "no corpus at " << CorpusPath().toStdString();
    const QString ofxdump = QStandardPaths::findExecutable(u"ofxdump"_s);
    // Unlike a missing corpus, a missing ofxdump fails rather than skips.
    ASSERT_FALSE(ofxdump.isEmpty()) << "ofxdump (Debian package ofx) is not installed";
    TCorpusStatements corpus;
    int filesChecked = 0;
    for (const QString &path : TCorpusStatements::Paths()) {
        TConversionWorkspace workspace;
        workspace.LoadFile(corpus.OpenableName(path));
        workspace.RebuildRows();
        const std::vector<TParsedTransaction *> transactions = workspace.PrepareTransactionList();
        // A statement that yields no transactions is written in no format.
        if (transactions.empty())
            continue;
        for (const TFormatChoice &choice : FormatChoices) {
            SCOPED_TRACE(path.toStdString() + ", " + choice.Name);
            const TOFXOutputOptions options = optionsFor(workspace, choice);
            // The counter numbers every file across statements and formats, so no file overwrites
            // another in the shared folder.
            const QString fileName = FFolder.filePath(QString::number(filesChecked++) + u".ofx"_s);
            const TCheckedOFXSave saved = SaveCheckedOFXFile(fileName, transactions, options);
            ASSERT_TRUE(saved.Written);
            // The program's own reader first; ofxdump then reads the same file from outside.
            EXPECT_TRUE(saved.ReadBack.Passed());

            const TOfxdumpReading reading = readWithOfxdump(ofxdump, fileName);
            // Each statement written without LEDGERBAL earns exactly one expected complaint.
            const QStringList unexpected = reading.UnexpectedErrors(saved.Notes.AccountsWithoutBalance.size());
            EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
            std::vector<double> meant = meantAmounts(transactions, options);
            std::vector<double> read = reading.Amounts;
            // The count is compared before sorting, so a dropped or extra transaction fails here.
            ASSERT_EQ(read.size(), meant.size());
            // Sorting both sides makes the check independent of the order ofxdump reports
            // transactions in.
            std::sort(meant.begin(), meant.end());
            std::sort(read.begin(), read.end());
            // Two printed places allow up to half a cent of difference; the extra 1e-9 keeps an
            // exact half-cent difference, which doubles may compute just above 0.005, from
            // failing.
            for (std::size_t i = 0; i < meant.size(); ++i)
                EXPECT_NEAR(read[i], meant[i], 0.005 + 1e-9); // ofxdump prints two places
        }
    }
    // Four files per non-empty statement, so this needs more than a hundred statements converted,
    // catching a corpus folder that was found but mostly unread.
    EXPECT_GT(filesChecked, 400);
}

// A small statement written, then one text of the file altered.
struct TAlteration
{
    // Must occur in the written file; every occurrence is replaced by After.
    const char *Before;
    const char *After;
};

class OFXReadBackAlteration : public ::testing::TestWithParam<TAlteration>
{
};

TEST_P(OFXReadBackAlteration, IsNoticed)
{
    TTestStatement statement;
    // One account with two transactions gives exactly one statement; the references become the
    // FITIDs A1 and A2.
    TParsedAccount &checking = statement.AddAccount("Checking", "CHECKING");
    checking.SetAccountNumber(u"12345"_s);
    statement.AddTransaction(checking, -25.5, "Rent").SetReference(u"A1"_s);
    statement.AddTransaction(checking, 1000, "Salary").SetReference(u"A2"_s);

    // Default options, whose SGML layout with CRLF line ends the alteration texts below are
    // written against.
    TOFXOutputOptions options;
    QByteArray file;
    std::vector<TOFXWrittenStatement> written;
    TOFXFileWriter::Write(
        statement.Transactions(), options,
        [&file](QByteArrayView piece) {
            // Collects the file in memory; returning true lets the writer go on.
            file += piece;
            return true;
        },
        nullptr, &written);
    // Reading back the untouched bytes must reproduce what the writer recorded for the statement.
    const std::vector<TOFXWrittenStatement> unaltered = TOFXReadBack::ReadStatements(file);
    ASSERT_EQ(unaltered.size(), 1u);
    EXPECT_EQ(unaltered[0].AccountId, written[0].AccountId);
    EXPECT_EQ(unaltered[0].Records, 2);
    // The amount is in cents: -25.50 + 1000.00 = 974.50, so 97450.
    EXPECT_EQ(unaltered[0].Amount, 97450);
    EXPECT_EQ(unaltered[0].Digest, written[0].Digest);

    // Makes sure the alteration really changes the bytes, since replace() leaves the file as it
    // was when Before is absent.
    ASSERT_TRUE(file.contains(GetParam().Before));
    file.replace(GetParam().Before, GetParam().After);
    const std::vector<TOFXWrittenStatement> altered = TOFXReadBack::ReadStatements(file);
    ASSERT_EQ(altered.size(), 1u);
    // An ACCTID change shows in AccountId, the other alterations only in the Digest; either one
    // must differ.
    EXPECT_TRUE(altered[0].AccountId != written[0].AccountId || altered[0].Digest != written[0].Digest);
}

// A changed FITID, posting date, amount digits and account number, each of which must be noticed.
INSTANTIATE_TEST_SUITE_P(Cases, OFXReadBackAlteration,
    ::testing::Values(TAlteration { "<FITID>A2", "<FITID>A3" },
        TAlteration { "<DTPOSTED>20180305\r\n<TRNAMT>1000", "<DTPOSTED>20180306\r\n<TRNAMT>1000" },
        TAlteration { "<TRNAMT>-25.50", "<TRNAMT>-25.05" }, TAlteration { "<ACCTID>12345", "<ACCTID>12346" }));

TEST_F(OFXReadBack, StatedBalancesAreKeptAndIdsStayTheSameOnTheNextConversion)
{
    // Converts one input with the first format choice, checks the read-back and returns the
    // written file as Latin-1 text for searching.
    const auto convert = [this](const QString &input, const QString &output) {
        TConversionWorkspace workspace;
        workspace.LoadFile(input);
        workspace.RebuildRows();
        TCheckedOFXSave saved;
        EXPECT_TRUE(workspace.SaveOFXFile(output, optionsFor(workspace, FormatChoices[0]), saved));
        EXPECT_TRUE(saved.ReadBack.Passed());
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll());
    };

    const QString checking = convert(TestDataPath(u"workspace/checking.ofx"_s), FFolder.filePath(u"a.ofx"_s));
    // The stated bank id, account id, type and closing balance of the input are carried into the
    // output.
    EXPECT_TRUE(checking.contains(u"<BANKID>121000248\r\n<ACCTID>4417001234\r\n<ACCTTYPE>CHECKING\r\n"_s));
    EXPECT_TRUE(checking.contains(u"<LEDGERBAL>\r\n<BALAMT>1307.83\r\n<DTASOF>20261130\r\n</LEDGERBAL>"_s));

    // QIF statements carry no IDs: two conversions of one give the same generated ones.
    const QString qif = TestDataPath(u"workspace/month-first-dates.qif"_s);
    const QString first = convert(qif, FFolder.filePath(u"b.ofx"_s));
    // Equal text needs repeatable generated FITIDs as well as the fixed writing time of
    // optionsFor.
    EXPECT_EQ(convert(qif, FFolder.filePath(u"c.ofx"_s)), first);
    EXPECT_TRUE(first.contains(u"<FITID>"_s));
    // The QIF input states no balance, so no LEDGERBAL is written.
    EXPECT_FALSE(first.contains(u"<LEDGERBAL>"_s));
}

} // namespace
