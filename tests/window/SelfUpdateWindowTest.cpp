/*
 * Tests the self-update offer window and the whole check-for-updates flow built around it. The
 * window tests create a TfmSelfUpdate over a plain main window and give it an offer and a proceed
 * callback that each test may replace. They then drive it with clicks, keys and events and read
 * its controls by object name. Modal cases queue their actions with whenModal before the blocking
 * call opens the window. CheckForUpdatesTest signs and serves an archive through TUpdateSite, runs
 * CheckForUpdates with a launcher that only records the program, and checks the result code, the
 * recorded messages and the main window's visibility.
 */
#include "updates/TSigningKey.h"
#include "updates/TUpdateSite.h"
#include "updates/TZipBuilder.h"
#include "workspace/TRecordingUserInterface.h"
#include "workspace/UrlPrinter.h"

#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "localisation/Translator.h"
#include "updates/TFileError.h"
#include "window/CheckForUpdates.h"
#include "window/TfmSelfUpdate.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The shared offer. Tests copy it and change one field at a time, and compare against its link
// text and target directly.
const TUpdateOffer Offer { u"3.1"_s, u"Faster loading"_s, u"https://vantelo.app/download"_s,
    u"https://vantelo.app/download?from=3.0.9.0"_s };

// Runs inside the next modal window's own event loop.
void whenModal(const std::function<void(TfmSelfUpdate &window)> &act)
{
    // Queued, the call runs only once an event loop processes events. The test queues it first and
    // then makes the blocking call, so it runs inside the modal window's loop while that window is
    // up.
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            // ASSERT_NE in a void lambda returns from this lambda only, so act is skipped but the
            // test keeps running.
            auto *window = qobject_cast<TfmSelfUpdate *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr) << "no offer window";
            act(*window);
        },
        Qt::QueuedConnection);
}

// EXPECT rather than ASSERT records a failure naming the missing object and still returns, so the
// returned pointer is null when no child has that name.
template <typename T = QWidget> T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1StringView(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The process-wide translator in a given language for the test's lifetime.
class TScopedLanguage
{
public:
    explicit TScopedLanguage(const QString &code) { Translator().SetLanguage(code); }
    // Resets to "default" rather than to the language active before. A nested scope therefore
    // leaves "default" behind, not the outer scope's language.
    ~TScopedLanguage() { Translator().SetLanguage(u"default"_s); }
    TScopedLanguage(const TScopedLanguage &) = delete;
    TScopedLanguage &operator=(const TScopedLanguage &) = delete;
};

// Fields are destroyed in reverse order, so the language, texts and recording interface outlive
// nothing that needs them. The window from Open dies with the test body, before FMainWindow.
class SelfUpdateWindowTest : public testing::Test
{
protected:
    // The window over a main window, shown but not modal, so the test drives it directly.
    std::unique_ptr<TfmSelfUpdate> Open(const TUpdateOffer &offer = Offer)
    {
        // Parented to FMainWindow, yet owned by the unique_ptr, which deletes it at the end of the
        // test body.
        auto window = std::make_unique<TfmSelfUpdate>(&FMainWindow);
        // The callback reads FProceed only when Update is pressed, so a test may assign FProceed
        // after Open. FProceeds counts every call, which lets tests prove the update never ran.
        window->SetOffer(offer,
            [this](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel,
                const TUpdateFailureProc &failure) {
                ++FProceeds;
                return FProceed(progress, cancel, failure);
            });
        // Shown rather than executed, so the window is not modal and this call returns at once.
        window->show();
        // The description box lays its text out once it has been shown.
        QCoreApplication::processEvents();
        return window;
    }

    QWidget FMainWindow;
    TScopedRecordingUserInterface FUserInterface;
    TScopedTranslatableTexts FTexts;
    TScopedLanguage FLanguage { u"default"_s };
    TUpdateProceedProc FProceed;
    int FProceeds = 0;
};

TEST_F(SelfUpdateWindowTest, ShowsTheOfferWithItsDesignTexts)
{
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), u"Auto Update"_s);
    const auto *version = control<QLabel>(*window, "laVersion");
    EXPECT_EQ(version->text(), u"New version 3.1 is available!"_s);
    // Only compares point sizes, so any larger font on the version label passes.
    EXPECT_GT(version->font().pointSizeF(), window->font().pointSizeF());
    const auto *detailsLabel = control<QLabel>(*window, "laDescription");
    EXPECT_EQ(detailsLabel->text(), u"Additional details:"_s);
    const auto *details = control<QPlainTextEdit>(*window, "meDescription");
    EXPECT_EQ(detailsLabel->buddy(), details);
    EXPECT_EQ(details->toPlainText(), u"Faster loading"_s);
    EXPECT_TRUE(details->isReadOnly());
    // Relies on the processEvents in Open, which lets the box lay out its text before scroll bars
    // are judged.
    EXPECT_FALSE(details->verticalScrollBar()->isVisible()) << "a short description needs no scroll bar";
    const auto *link = control<QLabel>(*window, "www");
    EXPECT_EQ(link->text(), u"https://vantelo.app/download"_s);
    EXPECT_TRUE(link->font().underline());
    EXPECT_FALSE(link->font().bold());
    const auto *progress = control<QProgressBar>(*window, "ProgressBar1");
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    const auto *update = control<QPushButton>(*window, "btUpdate");
    EXPECT_EQ(update->text(), u"Update Now"_s);
    EXPECT_TRUE(update->isDefault());
    EXPECT_TRUE(update->isVisible());
    EXPECT_TRUE(update->isEnabled());
    EXPECT_EQ(control<QPushButton>(*window, "btLater")->text(), u"Later"_s);
    EXPECT_FALSE(control(*window, "laPackageManager")->isVisible());
}

// Whatever the server put into the version is shown as the characters it is.
TEST_F(SelfUpdateWindowTest, ShowsTheVersionAsPlainText)
{
    TUpdateOffer offer = Offer;
    // Markup that a rich-text label would render must appear literally in the label text.
    offer.Version = u"<img src=\"https://example.com/x.png\"><b>3.1</b>"_s;
    const auto window = Open(offer);
    const auto *version = control<QLabel>(*window, "laVersion");
    EXPECT_EQ(version->textFormat(), Qt::PlainText);
    EXPECT_EQ(version->text(), u"New version <img src=\"https://example.com/x.png\"><b>3.1</b> is available!"_s);
}

TEST_F(SelfUpdateWindowTest, ALongDescriptionScrolls)
{
    TUpdateOffer offer = Offer;
    // Repeating the 16-character sentence 80 times gives 1280 characters, enough to overflow the
    // box vertically while wrapping keeps the horizontal bar hidden.
    offer.Description = u"Faster loading. "_s.repeated(80);
    const auto window = Open(offer);
    const auto *details = control<QPlainTextEdit>(*window, "meDescription");
    EXPECT_TRUE(details->verticalScrollBar()->isVisible());
    EXPECT_FALSE(details->horizontalScrollBar()->isVisible()) << "lines wrap at the box's width";
}

TEST_F(SelfUpdateWindowTest, TakesItsTextsFromTheLanguageFileAndFollowsALanguageSwitch)
{
    const auto window = Open();
    // The language changes after the window exists, so the texts below show that the window
    // retranslates live.
    const TScopedLanguage german(u"de"_s);
    EXPECT_EQ(window->windowTitle(), u"Automatisches Update"_s);
    EXPECT_EQ(control<QLabel>(*window, "laVersion")->text(), u"Neue Version 3.1 ist verfügbar!"_s);
    EXPECT_EQ(control<QLabel>(*window, "laDescription")->text(), u"Details"_s);
    EXPECT_EQ(control<QPushButton>(*window, "btUpdate")->text(), u"Jetzt aktualisieren"_s);
    EXPECT_EQ(control<QPushButton>(*window, "btLater")->text(), u"Später"_s);

    // Switching again inside the german scope; its destructor still resets to "default"
    // afterwards.
    Translator().SetLanguage(u"en"_s);
    EXPECT_EQ(control<QLabel>(*window, "laVersion")->text(), u"New version 3.1 is available!"_s);
    EXPECT_EQ(control<QPushButton>(*window, "btUpdate")->text(), u"Update Now"_s);
}

TEST_F(SelfUpdateWindowTest, AWindowMadeInALanguageStartsInIt)
{
    const TScopedLanguage german(u"de"_s);
    const auto window = Open();
    EXPECT_EQ(control<QLabel>(*window, "laVersion")->text(), u"Neue Version 3.1 ist verfügbar!"_s);
}

// The three ways of dismissing the window without choosing Update, used as test parameters.
enum class TUserAction
{
    Later,
    Escape,
    CloseWindow,
};

// Gives each parameter a readable name for test names and failure output. The empty return is
// reached only for a value outside the enumerators.
std::string nameOf(TUserAction action)
{
    switch (action) {
    case TUserAction::Later:
        return "Later";
    case TUserAction::Escape:
        return "Escape";
    case TUserAction::CloseWindow:
        return "CloseWindow";
    }
    return {};
}

// googletest finds PrintTo by argument-dependent lookup in this namespace and uses it to print the
// parameter on failure.
void PrintTo(TUserAction action, std::ostream *stream) { *stream << nameOf(action); }

void act(TfmSelfUpdate &window, TUserAction action)
{
    switch (action) {
    case TUserAction::Later:
        QTest::mouseClick(control<QPushButton>(window, "btLater"), Qt::LeftButton);
        break;
    case TUserAction::Escape:
        QTest::keyClick(&window, Qt::Key_Escape);
        break;
    case TUserAction::CloseWindow:
        window.close();
        break;
    }
}

class SelfUpdateWindowAction : public SelfUpdateWindowTest, public testing::WithParamInterface<TUserAction>
{
};

// Dismissing before Update must give Cancel and must never call the proceed callback.
TEST_P(SelfUpdateWindowAction, BeforeTheUpdateClosesAsCancel)
{
    const auto window = Open();
    act(*window, GetParam());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), int(TOfferResult::Cancel));
    EXPECT_EQ(FProceeds, 0);
}

// The window stays until the download has stopped, then closes as "abort", so that the failure
// message follows.
TEST_P(SelfUpdateWindowAction, DuringTheDownloadStopsItAndClosesAsAbort)
{
    // The click on Update calls this callback synchronously, so every step inside runs before
    // mouseClick returns.
    const auto window = Open();
    bool stayedDuringTheDownload = false;
    FProceed
        = [&](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, const TUpdateFailureProc &failure) {
              progress(10);
              // Before the user acts, the cancel query reports false; after the action it must
              // report true while the window is still shown.
              EXPECT_FALSE(cancel());
              act(*window, GetParam());
              stayedDuringTheDownload = window->isVisible();
              progress(20);
              EXPECT_TRUE(cancel());
              // The download reports failure and returns false, and only then may the window close
              // with Abort.
              failure();
              return false;
          };
    QTest::mouseClick(control<QPushButton>(*window, "btUpdate"), Qt::LeftButton);
    EXPECT_TRUE(stayedDuringTheDownload);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), int(TOfferResult::Abort));
}

// The third argument names each instance, giving test names ending in Later, Escape or
// CloseWindow.
INSTANTIATE_TEST_SUITE_P(Actions, SelfUpdateWindowAction,
    testing::Values(TUserAction::Later, TUserAction::Escape, TUserAction::CloseWindow),
    [](const testing::TestParamInfo<TUserAction> &info) { return nameOf(info.param); });

TEST_F(SelfUpdateWindowTest, UpdateNowShowsTheProgressAndClosesAsOkOnceTheNewProgramStarted)
{
    const auto window = Open();
    auto *update = control<QPushButton>(*window, "btUpdate");
    const auto *bar = control<QProgressBar>(*window, "ProgressBar1");
    // Runs inside the click handler, so it can observe the window mid-update: the button already
    // disabled and the bar still hidden.
    FProceed = [&](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, const TUpdateFailureProc &) {
        EXPECT_FALSE(update->isEnabled()) << "pressed once";
        EXPECT_FALSE(bar->isVisible()) << "hidden until the first report";
        // The first report, even of 0, makes the bar visible.
        progress(0);
        EXPECT_TRUE(bar->isVisible());
        progress(42);
        EXPECT_EQ(bar->value(), 42);
        EXPECT_FALSE(cancel());
        progress(100);
        // Returning true means the new program started, which closes the window with Ok and no
        // message.
        return true;
    };
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(FProceeds, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), int(TOfferResult::Ok));
    EXPECT_TRUE(FUserInterface.Recorded().Messages.empty());
}

TEST_F(SelfUpdateWindowTest, AFailedUpdateClosesAsAbort)
{
    const auto window = Open();
    FProceed = [](const TUpdateProgressProc &progress, const TUpdateCancelProc &, const TUpdateFailureProc &failure) {
        // A full progress report does not count as success; failure plus false still closes with
        // Abort.
        progress(100);
        failure();
        return false;
    };
    QTest::mouseClick(control<QPushButton>(*window, "btUpdate"), Qt::LeftButton);
    EXPECT_EQ(window->result(), int(TOfferResult::Abort));
}

TEST_F(SelfUpdateWindowTest, AFileThatCannotBeMadeIsShownAndTheWindowStaysForLater)
{
    const auto window = Open();
    // A TFileError escaping the callback is caught by the window and shown as one error message
    // rather than propagating out of mouseClick.
    FProceed = [](const TUpdateProgressProc &, const TUpdateCancelProc &, const TUpdateFailureProc &) -> bool {
        throw TFileError(u"Cannot create file \"/tmp/x/Vantelo.zip\". No space left on device"_s);
    };
    auto *update = control<QPushButton>(*window, "btUpdate");
    QTest::mouseClick(update, Qt::LeftButton);
    const auto &messages = FUserInterface.Recorded().Messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, u"Cannot create file \"/tmp/x/Vantelo.zip\". No space left on device"_s);
    EXPECT_EQ(messages[0].Icon, TMessageIcon::Error);
    EXPECT_TRUE(window->isVisible());
    // Update stays disabled after the error, so only Later, Escape or closing remain, and Escape
    // still gives Cancel.
    EXPECT_FALSE(update->isEnabled());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), int(TOfferResult::Cancel));
}

TEST_F(SelfUpdateWindowTest, TheLinkIsBoldWhileTheMouseIsOverItAndOpensTheDownloadPage)
{
    const auto window = Open();
    auto *link = control<QLabel>(*window, "www");
    // Local, scene and global positions for a point inside the label; sending the event directly
    // avoids moving a real mouse.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().bold());

    // The click goes to the recording user interface, which stores the URL instead of opening it.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(FUserInterface.Recorded().Opened, QList<QUrl> { QUrl(Offer.LinkTarget) });
}

TEST_F(SelfUpdateWindowTest, ALinkWithoutATargetOpensItsText)
{
    TUpdateOffer offer = Offer;
    // With an empty target, the link falls back to opening its own text as a URL.
    offer.LinkTarget.clear();
    const auto window = Open(offer);
    QTest::mouseClick(control(*window, "www"), Qt::LeftButton);
    EXPECT_EQ(FUserInterface.Recorded().Opened, QList<QUrl> { QUrl(Offer.LinkText) });
}

TEST_F(SelfUpdateWindowTest, AProgramOfThePackageManagerIsOfferedThePageOnly)
{
    TUpdateOffer offer = Offer;
    offer.ThroughPackageManager = true;
    const auto window = Open(offer);
    EXPECT_FALSE(control(*window, "btUpdate")->isVisible());
    EXPECT_TRUE(control(*window, "laPackageManager")->isVisible());
    EXPECT_TRUE(control(*window, "www")->isVisible());
    EXPECT_TRUE(control<QPushButton>(*window, "btLater")->isDefault());
    // Return presses the default button, here Later, so the result is Cancel and nothing is
    // downloaded.
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(window->result(), int(TOfferResult::Cancel));
    EXPECT_EQ(FProceeds, 0);
}

TEST_F(SelfUpdateWindowTest, EveryControlTheKeyboardReachesHasAName)
{
    const auto window = Open();
    // Checks each visible child that can take focus, naming it in the trace so a failure shows
    // which control lacks an accessible name.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->focusPolicy() == Qt::NoFocus || !child->isVisible())
            continue;
        SCOPED_TRACE(child->objectName().toStdString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(child);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
}

TEST_F(SelfUpdateWindowTest, ShowUpdateWaitsOverTheMainWindowAndFreesTheWindow)
{
    // A visible main window with a fixed geometry gives a centre the modal window can be compared
    // against.
    FMainWindow.setGeometry(40, 40, 700, 500);
    FMainWindow.show();
    whenModal([this](TfmSelfUpdate &window) {
        EXPECT_EQ(window.parentWidget(), &FMainWindow);
        // Halving odd sizes may put the centres a pixel apart.
        EXPECT_LE((window.geometry().center() - FMainWindow.geometry().center()).manhattanLength(), 1);
        QTest::mouseClick(control<QPushButton>(window, "btLater"), Qt::LeftButton);
    });
    // ShowUpdate blocks in the modal loop until the queued click on Later closes it. The empty
    // proceed is never reached, because Update is not pressed.
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate(&FMainWindow, Offer, {}), TOfferResult::Cancel);
    // No TfmSelfUpdate child remains once ShowUpdate returns, so it deleted its window.
    EXPECT_TRUE(FMainWindow.findChildren<TfmSelfUpdate *>().isEmpty());
}

// The whole check, from the menu command to the message, against a loopback update server. The
// new program's start is recorded, not made.
class CheckForUpdatesTest : public testing::Test
{
protected:
    CheckForUpdatesTest()
    {
        FMainWindow.show();
        // An empty file stands for the installed program whose path goes into the update request.
        QFile installed(FInstallFolder.filePath(u"vantelo"_s));
        EXPECT_TRUE(installed.open(QIODevice::WriteOnly));
    }

    // The information text is signed with FMaker over the archive, and Check trusts FMaker's
    // public key, so the offer verifies.
    void OfferArchive(const QByteArray &archive)
    {
        FSite.Archive = archive.toStdString();
        FSite.InformationText = SignedInformation(FMaker, u"3.1"_s, archive);
    }

    quint16 Check()
    {
        TUpdateSurroundings surroundings;
        // Caps the whole information fetch at 500 ms, which keeps the unreachable case short.
        surroundings.InformationLimits.Total = 500ms;
        surroundings.PublicKey = FMaker.PublicKey();
        // The temp folder path ends in a slash; the good-update test then expects the started
        // program to lie under it.
        surroundings.TempFolder = FTempFolder.path() + u'/';
        // Reporting every path as not packaged keeps the self-update path instead of the
        // package-manager page.
        surroundings.IsPackaged = [](const QString &) { return false; };
        surroundings.Launcher = TUpdateLauncher(
            [this](const QString &program, const QStringList &) {
                FStarted << program;
                return true;
            },
            [](const QString &, const QStringList &, const std::function<void()> &) { return -1; }, u"pkexec"_s);
        return CheckForUpdates(
            &FMainWindow, FSite.Request(u"3.0.9.0"_s, FInstallFolder.filePath(u"vantelo"_s)), surroundings);
    }

    QStringList Messages() const { return FUserInterface.Recorded().MessageTexts(); }

    QWidget FMainWindow;
    TScopedRecordingUserInterface FUserInterface;
    TScopedTranslatableTexts FTexts;
    TScopedLanguage FLanguage { u"default"_s };
    // The signing key whose public key Check trusts.
    TSigningKey FMaker;
    TUpdateSite FSite;
    QTemporaryDir FInstallFolder;
    QTemporaryDir FTempFolder;
    QStringList FStarted;
};

TEST_F(CheckForUpdatesTest, SaysWhenTheProgramIsUpToDate)
{
    FSite.InformationText = "version=3.0.9.0";
    FSite.Start();
    EXPECT_EQ(Check(), urNotNewer);
    EXPECT_EQ(Messages(), QStringList { TTranslatableTexts::BuiltInText(TextIds::MessageUpToDate) });
    EXPECT_EQ(FUserInterface.Recorded().Messages[0].Icon, TMessageIcon::Information);
    EXPECT_TRUE(FMainWindow.isVisible());
}

TEST_F(CheckForUpdatesTest, SaysWhenTheInformationIsNotThere)
{
    // With the information unreachable, the message is a warning whose text begins with the
    // failing URL after the fixed prefix.
    FSite.Information = TUpdateSite::TInformation::Unreachable;
    FSite.Start();
    EXPECT_EQ(Check(), urUnreachable);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(u"Could not check for updates: http"_s)) << Messages()[0].toStdString();
    EXPECT_EQ(FUserInterface.Recorded().Messages[0].Icon, TMessageIcon::Warning);
}

TEST_F(CheckForUpdatesTest, SaysNothingWhenTheUserChoosesLater)
{
    OfferArchive(TZipBuilder().AddDeflated("Vantelo", "the new program").Build());
    FSite.Start();
    // Choosing Later in the offer window gives urNotTaken without any message.
    whenModal([](TfmSelfUpdate &window) { act(window, TUserAction::Later); });
    EXPECT_EQ(Check(), urNotTaken);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(FMainWindow.isVisible());
}

TEST_F(CheckForUpdatesTest, ClosingTheWindowDuringTheDownloadStopsItAndEndsInTheFailureMessage)
{
    // Four MiB stored without compression, so the download is large enough to be reported in
    // several pieces.
    OfferArchive(TZipBuilder().AddStored("Vantelo", QByteArray(4 * 1024 * 1024, 'p')).Build());
    FSite.Start();
    // The close is queued before the click, so it runs while the download processes events, and
    // the update ends as a failure with the not-available message, nothing started and the temp
    // folder empty.
    whenModal([](TfmSelfUpdate &window) {
        // Closed while the first piece is being reported.
        QMetaObject::invokeMethod(
            &window, [&window] { window.close(); }, Qt::QueuedConnection);
        QTest::mouseClick(control<QPushButton>(window, "btUpdate"), Qt::LeftButton);
    });
    EXPECT_EQ(Check(), urFailed);
    EXPECT_EQ(Messages(), QStringList { TTranslatableTexts::BuiltInText(TextIds::MessageUpdatesNotAvailable) });
    EXPECT_TRUE(FStarted.isEmpty());
    EXPECT_TRUE(QDir(FTempFolder.path()).isEmpty()) << "the archive is gone";
    EXPECT_TRUE(FMainWindow.isVisible());
}

TEST_F(CheckForUpdatesTest, AGoodUpdateStartsTheNewProgramAndClosesTheMainWindow)
{
    OfferArchive(TZipBuilder().AddDeflated("Vantelo", "the new program").Build());
    FSite.Start();
    // Pressing Update downloads and verifies the archive, records the new program from the temp
    // folder, and hides the main window with urStarted.
    whenModal(
        [](TfmSelfUpdate &window) { QTest::mouseClick(control<QPushButton>(window, "btUpdate"), Qt::LeftButton); });
    EXPECT_EQ(Check(), urStarted);
    ASSERT_EQ(FStarted.size(), 1);
    EXPECT_TRUE(FStarted[0].startsWith(FTempFolder.path()));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(FMainWindow.isVisible());
}

} // namespace
