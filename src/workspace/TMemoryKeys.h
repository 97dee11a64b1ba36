#pragma once

#include "memory/TConversionMemory.h"

#include <QString>

#include <vector>

class TParsedTransaction;

// How the conversion memory knows the workspace's transactions: by the identity of their bank
// account, their day and their bank ID, or, for statements that give none, the stable ID made
// from their content. IDs are made per statement, so two overlapping downloads name their
// shared transactions alike.
class TMemoryKeys
{
public:
    // `transactions` in reading order, each numbered by its reading position (Row() - 1).
    explicit TMemoryKeys(const std::vector<TParsedTransaction *> &transactions);

    // The bank accounts of the transactions, each once.
    const std::vector<QString> &Accounts() const { return FAccounts; }
    // Per transaction in reading order: its key, and its account as a position in Accounts().
    const std::vector<TConversionMemory::TKey> &Keys() const { return FKeys; }
    const std::vector<size_t> &AccountOf() const { return FAccountOf; }
    // Some of the transactions given (a conversion's written ones), by account.
    std::vector<TConversionMemory::TWrittenAccount> Written(const std::vector<TParsedTransaction *> &written) const;

private:
    std::vector<QString> FAccounts;
    std::vector<TConversionMemory::TKey> FKeys;
    std::vector<size_t> FAccountOf;
};
