#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

// Where the lines of QIF records go as they are written: a list of lines, the text of a whole
// file, or its encoded bytes.
class IQIFLineSink
{
public:
    virtual ~IQIFLineSink() = default;

    // The field letter followed by the value, with the value's line breaks made spaces (see
    // TQIFWriter::FieldLine).
    virtual void AddField(QChar letter, QStringView value) = 0;
    // A line taken as it is: "^", a type header.
    virtual void AddLine(QStringView line) = 0;
    // Follows the last line of each record.
    virtual void RecordEnded() { }
    // Comes right before the type header that starts a run of one account's records, with the
    // account's name as the file names it (its own, or the default label).
    virtual void AccountRunStarted(QStringView /*accountName*/) { }

    void AddLines(const QStringList &lines)
    {
        for (const QString &line : lines)
            AddLine(line);
    }
};
