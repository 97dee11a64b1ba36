#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a statement, as UTF-8 text in memory or in a file whose bytes are UTF-8 already.
//
// A statement has a million short lines: a string per line, or the whole text in UTF-16,
// would take more memory than the transactions read from it. The readers go through the lines
// once, front to back (TStatementLineReader), each line decoded into a buffer they reuse; a
// file is read a piece at a time, so its text never sits in memory as a whole.
class TStatementLines
{
public:
    TStatementLines() = default;
    explicit TStatementLines(QByteArray utf8)
        : FUtf8(std::move(utf8))
    {
    }
    static TStatementLines FromText(QStringView text);
    // The lines joined with line feeds: a line holding a line break reads as two.
    static TStatementLines FromList(const QStringList &lines);
    // The file's bytes from `offset` on, which must be UTF-8, read when the lines are read.
    static TStatementLines FromUtf8File(const QString &fileName, qint64 offset);

    // Every line, each followed by a line feed.
    QString Text() const;
    // The whole text as UTF-8: the bytes in memory, shared rather than copied, or the file's
    // bytes read now into one array of their exact size. Empty when the file cannot be read.
    QByteArray Utf8() const;

private:
    friend class TStatementLineReader;

    QByteArray FUtf8;
    QString FFileName;
    qint64 FFileOffset = 0;
};
