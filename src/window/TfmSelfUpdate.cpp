/*
 * Shows an offer of a newer version and, on "Update Now", runs the download through the proceed
 * callback given to SetOffer. ShowUpdate builds the window, passes it the offer and maps the modal
 * result to TOfferResult. During the download, btUpdateClick hands the callback three reactions
 * that each process pending events. That keeps the progress bar repainting and lets a "Later"
 * click reach reject, which only sets FCancelRequested while FDownloading is true; the cancel
 * reaction reports that flag back. The window registers with the translator when built and leaves
 * it when destroyed, and translated texts arrive through Translate.
 */
#include "window/TfmSelfUpdate.h"

#include "localisation/FillPlaceholders.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "localisation/Translator.h"
#include "updates/TUpdateError.h"
#include "window/TLinkLabel.h"
#include "workspace/DesktopServices.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int WindowWidth = 440;
constexpr int DescriptionLines = 5;

template <typename TWidget> TWidget *named(TWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

QLabel *versionLabel(QWidget *parent)
{
    auto *label = named(new QLabel(parent), "laVersion");
    QFont larger = label->font();
    // The label gets 1.4 times the inherited point size, in bold; for example, 9 pt becomes 12.6
    // pt.
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    larger.setBold(true);
    label->setFont(larger);
    label->setWordWrap(true);
    // The version comes from the server: whatever markup it holds is shown, never rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TfmSelfUpdate::TfmSelfUpdate(QWidget *parent)
    : QDialog(parent)
    , FVersion(versionLabel(this))
    , FDescriptionLabel(named(new QLabel(QStringLiteral("Additional details:"), this), "laDescription"))
    , FDescription(named(new QPlainTextEdit(this), "meDescription"))
    , FLink(named(new TLinkLabel({}, TLinkLabel::TLook::UnderlinedLink, this), "www"))
    , FPackageManager(named(new QLabel(this), "laPackageManager"))
    , FProgress(named(new QProgressBar(this), "ProgressBar1"))
    , FUpdate(named(new QPushButton(QStringLiteral("Update Now"), this), "btUpdate"))
    , FLater(named(new QPushButton(QStringLiteral("Later"), this), "btLater"))
    , FVersionFormat(QStringLiteral("New version %s is available!"))
{
    setObjectName(QStringLiteral("fmSelfUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));

    FDescriptionLabel->setBuddy(FDescription);
    FDescription->setReadOnly(true);
    // A scroll bar only for a description longer than the box: an empty one looked broken.
    FDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The box holds five lines plus the frame and document margin on both sides: a 16-pixel line
    // spacing, a 1-pixel frame and a 4-pixel margin give 80 + 2 × 5 = 90 pixels.
    FDescription->setFixedHeight(FDescription->fontMetrics().lineSpacing() * DescriptionLines
        + 2 * (FDescription->frameWidth() + int(FDescription->document()->documentMargin())));
    FPackageManager->setText(TTranslatableTexts::Text(TextIds::SelfUpdatePackageManagerNote));
    FPackageManager->setWordWrap(true);
    // Hidden until SetOffer finds that the offer goes through the package manager.
    FPackageManager->hide();
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    // Its place stays kept while it is hidden, so the window does not grow when it appears.
    QSizePolicy keepPlace = FProgress->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    FProgress->setSizePolicy(keepPlace);
    FProgress->hide();
    // Enter triggers Update Now; with auto-default off, Later does not become the default when it
    // has focus, so Enter still means Update Now.
    FUpdate->setDefault(true);
    FUpdate->setAutoDefault(true);
    FLater->setAutoDefault(false);
    connect(FUpdate, &QPushButton::clicked, this, &TfmSelfUpdate::btUpdateClick);
    // Later goes through reject, the same path as Escape and the close button, so during a
    // download it asks the download to stop instead of closing.
    connect(FLater, &QPushButton::clicked, this, &TfmSelfUpdate::reject);
    connect(FLink, &TLinkLabel::Activated, this, &TfmSelfUpdate::OpenLink);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FUpdate);
    buttons->addWidget(FLater);

    auto *layout = new QVBoxLayout(this);
    // With SetFixedSize the window takes its layout's size hint, so it resizes when SetOffer shows
    // the note or hides Update Now.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(FVersion);
    layout->addSpacing(10);
    layout->addWidget(FDescriptionLabel);
    layout->addWidget(FDescription);
    layout->addSpacing(4);
    layout->addWidget(FLink, 0, Qt::AlignLeft);
    layout->addWidget(FPackageManager);
    layout->addSpacing(8);
    layout->addWidget(FProgress);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Fixing the version label to 440 − 14 − 14 = 412 pixels makes a long version wrap and keeps
    // the window at least 440 pixels wide.
    FVersion->setFixedWidth(WindowWidth - layout->contentsMargins().left() - layout->contentsMargins().right());

    setTabOrder(FUpdate, FLater);
    setTabOrder(FLater, FDescription);
    setTabOrder(FDescription, FLink);
    // Runs Translate with this window's section, which may replace the English defaults above,
    // FVersionFormat included.
    Translator().Translate(this);
}

// Leaving the translator keeps it from calling Translate on a destroyed window.
TfmSelfUpdate::~TfmSelfUpdate() { Translator().RemoveForm(this); }

void TfmSelfUpdate::SetOffer(const TUpdateOffer &offer, TUpdateProceedProc proceed)
{
    FLink->setText(offer.LinkText);
    FLinkTarget = offer.LinkTarget;
    FLink->setAccessibleName(offer.LinkText);
    FOfferedVersion = offer.Version;
    ShowVersionLine();
    FDescription->setPlainText(offer.Description);
    FProceed = std::move(proceed);
    // A package-manager install shows the note instead of Update Now, and Later becomes the
    // default, so Enter closes the window.
    FPackageManager->setVisible(offer.ThroughPackageManager);
    FUpdate->setVisible(!offer.ThroughPackageManager);
    if (offer.ThroughPackageManager)
        FLater->setDefault(true);
}

TOfferResult TfmSelfUpdate::ShowUpdate(QWidget *parent, const TUpdateOffer &offer, const TUpdateProceedProc &proceed)
{
    // Qt centres a dialog on its parent when it first shows it.
    TfmSelfUpdate window(parent);
    window.SetOffer(offer, proceed);
    // exec returns the value given to done; any value other than Ok or Abort counts as Cancel.
    switch (window.exec()) {
    case int(TOfferResult::Ok):
        return TOfferResult::Ok;
    case int(TOfferResult::Abort):
        return TOfferResult::Abort;
    default:
        return TOfferResult::Cancel;
    }
}

void TfmSelfUpdate::Translate(quint16 key, const QString &value)
{
    // Keys outside this window's texts are ignored.
    switch (key) {
    case TextIds::SelfUpdateCaption.Key:
        setWindowTitle(value);
        break;
    case TextIds::SelfUpdateVersionLine.Key:
        FVersionFormat = value;
        // A new format redraws the version line at once, with whatever version has been offered so
        // far.
        ShowVersionLine();
        break;
    case TextIds::SelfUpdateDetails.Key:
        FDescriptionLabel->setText(value);
        break;
    case TextIds::CaptionUpdateNow.Key:
        FUpdate->setText(value);
        break;
    case TextIds::CaptionLater.Key:
        FLater->setText(value);
        break;
    case TextIds::SelfUpdatePackageManagerNote.Key:
        FPackageManager->setText(value);
        break;
    default:
        break;
    }
}

QString TfmSelfUpdate::GetTranslateSectionName() const { return TextIds::SelfUpdateSection.toString(); }

void TfmSelfUpdate::PostTranslate() { }

void TfmSelfUpdate::reject()
{
    // The proceed callback is still running below this call, so the window only records the
    // request; CancelReaction hands it to the callback.
    if (FDownloading) {
        FCancelRequested = true;
        return;
    }
    done(int(TOfferResult::Cancel));
}

void TfmSelfUpdate::btUpdateClick()
{
    // Disabled first: the reactions process events, and a second click would otherwise start
    // proceed again inside the first.
    FUpdate->setEnabled(false);
    FDownloading = true;
    bool started = false;
    // proceed returns whether the new version was started; the reactions report progress, poll for
    // cancelling and record a failure.
    try {
        started = FProceed([this](int position) { ProgressReaction(position); }, [this] { return CancelReaction(); },
            [this] { FailureReaction(); });
    } catch (const TUpdateError &error) {
        // The folder or a file of the update could not be made: the user learns why, and the
        // window stays open for "Later".
        FDownloading = false;
        ShowMessageBox(error.Message(), { TMessageIcon::Error, TMessageButtons::Ok });
        return;
    }
    // Started closes with Ok, and a reported failure closes with Abort; otherwise the window stays
    // open.
    FDownloading = false;
    if (started)
        done(int(TOfferResult::Ok));
    else if (FFailed)
        done(int(TOfferResult::Abort));
}

void TfmSelfUpdate::ProgressReaction(int position)
{
    FProgress->show();
    // Setting only a changed value avoids a repaint for every report of the same position.
    if (FProgress->value() != position)
        FProgress->setValue(position);
    // Lets repaints and clicks on Later through while proceed runs on this thread.
    QCoreApplication::processEvents();
}

bool TfmSelfUpdate::CancelReaction()
{
    // Events are processed first, so a Later click made since the last poll is seen in this
    // answer.
    QCoreApplication::processEvents();
    return FCancelRequested;
}

void TfmSelfUpdate::FailureReaction()
{
    QCoreApplication::processEvents();
    // btUpdateClick reads this after proceed returns, to close with Abort.
    FFailed = true;
}

// With neither a target nor link text, ShellOpen gets an empty string and does nothing.
void TfmSelfUpdate::OpenLink() const { ShellOpen(FLinkTarget.isEmpty() ? FLink->text() : FLinkTarget); }

// Both Translate and SetOffer call this, so whichever comes last, the line shows the current
// format with the current version.
void TfmSelfUpdate::ShowVersionLine() { FVersion->setText(FillPlaceholders(FVersionFormat, { FOfferedVersion })); }
