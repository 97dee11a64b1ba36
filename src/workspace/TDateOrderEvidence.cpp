#include "workspace/TDateOrderEvidence.h"

#include "helpers/TDateHelper.h"
#include "model/TParsedTransaction.h"

#include <QSet>

QString TDateOrderEvidence::OtherOrder(const QString &order)
{
    return order == QLatin1StringView("d/m/y") ? QStringLiteral("m/d/y") : QStringLiteral("d/m/y");
}

TDateOrderEvidence TDateOrderEvidence::Find(const std::vector<TParsedTransaction *> &dated, const QString &regional)
{
    TDateOrderEvidence evidence;
    if (dated.empty())
        return evidence;
    evidence.Order = TDateHelper::PreferredDateFormat();
    const QString other = OtherOrder(evidence.Order);
    const auto settledBy = [&evidence](const TParsedTransaction &transaction, const QString &order) {
        evidence.Reason = TReason::Settled;
        evidence.Order = order;
        evidence.DateText = transaction.RawDate();
        evidence.Row = transaction.Row();
        return evidence;
    };
    bool readsOtherWay = false;
    // A statement has many transactions on few days: each written date is read once.
    QSet<QString> seen;
    for (const TParsedTransaction *transaction : dated) {
        if (seen.contains(transaction->RawDate()))
            continue;
        seen.insert(transaction->RawDate());
        const TDateReading reading = TDateHelper::ReadDate(transaction->RawDate(), evidence.Order);
        if (reading.Proven == evidence.Order)
            return settledBy(*transaction, evidence.Order);
        // A date that fits one of the two orders only settles the question as surely as a
        // proving one, and none may then be said to fit both.
        const TDateReading otherReading = TDateHelper::ReadDate(transaction->RawDate(), other);
        const bool fitsOrder = reading.Order == evidence.Order;
        const bool fitsOther = otherReading.Order == other;
        if (fitsOrder != fitsOther)
            return settledBy(*transaction, fitsOrder ? evidence.Order : other);
        readsOtherWay = readsOtherWay || (fitsOrder && otherReading.Date != reading.Date);
    }
    if (!readsOtherWay)
        evidence.Reason = TReason::Unambiguous;
    else
        evidence.Reason = evidence.Order == regional ? TReason::Regional : TReason::Kept;
    return evidence;
}
