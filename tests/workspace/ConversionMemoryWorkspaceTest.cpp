/*
 * Checks the workspace's memory of converted transactions, kept in a SQLite file inside a per-test
 * temporary folder. A save records what it wrote; a later workspace on the same memory marks
 * matching rows as converted before, can untick or retick them, and can forget one account or all.
 * A memory that cannot be written or read produces one recorded message but never stops the
 * conversion. The fixture pins today's date and records user-interface messages so tests can check
 * both.
 */
#include "TestPaths.h"

#include "helpers/Clock.h"
#include "model/TParsedTransaction.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TRecordingUserInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
// Overlaps checking.ofx by two transactions and holds one transaction twice.
const QString CheckingLater = TestDataPath(QStringLiteral("workspace/checking-later.ofx"));
// No bank IDs: the memory knows its transactions by their content.
const QString MonthFirst = TestDataPath(QStringLiteral("workspace/month-first-dates.qif"));

class ConversionMemoryWorkspace : public ::testing::Test
{
protected:
    // Every path in the fixture lies inside FFolder, so a folder that failed to create would send
    // files elsewhere.
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }

    // The memory sits in a "data" subfolder; the unwritable-memory test blocks it by creating a
    // plain file with that name.
    QString MemoryFile() const { return FFolder.filePath(QStringLiteral("data/conversions.sqlite")); }
    QString Output(const char *name) const { return FFolder.filePath(QString::fromLatin1(name)); }

    // A workspace as a new start of the program has it, with the statements loaded.
    std::unique_ptr<TConversionWorkspace> Loaded(const QStringList &files) const
    {
        // Each call builds a separate workspace, simulating a fresh program start. UseMemory runs
        // before any statement opens so loaded rows are checked against what was remembered.
        auto workspace = std::make_unique<TConversionWorkspace>();
        workspace->UseMemory(MemoryFile());
        for (const QString &file : files)
            workspace->OpenStatementFile(file);
        return workspace;
    }

    // Payees of the rows the memory recognises, in grid order.
    static QStringList ConvertedPayees(const TConversionWorkspace &workspace)
    {
        QStringList payees;
        for (const TGridRow &row : workspace.Rows()) {
            if (workspace.WasConvertedBefore(*row.Transaction))
                payees << row.Transaction->Payee();
        }
        return payees;
    }

    // Today is pinned so the recorded save time can be compared with an exact date.
    const TScopedToday FToday { QDate(2026, 11, 30) };
    const TScopedRecordingUserInterface FUserInterface;
    QTemporaryDir FFolder;
    const TOutputSettings FSettings;
};

TEST_F(ConversionMemoryWorkspace, ASaveIsRememberedAndTheNextLoadFindsItsTransactions)
{
    {
        // checking.ofx gives three rows and month-first-dates.qif two; nothing is remembered on a
        // first run.
        const auto first = Loaded({ Checking, MonthFirst });
        EXPECT_EQ(first->ConvertedBefore().Count(), 0);
        // Only what is written is remembered.
        first->SetTicked(0, false);
        ASSERT_TRUE(first->SaveQIFFile(Output("bank.qif"), FSettings));
        // What the rows showed when they were loaded stays.
        EXPECT_EQ(first->ConvertedBefore().Count(), 0);
    }

    // checking-later overlaps checking.ofx by two transactions, so those two plus both QIF rows
    // are known. That makes four of the unticked-first-row save's rows, with the unticked one left
    // out.
    const auto later = Loaded({ CheckingLater, MonthFirst });
    EXPECT_EQ(
        ConvertedPayees(*later), (QStringList { u"PAYROLL ACME CORP"_s, u"LANDLORD RENT"_s, u"First"_s, u"Second"_s }));
    const TConvertedBefore &convertedBefore = later->ConvertedBefore();
    ASSERT_TRUE(convertedBefore.Last());
    EXPECT_EQ(convertedBefore.Last()->When.date(), QDate(2026, 11, 30));
    EXPECT_EQ(QFileInfo(convertedBefore.Last()->Output).fileName(), u"bank.qif"_s);
    EXPECT_EQ(convertedBefore.CountIn(0, 4), 2);

    // Unticking the four known rows leaves two of the six for output; ticking them again restores
    // all six, and both calls report four rows changed.
    EXPECT_EQ(later->SetConvertedBeforeTicked(false), 4);
    EXPECT_EQ(later->PrepareTransactionList().size(), 2u);
    EXPECT_EQ(later->SetConvertedBeforeTicked(true), 4);
    EXPECT_EQ(later->PrepareTransactionList().size(), 6u);
    EXPECT_TRUE(FUserInterface.Recorded().MessageTexts().isEmpty());
}

TEST_F(ConversionMemoryWorkspace, ForgettingAnAccountOrAllMakesItsTransactionsNewAgain)
{
    // A throwaway workspace saves all five rows, so the next load finds all five: three from
    // checking and two from the QIF.
    ASSERT_TRUE(Loaded({ Checking, MonthFirst })->SaveQIFFile(Output("bank.qif"), FSettings));
    const auto later = Loaded({ Checking, MonthFirst });
    ASSERT_EQ(later->ConvertedBefore().Count(), 5);
    const std::vector<TConversionMemory::TRememberedAccount> accounts = later->Memory()->Accounts();
    ASSERT_EQ(accounts.size(), 2u);
    const auto checking = std::find_if(accounts.cbegin(), accounts.cend(),
        [](const auto &account) { return account.Account.Label.contains(u"4417001234"_s); });
    ASSERT_NE(checking, accounts.cend());
    EXPECT_EQ(checking->Transactions, 3);

    // Forgetting the checking account by its Identity leaves only the QIF's two rows known, and an
    // empty identity forgets every account.
    later->ForgetConverted(checking->Account.Identity);
    EXPECT_EQ(ConvertedPayees(*later), (QStringList { u"First"_s, u"Second"_s }));
    later->ForgetConverted(QString());
    EXPECT_EQ(later->ConvertedBefore().Count(), 0);
}

TEST_F(ConversionMemoryWorkspace, AMemoryThatCannotBeWrittenNeverFailsTheConversion)
{
    // A file where the data folder should be.
    QFile blocker(FFolder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const auto workspace = Loaded({ Checking });
    // The save itself still succeeds and writes the QIF; the failure surfaces as exactly one
    // message.
    EXPECT_TRUE(workspace->SaveQIFFile(Output("bank.qif"), FSettings));
    EXPECT_TRUE(QFileInfo::exists(Output("bank.qif")));
    const QStringList messages = FUserInterface.Recorded().MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"The converted transactions could not be remembered"_s))
        << messages[0].toStdString();
}

TEST_F(ConversionMemoryWorkspace, ADamagedMemoryIsSetAsideWithAMessage)
{
    QDir().mkpath(QFileInfo(MemoryFile()).absolutePath());
    QFile damaged(MemoryFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' form no valid database, so opening the memory must fail.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();

    const auto workspace = Loaded({ Checking });
    EXPECT_EQ(workspace->ConvertedBefore().Count(), 0);
    const QStringList messages = FUserInterface.Recorded().MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    // The message names the memory path with a ".damaged-" suffix, showing the bad file was moved
    // aside; the following save starts a new memory that the next load reads back with checking's
    // three rows.
    EXPECT_TRUE(messages[0].contains(MemoryFile() + u".damaged-"_s)) << messages[0].toStdString();
    ASSERT_TRUE(workspace->SaveQIFFile(Output("bank.qif"), FSettings));
    EXPECT_EQ(Loaded({ Checking })->ConvertedBefore().Count(), 3);
}

} // namespace
