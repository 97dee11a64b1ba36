#pragma once

#include "model/TStableIdsMadeAhead.h"
#include "model/TTransactionId.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// The FITID of each transaction written for one account: the bank's own ID when no other
// transaction written for the account has it; otherwise, or without one, the stable ID made
// from the transaction's content and its occurrence number among identical transactions, so
// that identical purchases on one day stay two and converting again gives the same IDs.
class TOFXTransactionIds
{
public:
    // What tells bank IDs apart, ahead of comparing them: NoId for a transaction without one.
    static constexpr std::uint64_t NoId = 0;
    static std::uint64_t IdHash(const TParsedTransaction &transaction);

    // `written` are the account's transactions that are written, in any order; `idHashes`
    // their IdHash.
    TOFXTransactionIds(const TParsedAccount *account, std::span<const TParsedTransaction *const> written,
        std::span<const std::uint64_t> idHashes);
    TOFXTransactionIds(const TOFXTransactionIds &) = delete;
    TOFXTransactionIds &operator=(const TOFXTransactionIds &) = delete;

    // The FITID of written[position]. Made IDs are made while the first are written: asking
    // in the order written waits least.
    TTransactionId::TChars Of(std::size_t position);

private:
    std::span<const TParsedTransaction *const> FWritten;
    // By position in `written`.
    std::vector<bool> FOwnId;
    // Worked out on the IDs' making thread, before the first made ID is asked for: the
    // account's transactions in the statement's order, when that is not the order written, and
    // the place in it of each position in `written` (empty when they are the same).
    std::vector<const TParsedTransaction *> FStatementOrder;
    std::vector<std::size_t> FPlaceOfWritten;
    // In the statement's order; none when every transaction has its own ID.
    std::optional<TStableIdsMadeAhead> FGenerated;
};
