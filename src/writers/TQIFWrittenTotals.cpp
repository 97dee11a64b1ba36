/*
 * Tallies each account run from the fields written: "T" amounts and "$" split amounts go to the
 * latest run, and each ended record counts there.
 */
#include "writers/TQIFWrittenTotals.h"

TQIFWrittenTotals::TQIFWrittenTotals(const TQIFAmountUnits &units)
    : FUnits(units)
{
}

void TQIFWrittenTotals::AddField(QChar letter, QStringView value)
{
    // Fields before the first run belong to none and are dropped.
    if (FRuns.empty())
        return;
    if (letter == u'T')
        TQIFAmountUnits::Add(FRuns.back().Amount, FUnits.OfText(value));
    else if (letter == u'$')
        TQIFAmountUnits::Add(FRuns.back().SplitAmount, FUnits.OfText(value));
}

void TQIFWrittenTotals::RecordEnded()
{
    if (!FRuns.empty())
        ++FRuns.back().Records;
}

void TQIFWrittenTotals::AccountRunStarted(QStringView accountName)
{
    FRuns.push_back({ accountName.toString(), 0, 0, 0, 0 });
}
