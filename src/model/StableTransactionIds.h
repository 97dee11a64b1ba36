#pragma once

#include "helpers/TPositionTable.h"

#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// IDs for transactions whose statement gives none. Two downloads of the same account that
// overlap give the overlapping transactions the same IDs, so they are recognised as repeats,
// while two identical purchases on one day stay two: the ID is a digest of the account, date,
// amount, payee and memo plus the occurrence number among identical transactions.

// The account as the IDs know it: its number and sub-account when it has a number, otherwise
// its type and name.
QString StableAccountKey(const TParsedAccount &account);

// One generated ID: the first ten bytes of the content's SHA-256 digest and the occurrence
// number, written "<20 hex digits>-<occurrence>".
struct TStableId
{
    static constexpr std::size_t DigestBytes = 10;
    static constexpr qsizetype MaxLength = 2 * qsizetype(DigestBytes) + 1 + 10;
    using TChars = QVarLengthArray<QChar, MaxLength>;

    std::array<std::uint8_t, DigestBytes> Digest {};
    int Occurrence = 0;

    // The text without a heap allocation, for writers that copy it on at once.
    TChars Chars() const;
    QString Text() const;
};

// The IDs of one account's transactions, given in the statement's order (which numbers the
// occurrences). A million transactions are hashed with one reused key buffer and hashing
// context, and numbered without a hash map of a million entries.
std::vector<TStableId> StableIds(const QString &accountKey, std::span<const TParsedTransaction *const> transactions);

// Makes the IDs StableIds gives a run at a time, in order, so that the first can be used while
// later ones are still being made.
class TStableIdMaker
{
public:
    // `transactions` outlive the maker.
    TStableIdMaker(const QString &accountKey, std::span<const TParsedTransaction *const> transactions);
    ~TStableIdMaker();
    TStableIdMaker(const TStableIdMaker &) = delete;
    TStableIdMaker &operator=(const TStableIdMaker &) = delete;

    std::size_t Count() const { return FIds.size(); }
    std::size_t Made() const { return FMade; }
    // Makes the IDs after those made, up to transactions[end] (at most Count()).
    void MakeUpTo(std::size_t end);
    // The ID of transactions[i], once made. Made IDs stay where they are while more are made.
    const TStableId &operator[](std::size_t i) const { return FIds[i]; }
    std::vector<TStableId> TakeIds() && { return std::move(FIds); }

private:
    class TContentDigest;

    std::span<const TParsedTransaction *const> FTransactions;
    std::unique_ptr<TContentDigest> FContentDigest;
    std::vector<TStableId> FIds;
    // By digest, the last ID made with it.
    TPositionTable FLastOfDigest;
    std::size_t FMade = 0;
};
