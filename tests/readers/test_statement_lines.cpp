/*
 * Checks TStatementLines through access by index: bytes are split at CR LF, CR or LF, lines given
 * as a list stay untouched, a reused read buffer is refilled whole each time, and null characters
 * stay inside a line.
 */
#include "readers/TStatementLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Collects each line by index from 0 to size() - 1, so each test can compare the whole result in
// one expectation.
QStringList allLines(const TStatementLines &lines)
{
    QStringList all;
    for (qsizetype i = 0; i < lines.size(); ++i)
        all.append(lines.Line(i));
    return all;
}

TEST(StatementLines, SplitAtAnyLineEnd)
{
    EXPECT_EQ(allLines(TStatementLines(QByteArray("a\r\nb\rc\nd"))), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(allLines(TStatementLines(QByteArray("a\n\nb\r\n"))), (QStringList{u"a"_s, QString(), u"b"_s}));
    // CR and then CR LF give two empty lines: the CR LF pair counts as one break, and the break at
    // the very end opens no third line.
    EXPECT_EQ(allLines(TStatementLines(QByteArray("\r\r\n"))), (QStringList{QString(), QString()}));
    EXPECT_TRUE(TStatementLines(QByteArray()).isEmpty());
    EXPECT_EQ(allLines(TStatementLines::FromText(u"x\u00E9\r\ny")), (QStringList{u"x\u00E9"_s, u"y"_s}));
}

TEST(StatementLines, ListLinesStayAsGiven)
{
    // The LF inside the first entry and the CR at the end of the last are kept, so lines given as
    // a list are never split again.
    const QStringList given{u"one\ntwo"_s, QString(), u"\u20AC\r"_s};
    EXPECT_EQ(allLines(TStatementLines::FromList(given)), given);
}

TEST(StatementLines, ReusedBufferTakesEachLineWhole)
{
    // Long then short, ASCII then not: a reused buffer must neither keep a tail nor lose a
    // character that takes several bytes.
    const TStatementLines lines(QByteArray("a long first line\n\xC3\xA9t\xC3\xA9\nok\n\xF0\x9F\x98\x80"));
    QString buffer;
    const QStringList expected{u"a long first line"_s, u"\u00E9t\u00E9"_s, u"ok"_s, u"\U0001F600"_s};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lines.ReadLine(i, buffer);
        EXPECT_EQ(buffer, expected[i]);
    }
    EXPECT_EQ(lines.Text(), expected.join(u'\n') + u'\n');
}

TEST(StatementLines, NullCharactersAreKept)
{
    const TStatementLines lines(QByteArray("a\0b\nc", 5));
    EXPECT_EQ(lines.Line(0), QStringView(u"a\0b", 3).toString());
    EXPECT_EQ(lines.Line(1), u"c"_s);
}

} // namespace
