/*
 * Finds the record that closes a ZIP archive by scanning at most its last 65557 bytes backwards in
 * 256-byte windows, then decodes the 22-byte fixed part at the hit.
 */
#include "updates/TEndOfCentralDirectoryRecord.h"

#include "updates/TLittleEndianRecord.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr QByteArrayView Signature("PK\x05\x06", 4);
constexpr qint64 SearchChunk = 256;

} // namespace

bool TEndOfCentralDirectoryRecord::Locate(QIODevice &archive)
{
    const qint64 offset = FindSignature(archive);
    return offset >= 0 && ReadAt(archive, offset);
}

qint64 TEndOfCentralDirectoryRecord::FindSignature(QIODevice &archive)
{
    const qint64 size = archive.size();
    // A file no longer than the fixed part is rejected outright.
    if (size <= MinimumSize)
        return -1;
    // The comment may hold anything, so the search goes backwards from the end and stops at the
    // first hit. Windows overlap by three bytes so that a signature across a border is seen.
    const qint64 searchLength = std::min(size, MaximumSize);
    const qint64 chunk = std::min(SearchChunk, searchLength);
    qint64 covered = 0;
    // Trace for a 1000-byte file: the first window is [744,1000) and covered becomes 253, so the
    // next is [491,747), sharing three bytes with the first. A final window shorter than four
    // bytes cannot hold the signature and ends the search.
    while (covered < searchLength) {
        const qint64 n = std::min(chunk, searchLength - covered);
        const qint64 start = size - covered - n;
        if (!archive.seek(start))
            return -1;
        const QByteArray window = archive.read(n);
        if (window.size() != n)
            return -1;
        const qsizetype hit = window.lastIndexOf(Signature);
        if (hit >= 0)
            return start + hit;
        if (n < 4)
            return -1;
        covered += n - 3;
    }
    return -1;
}

bool TEndOfCentralDirectoryRecord::ReadAt(QIODevice &archive, qint64 offset)
{
    if (!archive.seek(offset))
        return false;
    const std::optional<TLittleEndianRecord> record = TLittleEndianRecord::Read(archive, MinimumSize);
    if (!record)
        return false;
    // Offset is set only once the whole fixed part was read.
    Offset = offset;
    DiskNumber = record->U16(4);
    CentralDirectoryDisk = record->U16(6);
    EntriesOnDisk = record->U16(8);
    TotalEntries = record->U16(10);
    CentralDirectorySize = record->U32(12);
    CentralDirectoryOffset = record->U32(16);
    CommentLength = record->U16(20);
    return true;
}
