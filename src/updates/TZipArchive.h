#pragma once

#include "updates/TCentralDirectory.h"

#include <QString>

#include <memory>

class QFile;
class QIODevice;

// Reads a ZIP archive (single disk, no ZIP64, no encryption) and opens its stored or deflated
// entries as streams. Data is read from the archive as it is needed, never loaded whole.
class TZipArchive
{
public:
    TZipArchive();
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    // Opens and indexes the file. Throws TFileError when the file cannot be opened and
    // TZipError("Can't open zip archive") when it is not a readable archive.
    void OpenArchive(const QString &fileName);
    // The same over a device the caller keeps open and alive as long as this archive.
    void Open(QIODevice &archive);

    // Empty until an archive was opened.
    const TZipEntries &ZipEntries() const { return FCentralDirectory.Entries(); }

    // A stream of the entry's uncompressed bytes, owned by the caller and valid while this archive
    // lives; nothing when no entry has that name. Throws TZipError for a folder entry or a
    // compression method other than stored or deflated.
    std::unique_ptr<QIODevice> OpenFile(const QString &entryName) const;

private:
    std::unique_ptr<QFile> FOwnedStream;
    QIODevice *FStream = nullptr;
    TCentralDirectory FCentralDirectory;
};
