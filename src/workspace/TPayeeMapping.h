#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The user's payee renaming table. Each entry is "pattern=new value"; a pattern is matched
// by containment, ignoring case, in four forms: Payee, Payee*, *Payee, *Payee*. The first
// entry that matches decides.
class TPayeeMapping
{
public:
    TPayeeMapping() = default;
    // Lines as stored and edited: "pattern=new value" (a line without "=" is a pattern with
    // an empty new value).
    explicit TPayeeMapping(const QStringList &lines);

    QString Apply(const QString &payee) const;
    bool IsEmpty() const { return FEntries.empty(); }

private:
    struct TEntry
    {
        QString Pattern; // upper-cased, trimmed, stars removed
        QString NewValue;
        bool LeadingStar = false;
        bool TrailingStar = false;
    };
    std::vector<TEntry> FEntries;
};

QString ApplyPayeeMapping(const QString &payee, const TPayeeMapping &mapping);
