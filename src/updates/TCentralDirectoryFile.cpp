/*
 * Reads one central directory header: the 46-byte fixed part is taken whole and its fields are
 * picked by offset, then the variable-length name is read and decoded.
 */
#include "updates/TCentralDirectoryFile.h"

#include "helpers/CodePage.h"
#include "updates/TLittleEndianRecord.h"

#include <QIODevice>

namespace {

constexpr QByteArrayView Signature("PK\x01\x02", 4);

} // namespace

std::optional<TCentralDirectoryFile> TCentralDirectoryFile::Read(QIODevice &archive)
{
    const std::optional<TLittleEndianRecord> record = TLittleEndianRecord::Read(archive, FixedSize);
    if (!record || !record->StartsWith(Signature))
        return std::nullopt;

    TCentralDirectoryFile header;
    header.VersionMadeBy = record->U16(4);
    header.VersionNeeded = record->U16(6);
    header.Flags = record->U16(8);
    header.CompressionMethod = record->U16(10);
    header.LastModified = record->U32(12);
    header.Crc32 = record->U32(16);
    header.CompressedSize = record->U32(20);
    header.UncompressedSize = record->U32(24);
    const quint16 nameLength = record->U16(28);
    const quint16 extraLength = record->U16(30);
    const quint16 commentLength = record->U16(32);
    header.DiskNumberStart = record->U16(34);
    header.InternalAttributes = record->U16(36);
    header.ExternalAttributes = record->U32(38);
    header.LocalHeaderOffset = record->U32(42);

    const QByteArray name = archive.read(nameLength);
    // Example: with the fixed part at p, name 10, extra 4 and comment 0, next = p+46+10+4 = p+60,
    // where the following header starts; a target past the end is refused before seeking.
    const qint64 next = archive.pos() + extraLength + commentLength;
    if (name.size() != nameLength || next > archive.size() || !archive.seek(next))
        return std::nullopt;
    header.FileName = DecodeSystemAnsi(name);
    return header;
}
