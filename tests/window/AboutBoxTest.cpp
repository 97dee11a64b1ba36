#include "workspace/UrlPrinter.h"

#include "helpers/Clock.h"
#include "window/ProgramIcon.h"
#include "window/TfmAbout.h"
#include "workspace/TMyApp.h"
#include "workspace/TRecordingUserInterface.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test
{
protected:
    // The box has nothing to tell the user in a message box.
    ~AboutBoxTest() override { EXPECT_TRUE(FUserInterface.Recorded().Messages.empty()); }

    // The box of the running program, shown (not modally) over a main window.
    std::unique_ptr<TfmAbout> Open(int firstYear = 2008)
    {
        // Shown without exec, so the test keeps control and inspects the controls directly. The
        // returned pointer deletes the box when the test ends.
        auto box = std::make_unique<TfmAbout>(&FMainWindow, QStringLiteral("Vantelo"), QStringLiteral("3.0.9.0"),
            QStringLiteral("https://vantelo.app"), firstYear);
        box->show();
        return box;
    }

    template <typename T = QLabel> static T *control(const TfmAbout &box, const char *name)
    {
        // Looks the control up by object name. A missing control fails the test, and nullptr is
        // still returned to the caller.
        T *found = box.findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QWidget FMainWindow;
    TScopedRecordingUserInterface FUserInterface;
    // Refers into the recorder's list, so clearing it resets what the following clicks are checked
    // against.
    QList<QUrl> &FOpened = FUserInterface.Recorded().Opened;
};

TEST_F(AboutBoxTest, NamesTheProductItsVersionAndItsAddresses)
{
    const auto box = Open();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box->size(), QSize(334, 190));
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "the box is not resizable";

    const QLabel *picture = control(*box, "Image1");
    EXPECT_EQ(picture->size(), QSize(48, 48));
    EXPECT_EQ(picture->pixmap().size(), QSize(48, 48));
    EXPECT_EQ(picture->geometry().center().x(), box->rect().center().x());

    EXPECT_EQ(control(*box, "laProductName")->text(), QStringLiteral("Vantelo"));
    EXPECT_TRUE(control(*box, "laProductName")->font().bold());
    EXPECT_EQ(control(*box, "laVersion")->text(), QStringLiteral("Version 3.0.9.0"));
    EXPECT_EQ(control(*box, "www")->text(), QStringLiteral("https://vantelo.app"));
    EXPECT_EQ(control(*box, "laMaker")->text(), QStringLiteral("https://halverd.com"));
    // The copyright line sits in the top right corner.
    const QLabel *copyright = control(*box, "laCopyright");
    EXPECT_LT(copyright->geometry().bottom(), picture->geometry().top());
    // The right edge sits on the layout's right margin, since width minus 1 is the last pixel
    // column.
    EXPECT_EQ(copyright->geometry().right(), box->width() - 1 - box->layout()->contentsMargins().right());

    const auto *ok = control<QPushButton>(*box, "OKButton");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(AboutBoxTest, CopyrightRunsFromTheFirstYearToThisYear)
{
    // A today in the first year gives a single year. Any later year gives a range joined by an en
    // dash.
    const struct
    {
        QDate Today;
        int FirstYear;
        const char16_t *Expected;
    } cases[] = {
        { QDate(2026, 3, 14), 2008, u"\u00A9 2008\u20132026 Halverd" },
        { QDate(2009, 1, 1), 2008, u"\u00A9 2008\u20132009 Halverd" },
        { QDate(2008, 12, 31), 2008, u"\u00A9 2008 Halverd" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Today.toString(Qt::ISODate).toStdString());
        const TScopedToday today(c.Today);
        EXPECT_EQ(control(*Open(c.FirstYear), "laCopyright")->text(), QString::fromUtf16(c.Expected));
    }
}

TEST_F(AboutBoxTest, ClicksOpenTheProductPageWithTheVersionOrTheMakersPage)
{
    const auto box = Open();
    const struct
    {
        const char *Control;
        const char *Opens;
    } cases[] = {
        { "www", "https://vantelo.app?version=3.0.9.0" },
        { "laMaker", "https://halverd.com" },
        { "laCopyright", "https://halverd.com" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Control);
        FOpened.clear();
        QTest::mouseClick(control(*box, c.Control), Qt::LeftButton);
        EXPECT_EQ(FOpened, QList<QUrl> { QUrl(QString::fromLatin1(c.Opens)) });
    }

    // A press on the link that is let go elsewhere opens nothing.
    FOpened.clear();
    QLabel *product = control(*box, "www");
    QTest::mousePress(product, Qt::LeftButton);
    // Releasing at (-5, -5), outside the label, makes a press that ends elsewhere.
    QTest::mouseRelease(product, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(AboutBoxTest, TheKeyboardReachesAndOpensEveryLink)
{
    const auto box = Open();
    for (const char *name : { "laCopyright", "www", "laMaker" }) {
        SCOPED_TRACE(name);
        QLabel *link = control(*box, name);
        EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus);
        FOpened.clear();
        // Space on a focused link opens exactly one address.
        QTest::keyClick(link, Qt::Key_Space);
        EXPECT_EQ(FOpened.size(), 1);
    }
}

TEST_F(AboutBoxTest, LinksAreBlueAndBoldAndUnderlinedOnlyWhileTheMouseIsOverThem)
{
    const auto box = Open();
    for (const char *name : { "www", "laMaker", "laCopyright" }) {
        SCOPED_TRACE(name);
        QLabel *label = control(*box, name);
        const bool isLink = qstrcmp(name, "laCopyright") != 0;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(label->font().bold(), isLink);
        EXPECT_EQ(label->palette().color(QPalette::WindowText) == label->palette().color(QPalette::Link), isLink);

        EXPECT_FALSE(label->font().underline());
        // Underline turns on with the enter event only for the two links, and the leave event
        // turns it off again.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->font().underline(), isLink);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        EXPECT_FALSE(label->font().underline());
    }
}

TEST_F(AboutBoxTest, ShowFormWaitsOverTheMainWindowUntilOkAndFreesTheBox)
{
    FMainWindow.setGeometry(40, 40, 600, 400);
    FMainWindow.show();
    bool shown = false;
    // Runs inside the box's own event loop.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            auto *box = qobject_cast<TfmAbout *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = true;
            EXPECT_EQ(box->parentWidget(), &FMainWindow);
            // Halving odd sizes may put the centres a pixel apart.
            EXPECT_LE((box->geometry().center() - FMainWindow.geometry().center()).manhattanLength(), 1);
            QTest::mouseClick(control<QPushButton>(*box, "OKButton"), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    TfmAbout::ShowForm(&FMainWindow, QStringLiteral("Vantelo"), MyApp().Version, MyApp().HomeURL, 2008);
    EXPECT_TRUE(shown);
    // No TfmAbout child is left under the main window once ShowForm has returned.
    EXPECT_TRUE(FMainWindow.findChildren<TfmAbout *>().isEmpty());
}

TEST(ProgramIconTest, HasAPictureDrawnForEverySizeFrom16To256)
{
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    for (const int side : { 16, 24, 32, 48, 64, 128, 256 })
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

} // namespace
