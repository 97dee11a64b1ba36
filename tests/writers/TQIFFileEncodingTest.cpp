/*
 * Checks that TQIFFileEncoding::Encode turns text into the bytes of the charset picked by a QIF
 * target and an encoding choice. The first suite compares fixed expected bytes for each case:
 * unmappable characters, including a whole surrogate pair, become a single '?'; the YNAB target
 * yields UTF-8 with a byte-order mark whatever the choice; an unknown choice falls back to
 * Western; and the letter case of the choice is ignored. The other two suites hold no fixed bytes.
 * They compare Encode with EncodeToCharset over the charset that a TQIFFileEncoding object
 * reports, so any piecewise path must agree with one whole conversion.
 */
#include "writers/TQIFFileEncoding.h"

#include "WriterTestSupport.h"
#include "helpers/CodePage.h"
#include "writers/TQIFTargets.h"

#include <gtest/gtest.h>

namespace {

struct TEncodingCase
{
    // Also serves as the generated test name, so it must be unique and made only of letters,
    // digits and underscores.
    const char *Name;
    std::uint8_t Target;
    const char *EncodingName;
    // Given as UTF-8 bytes and turned into a QString by Text before encoding.
    const char *Utf8Text;
    QByteArray Expected;
};

class QIFFileEncodingTest : public ::testing::TestWithParam<TEncodingCase>
{
};

TEST_P(QIFFileEncodingTest, WritesTheExpectedBytes)
{
    const TEncodingCase &c = GetParam();
    const QByteArray bytes = TQIFFileEncoding::Encode(Text(c.Utf8Text), c.Target, Text(c.EncodingName));
    // Both sides are compared as space-separated hex, so a mismatch prints readable byte values
    // instead of raw high or control bytes.
    EXPECT_EQ(bytes.toHex(' '), c.Expected.toHex(' '));
}

constexpr std::uint8_t Quicken = TQIFTargets::Quicken2017PC;

INSTANTIATE_TEST_SUITE_P(Cases, QIFFileEncodingTest,
    ::testing::Values(TEncodingCase { "WesternIsWindows1252", Quicken, "Western",
                          "PCaf\xC3\xA9 \xE2\x82\xAC"
                          "5\r\n",
                          QByteArray("PCaf\xE9 \x80"
                                     "5\r\n") },
        TEncodingCase { "WesternUnmappableIsQuestionMark", Quicken, "Western", "\xCE\xA9|\xD7\xA9|\xE6\x97\xA5",
            QByteArray("?|?|?") },
        TEncodingCase { "SurrogatePairIsOneQuestionMark", Quicken, "Western",
            "a\xF0\x9F\x98\x80"
            "b",
            QByteArray("a?b") },
        TEncodingCase { "HebrewIsCodePage1255", TQIFTargets::MSMoneyOrOther, "Hebrew",
            "P\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x82\xAA\xE2\x82\xAC", QByteArray("P\xF9\xEC\xE5\xED \xA4\x80") },
        TEncodingCase { "HebrewUnmappableIsQuestionMark", TQIFTargets::MSMoneyOrOther, "Hebrew", "\xC3\xA9\xE6\x97\xA5",
            QByteArray("??") },
        TEncodingCase { "JapaneseIsCodePage932", TQIFTargets::Quicken2014OrEarlier, "Japanese",
            "\xE6\x97\xA5\xE6\x9C\xAC \xEF\xBD\xB1 \\~", QByteArray("\x93\xFA\x96\x7B \xB1 \\~") },
        TEncodingCase { "JapaneseUnmappableIsQuestionMark", TQIFTargets::Quicken2014OrEarlier, "Japanese",
            "\xC3\xA9|\xD7\xA9", QByteArray("?|?") },
        TEncodingCase { "YnabIsUtf8WithBomWhateverTheChoice", TQIFTargets::YNAB, "Japanese", "\xC3\xA9\xE6\x97\xA5",
            QByteArray("\xEF\xBB\xBF\xC3\xA9\xE6\x97\xA5") },
        TEncodingCase { "UnknownNameIsWestern", Quicken, "Klingon", "\xC3\xA9", QByteArray("\xE9") },
        TEncodingCase { "NameLetterCaseIgnored", Quicken, "hebrew", "\xD7\xA9", QByteArray("\xF9") }),
    [](const auto &info) { return std::string(info.param.Name); });

// Long files are encoded in pieces (ASCII lines copied, other lines through iconv, dense
// stretches whole); the pieces must join to the bytes of a whole conversion.
class QIFFileEncodingPiecesTest : public ::testing::TestWithParam<int>
{
};

TEST_P(QIFFileEncodingPiecesTest, LongMixedTextMatchesAWholeConversion)
{
    // A non-ASCII line follows payee i whenever i is a multiple of this value: 1 puts one after
    // every payee line, while 9973 puts one only after payees 0, 9973, 19946, 29919 and 39892.
    const int nonAsciiEvery = GetParam();
    QString text;
    for (int i = 0; i < 40000; ++i) {
        text += QStringLiteral("PPayee %1\r\n").arg(i);
        if (i % nonAsciiEvery == 0)
            text += Text("PCaf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC \xD7\xA9 \xE6\x97\xA5\r\n");
    }
    for (const char *name : { "Western", "Hebrew", "Japanese" }) {
        // Taking the charset from the same target and choice keeps the reference conversion on the
        // charset that Encode picked.
        const char *charset = TQIFFileEncoding(Quicken, Text(name)).Charset();
        const QByteArray bytes = TQIFFileEncoding::Encode(text, Quicken, Text(name));
        EXPECT_EQ(bytes, EncodeToCharset(text, charset)) << name;
        // Payee 0 always gets a non-ASCII line after it, yet the output must still open with the
        // plain first line, because these targets add no byte-order mark.
        EXPECT_TRUE(bytes.startsWith("PPayee 0\r\n")) << "no byte-order mark in " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, QIFFileEncodingPiecesTest, ::testing::Values(1, 2, 50, 9973));

// The non-ASCII lines of a stretch are converted together and cut apart at their line ends.
struct TGroupsCase
{
    const char *Name;
    QString Text;
};

class QIFFileEncodingGroupsTest : public ::testing::TestWithParam<TGroupsCase>
{
};

TEST_P(QIFFileEncodingGroupsTest, MatchesAWholeConversion)
{
    for (const char *name : { "Western", "Hebrew", "Japanese" }) {
        const char *charset = TQIFFileEncoding(Quicken, Text(name)).Charset();
        EXPECT_EQ(
            TQIFFileEncoding::Encode(GetParam().Text, Quicken, Text(name)), EncodeToCharset(GetParam().Text, charset))
            << name;
    }
}

// A UTF-16 high surrogate with no low surrogate after it, used to test how the converter behaves
// at a line end.
const QChar HighSurrogate(char16_t(0xD800));

INSTANTIATE_TEST_SUITE_P(Cases, QIFFileEncodingGroupsTest,
    ::testing::Values(TGroupsCase { "GroupsOfSeveralLines",
                          Text("a\r\nCaf\xC3\xA9\r\n\xE6\x97\xA5\r\nb\r\n\xD7\xA9\r\nc\r\n\xC3\xA9\r\n") },
        TGroupsCase { "LastGroupWithoutLineEnd", Text("\xC3\xA9\r\nplain\r\n\xE6\x97\xA5 end") },
        // The converter takes the LF after a lone high surrogate with it.
        TGroupsCase { "LoneSurrogateBeforeLineFeed",
            Text("\xC3\xA9\r\nx") + HighSurrogate + Text("\nplain\r\n\xE6\x97\xA5\r\n") },
        TGroupsCase { "LoneSurrogateBeforeCarriageReturn",
            Text("\xC3\xA9\r\nx") + HighSurrogate + Text("\r\nplain\r\n\xE6\x97\xA5\r\n") }),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
