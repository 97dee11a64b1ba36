/*
 * Checks the string-based statement helpers. DecodeStatementBytes decodes bytes into one string,
 * SplitStatementLines cuts a string into lines, and ReadStatementLines reads a file into an
 * optional list. Decoding takes a byte order mark first and falls back to the system charset,
 * which the tests fix to UTF-8 through TScopedFormatSettings. The lines that come out of a split
 * are checked to behave as independent strings once edited or once their source is cleared.
 */
#include "helpers/FormatSettings.h"
#include "workspace/StatementText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Only the charset differs from the current settings.
TFormatSettings utf8System()
{
    TFormatSettings settings = FormatSettings();
    settings.Charset = "UTF-8";
    return settings;
}

struct DecodeCase
{
    QByteArray Bytes;
    QString Expected;
};

class StatementDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(StatementDecoding, ByteOrderMarkThenSystemCodePage)
{
    TScopedFormatSettings settings(utf8System());
    // The expected strings carry no trailing line feed, because decoding alone adds none.
    EXPECT_EQ(DecodeStatementBytes(GetParam().Bytes), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StatementDecoding, ::testing::Values(
    DecodeCase{QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9"), QStringLiteral("Café")},
    DecodeCase{QByteArray("\xFF\xFE" "C\0\xE9\0", 6), QStringLiteral("Cé")},
    DecodeCase{QByteArray("\xFE\xFF" "\0C\0\xE9", 6), QStringLiteral("Cé")},
    // A mark followed by text that is not UTF-8: read as ANSI, mark included.
    DecodeCase{QByteArray("\xEF\xBB\xBF" "Caf\xE9"), QStringLiteral("\u00EF\u00BB\u00BF" "Café")},
    DecodeCase{QByteArray("Caf\xC3\xA9"), QStringLiteral("Café")},
    DecodeCase{QByteArray("Caf\xE9"), QStringLiteral("Café")},
    DecodeCase{QByteArray(), QString()}));

TEST(StatementLines, SplitAtAnyLineEnd)
{
    // CR LF, a lone CR and a lone LF each end a line, and the last line needs no line end.
    EXPECT_EQ(SplitStatementLines(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // An empty line between two line ends is kept, but a final line end adds no empty line after
    // it.
    EXPECT_EQ(SplitStatementLines(QStringLiteral("a\n\nb\r\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // Empty text gives no lines, not one empty line.
    EXPECT_TRUE(SplitStatementLines(QString()).isEmpty());
}

TEST(StatementLines, SharedBufferLinesBehaveAsOrdinaryStrings)
{
    QString text = QStringLiteral("first\r\nsecond\nthird");
    QStringList lines = SplitStatementLines(text);
    // Clearing the source must neither empty nor invalidate the lines taken from it.
    text.clear(); // the lines keep what they need
    ASSERT_EQ(lines.size(), 3);
    for (const QString &line : lines)
        EXPECT_EQ(line.utf16()[line.size()], u'\0') << line.toStdString();

    // The copy and the edits below change only the string edited. The copy grows while lines[0]
    // stays "first", and lines[1] changes in place.
    QString appended = lines[0];
    appended += QStringLiteral(" and more");
    lines[1].append(u'!');
    lines[1][0] = u'S';
    EXPECT_EQ(lines, (QStringList{QStringLiteral("first"), QStringLiteral("Second!"), QStringLiteral("third")}));
    EXPECT_EQ(appended, QStringLiteral("first and more"));

    // A line taken out of the list must stay usable and appendable after the rest of the list is
    // dropped.
    QStringList survivor{lines.takeLast()};
    lines.clear();
    survivor[0].append(QStringLiteral(" line"));
    EXPECT_EQ(survivor[0], QStringLiteral("third line"));
}

TEST(StatementLines, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory, a missing path and a FIFO each give no value.
    EXPECT_FALSE(ReadStatementLines(dir.path()).has_value());
    EXPECT_FALSE(ReadStatementLines(dir.filePath(QStringLiteral("missing.ofx"))).has_value());
    const QString fifo = dir.filePath(QStringLiteral("pipe.ofx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadStatementLines(fifo).has_value());

    const QString empty = dir.filePath(QStringLiteral("empty.ofx"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file gives an empty list, which is distinct from nullopt.
    const std::optional<QStringList> lines = ReadStatementLines(empty);
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(lines->isEmpty());
}

} // namespace
