#pragma once

#include "writers/IQIFLineSink.h"

#include <QString>
#include <QStringList>

// QIF text as a file holds it: lines appended to a string, each ended by CR LF.
class TQIFTextLines final : public IQIFLineSink
{
public:
    explicit TQIFTextLines(QString &text)
        : FText(text)
    {
    }

    void AddField(QChar letter, QStringView value) override;
    void AddLine(QStringView line) override;
    void AddLines(const QStringList &lines);

private:
    // Room for a line of `length` characters and its end; returns where the line goes.
    QChar *appendLine(qsizetype length);

    QString &FText;
};
