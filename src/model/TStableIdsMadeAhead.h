#pragma once

#include "model/StableTransactionIds.h"

#include <atomic>
#include <optional>
#include <thread>

// The IDs StableIds gives, made on a thread of their own a run at a time: a writer writes the
// transactions whose IDs are made while a second core hashes the later ones. Hashing is most of
// the time a file of a million transactions without IDs of their own takes.
class TStableIdsMadeAhead
{
public:
    // `transactions` outlive this.
    TStableIdsMadeAhead(const QString &accountKey, std::span<const TParsedTransaction *const> transactions);
    // Stops the making where it is and waits for its thread.
    ~TStableIdsMadeAhead();
    TStableIdsMadeAhead(const TStableIdsMadeAhead &) = delete;
    TStableIdsMadeAhead &operator=(const TStableIdsMadeAhead &) = delete;

    // The ID of transactions[i], waiting until it is made. Asked from one thread only.
    const TStableId &At(std::size_t i);

private:
    void make(const QString &accountKey, std::span<const TParsedTransaction *const> transactions,
        const std::stop_token &stop);

    // Made on the making thread when there is one: its tables of a million entries are first
    // touched, page by page, there.
    std::optional<TStableIdMaker> FMaker;
    // How many are made: written by the making thread, after the IDs themselves.
    std::atomic<std::size_t> FMade = 0;
    // What the asking thread last learnt of FMade, which spares it most reads of the atomic.
    std::size_t FKnownMade = 0;
    // Last, so that it starts when the rest is there and is joined before the rest goes.
    std::jthread FThread;
};
