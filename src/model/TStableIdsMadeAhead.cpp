#include "model/TStableIdsMadeAhead.h"

#include <algorithm>
#include <system_error>

namespace {

// Large enough that waking the asking thread costs nothing beside it, small enough that the
// first IDs are there at once.
constexpr std::size_t Run = 4096;

} // namespace

TStableIdsMadeAhead::TStableIdsMadeAhead(const QString &accountKey, std::size_t least, const TOrder &order)
{
    // A thread would only take turns with the writer on a single core, and gains nothing on a
    // statement made in an instant.
    if (least > Run && std::thread::hardware_concurrency() >= 2) {
        try {
            FThread = std::jthread(
                [this, accountKey, order](const std::stop_token &stop) { make(accountKey, order, stop); });
            return;
        } catch (const std::system_error &) {
            // The system has no thread to spare: the IDs are made here instead.
        }
    }
    const std::span<const TParsedTransaction *const> transactions = order();
    FMaker.emplace(accountKey, transactions);
    FMaker->MakeUpTo(transactions.size());
    FOrdered = FKnownOrdered = true;
    FMade = FKnownMade = transactions.size();
}

TStableIdsMadeAhead::~TStableIdsMadeAhead() = default;

void TStableIdsMadeAhead::make(const QString &accountKey, const TOrder &order, const std::stop_token &stop)
{
    const std::span<const TParsedTransaction *const> transactions = order();
    FOrdered.store(true, std::memory_order_release);
    FOrdered.notify_one();
    TStableIdMaker &maker = FMaker.emplace(accountKey, transactions);
    while (maker.Made() < maker.Count() && !stop.stop_requested()) {
        maker.MakeUpTo(std::min(maker.Count(), maker.Made() + Run));
        FMade.store(maker.Made(), std::memory_order_release);
        FMade.notify_one();
    }
}

void TStableIdsMadeAhead::WaitUntilOrdered()
{
    if (FKnownOrdered)
        return;
    FOrdered.wait(false, std::memory_order_acquire);
    FKnownOrdered = true;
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
