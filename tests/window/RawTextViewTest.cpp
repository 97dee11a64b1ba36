/*
 * Tests a read-only, fixed-pitch text view that scrolls by whole lines vertically and by columns
 * horizontally. Each test gets a 400 by 300 view that is shown and exposed before it is given 1000
 * CR LF lines, the first being the longest. The tests read what is on screen through VisibleLines,
 * the accessible value and grabbed images, and check that the scroll ranges end exactly at the
 * last line and at the end of the longest line. A parameterised suite sends single key clicks and
 * checks that only the matching scroll bar moves, and by how much.
 */
#include "window/TRawTextView.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lines that numberedText produces: the longest line plus 999 numbered ones. The vertical checks
// rely on maximum plus pageStep adding up to this count.
constexpr int LineCount = 1000;
// The first line is the longest, so that it is on screen when the view is scrolled across.
const QByteArray longestLine = "first" + QByteArray(300, '-') + "END";

TRawText numberedText(const char *prefix)
{
    QByteArray utf8 = longestLine + "\r\n";
    for (int i = 1; i < LineCount; ++i)
        utf8 += prefix + QByteArray::number(i) + "\r\n";
    return TRawText(utf8);
}

class RawTextView : public testing::Test
{
protected:
    // The view is shown and exposed before the text is set, so rows and columns are measured
    // against an on-screen viewport. ASSERT_TRUE here aborts the test when the window never
    // appears.
    void SetUp() override
    {
        FView.resize(400, 300);
        FView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FView));
        FView.SetText(numberedText("line "));
    }

    // Both accessors hand out the view's own scroll bars, so the tests can read and set their
    // ranges directly.
    QScrollBar &vertical() { return *FView.verticalScrollBar(); }
    QScrollBar &horizontal() { return *FView.horizontalScrollBar(); }

    TRawTextView FView;
};

TEST_F(RawTextView, ReadOnlyFixedPitchAndFocusable)
{
    // Columns line up only when every character is as wide as every other.
    const QFontMetricsF metrics(FView.font());
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'M'));
    EXPECT_EQ(FView.focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&FView);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
}

TEST_F(RawTextView, ShowsTheTextFromItsStart)
{
    const QStringList shown = FView.VisibleLines();
    // pageStep counts the full rows, so a page must show at least that many lines.
    ASSERT_GE(shown.size(), vertical().pageStep());
    // At horizontal offset 0 the first row shows a clipped start of the longest line, so only a
    // prefix match can hold.
    EXPECT_TRUE(longestLine.startsWith(shown[0].toLatin1())) << shown[0].toStdString();
    EXPECT_EQ(shown[1], u"line 1"_s);
    // The accessible value is the visible rows joined by newlines.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&FView)->text(QAccessible::Value), shown.join(u'\n'));
}

// At every size the scroll bars reach the last line and the end of the longest one, and no
// further: the last line shows on the last full row, the longest line's end at the right edge.
TEST_F(RawTextView, ScrollRangesReachTheEndsOfTheText)
{
    // One size in between, one smaller and one larger, so the ranges are checked as the viewport
    // both shrinks and grows.
    for (const QSize size : { QSize(400, 300), QSize(150, 90), QSize(900, 700) }) {
        FView.resize(size);
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_EQ(vertical().singleStep(), 1);
        EXPECT_EQ(vertical().maximum() + vertical().pageStep(), LineCount);

        vertical().setValue(vertical().maximum());
        const QStringList shown = FView.VisibleLines();
        EXPECT_EQ(shown.size(), vertical().pageStep());
        EXPECT_EQ(shown.back(), u"line 999"_s);

        // Scrolled right to the end, the longest line ends at the right edge: about as many
        // of its columns show as from its start.
        vertical().setValue(0);
        const qsizetype fromTheStart = FView.VisibleLines()[0].size();
        horizontal().setValue(horizontal().maximum());
        const QString atTheEnd = FView.VisibleLines()[0];
        EXPECT_TRUE(atTheEnd.endsWith(u"-END"_s)) << atTheEnd.toStdString();
        // A tolerance of two columns allows for a partly visible column at either edge.
        EXPECT_NEAR(atTheEnd.size(), fromTheStart, 2);
        horizontal().setValue(0);
    }
}

TEST_F(RawTextView, LargerFontFewerRowsStillToTheEnd)
{
    const int rows = vertical().pageStep();
    QFont larger = FView.font();
    // pointSizeF is not positive when a font is set in pixels, and doubling it would then be
    // meaningless.
    ASSERT_GT(larger.pointSizeF(), 0);
    larger.setPointSizeF(larger.pointSizeF() * 2);
    FView.setFont(larger);
    EXPECT_LT(vertical().pageStep(), rows);
    EXPECT_EQ(vertical().maximum() + vertical().pageStep(), LineCount);
}

TEST_F(RawTextView, NewTextShowsFromItsStartAndClearEmpties)
{
    // Both bars are moved away from 0 first, so that the reset done by SetText can be seen.
    vertical().setValue(500);
    horizontal().setValue(horizontal().maximum());
    FView.SetText(numberedText("other "));
    EXPECT_EQ(vertical().value(), 0);
    EXPECT_EQ(horizontal().value(), 0);
    // QStringList::value returns an empty string for a missing row, so a short result fails here
    // instead of crashing.
    EXPECT_EQ(FView.VisibleLines().value(1), u"other 1"_s);

    FView.Clear();
    EXPECT_EQ(FView.Text().LineCount(), 0);
    EXPECT_EQ(vertical().maximum(), 0);
    EXPECT_EQ(horizontal().maximum(), 0);
    EXPECT_TRUE(FView.VisibleLines().isEmpty());
}

TEST_F(RawTextView, PaintsTheLinesOnScreen)
{
    // Comparing the grabbed images shows that the painted pixels depend on both the text and the
    // scroll position.
    const QImage withText = FView.grab().toImage();
    vertical().setValue(vertical().maximum());
    const QImage atTheEnd = FView.grab().toImage();
    FView.Clear();
    const QImage empty = FView.grab().toImage();
    EXPECT_NE(withText, empty);
    EXPECT_NE(withText, atTheEnd);
}

// One key-scrolling case: the key and its modifiers, the bar expected to move, and a function
// giving the bar's value afterwards.
struct TKeyCase
{
    const char *Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    Qt::Orientation Bar;
    // Where the scroll bar goes from the middle of its range.
    int (*Expected)(const QScrollBar &bar, int start);
};

class RawTextViewKeys : public RawTextView, public testing::WithParamInterface<TKeyCase>
{
};

TEST_P(RawTextViewKeys, KeyScrolls)
{
    const TKeyCase &key = GetParam();
    // The bar under test, and the other bar, which the key must leave unchanged.
    QScrollBar &bar = key.Bar == Qt::Vertical ? vertical() : horizontal();
    QScrollBar &other = key.Bar == Qt::Vertical ? horizontal() : vertical();
    // Starting in the middle of each range leaves room to step in either direction without being
    // clamped.
    const int start = bar.maximum() / 2;
    const int otherStart = other.maximum() / 2;
    bar.setValue(start);
    other.setValue(otherStart);
    QTest::keyClick(&FView, key.Key, key.Modifiers);
    EXPECT_EQ(bar.value(), key.Expected(bar, start));
    EXPECT_EQ(other.value(), otherStart);
}

// Vertical keys step by one line or one page. Horizontal keys step by singleStep. Home and End
// need Ctrl to act vertically. Each instance is named after its Name field, for example
// "Cases/RawTextViewKeys.KeyScrolls/CtrlEnd".
INSTANTIATE_TEST_SUITE_P(Cases, RawTextViewKeys,
    testing::Values(TKeyCase { "Down", Qt::Key_Down, Qt::NoModifier, Qt::Vertical,
                        [](const QScrollBar &, int start) { return start + 1; } },
        TKeyCase {
            "Up", Qt::Key_Up, Qt::NoModifier, Qt::Vertical, [](const QScrollBar &, int start) { return start - 1; } },
        TKeyCase { "PageDown", Qt::Key_PageDown, Qt::NoModifier, Qt::Vertical,
            [](const QScrollBar &bar, int start) { return start + bar.pageStep(); } },
        TKeyCase { "PageUp", Qt::Key_PageUp, Qt::NoModifier, Qt::Vertical,
            [](const QScrollBar &bar, int start) { return start - bar.pageStep(); } },
        TKeyCase { "CtrlEnd", Qt::Key_End, Qt::ControlModifier, Qt::Vertical,
            [](const QScrollBar &bar, int) { return bar.maximum(); } },
        TKeyCase {
            "CtrlHome", Qt::Key_Home, Qt::ControlModifier, Qt::Vertical, [](const QScrollBar &, int) { return 0; } },
        TKeyCase { "Right", Qt::Key_Right, Qt::NoModifier, Qt::Horizontal,
            [](const QScrollBar &bar, int start) { return start + bar.singleStep(); } },
        TKeyCase { "Left", Qt::Key_Left, Qt::NoModifier, Qt::Horizontal,
            [](const QScrollBar &bar, int start) { return start - bar.singleStep(); } },
        TKeyCase { "End", Qt::Key_End, Qt::NoModifier, Qt::Horizontal,
            [](const QScrollBar &bar, int) { return bar.maximum(); } },
        TKeyCase { "Home", Qt::Key_Home, Qt::NoModifier, Qt::Horizontal, [](const QScrollBar &, int) { return 0; } }),
    [](const testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.Name); });

} // namespace
