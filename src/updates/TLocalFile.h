#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

// One entry's local header, which precedes its data.
struct TLocalFile
{
    static constexpr qint64 FixedSize = 30;

    // Reads the header at offset; nothing when the signature is missing or the file ends
    // inside the header.
    static std::optional<TLocalFile> Read(QIODevice &archive, qint64 offset);

    quint16 VersionNeeded = 0;
    quint16 Flags = 0;
    quint16 CompressionMethod = 0;
    quint32 LastModified = 0;
    quint32 Crc32 = 0;
    // The length of the entry's data. Archives written with a trailing data descriptor leave it
    // at zero, which makes their entries unreadable here.
    quint32 CompressedSize = 0;
    quint32 UncompressedSize = 0;
    QByteArray FileName; // as stored; the central directory's name is the one used
    qint64 DataOffset = 0; // where the entry's data starts
};
