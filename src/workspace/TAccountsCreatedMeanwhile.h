#pragma once

#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"

#include <list>

// Frees, when it ends, every account created during its life, so that reading a written file
// back leaves no account behind. A reader leaves an account whenever it kept transactions,
// such as split parts of a record whose parts all turned out empty, or every transaction of an
// OFX statement.
class TAccountsCreatedMeanwhile
{
public:
    TAccountsCreatedMeanwhile()
        : FCountBefore(AccountRegistry().Accounts().size())
    {
    }
    ~TAccountsCreatedMeanwhile()
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FCountBefore)
            delete accounts.back();
    }
    TAccountsCreatedMeanwhile(const TAccountsCreatedMeanwhile &) = delete;
    TAccountsCreatedMeanwhile &operator=(const TAccountsCreatedMeanwhile &) = delete;

private:
    std::size_t FCountBefore;
};
