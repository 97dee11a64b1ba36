#include "model/TStableIdsMadeAhead.h"

#include <algorithm>

namespace {

// Large enough that waking the asking thread costs nothing beside it, small enough that the
// first IDs are there at once.
constexpr std::size_t Run = 4096;

} // namespace

TStableIdsMadeAhead::TStableIdsMadeAhead(
    const QString &accountKey, std::span<const TParsedTransaction *const> transactions)
{
    // A thread would only take turns with the writer on a single core, and gains nothing on a
    // statement made in an instant.
    if (transactions.size() <= Run || std::thread::hardware_concurrency() < 2) {
        FMaker.emplace(accountKey, transactions);
        FMaker->MakeUpTo(transactions.size());
        FMade = FKnownMade = transactions.size();
        return;
    }
    FThread = std::jthread(
        [this, accountKey, transactions](const std::stop_token &stop) { make(accountKey, transactions, stop); });
}

TStableIdsMadeAhead::~TStableIdsMadeAhead() = default;

void TStableIdsMadeAhead::make(
    const QString &accountKey, std::span<const TParsedTransaction *const> transactions, const std::stop_token &stop)
{
    TStableIdMaker &maker = FMaker.emplace(accountKey, transactions);
    while (maker.Made() < maker.Count() && !stop.stop_requested()) {
        maker.MakeUpTo(std::min(maker.Count(), maker.Made() + Run));
        FMade.store(maker.Made(), std::memory_order_release);
        FMade.notify_one();
    }
}

const TStableId &TStableIdsMadeAhead::At(std::size_t i)
{
    while (i >= FKnownMade) {
        FKnownMade = FMade.load(std::memory_order_acquire);
        if (i >= FKnownMade)
            FMade.wait(FKnownMade, std::memory_order_acquire);
    }
    return (*FMaker)[i];
}
