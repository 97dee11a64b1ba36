/*
 * Keeps one process-wide registry of securities, created on the first add, so SecurityRegistry()
 * returns null until then. AddSecurityById keys entries as the upper-cased type, a colon and the
 * ID, while AddSecurityByName keys them by the trimmed, upper-cased name. Both go through
 * findOrAdd, so a repeated key updates the existing entry instead of adding another.
 */
#include "model/SecurityRegistry.h"

namespace {

std::unique_ptr<TSecurityRegistry> &registryInstance()
{
    static std::unique_ptr<TSecurityRegistry> instance;
    return instance;
}

TSecurityRegistry &ensureRegistry()
{
    std::unique_ptr<TSecurityRegistry> &instance = registryInstance();
    if (!instance)
        instance = std::make_unique<TSecurityRegistry>();
    return *instance;
}

// Registers the key when it is new; `firstId` is the ID the first entry of the registry gets,
// because OFX and QIF lists number their securities from 0 and 1 respectively.
TSecurity &findOrAdd(const QString &key, int firstId, const QString &newTypeId)
{
    TSecurityRegistry &registry = ensureRegistry();
    if (TSecurity *existing = registry.Find(key))
        return *existing;
    const int position = registry.Count();
    TSecurity &security = registry.Add(key);
    // IDs count all entries together: with three already registered, a new one gets "3" when added
    // by ID or "4" when added by name.
    security.ID = QString::number(position + firstId);
    security.TypeID = newTypeId;
    return security;
}

} // namespace

TSecurity *TSecurityRegistry::Find(const QString &key) const { return FByFoldedKey.value(key.toCaseFolded(), nullptr); }

TSecurity &TSecurityRegistry::Add(const QString &key)
{
    auto security = std::make_unique<TSecurity>();
    TSecurity &added = *security;
    // Callers add only after Find has failed. The folded key makes later lookups case-insensitive.
    FByFoldedKey.insert(key.toCaseFolded(), &added);
    FEntries.push_back({ key, std::move(security) });
    return added;
}

TSecurityRegistry *SecurityRegistry() { return registryInstance().get(); }

void AddSecurityById(const QString &uniqueId, QString uniqueIdType, const QString &name, const QString &ticker)
{
    if (uniqueIdType.isEmpty())
        uniqueIdType = QStringLiteral("INTERNAL");
    const QString key = uniqueIdType.toUpper() + u':' + uniqueId;
    TSecurity &security = findOrAdd(key, 0, uniqueIdType);
    security.Name = name;
    security.Ticker = ticker;
}

void AddSecurityByName(const QString &name, const QString &ticker, const QString &securityType)
{
    TSecurity &security = findOrAdd(name.toUpper().trimmed(), 1, QStringLiteral("INTERNAL"));
    security.Name = name;
    // An empty ticker keeps the earlier one, unlike AddSecurityById, which always overwrites it.
    if (!ticker.isEmpty())
        security.Ticker = ticker;
    security.TypeID = securityType;
}
