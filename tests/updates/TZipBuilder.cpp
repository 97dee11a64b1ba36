/*
 * Builds ZIP archives in memory from a list of entries. Add and its shortcuts only record entries.
 * Build walks them once, appending each entry's local header and data to the archive while
 * collecting its central directory record in a second buffer. It then appends that directory and
 * an end record carrying the entry count and the comment. The claimed sizes, claimed CRC,
 * data-descriptor and folder options of TEntry let a test make archives whose headers disagree
 * with their data.
 */
#include "TZipBuilder.h"

#include <QtEndian>

#include <zlib.h>

namespace {

void Put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    // ZIP fields are written little-endian whatever the host byte order.
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

constexpr quint16 DataDescriptorFlag = 0x0008;
constexpr quint32 DirectoryAttribute = 0x10;

} // namespace

TZipBuilder &TZipBuilder::Add(TEntry entry)
{
    FEntries.append(std::move(entry));
    return *this;
}

TZipBuilder &TZipBuilder::AddStored(const QByteArray &name, const QByteArray &content)
{
    return Add({ name, content, Stored });
}

TZipBuilder &TZipBuilder::AddDeflated(const QByteArray &name, const QByteArray &content)
{
    return Add({ name, content, Deflated });
}

TZipBuilder &TZipBuilder::SetComment(const QByteArray &comment)
{
    FComment = comment;
    return *this;
}

QByteArray TZipBuilder::RawDeflate(const QByteArray &content)
{
    z_stream stream {};
    // Window bits of -15 ask zlib for raw deflate with no zlib header or trailer, the form a ZIP
    // entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most output this input can need, so one deflate call with Z_FINISH
    // completes into this buffer.
    QByteArray out(int(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray TZipBuilder::Build() const
{
    QByteArray archive;
    QByteArray directory;
    for (const TEntry &entry : FEntries) {
        const QByteArray data = entry.Method == Deflated ? RawDeflate(entry.Content) : entry.Content;
        // The CRC is over the uncompressed content whether the entry is stored or deflated.
        // ClaimedCrc replaces it everywhere it is written.
        const quint32 crc = entry.ClaimedCrc.value_or(
            quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.Content.constData()), uInt(entry.Content.size()))));
        const quint16 flags = entry.DataDescriptor ? DataDescriptorFlag : 0;
        const quint32 localSize = entry.DataDescriptor ? 0 : quint32(data.size());
        const quint32 localUncompressed = entry.DataDescriptor ? 0 : quint32(entry.Content.size());
        // The central directory record points back at this offset, where the entry's local header
        // starts.
        const quint32 localOffset = quint32(archive.size());

        archive.append("PK\x03\x04", 4);
        Put16(archive, 20);
        Put16(archive, flags);
        Put16(archive, entry.Method);
        Put32(archive, 0x5A210000); // a fixed time stamp
        Put32(archive, entry.DataDescriptor ? 0 : crc);
        Put32(archive, localSize);
        Put32(archive, localUncompressed);
        Put16(archive, quint16(entry.Name.size()));
        Put16(archive, 0);
        archive.append(entry.Name);
        archive.append(data);
        if (entry.DataDescriptor) {
            archive.append("PK\x07\x08", 4);
            Put32(archive, crc);
            Put32(archive, quint32(data.size()));
            Put32(archive, quint32(entry.Content.size()));
        }

        directory.append("PK\x01\x02", 4);
        Put16(directory, 0x031E);
        Put16(directory, 20);
        Put16(directory, flags);
        Put16(directory, entry.Method);
        Put32(directory, 0x5A210000);
        Put32(directory, crc);
        Put32(directory, quint32(data.size()));
        // Only the central directory takes ClaimedSize; the local header and the descriptor keep
        // the real uncompressed size. For example, ClaimedSize 0 on five bytes of content makes
        // only the directory claim 0.
        Put32(directory, quint32(entry.ClaimedSize >= 0 ? entry.ClaimedSize : entry.Content.size()));
        Put16(directory, quint16(entry.Name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, entry.Folder ? DirectoryAttribute : 0);
        Put32(directory, localOffset);
        directory.append(entry.Name);
    }
    // The directory follows the last entry, so its offset is the archive's length at this point.
    const quint32 directoryOffset = quint32(archive.size());
    archive.append(directory);
    archive.append("PK\x05\x06", 4);
    Put16(archive, 0);
    Put16(archive, 0);
    // The entries on this disk and the total are the same count, since the archive is a single
    // part.
    Put16(archive, quint16(FEntries.size()));
    Put16(archive, quint16(FEntries.size()));
    Put32(archive, quint32(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, quint16(FComment.size()));
    archive.append(FComment);
    return archive;
}
