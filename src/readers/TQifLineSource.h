#pragma once

#include "readers/TStatementLineReader.h"

#include <QString>
#include <QStringView>

#include <optional>

// The lines of a QIF text one at a time, trimmed. Some exporters write the record end and the
// next field on one line ("^D01/02/2018"); such a line is given as "^" followed by the rest as a
// line of its own. The rest is a view into the original line instead of a line inserted into the
// list, so a file in which every line starts that way still reads in linear time.
class TQifLineSource
{
public:
    explicit TQifLineSource(const TStatementLines &lines)
        : FLines(lines)
    {
    }

    // Moves to the next line; false when there is none. Views of the previous line end here.
    bool Next();
    QStringView Current() const { return FCurrent; }
    // The line after the current one, untrimmed; none at the end of the text.
    std::optional<QStringView> Peek();

private:
    TStatementLineReader FLines;
    QString FLineText;
    // The line after the current one, once Peek has read it.
    QString FNextLineText;
    std::optional<bool> FHasNextLine;
    QStringView FCurrent;
    // What followed a leading "^" on the current line, still to be read.
    std::optional<QStringView> FRest;
};
