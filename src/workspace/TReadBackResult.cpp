/*
 * Builds per-account totals for a written QIF file and for the same file read back, then compares
 * them. Compare walks the written runs and the read runs side by side by position. Each run k goes
 * under the account that run k was written for, or under ExtraRunsAccount past the written runs,
 * and addRun folds it into that account's entry. accountIndex keeps Written and Read the same
 * length and in the same order. Passed, DifferingAccounts and Differences then compare the two
 * lists entry by entry, and AmountText formats unit amounts at the stored Decimals.
 */
#include "workspace/TReadBackResult.h"

#include "writers/TQIFAmountUnits.h"

#include <QHash>

#include <algorithm>

namespace {

// Counts and amounts add up, but Details is mixed by multiplying and then xoring. The result
// therefore depends on the order of the runs as well as on their content.
void addRun(TQIFAccountTotals &total, const TQIFAccountTotals &run)
{
    total.Records += run.Records;
    TQIFAmountUnits::Add(total.Amount, run.Amount);
    TQIFAmountUnits::Add(total.SplitAmount, run.SplitAmount);
    total.Details = total.Details * 1099511628211ULL ^ run.Details;
    total.WrongDates += run.WrongDates;
}

// The entry of `account`, added at the end of both lists when it is new. A file written for
// NetSuite has a run per record, so the entries are looked up, not searched.
size_t accountIndex(TReadBackResult &result, QHash<QString, size_t> &indexes, const QString &account)
{
    const auto found = indexes.constFind(account);
    if (found != indexes.constEnd())
        return *found;
    // A new account gets the next index in both lists at once, so Written and Read stay the same
    // size and hold the same account at each index.
    const size_t index = result.Written.size();
    indexes.insert(account, index);
    result.Written.push_back({ account, 0, 0, 0, 0 });
    result.Read.push_back({ account, 0, 0, 0, 0 });
    return index;
}

} // namespace

const QString &TReadBackResult::ExtraRunsAccount()
{
    static const QString name = QStringLiteral("(no account)");
    return name;
}

TReadBackResult TReadBackResult::Compare(
    std::span<const TQIFAccountTotals> writtenRuns, std::span<const TQIFAccountTotals> readRuns, int decimals)
{
    TReadBackResult result;
    result.FileRead = true;
    result.Decimals = decimals;
    QHash<QString, size_t> indexes;
    // The loop runs over the longer list. With 3 written runs and 5 read runs, k goes from 0 to 4,
    // and read runs 3 and 4 land under ExtraRunsAccount with nothing written against them.
    for (size_t k = 0; k < std::max(writtenRuns.size(), readRuns.size()); ++k) {
        const QString &account = k < writtenRuns.size() ? writtenRuns[k].Account : ExtraRunsAccount();
        const size_t index = accountIndex(result, indexes, account);
        if (k < writtenRuns.size())
            addRun(result.Written[index], writtenRuns[k]);
        if (k < readRuns.size())
            addRun(result.Read[index], readRuns[k]);
    }
    return result;
}

// Vector equality compares sizes and then each entry. Compare always makes the sizes equal, so any
// differing account, or an unread file, fails.
bool TReadBackResult::Passed() const { return FileRead && Written == Read; }

std::vector<size_t> TReadBackResult::DifferingAccounts() const
{
    std::vector<size_t> differing;
    for (size_t i = 0; i < std::min(Written.size(), Read.size()); ++i) {
        if (Read[i] != Written[i])
            differing.push_back(i);
    }
    return differing;
}

TQIFAccountTotals TReadBackResult::DifferenceAt(size_t index) const
{
    const TQIFAccountTotals &written = Written[index];
    const TQIFAccountTotals &read = Read[index];
    // Amounts subtract through unsigned integers, so a difference that overflows wraps around
    // instead of being undefined. Details is a hash, so it is xored, which gives zero when both
    // sides match.
    return { written.Account, read.Records - written.Records, qint64(quint64(read.Amount) - quint64(written.Amount)),
        qint64(quint64(read.SplitAmount) - quint64(written.SplitAmount)), read.Details ^ written.Details,
        read.WrongDates - written.WrongDates };
}

std::vector<TQIFAccountTotals> TReadBackResult::Differences() const
{
    std::vector<TQIFAccountTotals> differences;
    for (const size_t index : DifferingAccounts())
        differences.push_back(DifferenceAt(index));
    return differences;
}

QString TReadBackResult::AmountText(qint64 units) const { return TQIFAmountUnits::Text(units, Decimals); }
