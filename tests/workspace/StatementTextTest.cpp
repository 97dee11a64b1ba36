/*
 * Checks how statement bytes become text lines. DecodeStatementLines decodes bytes held in memory
 * and ReadStatementLines reads a file, and for each table case both must give the same Text(). A
 * byte order mark picks the encoding first. Otherwise the bytes are kept as UTF-8 only when they
 * are valid UTF-8 and are read as ANSI when they are not. Each test whose result depends on the
 * system charset installs format settings through TScopedFormatSettings first, so the outcome does
 * not follow the machine's locale.
 */
#include "workspace/StatementText.h"
#include "helpers/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Copies the current format settings and changes only the charset, so a test gets a UTF-8 system
// code page and keeps the other regional formats.
TFormatSettings utf8System()
{
    TFormatSettings settings = FormatSettings();
    settings.Charset = "UTF-8";
    return settings;
}

// One table row: the raw bytes, and the text that Text() must give for them, with a line feed
// after every line.
struct DecodeCase
{
    QByteArray Bytes;
    QString Expected;
};

class StatementDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

// In memory, and from a file, which is read in pieces when its bytes need no converting.
TEST_P(StatementDecoding, ByteOrderMarkThenSystemCodePage)
{
    // Fixes the system charset to UTF-8 for this test, so cases that fall back to it do not depend
    // on the machine's locale.
    TScopedFormatSettings settings(utf8System());
    // The same bytes are decoded in memory here and read back from a file below, and both must
    // agree.
    EXPECT_EQ(DecodeStatementLines(GetParam().Bytes).Text(), GetParam().Expected);

    // QTemporaryDir removes the directory and the file in it when dir goes out of scope.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("statement.ofx"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().Bytes);
    file.close();
    // A nullopt would mean the file was not read at all, and the ASSERT stops the test before the
    // optional is dereferenced.
    const std::optional<TStatementLines> lines = ReadStatementLines(fileName);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->Text(), GetParam().Expected);
}

// Under ISO-8859-15, bytes that form UTF-8 are not taken as UTF-8. Each byte becomes a character
// of that charset, so the two-byte sequence reads as two characters, as the expected string shows.
TEST(StatementDecoding, SingleByteLocaleReadsUtf8BytesAsItsOwn)
{
    TFormatSettings latin9 = FormatSettings();
    latin9.Charset = "ISO-8859-15";
    TScopedFormatSettings settings(latin9);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("statement.ofx"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No line end follows the last byte, yet the expected text ends with a line feed that Text()
    // adds.
    file.write("Caf\xC3\xA9\n\xA4");
    file.close();
    EXPECT_EQ(ReadStatementLines(fileName)->Text(), QStringLiteral("Caf\u00C3\u00A9\n\u20AC\n"));
}

// Text() ends every line with a line feed.
INSTANTIATE_TEST_SUITE_P(Table, StatementDecoding,
    ::testing::Values(DecodeCase { QByteArray("\xEF\xBB\xBF"
                                              "Caf\xC3\xA9"),
                          QStringLiteral("Café\n") },
        DecodeCase { QByteArray("\xFF\xFE"
                                "C\0\xE9\0",
                         6),
            QStringLiteral("Cé\n") },
        DecodeCase { QByteArray("\xFE\xFF"
                                "\0C\0\xE9",
                         6),
            QStringLiteral("Cé\n") },
        DecodeCase { QByteArray("\xFF\xFE"
                                "a\0\r\0\n\0\xAC\x20\r\0",
                         10),
            QStringLiteral("a\n€\n") },
        // A mark followed by text that is not UTF-8: read as ANSI, mark included.
        DecodeCase { QByteArray("\xEF\xBB\xBF"
                                "Caf\xE9"),
            QStringLiteral("\u00EF\u00BB\u00BF"
                           "Café\n") },
        DecodeCase { QByteArray("Caf\xC3\xA9"), QStringLiteral("Café\n") },
        DecodeCase { QByteArray("Caf\xE9\r\n\x80"), QStringLiteral("Café\n€\n") },
        DecodeCase { QByteArray("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd\n") },
        DecodeCase { QByteArray("a\n\nb\r\n"), QStringLiteral("a\n\nb\n") }, DecodeCase { QByteArray(), QString() }));

// The file is checked a piece of 256 KiB at a time; a character cut by a piece's end, on a
// line longer than a piece, must not make the file look like something other than UTF-8.
TEST(StatementDecoding, CharacterAcrossAPieceEndOfALongLine)
{
    TScopedFormatSettings settings(utf8System());
    // 256 KiB - 1 'a' bytes put the first byte of the two-byte character last in the first piece
    // and its second byte first in the next. The whole line is longer than two pieces.
    const QByteArray line = QByteArray(256 * 1024 - 1, 'a') + "\xC3\xA9" + QByteArray(300 * 1024, 'b');
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("statement.ofx"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two copies are separated by one LF, and the second has no final line end. Each copy must
    // still decode to the same text followed by the line feed Text() adds.
    file.write(line + "\n" + line);
    file.close();
    // fromUtf8 gives the text the reader must produce when it keeps the whole file as UTF-8.
    const QString expected = QString::fromUtf8(line) + u'\n';
    EXPECT_EQ(ReadStatementLines(fileName)->Text(), expected + expected);
}

TEST(StatementLines, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory, a missing path and a FIFO each give nullopt rather than an empty result.
    EXPECT_FALSE(ReadStatementLines(dir.path()).has_value());
    EXPECT_FALSE(ReadStatementLines(dir.filePath(QStringLiteral("missing.ofx"))).has_value());
    const QString fifo = dir.filePath(QStringLiteral("pipe.ofx"));
    // mkfifo is POSIX, so this test needs a POSIX system. Mode 0600 lets only the owner read and
    // write the pipe.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadStatementLines(fifo).has_value());

    const QString empty = dir.filePath(QStringLiteral("empty.ofx"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty regular file is still read, unlike the paths above. It gives a value whose text is
    // empty.
    const std::optional<TStatementLines> lines = ReadStatementLines(empty);
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(lines->Text().isEmpty());
}

} // namespace
