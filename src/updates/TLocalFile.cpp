/*
 * Reads one entry's local header at a given offset and works out where that entry's data starts.
 */
#include "updates/TLocalFile.h"

#include "updates/TLittleEndianRecord.h"

#include <QIODevice>

namespace {

constexpr QByteArrayView Signature("PK\x03\x04", 4);

} // namespace

std::optional<TLocalFile> TLocalFile::Read(QIODevice &archive, qint64 offset)
{
    if (offset > archive.size() || !archive.seek(offset))
        return std::nullopt;
    const std::optional<TLittleEndianRecord> record = TLittleEndianRecord::Read(archive, FixedSize);
    if (!record || !record->StartsWith(Signature))
        return std::nullopt;

    TLocalFile header;
    header.VersionNeeded = record->U16(4);
    header.Flags = record->U16(6);
    header.CompressionMethod = record->U16(8);
    header.LastModified = record->U32(10);
    header.Crc32 = record->U32(14);
    header.CompressedSize = record->U32(18);
    header.UncompressedSize = record->U32(22);
    const quint16 nameLength = record->U16(26);
    const quint16 extraLength = record->U16(28);
    // The name is kept as raw bytes; a short read means the file ends inside the header.
    header.FileName = archive.read(nameLength);
    if (header.FileName.size() != nameLength)
        return std::nullopt;
    // Computed from the header's lengths rather than by reading the extra field: offset 100, name
    // 8 and extra 12 give 100+30+8+12 = 150.
    header.DataOffset = offset + FixedSize + nameLength + extraLength;
    return header;
}
