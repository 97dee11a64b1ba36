#pragma once

#include "model/TSecurity.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// Every security read since the program started, under case-insensitive keys: "TYPE:ID" for
// OFX security lists, the upper-cased name for QIF security lists.
class TSecurityRegistry
{
public:
    struct TEntry
    {
        QString Key;
        std::unique_ptr<TSecurity> Security;
    };

    TSecurity *Find(const QString &key) const;
    // Adds an empty security under a key that is not there yet.
    TSecurity &Add(const QString &key);
    int Count() const { return int(FEntries.size()); }
    // In registration order.
    const std::vector<TEntry> &Entries() const { return FEntries; }

private:
    std::vector<TEntry> FEntries;
    QHash<QString, TSecurity *> FByFoldedKey;
};

// Null until the first security is registered.
TSecurityRegistry *SecurityRegistry();

void AddSecurityById(const QString &uniqueId, QString uniqueIdType, const QString &name, const QString &ticker);
void AddSecurityByName(const QString &name, const QString &ticker, const QString &securityType);
