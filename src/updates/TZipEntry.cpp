/*
 * Holds an entry's central header and rewrites names to one form for comparison.
 */
#include "updates/TZipEntry.h"

TZipEntry::TZipEntry(TCentralDirectoryFile centralHeader)
    : FCentralHeader(std::move(centralHeader))
{
}

QString TZipEntry::NormaliseName(const QString &name)
{
    QString normalised = name;
    normalised.replace(u'\\', u'/');
    const qsizetype drive = normalised.indexOf(QLatin1StringView(":/"));
    // Requiring drive > 0 leaves a leading ":/" alone; "C:/a/b" becomes "a/b".
    if (drive > 0)
        normalised.remove(0, drive + 2);
    if (normalised.startsWith(u'/'))
        normalised.remove(0, 1);
    return normalised;
}
