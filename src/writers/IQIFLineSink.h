#pragma once

#include <QChar>
#include <QStringView>

// Where the lines of QIF records go as they are written: a list of lines, or the text of a
// whole file.
class IQIFLineSink
{
public:
    virtual ~IQIFLineSink() = default;

    // The field letter followed by the value, with the value's line breaks made spaces (see
    // TQIFWriter::FieldLine).
    virtual void AddField(QChar letter, QStringView value) = 0;
    // A line taken as it is: "^", a type header.
    virtual void AddLine(QStringView line) = 0;
};
