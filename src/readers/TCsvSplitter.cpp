#include "readers/TCsvSplitter.h"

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
    record.Fields.clear();
    FField.clear();
    bool quoted = false;
    // A quote opens a quoted field only at the field's start; elsewhere it is a character.
    bool atFieldStart = true;
    qsizetype end = size;
    qsizetype i = start;
    while (i < size) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < size && text[i + 1] == '"') {
                    FField += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                // CR LF counts as one line break.
                if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
                    ++i;
                ++FLine;
                FField += ' ';
                ++i;
                continue;
            }
            FField += c;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            end = i;
            if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
                ++i;
            ++i;
            ++FLine;
            break;
        }
        if (c == FDelimiter) {
            record.Fields << QString::fromUtf8(FField);
            FField.clear();
            atFieldStart = true;
            ++i;
            continue;
        }
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            ++i;
            continue;
        }
        atFieldStart = false;
        FField += c;
        ++i;
    }
    FPosition = i;
    record.Fields << QString::fromUtf8(FField);
    record.Raw = FText.sliced(start, end - start);
    return true;
}
