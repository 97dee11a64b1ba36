/*
 * Wraps a source device as a read-only sequential device that inflates raw DEFLATE. Each read
 * pulls 64 KiB chunks from the source whenever the inflater's input runs out, and fills the
 * caller's buffer until it is full or the stream ends. After the end, every read returns 0; after
 * a failure, every read returns -1.
 */
#include "updates/TInflateStream.h"

#include <algorithm>
#include <climits>

namespace {

constexpr qsizetype InputChunk = 64 * 1024;
// Negative window bits select raw DEFLATE, as ZIP stores it.
constexpr int RawDeflateWindowBits = -15;

} // namespace

TInflateStream::TInflateStream(std::unique_ptr<QIODevice> source)
    : FSource(std::move(source))
    , FInput(InputChunk, Qt::Uninitialized)
{
    // A failed init still opens the device, but every read then returns -1.
    FFailed = inflateInit2(&FInflater, RawDeflateWindowBits) != Z_OK;
    open(QIODevice::ReadOnly);
}

TInflateStream::~TInflateStream() { inflateEnd(&FInflater); }

qint64 TInflateStream::readData(char *data, qint64 maxSize)
{
    if (FFailed)
        return -1;
    if (FFinished)
        return 0;
    FInflater.next_out = reinterpret_cast<Bytef *>(data);
    // avail_out is a uInt, so a larger request is capped at UINT_MAX and comes back as a shorter
    // read.
    FInflater.avail_out = uInt(std::min<qint64>(maxSize, UINT_MAX));
    const uInt requested = FInflater.avail_out;
    while (FInflater.avail_out > 0) {
        if (FInflater.avail_in == 0 && !RefillInput())
            return Fail(QStringLiteral("Unexpected end of compressed data"), requested - FInflater.avail_out);
        const int result = inflate(&FInflater, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            FFinished = true;
            break;
        }
        if (result != Z_OK)
            return Fail(QStringLiteral("Corrupt compressed data"), requested - FInflater.avail_out);
    }
    return requested - FInflater.avail_out;
}

bool TInflateStream::RefillInput()
{
    // Zero or a read error both end the input, and the caller then reports the compressed data as
    // cut short.
    const qint64 got = FSource->read(FInput.data(), FInput.size());
    if (got <= 0)
        return false;
    FInflater.next_in = reinterpret_cast<Bytef *>(FInput.data());
    FInflater.avail_in = uInt(got);
    return true;
}

// What was inflated before the failure is still handed out; the next read reports the error.
qint64 TInflateStream::Fail(const QString &reason, qint64 produced)
{
    FFailed = true;
    setErrorString(reason);
    return produced > 0 ? produced : -1;
}

qint64 TInflateStream::writeData(const char *, qint64)
{
    setErrorString(QStringLiteral("Unsupported feature"));
    return -1;
}
