#pragma once

#include <QString>

#include <cstdint>
#include <list>
#include <optional>
#include <span>

class TParsedTransaction;

// One account found in a statement. It owns its transactions (split parts included) and
// registers itself in AccountRegistry() for its whole life.
class TParsedAccount
{
public:
    enum TAccountType : std::uint8_t
    {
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

    // A balance the statement states, as of its date (a day number).
    struct TBalance
    {
        double Amount = 0;
        double AsOf = 0;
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
    // The bank's routing number (OFX BANKID) and the statement's currency (OFX CURDEF), when given.
    const QString &BankID() const { return FBankID; }
    const QString &Currency() const { return FCurrency; }
    // The closing balances the statement states; nothing when it states none.
    const std::optional<TBalance> &LedgerBalance() const { return FLedgerBalance; }
    const std::optional<TBalance> &AvailableBalance() const { return FAvailableBalance; }
    void SetAccountName(QString value) { FAccountName = std::move(value); }
    void SetSubAccountID(QString value) { FSubAccountID = std::move(value); }
    void SetAccountNumber(QString value) { FAccountNumber = std::move(value); }
    void SetAccountRawType(QString value) { FAccountRawType = std::move(value); }
    void SetAccountType(std::uint8_t value) { FAccountType = value; }
    void SetBankID(QString value) { FBankID = std::move(value); }
    void SetCurrency(QString value) { FCurrency = std::move(value); }
    void SetLedgerBalance(std::optional<TBalance> value) { FLedgerBalance = value; }
    void SetAvailableBalance(std::optional<TBalance> value) { FAvailableBalance = value; }

    // In the order they were added, split parts included.
    const std::list<TParsedTransaction *> &Transactions() const { return FTransactions; }
    // Whether `transactions` are all of this account's transactions but its split parts, in
    // the order listed.
    bool ListsInOrder(std::span<const TParsedTransaction *const> transactions) const;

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
    QString FBankID;
    QString FCurrency;
    std::optional<TBalance> FLedgerBalance;
    std::optional<TBalance> FAvailableBalance;
    std::list<TParsedTransaction *> FTransactions;
    std::list<TParsedAccount *>::iterator FRegistryPosition;
};
