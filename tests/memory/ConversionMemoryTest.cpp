/*
 * Tests TConversionMemory, an SQLite-backed record of which conversion, with its output path and
 * time, last wrote each transaction key of each account identity. Each test puts the database
 * inside a fresh temporary folder whose data subfolder does not exist yet. The tests cover reading
 * back through a second instance, lookups that create no file, forgetting accounts, setting aside
 * a damaged file, failing to create the folder, and two threads recording at once. Problems are
 * collected and returned by TakeProblems, which empties the list.
 */
#include "memory/TConversionMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

using TKey = TConversionMemory::TKey;

// Fixed times, so the recorded When can be compared exactly.
const QDateTime November30(QDate(2026, 11, 30), QTime(9, 15));
const QDateTime December2(QDate(2026, 12, 2), QTime(17, 40));

// Transactions numbered first.., a few a day.
std::vector<TKey> keysOf(int first, int count)
{
    std::vector<TKey> keys;
    for (int i = first; i < first + count; ++i)
        keys.push_back(TConversionMemory::KeyOf(46000 + i / 4, u"b", QString::number(i)));
    return keys;
}

// An account whose label is derived from its identity, together with the keys it wrote.
TConversionMemory::TWrittenAccount written(const QString &identity, std::vector<TKey> keys)
{
    return { { identity, identity + QStringLiteral(" label") }, std::move(keys) };
}

// Opens an existing database and returns the first row of SQLite's integrity check, ok for a sound
// file, or a fixed message when opening or preparing fails.
QString integrityOf(const QString &path)
{
    TSqliteConnection connection;
    if (connection.Open(path, TSqliteConnection::TOpenMode::ExistingFile) != SQLITE_OK)
        return QStringLiteral("cannot open");
    int result = SQLITE_OK;
    TSqliteStatement check = connection.Prepare("PRAGMA integrity_check", result);
    return result == SQLITE_OK && check.Step() == SQLITE_ROW ? check.Text(0) : QStringLiteral("cannot check");
}

class ConversionMemory : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    // The data subfolder does not exist yet, so Record has to create it.
    QString DatabasePath() const { return FFolder.filePath(QStringLiteral("data/conversions.sqlite")); }

    QTemporaryDir FFolder;
};

TEST_F(ConversionMemory, RemembersPerAccountWhichConversionWroteEachTransactionLast)
{
    TConversionMemory memory(DatabasePath());
    ASSERT_TRUE(memory.Record(QStringLiteral("/home/me/bank.qif"), November30,
        { written(u"n:1234"_s, keysOf(0, 3)), written(u"n:9999"_s, keysOf(0, 1)) }));
    ASSERT_TRUE(memory.Record(QStringLiteral("/home/me/later.qif"), December2, { written(u"n:1234"_s, keysOf(2, 2)) }));

    // Another memory on the same file, as the next start of the program sees it.
    TConversionMemory next(DatabasePath());
    // Keys 0 to 2 were written first and keys 2 to 3 later. Key 2 was written by both, so it
    // reports the later conversion. Key 4 was never written and gives 0.
    const std::vector<qint64> conversions = next.ConversionsOf(u"n:1234"_s, keysOf(0, 5));
    ASSERT_EQ(conversions.size(), 5u);
    EXPECT_EQ(conversions[0], conversions[1]);
    EXPECT_NE(conversions[0], 0);
    EXPECT_NE(conversions[2], conversions[0]);
    EXPECT_EQ(conversions[2], conversions[3]);
    EXPECT_EQ(conversions[4], 0);
    // The same bank IDs in another account are other transactions.
    EXPECT_EQ(next.ConversionsOf(u"n:5555"_s, keysOf(0, 1)).front(), 0);

    const std::optional<TConversionMemory::TConversion> first = next.Conversion(conversions[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->When, November30);
    EXPECT_EQ(first->Output, QStringLiteral("/home/me/bank.qif"));
    EXPECT_EQ(next.Conversion(conversions[2])->Output, QStringLiteral("/home/me/later.qif"));

    const std::vector<TConversionMemory::TRememberedAccount> accounts = next.Accounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].Account.Identity, QStringLiteral("n:1234"));
    EXPECT_EQ(accounts[0].Account.Label, QStringLiteral("n:1234 label"));
    // n:1234 counts four distinct keys, 0 to 3, even though key 2 was written twice.
    EXPECT_EQ(accounts[0].Transactions, 4);
    EXPECT_EQ(accounts[1].Transactions, 1);
    EXPECT_TRUE(next.TakeProblems().empty());
}

TEST_F(ConversionMemory, AskingWithoutADatabaseCreatesNone)
{
    TConversionMemory memory(DatabasePath());
    EXPECT_EQ(memory.ConversionsOf(u"n:1"_s, keysOf(0, 2)), (std::vector<qint64> { 0, 0 }));
    EXPECT_TRUE(memory.Accounts().empty());
    EXPECT_FALSE(memory.Conversion(1));
    // Read-only calls on a missing file neither create it nor report a problem.
    EXPECT_FALSE(QFileInfo::exists(DatabasePath()));
    EXPECT_TRUE(memory.TakeProblems().empty());
}

TEST_F(ConversionMemory, ForgetsOneAccountOrAll)
{
    TConversionMemory memory(DatabasePath());
    ASSERT_TRUE(
        memory.Record(u"a.qif"_s, November30, { written(u"n:1"_s, keysOf(0, 2)), written(u"n:2"_s, keysOf(0, 2)) }));
    ASSERT_TRUE(memory.Record(u"b.qif"_s, December2, { written(u"n:2"_s, keysOf(5, 1)) }));

    ASSERT_TRUE(memory.Forget(u"n:2"_s));
    EXPECT_EQ(memory.ConversionsOf(u"n:2"_s, keysOf(0, 1)).front(), 0);
    // The keys of n:1, written by the same conversion as n:2's, remain.
    EXPECT_NE(memory.ConversionsOf(u"n:1"_s, keysOf(0, 1)).front(), 0);
    ASSERT_EQ(memory.Accounts().size(), 1u);
    // The conversion that wrote only the forgotten account is gone with it.
    const qint64 kept = memory.ConversionsOf(u"n:1"_s, keysOf(0, 1)).front();
    EXPECT_TRUE(memory.Conversion(kept));
    EXPECT_FALSE(memory.Conversion(kept + 1));

    ASSERT_TRUE(memory.ForgetAll());
    EXPECT_EQ(memory.ConversionsOf(u"n:1"_s, keysOf(0, 2)), (std::vector<qint64> { 0, 0 }));
    EXPECT_TRUE(memory.Accounts().empty());
}

TEST_F(ConversionMemory, ADamagedDatabaseIsSetAsideAndANewOneStarted)
{
    QDir().mkpath(QFileInfo(DatabasePath()).absolutePath());
    const QByteArray garbage = QByteArray("not a database at all ").repeated(500);
    // Runs twice, once with a lookup before the first Record and once with Record as the first
    // use; either way exactly one problem must be reported.
    for (const bool lookUpFirst : { true, false }) {
        QFile damaged(DatabasePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(garbage);
        damaged.close();

        TConversionMemory memory(DatabasePath());
        if (lookUpFirst) {
            // The lookup on the damaged file gives 0.
            EXPECT_EQ(memory.ConversionsOf(u"n:1"_s, keysOf(0, 1)).front(), 0);
        }
        EXPECT_TRUE(memory.Record(u"a.qif"_s, November30, { written(u"n:1"_s, keysOf(0, 1)) }));
        const std::vector<TConversionMemory::TProblem> problems = memory.TakeProblems();
        // There is exactly one SetAside problem, and its path holds the original damaged bytes
        // unchanged.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Kind, TConversionMemory::TProblem::SetAside);
        EXPECT_FALSE(problems[0].Detail.isEmpty());
        QFile kept(problems[0].SetAsidePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << problems[0].SetAsidePath.toStdString();
        EXPECT_EQ(kept.readAll(), garbage);
        // A fresh instance finds what Record wrote to the new database.
        EXPECT_NE(TConversionMemory(DatabasePath()).ConversionsOf(u"n:1"_s, keysOf(0, 1)).front(), 0);
        EXPECT_EQ(integrityOf(DatabasePath()), QStringLiteral("ok"));
        // Removes the database and its SQLite WAL side files, so the next round starts from the
        // damaged bytes again.
        for (const QString &suffix : { QString(), u"-wal"_s, u"-shm"_s })
            QFile::remove(DatabasePath() + suffix);
    }
}

TEST_F(ConversionMemory, AFolderThatCannotBeWrittenFailsTheRecordWithAProblem)
{
    // A file where the data folder should be: no user, root included, can create the database.
    QFile blocker(FFolder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TConversionMemory memory(DatabasePath());
    // With data as a plain file, the folder cannot be made, so Record fails and reports one
    // CannotWrite problem.
    EXPECT_FALSE(memory.Record(u"a.qif"_s, November30, { written(u"n:1"_s, keysOf(0, 1)) }));
    const std::vector<TConversionMemory::TProblem> problems = memory.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Kind, TConversionMemory::TProblem::CannotWrite);
    // The failed record left nothing to find, and the earlier TakeProblems emptied the problem
    // list.
    EXPECT_EQ(memory.ConversionsOf(u"n:1"_s, keysOf(0, 1)).front(), 0);
    EXPECT_TRUE(memory.TakeProblems().empty());
}

TEST_F(ConversionMemory, TwoConversionsAtOnceAreBothRecorded)
{
    // Each thread records 5 rounds of 5000 keys through its own TConversionMemory on the same
    // file, 25000 keys per account.
    constexpr int Keys = 5000;
    const auto convert = [this](const QString &account, const QString &output) {
        TConversionMemory memory(DatabasePath());
        for (int round = 0; round < 5; ++round)
            EXPECT_TRUE(memory.Record(output, November30, { written(account, keysOf(round * Keys, Keys)) }));
    };
    std::thread first(convert, u"n:1"_s, u"first.qif"_s);
    std::thread second(convert, u"n:2"_s, u"second.qif"_s);
    first.join();
    second.join();

    TConversionMemory memory(DatabasePath());
    for (const QString &account : { u"n:1"_s, u"n:2"_s }) {
        const std::vector<qint64> conversions = memory.ConversionsOf(account, keysOf(0, 5 * Keys));
        // No key of either account may come back as 0, which would mean a record was lost while
        // the other thread was writing.
        EXPECT_EQ(std::count(conversions.begin(), conversions.end(), 0), 0) << account.toStdString();
    }
    // The file must also pass SQLite's integrity check after the two threads have written.
    EXPECT_EQ(integrityOf(DatabasePath()), QStringLiteral("ok"));
    EXPECT_TRUE(memory.TakeProblems().empty());
}

} // namespace
