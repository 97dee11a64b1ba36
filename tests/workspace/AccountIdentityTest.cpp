// Several accounts in one statement keep apart in the grid, the written file, its account
// headers and what is said about it.
#include "TestPaths.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/ReadBackTexts.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TParsedTransactionView.h"
#include "workspace/TReadBackResult.h"
#include "writers/TQIFTargets.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using V = TParsedTransactionView;

// Reads the account-name column of every grid row in the workspace's current row order, so an
// expectation holds one name per transaction rather than one per account.
QStringList accountCells(const TConversionWorkspace &workspace)
{
    QStringList names;
    for (const TGridRow &row : workspace.Rows())
        names << V::CellValue(*row.Transaction, V::colAccountName).Text;
    return names;
}

// File is a path under the test data folder; Names is the whole expected account column, one entry
// per row in reading order, so its length also fixes how many rows the statement must yield.
struct TAccountsCase
{
    const char *File;
    QStringList Names;
};

class AccountIdentity : public ::testing::TestWithParam<TAccountsCase>
{
};

// A fresh workspace opens the single file, and the complete column is compared, so an extra or
// missing row fails the test just as a wrong name does.
TEST_P(AccountIdentity, EachAccountOfAStatementKeepsItsOwnName)
{
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(QString::fromLatin1(GetParam().File)));
    EXPECT_EQ(accountCells(workspace), GetParam().Names);
}

// Expected counts follow the statements: two-cards gives three rows per card (six), bank-and-card
// gives one checking row then two card rows, and checking gives three rows all under the
// statement's own name.
INSTANTIATE_TEST_SUITE_P(Statements, AccountIdentity,
    ::testing::Values(
        // Card accounts have no name: the default account name would give both cards one, and
        // the checking account's too when it is "Checking". They go by their type and number.
        TAccountsCase { "workspace/two-cards.ofx",
            { u"Credit Card XXXXXXXXXXXX1111"_s, u"Credit Card XXXXXXXXXXXX1111"_s, u"Credit Card XXXXXXXXXXXX1111"_s,
                u"Credit Card XXXXXXXXXXXX2222"_s, u"Credit Card XXXXXXXXXXXX2222"_s,
                u"Credit Card XXXXXXXXXXXX2222"_s } },
        TAccountsCase { "workspace/bank-and-card.ofx",
            { u"CHECKING"_s, u"Credit Card 123412341234"_s, u"Credit Card 123412341234"_s } },
        // One account keeps the name the statement gives it.
        TAccountsCase { "workspace/checking.ofx", { u"CHECKING"_s, u"CHECKING"_s, u"CHECKING"_s } }));

// Two checking accounts share the name their statements give them.
TEST(AccountIdentity, AccountsThatShareANameGetTheirNumbers)
{
    // The second statement is a byte copy of checking.ofx with only its account number changed, so
    // both give the same name and type and differ in number alone.
    const QTemporaryDir dir;
    QFile source(TestDataPath(u"workspace/checking.ofx"_s));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString other = dir.filePath(u"other.ofx"_s);
    QFile copy(other);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    // The replacement works on the raw bytes read from the file, so it must match the tag text
    // exactly as the file holds it; a mismatch would leave two identical accounts.
    copy.write(source.readAll().replace("<ACCTID>4417001234", "<ACCTID>5500002222"));
    copy.close();
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    workspace.OpenStatementFile(other);
    const QStringList names = accountCells(workspace);
    // Three rows per statement make six: the first row comes from checking.ofx and the last from
    // the copy, and each shared name is followed by its account number.
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names.first(), u"CHECKING 4417001234"_s);
    EXPECT_EQ(names.last(), u"CHECKING 5500002222"_s);
}

// The same file is opened twice, giving twelve rows; the second six must match the first six name
// for name, so reloading known accounts adds no number or new name.
TEST(AccountIdentity, LoadingTheSameAccountsAgainKeepsTheirNames)
{
    const QString file = TestDataPath(u"workspace/two-cards.ofx"_s);
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(file);
    workspace.OpenStatementFile(file);
    const QStringList names = accountCells(workspace);
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.mid(6), names.first(6));
}

// Saving with the Quicken2017PC target writes one !ACCOUNT block per card, each with its name,
// type CCard and lines ending in \r\n; the read-back check passes, Written holds one entry per
// account, and the status text reports both.
TEST(AccountIdentity, EveryAccountGetsItsOwnHeaderAndIsCountedApart)
{
    const QTemporaryDir dir;
    const QString output = dir.filePath(u"out.qif"_s);
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/two-cards.ofx"_s));
    TOutputSettings settings;
    settings.Options.Target = TQIFTargets::Quicken2017PC;
    TReadBackResult readBack;
    ASSERT_TRUE(workspace.SaveQIFFile(output, settings, &readBack));

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("!ACCOUNT\r\nNCredit Card XXXXXXXXXXXX1111\r\nTCCard\r\n^\r\n"));
    EXPECT_TRUE(text.contains("!ACCOUNT\r\nNCredit Card XXXXXXXXXXXX2222\r\nTCCard\r\n^\r\n"));
    EXPECT_TRUE(readBack.Passed());
    EXPECT_EQ(readBack.Written.size(), 2u);
    EXPECT_TRUE(ConversionStatusText(u"out.qif"_s, readBack).contains(u"of 2 accounts"_s));
}

// A workspace with no statement reports false for both questions, and one OFX statement with a
// typed, named account turns both to true.
TEST(AccountIdentity, StatementsThatGiveTypesAndNamesAreTold)
{
    TConversionWorkspace workspace;
    EXPECT_FALSE(workspace.StatementsGiveAccountTypes());
    EXPECT_FALSE(workspace.StatementsNameAccounts());
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    EXPECT_TRUE(workspace.StatementsGiveAccountTypes());
    EXPECT_TRUE(workspace.StatementsNameAccounts());
}

} // namespace
