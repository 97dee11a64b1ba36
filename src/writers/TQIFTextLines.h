#pragma once

#include "writers/IQIFLineSink.h"

#include <QString>

// QIF text as a file holds it: lines each ended by CR LF.
class TQIFTextLines final : public IQIFLineSink
{
public:
    void AddField(QChar letter, QStringView value) override;
    void AddLine(QStringView line) override;

    QStringView Text() const { return QStringView(FBuffer.constData(), FLength); }
    // Keeps the room for the next lines.
    void Clear() { FLength = 0; }
    QString TakeText();

private:
    // Room for a line of `length` characters and its end; returns where the line goes.
    QChar *appendLine(qsizetype length);

    // The text, then room that is not written yet: one resize per line would cost more than
    // writing the line.
    QString FBuffer;
    qsizetype FLength = 0;
};
