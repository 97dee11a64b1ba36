#include "model/TStableIdsMadeAhead.h"

#include <algorithm>

namespace {

// Large enough that waking the asking thread costs nothing beside it, small enough that the
// first IDs are there at once.
constexpr std::size_t Run = 4096;

} // namespace

TStableIdsMadeAhead::TStableIdsMadeAhead(
    const QString &accountKey, std::span<const TParsedTransaction *const> transactions)
    : FMaker(accountKey, transactions)
{
    // A thread would only take turns with the writer on a single core, and gains nothing on a
    // statement made in an instant.
    if (FMaker.Count() <= Run || std::thread::hardware_concurrency() < 2) {
        FMaker.MakeUpTo(FMaker.Count());
        FMade = FKnownMade = FMaker.Count();
        return;
    }
    FThread = std::jthread([this](const std::stop_token &stop) { make(stop); });
}

TStableIdsMadeAhead::~TStableIdsMadeAhead() = default;

void TStableIdsMadeAhead::make(const std::stop_token &stop)
{
    while (FMaker.Made() < FMaker.Count() && !stop.stop_requested()) {
        FMaker.MakeUpTo(std::min(FMaker.Count(), FMaker.Made() + Run));
        FMade.store(FMaker.Made(), std::memory_order_release);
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
    return FMaker[i];
}
