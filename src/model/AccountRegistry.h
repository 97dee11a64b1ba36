#pragma once

#include <list>

class TParsedAccount;

// Every account in existence, in creation order. Owner of last resort: the accounts still
// registered when the program ends are freed then, last first.
class TAccountRegistry
{
public:
    TAccountRegistry() = default;
    ~TAccountRegistry();
    TAccountRegistry(const TAccountRegistry &) = delete;
    TAccountRegistry &operator=(const TAccountRegistry &) = delete;

    const std::list<TParsedAccount *> &Accounts() const { return FAccounts; }

private:
    friend class TParsedAccount;
    std::list<TParsedAccount *>::iterator Register(TParsedAccount *account);
    void Unregister(std::list<TParsedAccount *>::iterator position);

    std::list<TParsedAccount *> FAccounts;
};

TAccountRegistry &AccountRegistry();
