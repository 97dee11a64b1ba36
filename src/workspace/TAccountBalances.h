#pragma once

#include "model/TParsedAccount.h"
#include "workspace/TRunningBalanceCheck.h"

#include <QString>

#include <optional>
#include <vector>

class TParsedTransaction;

// What the loaded statements say about their balances, per statement account: the closing and
// available balances an OFX statement states, and whether a statement's running balances
// agree with its transactions.
class TAccountBalances
{
public:
    struct TAccount
    {
        QString Account;
        std::optional<TParsedAccount::TBalance> Closing;
        std::optional<TParsedAccount::TBalance> Available;
        TRunningBalanceCheck::TResult Running;
    };

    // `transactions` in reading order; accounts in the order they first appear.
    explicit TAccountBalances(const std::vector<TParsedTransaction *> &transactions);

    const std::vector<TAccount> &Accounts() const { return FAccounts; }
    // The status bar's line: each closing balance, then how the running balances came out;
    // empty when the statements state no balance at all.
    QString StatusText() const;

    // "1,234.56" in the user's number format, with more places only when the amount has them.
    static QString AmountText(qint64 tenThousandths);
    static QString DateText(double dayNumber);

private:
    std::vector<TAccount> FAccounts;
};
