#include "writers/TQIFTextLines.h"

#include "writers/TQIFWriter.h"

#include <algorithm>

void TQIFTextLines::AddField(QChar letter, QStringView value)
{
    TQIFWriter::WriteFieldLine(letter, value, appendLine(TQIFWriter::FieldLineLength(value)));
}

void TQIFTextLines::AddLine(QStringView line) { std::copy(line.begin(), line.end(), appendLine(line.size())); }

void TQIFTextLines::AddLines(const QStringList &lines)
{
    for (const QString &line : lines)
        AddLine(line);
}

QChar *TQIFTextLines::appendLine(qsizetype length)
{
    const qsizetype start = FText.size();
    // Grows geometrically, so appending line by line stays linear.
    FText.resize(start + length + 2);
    QChar *const line = FText.data() + start;
    line[length] = u'\r';
    line[length + 1] = u'\n';
    return line;
}
