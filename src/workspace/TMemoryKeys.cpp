/*
 * Builds the conversion memory's keys for a workspace's transactions in reading order. Each
 * statement pointer is mapped once to an account identity, so that statements of the same bank
 * account share one position in FAccounts. Transactions with a bank ID are keyed in that pass. The
 * rest get stable IDs made from each statement's ID-less transactions in order. Written later
 * regroups a subset of the transactions by those account positions, finding each one's precomputed
 * key through its Row().
 */
#include "workspace/TMemoryKeys.h"

#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TTransactionId.h"
#include "workspace/TRepeatedReferences.h"

#include <QHash>

namespace {

// A QIF statement without an account block has neither name nor number: its type names it.
QString labelOf(const TParsedTransaction &transaction)
{
    const QString text = TRepeatedReferences::AccountText(transaction);
    return text.isEmpty() ? transaction.AccountRawType() : text;
}

// The transactions of each statement account that have no bank ID, in reading order.
QHash<const TParsedAccount *, std::vector<size_t>> withoutBankId(const std::vector<TParsedTransaction *> &transactions)
{
    QHash<const TParsedAccount *, std::vector<size_t>> positions;
    for (size_t position = 0; position < transactions.size(); ++position) {
        // Grouping is by statement pointer; transactions without an account form one group of
        // their own.
        if (transactions[position]->Id().isEmpty())
            positions[transactions[position]->Account()].push_back(position);
    }
    return positions;
}

} // namespace

TMemoryKeys::TMemoryKeys(const std::vector<TParsedTransaction *> &transactions)
{
    FKeys.resize(transactions.size());
    FAccountOf.resize(transactions.size());
    // Two statements of one bank account are one account to the memory.
    QHash<const TParsedAccount *, size_t> ofStatement;
    QHash<QString, size_t> ofIdentity;
    for (size_t position = 0; position < transactions.size(); ++position) {
        const TParsedAccount *account = transactions[position]->Account();
        // Only a statement's first transaction computes its identity; the others reuse the cached
        // position.
        auto statement = ofStatement.constFind(account);
        if (statement == ofStatement.cend()) {
            // All transactions without an account share one identity.
            const QString identity = account ? StableAccountKey(*account) : QString();
            auto known = ofIdentity.constFind(identity);
            if (known == ofIdentity.cend()) {
                // The new identity is numbered by FAccounts' size before the push, which is the
                // position it lands at.
                known = ofIdentity.insert(identity, FAccounts.size());
                FAccounts.push_back(identity);
            }
            statement = ofStatement.insert(account, *known);
        }
        FAccountOf[position] = *statement;
        // Bank IDs and made IDs are told apart, so that no bank's ID can pass for a made one.
        const TParsedTransaction &transaction = *transactions[position];
        if (!transaction.Id().isEmpty())
            FKeys[position] = TConversionMemory::KeyOf(transaction.Date(), u"b", transaction.Id().Chars().Text());
    }
    const auto unnamed = withoutBankId(transactions);
    // Stable IDs are made per statement, not per bank account, so each of two overlapping
    // statements numbers its own transactions.
    for (auto group = unnamed.cbegin(); group != unnamed.cend(); ++group) {
        std::vector<const TParsedTransaction *> statementOrder;
        statementOrder.reserve(group->size());
        for (const size_t position : *group)
            statementOrder.push_back(transactions[position]);
        // A group exists only after a push, so front() is present. All its positions share one
        // statement, so the first one's identity stands for the group.
        const std::vector<TStableId> ids = StableIds(FAccounts[FAccountOf[group->front()]], statementOrder);
        for (size_t i = 0; i < ids.size(); ++i)
            FKeys[(*group)[i]]
                = TConversionMemory::KeyOf(statementOrder[i]->Date(), u"s", TTransactionId::TChars(ids[i]).Text());
    }
}

std::vector<TConversionMemory::TWrittenAccount> TMemoryKeys::Written(
    const std::vector<TParsedTransaction *> &written) const
{
    std::vector<TConversionMemory::TWrittenAccount> accounts;
    // size_t(-1) marks an account that has no result entry yet. Entries follow the order in which
    // the written transactions first meet each account.
    std::vector<size_t> entryOf(FAccounts.size(), size_t(-1));
    for (const TParsedTransaction *transaction : written) {
        const qsizetype position = transaction->Row() - 1;
        // Row() counts from 1, so Row() 0 gives -1. A row outside the transactions this object was
        // built from is skipped.
        if (position < 0 || size_t(position) >= FKeys.size())
            continue;
        size_t &entry = entryOf[FAccountOf[size_t(position)]];
        if (entry == size_t(-1)) {
            entry = accounts.size();
            // The entry's label comes from the first written transaction of that account.
            accounts.push_back({ { FAccounts[FAccountOf[size_t(position)]], labelOf(*transaction) }, {} });
        }
        accounts[entry].Keys.push_back(FKeys[size_t(position)]);
    }
    return accounts;
}
