/*
 * Tests TLanguageLine::Parse. It splits a line at the first '=' and trims spaces, tabs and CR, but
 * not a no-break space, from both the key and the value. The key is read as a number and cut to
 * its low 16 bits. It becomes 0 when the text is empty, not a number, or beyond 32 bits; a line
 * without '=' gives key 0 and an empty value.
 */
#include "localisation/TLanguageLine.h"

#include <gtest/gtest.h>

namespace {

struct TLineCase
{
    const char *Name;
    QString Line;
    quint16 Key;
    QString Value;
};

class LanguageLineTest : public ::testing::TestWithParam<TLineCase>
{
};

TEST_P(LanguageLineTest, SplitsKeyAndValue)
{
    const TLineCase &c = GetParam();
    const TLanguageLine line = TLanguageLine::Parse(c.Line);
    EXPECT_EQ(line.Key, c.Key);
    EXPECT_EQ(line.Value, c.Value);
}

// Worked keys: 75539 = 65536 + 10003 gives 10003, and -1 wraps to 65535. 4294977299 is 2^32 +
// 10003, past 32 bits, so it gives 0 instead of 10003.
const TLineCase LineCases[] = {
    { "Plain", QStringLiteral("10003=Browse"), 10003, QStringLiteral("Browse") },
    { "BlanksAroundEquals", QStringLiteral("  10003 =  Browse  "), 10003, QStringLiteral("Browse") },
    { "TabsAndStrayCarriageReturn", QStringLiteral("\t10003\t=\tBrowse\r"), 10003, QStringLiteral("Browse") },
    { "ValueHoldsEquals", QStringLiteral("10044=a=b = c"), 10044, QStringLiteral("a=b = c") },
    { "InnerBlanksKept", QStringLiteral("10205=Change + / -"), 10205, QStringLiteral("Change + / -") },
    { "NoBreakSpaceIsText", QStringLiteral("1=\u00A0x\u00A0"), 1, QStringLiteral("\u00A0x\u00A0") },
    { "KeyAbove65535KeepsLow16Bits", QStringLiteral("75539=Browse"), 10003, QStringLiteral("Browse") },
    { "NegativeKeyWrapsAround", QStringLiteral("-1=x"), 65535, QStringLiteral("x") },
    { "KeyBeyond32BitsIsZero", QStringLiteral("4294977299=x"), 0, QStringLiteral("x") },
    { "KeyNotANumber", QStringLiteral("Browse=x"), 0, QStringLiteral("x") },
    { "KeyWithInnerBlankIsNotANumber", QStringLiteral("100 03=x"), 0, QStringLiteral("x") },
    { "EmptyKey", QStringLiteral("=x"), 0, QStringLiteral("x") },
    { "NoEquals", QStringLiteral("10003 Browse"), 0, QString() },
    { "BlanksOnly", QStringLiteral("   "), 0, QString() },
    { "EmptyValue", QStringLiteral("2="), 2, QString() },
};

INSTANTIATE_TEST_SUITE_P(Lines, LanguageLineTest, ::testing::ValuesIn(LineCases),
    [](const ::testing::TestParamInfo<TLineCase> &info) { return std::string(info.param.Name); });

} // namespace
