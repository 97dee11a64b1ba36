/*
 * Collects QIF lines in one growing buffer, each followed by CR LF. appendLine makes room and
 * writes the line end, and the caller then fills the characters before it.
 */
#include "writers/TQIFTextLines.h"

#include "writers/TQIFWriter.h"

#include <algorithm>

void TQIFTextLines::AddField(QChar letter, QStringView value)
{
    TQIFWriter::WriteFieldLine(letter, value, appendLine(TQIFWriter::FieldLineLength(value)));
}

void TQIFTextLines::AddLine(QStringView line) { std::copy(line.begin(), line.end(), appendLine(line.size())); }

QString TQIFTextLines::TakeText()
{
    // Drops the room not yet written, so the returned text holds exactly the lines.
    FBuffer.truncate(FLength);
    FLength = 0;
    return std::move(FBuffer);
}

QChar *TQIFTextLines::appendLine(qsizetype length)
{
    constexpr qsizetype LineEndLength = 2;
    constexpr qsizetype MinimumRoom = 4096;
    const qsizetype end = FLength + length + LineEndLength;
    if (end > FBuffer.size())
        FBuffer.resize(std::max({ end, 2 * FBuffer.size(), MinimumRoom }));
    QChar *const line = FBuffer.data() + FLength;
    line[length] = u'\r';
    line[length + 1] = u'\n';
    FLength = end;
    return line;
}
