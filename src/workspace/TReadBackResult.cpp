#include "workspace/TReadBackResult.h"

#include "writers/TQIFAmountUnits.h"

#include <QHash>

#include <algorithm>

namespace {

void addRun(TQIFAccountTotals &total, const TQIFAccountTotals &run)
{
    total.Records += run.Records;
    TQIFAmountUnits::Add(total.Amount, run.Amount);
    TQIFAmountUnits::Add(total.SplitAmount, run.SplitAmount);
}

// The entry of `account`, added at the end of both lists when it is new. A file written for
// NetSuite has a run per record, so the entries are looked up, not searched.
size_t accountIndex(TReadBackResult &result, QHash<QString, size_t> &indexes, const QString &account)
{
    const auto found = indexes.constFind(account);
    if (found != indexes.constEnd())
        return *found;
    const size_t index = result.Written.size();
    indexes.insert(account, index);
    result.Written.push_back({ account, 0, 0, 0 });
    result.Read.push_back({ account, 0, 0, 0 });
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

bool TReadBackResult::Passed() const { return FileRead && Written == Read; }

std::vector<TQIFAccountTotals> TReadBackResult::Differences() const
{
    std::vector<TQIFAccountTotals> differences;
    for (size_t i = 0; i < std::min(Written.size(), Read.size()); ++i) {
        if (Read[i] == Written[i])
            continue;
        differences.push_back({ Written[i].Account, Read[i].Records - Written[i].Records,
            qint64(quint64(Read[i].Amount) - quint64(Written[i].Amount)),
            qint64(quint64(Read[i].SplitAmount) - quint64(Written[i].SplitAmount)) });
    }
    return differences;
}

QString TReadBackResult::AmountText(qint64 units) const { return TQIFAmountUnits::Text(units, Decimals); }
