#pragma once

#include <QString>

// One account's records in a written file, counted: how many, and the sums of their "T" amounts
// and, apart, of their split "$" amounts, in units of the last written place (TQIFAmountUnits).
struct TQIFAccountTotals
{
    QString Account;
    qint64 Records = 0;
    qint64 Amount = 0;
    qint64 SplitAmount = 0;
    // A digest of what else is compared record by record, in file order (an OFX file's IDs and
    // dates); 0 when nothing else is.
    quint64 Details = 0;
    // Records whose date reads as another day than the transaction's: none in what is written.
    qint64 WrongDates = 0;

    bool operator==(const TQIFAccountTotals &) const = default;
};
