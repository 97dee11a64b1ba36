/*
 * Tests TLanguageFileContent. IsSectionHeader and SectionName work on single lines, Parse groups
 * the lines after each header into a section, and SectionLines looks a section up by name without
 * regard to case. The tests pin these rules: the first section of a name wins, and a later one of
 * that name is kept but unreachable. A header with no lines makes no section. Lines before the
 * first header serve any name that has no section of its own.
 */
#include "localisation/TLanguageFileContent.h"

#include <gtest/gtest.h>

namespace {

// Builds a QStringList from UTF-16 literals so that expected lines can be written inline.
QStringList Lines(std::initializer_list<const char16_t *> lines)
{
    QStringList result;
    for (const char16_t *line : lines)
        result.append(QString::fromUtf16(line));
    return result;
}

struct THeaderCase
{
    const char *Name;
    QString Line;
    QString Section;
};

class SectionHeaderTest : public ::testing::TestWithParam<THeaderCase>
{
};

// ASSERT, so SectionName is never checked on a line that was not taken as a header.
TEST_P(SectionHeaderTest, NamesTheSection)
{
    ASSERT_TRUE(TLanguageFileContent::IsSectionHeader(GetParam().Line));
    EXPECT_EQ(TLanguageFileContent::SectionName(GetParam().Line).toString(), GetParam().Section);
}

// A line counts as a header whenever it contains '['. The name runs from the first '[' to the next
// ']', or to the end of the line, and text around it is ignored. So "10003=Browse [x]" is a header
// named x, and "]a[b" gives "b".
const THeaderCase HeaderCases[] = {
    { "Plain", QStringLiteral("[TfmMain]"), QStringLiteral("TfmMain") },
    { "NoClosingBracket", QStringLiteral("[TfmMain"), QStringLiteral("TfmMain") },
    { "TextAroundBrackets", QStringLiteral("x[TfmMain]y"), QStringLiteral("TfmMain") },
    { "FirstClosingBracketEnds", QStringLiteral("[a]b]"), QStringLiteral("a") },
    { "BracketInsideAValue", QStringLiteral("10003=Browse [x]"), QStringLiteral("x") },
    { "ClosingBracketBeforeOpening", QStringLiteral("]a[b"), QStringLiteral("b") },
    { "Empty", QStringLiteral("[]"), QString() },
};

INSTANTIATE_TEST_SUITE_P(Headers, SectionHeaderTest, ::testing::ValuesIn(HeaderCases),
    [](const ::testing::TestParamInfo<THeaderCase> &info) { return std::string(info.param.Name); });

TEST(LanguageFileContent, GroupsLinesUnderTheirHeaders)
{
    const auto content
        = TLanguageFileContent::Parse(Lines({ u"[credits]", u"1=Me", u"", u"[TfmMain]", u"10003=A", u"10011=B" }));
    // Only the two headers make sections here; with no lines before "[credits]" there is no
    // leading group.
    ASSERT_EQ(content.Sections().size(), 2u);
    EXPECT_EQ(content.Sections()[0].Name, QStringLiteral("credits"));
    EXPECT_EQ(content.SectionLines(u"TfmMain"), Lines({ u"10003=A", u"10011=B" }));
}

TEST(LanguageFileContent, SectionNamesIgnoreCase)
{
    const auto content = TLanguageFileContent::Parse(Lines({ u"[Credits]", u"1=Me" }));
    EXPECT_EQ(content.SectionLines(u"credits"), Lines({ u"1=Me" }));
    EXPECT_EQ(content.SectionLines(u"CREDITS"), Lines({ u"1=Me" }));
}

TEST(LanguageFileContent, FirstOfTwoSectionsWithOneNameWins)
{
    // "[tfmmain]" matches "TfmMain" without regard to case, but lookup stops at the first section,
    // so "1=second" is never returned.
    const auto content = TLanguageFileContent::Parse(
        Lines({ u"[TfmMain]", u"1=first", u"[Other]", u"2=x", u"[tfmmain]", u"1=second" }));
    EXPECT_EQ(content.SectionLines(u"TfmMain"), Lines({ u"1=first" }));
}

TEST(LanguageFileContent, LinesBeforeTheFirstHeaderStandInForAMissingSection)
{
    // TfmSelfUpdate has no header, so its lookup falls back to the lines before the first header.
    const auto content = TLanguageFileContent::Parse(Lines({ u"1=everywhere", u"[TfmMain]", u"2=main" }));
    EXPECT_EQ(content.SectionLines(u"TfmMain"), Lines({ u"2=main" }));
    EXPECT_EQ(content.SectionLines(u"TfmSelfUpdate"), Lines({ u"1=everywhere" }));
}

TEST(LanguageFileContent, MissingSectionWithoutLeadingLinesGivesNone)
{
    // Without leading lines, a missing section yields an empty list rather than another section's
    // lines.
    const auto content = TLanguageFileContent::Parse(Lines({ u"[TfmMain]", u"2=main" }));
    EXPECT_TRUE(content.SectionLines(u"TfmSelfUpdate").isEmpty());
}

TEST(LanguageFileContent, HeaderWithoutLinesMakesNoSection)
{
    // The empty [TfmMain] must not hide the lines before the first header.
    const auto content = TLanguageFileContent::Parse(Lines({ u"1=default", u"[TfmMain]", u"", u"[Other]", u"2=x" }));
    // The two sections are the leading lines and [Other]. The empty line under [TfmMain] does not
    // count as a line, so TfmMain falls back to "1=default".
    ASSERT_EQ(content.Sections().size(), 2u);
    EXPECT_EQ(content.SectionLines(u"TfmMain"), Lines({ u"1=default" }));
}

TEST(LanguageFileContent, BlankOnlyLineIsAnOrdinaryLine)
{
    const auto content = TLanguageFileContent::Parse(Lines({ u"[TfmMain]", u"   " }));
    // A line of blanks only is kept verbatim and untrimmed, unlike the empty line in the previous
    // test.
    EXPECT_EQ(content.SectionLines(u"TfmMain"), Lines({ u"   " }));
}

TEST(LanguageFileContent, HeaderAfterLinesResumesNothing)
{
    // The same section name again later starts a new, unreachable section.
    const auto content = TLanguageFileContent::Parse(Lines({ u"[A]", u"1=a", u"[B]", u"2=b", u"[A]", u"3=c" }));
    // The second [A] is still counted in Sections(), but SectionLines finds only the first.
    EXPECT_EQ(content.Sections().size(), 3u);
    EXPECT_EQ(content.SectionLines(u"A"), Lines({ u"1=a" }));
}

} // namespace
