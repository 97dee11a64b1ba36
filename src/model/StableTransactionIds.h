#pragma once

#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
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
