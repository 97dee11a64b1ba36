#include "writers/TQIFEncodedLines.h"

#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Enough text for the encoder's call to cost little beside the conversion itself.
constexpr qsizetype EncodeLength = 32 * 1024;
// Enough bytes for a write to cost little, few enough to stay in the processor's cache.
constexpr qsizetype DrainLength = 256 * 1024;

bool isAscii(QChar c) { return c.unicode() < 0x80; }

// What a character becomes in a field line, and in a line taken as it is.
constexpr auto inField = [](QChar c) { return TQIFWriter::FieldCharacter(c); };
constexpr auto asItIs = [](QChar c) { return c; };

constexpr std::uint64_t EachUnit = 0x0001000100010001;

// Whether the four UTF-16 units in the word are all ASCII above the control characters that
// a line may change (CR, LF and those below), so that they are copied as they are.
bool arePlainAscii(std::uint64_t units)
{
    const std::uint64_t aboveAscii = units & (EachUnit * 0xFF80);
    // Sets a unit's top bit for the lowest unit below 0x0E (the borrow may mark higher ones).
    const std::uint64_t belowPlain = (units - EachUnit * 0x000E) & ~units & (EachUnit * 0x8000);
    return (aboveAscii | belowPlain) == 0;
}

// Writes each character as it becomes in the line, as one byte; null when one is not ASCII.
template <typename TLineCharacter> char *narrow(QStringView text, TLineCharacter lineCharacter, char *out)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    // Nearly every text is plain ASCII: four units are checked at once.
    for (; end - in >= 4; in += 4, out += 4) {
        std::uint64_t units;
        std::memcpy(&units, in, sizeof units);
        if (!arePlainAscii(units))
            break;
        out[0] = char(in[0]);
        out[1] = char(in[1]);
        out[2] = char(in[2]);
        out[3] = char(in[3]);
    }
    for (; in != end; ++in) {
        const char16_t u = lineCharacter(QChar(*in)).unicode();
        if (u >= 0x80)
            return nullptr;
        *out++ = char(u);
    }
    return out;
}

} // namespace

TQIFEncodedLines::TQIFEncodedLines(const TQIFFileEncoding &encoding, QByteArray &bytes, TDrain drain)
    : FEncoding(encoding)
    , FBytes(bytes)
    , FLength(bytes.size())
    , FDrain(std::move(drain))
{
}

TQIFEncodedLines::~TQIFEncodedLines()
{
    encodeWaitingText();
    FBytes.truncate(FLength);
}

void TQIFEncodedLines::AddField(QChar letter, QStringView value)
{
    if (FWaiting.Text().isEmpty() && isAscii(letter)) {
        char *const start = room(1 + value.size() + 2);
        *start = char(letter.unicode());
        if (endNarrowLine(start, narrow(value, inField, start + 1)))
            return;
    }
    noteWaitingText(value);
    FWaiting.AddField(letter, value);
}

void TQIFEncodedLines::AddLine(QStringView line)
{
    if (FWaiting.Text().isEmpty()) {
        char *const start = room(line.size() + 2);
        if (endNarrowLine(start, narrow(line, asItIs, start)))
            return;
    }
    noteWaitingText(line);
    FWaiting.AddLine(line);
}

void TQIFEncodedLines::RecordEnded()
{
    if (!FRecordHasOtherCharacters || FWaiting.Text().size() >= EncodeLength)
        encodeWaitingText();
    FRecordHasOtherCharacters = false;
    if (FDrain && FWaiting.Text().isEmpty() && FLength >= DrainLength)
        drain();
}

bool TQIFEncodedLines::Flush()
{
    encodeWaitingText();
    if (FDrain)
        drain();
    return FDrained;
}

void TQIFEncodedLines::drain()
{
    // After a failure the bytes are dropped all the same: the file is lost, memory need not be.
    FDrained = FDrained && FDrain(QByteArrayView(FBytes.constData(), FLength));
    FLength = 0;
}

bool TQIFEncodedLines::endNarrowLine(const char *start, char *end)
{
    if (!end)
        return false;
    *end++ = '\r';
    *end++ = '\n';
    FLength += end - start;
    return true;
}

void TQIFEncodedLines::noteWaitingText(QStringView text)
{
    if (!FRecordHasOtherCharacters)
        FRecordHasOtherCharacters = !std::all_of(text.begin(), text.end(), isAscii);
}

void TQIFEncodedLines::encodeWaitingText()
{
    if (FWaiting.Text().isEmpty())
        return;
    FBytes.truncate(FLength);
    FEncoding.Append(FBytes, FWaiting.Text());
    FLength = FBytes.size();
    FWaiting.Clear();
}

char *TQIFEncodedLines::room(qsizetype length)
{
    const qsizetype end = FLength + length;
    if (end > FBytes.size()) {
        // Into the reserved room first, then growing geometrically.
        const qsizetype capacity = FBytes.capacity();
        FBytes.resize(end <= capacity ? capacity : std::max(end, 2 * capacity));
    }
    return FBytes.data() + FLength;
}
