#include "workspace/UrlPrinter.h"

#include "window/TConverterFirstNotice.h"
#include "workspace/TMyApp.h"
#include "workspace/TRecordingUserInterface.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// The expected lines; the second starts with "<br>", so joining with "<br>" yields two breaks in a
// row and the plain text shows an empty line there.
const QStringList NoticeLines = {
    QStringLiteral("IMPORTANT! Please read below."),
    QStringLiteral("<br>Before converting, make sure to set the following:"),
    QStringLiteral("- QIF Target - select the application you would like to import into, if not listed select "
                   "\"MS Money or other\""),
    QStringLiteral("- For the \"MS Money or other\" set required date format"),
    QStringLiteral("- Backup your Quicken or other accounting software data file before importing"),
};

class FirstNoticeTest : public ::testing::Test
{
protected:
    FirstNoticeTest()
    {
        // Odd sizes, so that the notice's share of them is rounded down.
        FMainWindow.setGeometry(40, 40, 757, 481);
    }

    // A notice shown (not modally) over the main window.
    std::unique_ptr<TConverterFirstNotice> Open()
    {
        // The unique_ptr owns the notice even though it has a parent; deleting it through the
        // pointer also removes it from the parent's children.
        auto notice = std::make_unique<TConverterFirstNotice>(&FMainWindow);
        notice->show();
        return notice;
    }

    // Same lookup as in the other window tests: a missing name is a non-fatal failure and returns
    // null.
    template <typename T> static T *control(const QWidget &notice, const char *name)
    {
        T *found = notice.findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The notice has nothing to tell the user in a message box.
    ~FirstNoticeTest() override { EXPECT_TRUE(FUserInterface.Recorded().Messages.empty()); }

    // Declared before FUserInterface, so it is destroyed after the recording interface; FOpened
    // refers into the recording object and is bound once that exists.
    QWidget FMainWindow;
    TScopedRecordingUserInterface FUserInterface;
    QList<QUrl> &FOpened = FUserInterface.Recorded().Opened;
};

TEST_F(FirstNoticeTest, ShowsTheFiveLinesUnderTheProgramsCaption)
{
    const auto notice = Open();
    EXPECT_EQ(notice->windowTitle(), MyApp().Caption());
    EXPECT_EQ(TConverterFirstNotice::Html(), NoticeLines.join(QStringLiteral("<br>")));
    // Joining with newlines and then turning the leading "<br>" into a newline gives the plain
    // text the browser should show: the line break plus the separator make an empty line before
    // "Before converting".
    QString shown = NoticeLines.join(u'\n');
    shown.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    EXPECT_EQ(control<QTextBrowser>(*notice, "htmlNotice")->toPlainText(), shown);
    EXPECT_EQ(control<QPushButton>(*notice, "btOk")->text(), QStringLiteral("Ok"));
    EXPECT_EQ(control<QPushButton>(*notice, "btOpenGuide")->text(), QStringLiteral("Open guide"));
}

TEST_F(FirstNoticeTest, TakesSevenTenthsByEightTenthsOfTheMainWindowOrAFixedSizeWithoutOne)
{
    // Seven tenths of 757 is 529.9 and eight tenths of 481 is 384.8; both are rounded down, to 529
    // by 384.
    EXPECT_EQ(TConverterFirstNotice(&FMainWindow).size(), QSize(529, 384));
    EXPECT_EQ(TConverterFirstNotice(nullptr).size(), QSize(300, 200));
}

TEST_F(FirstNoticeTest, ButtonsSitTwentyPixelsFromTheSidesOfTheBottomPanel)
{
    const auto notice = Open();
    const auto *panel = control<QWidget>(*notice, "paButtons");
    // QRect::bottom() is the last pixel row, so height minus one means the panel reaches the
    // notice's bottom edge.
    EXPECT_EQ(panel->geometry().bottom(), notice->height() - 1);
    EXPECT_EQ(panel->width(), notice->width());

    const QRect openGuide = control<QPushButton>(*notice, "btOpenGuide")->geometry();
    const QRect ok = control<QPushButton>(*notice, "btOk")->geometry();
    EXPECT_EQ(openGuide.left(), 20);
    // ok.right() is the button's last pixel column, so adding one gives its outer edge and the
    // remainder is the right margin.
    EXPECT_EQ(panel->width() - (ok.right() + 1), 20);
    for (const QRect &button : { openGuide, ok })
        EXPECT_NEAR(button.center().y(), panel->height() / 2, 1);
    EXPECT_TRUE(control<QPushButton>(*notice, "btOk")->isDefault());

    // The text keeps twenty pixels from both sides, in line with the "Open guide" button, and
    // fills the rest above the panel.
    const auto *text = control<QTextBrowser>(*notice, "htmlNotice");
    EXPECT_FALSE(text->verticalScrollBar()->isVisible());
    // A cursor at the start of the document gives the first letter's rectangle in viewport
    // coordinates, which is then mapped into the notice to measure the left margin.
    const QRect firstLetter = text->cursorRect(QTextCursor(text->document()));
    EXPECT_EQ(text->viewport()->mapTo(notice.get(), firstLetter.topLeft()).x(), 20);
    EXPECT_EQ(text->width() - (text->viewport()->geometry().right() + 1), 20);
    EXPECT_EQ(text->geometry().bottom() + 1, panel->geometry().top());
    // The text area's background equals the notice's window colour, so the text does not sit in a
    // visible box.
    EXPECT_EQ(text->viewport()->palette().color(QPalette::Base), notice->palette().color(QPalette::Window));
}

TEST_F(FirstNoticeTest, OpenGuideOpensTheManualAndOkClosesTheNotice)
{
    const auto notice = Open();
    QTest::mouseClick(control<QPushButton>(*notice, "btOpenGuide"), Qt::LeftButton);
    // The guide button opens the manual's URL through the user interface and leaves the notice
    // open.
    EXPECT_EQ(FOpened, QList<QUrl> { QUrl(MyApp().ManualURL) });
    EXPECT_TRUE(notice->isVisible());

    // Links in the text go to the desktop as well.
    Q_EMIT control<QTextBrowser>(*notice, "htmlNotice")->anchorClicked(QUrl(QStringLiteral("https://vantelo.app/qif")));
    EXPECT_EQ(FOpened.last(), QUrl(QStringLiteral("https://vantelo.app/qif")));
    EXPECT_TRUE(notice->isVisible());

    QTest::mouseClick(control<QPushButton>(*notice, "btOk"), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    // Ok closes the dialog by accepting it.
    EXPECT_EQ(notice->result(), QDialog::Accepted);
}

TEST_F(FirstNoticeTest, ShowWaitsOverTheMainWindowUntilOkAndFreesTheNotice)
{
    // The main window must be visible for the notice to be centred over it.
    FMainWindow.show();
    bool shown = false;
    // Runs inside the notice's own event loop.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // activeModalWidget is the notice only while Show's modal loop runs; an ASSERT failure
            // here leaves only this lambda.
            auto *notice = qobject_cast<TConverterFirstNotice *>(QApplication::activeModalWidget());
            ASSERT_NE(notice, nullptr);
            shown = true;
            EXPECT_EQ(notice->parentWidget(), &FMainWindow);
            // Halving odd sizes may put the centres a pixel apart.
            EXPECT_LE((notice->geometry().center() - FMainWindow.geometry().center()).manhattanLength(), 1);
            QTest::mouseClick(control<QPushButton>(*notice, "btOk"), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    // Returns only after the queued lambda has clicked Ok.
    TConverterFirstNotice::Show(&FMainWindow);
    EXPECT_TRUE(shown);
    // No notice is left among the main window's children, so Show deleted the one it made.
    EXPECT_TRUE(FMainWindow.findChildren<TConverterFirstNotice *>().isEmpty());
}

} // namespace
