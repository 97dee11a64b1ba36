#pragma once

#include "writers/TQIFAccountTotals.h"
#include "writers/TQIFOutputOptions.h"

#include <QByteArrayView>

#include <span>

#include <vector>

// Reads a QIF file this program wrote back with the program's own QIF reader, the way the
// options wrote it (character set, decimal separator), and counts its records run by run:
// one entry per type header of a transaction list, in file order, named by nothing (the
// caller knows which account each run was written for). Account, security and other lists
// are not read, so reading back registers no account or security; the date orders the
// recogniser has learnt stay as they were.
class TQIFReadBack
{
public:
    explicit TQIFReadBack(const TQIFOutputOptions &options);

    // `writtenDates` are the day numbers the file's records were written for, in file order:
    // each record whose date reads as another day counts as a wrong date (a day number of 0,
    // no date, is not compared). Dates are read in the order of the writer's date pattern; a
    // two-digit year is compared as the two digits it keeps.
    std::vector<TQIFAccountTotals> ReadRuns(QByteArrayView file, std::span<const double> writtenDates) const;

private:
    const TQIFOutputOptions &FOptions;
};
