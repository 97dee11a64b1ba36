#pragma once

#include "writers/TQIFAccountTotals.h"

#include <QString>

#include <span>
#include <vector>

// What reading a written QIF file back found, account by account, against what was meant to
// be written. Amounts are in units of the last compared place (see TQIFAmountUnits).
struct TReadBackResult
{
    // Counts the records of runs the file has beyond the written ones.
    static const QString &ExtraRunsAccount();

    // False when the written file could not be read back at all.
    bool FileRead = false;
    int Decimals = 2;
    // Per account, in the order the accounts first appear in the file: what was meant to be
    // written, and what was read back. The two lists name the same accounts in the same
    // order; ExtraRunsAccount comes last when the file has more runs than were written.
    std::vector<TQIFAccountTotals> Written;
    std::vector<TQIFAccountTotals> Read;

    // Run k of the file is counted for the account run k was written for; a run missing from
    // the file counts as nothing read.
    static TReadBackResult Compare(
        std::span<const TQIFAccountTotals> writtenRuns, std::span<const TQIFAccountTotals> readRuns, int decimals);

    bool Passed() const;
    // The positions in Written and Read of the accounts where the two differ.
    std::vector<size_t> DifferingAccounts() const;
    // Read minus written for the account at `index`.
    TQIFAccountTotals DifferenceAt(size_t index) const;
    // Read minus written, for each account where the two differ.
    std::vector<TQIFAccountTotals> Differences() const;
    // An amount as decimal text at the compared places, such as "-5432.10".
    QString AmountText(qint64 units) const;
};
