#pragma once

#include "writers/TQIFOutputOptions.h"

#include <QChar>
#include <QString>
#include <QStringView>

// Amounts of a written QIF file as whole numbers of the last place it writes (10^-decimals),
// so that totals over many records add up exactly and compare exactly. An amount text and the
// value the QIF reader makes of the same text give the same number of units.
class TQIFAmountUnits
{
public:
    // Places beyond six are not compared: a larger scale would not fit an amount in 64 bits.
    static constexpr int MaxDecimals = 6;

    // The options' amount decimals, clamped to 0..MaxDecimals, and decimal separator.
    explicit TQIFAmountUnits(const TQIFOutputOptions &options);

    int Decimals() const { return FDecimals; }
    QChar DecimalSeparator() const { return FDecimalSeparator; }
    // A written amount read as the QIF reader reads it with this decimal separator; a text it
    // cannot read counts as zero, as it does for the reader.
    qint64 OfText(QStringView text) const;
    qint64 OfValue(double value) const;

    // "-5432.10" for -543210 units at two places: a dot, no thousands separators.
    static QString Text(qint64 units, int decimals);
    // Adds to a total; totals wrap round past 2^63 instead of overflowing, which keeps equal
    // totals equal.
    static void Add(qint64 &total, qint64 units) { total = qint64(quint64(total) + quint64(units)); }

private:
    int FDecimals;
    double FScale;
    QChar FDecimalSeparator;
};
