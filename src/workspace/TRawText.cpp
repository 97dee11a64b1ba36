#include "workspace/TRawText.h"

#include "readers/TStatementLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr qsizetype LinesPerStart = 256;
constexpr qsizetype BytesPerStart = 64 * 1024;

struct TLineScan
{
    qsizetype End;
    // The line has a byte that is not ASCII, or a tab: its width is not its length.
    bool Special;
};

constexpr std::uint64_t Ones = 0x0101010101010101u;
constexpr std::uint64_t Highs = Ones * 0x80;

// A byte's high bit for a zero byte of `word`. The lowest one is exact; above a zero byte a
// borrow may mark another, which is harmless where only bytes below the first break count.
constexpr std::uint64_t zeroBytes(std::uint64_t word) { return (word - Ones) & ~word & Highs; }

// Where the line starting at `from` ends (its CR or LF, or `size`). Eight bytes are looked at
// together: this runs over every byte of a file of ten million lines.
TLineScan scanLine(const char *bytes, qsizetype from, qsizetype size)
{
    std::uint64_t special = 0;
    qsizetype i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            const std::uint64_t breaks = zeroBytes(word ^ (Ones * '\n')) | zeroBytes(word ^ (Ones * '\r'));
            const std::uint64_t odd = (word & Highs) | zeroBytes(word ^ (Ones * '\t'));
            if (breaks) {
                const int at = std::countr_zero(breaks) / 8;
                const std::uint64_t before = at == 0 ? 0 : ~std::uint64_t(0) >> (64 - 8 * at);
                return { i + at, (special | (odd & before)) != 0 };
            }
            special |= odd;
        }
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n' || byte == '\r')
            break;
        special |= byte >= 0x80 || byte == '\t';
    }
    return { i, special != 0 };
}

// How far a byte moves a line on from `column`: a UTF-16 unit for every byte that starts a
// UTF-8 sequence, two for a sequence of four, a tab up to the next tab stop.
qsizetype columnsOfByte(char byte, qsizetype column)
{
    const auto value = static_cast<unsigned char>(byte);
    if (value == '\t')
        return TRawText::TabWidth - column % TRawText::TabWidth;
    if ((value & 0xC0) == 0x80)
        return 0;
    return value >= 0xF0 ? 2 : 1;
}

qsizetype columnsOf(const char *bytes, qsizetype size)
{
    qsizetype columns = 0;
    for (qsizetype i = 0; i < size; ++i)
        columns += columnsOfByte(bytes[i], columns);
    return columns;
}

} // namespace

TRawText::TRawText(QByteArray utf8)
    : FUtf8(std::move(utf8))
{
    indexLines();
}

TRawText TRawText::FromLines(const TStatementLines &lines)
{
    // The raw view is a convenience: a file too large to hold leaves it empty, not the
    // conversion stopped.
    try {
        return TRawText(lines.Utf8());
    } catch (const std::bad_alloc &) {
        return {};
    }
}

void TRawText::indexLines()
{
    const char *bytes = FUtf8.constData();
    const qsizetype size = FUtf8.size();
    if (size == 0)
        return;
    FLineStarts.push_back({});
    qsizetype linesSinceNoted = 0;
    for (qsizetype start = 0; start < size;) {
        const TLineScan scan = scanLine(bytes, start, size);
        const qsizetype length = scan.End - start;
        FLongestLine = std::max(FLongestLine, scan.Special ? columnsOf(bytes + start, length) : length);
        TLineStart &noted = FLineStarts.back();
        noted.Plain = noted.Plain && !scan.Special;
        ++FLineCount;
        start = nextLineStart(scan.End);
        if (++linesSinceNoted == LinesPerStart || start - noted.Offset >= BytesPerStart) {
            if (start < size)
                FLineStarts.push_back({ FLineCount, start, true });
            linesSinceNoted = 0;
        }
    }
    FLineStarts.shrink_to_fit();
}

std::vector<TRawText::TLineStart>::const_iterator TRawText::lineStartBefore(qsizetype line) const
{
    return std::prev(std::upper_bound(FLineStarts.cbegin(), FLineStarts.cend(), line,
        [](qsizetype wanted, const TLineStart &noted) { return wanted < noted.Line; }));
}

qsizetype TRawText::lineStart(std::vector<TLineStart>::const_iterator noted, qsizetype line) const
{
    qsizetype start = noted->Offset;
    for (qsizetype skipped = noted->Line; skipped < line; ++skipped)
        start = nextLineStart(lineEnd(start));
    return start;
}

qsizetype TRawText::lineEnd(qsizetype start) const { return scanLine(FUtf8.constData(), start, FUtf8.size()).End; }

qsizetype TRawText::nextLineStart(qsizetype end) const
{
    if (end == FUtf8.size())
        return end;
    const bool crLf = FUtf8[end] == '\r' && end + 1 < FUtf8.size() && FUtf8[end + 1] == '\n';
    return end + (crLf ? 2 : 1);
}

QString TRawText::Line(qsizetype index) const
{
    if (index < 0 || index >= FLineCount)
        return {};
    const qsizetype start = lineStart(lineStartBefore(index), index);
    return QString::fromUtf8(FUtf8.constData() + start, lineEnd(start) - start);
}

QStringList TRawText::ShownLines(qsizetype first, qsizetype count, qsizetype firstColumn, qsizetype columns) const
{
    QStringList shown;
    if (first < 0 || first >= FLineCount || count <= 0)
        return shown;
    // No line is wider than this: limits that keep the column sums from overflowing.
    const qsizetype widest = TabWidth * FUtf8.size();
    firstColumn = std::clamp<qsizetype>(firstColumn, 0, widest);
    columns = std::clamp<qsizetype>(columns, 0, widest);
    const qsizetype last = first + std::min(count, FLineCount - first);
    shown.reserve(last - first);
    auto noted = lineStartBefore(first);
    qsizetype start = lineStart(noted, first);
    for (qsizetype line = first; line < last; ++line) {
        if (std::next(noted) != FLineStarts.cend() && std::next(noted)->Line == line)
            ++noted;
        const qsizetype end = lineEnd(start);
        shown.append(shownPart(start, end, noted->Plain, firstColumn, columns));
        start = nextLineStart(end);
    }
    return shown;
}

QString TRawText::shownPart(qsizetype start, qsizetype end, bool plain, qsizetype firstColumn, qsizetype columns) const
{
    const char *bytes = FUtf8.constData() + start;
    const qsizetype length = end - start;
    if (plain) {
        if (firstColumn >= length)
            return {};
        return QString::fromLatin1(bytes + firstColumn, std::min(columns, length - firstColumn));
    }
    // The character holding `firstColumn` is found on the bytes, so that only what is shown
    // is decoded, however far into a long line.
    qsizetype at = 0;
    qsizetype column = 0;
    for (; at < length; ++at) {
        const qsizetype width = columnsOfByte(bytes[at], column);
        if (width > 0 && column + width > firstColumn)
            break;
        column += width;
    }
    const qsizetype lastColumn = firstColumn + columns;
    // No column takes more than three bytes (the UTF-16 unit of a three-byte sequence).
    const QString line = QString::fromUtf8(bytes + at, std::min(length - at, 3 * (lastColumn - column)));
    QString shown;
    shown.reserve(std::min(columns, line.size()));
    for (const QChar unit : line) {
        if (column >= lastColumn)
            break;
        const bool tab = unit == u'\t';
        const qsizetype width = tab ? TabWidth - column % TabWidth : 1;
        const qsizetype shownWidth = std::min(column + width, lastColumn) - std::max(column, firstColumn);
        if (shownWidth > 0 && tab)
            shown.resize(shown.size() + shownWidth, u' ');
        else if (shownWidth > 0)
            shown.append(unit);
        column += width;
    }
    // A character of two UTF-16 units cut by an edge shows as a space: half of it is none.
    if (!shown.isEmpty() && shown.front().isLowSurrogate())
        shown.front() = u' ';
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.back() = u' ';
    return shown;
}

qsizetype TRawText::HeldBytes() const
{
    return FUtf8.capacity() + qsizetype(FLineStarts.capacity() * sizeof(TLineStart));
}
