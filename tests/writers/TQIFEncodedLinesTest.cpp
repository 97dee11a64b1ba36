/*
 * Checks that TQIFEncodedLines, a line sink that writes into a byte array through a
 * TQIFFileEncoding, gives the same bytes as a second route. That route collects the same calls as
 * text in a TQIFTextLines and then encodes that text in one go. Each test sends identical
 * AddField, AddLine and RecordEnded calls to both sinks through the IQIFLineSink interface and
 * then compares the two byte arrays. The cases cover line breaks, control characters, the ASCII
 * limits, non-ASCII characters, lone surrogates and long runs of records, each under several
 * targets and encoding names. A last test checks that the sink appends after bytes already in the
 * array.
 */
#include "writers/TQIFEncodedLines.h"

#include "WriterTestSupport.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFTextLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lines go into the bytes either narrowed at once or through the encoder; either way they must
// be the bytes of the same lines as text, encoded.
struct TLinesCase
{
    // Used as the suffix of the test name through the name generator given to
    // INSTANTIATE_TEST_SUITE_P.
    const char *Name;
    std::vector<QString> Values;
};

// Builds a QString from raw UTF-16 code units, so a case can hold exact units such as 0x00, 0x7F
// or an unpaired 0xD800 without going through a byte string.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text += QChar(code);
    return text;
}

class QIFEncodedLinesTest : public ::testing::TestWithParam<TLinesCase>
{
};

TEST_P(QIFEncodedLinesTest, BytesAreTheEncodedTextLines)
{
    // Each case runs for every pair of these two targets and three encoding names, six encodings
    // in all.
    for (const std::uint8_t target : { std::uint8_t(TQIFTargets::Quicken2017PC), std::uint8_t(TQIFTargets::YNAB) }) {
        for (const char *name : { "Western", "Japanese", "Hebrew" }) {
            const TQIFFileEncoding encoding(target, Text(name));
            TQIFTextLines text;
            QByteArray bytes;
            {
                // The sink exists only inside this block, and the bytes are compared after it is
                // destroyed. The test therefore passes only if everything sent to it has reached
                // the bytes by the time its destructor has run.
                TQIFEncodedLines lines(encoding, bytes);
                // Both sinks get the same calls in the same order. Each value goes in once as an
                // 'M' field and once as a bare line, and then its record ends.
                for (IQIFLineSink *sink : std::initializer_list<IQIFLineSink *> { &text, &lines }) {
                    for (const QString &value : GetParam().Values) {
                        sink->AddField(u'M', value);
                        sink->AddLine(value);
                        sink->RecordEnded();
                    }
                }
            }
            // The reference bytes come from encoding the text sink's whole text in a single Append
            // call.
            QByteArray expected;
            encoding.Append(expected, text.Text());
            EXPECT_EQ(bytes, expected) << name << " for target " << int(target);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, QIFEncodedLinesTest,
    ::testing::Values(TLinesCase { "Empty", { QString() } },
        // Values checked four characters at a time: a line break in each place of a word and
        // in the characters left over.
        TLinesCase { "LineBreaksEverywhere",
            { Text("\rabcdefgh"), Text("a\nbcdefgh"), Text("ab\r\ncdefgh"), Text("abc\rdefgh"), Text("abcd\n"),
                Text("abcdefg\r"), Text("\r\n\r\n\r\n\r\n") } },
        TLinesCase { "ControlCharactersKept",
            { units({ u'a', 0x00, 0x01, 0x09, 0x0B, 0x0C, 0x0E, 0x1F, u'b' }), Text("tab\there") } },
        TLinesCase { "AsciiLimits", { units({ 0x7F, 0x7F, 0x7F, 0x7F, 0x80 }), units({ 0x20, 0x7E, 0x7F, 0x41 }) } },
        TLinesCase { "OtherCharactersInEachPlace",
            { Text("\xC3\xA9"
                   "bcdefgh"),
                Text("abcdef\xC3\xA9"), Text("abcd\xE6\x97\xA5"), units({ u'a', u'b', 0x100, u'c' }),
                units({ u'a', 0x8000, u'b', u'c', u'd' }), units({ u'a', u'b', u'c', 0xFFFF }),
                Text("Caf\xC3\xA9\r\nM\xC3\xBCller") } },
        TLinesCase { "LoneSurrogates",
            { units({ u'e', u'n', u'd', 0xD800 }), units({ 0xDC00, u'x', u'y', u'z' }),
                units({ u'a', 0xD83D, 0xDE00, u'b' }) } },
        // After a record with other characters, ASCII records wait for the encoder too until
        // a record without them ends.
        TLinesCase { "AsciiRecordsAfterOthers",
            { Text("plain"), Text("\xC3\xA9"), Text("\xE6\x97\xA5"), Text("plain again"), Text("still plain"),
                Text("\xD7\xA9") } }),
    [](const auto &info) { return std::string(info.param.Name); });

// Writes 20000 records, each with non-ASCII characters in its P field, under the Japanese encoding
// name. The sink must produce the same bytes as encoding all the text at once, however it splits
// the work.
TEST(QIFEncodedLines, ManyRecordsWithOtherCharactersAreEncodedInPieces)
{
    const TQIFFileEncoding encoding(TQIFTargets::Quicken2017PC, Text("Japanese"));
    TQIFTextLines text;
    QByteArray bytes;
    {
        TQIFEncodedLines lines(encoding, bytes);
        for (int i = 0; i < 20000; ++i) {
            for (IQIFLineSink *sink : std::initializer_list<IQIFLineSink *> { &text, &lines }) {
                sink->AddField(u'P', Text("\xE6\x9D\xB1\xE4\xBA\xAC ") + QString::number(i));
                sink->AddField(u'T', QString::number(i));
                sink->RecordEnded();
            }
        }
    }
    QByteArray expected;
    encoding.Append(expected, text.Text());
    EXPECT_EQ(bytes, expected);
}

TEST(QIFEncodedLines, WritesAfterTheBytesAlreadyThere)
{
    const TQIFFileEncoding encoding(TQIFTargets::YNAB, Text("Western"));
    // The array starts with the byte order mark and spare capacity. The reserve changes only
    // capacity, and the test expects the sink to append after the mark.
    QByteArray bytes = encoding.ByteOrderMark();
    bytes.reserve(1000);
    {
        TQIFEncodedLines lines(encoding, bytes);
        lines.AddLine(u"^");
    }
    // The three mark bytes are followed by "^" and a CR LF line end, 3 + 1 + 2 = 6 bytes, so
    // nothing before the mark was written or overwritten.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF^\r\n"));
    EXPECT_EQ(bytes.size(), 6);
}

} // namespace
