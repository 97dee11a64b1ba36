/*
 * Tests how parsed accounts derive their type from text, how they list their own transactions
 * while passing over split parts, how they stay in a process-wide account registry for as long as
 * they live, and how the security registry adds, updates and finds securities by identifier or by
 * name. Both registries are shared by every test in the process. The tests therefore read
 * Accounts().size() or Count() before and after a call, rather than expecting fixed totals.
 */
#include "model/AccountRegistry.h"
#include "model/SecurityRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One row of the type table: the text handed to GetAccountType and the integer it must return.
struct AccountTypeCase
{
    // A UTF-16 literal, turned into a QString with fromUtf16 in the test body; the empty literal
    // is one of the cases.
    const char16_t *Text;
    int Expected;
};

// Empty fixture that only binds the parameter type, so each TEST_P body can read its
// AccountTypeCase through GetParam().
class AccountTypeFromText : public ::testing::TestWithParam<AccountTypeCase>
{
};

TEST_P(AccountTypeFromText, FirstRuleWins)
{
    EXPECT_EQ(TParsedAccount::GetAccountType(QString::fromUtf16(GetParam().Text)), GetParam().Expected);
}

// Texts that could fit more than one rule pin down which rule is tried first. "CHECKING/SAVINGS"
// must give 1, not the 8 that "Savings" gives. "CASH VISA" gives 3, although "MasterCard" gives 2.
// The empty text falls through to 0, the same value "MONEYMRKT" gets.
INSTANTIATE_TEST_SUITE_P(Table, AccountTypeFromText,
    ::testing::Values(AccountTypeCase { u"Credit Card", 2 }, AccountTypeCase { u"MONEYMRKT", 0 },
        AccountTypeCase { u"Savings", 8 }, AccountTypeCase { u"CHECKING/SAVINGS", 1 },
        AccountTypeCase { u"CASH VISA", 3 }, AccountTypeCase { u"DEBIT CARD", 1 }, AccountTypeCase { u"creditline", 7 },
        AccountTypeCase { u"Invst", 4 }, AccountTypeCase { u"MasterCard", 2 }, AccountTypeCase { u"Chequing", 1 },
        AccountTypeCase { u"", 0 }));

// Split parts may stand anywhere in the list, first and last included; nothing else may be
// missing, repeated, out of order or from another account.
TEST(ParsedAccount, ListsInOrderPassesOverSplitPartsOnly)
{
    // `other` exists only to supply a transaction that belongs to a different account.
    TParsedAccount account;
    TParsedAccount other;
    // Creates a transaction attached to the given account and sets its split-part flag. It returns
    // the transaction as const so the test can only compare pointers. Nothing in this test deletes
    // these transactions.
    const auto add = [](TParsedAccount &to, bool splitPart) {
        auto *transaction = new TParsedTransaction(&to);
        transaction->SetSplitPart(splitPart);
        return static_cast<const TParsedTransaction *>(transaction);
    };
    // The account's list reads split, first, split, split, second, third, split, so split parts
    // open and close it and also sit between the non-split entries.
    add(account, true);
    const TParsedTransaction *first = add(account, false);
    add(account, true);
    add(account, true);
    const TParsedTransaction *second = add(account, false);
    const TParsedTransaction *third = add(account, false);
    add(account, true);
    const TParsedTransaction *elsewhere = add(other, false);

    using TList = std::vector<const TParsedTransaction *>;
    // Only the three non-split transactions, in the order they were added, form the accepted list.
    EXPECT_TRUE(account.ListsInOrder(TList { first, second, third }));
    // Each wrong list breaks exactly one rule: empty, missing the tail, missing the head, missing
    // the middle, swapped, repeated inside, repeated at the end, or carrying a foreign transaction
    // after or before the real ones. The streamed size tells which case failed.
    for (const TList &wrong : { TList {}, TList { first, second }, TList { second, third }, TList { first, third },
             TList { first, third, second }, TList { first, second, second, third },
             TList { first, second, third, third }, TList { first, second, third, elsewhere },
             TList { elsewhere, first, second, third } })
        EXPECT_FALSE(account.ListsInOrder(wrong)) << wrong.size();

    // An account holding only a split part accepts the empty list, and so does one holding
    // nothing. The empty list is refused above only because that account has non-split
    // transactions.
    TParsedAccount onlySplitParts;
    add(onlySplitParts, true);
    EXPECT_TRUE(onlySplitParts.ListsInOrder({}));
    EXPECT_TRUE(TParsedAccount().ListsInOrder({}));
}

TEST(AccountRegistry, AccountsRegisterForTheirLifetime)
{
    // The count is read first, so accounts registered by other tests do not affect the outcome.
    const size_t before = AccountRegistry().Accounts().size();
    {
        TParsedAccount account;
        // A new account is appended, so while it is alive it is the registry's last entry.
        EXPECT_EQ(AccountRegistry().Accounts().back(), &account);
        // An account that still has a transaction attached when it leaves scope is part of what
        // this test covers.
        new TParsedTransaction(&account); // owned by the account
    }
    // Once the account's scope ends, the count is back to its earlier value, so destruction takes
    // the account out of the registry.
    EXPECT_EQ(AccountRegistry().Accounts().size(), before);
}

TEST(AccountRegistry, AnAccountLeftRegisteredIsFreedAtExit)
{
    // LeakSanitizer reports this account and its transaction if the registry does not free them.
    auto *account = new TParsedAccount;
    new TParsedTransaction(account);
    // No delete follows. On its own, the test passes just by finding the pointer in the registry.
    // Only the leak check at exit shows whether the registry frees what was left in it.
    EXPECT_NE(std::find(AccountRegistry().Accounts().begin(), AccountRegistry().Accounts().end(), account),
        AccountRegistry().Accounts().end());
}

// Registering the same identifier again, with the kind in another letter case, replaces the entry
// rather than adding one. The count stays the same, and the name and the now-empty ticker are the
// new ones. TypeID, however, keeps the first call's "cusip". Find takes the kind, a colon and the
// identifier, and here the kind's letter case does not matter.
TEST(SecurityRegistry, OfxSecurityRegisteredTwiceIsUpdated)
{
    AddSecurityById(
        QStringLiteral("111222333"), QStringLiteral("cusip"), QStringLiteral("Old name"), QStringLiteral("OLD"));
    const int count = SecurityRegistry()->Count();
    AddSecurityById(QStringLiteral("111222333"), QStringLiteral("CUSIP"), QStringLiteral("New name"), QString());
    EXPECT_EQ(SecurityRegistry()->Count(), count);
    const TSecurity *security = SecurityRegistry()->Find(QStringLiteral("Cusip:111222333"));
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(security->Name, QStringLiteral("New name"));
    EXPECT_EQ(security->Ticker, QString());
    EXPECT_EQ(security->TypeID, QStringLiteral("cusip"));
}

TEST(SecurityRegistry, PopulateById)
{
    // With an empty kind, X1 is filed where the kind "INTERNAL" finds it, in either letter case.
    // PopulateSecurityById then copies the name and ticker into the transaction.
    AddSecurityById(QStringLiteral("X1"), QString(), QStringLiteral("Internal fund"), QStringLiteral("IFND"));
    TParsedTransaction t;
    t.SetSecurityID(QStringLiteral("X1"));
    t.PopulateSecurityById();
    // An empty identifier kind is not read as "INTERNAL".
    EXPECT_EQ(t.SecurityName(), QString());
    t.SetSecurityType(QStringLiteral("internal"));
    t.PopulateSecurityById();
    EXPECT_EQ(t.SecurityName(), QStringLiteral("Internal fund"));
    EXPECT_EQ(t.Ticker(), QStringLiteral("IFND"));

    TParsedAccount account;
    auto *held = new TParsedTransaction(&account);
    held->SetSecurityType(QStringLiteral("INTERNAL"));
    held->SetSecurityID(QStringLiteral("X1"));
    // PopulateSecurities on the account does the same lookup for the transactions it holds, here
    // the one created as belonging to it.
    account.PopulateSecurities();
    EXPECT_EQ(held->SecurityName(), QStringLiteral("Internal fund"));
}

TEST(SecurityRegistry, QifSecurityByName)
{
    // The lookup key ignores letter case and outer spaces, so " Big Fund " is found as "BIG FUND",
    // while Name keeps the spaces as given.
    AddSecurityByName(QStringLiteral(" Big Fund "), QStringLiteral("BIGF"), QStringLiteral("Mutual Fund"));
    const int count = SecurityRegistry()->Count();
    const TSecurity *security = SecurityRegistry()->Find(QStringLiteral("BIG FUND"));
    ASSERT_NE(security, nullptr);
    // By-name registration gives the new entry the registry's count after the add as its ID. For
    // example, if 4 securities were registered before, the count becomes 5 and the ID is "5".
    EXPECT_EQ(security->ID, QString::number(count));
    EXPECT_EQ(security->Name, QStringLiteral(" Big Fund "));
    EXPECT_EQ(security->TypeID, QStringLiteral("Mutual Fund"));

    // Adding the same name again, in another case and without the spaces, updates the existing
    // object in place. The count stays the same and the empty ticker leaves "BIGF", but the empty
    // type replaces "Mutual Fund".
    AddSecurityByName(QStringLiteral("big fund"), QString(), QString());
    EXPECT_EQ(SecurityRegistry()->Count(), count);
    EXPECT_EQ(security->Ticker, QStringLiteral("BIGF"));
    EXPECT_EQ(security->TypeID, QString());

    TParsedTransaction t;
    t.SetSecurityName(QStringLiteral("Big fund"));
    // PopulateSecurityByName fills in the ID and the ticker from the name, again ignoring letter
    // case.
    t.PopulateSecurityByName();
    EXPECT_EQ(t.SecurityID(), security->ID);
    EXPECT_EQ(t.Ticker(), QStringLiteral("BIGF"));

    // A transaction with no name is not left alone: its ID "7" and type "Stock" are both cleared.
    TParsedTransaction unnamed;
    unnamed.SetSecurityID(QStringLiteral("7"));
    unnamed.SetSecurityType(QStringLiteral("Stock"));
    unnamed.PopulateSecurityByName();
    EXPECT_EQ(unnamed.SecurityID(), QString());
    EXPECT_EQ(unnamed.SecurityType(), QString());
}

} // namespace
