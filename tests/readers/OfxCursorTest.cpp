/*
 * Tests a cursor that cuts OFX-style text into tag and value pairs, reading on across line ends.
 * CutAll turns a list of strings into statement lines and moves a line reader to the starting
 * line. It hands the reader, that line's text and a start column to TOFXPairCursor, then collects
 * pairs until Next returns false. The table pins down how tags, values, blank lines and stray
 * brackets are cut. Two further tests cover a start column and one very long line.
 */
#include "readers/TOFXPairCursor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TPairs = std::vector<std::pair<QString, QString>>;

TPairs CutAll(const QStringList &list, qsizetype line = 0, qsizetype column = 0)
{
    const TStatementLines lines = TStatementLines::FromList(list);
    TStatementLineReader reader(lines);
    QString current;
    for (qsizetype skipped = 0; skipped <= line; ++skipped)
        reader.Next(current);
    TOFXPairCursor cursor(reader, current, column);
    TPairs pairs;
    while (cursor.Next())
        pairs.emplace_back(cursor.Tag().toString(), cursor.Value().toString());
    return pairs;
}

// One table row. Expected tags keep their angle brackets. A null QString value marks a tag with
// nothing after it.
struct CutCase
{
    const char *Name;
    QStringList Lines;
    TPairs Expected;
};

// gtest picks up this overload, so parameterized failures show the case name instead of raw bytes.
void PrintTo(const CutCase &c, std::ostream *os) { *os << c.Name; }

class PairCutting : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(PairCutting, GivesTheTagsAndValuesOfTheJoinedLines) { EXPECT_EQ(CutAll(GetParam().Lines), GetParam().Expected); }

QString s(const char *text) { return QString::fromUtf8(text); }

// In "ValueRunsOverLinesWithoutSpace", "va" and "  lue  " are joined with each part trimmed, which
// gives "value" with no space between them. In "TagCutShortRunsToTheEnd", "<B" and "C" join into
// "<BC" even though no closing bracket ever comes.
INSTANTIATE_TEST_SUITE_P(Table, PairCutting,
    ::testing::Values(CutCase { "SgmlValues", { s("<A>1<B>2") }, { { s("<A>"), s("1") }, { s("<B>"), s("2") } } },
        CutCase { "XmlEndTagIsAPairOfItsOwn", { s("<A>1</A>") }, { { s("<A>"), s("1") }, { s("</A>"), QString() } } },
        CutCase { "TextBeforeTheFirstTagAndStrayClosersDropped", { s("junk>x> y<A> v ") }, { { s("<A>"), s("v") } } },
        CutCase { "ValueRunsOverLinesWithoutSpace", { s("<A>va"), s("  lue  "), s("<B>") },
            { { s("<A>"), s("value") }, { s("<B>"), QString() } } },
        CutCase { "TagRunsOverLines", { s("<A"), s("B>v") }, { { s("<AB>"), s("v") } } },
        CutCase { "BlankLinesBetweenPairs", { s("<A>v"), QString(), s(" \t "), s("<B>w") },
            { { s("<A>"), s("v") }, { s("<B>"), s("w") } } },
        CutCase { "BlankLinesInsideAValue", { s("<A>v"), QString(), s("w"), s("<B>") },
            { { s("<A>"), s("vw") }, { s("<B>"), QString() } } },
        CutCase { "LoneOpenerAtTheEnd", { s("<A>x<") }, { { s("<A>"), s("x") }, { s("<"), QString() } } },
        CutCase { "TagCutShortRunsToTheEnd", { s("<A>x"), s("<B"), s("C") },
            { { s("<A>"), s("x") }, { s("<BC"), QString() } } },
        CutCase { "OpenerInsideATagBelongsToIt", { s("<A<B>c") }, { { s("<A<B>"), s("c") } } },
        CutCase {
            "CloserInsideAValueBelongsToIt", { s("<A>a>b<C>") }, { { s("<A>"), s("a>b") }, { s("<C>"), QString() } } },
        CutCase { "ValueTrimmedInside", { s("  <A>  spaced value  ") }, { { s("<A>"), s("spaced value") } } },
        CutCase { "EmptyTag", { s("<>x</>") }, { { s("<>"), s("x") }, { s("</>"), QString() } } },
        CutCase { "NoTagAtAll", { s("plain text"), s("more > text") }, {} }, CutCase { "NoLines", {}, {} }));

TEST(PairCutting, StartsAtTheGivenColumn)
{
    // The column is the index of "<OFX>" plus its 5 characters, so the cut starts just after that
    // tag. The earlier "<X>1" and "<OFX>" itself are not reported.
    const QStringList lines { s("header <X>1 <OFX><A>1"), s("<B>2") };
    EXPECT_EQ(CutAll(lines, 0, lines[0].indexOf(QStringLiteral("<OFX>")) + 5),
        (TPairs { { s("<A>"), s("1") }, { s("<B>"), s("2") } }));
}

TEST(PairCutting, HugeSingleLineIsCutWithoutCopies)
{
    QString line;
    // Builds "<T>0<T>1…<T>99999" on one line, which must give exactly 100000 pairs with "99999" as
    // the last value.
    for (int i = 0; i < 100000; ++i)
        line += QStringLiteral("<T>%1").arg(i);
    const TPairs pairs = CutAll({ line });
    ASSERT_EQ(pairs.size(), 100000u);
    EXPECT_EQ(pairs.back().second, QStringLiteral("99999"));
}

} // namespace
