#pragma once

#include "memory/TConversionMemory.h"

#include <vector>

class TParsedTransaction;

// How the conversion memory knows the workspace's transactions: by the identity of their bank
// account and their bank ID, or, for statements that give none, the stable ID made from their
// content. IDs are made per statement, so two overlapping downloads name their shared
// transactions alike.
class TMemoryKeys
{
public:
    // `transactions` in reading order, each numbered by its reading position (Row() - 1).
    explicit TMemoryKeys(const std::vector<TParsedTransaction *> &transactions);

    // One key per transaction, in reading order.
    const std::vector<TConversionMemory::TKey> &Keys() const { return FKeys; }
    // Some of the transactions given (a conversion's written ones), by account.
    std::vector<TConversionMemory::TWrittenAccount> Written(const std::vector<TParsedTransaction *> &written) const;

private:
    std::vector<TConversionMemory::TKey> FKeys;
};
