/*
 * Finds transactions whose bank ID appears again in the same account, keyed by an account number
 * from TAccountIdentities plus the transaction ID. Find must run first: it marks each reading
 * position, records the first occurrence's position for every repeat, and counts the repeats.
 * MarkAt, FirstOccurrenceOf and RepeatCount only read those results. Groups walks the marked
 * positions again and recomputes the keys with a fresh TAccountIdentities, so it must be given the
 * same transactions vector that Find saw.
 */
#include "workspace/TRepeatedReferences.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace {

// Accounts of two statements are different objects: the same bank account is known by its
// name, number and sub-account. Each account object gets the number of its bank account once.
class TAccountIdentities
{
public:
    // The lookup goes by object pointer first, so each account object's fields are joined into
    // text only once. A null account gets the empty identity, and every null account shares it.
    qsizetype of(const TParsedAccount *account)
    {
        const auto known = FOfAccount.constFind(account);
        if (known != FOfAccount.cend())
            return *known;
        // The fields are joined with a separator character so that their boundaries stay apart:
        // name "AB" with number "C" does not match name "A" with number "BC".
        const QString identity = account
            ? QStringList { account->AccountName(), account->AccountNumber(), account->SubAccountID() }.join(
                QChar(0x1F))
            : QString();
        // An identity not seen before gets the next number: with two identities known, a third
        // gets 2. Inserting a known identity again writes back the same number.
        const qsizetype number = FOfIdentity.value(identity, FOfIdentity.size());
        FOfIdentity.insert(identity, number);
        FOfAccount.insert(account, number);
        return number;
    }

private:
    QHash<const TParsedAccount *, qsizetype> FOfAccount;
    QHash<QString, qsizetype> FOfIdentity;
};

using TReferenceKey = std::pair<qsizetype, TTransactionId>;

} // namespace

void TRepeatedReferences::Find(const std::vector<TParsedTransaction *> &transactions)
{
    // All earlier results are reset, so Find may run again on a new list.
    FMarks.assign(transactions.size(), NotRepeated);
    FFirstOfRepeat.clear();
    FRepeatCount = 0;
    TAccountIdentities accounts;
    QHash<TReferenceKey, qsizetype> firstPositions;
    firstPositions.reserve(qsizetype(transactions.size()));
    for (qsizetype position = 0; position < qsizetype(transactions.size()); ++position) {
        const TParsedTransaction &transaction = *transactions[size_t(position)];
        // A transaction with an empty ID stays NotRepeated and never becomes a first occurrence
        // either.
        if (transaction.Id().isEmpty())
            continue;
        const TReferenceKey key { accounts.of(transaction.Account()), transaction.Id() };
        const auto found = firstPositions.constFind(key);
        if (found == firstPositions.cend()) {
            firstPositions.insert(key, position);
            continue;
        }
        // With copies of one key at positions 2, 5 and 9, position 2 becomes FirstOccurrence and 5
        // and 9 become Repeat. Both 5 and 9 map to 2, and the count rises by 2.
        FMarks[size_t(*found)] = FirstOccurrence;
        FMarks[size_t(position)] = Repeat;
        FFirstOfRepeat.insert(position, *found);
        ++FRepeatCount;
    }
}

TRepeatedReferences::TMark TRepeatedReferences::MarkAt(qsizetype readingPosition) const
{
    return readingPosition >= 0 && size_t(readingPosition) < FMarks.size() ? FMarks[size_t(readingPosition)]
                                                                           : NotRepeated;
}

std::vector<TRepeatedReferences::TGroup> TRepeatedReferences::Groups(
    const std::vector<TParsedTransaction *> &transactions) const
{
    std::vector<TGroup> groups;
    // With no repeats, `transactions` is not read at all.
    if (FRepeatCount == 0)
        return groups;
    TAccountIdentities accounts;
    QHash<TReferenceKey, size_t> groupOfKey;
    // Positions are visited in reading order. Groups therefore come out in the order of their
    // first occurrences, and each group's Positions ascend.
    for (qsizetype position = 0; position < qsizetype(FMarks.size()); ++position) {
        if (FMarks[size_t(position)] == NotRepeated)
            continue;
        const TParsedTransaction &transaction = *transactions[size_t(position)];
        const TReferenceKey key { accounts.of(transaction.Account()), transaction.Id() };
        auto found = groupOfKey.find(key);
        if (found == groupOfKey.end()) {
            found = groupOfKey.insert(key, groups.size());
            // A group takes the account text and reference of its first occurrence.
            groups.push_back({ AccountText(transaction), transaction.Reference(), {} });
        }
        groups[*found].Positions.push_back(position);
    }
    return groups;
}

QString TRepeatedReferences::AccountText(const TParsedTransaction &transaction)
{
    const TParsedAccount *account = transaction.Account();
    if (!account)
        return {};
    QStringList parts { account->AccountName() };
    // An empty number or sub-account is left out, so no stray spaces appear in the joined text.
    for (const QString &number : { account->AccountNumber(), account->SubAccountID() }) {
        if (!number.isEmpty())
            parts << number;
    }
    return parts.join(u' ');
}
