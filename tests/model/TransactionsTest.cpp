/*
 * Tests single parsed transactions: how a signed amount is split into in and out values, which
 * setters fill companion fields, and how a price is derived when none is given. It also covers how
 * a split parent reads its parts and how EnhanceMemo moves a merchant name from memo to payee. The
 * last tests cover how a transaction joins an account, moves to another one, and takes itself out
 * of its account's list when deleted, even for a million deletes in either order.
 */
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(Transaction, SetAmountSplitsSignIntoInAndOut)
{
    TParsedTransaction t;
    // isTouched is false until a setter runs, and SetAmount(0) is enough to set it even though the
    // value is zero.
    EXPECT_FALSE(t.isTouched());
    t.SetAmount(0);
    EXPECT_TRUE(t.isTouched());
    EXPECT_EQ(t.Amount(), 0);
    EXPECT_EQ(t.AmountIn(), 0);
    EXPECT_EQ(t.AmountOut(), 0);
    // AmountOut must not carry a sign bit for 0, nor for -0.0 in the next step, so a zero amount
    // never shows up as an outflow of -0.
    EXPECT_FALSE(std::signbit(t.AmountOut()));
    t.SetAmount(-0.0);
    EXPECT_FALSE(std::signbit(t.AmountOut()));
    // A negative amount goes to AmountOut as its size, 12.5, while Amount keeps the sign. A
    // positive 7 goes to AmountIn and leaves AmountOut at 0.
    t.SetAmount(-12.5);
    EXPECT_EQ(t.AmountOut(), 12.5);
    EXPECT_EQ(t.Amount(), -12.5);
    t.SetAmount(7);
    EXPECT_EQ(t.AmountIn(), 7);
    EXPECT_EQ(t.AmountOut(), 0);
}

TEST(Transaction, SettersKeepCompanionFields)
{
    TParsedTransaction t;
    // SetPayee also sets MappedPayee, but SetMappedPayee does not touch Payee.
    t.SetPayee(QStringLiteral("ACME"));
    EXPECT_EQ(t.MappedPayee(), QStringLiteral("ACME"));
    t.SetMappedPayee(QStringLiteral("Acme Corp"));
    EXPECT_EQ(t.Payee(), QStringLiteral("ACME"));
    EXPECT_FALSE(t.HasMemo());
    // HasMemo turns true even when the memo set is empty, so it records that the setter ran, not
    // that text exists.
    t.SetMemo(QString());
    EXPECT_TRUE(t.HasMemo());
    t.SetRawCategory(QStringLiteral("Food"));
    EXPECT_TRUE(t.HasCategory());
    EXPECT_EQ(t.RawCategory(), QStringLiteral("Food"));
}

// One derivation case: the four inputs given to the setters and the Price() expected afterwards.
struct PriceCase
{
    // A Price of zero asks for a derived price; a nonzero Price is returned as set.
    double Price, Quantity, Amount, Commission, Expected;
};

class DerivedPrice : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(DerivedPrice, FromAmountCommissionAndQuantity)
{
    const PriceCase &c = GetParam();
    TParsedTransaction t;
    // The setters run in this order and Price() is read only after all four, so the derivation
    // sees the final values.
    t.SetPrice(c.Price);
    t.SetQuantity(c.Quantity);
    t.SetAmount(c.Amount);
    t.SetCommission(c.Commission);
    EXPECT_DOUBLE_EQ(t.Price(), c.Expected);
}

// (0, 4, -100.50, 0.50) gives (100.50 - 0.50) / 4 = 25. (0, 2, -10, -2) gives (10 - 2) / 2 = 4, so
// the sizes are used, not the signs. A zero quantity or zero amount gives 0. 10 over quantity -3
// gives 3.3333, and 200 over 3 gives 66.6667, so the result is positive and rounded to four
// decimals.
INSTANTIATE_TEST_SUITE_P(Table, DerivedPrice,
    ::testing::Values(PriceCase { 0, 4, -100.50, 0.50, 25 }, PriceCase { 0, 0, -100.50, 0, 0 },
        PriceCase { 0, 3, 0, 0, 0 }, PriceCase { 12.3, 4, -100, 0, 12.3 }, PriceCase { 0, -3, 10, 0, 3.3333 },
        PriceCase { 0, 3, -200, 0, 66.6667 }, PriceCase { 0, 2, -10, -2, 4 }));

TEST(Transaction, SplitReads)
{
    TParsedAccount account;
    // A parent of -30 with parts -10 and -20. Parent and parts are all attached to the account,
    // and the parts are also pushed into the parent's Split() list.
    auto *parent = new TParsedTransaction(&account);
    parent->SetAmount(-30);
    parent->SetSplitParent(true);
    for (double part : { -10.0, -20.0 }) {
        auto *splitPart = new TParsedTransaction(&account);
        splitPart->SetSplitPart(true);
        splitPart->SetSplitAmount(part);
        // The category comes from the negated part amount, so -10 gives "Cat10".
        splitPart->SetRawCategory(QStringLiteral("Cat%1").arg(-part));
        parent->Split().push_back(splitPart);
    }
    // A split parent's own SplitAmount reads 0, while the plain transaction below reads its
    // amount, 5.
    EXPECT_EQ(parent->SplitAmount(), 0);
    EXPECT_EQ(parent->GetSplitAmounts(1), -20);
    // Indexes outside Split(), here 6 and -1, give 0 or an empty text instead of failing.
    EXPECT_EQ(parent->GetSplitAmounts(6), 0);
    EXPECT_EQ(parent->GetSplitCategory(0), QStringLiteral("Cat10"));
    EXPECT_EQ(parent->GetSplitCategory(-1), QString());
    // The account counts the parent and both parts, so 3, even though the parts are also held in
    // the parent's list.
    EXPECT_EQ(account.Transactions().size(), 3u);

    TParsedTransaction plain;
    plain.SetAmount(5);
    EXPECT_EQ(plain.SplitAmount(), 5);
}

struct EnhanceCase
{
    // Payee and memo as set, then the payee and memo expected after EnhanceMemo.
    const char16_t *Payee, *Memo, *ExpectedPayee, *ExpectedMemo;
};

class EnhanceMemo : public ::testing::TestWithParam<EnhanceCase>
{
};

TEST_P(EnhanceMemo, MovesMerchantIntoPayee)
{
    const EnhanceCase &c = GetParam();
    TParsedTransaction t;
    t.SetPayee(QString::fromUtf16(c.Payee));
    t.SetMemo(QString::fromUtf16(c.Memo));
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), QString::fromUtf16(c.ExpectedPayee));
    EXPECT_EQ(t.Memo(), QString::fromUtf16(c.ExpectedMemo));
    // The grid recomputes the mapped payee itself.
    EXPECT_EQ(t.MappedPayee(), QString::fromUtf16(c.Payee));
}

// With the generic payee "POS PURCHASE", the memo becomes the payee, and an empty memo empties it.
// When the payee has more text ("POS PURCHASE 4411"), the memo becomes the merchant followed by
// the old payee, and an empty memo leaves the payee as it was. A specific payee such as "GROCER"
// stays and is put in front of a "DEBIT PURCHASE" memo. Runs of spaces in either field shrink to
// one.
INSTANTIATE_TEST_SUITE_P(Table, EnhanceMemo,
    ::testing::Values(EnhanceCase { u"POS PURCHASE", u"COFFEE SHOP 12", u"COFFEE SHOP 12", u"COFFEE SHOP 12" },
        EnhanceCase { u"POS PURCHASE", u"", u"", u"" },
        EnhanceCase { u"POS PURCHASE 4411", u"COFFEE SHOP", u"COFFEE SHOP", u"COFFEE SHOP POS PURCHASE 4411" },
        EnhanceCase { u"POS PURCHASE 4411", u"", u"POS PURCHASE 4411", u"" },
        EnhanceCase { u"GROCER", u"DEBIT PURCHASE 0102", u"GROCER", u"GROCER DEBIT PURCHASE 0102" },
        EnhanceCase { u"Tom  and   Jerry", u"a    b", u"Tom and Jerry", u"a b" }));

TEST(Transaction, FreedOnItsOwnLeavesItsAccount)
{
    TParsedAccount account;
    auto *first = new TParsedTransaction(&account);
    auto *second = new TParsedTransaction(&account);
    // Adding a transaction the account already holds adds no second entry: the count stays 2.
    account.AddTransaction(first);
    EXPECT_EQ(account.Transactions().size(), 2u);
    // Deleting a transaction takes it out of the account's list and leaves the other one attached.
    // AccountName is empty because the account was never named.
    delete first;
    ASSERT_EQ(account.Transactions().size(), 1u);
    EXPECT_EQ(account.Transactions().front(), second);
    EXPECT_EQ(second->Account(), &account);
    EXPECT_EQ(second->AccountName(), QString());
}

TEST(Transaction, MovingToAnotherAccountLeavesTheFirst)
{
    TParsedAccount first;
    TParsedAccount second;
    second.SetAccountName(QStringLiteral("Savings"));
    auto *t = new TParsedTransaction(&first);
    // AddTransaction on the second account takes the transaction away from the first, and
    // AccountName then reads from its new account.
    second.AddTransaction(t);
    EXPECT_FALSE(first.HasTransactions());
    EXPECT_EQ(t->AccountName(), QStringLiteral("Savings"));
}

TEST(Transaction, FreeingAMillionOneByOneInEitherOrder)
{
    constexpr int count = 1000000;
    // Both passes delete all of the account's transactions one at a time: first in creation order,
    // then in reverse. Each pass must leave the account empty.
    for (const bool lastFirst : { false, true }) {
        TParsedAccount account;
        std::vector<TParsedTransaction *> transactions;
        transactions.reserve(count);
        for (int i = 0; i < count; ++i)
            transactions.push_back(new TParsedTransaction(&account));
        if (lastFirst)
            std::reverse(transactions.begin(), transactions.end());
        for (TParsedTransaction *t : transactions)
            delete t;
        EXPECT_FALSE(account.HasTransactions());
    }
}

} // namespace
