#pragma once

#include <QString>

// One account's records in a QIF file, counted: how many, and the sums of their "T" amounts
// and, apart, of their split "$" amounts, in units of the last written place (TQIFAmountUnits).
struct TQIFAccountTotals
{
    QString Account;
    qint64 Records = 0;
    qint64 Amount = 0;
    qint64 SplitAmount = 0;
    // Records whose date reads as another day than the transaction's: none in what is written.
    qint64 WrongDates = 0;

    bool operator==(const TQIFAccountTotals &) const = default;
};
