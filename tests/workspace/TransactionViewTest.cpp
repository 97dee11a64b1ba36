/*
 * Checks TParsedTransactionView, which turns a parsed transaction into the cells of a fixed
 * 34-column table. Header() names the columns, ColumnValue gives each cell's text, CellValue gives
 * the value used for sorting, and the Format helpers follow the installed regional settings. The
 * named columns are followed by six pairs of split amount and split category at indexes 22 to 33.
 * A transaction here is filled through setters and given one split part, which makes it a split
 * parent.
 */
#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/TParsedTransactionView.h"

#include <gtest/gtest.h>

namespace {

using V = TParsedTransactionView;

TEST(TransactionView, ColumnsInFixedOrder)
{
    // Split columns come in pairs of amount then category, so split n sits at index 20 + 2n and
    // its category right after it. For example, split 6 is at 32 and its category at 33.
    const QStringList header = V::Header();
    ASSERT_EQ(header.size(), 34);
    EXPECT_EQ(header[V::colRow], QStringLiteral("Row #"));
    EXPECT_EQ(header[V::colName], QStringLiteral("Name"));
    EXPECT_EQ(header[V::colSecurityID], QStringLiteral("Security ID"));
    EXPECT_EQ(header[V::colTransType], QStringLiteral("DEBIT/CREDIT"));
    EXPECT_EQ(header[22], QStringLiteral("Split 1"));
    EXPECT_EQ(header[23], QStringLiteral("Split Category 1"));
    EXPECT_EQ(header[32], QStringLiteral("Split 6"));
    EXPECT_EQ(header[33], QStringLiteral("Split Category 6"));

    // RightColumns lists header names, not indexes. Amounts and split amounts are in it, while
    // names and split categories are not. It also holds a Balance name that is not among the
    // header checks here.
    const QStringList right = V::RightColumns();
    EXPECT_TRUE(right.contains(header[V::colAmount]));
    EXPECT_TRUE(right.contains(header[32]));
    EXPECT_FALSE(right.contains(header[V::colName]));
    EXPECT_FALSE(right.contains(header[33]));
    EXPECT_TRUE(right.contains(QStringLiteral("Balance")));
}

TEST(TransactionView, CellTexts)
{
    TParsedAccount account;
    account.SetAccountName(QStringLiteral("Checking"));
    account.SetAccountRawType(QStringLiteral("Bank"));
    auto *t = new TParsedTransaction(&account);
    t->SetRow(3);
    t->SetDate(DayNumberFromDate(QDate(2017, 1, 5)));
    // A negative amount with three decimals is shown rounded to cents with thousands grouping. It
    // also goes into the withdrawal column with its sign dropped, while the deposit column stays
    // empty.
    t->SetAmount(-1234567.891);
    t->SetPayee(QStringLiteral("Shop"));
    // Both payees are set, and the Name column is expected to show the mapped one.
    t->SetMappedPayee(QStringLiteral("Mapped shop"));
    t->SetQuantity(2.5);
    auto *part = new TParsedTransaction(&account);
    part->SetSplitPart(true);
    part->SetSplitAmount(10);
    part->SetRawCategory(QStringLiteral("Food"));
    // The one split part fills slot one. The second slot then shows a zero amount and an empty
    // category, as indexes 24 and 25 check.
    t->Split().push_back(part);
    t->SetSplitParent(true);

    QStringList row;
    // Collects the text of every column in order, so row[i] lines up with header[i].
    for (int column = 0; column < V::ColumnCount; ++column)
        row << V::ColumnValue(*t, column);
    EXPECT_EQ(row[V::colRow], QStringLiteral("3"));
    EXPECT_EQ(row[V::colDate], QStringLiteral("2017-Jan-05"));
    EXPECT_EQ(row[V::colAmount], QStringLiteral("-1,234,567.89"));
    EXPECT_EQ(row[V::colDeposit], QString());
    EXPECT_EQ(row[V::colWithdrawal], QStringLiteral("1,234,567.89"));
    EXPECT_EQ(row[V::colName], QStringLiteral("Mapped shop"));
    EXPECT_EQ(row[V::colQuantity], QStringLiteral("2.500000"));
    EXPECT_EQ(row[V::colAccountName], QStringLiteral("Checking"));
    EXPECT_EQ(row[V::colAccountType], QStringLiteral("Bank"));
    EXPECT_EQ(row[22], QStringLiteral("10.00"));
    EXPECT_EQ(row[23], QStringLiteral("Food"));
    EXPECT_EQ(row[24], QStringLiteral("0.00"));
    EXPECT_EQ(row[25], QString());
    // Indexes outside the table, 34 and -1, give an empty string rather than failing.
    EXPECT_EQ(V::ColumnValue(*t, 34), QString());
    EXPECT_EQ(V::ColumnValue(*t, -1), QString());
    // Every number keeps its value beside its text: sorting compares the values.
    for (const int column : { int(V::colRow), int(V::colDate), int(V::colAmount), 22 })
        EXPECT_TRUE(V::CellValue(*t, column).IsNumber()) << column;
    // The cell value is the split amount itself, not its formatted text.
    EXPECT_EQ(V::CellValue(*t, 22).Number, 10);
    EXPECT_FALSE(V::CellValue(*t, 23).IsNumber());
}

TEST(TransactionView, FormatsFollowRegionalSettings)
{
    // German settings swap the separators, so a dot groups thousands and a comma marks decimals.
    // Month names also follow the locale.
    TScopedFormatSettings german(TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany), "UTF-8"));
    EXPECT_EQ(V::FormatAmount(-1234.5), QStringLiteral("-1.234,50"));
    // 999.999 rounds up into a new thousands group, which shows that grouping is applied after
    // rounding.
    EXPECT_EQ(V::FormatAmount(999.999), QStringLiteral("1.000,00"));
    // Shares keep six decimals, and the seventh is rounded away.
    EXPECT_EQ(V::FormatShares(0.1234564), QStringLiteral("0,123456"));
    EXPECT_EQ(V::FormatDate(DayNumberFromDate(QDate(2026, 3, 9))), QStringLiteral("2026-März-09"));
    // A day number far outside any representable date gives an empty string.
    EXPECT_EQ(V::FormatDate(1e12), QString());
}

} // namespace
