#include "readers/TStatementLineReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList allLines(const TStatementLines &lines)
{
    QStringList all;
    TStatementLineReader reader(lines);
    QString line;
    while (reader.Next(line))
        all.append(line);
    return all;
}

TEST(StatementLines, SplitAtAnyLineEnd)
{
    EXPECT_EQ(allLines(TStatementLines(QByteArray("a\r\nb\rc\nd"))), (QStringList { u"a"_s, u"b"_s, u"c"_s, u"d"_s }));
    EXPECT_EQ(allLines(TStatementLines(QByteArray("a\n\nb\r\n"))), (QStringList { u"a"_s, QString(), u"b"_s }));
    EXPECT_EQ(allLines(TStatementLines(QByteArray("\r\r\n"))), (QStringList { QString(), QString() }));
    EXPECT_TRUE(allLines(TStatementLines(QByteArray())).isEmpty());
    EXPECT_EQ(allLines(TStatementLines::FromText(u"x\u00E9\r\ny")), (QStringList { u"x\u00E9"_s, u"y"_s }));
    EXPECT_EQ(allLines(TStatementLines::FromList({ u"one"_s, QString(), u"\u20AC"_s })),
        (QStringList { u"one"_s, QString(), u"\u20AC"_s }));
}

// Line ends are looked for eight bytes at a time: a break at any place of such a group must
// be found, and bytes that merely look like one in part (0x8A, 0x8D in "\u00CA\u00CD",
// tab, vertical tab, form feed) must not.
TEST(StatementLines, BreaksFoundAtEveryPlaceOfAGroup)
{
    for (const char *lineBreak : { "\n", "\r", "\r\n" }) {
        for (int length = 0; length < 20; ++length) {
            QByteArray first;
            for (int i = 0; i < length; ++i)
                first += (i % 3 == 0) ? "\xC3\x8A" : (i % 3 == 1) ? "\t\x0B" : "\x0C\xC3\x8D";
            const QString firstLine = QString::fromUtf8(first);
            EXPECT_EQ(allLines(TStatementLines(first + lineBreak + "next")), (QStringList { firstLine, u"next"_s }))
                << length << " groups before "
                << (lineBreak[0] == '\n'  ? "LF"
                           : lineBreak[1] ? "CR LF"
                                          : "CR");
        }
    }
}

TEST(StatementLines, ReusedBufferTakesEachLineWhole)
{
    // Long then short, ASCII then not: a reused buffer must neither keep a tail nor lose a
    // character that takes several bytes.
    const TStatementLines lines(QByteArray("a long first line\n\xC3\xA9t\xC3\xA9\nok\n\xF0\x9F\x98\x80\na\0b", 35));
    const QStringList expected { u"a long first line"_s, u"\u00E9t\u00E9"_s, u"ok"_s, u"\U0001F600"_s,
        QStringView(u"a\0b", 3).toString() };
    EXPECT_EQ(allLines(lines), expected);
    EXPECT_EQ(lines.Text(), expected.join(u'\n') + u'\n');
}

// A file is read in pieces of 256 KiB: lines and CR LF pairs cut by a piece's end, and a
// line longer than several pieces, must come out as from memory.
TEST(StatementLines, FileReadInPiecesGivesTheSameLines)
{
    constexpr qsizetype Piece = 256 * 1024;
    QByteArray text = "\xEF\xBB\xBF"; // skipped by the offset
    text += QByteArray(Piece - 4, 'a') + "\r\n"; // CR LF ends exactly at the first piece's end
    text += QByteArray(Piece - 1, 'b') + "\r\n"; // CR is the last byte of the second piece
    text += QByteArray(3 * Piece + 7, 'c') + "\n\xC3\xA9\r";
    text += QByteArray(Piece, 'd');
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"long.ofx"_s);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    const QStringList fromFile = allLines(TStatementLines::FromUtf8File(fileName, 3));
    EXPECT_EQ(fromFile, allLines(TStatementLines(text.sliced(3))));
    ASSERT_EQ(fromFile.size(), 5);
    EXPECT_EQ(fromFile[1], QString(Piece - 1, u'b'));
    EXPECT_EQ(fromFile[3], u"\u00E9"_s);
}

TEST(StatementLines, MissingFileHasNoLines)
{
    EXPECT_TRUE(allLines(TStatementLines::FromUtf8File(u"/nonexistent/statement.ofx"_s, 0)).isEmpty());
}

} // namespace
