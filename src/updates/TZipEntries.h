#pragma once

#include "updates/TZipEntry.h"

#include <QHash>
#include <QString>

#include <vector>

// The entries of an archive in central directory order, found by name without regard to ASCII
// letter case or to the way the name was written (see TZipEntry::NormaliseName).
class TZipEntries
{
public:
    // When two entries share a name, the later one is the one found.
    void Add(TZipEntry entry);

    qsizetype Count() const { return qsizetype(FItems.size()); }
    const TZipEntry &operator[](qsizetype index) const { return FItems[size_t(index)]; }
    TZipEntry &operator[](qsizetype index) { return FItems[size_t(index)]; }
    auto begin() const { return FItems.cbegin(); }
    auto end() const { return FItems.cend(); }

    // Nothing when no entry has that name.
    const TZipEntry *Find(const QString &name) const;
    // The uncompressed size the central directory gives, 0 when no entry has that name.
    quint32 GetUncompressedSize(const QString &name) const;

private:
    static QString IndexKey(const QString &name);

    std::vector<TZipEntry> FItems;
    QHash<QString, qsizetype> FIndex;
};
