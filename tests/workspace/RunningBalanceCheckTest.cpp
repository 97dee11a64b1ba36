/*
 * Tests TRunningBalanceCheck::Check over one account's rows, each with a day, an amount and the
 * balance printed after it. The tests expect the balances to chain by adding amounts, oldest first
 * or newest first, and expect a break to be reported at a grid row, with the difference in
 * ten-thousandths. Statement builds the transactions in file order and numbers them from 1. The
 * cases remove, double or swap one row of Chain and check where the break lands. The last test
 * covers statements that are too short, undated or lacking a balance.
 */
#include "workspace/TRunningBalanceCheck.h"

#include "helpers/DayNumber.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct TRow
{
    int Day;
    double Amount;
    double Balance;
};

// An account that runs 1,000.00 → 1,100.00 → 1,080.00 → 1,050.00 → 1,100.00 over four days.
const std::vector<TRow> Chain { { 1, 100, 1100 }, { 2, -20, 1080 }, { 3, -30, 1050 }, { 4, 50, 1100 } };

class RunningBalances : public ::testing::Test
{
protected:
    // The rows in file order, numbered from 1 as the grid numbers them.
    std::vector<const TParsedTransaction *> Statement(const std::vector<TRow> &rows)
    {
        // Each call replaces the account, so the rows of each call belong to a fresh account.
        FAccount = std::make_unique<TParsedAccount>();
        std::vector<const TParsedTransaction *> transactions;
        for (const TRow &row : rows) {
            auto *transaction = new TParsedTransaction(FAccount.get());
            transaction->SetRow(int(transactions.size()) + 1);
            // Day 0 leaves the date at 0, which the last test uses for undated rows.
            transaction->SetDate(row.Day == 0 ? 0 : DayNumberFromDate(QDate(2026, 11, row.Day)));
            transaction->SetAmount(row.Amount);
            transaction->SetRunningBalance(row.Balance);
            transactions.push_back(transaction);
        }
        return transactions;
    }

    std::unique_ptr<TParsedAccount> FAccount;
};

std::vector<TRow> reversed(std::vector<TRow> rows)
{
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<TRow> withoutRow(std::vector<TRow> rows, size_t index)
{
    rows.erase(rows.begin() + std::ptrdiff_t(index));
    return rows;
}

std::vector<TRow> withRowTwice(std::vector<TRow> rows, size_t index)
{
    rows.insert(rows.begin() + std::ptrdiff_t(index), rows[index]);
    return rows;
}

std::vector<TRow> swapped(std::vector<TRow> rows, size_t index)
{
    std::swap(rows[index], rows[index + 1]);
    return rows;
}

struct TBreakCase
{
    const char *Name;
    std::vector<TRow> Rows;
    int BreakRow;
    // Ten-thousandths.
    qint64 Difference;
};

TEST_F(RunningBalances, AgreeOldestAndNewestFirst)
{
    for (const std::vector<TRow> &rows : { Chain, reversed(Chain) }) {
        const TRunningBalanceCheck::TResult result = TRunningBalanceCheck::Check(Statement(rows));
        EXPECT_TRUE(result.Checked);
        EXPECT_TRUE(result.Agrees);
        EXPECT_EQ(result.BreakRow, 0);
    }
}

TEST_F(RunningBalances, BreakAtTheRowWhereARowIsMissingDoubledOrSwapped)
{
    // Traced for the first case. Without the third row, the rows run 1,000.00 + 100 = 1,100, then
    // - 20 = 1,080, then + 50 should give 1,130. The row says 1,100, so row 3 breaks by -30.00,
    // which is -300,000 ten-thousandths.
    const std::vector<TBreakCase> cases {
        // The -30.00 of the third day is missing: the fourth day's balance is 30.00 short.
        { "removed, oldest first", withoutRow(Chain, 2), 3, -300000 },
        { "removed, newest first", reversed(withoutRow(Chain, 2)), 1, -300000 },
        // The -20.00 came twice: the second one has 20.00 too many.
        { "doubled, oldest first", withRowTwice(Chain, 1), 3, 200000 },
        { "doubled, newest first", reversed(withRowTwice(Chain, 1)), 3, 200000 },
        // The third day's row stands before the second day's.
        { "swapped, oldest first", swapped(Chain, 1), 2, -200000 },
        { "swapped, newest first", reversed(swapped(Chain, 1)), 3, -200000 },
    };
    for (const TBreakCase &breaking : cases) {
        SCOPED_TRACE(breaking.Name);
        const TRunningBalanceCheck::TResult result = TRunningBalanceCheck::Check(Statement(breaking.Rows));
        EXPECT_TRUE(result.Checked);
        EXPECT_FALSE(result.Agrees);
        EXPECT_EQ(result.BreakRow, breaking.BreakRow);
        EXPECT_EQ(result.Difference, breaking.Difference);
    }
}

TEST_F(RunningBalances, SumsInWholeUnitsSoCentsNeverDrift)
{
    // 0.1 + 0.2 is not 0.3 in binary floating point, and a thousand small sums drift further.
    std::vector<TRow> rows { { 1, 0.1, 0.1 } };
    double balance = 0.1;
    for (int i = 0; i < 1000; ++i) {
        balance += 0.2;
        // Each printed balance is the floating-point sum rounded to cents. The days run from 1 to
        // 10, about a hundred rows a day.
        rows.push_back({ 1 + i / 100, 0.2, double(qRound64(balance * 100)) / 100 });
    }
    const TRunningBalanceCheck::TResult result = TRunningBalanceCheck::Check(Statement(rows));
    EXPECT_TRUE(result.Checked);
    EXPECT_TRUE(result.Agrees);
}

TEST_F(RunningBalances, ACheckThatCannotBeMadeSaysNothing)
{
    EXPECT_FALSE(TRunningBalanceCheck::Check(Statement({ Chain.front() })).Checked);
    EXPECT_FALSE(TRunningBalanceCheck::Check({}).Checked);

    std::vector<const TParsedTransaction *> oneWithout = Statement(Chain);
    auto *withoutBalance = new TParsedTransaction(FAccount.get());
    withoutBalance->SetAmount(5);
    oneWithout.push_back(withoutBalance);
    // A single row has nothing to chain to, and one row without a balance stops the whole check.
    EXPECT_FALSE(TRunningBalanceCheck::Check(oneWithout).Checked);

    // Without dates the order is unknown: a chain that agrees one way agrees, one that breaks
    // both ways cannot tell where.
    std::vector<TRow> undated = reversed(Chain);
    for (TRow &row : undated)
        row.Day = 0;
    EXPECT_TRUE(TRunningBalanceCheck::Check(Statement(undated)).Agrees);
    // Removing the -20.00 breaks the undated chain whichever way it is read, so no row can be
    // named.
    EXPECT_FALSE(TRunningBalanceCheck::Check(Statement(withoutRow(undated, 1))).Checked);
}

} // namespace
