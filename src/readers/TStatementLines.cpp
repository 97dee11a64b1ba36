/*
 * Builds a statement's lines from text, a list or a file reference, and turns them back into text
 * or UTF-8. Text goes through TStatementLineReader, and Utf8 reads the file only when it is
 * called. Lines from a file are never read when the object is made.
 */
#include "readers/TStatementLines.h"

#include "readers/TStatementLineReader.h"

#include <QFile>

TStatementLines TStatementLines::FromText(QStringView text) { return TStatementLines(text.toUtf8()); }

TStatementLines TStatementLines::FromList(const QStringList &lines)
{
    QByteArray utf8;
    for (const QString &line : lines) {
        utf8 += line.toUtf8();
        utf8 += '\n';
    }
    // A list of n lines gives exactly n line feeds; an empty list gives empty bytes.
    return TStatementLines(std::move(utf8));
}

TStatementLines TStatementLines::FromUtf8File(const QString &fileName, qint64 offset)
{
    // Nothing is read here: a non-empty FFileName is what marks the lines as file-backed, and Utf8
    // tests exactly that.
    TStatementLines lines;
    lines.FFileName = fileName;
    lines.FFileOffset = offset;
    return lines;
}

QString TStatementLines::Text() const
{
    QString text;
    QString line;
    TStatementLineReader reader(*this);
    while (reader.Next(line)) {
        text += line;
        text += u'\n';
    }
    return text;
}

QByteArray TStatementLines::Utf8() const
{
    if (FFileName.isEmpty())
        return FUtf8;
    QFile file(FFileName);
    // A file that cannot be opened, or an offset that cannot be sought to, gives empty bytes, the
    // same as an empty statement.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(FFileOffset))
        return {};
    // One read into an array of the file's size: readAll() would grow a buffer as it goes and
    // leave room beyond the text.
    QByteArray bytes(qMax<qint64>(file.size() - FFileOffset, 0), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0)
        return {};
    // A read shorter than the size (the file shrank meanwhile) keeps only the bytes actually read.
    bytes.truncate(read);
    return bytes;
}
