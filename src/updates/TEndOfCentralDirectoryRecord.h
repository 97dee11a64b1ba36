#pragma once

#include <QtGlobal>

class QIODevice;

// The record that closes a ZIP archive and tells where its central directory is.
struct TEndOfCentralDirectoryRecord
{
    static constexpr qint64 MinimumSize = 22;
    // The fixed part plus the longest comment a 16-bit length allows.
    static constexpr qint64 MaximumSize = MinimumSize + 65535;

    // Searches the archive's tail for the record nearest the end and reads it; false when there
    // is none or when it is cut short by the end of the file.
    bool Locate(QIODevice &archive);

    qint64 Offset = -1; // where the record was found
    quint16 DiskNumber = 0;
    quint16 CentralDirectoryDisk = 0;
    quint16 EntriesOnDisk = 0;
    quint16 TotalEntries = 0;
    quint32 CentralDirectorySize = 0;
    quint32 CentralDirectoryOffset = 0;
    quint16 CommentLength = 0;

private:
    static qint64 FindSignature(QIODevice &archive);
    bool ReadAt(QIODevice &archive, qint64 offset);
};
