#include "workspace/TDateOrderEvidence.h"

#include "helpers/TDateHelper.h"
#include "model/TParsedTransaction.h"

QString TDateOrderEvidence::OtherOrder(const QString &order)
{
    return order == QLatin1StringView("d/m/y") ? QStringLiteral("m/d/y") : QStringLiteral("d/m/y");
}

TDateOrderEvidence TDateOrderEvidence::Find(
    const std::vector<TParsedTransaction *> &dated, const QString &regional)
{
    TDateOrderEvidence evidence;
    if (dated.empty())
        return evidence;
    evidence.Order = TDateHelper::PreferredDateFormat();
    const QString other = OtherOrder(evidence.Order);
    bool fitsBoth = false;
    for (const TParsedTransaction *transaction : dated) {
        double date = 0;
        QString proven;
        TDateHelper::ReadDate(transaction->RawDate(), date, evidence.Order, proven);
        if (proven == evidence.Order) {
            evidence.Reason = TReason::Settled;
            evidence.DateText = transaction->RawDate();
            evidence.Row = transaction->Row();
            return evidence;
        }
        if (!fitsBoth) {
            double otherDate = 0;
            TDateHelper::ReadDate(transaction->RawDate(), otherDate, other, proven);
            fitsBoth = otherDate != date;
        }
    }
    if (!fitsBoth)
        evidence.Reason = TReason::Unambiguous;
    else
        evidence.Reason = evidence.Order == regional ? TReason::Regional : TReason::Kept;
    return evidence;
}
