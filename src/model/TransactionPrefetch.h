#pragma once

#include "model/TParsedTransaction.h"

#include <cstddef>

// Walking a million transactions is mostly waiting for memory: each transaction and each of its
// texts is a heap block of its own. Asking for the transaction some steps ahead of the one being
// worked on, and for its texts a few steps ahead, lets those waits overlap.
//
// Calls work(i) for each i below count, in order, until it returns false; transactionAt(i)
// gives the i-th transaction, which may be null. False when work stopped it.
template <typename TAt, typename TWork>
bool ForEachTransactionPrefetched(std::size_t count, const TAt &transactionAt, const TWork &work)
{
    constexpr std::size_t ObjectsAhead = 16;
    constexpr std::size_t TextsAhead = 8;
    constexpr std::size_t CacheLine = 64;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ObjectsAhead < count) {
            if (const TParsedTransaction *ahead = transactionAt(i + ObjectsAhead)) {
                const auto *bytes = reinterpret_cast<const char *>(ahead);
                for (std::size_t line = 0; line < sizeof(TParsedTransaction); line += CacheLine)
                    __builtin_prefetch(bytes + line);
            }
        }
        if (i + TextsAhead < count) {
            if (const TParsedTransaction *ahead = transactionAt(i + TextsAhead)) {
                for (const QString *text : { &ahead->Payee(), &ahead->MappedPayee(), &ahead->Memo() })
                    __builtin_prefetch(text->constData());
                ahead->Id().PrefetchText();
            }
        }
        if (!work(i))
            return false;
    }
    return true;
}
