#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TStatementLines;

// The text of a statement file as the raw view shows it, kept as its UTF-8 bytes.
//
// A statement can have ten million lines: a string per line, or the text in UTF-16, would
// take several times the file's size. Here the bytes are held once, with the start of every
// 256th line noted, and a line is found by going forward from the nearest noted start and
// decoded only when it is shown. Lines end at CR, LF or CR LF; a final line break does not
// start another line.
//
// Widths are counted in columns: one per UTF-16 unit, a tab up to the next multiple of
// TabWidth. For bytes that are not valid UTF-8 the count is an estimate.
class TRawText
{
public:
    static constexpr qsizetype TabWidth = 8;

    TRawText() = default;
    explicit TRawText(QByteArray utf8);
    // The lines' bytes, a file's read now and whole; empty when they cannot be read or held.
    static TRawText FromLines(const TStatementLines &lines);

    qsizetype LineCount() const { return FLineCount; }
    // The width of the widest line, in columns.
    qsizetype LongestLine() const { return FLongestLine; }
    // Line `index` as it is in the file, without its line break; empty outside the text.
    QString Line(qsizetype index) const;
    // Lines `first` to `first + count - 1`, as many of them as there are, each cut to the
    // columns `firstColumn` to `firstColumn + columns - 1` with tabs turned into the spaces
    // they stand for: what a grid of fixed-width cells shows of them.
    QStringList ShownLines(qsizetype first, qsizetype count, qsizetype firstColumn, qsizetype columns) const;
    // The memory the text keeps: its bytes and its line index.
    qsizetype HeldBytes() const;

private:
    // Where line `Line` starts. Besides every 256th line, a start is noted once 64 KiB have
    // gone by since the last one, so that going forward from a noted start never crosses
    // more than that and one line, however long the lines are.
    struct TLineStart
    {
        qsizetype Line = 0;
        qsizetype Offset = 0;
        // Every line up to the next noted start is ASCII without tabs: a column is a byte.
        bool Plain = true;
    };

    void indexLines();
    std::vector<TLineStart>::const_iterator lineStartBefore(qsizetype line) const;
    qsizetype lineStart(std::vector<TLineStart>::const_iterator noted, qsizetype line) const;
    qsizetype lineEnd(qsizetype start) const;
    qsizetype nextLineStart(qsizetype end) const;
    QString shownPart(qsizetype start, qsizetype end, bool plain, qsizetype firstColumn, qsizetype columns) const;

    QByteArray FUtf8;
    std::vector<TLineStart> FLineStarts;
    qsizetype FLineCount = 0;
    qsizetype FLongestLine = 0;
};
