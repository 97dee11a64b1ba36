#pragma once

#include "writers/IQIFLineSink.h"
#include "writers/TQIFAccountTotals.h"
#include "writers/TQIFAmountUnits.h"

#include <vector>

// Counts what a QIF file is given while it is written (see TQIFFileAssembler::WriteQIFFile),
// one entry per run of an account's records, that is per type header: a file read back
// afterwards has the same runs. The amounts are taken from the very texts written, so the
// count costs no second writing. Lines before the first run (account and security lists)
// are not counted.
class TQIFWrittenTotals final : public IQIFLineSink
{
public:
    explicit TQIFWrittenTotals(const TQIFAmountUnits &units);

    void AddField(QChar letter, QStringView value) override;
    void AddLine(QStringView) override { }
    void RecordEnded() override;
    void AccountRunStarted(QStringView accountName) override;

    // In file order.
    const std::vector<TQIFAccountTotals> &Runs() const { return FRuns; }

private:
    TQIFAmountUnits FUnits;
    std::vector<TQIFAccountTotals> FRuns;
};
