#pragma once

#include "readers/TStatementLines.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Reads statement lines front to back. Lines end at CR, LF or CR LF; a final line break does
// not start another line. A line that cannot be read (the file went away) ends the lines.
class TStatementLineReader
{
public:
    explicit TStatementLineReader(const TStatementLines &lines);

    // Decodes the next line into `line`, reusing its buffer; false when there is none.
    bool Next(QString &line);

private:
    void readMore();
    void takeLine(qsizetype end, QString &line);

    // In memory: the whole text. From a file: the part read and not yet taken apart.
    QByteArray FBytes;
    qsizetype FLineStart = 0;
    // Where the search for the current line's end goes on after more was read.
    qsizetype FScanned = 0;
    std::unique_ptr<QFile> FFile;
};
