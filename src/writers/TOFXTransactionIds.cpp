#include "writers/TOFXTransactionIds.h"

#include "helpers/TPositionTable.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace {

// Whether each bank ID is given and no other written transaction has it. The hashes decide
// which transactions need looking at: only those are reached in memory.
std::vector<bool> ownIds(std::span<const TParsedTransaction *const> written, std::span<const std::uint64_t> idHashes)
{
    const auto withId = std::size_t(std::count_if(
        idHashes.begin(), idHashes.end(), [](std::uint64_t hash) { return hash != TOFXTransactionIds::NoId; }));
    std::vector<bool> own(written.size());
    if (withId == 0)
        return own;
    // Looked up a little ahead of use (see TPositionTable::Prefetch).
    constexpr std::size_t Ahead = 16;
    TPositionTable lastWithId(withId);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (i + Ahead < written.size())
            lastWithId.Prefetch(idHashes[i + Ahead]);
        if (idHashes[i] == TOFXTransactionIds::NoId)
            continue;
        const std::uint32_t previous = lastWithId.Add(std::uint32_t(i), idHashes[i],
            [&written, i](std::uint32_t other) { return written[other]->Id() == written[i]->Id(); });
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

} // namespace

std::uint64_t TOFXTransactionIds::IdHash(const TParsedTransaction &transaction)
{
    const TTransactionId &id = transaction.Id();
    // A hash that comes out as NoId is made 1: two IDs are compared in full anyway.
    return id.isEmpty() ? NoId : std::max<std::uint64_t>(qHash(id, 0), 1);
}

TOFXTransactionIds::TOFXTransactionIds(const TParsedAccount *account,
    std::span<const TParsedTransaction *const> written, std::span<const std::uint64_t> idHashes)
    : FWritten(written)
{
    FOwnId = ownIds(written, idHashes);
    if (std::all_of(FOwnId.begin(), FOwnId.end(), [](bool ownId) { return ownId; }))
        return;

    const QString accountKey = account ? StableAccountKey(*account) : QString();
    FGenerated.emplace(
        accountKey, written.size(), [this, account, written]() -> std::span<const TParsedTransaction *const> {
            // As when a whole statement is saved unsorted: then each transaction's place in the
            // statement is its position.
            if (!account || account->ListsInOrder(written))
                return written;
            FStatementOrder = statementOrder(account, written, FPlaceOfWritten);
            return FStatementOrder;
        });
}

TTransactionId::TChars TOFXTransactionIds::Of(std::size_t position)
{
    if (FOwnId[position])
        return FWritten[position]->Id().Chars();
    FGenerated->WaitUntilOrdered();
    return TTransactionId::TChars(FGenerated->At(FPlaceOfWritten.empty() ? position : FPlaceOfWritten[position]));
}
