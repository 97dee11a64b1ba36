#pragma once

#include "writers/TQIFAccountTotals.h"
#include "writers/TQIFOutputOptions.h"

#include <QByteArrayView>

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

    std::vector<TQIFAccountTotals> ReadRuns(QByteArrayView file) const;

private:
    const TQIFOutputOptions &FOptions;
};
