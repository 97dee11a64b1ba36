#pragma once

#include <QString>

#include <optional>

class QIODevice;

// One entry's header in the central directory.
struct TCentralDirectoryFile
{
    static constexpr qint64 FixedSize = 46;
    // The attribute bit that marks a folder entry.
    static constexpr quint32 DirectoryAttribute = 0x10;

    // Reads the header at the device's position and leaves the device after its comment;
    // nothing when the signature is missing or the file ends inside the header.
    static std::optional<TCentralDirectoryFile> Read(QIODevice &archive);

    quint16 VersionMadeBy = 0;
    quint16 VersionNeeded = 0;
    quint16 Flags = 0;
    quint16 CompressionMethod = 0;
    quint32 LastModified = 0;
    quint32 Crc32 = 0;
    quint32 CompressedSize = 0;
    quint32 UncompressedSize = 0;
    quint16 DiskNumberStart = 0;
    quint16 InternalAttributes = 0;
    quint32 ExternalAttributes = 0;
    quint32 LocalHeaderOffset = 0;
    QString FileName; // decoded with the system's ANSI code page
};
