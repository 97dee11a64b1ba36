/*
 * Tests TRawText, which splits UTF-8 bytes into lines and hands them out either raw by index or as
 * shown text cut to a column window, with tabs widened to spaces. Each split case gives bytes, the
 * expected lines and the widest shown line, and TStatementLineReader must split the same bytes
 * into the same lines. Shown cases cut one line at given columns, covering tabs, multi-byte
 * characters and surrogate pairs that the window halves. The last tests cover indexes outside the
 * text, the memory held, and building from a file or from memory.
 */
#include "readers/TStatementLineReader.h"
#include "workspace/TRawText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// LongestLine counts shown columns with tabs widened, not bytes or characters: "abcdefgh\tx" is 17
// because the tab runs from column 8 to 16 and x takes the 17th.
struct TSplitCase
{
    const char *Name;
    QByteArray Utf8;
    QStringList Lines;
    qsizetype LongestLine;
};

// Google Test prints a parameter through this overload, so a failing case shows its Name instead
// of its bytes.
void PrintTo(const TSplitCase &split, std::ostream *os) { *os << split.Name; }

// Lines named by their number, so that a line taken from the wrong place shows.
QStringList numberedLines(int count, int width)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QString::number(i).leftJustified(width, u'.'));
    return lines;
}

QByteArray joined(const QStringList &lines, const char *lineBreak)
{
    QByteArray utf8;
    for (const QString &line : lines)
        utf8 += line.toUtf8() + lineBreak;
    return utf8;
}

QStringList withLine(QStringList lines, qsizetype index, const QString &line)
{
    lines[index] = line;
    return lines;
}

QStringList tabsAsSpaces(QStringList lines)
{
    for (QString &line : lines) {
        // Each tab becomes the spaces up to the next multiple of TabWidth, counted on the line as
        // already widened. The search restarts at the same index because the spaces hold no tab.
        // With a width of eight, "a\tb" has its tab at 1 and gets 8 - 1 = 7 spaces.
        for (qsizetype tab = line.indexOf(u'\t'); tab >= 0; tab = line.indexOf(u'\t', tab))
            line.replace(tab, 1, QString(TRawText::TabWidth - tab % TRawText::TabWidth, u' '));
    }
    return lines;
}

// Every line and no more, by index and in runs: a run starts from the nearest noted line start
// and may cross to the next one.
void expectLines(const TRawText &text, const QStringList &lines)
{
    ASSERT_EQ(text.LineCount(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(text.Line(i), lines[i]) << "line " << i;
    const QStringList shown = tabsAsSpaces(lines);
    // A run of 7 does not divide 300, so runs end at uneven places and the last one is short,
    // while 300 takes all of the longest text in one call. The window starts at column 0 and is
    // LongestLine wide, so no line is cut and only tabs differ from the raw lines.
    for (const qsizetype run : { qsizetype(1), qsizetype(7), qsizetype(300) }) {
        for (qsizetype first = 0; first < lines.size(); first += run)
            EXPECT_EQ(text.ShownLines(first, run, 0, text.LongestLine()), shown.mid(first, run))
                << "from line " << first;
    }
}

class RawTextSplit : public testing::TestWithParam<TSplitCase>
{
};

TEST_P(RawTextSplit, LinesCountAndWidth)
{
    const TSplitCase &split = GetParam();
    const TRawText text(split.Utf8);
    expectLines(text, split.Lines);
    EXPECT_EQ(text.LongestLine(), split.LongestLine);
}

// The reader of the statement lines is the other judge of where lines end.
TEST_P(RawTextSplit, SameLinesAsTheStatementReader)
{
    QStringList read;
    TStatementLineReader reader { TStatementLines(GetParam().Utf8) };
    for (QString line; reader.Next(line);)
        read.append(line);
    EXPECT_EQ(read, GetParam().Lines);
}

const QStringList lines300 = numberedLines(300, 5);
const QStringList longLines = numberedLines(200, 1000);

// The lambda names each test after its case. EmptyLines shows that \r\n is one break while \n and
// a lone \r each end a line, giving four empty lines. NonAsciiInAGroupOfEight has 9 bytes before
// its break but a width of 5. TabBeforeANotedStart is 8 wide because its one tab widens to a full
// stop.
INSTANTIATE_TEST_SUITE_P(Cases, RawTextSplit,
    testing::Values(TSplitCase { "Empty", QByteArray(), {}, 0 },
        TSplitCase { "LineFeeds", "ab\ncde\n", { u"ab"_s, u"cde"_s }, 3 },
        TSplitCase { "CarriageReturns", "ab\rcde\r", { u"ab"_s, u"cde"_s }, 3 },
        TSplitCase { "CrLf", "ab\r\ncde\r\n", { u"ab"_s, u"cde"_s }, 3 },
        TSplitCase { "Mixed", "a\r\nbb\rccc\ndddd", { u"a"_s, u"bb"_s, u"ccc"_s, u"dddd"_s }, 4 },
        TSplitCase { "NoFinalBreak", "one\ntwo", { u"one"_s, u"two"_s }, 3 },
        TSplitCase { "EmptyLines", "\n\r\r\n\n", { QString(), QString(), QString(), QString() }, 0 },
        TSplitCase { "LongestLast", "a\nbb\nccccccccccc", { u"a"_s, u"bb"_s, u"ccccccccccc"_s }, 11 },
        // é is one UTF-16 unit of two bytes, € one of three, 😀 two of four.
        TSplitCase { "NonAscii",
            "caf\xC3\xA9\n\xE2\x82\xAC"
            "100\n\xF0\x9F\x98\x80!",
            { u"caf\u00E9"_s, u"\u20AC100"_s, u"\U0001F600!"_s }, 4 },
        TSplitCase { "NonAsciiInAGroupOfEight", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x\nab",
            { u"\u00E9\u00E9\u00E9\u00E9x"_s, u"ab"_s }, 5 },
        // A tab reaches the next multiple of eight columns.
        TSplitCase { "Tabs", "a\tb\n\t\tc\nabcdefgh\tx", { u"a\tb"_s, u"\t\tc"_s, u"abcdefgh\tx"_s }, 17 },
        TSplitCase { "BothSidesOfANotedStart", joined(lines300, "\r\n"), lines300, 5 },
        TSplitCase { "NonAsciiAfterANotedStart", joined(withLine(lines300, 257, u"\u00E9"_s.repeated(6)), "\n"),
            withLine(lines300, 257, u"\u00E9"_s.repeated(6)), 6 },
        TSplitCase { "TabBeforeANotedStart", joined(withLine(lines300, 255, u"\t"_s), "\n"),
            withLine(lines300, 255, u"\t"_s), 8 },
        TSplitCase { "LongLinesNotedByTheirBytes", joined(longLines, "\n"), longLines, 1000 }),
    [](const testing::TestParamInfo<TSplitCase> &info) { return std::string(info.param.Name); });

struct TShownCase
{
    const char *Name;
    QByteArray Line;
    qsizetype FirstColumn;
    qsizetype Columns;
    QString Shown;
};

void PrintTo(const TShownCase &shown, std::ostream *os) { *os << shown.Name; }

class RawTextShown : public testing::TestWithParam<TShownCase>
{
};

TEST_P(RawTextShown, ColumnsCutFromALine)
{
    const TShownCase &shown = GetParam();
    EXPECT_EQ(TRawText(shown.Line).ShownLines(0, 1, shown.FirstColumn, shown.Columns), QStringList { shown.Shown });
}

// The window is counted in shown columns. PastTheEnd asks for columns 4 to 13 of a 6-column line
// and gets only "ef". TabCutOnTheLeft keeps the tab's columns 3 to 7 as five spaces, then b. A
// surrogate pair that the window halves leaves one space in its place.
INSTANTIATE_TEST_SUITE_P(Cases, RawTextShown,
    testing::Values(TShownCase { "Whole", "abcdef", 0, 6, u"abcdef"_s },
        TShownCase { "Middle", "abcdef", 2, 3, u"cde"_s }, TShownCase { "PastTheEnd", "abcdef", 4, 10, u"ef"_s },
        TShownCase { "AfterTheEnd", "abcdef", 6, 3, QString() },
        TShownCase { "TabAsSpaces", "a\tb", 0, 10, u"a       b"_s },
        TShownCase { "TabCutOnTheLeft", "a\tb", 3, 6, u"     b"_s },
        TShownCase { "TabCutOnTheRight", "a\tb", 0, 3, u"a  "_s },
        TShownCase { "NonAscii",
            "\xC3\xA9\xE2\x82\xAC"
            "xyz",
            1, 2, u"\u20ACx"_s },
        TShownCase { "PairWhole",
            "a\xF0\x9F\x98\x80"
            "b",
            1, 2, u"\U0001F600"_s },
        TShownCase { "PairCutOnTheRight",
            "a\xF0\x9F\x98\x80"
            "b",
            0, 2, u"a "_s },
        TShownCase { "PairCutOnTheLeft",
            "a\xF0\x9F\x98\x80"
            "b",
            2, 2, u" b"_s },
        // Only a part of a long line is decoded: the cut must still hold every column asked for.
        TShownCase { "FarIntoALongLine", QByteArray(5000, 'x') + "\xE2\x82\xAC\xE2\x82\xAC" + QByteArray(20000, 'y'),
            4999, 4, u"x\u20AC\u20ACy"_s },
        TShownCase {
            "EveryColumnOfThreeBytes", QByteArray("\xE2\x82\xAC").repeated(100), 10, 5, u"\u20AC"_s.repeated(5) }),
    [](const testing::TestParamInfo<TShownCase> &info) { return std::string(info.param.Name); });

TEST(RawText, LinesOutsideTheTextAreNone)
{
    const TRawText text(QByteArray("a\nb\n"));
    // Indexes before or after the text give an empty string. "a\nb\n" has two lines, so its final
    // break adds no empty one.
    EXPECT_EQ(text.Line(-1), QString());
    EXPECT_EQ(text.Line(2), QString());
    EXPECT_TRUE(text.ShownLines(2, 5, 0, 10).isEmpty());
    EXPECT_TRUE(text.ShownLines(-1, 5, 0, 10).isEmpty());
    // A run that starts inside the text but reaches past it is cut to the lines there are.
    EXPECT_EQ(text.ShownLines(1, 5, 0, 10), QStringList { u"b"_s });
    EXPECT_TRUE(TRawText().ShownLines(0, 5, 0, 10).isEmpty());
}

TEST(RawText, HoldsTheBytesAndASparseIndex)
{
    const QByteArray joinedLines = joined(numberedLines(10000, 5), "\n");
    const QByteArray utf8(joinedLines.constData(), joinedLines.size()); // no room beyond the text
    const TRawText text(utf8);
    // The text is 10,000 lines of 6 bytes, 60,000 bytes in all, so the index may take fewer than
    // 6,000 bytes. That is under one byte per line, far too little for an 8-byte offset per line.
    EXPECT_GE(text.HeldBytes(), utf8.size());
    EXPECT_LT(text.HeldBytes(), utf8.size() + utf8.size() / 10);
}

TEST(RawText, FromAFileOrFromMemory)
{
    const QByteArray utf8 = "\xEF\xBB\xBFone\r\ntw\xC3\xB6\r\n";
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"statement.ofx"_s);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf8);
    file.close();

    const QStringList expected { u"one"_s, u"tw\u00F6"_s };
    // The file reading is given 3, and the memory reading gets the bytes after the first three.
    // Both must give the same two lines.
    expectLines(TRawText::FromLines(TStatementLines::FromUtf8File(fileName, 3)), expected);
    expectLines(TRawText::FromLines(TStatementLines(utf8.sliced(3))), expected);
    // A file that cannot be opened gives a text of no lines.
    EXPECT_EQ(TRawText::FromLines(TStatementLines::FromUtf8File(dir.filePath(u"missing.ofx"_s), 0)).LineCount(), 0);
}

} // namespace
