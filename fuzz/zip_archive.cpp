// Archive bytes from the fuzzer: open the archive, list it, open every entry and read it.
#include "updates/TUpdateError.h"
#include "updates/TZipArchive.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// A deflated entry may expand a thousandfold; reading this much of each proves the stream works.
constexpr qint64 ReadLimit = 1 << 20;

void ReadEntry(const TZipArchive &archive, const TZipEntry &entry)
{
    try {
        const std::unique_ptr<QIODevice> stream = archive.OpenFile(entry.FileName());
        if (!stream)
            return;
        char buffer[16384];
        for (qint64 total = 0; total < ReadLimit;) {
            const qint64 got = stream->read(buffer, sizeof buffer);
            if (got <= 0)
                break;
            total += got;
        }
        if (!stream->isSequential() && stream->seek(0))
            stream->read(buffer, 1);
    } catch (const TUpdateError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TZipArchive archive;
    try {
        archive.Open(device);
    } catch (const TUpdateError &) {
        return 0;
    }
    const TZipEntries &entries = archive.ZipEntries();
    for (const TZipEntry &entry : entries) {
        (void)entries.GetUncompressedSize(entry.ZipFileName());
        (void)entry.IsFolder();
        ReadEntry(archive, entry);
    }
    return 0;
}
