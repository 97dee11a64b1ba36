#pragma once

#include "updates/TCentralDirectoryFile.h"
#include "updates/TCompressionMethod.h"
#include "updates/TLocalFile.h"

#include <QString>

// One member of an archive: its central directory header and, once read, its local header.
class TZipEntry
{
public:
    explicit TZipEntry(TCentralDirectoryFile centralHeader);

    // Backslashes become slashes, a drive prefix such as "C:/" and one leading slash go, so that
    // names written on Windows and elsewhere compare alike.
    static QString NormaliseName(const QString &name);

    const TCentralDirectoryFile &CentralHeader() const { return FCentralHeader; }
    const TLocalFile &LocalHeader() const { return FLocalHeader; }
    void SetLocalHeader(TLocalFile localHeader) { FLocalHeader = std::move(localHeader); }

    const QString &FileName() const { return FCentralHeader.FileName; }
    QString ZipFileName() const { return NormaliseName(FileName()); }
    bool IsFolder() const
    {
        return (FCentralHeader.ExternalAttributes & TCentralDirectoryFile::DirectoryAttribute) != 0;
    }
    // The central directory decides; only the low byte names the method.
    TCompressionMethod CompressionMethod() const
    {
        return static_cast<TCompressionMethod>(FCentralHeader.CompressionMethod & 0xFF);
    }

private:
    TCentralDirectoryFile FCentralHeader;
    TLocalFile FLocalHeader;
};
