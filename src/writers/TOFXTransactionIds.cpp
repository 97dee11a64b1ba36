#include "writers/TOFXTransactionIds.h"

#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// Occurrences are numbered in the statement's order, which the grid's sorting and ticks do not
// change: the account's own list, without split parts.
std::vector<const TParsedTransaction *> statementOrder(
    const TParsedAccount *account, std::span<const TParsedTransaction *const> written)
{
    std::vector<const TParsedTransaction *> order;
    QSet<const TParsedTransaction *> listed;
    if (account) {
        order.reserve(account->Transactions().size());
        for (const TParsedTransaction *transaction : account->Transactions()) {
            if (!transaction->SplitPart()) {
                order.push_back(transaction);
                listed.insert(transaction);
            }
        }
    }
    // Whatever the account does not list comes after, in the order given.
    for (const TParsedTransaction *transaction : written) {
        if (!listed.contains(transaction))
            order.push_back(transaction);
    }
    return order;
}

} // namespace

TOFXTransactionIds::TOFXTransactionIds(
    const TParsedAccount *account, std::span<const TParsedTransaction *const> written)
{
    QHash<QString, int> uses;
    uses.reserve(qsizetype(written.size()));
    for (const TParsedTransaction *transaction : written)
        ++uses[transaction->Reference()];
    const auto hasOwnId = [&uses](const TParsedTransaction *transaction) {
        return !transaction->Reference().isEmpty() && uses.value(transaction->Reference()) == 1;
    };
    if (std::all_of(written.begin(), written.end(), hasOwnId))
        return;

    const std::vector<const TParsedTransaction *> order = statementOrder(account, written);
    const std::vector<QString> ids = StableTransactionIds(account ? StableAccountKey(*account) : QString(), order);
    QHash<const TParsedTransaction *, const QString *> idOf;
    for (std::size_t i = 0; i < order.size(); ++i)
        idOf.insert(order[i], &ids[i]);
    for (const TParsedTransaction *transaction : written) {
        if (!hasOwnId(transaction))
            FGenerated.insert(transaction, *idOf.value(transaction));
    }
}

const QString &TOFXTransactionIds::Of(const TParsedTransaction &transaction) const
{
    const auto generated = FGenerated.constFind(&transaction);
    return generated != FGenerated.constEnd() ? *generated : transaction.Reference();
}
