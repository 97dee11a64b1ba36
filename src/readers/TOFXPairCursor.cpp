#include "readers/TOFXPairCursor.h"

namespace {

// Spaces and control characters, as statement lines are trimmed.
bool isBlank(QChar c) { return c.unicode() <= u' '; }

// Tags and values are short: a plain loop beats the library search and its set-up.
qsizetype indexOf(QStringView text, char16_t wanted, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i].unicode() == wanted)
            return i;
    }
    return -1;
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

TOFXPairCursor::TOFXPairCursor(TStatementLineReader &lines, QString line, qsizetype column)
    : FLines(lines)
    , FLineText(std::move(line))
{
    FRest = trimmed(QStringView(FLineText).sliced(qBound(qsizetype(0), column, FLineText.size())));
}

bool TOFXPairCursor::moveToNextLine()
{
    if (!FLines.Next(FLineText)) {
        FRest = {};
        return false;
    }
    FRest = trimmed(FLineText);
    return true;
}

bool TOFXPairCursor::skipToTagStart()
{
    for (;;) {
        qsizetype i = 0;
        const qsizetype size = FRest.size();
        while (i < size && FRest[i] != u'<' && FRest[i] != u'>')
            ++i;
        if (i == size) {
            if (!moveToNextLine())
                return false;
            continue;
        }
        if (FRest[i] == u'>') {
            FRest = FRest.sliced(i + 1);
            continue;
        }
        FRest = FRest.sliced(i);
        return true;
    }
}

void TOFXPairCursor::readTag()
{
    const qsizetype close = indexOf(FRest, u'>', 1);
    if (close >= 0) {
        FTag = FRest.first(close + 1);
        FRest = FRest.sliced(close + 1);
        return;
    }
    FTagAcrossLines = FRest.toString();
    while (moveToNextLine()) {
        const qsizetype end = indexOf(FRest, u'>');
        if (end >= 0) {
            FTagAcrossLines.append(FRest.first(end + 1));
            FRest = FRest.sliced(end + 1);
            break;
        }
        FTagAcrossLines.append(FRest);
    }
    FTag = FTagAcrossLines;
}

void TOFXPairCursor::readValue()
{
    const qsizetype open = indexOf(FRest, u'<');
    if (open >= 0) {
        FValue = trimmed(FRest.first(open));
        FRest = FRest.sliced(open);
        return;
    }
    // The value runs to the end of this line. Usually the next line with text starts with the
    // next tag, and the value stays a view into this line, whose buffer is set aside (the
    // buffers trade places, so no line is copied) while the next lines are read.
    FValueLine.swap(FLineText);
    const QStringView firstPart = FRest;
    while (moveToNextLine() && FRest.isEmpty()) { }
    if (FRest.isEmpty() || FRest.front() == u'<') {
        FValue = trimmed(firstPart);
        return;
    }
    FValueAcrossLines = firstPart.toString();
    for (;;) {
        const qsizetype next = indexOf(FRest, u'<');
        if (next >= 0) {
            FValueAcrossLines.append(FRest.first(next));
            FRest = FRest.sliced(next);
            break;
        }
        FValueAcrossLines.append(FRest);
        if (!moveToNextLine())
            break;
    }
    FValue = trimmed(FValueAcrossLines);
}

bool TOFXPairCursor::Next()
{
    if (!skipToTagStart())
        return false;
    readTag();
    readValue();
    return true;
}
