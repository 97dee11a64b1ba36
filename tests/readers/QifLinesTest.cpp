/*
 * Tests the two lowest layers of QIF reading. TQIFReader::LineToTagValue splits one text line into
 * tag, full value, subtag and value. TQifLineSource walks the statement lines and gives them back
 * trimmed, splitting a leading "^" into a line of its own; Peek looks one line ahead without
 * moving.
 */
#include "readers/TQIFReader.h"
#include "readers/TQifLineSource.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

struct TLineCase
{
    QString Line;
    QString Tag;
    QString FullValue;
    QString SubTag;
    QString Value;
};

void PrintTo(const TLineCase &c, std::ostream *os) { *os << '"' << c.Line.toStdString() << '"'; }

class LineToTagValue : public ::testing::TestWithParam<TLineCase>
{
};

TEST_P(LineToTagValue, SplitsTagAndValue)
{
    const TLineCase &c = GetParam();
    // The cases below show the line is trimmed first. The tag is its first character, except that
    // K keeps a second letter, so "KDx" gives tag KD and value x.
    const TQIFReader::TagValue parsed = TQIFReader::LineToTagValue(c.Line);
    EXPECT_EQ(parsed.Tag, c.Tag);
    EXPECT_EQ(parsed.FullValue, c.FullValue);
    EXPECT_EQ(parsed.SubTag, c.SubTag);
    EXPECT_EQ(parsed.Value, c.Value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, LineToTagValue, ::testing::Values(
    TLineCase{u"D01/02/2018"_s, u"D"_s, u"01/02/2018"_s, {}, u"01/02/2018"_s},
    TLineCase{u"  T-12.50 \t"_s, u"T"_s, u"-12.50"_s, {}, u"-12.50"_s},
    TLineCase{u"^"_s, u"^"_s, {}, {}, {}},
    TLineCase{u"KC"_s, u"KC"_s, {}, {}, {}},
    TLineCase{u"KDx"_s, u"KD"_s, u"x"_s, {}, u"x"_s},
    TLineCase{u"K"_s, u"K"_s, {}, {}, {}},
    TLineCase{u"LFood:Groceries"_s, u"L"_s, u"Food:Groceries"_s, {}, u"Food:Groceries"_s},
    TLineCase{u"dlower"_s, u"d"_s, u"lower"_s, {}, u"lower"_s}));

// For M and ! lines, the value is split at its first colon into SubTag and Value, both trimmed;
// later colons stay in Value, and with no colon Value is the whole text.
INSTANTIATE_TEST_SUITE_P(SubTags, LineToTagValue, ::testing::Values(
    TLineCase{u"MRef: 123"_s, u"M"_s, u"Ref: 123"_s, u"Ref"_s, u"123"_s},
    TLineCase{u"!Type: Bank "_s, u"!"_s, u"Type: Bank"_s, u"Type"_s, u"Bank"_s},
    TLineCase{u"!Account"_s, u"!"_s, u"Account"_s, {}, u"Account"_s},
    TLineCase{u"!Option:AutoSwitch:x"_s, u"!"_s, u"Option:AutoSwitch:x"_s, u"Option"_s, u"AutoSwitch:x"_s}));

// A leading double quote is dropped together with a trailing one, which need not be there; inner
// quotes stay. Lines made only of quotes or blanks, and the empty line, give all fields empty.
INSTANTIATE_TEST_SUITE_P(QuotesAndBlanks, LineToTagValue, ::testing::Values(
    TLineCase{u"\"PCoffee shop\""_s, u"P"_s, u"Coffee shop"_s, {}, u"Coffee shop"_s},
    TLineCase{u"\"PCoffee"_s, u"P"_s, u"Coffee"_s, {}, u"Coffee"_s},
    TLineCase{u"PSay \"hi\""_s, u"P"_s, u"Say \"hi\""_s, {}, u"Say \"hi\""_s},
    TLineCase{u"\""_s, {}, {}, {}, {}},
    TLineCase{u"\"\""_s, {}, {}, {}, {}},
    TLineCase{u"   "_s, {}, {}, {}, {}},
    TLineCase{{}, {}, {}, {}, {}}));
// clang-format on

QStringList readAll(const QStringList &list)
{
    const TStatementLines lines = TStatementLines::FromList(list);
    QStringList read;
    TQifLineSource source(lines);
    // Collects every line the source yields, in order, until Next reports the end.
    while (source.Next())
        read.append(source.Current().toString());
    return read;
}

TEST(QifLineSource, SplitsLeadingCaretIntoALineOfItsOwn)
{
    // Each leading caret is split off in turn and the rest is trimmed. So " ^D01/02/2018 " gives
    // "^" then "D01/02/2018", and "^^ T5" gives two carets then "T5".
    EXPECT_EQ(readAll({ u"D1/1/20"_s, u" ^D01/02/2018 "_s, u"^"_s, u"^^ T5"_s }),
        QStringList({ u"D1/1/20"_s, u"^"_s, u"D01/02/2018"_s, u"^"_s, u"^"_s, u"^"_s, u"T5"_s }));
}

TEST(QifLineSource, PeekSeesTheRestOfASplitLineFirst)
{
    const TStatementLines lines = TStatementLines::FromList({ u"^CX"_s, u"D1"_s });
    TQifLineSource source(lines);
    ASSERT_TRUE(source.Next());
    // After the first Next, Current is "^" and Peek already sees the rest of the same stored line,
    // not the next stored line. Peek does not advance, so the following Next returns that same
    // "CX".
    EXPECT_EQ(source.Peek(), std::optional<QStringView>(u"CX"));
    ASSERT_TRUE(source.Next());
    EXPECT_EQ(source.Current(), u"CX");
    EXPECT_EQ(source.Peek(), std::optional<QStringView>(u"D1"));
    ASSERT_TRUE(source.Next());
    // At the last line Peek is empty, and the following Next reports the end.
    EXPECT_FALSE(source.Peek().has_value());
    EXPECT_FALSE(source.Next());
}

} // namespace
