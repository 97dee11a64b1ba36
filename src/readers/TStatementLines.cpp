#include "readers/TStatementLines.h"

#include "readers/TStatementLineReader.h"

TStatementLines TStatementLines::FromText(QStringView text)
{
    return TStatementLines(text.toUtf8());
}

TStatementLines TStatementLines::FromList(const QStringList &lines)
{
    QByteArray utf8;
    for (const QString &line : lines) {
        utf8 += line.toUtf8();
        utf8 += '\n';
    }
    return TStatementLines(std::move(utf8));
}

TStatementLines TStatementLines::FromUtf8File(const QString &fileName, qint64 offset)
{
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
