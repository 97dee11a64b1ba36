/*
 * Turns the stored "pattern=new value" lines into entries and renames payees with them. The
 * constructor upper-cases and trims each pattern and records its leading and trailing stars as
 * flags. Apply compares those patterns in list order against the upper-cased payee and returns at
 * the first that is contained.
 */
#include "workspace/TPayeeMapping.h"

TPayeeMapping::TPayeeMapping(const QStringList &lines)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        TEntry entry;
        // Only the pattern is trimmed and upper-cased; the text after the first "=" is kept with
        // its case and spaces, so "acme*=Acme Corp" gives pattern "ACME*".
        entry.Pattern = (equals < 0 ? line : line.left(equals)).toUpper().trimmed();
        if (entry.Pattern.isEmpty())
            continue;
        entry.NewValue = equals < 0 ? QString() : line.mid(equals + 1);
        entry.LeadingStar = entry.Pattern.startsWith(u'*');
        entry.TrailingStar = entry.Pattern.endsWith(u'*');
        if (entry.LeadingStar)
            entry.Pattern.remove(0, 1);
        // A lone "*" loses its only star to the leading check, so the chop is skipped. The pattern
        // stays empty, which Apply takes as matching every payee.
        if (entry.TrailingStar && !entry.Pattern.isEmpty())
            entry.Pattern.chop(1);
        FEntries.push_back(std::move(entry));
    }
}

QString TPayeeMapping::Apply(const QString &payee) const
{
    if (FEntries.empty())
        return payee;
    const QString upperPayee = payee.toUpper();
    for (const TEntry &entry : FEntries) {
        // A pattern of stars only maps every payee.
        if (entry.Pattern.isEmpty())
            return entry.NewValue;
        const qsizetype at = upperPayee.indexOf(entry.Pattern);
        if (at < 0)
            continue;
        const qsizetype end = at + entry.Pattern.size();
        if (entry.LeadingStar && entry.TrailingStar)
            return entry.NewValue;
        // Everything up to the match's end is replaced: pattern "*MART" with value "Shop" turns
        // "WALMART 123" into "Shop 123".
        if (entry.LeadingStar)
            return entry.NewValue + payee.mid(end);
        if (entry.TrailingStar)
            return payee.left(at) + entry.NewValue;
        // Searched again in the payee itself: upper-casing may change the length ("ß").
        QString result = payee;
        const qsizetype inPayee = payee.indexOf(entry.Pattern, 0, Qt::CaseInsensitive);
        return inPayee < 0 ? result : result.replace(inPayee, entry.Pattern.size(), entry.NewValue);
    }
    return payee;
}

QString ApplyPayeeMapping(const QString &payee, const TPayeeMapping &mapping) { return mapping.Apply(payee); }
