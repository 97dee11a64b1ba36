#pragma once

#include "model/TStatementBalance.h"

#include <QString>

#include <cstdint>
#include <list>
#include <optional>

class TParsedTransaction;

// One account found in a statement. It owns its transactions (split parts included) and
// registers itself in AccountRegistry() for its whole life.
class TParsedAccount
{
public:
    enum TAccountType : std::uint8_t {
        atUnknown = 0,
        atBank = 1,
        atCreditCard = 2,
        atCash = 3,
        atInvestment = 4,
        atOtherAsset = 5,
        atOtherLiability = 6,
        atCreditLine = 7,
        atSavings = 8,
    };

    TParsedAccount();
    virtual ~TParsedAccount();

    TParsedAccount(const TParsedAccount &) = delete;
    TParsedAccount &operator=(const TParsedAccount &) = delete;

    const QString &AccountName() const { return FAccountName; }
    const QString &SubAccountID() const { return FSubAccountID; }
    // The bank's number for the account (OFX ACCTID), when the statement gives one.
    const QString &AccountNumber() const { return FAccountNumber; }
    const QString &AccountRawType() const { return FAccountRawType; }
    std::uint8_t AccountType() const { return FAccountType; }
    void SetAccountName(QString value) { FAccountName = std::move(value); }
    void SetSubAccountID(QString value) { FSubAccountID = std::move(value); }
    void SetAccountNumber(QString value) { FAccountNumber = std::move(value); }
    void SetAccountRawType(QString value) { FAccountRawType = std::move(value); }
    void SetAccountType(std::uint8_t value) { FAccountType = value; }
    // The closing balance and the balance available, when the statement states them. A bank's
    // closing balance may include pending transactions the file leaves out: it is shown, never
    // checked against the transactions.
    const std::optional<TStatementBalance> &ClosingBalance() const { return FClosingBalance; }
    const std::optional<TStatementBalance> &AvailableBalance() const { return FAvailableBalance; }
    void SetClosingBalance(TStatementBalance value) { FClosingBalance = value; }
    void SetAvailableBalance(TStatementBalance value) { FAvailableBalance = value; }

    // In the order they were added, split parts included.
    const std::list<TParsedTransaction *> &Transactions() const { return FTransactions; }

    // Takes ownership. A transaction that belonged to another account leaves that one first:
    // two owners would free it twice.
    void AddTransaction(TParsedTransaction *transaction);
    void RemoveTransaction(TParsedTransaction *transaction);
    bool HasTransactions() const { return !FTransactions.empty(); }
    void PopulateSecurities();

    static std::uint8_t GetAccountType(const QString &text);

private:
    QString FAccountName;
    QString FSubAccountID;
    QString FAccountNumber;
    QString FAccountRawType;
    std::uint8_t FAccountType = atUnknown;
    std::optional<TStatementBalance> FClosingBalance;
    std::optional<TStatementBalance> FAvailableBalance;
    std::list<TParsedTransaction *> FTransactions;
    std::list<TParsedAccount *>::iterator FRegistryPosition;
};
