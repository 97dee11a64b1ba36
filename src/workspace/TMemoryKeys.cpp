#include "workspace/TMemoryKeys.h"

#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/TRepeatedReferences.h"

#include <QHash>

namespace {

QString identityOf(const TParsedAccount *account) { return account ? StableAccountKey(*account) : QString(); }

// The transactions of each statement account that have no bank ID, in reading order.
QHash<const TParsedAccount *, std::vector<qsizetype>> withoutBankId(
    const std::vector<TParsedTransaction *> &transactions)
{
    QHash<const TParsedAccount *, std::vector<qsizetype>> positions;
    for (qsizetype position = 0; position < qsizetype(transactions.size()); ++position) {
        const TParsedTransaction &transaction = *transactions[size_t(position)];
        if (transaction.Reference().isEmpty())
            positions[transaction.Account()].push_back(position);
    }
    return positions;
}

// A QIF statement without an account block has neither name nor number: its type names it.
QString labelOf(const TParsedTransaction &transaction)
{
    const QString text = TRepeatedReferences::AccountText(transaction);
    return text.isEmpty() ? transaction.AccountRawType() : text;
}

} // namespace

TMemoryKeys::TMemoryKeys(const std::vector<TParsedTransaction *> &transactions)
{
    FKeys.resize(transactions.size());
    QHash<const TParsedAccount *, QString> identities;
    const auto identity = [&identities](const TParsedAccount *account) -> const QString & {
        auto found = identities.find(account);
        if (found == identities.end())
            found = identities.insert(account, identityOf(account));
        return *found;
    };
    // Bank IDs and made IDs are told apart, so that no bank's ID can pass for a made one.
    for (size_t position = 0; position < transactions.size(); ++position) {
        const TParsedTransaction &transaction = *transactions[position];
        if (!transaction.Reference().isEmpty())
            FKeys[position] = TConversionMemory::KeyOf(
                identity(transaction.Account()), QStringLiteral("b:") + transaction.Reference());
    }
    const auto unnamed = withoutBankId(transactions);
    for (auto group = unnamed.cbegin(); group != unnamed.cend(); ++group) {
        std::vector<const TParsedTransaction *> statementOrder;
        statementOrder.reserve(group->size());
        for (const qsizetype position : *group)
            statementOrder.push_back(transactions[size_t(position)]);
        const QString &account = identity(group.key());
        const std::vector<QString> ids = StableTransactionIds(account, statementOrder);
        for (size_t i = 0; i < ids.size(); ++i)
            FKeys[size_t((*group)[i])] = TConversionMemory::KeyOf(account, QStringLiteral("s:") + ids[i]);
    }
}

std::vector<TConversionMemory::TWrittenAccount> TMemoryKeys::Written(
    const std::vector<TParsedTransaction *> &written) const
{
    std::vector<TConversionMemory::TWrittenAccount> accounts;
    QHash<const TParsedAccount *, size_t> ofStatement;
    QHash<QString, size_t> ofIdentity;
    for (const TParsedTransaction *transaction : written) {
        const qsizetype position = transaction->Row() - 1;
        if (position < 0 || size_t(position) >= FKeys.size())
            continue;
        auto statement = ofStatement.constFind(transaction->Account());
        if (statement == ofStatement.cend()) {
            // Two statements of one bank account are one account to the memory.
            const QString identity = identityOf(transaction->Account());
            auto known = ofIdentity.constFind(identity);
            if (known == ofIdentity.cend()) {
                known = ofIdentity.insert(identity, accounts.size());
                accounts.push_back({ { identity, labelOf(*transaction) }, {} });
            }
            statement = ofStatement.insert(transaction->Account(), *known);
        }
        accounts[*statement].Keys.push_back(FKeys[size_t(position)]);
    }
    return accounts;
}
