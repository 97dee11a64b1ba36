/*
 * Keeps entries in a vector and maps each normalised, lower-cased name to its position for lookup.
 */
#include "updates/TZipEntries.h"

#include "helpers/AsciiText.h"

void TZipEntries::Add(TZipEntry entry)
{
    // Count() before the push is the new entry's index; a repeated key is overwritten, so the
    // later entry wins.
    FIndex.insert(IndexKey(entry.FileName()), Count());
    FItems.push_back(std::move(entry));
}

const TZipEntry *TZipEntries::Find(const QString &name) const
{
    const auto found = FIndex.constFind(IndexKey(name));
    return found == FIndex.cend() ? nullptr : &FItems[size_t(*found)];
}

quint32 TZipEntries::GetUncompressedSize(const QString &name) const
{
    const TZipEntry *entry = Find(name);
    return entry ? entry->CentralHeader().UncompressedSize : 0;
}

QString TZipEntries::IndexKey(const QString &name) { return AsciiLowerCase(TZipEntry::NormaliseName(name)); }
