#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

// The lines of a statement, held as UTF-8 with the position of every line.
//
// A statement has a million short lines: a string per line, or the whole text in UTF-16,
// would take more memory than the transactions read from it. Kept as UTF-8, an ASCII or UTF-8
// file's bytes are the storage as they were read, and a line is decoded only while a reader
// looks at it, into a buffer the reader reuses.
class TStatementLines
{
public:
    TStatementLines() = default;
    // Splits valid UTF-8 at CR, LF and CR LF; a final line break does not start another line.
    // Throws std::length_error beyond 4 GiB, more than any statement.
    explicit TStatementLines(QByteArray utf8);
    static TStatementLines FromText(QStringView text);
    // Each line as given, even one holding a line break.
    static TStatementLines FromList(const QStringList &lines);

    qsizetype size() const { return qsizetype(FSpans.size()); }
    bool isEmpty() const { return FSpans.empty(); }

    // Decodes one line into `line`, reusing its buffer; the index must be valid.
    void ReadLine(qsizetype index, QString &line) const;
    QString Line(qsizetype index) const;
    // Every line, each followed by a line feed.
    QString Text() const;

private:
    // Half the size of two qsizetype: it is a fair share of a line's cost.
    struct TSpan
    {
        std::uint32_t Start;
        std::uint32_t Length;
    };

    QByteArray FUtf8;
    std::vector<TSpan> FSpans;
};
