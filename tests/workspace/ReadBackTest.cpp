/*
 * Checks that a QIF file written by TQIFFileAssembler reads back through TQIFReadBack with the
 * record counts, amounts, split amounts and dates the writer counted for each account. writeFile
 * collects the bytes in memory, along with the writer's per-run totals and the transaction dates.
 * readBack then hands all of them to TReadBackResult::Compare. The checks run over every output
 * choice on a generated statement and on a corpus, over files with one alteration, and through a
 * checked save to disk. The ReadBack fixture deletes the accounts each test adds.
 */
#include "CorpusStatements.h"
#include "TestPaths.h"
#include "helpers/TScopedDateHelper.h"
#include "writers/WriterTestSupport.h"

#include "helpers/TDateHelper.h"
#include "model/AccountRegistry.h"
#include "workspace/TCheckedQIFSave.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TQIFReadBack.h"
#include "workspace/TReadBackResult.h"
#include "writers/TQIFAmountUnits.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWrittenTotals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iconv.h>

#include <limits>
#include <list>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file written to memory, with what the writing counted.
struct TWrittenFile
{
    QByteArray Bytes;
    std::vector<TQIFAccountTotals> Runs;
    // One date per transaction, in the given order, handed to ReadRuns along with the bytes.
    std::vector<double> Dates;
};

TWrittenFile writeFile(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options)
{
    TWrittenFile file;
    TQIFWrittenTotals totals { TQIFAmountUnits(options) };
    // Every piece the writer emits is appended in order. The totals it counts while writing are
    // read out only after it returns.
    TQIFFileAssembler::WriteQIFFile(
        transactions, options,
        [&file](QByteArrayView piece) {
            file.Bytes += piece;
            return true;
        },
        &totals);
    file.Runs = totals.Runs();
    for (const TParsedTransaction *transaction : transactions)
        file.Dates.push_back(transaction->Date());
    return file;
}

TReadBackResult readBack(const TWrittenFile &file, const TQIFOutputOptions &options)
{
    // The written runs are what is expected and the runs read from the bytes are compared with
    // them. Decimals sets how many places the amounts are compared at.
    return TReadBackResult::Compare(
        file.Runs, TQIFReadBack(options).ReadRuns(file.Bytes, file.Dates), TQIFAmountUnits(options).Decimals());
}

std::string describe(const TQIFOutputOptions &options)
{
    return QStringLiteral("%1, %2, decimal %3, %4 decimals")
        .arg(TQIFTargets::Info(options.Target).DisplayText, options.Encoding,
            options.DecimalComma ? u"comma"_s : u"dot"_s)
        .arg(options.AmountDecimals)
        .toStdString();
}

std::string describe(const TReadBackResult &result)
{
    std::string text = result.FileRead ? "" : "file not read; ";
    for (const TQIFAccountTotals &difference : result.Differences()) {
        text += QStringLiteral("%1: records %2, amount %3, split amount %4, wrong dates %5; ")
                    .arg(difference.Account)
                    .arg(difference.Records)
                    .arg(result.AmountText(difference.Amount), result.AmountText(difference.SplitAmount))
                    .arg(difference.WrongDates)
                    .toStdString();
    }
    return text;
}

const QString Encodings[] = { u"Western"_s, u"Japanese"_s, u"Hebrew"_s };

// Every output choice that changes the written bytes of amounts, headers and text; the
// encodings of one choice follow each other.
std::vector<TQIFOutputOptions> everyOutputChoice()
{
    std::vector<TQIFOutputOptions> choices;
    for (std::uint8_t target = 0; target < TQIFTargets::Count; ++target) {
        for (const bool decimalComma : { false, true }) {
            for (int decimals = 0; decimals <= TQIFAmountUnits::MaxDecimals; ++decimals) {
                for (const QString &encoding : Encodings) {
                    TQIFOutputOptions options;
                    options.Target = target;
                    options.Encoding = encoding;
                    options.DecimalComma = decimalComma;
                    options.AmountDecimals = decimals;
                    choices.push_back(options);
                }
            }
        }
    }
    return choices;
}

// The choices under which the transactions do not read back as written, one line each. The
// three code pages read ASCII alike: a file that comes out in the same ASCII bytes in another
// encoding is read back once.
std::vector<std::string> failuresOverEveryChoice(std::span<TParsedTransaction *const> transactions)
{
    std::vector<std::string> failures;
    QByteArray asciiFileOfFirstEncoding;
    for (const TQIFOutputOptions &options : everyOutputChoice()) {
        const TWrittenFile file = writeFile(transactions, options);
        // A first-encoding file that is all ASCII is kept, so the other two encodings of the same
        // choice are skipped when their bytes match it. A non-ASCII file keeps no copy, so the
        // other two are read back.
        if (options.Encoding == Encodings[0])
            asciiFileOfFirstEncoding = IsAscii(file.Bytes) ? file.Bytes : QByteArray();
        else if (file.Bytes == asciiFileOfFirstEncoding)
            continue;
        const TReadBackResult result = readBack(file, options);
        if (!result.Passed())
            failures.push_back(describe(options) + ": " + describe(result));
    }
    return failures;
}

// Frees the accounts a test made, when it ends.
class ReadBack : public ::testing::Test
{
protected:
    // New accounts are taken from the back of the registry's list, so only the test's own accounts
    // are deleted. The loop needs each delete to take its account off that list.
    ~ReadBack() override
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    TScopedDateHelper FDates;

private:
    // Counted when the fixture is built, before the test body adds any account.
    size_t FAccountsBefore = AccountRegistry().Accounts().size();
};

// Two accounts in three runs (checking, card, checking again), split records, a brokerage
// account with a purchase, texts in three scripts and amounts at the edges of rounding.
class TMixedStatement
{
public:
    TMixedStatement()
    {
        TParsedAccount &checking = FStatement.AddAccount("Girokonto Müller", "CHECKING");
        TParsedAccount &card = FStatement.AddAccount("כרטיס אשראי", "CREDITCARD");
        TParsedAccount &brokerage = FStatement.AddAccount("証券口座", "INVESTMENT");

        FStatement.AddTransaction(checking, 0.005, "Café Crème");
        FStatement.AddTransaction(checking, -0.005, "Boulangerie Pâtisserie");
        FStatement.AddTransaction(checking, 1234567.891, "Grundstück");
        TParsedTransaction &salary = FStatement.AddTransaction(checking, 999999999.99, "Gehalt");
        salary.SetMemo(u"Überweisung +Bonus"_s);
        salary.SetReference(u"+123+"_s);

        TParsedTransaction &groceries = FStatement.AddTransaction(card, -62.345, "סופרמרקט שופרסל");
        // The parts add up to the whole: -40.125 - 22.22 = -62.345, and below, 7.755 + 7.745 =
        // 15.5.
        AddSplitPart(groceries, "פירות", "Food", -40.125);
        AddSplitPart(groceries, "", "Household", -22.22);
        FStatement.AddTransaction(card, -9.99, "東京スーパー");
        TParsedTransaction &refund = FStatement.AddTransaction(card, 15.5, "Refund");
        AddSplitPart(refund, "one", "Returns", 7.755);
        // A part with neither memo nor category, such as the balancing part of an export.
        AddSplitPart(refund, "", "", 7.745);

        // At three decimals these read back as -0.333 and 0, the last two of checking's six
        // records.
        FStatement.AddTransaction(checking, -1.0 / 3, "Third");
        FStatement.AddTransaction(checking, -0.0, "Nothing");

        TParsedTransaction &purchase = FStatement.AddTransaction(brokerage, -1520.4, "Kauf");
        purchase.SetSecurityName(u"Vanguard Total Stock"_s);
        purchase.SetTicker(u"VTI"_s);
        purchase.SetInvestmentAction(u"BUYSTOCK"_s);
        purchase.SetQuantity(7.125);
        purchase.SetCommission(4.95);
        TParsedTransaction &dividend = FStatement.AddTransaction(brokerage, 12.34, "Dividende");
        dividend.SetSecurityName(u"Vanguard Total Stock"_s);
        dividend.SetTicker(u"VTI"_s);
        dividend.SetInvestmentAction(u"DIV"_s);
    }

    const std::vector<TParsedTransaction *> &Transactions() const { return FStatement.Transactions(); }

private:
    TTestStatement FStatement;
};

TEST_F(ReadBack, PassesForEveryOutputChoiceOnAGeneratedStatement)
{
    const TMixedStatement statement;
    const std::vector<std::string> failures = failuresOverEveryChoice(statement.Transactions());
    // Google Test builds the message only when the expectation fails, so front() is reached only
    // when there is at least one failure.
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures, the first: " << failures.front();
}

TEST_F(ReadBack, CountsEachAccountOnceAcrossItsRuns)
{
    const TMixedStatement statement;
    TQIFOutputOptions options;
    // Three decimals keep the half cents, so 0.005 and -0.005 both reach the file and cancel in
    // the total.
    options.AmountDecimals = 3;
    const TReadBackResult result = readBack(writeFile(statement.Transactions(), options), options);
    ASSERT_TRUE(result.Passed()) << describe(result);
    // Checking is written in two runs but has a single entry. Accounts come in the order they
    // first appear.
    ASSERT_EQ(result.Written.size(), 3u);
    const TQIFAccountTotals &checking = result.Written[0];
    EXPECT_EQ(checking.Account, u"Girokonto Müller"_s);
    EXPECT_EQ(checking.Records, 6);
    // 0.005 - 0.005 + 1234567.891 + 999999999.990 - 0.333 + 0
    EXPECT_EQ(result.AmountText(checking.Amount), u"1001234567.548"_s);
    // The card's split amount is -62.345 + 15.5 = -46.845, the sum of all four of its parts.
    EXPECT_EQ(result.AmountText(result.Written[1].SplitAmount), u"-46.845"_s);
}

// glibc loads a code page's converter when one is opened and unloads it when the last one is
// closed; every conversion opens and closes one. Holding one open for each code page spares
// the thousands of conversions below the loading, which would take most of their time.
class TLoadedConverters
{
public:
    TLoadedConverters()
    {
        // Both directions are opened for each code page. An open that fails returns iconv_t(-1),
        // which the destructor skips.
        for (const char *charset : { "CP1252", "CP932", "CP1255" }) {
            FHandles.push_back(iconv_open("UTF-16LE", charset));
            FHandles.push_back(iconv_open(charset, "UTF-16LE"));
        }
    }
    ~TLoadedConverters()
    {
        for (const iconv_t handle : FHandles) {
            if (handle != iconv_t(-1))
                iconv_close(handle);
        }
    }
    // A copy would close the same handles a second time.
    TLoadedConverters(const TLoadedConverters &) = delete;
    TLoadedConverters &operator=(const TLoadedConverters &) = delete;

private:
    std::vector<iconv_t> FHandles;
};

// Statements of the corpus, loaded as the program loads them; a statement under a name the
// program does not open is loaded under an OFX name.
class ReadBackOfCorpus : public ReadBack
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp also skips the test body, so a machine without the corpus reports
        // the test as skipped.
        if (!QDir(CorpusPath()).exists())
            GTEST_SKIP() << "no corpus at " << CorpusPath().toStdString();
    }

    // As a member, the converters stay loaded for the whole test.
    const TLoadedConverters FConverters;

    TCorpusStatements FStatements;
};

TEST_F(ReadBackOfCorpus, PassesForEveryOutputChoiceOnEveryStatement)
{
    const QStringList paths = TCorpusStatements::Paths();
    ASSERT_FALSE(paths.isEmpty());
    int statementsChecked = 0;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        TConversionWorkspace workspace;
        workspace.LoadFile(FStatements.OpenableName(path));
        workspace.RebuildRows();
        const std::vector<TParsedTransaction *> transactions = workspace.PrepareTransactionList();
        // A statement that yields no transactions is neither checked nor counted. More than 100
        // statements must be checked.
        if (transactions.empty())
            continue;
        ++statementsChecked;
        const std::vector<std::string> failures = failuresOverEveryChoice(transactions);
        EXPECT_TRUE(failures.empty()) << failures.size() << " failures, the first: " << failures.front();
    }
    EXPECT_GT(statementsChecked, 100);
}

// A small file whose bytes the cases below alter.
class TSmallStatement
{
public:
    // Each byte string that an alteration replaces must occur exactly once in this file. Shop's
    // parts add up to -12.34.
    TSmallStatement()
    {
        TParsedAccount &checking = FStatement.AddAccount("Checking", "CHECKING");
        TParsedAccount &card = FStatement.AddAccount("Visa", "CREDITCARD");
        FStatement.AddTransaction(checking, -25.5, "Rent");
        FStatement.AddTransaction(checking, 1000, "Salary");
        TParsedTransaction &shop = FStatement.AddTransaction(card, -12.34, "Shop");
        AddSplitPart(shop, "", "Food", -10);
        AddSplitPart(shop, "", "Fees", -2.34);
        FStatement.AddTransaction(checking, -5, "Coffee");
    }

    const std::vector<TParsedTransaction *> &Transactions() const { return FStatement.Transactions(); }

private:
    TTestStatement FStatement;
};

// Amounts are in units of the last written decimal. At the two places the default options write,
// T-12.34 becoming T-12.39 reads 5 units less, hence -5.
struct TAlteration
{
    const char *Name;
    const char *Before;
    const char *After;
    // Read minus written, per account with a difference.
    std::vector<TQIFAccountTotals> Differences;
};

class ReadBackOfAlteredFile : public ReadBack, public ::testing::WithParamInterface<TAlteration>
{
};

TEST_P(ReadBackOfAlteredFile, FailsNamingTheAccountAndTheDifference)
{
    const TAlteration &alteration = GetParam();
    const TSmallStatement statement;
    const TQIFOutputOptions options;
    TWrittenFile file = writeFile(statement.Transactions(), options);
    // With exactly one occurrence, the replacement alters one place only. On failure the whole
    // file is printed.
    ASSERT_EQ(file.Bytes.count(alteration.Before), 1) << file.Bytes.toStdString();
    file.Bytes.replace(alteration.Before, alteration.After);

    const TReadBackResult result = readBack(file, options);
    EXPECT_FALSE(result.Passed());
    EXPECT_EQ(result.Differences(), alteration.Differences) << describe(result);
}

// TypeHeaderRemoved, traced. Checking reads Rent, Salary and Shop, the same 3 records as written,
// but -25.50 + 1000 - 12.34 = 962.16 against 969.50, so its amount is -734 and Shop's split of
// -1234 is now counted under it. The card reads Coffee's -5.00 against -12.34, so +734, and loses
// the split. In RunAdded, the extra run goes under ExtraRunsAccount, with its 1.00 counted as 100.
INSTANTIATE_TEST_SUITE_P(Cases, ReadBackOfAlteredFile,
    ::testing::Values(TAlteration { "DigitInAmount", "T-12.34\r\n", "T-12.39\r\n", { { u"Visa"_s, 0, -5, 0, 0 } } },
        TAlteration { "RecordRemoved", "D03/05'2018\r\nT-5.00\r\nC*\r\nPCoffee\r\n^\r\n", "",
            { { u"Checking"_s, -1, 500, 0, 0 } } },
        TAlteration { "DateChanged", "D03/05'2018\r\nT-25.50\r\n", "D03/06'2018\r\nT-25.50\r\n",
            { { u"Checking"_s, 0, 0, 0, 0, 1 } } },
        TAlteration { "SplitLineRemoved", "$-2.34\r\n", "", { { u"Visa"_s, 0, 0, 234, 0 } } },
        // The card's record joins the first checking run; the second checking run is taken
        // for the card's.
        TAlteration { "TypeHeaderRemoved", "!Type:CCard\r\n", "",
            { { u"Checking"_s, 0, -734, -1234, 0 }, { u"Visa"_s, 0, 734, 1234, 0 } } },
        TAlteration { "RunAdded", "PCoffee\r\n^\r\n", "PCoffee\r\n^\r\n!Type:Bank\r\nT1.00\r\n^\r\n",
            { { TReadBackResult::ExtraRunsAccount(), 1, 100, 0, 0 } } }),
    [](const ::testing::TestParamInfo<TAlteration> &info) { return std::string(info.param.Name); });

TEST_F(ReadBack, LeavesAccountsAndDateOrdersAsTheyWere)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "CHECKING");
    // The 25th proves a day-first order, which the preferred month-first one is not.
    statement.AddTransaction(checking, -1, "Day first").SetDate(DayNumberFromDate(QDate(2018, 3, 25)));
    // Parts that all round to nothing make the reader drop the split and keep the parts.
    TParsedTransaction &split = statement.AddTransaction(checking, -0.5, "Split");
    AddSplitPart(split, "a", "A", -0.3);
    AddSplitPart(split, "b", "B", -0.2);
    TDateHelper::SetPreferredDateFormat(u"m/d/y"_s);
    const std::list<TParsedAccount *> accountsBefore = AccountRegistry().Accounts();

    TQIFOutputOptions options;
    options.Target = TQIFTargets::NetSuite;
    options.AmountDecimals = 0;
    const TReadBackResult result = readBack(writeFile(statement.Transactions(), options), options);

    EXPECT_TRUE(result.Passed()) << describe(result);
    // Compared pointer by pointer, so reading back must neither add an account to the registry nor
    // replace one.
    EXPECT_EQ(AccountRegistry().Accounts(), accountsBefore);
    // The reader meets a day-first date but must leave the preferred and confirmed formats as they
    // were set.
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), u"m/d/y"_s);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), u"m/d/y"_s);
}

TEST_F(ReadBack, CheckedSaveWritesTheAssembledBytes)
{
    const TMixedStatement statement;
    const QTemporaryDir dir;
    const QString fileName = dir.filePath(u"out.qif"_s);
    // Each save writes over the same file name. Each target is compared with the bytes the
    // assembler gives for the same choice.
    for (const std::uint8_t target : { TQIFTargets::Quicken2017PC, TQIFTargets::NetSuite, TQIFTargets::YNAB }) {
        TQIFOutputOptions options;
        options.Target = target;
        options.Encoding = u"Japanese"_s;
        options.DecimalComma = true;
        SCOPED_TRACE(describe(options));

        const TCheckedSave save = SaveCheckedQIFFile(fileName, statement.Transactions(), options);

        EXPECT_TRUE(save.Written);
        EXPECT_TRUE(save.ReadBack.Passed()) << describe(save.ReadBack);
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), TQIFFileAssembler::AssembleQIFFile(statement.Transactions(), options));
    }
}

TEST_F(ReadBack, CheckedSaveIntoAMissingFolderWritesNothing)
{
    const TMixedStatement statement;
    const QTemporaryDir dir;
    const TCheckedSave save
        = SaveCheckedQIFFile(dir.filePath(u"missing/out.qif"_s), statement.Transactions(), TQIFOutputOptions());
    // With no file written, there is nothing to read back, so the check cannot pass.
    EXPECT_FALSE(save.Written);
    EXPECT_FALSE(save.ReadBack.Passed());
}

TEST(QIFAmountUnits, TextHasTheComparedPlaces)
{
    struct TCase
    {
        qint64 Units;
        int Decimals;
        const char *Text;
    };
    // Units count the last decimal place, so -543210 at 2 decimals is -5432.10. The qint64 minimum
    // has no positive counterpart within qint64, so its text cannot come from negating it there.
    for (const TCase &c :
        { TCase { -543210, 2, "-5432.10" }, TCase { 5, 3, "0.005" }, TCase { -5, 3, "-0.005" }, TCase { 0, 2, "0.00" },
            TCase { 42, 0, "42" }, TCase { std::numeric_limits<qint64>::min(), 0, "-9223372036854775808" } }) {
        EXPECT_EQ(TQIFAmountUnits::Text(c.Units, c.Decimals), QString::fromLatin1(c.Text));
    }
}

} // namespace
