#include "readers/TStatementLineReader.h"

#include <QStringDecoder>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Big enough that reading costs few calls, small enough to stay in the processor's cache.
constexpr qint64 PieceSize = 256 * 1024;

// Nearly every line of a statement is ASCII: widening it is a plain copy, much cheaper than a
// decoder call per line. Returns false, with `out` spoilt, when the bytes are not all ASCII.
bool widenAscii(const char *bytes, qsizetype size, QChar *out)
{
    unsigned char any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        any |= byte;
        out[i] = QChar(char16_t(byte));
    }
    return any < 0x80;
}

// Where the first CR or LF at or after `from` is; `size` when there is none. Eight bytes are
// looked at together: a statement line is some twenty bytes long, and this runs over all.
qsizetype findLineBreak(const char *bytes, qsizetype from, qsizetype size)
{
    qsizetype i = from;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t Highs = 0x8080808080808080u;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            const std::uint64_t lf = word ^ (Ones * '\n');
            const std::uint64_t cr = word ^ (Ones * '\r');
            // A byte's high bit for a zero byte (the lowest one is exact: borrows run upwards).
            const std::uint64_t found = (((lf - Ones) & ~lf) | ((cr - Ones) & ~cr)) & Highs;
            if (found)
                return i + std::countr_zero(found) / 8;
        }
    }
    while (i < size && bytes[i] != '\r' && bytes[i] != '\n')
        ++i;
    return i;
}

} // namespace

TStatementLineReader::TStatementLineReader(const TStatementLines &lines)
{
    if (lines.FFileName.isEmpty()) {
        FBytes = lines.FUtf8;
        return;
    }
    FFile = std::make_unique<QFile>(lines.FFileName);
    if (!FFile->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !FFile->seek(lines.FFileOffset))
        FFile.reset();
}

void TStatementLineReader::readMore()
{
    // The unread part moves to the front, where the buffer can take it again without a new
    // allocation (remove() would only move the start and leave no room behind); a line
    // longer than a piece makes the buffer grow.
    const qsizetype kept = FBytes.size() - FLineStart;
    std::memmove(FBytes.data(), FBytes.constData() + FLineStart, size_t(kept));
    FScanned -= FLineStart;
    FLineStart = 0;
    FBytes.resize(kept + PieceSize);
    const qint64 read = FFile->read(FBytes.data() + kept, PieceSize);
    FBytes.resize(kept + qMax<qint64>(read, 0));
    if (read <= 0)
        FFile.reset();
}

bool TStatementLineReader::Next(QString &line)
{
    for (;;) {
        const char *bytes = FBytes.constData();
        const qsizetype size = FBytes.size();
        const qsizetype end = findLineBreak(bytes, FScanned, size);
        FScanned = end;
        // A CR at the end of what was read may be the first half of a CR LF.
        const bool mayBeCrLf = FFile && end + 1 == size && bytes[end] == '\r';
        if (end < size && !mayBeCrLf) {
            takeLine(end, line);
            FLineStart = end + 1;
            if (bytes[end] == '\r' && FLineStart < size && bytes[FLineStart] == '\n')
                ++FLineStart;
            FScanned = FLineStart;
            return true;
        }
        if (FFile) {
            readMore(); // at the end of the file the next round takes what is left
            continue;
        }
        if (FLineStart == size)
            return false;
        takeLine(size, line);
        FLineStart = FScanned = size;
        return true;
    }
}

void TStatementLineReader::takeLine(qsizetype end, QString &line)
{
    const char *bytes = FBytes.constData() + FLineStart;
    const qsizetype length = end - FLineStart;
    line.resize(length); // keeps the buffer: UTF-8 never has more UTF-16 units than bytes
    QChar *out = line.data();
    if (widenAscii(bytes, length, out))
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar *decodedEnd = decoder.appendToBuffer(out, QByteArrayView(bytes, length));
    line.resize(decodedEnd - out);
}
