#pragma once

#include "helpers/Sha256.h"
#include "helpers/TPositionTable.h"

#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <string>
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

// Numbers the IDs of one account's transactions, handed over in the statement's order. A
// million transactions are hashed with one reused key buffer and hashing context.
class TStableIdGenerator
{
public:
    // `count`: how many transactions will come, at most.
    TStableIdGenerator(const QString &accountKey, std::size_t count);

    const TStableId &Next(const TParsedTransaction &transaction);
    // Every ID given, in the order given; the generator is done with them.
    std::vector<TStableId> TakeGiven() { return std::move(FGiven); }

private:
    std::string FAccountKey;
    std::string FContent;
    TSha256 FSha256;
    // The IDs given so far, and where the last one of each digest is among them.
    std::vector<TStableId> FGiven;
    TPositionTable FLastOfDigest;
};

// One ID per transaction, in the order given (the statement's order, which numbers the
// occurrences). Split parts are given no ID: pass the transactions that are written.
std::vector<QString> StableTransactionIds(
    const QString &accountKey, const std::vector<const TParsedTransaction *> &transactions);
