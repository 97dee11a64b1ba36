/*
 * Tests TAccountBalances, which reads parsed transactions and builds a status line. The line gives
 * an account's closing balance from an OFX statement, says whether stated running balances agree,
 * or stays empty when no balances are given. The fixture sets the default locale to US English, so
 * amounts format as 1,307.83, and it restores the earlier default afterwards. AddStatement builds
 * accounts and their transactions by hand, appending to the shared transaction list that the tests
 * pass to TAccountBalances.
 */
#include "TestPaths.h"

#include "helpers/DayNumber.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/TAccountBalances.h"
#include "workspace/TConversionWorkspace.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class AccountBalances : public ::testing::Test
{
protected:
    AccountBalances() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AccountBalances() override { QLocale::setDefault(FPrevious); }

    // A statement account whose rows state running balances: {amount, balance} per day.
    void AddStatement(const QString &number, const std::vector<std::pair<double, double>> &rows)
    {
        // Accounts are owned by FAccounts; FTransactions keeps raw pointers to the transactions of
        // every account, in creation order.
        auto &account = FAccounts.emplace_back(std::make_unique<TParsedAccount>());
        account->SetAccountName(u"Checking"_s);
        account->SetAccountNumber(number);
        for (const auto &[amount, balance] : rows) {
            auto *transaction = new TParsedTransaction(account.get());
            FTransactions.push_back(transaction);
            // Row numbers and days count across all accounts, so the third account's two rows are
            // rows 5 and 6, dated the 5th and 6th.
            transaction->SetRow(int(FTransactions.size()));
            transaction->SetDate(DayNumberFromDate(QDate(2026, 11, int(FTransactions.size()))));
            transaction->SetAmount(amount);
            transaction->SetRunningBalance(balance);
        }
    }

    // Default-constructed before the constructor body changes the default, so it holds the locale
    // that was in effect before the test.
    QLocale FPrevious;
    std::vector<std::unique_ptr<TParsedAccount>> FAccounts;
    std::vector<TParsedTransaction *> FTransactions;
};

TEST_F(AccountBalances, AnOfxClosingBalanceIsShownPerAccount)
{
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    const TAccountBalances balances(workspace.Transactions());
    ASSERT_EQ(balances.Accounts().size(), 1u);
    // The OFX file gives a closing balance, so no running-balance check is made.
    EXPECT_FALSE(balances.Accounts()[0].Running.Checked);
    EXPECT_EQ(balances.StatusText(), u"CHECKING 4417001234: closing balance 1,307.83 on 2026-11-30"_s);
}

TEST_F(AccountBalances, RunningBalancesAgreeOrNameTheFirstBreak)
{
    AddStatement(u"111"_s, { { 100, 1100 }, { -20, 1080 } });
    // 1100 - 20 = 1080 and 1234.56 - 0.56 = 1234, so both accounts agree.
    AddStatement(u"222"_s, { { 1234.56, 1234.56 }, { -0.56, 1234 } });
    EXPECT_EQ(TAccountBalances(FTransactions).StatusText(), u"Running balances agree for 2 of 2 accounts"_s);

    // A -5.00 between its two rows was left out.
    AddStatement(u"333"_s, { { 10, 10 }, { -3, 2 } });
    // 10 - 3 should give 7, but 2 is stated, so 5.00 is missing at global row 6. The text uses
    // U+2212 as the minus sign.
    EXPECT_EQ(TAccountBalances(FTransactions).StatusText(),
        u"Running balances of Checking 333 break at row 6: \u22125.00 missing there"_s);
}

TEST_F(AccountBalances, StatementsWithoutBalancesSayNothing)
{
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/month-first-dates.qif"_s));
    // This QIF file states no balances, so the status text is empty.
    EXPECT_TRUE(TAccountBalances(workspace.Transactions()).StatusText().isEmpty());
}

} // namespace
