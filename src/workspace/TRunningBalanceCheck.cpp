#include "workspace/TRunningBalanceCheck.h"

#include "model/TParsedTransaction.h"

#include <QtGlobal>

#include <algorithm>

namespace {

qint64 units(double value) { return qRound64(value * 10000.0); }

// The chain walked in `order`; the first row gives only the balance to start from.
template <typename TIterator> TRunningBalanceCheck::TResult walk(TIterator first, TIterator last)
{
    TRunningBalanceCheck::TResult result { true, true, 0, 0 };
    qint64 balance = units((*first)->RunningBalance());
    for (auto row = std::next(first); row != last; ++row) {
        const qint64 stated = units((*row)->RunningBalance());
        const qint64 expected = balance + units((*row)->Amount());
        if (stated != expected) {
            result.Agrees = false;
            result.BreakRow = (*row)->Row();
            result.Difference = stated - expected;
            return result;
        }
        balance = stated;
    }
    return result;
}

} // namespace

TRunningBalanceCheck::TResult TRunningBalanceCheck::Check(const std::vector<const TParsedTransaction *> &transactions)
{
    if (transactions.size() < 2
        || !std::all_of(transactions.cbegin(), transactions.cend(),
            [](const TParsedTransaction *transaction) { return transaction->HasRunningBalance(); }))
        return {};
    const double firstDate = transactions.front()->Date();
    const double lastDate = transactions.back()->Date();
    // A file is newest first when its last row is older than its first. Undated rows or one day
    // throughout leave the order open: the chain is tried both ways, and a chain that breaks
    // both ways cannot say where.
    const bool dated = firstDate != 0 && lastDate != 0;
    if (dated && int(firstDate) < int(lastDate))
        return walk(transactions.cbegin(), transactions.cend());
    if (dated && int(firstDate) > int(lastDate))
        return walk(transactions.crbegin(), transactions.crend());
    const TResult oldestFirst = walk(transactions.cbegin(), transactions.cend());
    if (oldestFirst.Agrees)
        return oldestFirst;
    const TResult newestFirst = walk(transactions.crbegin(), transactions.crend());
    return newestFirst.Agrees ? newestFirst : TResult {};
}
