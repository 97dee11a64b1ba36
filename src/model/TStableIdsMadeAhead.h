#pragma once

#include "model/StableTransactionIds.h"

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <thread>

// The IDs StableIds gives, made on a thread of their own a run at a time: a writer writes the
// transactions whose IDs are made while a second core hashes the later ones. Hashing is most of
// the time a file of a million transactions without IDs of their own takes.
class TStableIdsMadeAhead
{
public:
    // Gives the transactions to make IDs for, in the statement's order. It runs first on the
    // making thread, so that the asking thread does not wait for it either; what it gives, and
    // whatever else it sets, outlive this and are seen by the asking thread after
    // WaitUntilOrdered.
    using TOrder = std::function<std::span<const TParsedTransaction *const>()>;

    // `least`: how many transactions `order` gives at least.
    TStableIdsMadeAhead(const QString &accountKey, std::size_t least, const TOrder &order);
    // Stops the making where it is and waits for its thread.
    ~TStableIdsMadeAhead();
    TStableIdsMadeAhead(const TStableIdsMadeAhead &) = delete;
    TStableIdsMadeAhead &operator=(const TStableIdsMadeAhead &) = delete;

    // Waits until `order` has run. Asked, like At, from one thread only.
    void WaitUntilOrdered();
    // The ID of the i-th transaction `order` gave, waiting until it is made.
    const TStableId &At(std::size_t i);

private:
    void make(const QString &accountKey, const TOrder &order, const std::stop_token &stop);

    // Made on the making thread when there is one: its tables of a million entries are first
    // touched, page by page, there.
    std::optional<TStableIdMaker> FMaker;
    // Whether `order` has run, and how many IDs are made: written by the making thread after
    // what they tell of.
    std::atomic<bool> FOrdered = false;
    std::atomic<std::size_t> FMade = 0;
    // What the asking thread last learnt of them, which spares it most reads of the atomics.
    bool FKnownOrdered = false;
    std::size_t FKnownMade = 0;
    // Last, so that it starts when the rest is there and is joined before the rest goes.
    std::jthread FThread;
};
