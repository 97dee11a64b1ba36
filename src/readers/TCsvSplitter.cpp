#include "readers/TCsvSplitter.h"

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Line breaks inside a quoted value: CR LF counts as one.
int lineBreaksIn(const char *text, qsizetype size)
{
    int breaks = 0;
    for (qsizetype i = 0; i < size; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= size || text[i + 1] != '\n')))
            ++breaks;
    return breaks;
}

} // namespace

TCsvSplitter::TCsvSplitter(QByteArrayView utf8, char delimiter)
    : FText(utf8)
    , FDelimiter(delimiter)
{
}

void TCsvSplitter::Rewind()
{
    FPosition = 0;
    FLine = 1;
}

bool TCsvSplitter::Next(TRecord &record)
{
    const qsizetype size = FText.size();
    if (FPosition >= size)
        return false;
    const char *text = FText.data();
    const qsizetype start = FPosition;
    record.Line = FLine;
    // The list keeps its room from the last record: most records have the same width.
    record.Fields.resize(0);
    qsizetype i = start;
    for (;;) {
        // One field, from i to the delimiter or line break that ends it.
        qsizetype fieldStart = i;
        bool quoted = i < size && text[i] == '"';
        if (!quoted) {
            const char delimiter = FDelimiter;
            while (i < size && text[i] != delimiter && text[i] != '\n' && text[i] != '\r')
                ++i;
            record.Fields << QString::fromUtf8(text + fieldStart, i - fieldStart);
        } else {
            // Spans between quotes are copied whole; a doubled quote is one quote.
            FField.clear();
            bool hasLineBreak = false;
            ++i;
            while (quoted && i < size) {
                qsizetype close = i;
                while (close < size && text[close] != '"')
                    ++close;
                const int breaks = lineBreaksIn(text + i, close - i);
                FLine += breaks;
                hasLineBreak = hasLineBreak || breaks > 0;
                FField.append(text + i, close - i);
                i = close + 1;
                if (close + 1 < size && text[close + 1] == '"') {
                    FField += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            }
            // Text after the closing quote belongs to the field.
            fieldStart = qMin(i, size);
            while (i < size && text[i] != FDelimiter && !isLineBreak(text[i]))
                ++i;
            FField.append(text + fieldStart, i - fieldStart);
            // A line break inside a value becomes a space: a mapped value stays on one line.
            if (hasLineBreak)
                FField.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
            record.Fields << QString::fromUtf8(FField);
        }
        if (i < size && text[i] == FDelimiter) {
            ++i;
            continue;
        }
        break;
    }
    const qsizetype end = qMin(i, size);
    if (i < size) {
        // The line break ending the record; CR LF is one.
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        ++i;
        ++FLine;
    }
    FPosition = i;
    record.Raw = FText.sliced(start, end - start);
    return true;
}
