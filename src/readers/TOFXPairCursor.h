#pragma once

#include "readers/TStatementLineReader.h"

#include <QString>
#include <QStringView>

// Cuts the OFX body into tag/value pairs. The body is read as if every line, trimmed, were
// appended to one text with nothing in between, but without building that text: the cursor
// walks the lines and copies only the rare tag or value that runs over a line break.
//
// A tag runs from "<" to the first ">" after it (text before the "<" and any stray ">" are
// dropped; a tag cut short by the end of the text runs to the end). Its value is the trimmed
// text up to the next "<".
class TOFXPairCursor
{
public:
    // Starts at `column` of `line`, then goes on with the lines the reader gives; the reader
    // must outlive the cursor.
    TOFXPairCursor(TStatementLineReader &lines, QString line, qsizetype column);

    // Moves to the next pair; false when the text is used up.
    bool Next();
    // Valid until the next call of Next(). The tag is as written (letter case kept).
    QStringView Tag() const { return FTag; }
    QStringView Value() const { return FValue; }

private:
    bool moveToNextLine();
    bool skipToTagStart();
    void readTag();
    void readValue();

    TStatementLineReader &FLines;
    QString FLineText;
    // The line a value at the end of its line came from, kept while the lines after it are read.
    QString FValueLine;
    QStringView FRest; // the unread part of the current line, trimmed
    QString FTagAcrossLines;
    QString FValueAcrossLines;
    QStringView FTag;
    QStringView FValue;
};
