#pragma once

#include "readers/TOFXSecurityListReader.h"
#include "readers/TOFXTagTable.h"
#include "readers/TOFXTransactionTexts.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class TParsedAccount;

// Builds accounts and transactions from the tag/value pairs of one OFX text: security lists,
// statement boundaries, card sub-accounts and the transactions inside statements.
//
// The accounts it creates register themselves in AccountRegistry(), which owns them; the
// reader only frees those that end up without transactions.
class TOFXStatementReader
{
public:
    TOFXStatementReader() = default;
    TOFXStatementReader(const TOFXStatementReader &) = delete;
    TOFXStatementReader &operator=(const TOFXStatementReader &) = delete;

    void Handle(const TOFXTagInfo &tag, QStringView value);
    // Frees the accounts left without transactions; call once the text is used up.
    void Finish();

    int KeptCount() const { return FKeptCount; }
    // In creation order.
    const std::vector<TParsedAccount *> &Accounts() const { return FAccounts; }

private:
    // Returns true when the pair has to be handled once more.
    bool handleStatementBoundary(const TOFXTagInfo &tag);
    bool handleInsideStatement(const TOFXTagInfo &tag, QStringView value);
    void openStatement(std::uint8_t accountType, const QString &rawType);
    void closeStatement();
    void dropEmptyCurrentAccount();
    void switchSubAccount(QStringView subAccountId);
    void setAccountType(QStringView accountType);
    void emitTransaction();
    TParsedAccount *addAccount();
    // The statement's closing (LEDGERBAL) and available (AVAILBAL) balances.
    void handleBalance(const TOFXTagInfo &tag, QStringView value);
    void keepBalance();

    TOFXSecurityListReader FSecurityList;
    TOFXTransactionTexts FTexts;
    std::vector<TParsedAccount *> FAccounts;
    TParsedAccount *FCurrentAccount = nullptr;
    // The account the open statement began with: card sub-accounts do not take its balances.
    TParsedAccount *FStatementAccount = nullptr;
    enum class TBalance : std::uint8_t
    {
        None,
        Closing,
        Available
    };
    TBalance FBalance = TBalance::None;
    QString FBalanceAmount;
    QString FBalanceAsOf;
    bool FStatementOpen = false;
    bool FTransactionOpen = false;
    bool FCardTransfer = false;
    int FKeptCount = 0;
};
