#pragma once

#include <QString>

#include <vector>

class TParsedTransaction;

// Which order of day, month and year the dates of the loaded statements were read in, and why,
// so that a user can tell at once whether 04/05 became April or May.
struct TDateOrderEvidence
{
    enum class TReason
    {
        // No date went through the recogniser: OFX dates have one fixed form.
        NoDatesRead,
        // A date that fits only one order settled it.
        Settled,
        // Every date reads the same in both orders.
        Unambiguous,
        // Every date fits both orders; the regional settings decided.
        Regional,
        // Every date fits both orders; the order was chosen or kept from earlier statements.
        Kept,
    };

    TReason Reason = TReason::NoDatesRead;
    // "m/d/y", "d/m/y" or "y/m/d".
    QString Order;
    // When settled: the date that settled it, as the statement writes it, and its row.
    QString DateText;
    int Row = 0;

    // True when the dates could as well be read the other way round.
    bool CanReadOtherWay() const { return Reason == TReason::Regional || Reason == TReason::Kept; }
    // Day and month swapped: "d/m/y" for "m/d/y", "m/d/y" otherwise.
    static QString OtherOrder(const QString &order);

    // `dated` are the transactions whose dates the recogniser read, in reading order; `regional`
    // the order the regional settings gave at start.
    static TDateOrderEvidence Find(const std::vector<TParsedTransaction *> &dated, const QString &regional);
};
