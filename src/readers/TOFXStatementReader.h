#pragma once

#include "model/Callbacks.h"
#include "readers/TOFXSecurityListReader.h"
#include "readers/TOFXTagTable.h"
#include "readers/TOFXTransactionTexts.h"

#include <QSet>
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
    // Each transaction goes to `handOver` as soon as it is read, in its account as it stands
    // then; the callee may free it at once, so that a large text never exists as transactions
    // all at once.
    explicit TOFXStatementReader(TImportItemCallback handOver)
        : FHandOver(std::move(handOver))
    {
    }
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
    // Account details stated before the transactions: the bank's number and the currency.
    void keepAccountDetail(TOFXTag tag, QStringView value);
    // The closing balances: a <LEDGERBAL> or <AVAILBAL> block and its <BALAMT> and <DTASOF>.
    void handleBalance(TOFXTag tag, QStringView value);
    void emitTransaction();
    TParsedAccount *addAccount();
    // Whether the account got a transaction, kept or handed over.
    bool hasTransactions(const TParsedAccount &account) const;

    TImportItemCallback FHandOver;
    // The accounts whose transactions were handed over.
    QSet<const TParsedAccount *> FHandedOverFrom;
    TOFXSecurityListReader FSecurityList;
    TOFXTransactionTexts FTexts;
    std::vector<TParsedAccount *> FAccounts;
    TParsedAccount *FCurrentAccount = nullptr;
    // The account the open statement was opened for, which its balances describe; card
    // sub-accounts may have taken the place of the current account meanwhile.
    TParsedAccount *FStatementAccount = nullptr;
    enum class TBalanceBlock : std::uint8_t
    {
        None,
        Ledger,
        Available
    };
    TBalanceBlock FBalanceBlock = TBalanceBlock::None;
    QString FBalanceAmount;
    QString FBalanceDate;
    bool FStatementOpen = false;
    bool FTransactionOpen = false;
    bool FCardTransfer = false;
    int FKeptCount = 0;
};
