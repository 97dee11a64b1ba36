/*
 * Parses a ZIP archive's index in three passes over one device. The closing record supplies the
 * central directory's offset and entry count. The central headers are then read back to back, and
 * each local header is fetched afterwards by seeking to its offset. Any failed step discards the
 * whole directory.
 */
#include "updates/TCentralDirectory.h"

#include <QIODevice>

std::optional<TCentralDirectory> TCentralDirectory::Read(QIODevice &archive)
{
    TCentralDirectory directory;
    if (!directory.FEndRecord.Locate(archive) || !directory.ReadEntries(archive)
        || !directory.ReadLocalHeaders(archive))
        return std::nullopt;
    return directory;
}

bool TCentralDirectory::ReadEntries(QIODevice &archive)
{
    if (FEndRecord.CentralDirectoryOffset > archive.size() || !archive.seek(FEndRecord.CentralDirectoryOffset))
        return false;
    // With zero entries nothing is read, and an empty directory is returned.
    for (int index = 0; index < FEndRecord.TotalEntries; ++index) {
        std::optional<TCentralDirectoryFile> header = TCentralDirectoryFile::Read(archive);
        if (!header)
            return false;
        FEntries.Add(TZipEntry(std::move(*header)));
    }
    return true;
}

bool TCentralDirectory::ReadLocalHeaders(QIODevice &archive)
{
    for (qsizetype index = 0; index < FEntries.Count(); ++index) {
        TZipEntry &entry = FEntries[index];
        std::optional<TLocalFile> header = TLocalFile::Read(archive, entry.CentralHeader().LocalHeaderOffset);
        if (!header)
            return false;
        entry.SetLocalHeader(std::move(*header));
    }
    return true;
}
