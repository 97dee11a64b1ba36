/*
 * LanguageFileLines decodes bytes as UTF-8 and splits them into lines, and ReadLanguageFileLines
 * does the same for a file, returning an optional. The cases pin several rules. A UTF-8 byte-order
 * mark is dropped only at the very start. CR LF, LF and CR each end a line, even when mixed, and a
 * final line end adds no empty line. Inner empty lines are kept, and invalid bytes become U+FFFD.
 * A missing file gives no value, while junk content still gives lines.
 */
#include "localisation/LanguageFileLines.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

namespace {

struct TBytesCase
{
    const char *Name;
    QByteArray Bytes;
    QStringList Lines;
};

class LanguageFileLinesTest : public ::testing::TestWithParam<TBytesCase>
{
};

TEST_P(LanguageFileLinesTest, SplitsIntoLines) { EXPECT_EQ(LanguageFileLines(GetParam().Bytes), GetParam().Lines); }

const QStringList ThreeLines { QStringLiteral("[a]"), QStringLiteral("1=x"), QStringLiteral("2=y") };

// Example, EmptyLinesKept: "a\n" gives "a", then "\n", "\r\n" and "\r" each end an empty line, and
// "b" needs no ending. That is five lines.
const TBytesCase BytesCases[] = {
    { "MarkAndCrLf", QByteArrayLiteral("\xEF\xBB\xBF[a]\r\n1=x\r\n2=y\r\n"), ThreeLines },
    { "NoMarkAndLf", QByteArrayLiteral("[a]\n1=x\n2=y\n"), ThreeLines },
    { "CrOnly", QByteArrayLiteral("[a]\r1=x\r2=y"), ThreeLines },
    { "MixedLineEnds", QByteArrayLiteral("[a]\r\n1=x\n2=y\r"), ThreeLines },
    { "EmptyLinesKept", QByteArrayLiteral("a\n\n\r\n\rb"),
        { QStringLiteral("a"), QString(), QString(), QString(), QStringLiteral("b") } },
    { "MarkOnly", QByteArrayLiteral("\xEF\xBB\xBF"), {} },
    { "Empty", QByteArray(), {} },
    { "MarkInsideIsText",
        QByteArrayLiteral("a\n\xEF\xBB\xBF"
                          "b"),
        { QStringLiteral("a"), QStringLiteral("\uFEFFb") } },
    { "Utf8Text",
        QByteArrayLiteral("1=\xC3\x9C"
                          "bersetzung"),
        { QStringLiteral("1=\u00DCbersetzung") } },
    { "InvalidUtf8BecomesReplacement", QByteArrayLiteral("1=\xFF"), { QStringLiteral("1=\uFFFD") } },
};

INSTANTIATE_TEST_SUITE_P(Bytes, LanguageFileLinesTest, ::testing::ValuesIn(BytesCases),
    [](const ::testing::TestParamInfo<TBytesCase> &info) { return std::string(info.param.Name); });

TEST(ReadLanguageFileLines, MissingFileGivesNothing)
{
    // No value at all distinguishes a missing file from an existing file that yields no lines.
    EXPECT_FALSE(ReadLanguageFileLines(TestDataPath(QStringLiteral("localisation/no-such-file.lng"))).has_value());
}

TEST(ReadLanguageFileLines, JunkBytesGiveLinesWithoutFailing)
{
    const auto lines = ReadLanguageFileLines(TestDataPath(QStringLiteral("localisation/junk-bytes.lng")));
    ASSERT_TRUE(lines.has_value());
    // Only non-emptiness is checked; the decoded text of the junk is not pinned.
    EXPECT_FALSE(lines->isEmpty());
}

} // namespace
