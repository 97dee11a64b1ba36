/*
 * Owns an account's transactions in a list where each transaction keeps its own iterator, so
 * adding, moving or removing one takes constant time. The account stays registered in
 * AccountRegistry for its whole lifetime. ListsInOrder checks a given sequence against that list
 * through the stored positions and passes over split parts. GetAccountType maps free text to an
 * account type by keyword.
 */
#include "model/TParsedAccount.h"

#include "helpers/AsciiText.h"
#include "model/AccountRegistry.h"
#include "model/SecurityRegistry.h"
#include "model/TParsedTransaction.h"

#include <initializer_list>

TParsedAccount::TParsedAccount()
    : FRegistryPosition(AccountRegistry().Register(this))
{
}

TParsedAccount::~TParsedAccount()
{
    // Each transaction leaves the list as it is deleted.
    while (!FTransactions.empty())
        delete FTransactions.back();
    AccountRegistry().Unregister(FRegistryPosition);
}

void TParsedAccount::AddTransaction(TParsedTransaction *transaction)
{
    // Adding a transaction that is already here does nothing and keeps its place.
    if (transaction->FAccount == this)
        return;
    if (transaction->FAccount)
        transaction->FAccount->RemoveTransaction(transaction);
    transaction->FAccountPosition = FTransactions.insert(FTransactions.end(), transaction);
    transaction->FAccount = this;
}

void TParsedAccount::RemoveTransaction(TParsedTransaction *transaction)
{
    if (transaction->FAccount != this)
        return;
    FTransactions.erase(transaction->FAccountPosition);
    transaction->FAccount = nullptr;
}

bool TParsedAccount::ListsInOrder(std::span<const TParsedTransaction *const> transactions) const
{
    using TPosition = std::list<TParsedTransaction *>::const_iterator;
    // True when every entry from `from` up to `to` is a split part. Reaching the end first means
    // `to` comes before `from`, which is out of order.
    const auto onlySplitPartsBetween = [this](TPosition from, TPosition to) {
        for (; from != to; ++from) {
            if (from == FTransactions.end() || !(*from)->SplitPart())
                return false;
        }
        return true;
    };
    // The list is not walked: each transaction is found where the one before it says it is
    // next, so that the waits for a million list entries overlap instead of following each
    // other. Transactions are asked for ahead of use, and then their list entries.
    constexpr std::size_t TransactionsAhead = 16;
    constexpr std::size_t EntriesAhead = 8;
    TPosition expected = FTransactions.begin();
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        if (i + TransactionsAhead < transactions.size())
            __builtin_prefetch(&transactions[i + TransactionsAhead]->FAccount);
        if (i + EntriesAhead < transactions.size()) {
            const TParsedTransaction *ahead = transactions[i + EntriesAhead];
            // Only a transaction of this account has a position in this list that is worth
            // prefetching.
            if (ahead->FAccount == this)
                __builtin_prefetch(&*ahead->FAccountPosition);
        }
        const TParsedTransaction &transaction = *transactions[i];
        // Take the list A, S (a split part), B. Input [A, B] passes: A is where expected, only S
        // lies between A and B, and nothing follows B. Input [B, A] fails because A lies before B.
        if (transaction.FAccount != this || !onlySplitPartsBetween(expected, transaction.FAccountPosition))
            return false;
        expected = std::next(transaction.FAccountPosition);
    }
    // Trailing split parts are allowed, but any other entry left here is a transaction missing
    // from the input.
    return onlySplitPartsBetween(expected, FTransactions.end());
}

void TParsedAccount::PopulateSecurities()
{
    if (!SecurityRegistry())
        return;
    for (TParsedTransaction *transaction : FTransactions)
        transaction->PopulateSecurityById();
}

std::uint8_t TParsedAccount::GetAccountType(const QString &text)
{
    struct TKeywordRule
    {
        std::initializer_list<QLatin1StringView> Keywords;
        std::uint8_t Type;
    };
    // The order decides mixed texts: "CHECKING/SAVINGS" is a bank account, "CASH VISA" cash.
    static const TKeywordRule rules[] = {
        { { QLatin1StringView("DEBIT"), QLatin1StringView("BANK"), QLatin1StringView("CREDITUNION") }, atBank },
        { { QLatin1StringView("CHECKING"), QLatin1StringView("CHEQUING") }, atBank },
        { { QLatin1StringView("CASH") }, atCash },
        { { QLatin1StringView("CREDITLINE") }, atCreditLine },
        { { QLatin1StringView("SAVING") }, atSavings },
        { { QLatin1StringView("INVESTMENT"), QLatin1StringView("INVST") }, atInvestment },
        { { QLatin1StringView("VISA"), QLatin1StringView("MASTER"), QLatin1StringView("AMERICAN EXPRESS"),
              QLatin1StringView("CREDITCARD"), QLatin1StringView("CREDIT CARD"), QLatin1StringView("CCARD") },
            atCreditCard },
    };
    const QString upper = AsciiUpperCase(text);
    // The first rule with any keyword contained in the text wins. No match, as with empty text,
    // gives atUnknown.
    for (const TKeywordRule &rule : rules) {
        for (const QLatin1StringView keyword : rule.Keywords) {
            if (upper.contains(keyword))
                return rule.Type;
        }
    }
    return atUnknown;
}
