#include "readers/TStatementLines.h"

#include <QStringDecoder>

#include <limits>
#include <stdexcept>

namespace {

void requireAddressable(qsizetype size)
{
    if (size > qsizetype(std::numeric_limits<std::uint32_t>::max()))
        throw std::length_error("statement text too large");
}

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

} // namespace

TStatementLines::TStatementLines(QByteArray utf8)
    : FUtf8(std::move(utf8))
{
    requireAddressable(FUtf8.size());
    const char *data = FUtf8.constData();
    const qsizetype size = FUtf8.size();
    // Statement lines are some 20 bytes long; reserving on that guess saves most regrowth.
    FSpans.reserve(std::size_t(size / 20 + 1));
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        FSpans.push_back({std::uint32_t(lineStart), std::uint32_t(i - lineStart)});
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < size)
        FSpans.push_back({std::uint32_t(lineStart), std::uint32_t(size - lineStart)});
}

TStatementLines TStatementLines::FromText(QStringView text)
{
    return TStatementLines(text.toUtf8());
}

TStatementLines TStatementLines::FromList(const QStringList &lines)
{
    TStatementLines result;
    for (const QString &line : lines) {
        const QByteArray utf8 = line.toUtf8();
        requireAddressable(result.FUtf8.size() + utf8.size() + 1);
        result.FSpans.push_back({std::uint32_t(result.FUtf8.size()), std::uint32_t(utf8.size())});
        result.FUtf8 += utf8;
        result.FUtf8 += '\n';
    }
    return result;
}

void TStatementLines::ReadLine(qsizetype index, QString &line) const
{
    const TSpan span = FSpans[std::size_t(index)];
    const char *bytes = FUtf8.constData() + span.Start;
    line.resize(span.Length); // keeps the buffer: a UTF-8 line never has more UTF-16 units than bytes
    QChar *out = line.data();
    if (widenAscii(bytes, span.Length, out))
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar *end = decoder.appendToBuffer(out, QByteArrayView(bytes, span.Length));
    line.resize(end - out);
}

QString TStatementLines::Line(qsizetype index) const
{
    QString line;
    ReadLine(index, line);
    return line;
}

QString TStatementLines::Text() const
{
    QString text;
    QString line;
    for (qsizetype index = 0; index < size(); ++index) {
        ReadLine(index, line);
        text += line;
        text += u'\n';
    }
    return text;
}
