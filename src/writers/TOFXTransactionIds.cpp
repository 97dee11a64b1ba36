#include "writers/TOFXTransactionIds.h"

#include "helpers/TPositionTable.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TransactionPrefetch.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace {

// Whether each bank ID is given and no other written transaction has it.
std::vector<bool> ownIds(std::span<const TParsedTransaction *const> written)
{
    // Hashed first, then looked up a little ahead of use (see TPositionTable::Prefetch).
    std::vector<std::uint64_t> hashes(written.size());
    std::size_t withId = 0;
    ForEachTransactionPrefetched(
        written.size(), [&written](std::size_t i) { return written[i]; },
        [&](std::size_t i) {
            if (!written[i]->Id().isEmpty()) {
                hashes[i] = qHash(written[i]->Id(), 0);
                ++withId;
            }
            return true;
        });
    std::vector<bool> own(written.size());
    if (withId == 0)
        return own;
    constexpr std::size_t Ahead = 16;
    TPositionTable lastWithId(withId);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (i + Ahead < written.size())
            lastWithId.Prefetch(hashes[i + Ahead]);
        const TTransactionId &id = written[i]->Id();
        if (id.isEmpty())
            continue;
        const std::uint32_t previous = lastWithId.Add(
            std::uint32_t(i), hashes[i], [&written, &id](std::uint32_t other) { return written[other]->Id() == id; });
        own[i] = previous == TPositionTable::None;
        if (previous != TPositionTable::None)
            own[previous] = false;
    }
    return own;
}

// Occurrences are numbered in the statement's order, which the grid's sorting and ticks do not
// change: the account's own list, without split parts, then whatever the account does not list
// in the order given. Gives each position in `written` its place in that order.
std::vector<const TParsedTransaction *> statementOrder(const TParsedAccount *account,
    std::span<const TParsedTransaction *const> written, std::vector<std::size_t> &placeOfWritten)
{
    QHash<const TParsedTransaction *, std::size_t> positions;
    positions.reserve(qsizetype(written.size()));
    for (std::size_t i = 0; i < written.size(); ++i)
        positions.insert(written[i], i);
    std::vector<const TParsedTransaction *> order;
    order.reserve(written.size());
    constexpr std::size_t Unplaced = SIZE_MAX;
    placeOfWritten.assign(written.size(), Unplaced);
    if (account) {
        for (const TParsedTransaction *transaction : account->Transactions()) {
            if (transaction->SplitPart())
                continue;
            const auto position = positions.constFind(transaction);
            if (position != positions.constEnd())
                placeOfWritten[*position] = order.size();
            order.push_back(transaction);
        }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (placeOfWritten[i] == Unplaced) {
            placeOfWritten[i] = order.size();
            order.push_back(written[i]);
        }
    }
    return order;
}

// Whether `written` is the account's list without split parts, as when a whole statement is
// saved unsorted: then each transaction's place in the statement is its position.
bool isStatementOrder(const TParsedAccount *account, std::span<const TParsedTransaction *const> written)
{
    if (!account)
        return true;
    std::size_t position = 0;
    for (const TParsedTransaction *transaction : account->Transactions()) {
        if (transaction->SplitPart())
            continue;
        if (position == written.size() || written[position] != transaction)
            return false;
        ++position;
    }
    return position == written.size();
}

} // namespace

TOFXTransactionIds::TOFXTransactionIds(
    const TParsedAccount *account, std::span<const TParsedTransaction *const> written)
    : FWritten(written)
{
    FOwnId = ownIds(written);
    if (std::all_of(FOwnId.begin(), FOwnId.end(), [](bool ownId) { return ownId; }))
        return;

    const QString accountKey = account ? StableAccountKey(*account) : QString();
    if (isStatementOrder(account, written)) {
        FGenerated = StableIds(accountKey, written);
        return;
    }
    const std::vector<const TParsedTransaction *> order = statementOrder(account, written, FPlaceOfWritten);
    FGenerated = StableIds(accountKey, order);
}

TTransactionId::TChars TOFXTransactionIds::Of(std::size_t position) const
{
    if (FOwnId[position])
        return FWritten[position]->Id().Chars();
    return TTransactionId::TChars(FGenerated[FPlaceOfWritten.empty() ? position : FPlaceOfWritten[position]]);
}
