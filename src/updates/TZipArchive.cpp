/*
 * OpenArchive opens a file and hands it to Open, which reads the central directory and keeps the
 * device. OpenFile then finds an entry, wraps the archive's bytes at its local header's data
 * offset in a substream, and adds inflation for deflated entries.
 */
#include "updates/TZipArchive.h"

#include "updates/TFileError.h"
#include "updates/TInflateStream.h"
#include "updates/TZipError.h"
#include "updates/TZipSubStream.h"

#include <QFile>

TZipArchive::TZipArchive() = default;

TZipArchive::~TZipArchive() = default;

void TZipArchive::OpenArchive(const QString &fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw TFileError::CannotOpen(fileName);
    // Open resets FOwnedStream, so the new file is stored only after Open returns; when Open
    // throws, the file object is destroyed here.
    Open(*file);
    FOwnedStream = std::move(file);
}

void TZipArchive::Open(QIODevice &archive)
{
    std::optional<TCentralDirectory> directory = TCentralDirectory::Read(archive);
    // A failed read still clears the old entries before the throw, so ZipEntries() shows none
    // afterwards.
    FCentralDirectory = directory ? std::move(*directory) : TCentralDirectory();
    if (!directory)
        throw TZipError(QStringLiteral("Can't open zip archive"));
    FOwnedStream.reset();
    FStream = &archive;
}

std::unique_ptr<QIODevice> TZipArchive::OpenFile(const QString &entryName) const
{
    const TZipEntry *entry = ZipEntries().Find(entryName);
    if (!entry)
        return nullptr;
    if (entry->IsFolder())
        throw TZipError(QStringLiteral("Can't get the stream for folder"));

    // The substream reads from the archive's own device, which must outlive it.
    auto data = std::make_unique<TZipSubStream>(
        *FStream, entry->LocalHeader().DataOffset, entry->LocalHeader().CompressedSize);
    switch (entry->CompressionMethod()) {
    case TCompressionMethod::cmStored:
        return data;
    case TCompressionMethod::cmDeflated:
        return std::make_unique<TInflateStream>(std::move(data));
    default:
        throw TZipError(QStringLiteral("Unsupported compression method"));
    }
}
