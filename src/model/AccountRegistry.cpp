/*
 * Keeps a process-wide list of live accounts, which each account joins and leaves through its
 * stored list position.
 */
#include "model/AccountRegistry.h"

#include "model/TParsedAccount.h"

TAccountRegistry::~TAccountRegistry()
{
    // Each account unregisters itself as it is deleted.
    while (!FAccounts.empty())
        delete FAccounts.back();
}

std::list<TParsedAccount *>::iterator TAccountRegistry::Register(TParsedAccount *account)
{
    // A std::list position stays valid while other entries come and go, so the account can hold it
    // until Unregister.
    return FAccounts.insert(FAccounts.end(), account);
}

void TAccountRegistry::Unregister(std::list<TParsedAccount *>::iterator position) { FAccounts.erase(position); }

TAccountRegistry &AccountRegistry()
{
    static TAccountRegistry registry;
    return registry;
}
