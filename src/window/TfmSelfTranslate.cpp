/*
 * Lets a user create or edit a language file of the program's texts. Two boxes list the supported
 * locales, and the chosen target language's texts load beside a base language's into a two-column
 * table model. ShowSelfTranslate builds the window on the stack and Execute picks the mode and
 * runs it modally. btLoadClick refills the model through TextsOf, and any edit sets FDirty.
 * btSaveClick writes the rows to a .lng file, retrying through a save dialog, and offers to post
 * that file to the web endpoint. reject asks before throwing typed translations away.
 */
#include "window/TfmSelfTranslate.h"

#include "localisation/FillPlaceholders.h"
#include "localisation/LanguageBoxEntries.h"
#include "localisation/SupportedLocales.h"
#include "localisation/TLanguageItem.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "localisation/Translator.h"
#include "updates/WebRequests.h"
#include "window/IMainWindowDialogs.h"
#include "window/TTranslationTableModel.h"
#include "workspace/DesktopServices.h"
#include "workspace/TMyApp.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The designed widths of the two table columns; the constructor also sizes the window from them.
constexpr int OriginalColumnWidth = 243;
constexpr int TranslationColumnWidth = 292;
constexpr int DesignedHeight = 520;
// The locale boxes list hundreds of captions; a box as wide as the longest would push the
// window off small screens.
constexpr int LanguageBoxCharacters = 28;

// Sets the object name and hands the widget back, so a widget can be made and named inside a
// member initializer.
template <typename TWidget> TWidget *named(TWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// The box is sized to LanguageBoxCharacters characters instead of its longest caption, and its
// popup shows at most 20 entries before scrolling.
QComboBox *newLanguageBox(const char *name, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(LanguageBoxCharacters);
    box->setMaxVisibleItems(20);
    return box;
}

// Refills the box; the entry of `selected` is chosen, or none when no entry has that code.
void fillLanguageBox(QComboBox &box, const std::vector<TMyLocaleInfo> &entries, const QString &selected)
{
    // Without the blocker, clearing and refilling would fire currentIndexChanged and through
    // LanguageChanged reload the table once per step.
    const QSignalBlocker quiet(box);
    box.clear();
    for (const TMyLocaleInfo &entry : entries)
        box.addItem(entry.Caption, QVariant::fromValue(TLanguageItem(entry.CountryLanguage)));
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
        [&selected](const TMyLocaleInfo &entry) { return entry.CountryLanguage == selected; });
    // An index of -1 leaves the box without a choice, so GetSelectedLanguage gives an empty code
    // and TextsOf gives std::nullopt.
    box.setCurrentIndex(found == entries.cend() ? -1 : int(found - entries.cbegin()));
}

// The identity's home page address goes without a final "/" (the about box appends
// "?version=" to it); the endpoint lies below it either way.
QString translationEndpoint(const QString &urlHome)
{
    // A home address with or without a trailing slash gets exactly one slash before
    // "lib/translate.php".
    return urlHome + (urlHome.endsWith(u'/') ? QString() : QStringLiteral("/")) + QStringLiteral("lib/translate.php");
}

// The dialog proposes the path whose save just failed, opening in its folder, and adds the suffix
// "lng" when none is typed.
TFileDialogRequest saveDialogRequest(const QString &proposedPath)
{
    TFileDialogRequest request;
    request.Title = TTranslatableTexts::Text(TextIds::SaveLanguageFileTitle);
    request.Folder = QFileInfo(proposedPath).absolutePath();
    request.FileName = proposedPath;
    request.DefaultSuffix = QStringLiteral("lng");
    return request;
}

} // namespace

TfmSelfTranslate::TfmSelfTranslate(TMorvaneTranslator &translator, TAskSaveFileName askSaveFileName,
    const QString &appName, const QString &appVersion, const QString &urlHome, QWidget *parent)
    : QDialog(parent)
    , FTranslator(translator)
    , FAskSaveFileName(std::move(askSaveFileName))
    , FAppName(appName)
    , FAppVer(appVersion)
    , FUrlHome(urlHome)
    , FModel(new TTranslationTableModel(this))
    , FCreateNewTranslation(
          named(new QRadioButton(QStringLiteral("Create New Translation"), this), "rbCreateNewTranslation"))
    , FEditExistingTranslation(
          named(new QRadioButton(QStringLiteral("Edit Existing Translation"), this), "rbEditExistingTranslation"))
    , FLanguageLocale(newLanguageBox("cbLanguageLocale", this))
    , FBasedOn(named(new QLabel(TTranslatableTexts::Text(TextIds::CaptionBasedOn), this), "laBasedOn"))
    , FExistingLanguageLocale(newLanguageBox("cbExistingLanguageLocale", this))
    , FLoad(named(new QPushButton(QStringLiteral("Load"), this), "btLoad"))
    , FStep3(named(new QLabel(QStringLiteral("Translation:"), this), "laStep3"))
    , FTranslation(named(new QTableView(this), "listTranslation"))
    , FSave(named(new QPushButton(QStringLiteral("Save"), this), "btSave"))
    , FClose(named(new QPushButton(QStringLiteral("Close"), this), "btClose"))
{
    setObjectName(QStringLiteral("fmSelfTranslate"));
    setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
    setSizeGripEnabled(true);
    // The window starts in create mode; Execute may switch it to edit mode before it is shown.
    FCreateNewTranslation->setChecked(true);
    FBasedOn->setBuddy(FExistingLanguageLocale);
    FStep3->setBuddy(FTranslation);

    FModel->SetColumnTitle(TTranslationTableModel::ColumnOriginal, QStringLiteral("Original"));
    FModel->SetColumnTitle(TTranslationTableModel::ColumnTranslation, QStringLiteral("Translation"));
    FTranslation->setModel(FModel);
    FTranslation->verticalHeader()->hide();
    FTranslation->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Word wrap is off, so every row holds one line: the font's height plus 6 pixels.
    FTranslation->verticalHeader()->setDefaultSectionSize(FTranslation->fontMetrics().height() + 6);
    FTranslation->horizontalHeader()->setStretchLastSection(true);
    FTranslation->setColumnWidth(TTranslationTableModel::ColumnOriginal, OriginalColumnWidth);
    FTranslation->setColumnWidth(TTranslationTableModel::ColumnTranslation, TranslationColumnWidth);
    FTranslation->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a selected cell starts editing it, as do double clicks, the edit key and a click
    // on the selected cell.
    FTranslation->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    FTranslation->setWordWrap(false);
    // Tab leaves the table for the next control instead of moving from cell to cell.
    FTranslation->setTabKeyNavigation(false);

    // Enter in the grid must not press a button: "Load" would throw the translations away.
    FLoad->setAutoDefault(false);
    FSave->setAutoDefault(false);

    auto *modes = new QHBoxLayout;
    modes->addWidget(FCreateNewTranslation);
    modes->addWidget(FEditExistingTranslation);
    modes->addStretch();
    auto *languages = new QHBoxLayout;
    languages->addWidget(FLanguageLocale, 1);
    languages->addWidget(FBasedOn);
    languages->addWidget(FExistingLanguageLocale, 1);
    languages->addWidget(FLoad);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FSave);
    buttons->addWidget(FClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(languages);
    layout->addSpacing(4);
    layout->addWidget(FStep3);
    layout->addWidget(FTranslation, 1);
    layout->addLayout(buttons);

    // Wide enough that both columns show at their designed widths beside the scroll bar, and
    // that the controls above them fit: Qt centres the window at this size.
    const QMargins margins = layout->contentsMargins();
    // For example, with margins of 9, a frame of 1 and a 17-pixel scroll bar: 9 + 2 + 243 + 292 +
    // 17 + 9 = 572 pixels.
    const int gridWidth = margins.left() + 2 * FTranslation->frameWidth() + OriginalColumnWidth + TranslationColumnWidth
        + FTranslation->verticalScrollBar()->sizeHint().width() + margins.right();
    // The larger of the two widths keeps the language boxes and buttons above the table from being
    // squeezed.
    resize(std::max(gridWidth, minimumSizeHint().width()), DesignedHeight);

    connect(FCreateNewTranslation, &QRadioButton::toggled, this, &TfmSelfTranslate::ShowMode);
    connect(FLoad, &QPushButton::clicked, this, &TfmSelfTranslate::btLoadClick);
    connect(FSave, &QPushButton::clicked, this, &TfmSelfTranslate::btSaveClick);
    connect(FClose, &QPushButton::clicked, this, &TfmSelfTranslate::reject);
    // Any edit in the model marks the table as edited, which reject and LanguageChanged consult.
    connect(FModel, &TTranslationTableModel::ValueEdited, this, [this] { FDirty = true; });

    // The boxes are filled and the table loaded before the boxes' index signals are connected, so
    // setup loads once. Translating comes last, so Translate and PostTranslate replace the English
    // captions set above.
    FillLanguageBoxes();
    btLoadClick();
    connect(FLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::LanguageChanged);
    connect(FExistingLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::LanguageChanged);
    FTranslator.Translate(this);
}

// Takes the window out of the translator, which the constructor handed it to.
TfmSelfTranslate::~TfmSelfTranslate() { FTranslator.RemoveForm(this); }

void TfmSelfTranslate::keyPressEvent(QKeyEvent *event)
{
    // Escape ends the editing of a cell; pressed once more it would close the window and lose
    // every translation typed so far. The window closes by its title bar's button instead.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmSelfTranslate::Translate(quint16 key, const QString &value)
{
    // Each known key sets one caption; the column titles go through the model so the table header
    // shows them.
    switch (key) {
    case TextIds::SelfTranslateCaption.Key:
        setWindowTitle(value);
        break;
    case TextIds::CaptionCreateNewTranslation.Key:
        FCreateNewTranslation->setText(value);
        break;
    case TextIds::CaptionEditExistingTranslation.Key:
        FEditExistingTranslation->setText(value);
        break;
    case TextIds::CaptionTranslationStep3.Key:
        FStep3->setText(value);
        break;
    case TextIds::CaptionLoadTranslation.Key:
        FLoad->setText(value);
        break;
    case TextIds::ColumnOriginal.Key:
        FModel->SetColumnTitle(TTranslationTableModel::ColumnOriginal, value);
        break;
    case TextIds::ColumnTranslation.Key:
        FModel->SetColumnTitle(TTranslationTableModel::ColumnTranslation, value);
        break;
    case TextIds::CaptionSaveTranslation.Key:
        FSave->setText(value);
        break;
    case TextIds::CaptionCloseTranslation.Key:
        FClose->setText(value);
        break;
    case TextIds::CaptionBasedOn.Key:
        FBasedOn->setText(value);
        break;
    default:
        // Keys 32011 to 32014 are messages, which the translator keeps process-wide.
        break;
    }
}

QString TfmSelfTranslate::GetTranslateSectionName() const { return TextIds::SelfTranslateSection.toString(); }

void TfmSelfTranslate::PostTranslate()
{
    // No label names the box of the language to create; its mode's button speaks for it.
    FLanguageLocale->setAccessibleName(FCreateNewTranslation->text());
}

// The window lives only for the modal run, with the main window as its parent.
QString TfmSelfTranslate::ShowSelfTranslate(QWidget *mainWindow, const TAskSaveFileName &askSaveFileName,
    const QString &current, const QString &appName, const QString &appVersion, const QString &urlHome)
{
    TfmSelfTranslate window(Translator(), askSaveFileName, appName, appVersion, urlHome, mainWindow);
    return window.Execute(current);
}

bool TfmSelfTranslate::SendLanguageFile(const QString &language, const QString &filePath, const QString &appName,
    const QString &appVersion, const QString &urlHome)
{
    // Posts the program's name, version and the language code as fields, with the language file
    // under the field "file".
    const TWebTextResult answer = WebPostMultipart(translationEndpoint(urlHome),
        { { QStringLiteral("type"), appName }, { QStringLiteral("version"), appVersion },
            { QStringLiteral("language"), language } },
        QStringLiteral("file"), filePath);
    const TMessageBoxFlags information { TMessageIcon::Information, TMessageButtons::Ok };
    // On failure the message has the support address filled into its placeholder; on success the
    // server's reply text is shown under a fixed line.
    if (!answer.Ok) {
        ShowMessageBox(FillPlaceholders(
                           TTranslatableTexts::Text(TextIds::MessageSendLanguageFileFailed), { MyApp().SupportEmail }),
            information);
        return false;
    }
    ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageReceivedResponse) + u'\n' + answer.Text, information);
    return true;
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox &box)
{
    // A box without a choice gives an empty code rather than reading data from no entry.
    return box.currentIndex() < 0 ? QString() : box.currentData().value<TLanguageItem>().Language;
}

QString TfmSelfTranslate::Execute(const QString &current)
{
    // Opening on the translator's default language selects edit mode, whose toggle hides the
    // create box and its "based on" label. The caller gets the target language on Accepted and its
    // own language back otherwise.
    if (current == FTranslator.GetDefaultLanguage())
        FEditExistingTranslation->setChecked(true);
    return exec() == QDialog::Accepted ? TargetLanguage() : current;
}

QString TfmSelfTranslate::TargetLanguage() const
{
    // In edit mode target and base come from the same box, so the table shows one language in both
    // columns.
    return GetSelectedLanguage(FCreateNewTranslation->isChecked() ? *FLanguageLocale : *FExistingLanguageLocale);
}

QString TfmSelfTranslate::BaseLanguage() const { return GetSelectedLanguage(*FExistingLanguageLocale); }

void TfmSelfTranslate::btLoadClick()
{
    // Either side may be std::nullopt when its box has no choice.
    FModel->Load(TextsOf(TargetLanguage()), TextsOf(BaseLanguage()));
    // An empty grid would give an empty language file.
    FSave->setEnabled(!FModel->Rows().IsEmpty());
}

void TfmSelfTranslate::btSaveClick()
{
    const QString target = TargetLanguage();
    // The first try goes to the translator's write folder as the code plus ".lng", for example
    // code "de" gives "<folder>de.lng".
    QString path = FTranslator.GetPathToWrite() + target + QStringLiteral(".lng");
    // Each failed save shows an error and asks for another path; cancelling that dialog returns
    // with the window still open and the edits kept.
    while (!FModel->Rows().Save(path)) {
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageSaveLanguageFileFailed),
            { TMessageIcon::Error, TMessageButtons::Ok });
        path = FAskSaveFileName(this, saveDialogRequest(path));
        if (path.isEmpty())
            return;
    }
    // The file is offered for sending only after it is saved, and the window closes as accepted
    // whether or not the sending succeeds.
    if (ShowMessageBox(TTranslatableTexts::Text(TextIds::QuestionSendLanguageFile),
            { TMessageIcon::Question, TMessageButtons::YesNo })
        == TMessageResult::Yes)
        SendLanguageFile(target, path, FAppName, FAppVer, FUrlHome);
    accept();
}

// The question defaults to No, so pressing Enter keeps the window open.
void TfmSelfTranslate::reject()
{
    // Closing, by the button or the title bar, never loses typed translations unasked.
    if (FDirty
        && ShowMessageBox(TTranslatableTexts::Text(TextIds::QuestionDiscardTranslations),
               { TMessageIcon::Question, TMessageButtons::YesNo, TMessageResult::No })
            != TMessageResult::Yes)
        return;
    QDialog::reject();
}

void TfmSelfTranslate::FillLanguageBoxes()
{
    // The existing-language box lists only locales that have texts and preselects the current
    // language. The new-language box lists every supported locale and preselects the default
    // language.
    const QList<QLocale> locales = SupportedLocales();
    fillLanguageBox(*FExistingLanguageLocale, LanguageBoxEntries(FTranslator, locales, TLanguageBoxContent::WithTexts),
        FTranslator.Language());
    fillLanguageBox(*FLanguageLocale, LanguageBoxEntries(FTranslator, locales, TLanguageBoxContent::Every),
        FTranslator.GetDefaultLanguage());
}

void TfmSelfTranslate::ShowMode()
{
    // Only create mode shows the box of the language to create and the "based on" label.
    const bool creating = FCreateNewTranslation->isChecked();
    FBasedOn->setVisible(creating);
    FLanguageLocale->setVisible(creating);
}

void TfmSelfTranslate::LanguageChanged()
{
    // Edits are never thrown away by a choice in a box; "Load" still replaces them.
    if (!FDirty)
        btLoadClick();
}

// Any other code is passed on as it is, and the translator's answer, possibly empty, is returned.
std::optional<QStringList> TfmSelfTranslate::TextsOf(const QString &language) const
{
    // To the translator an empty code means its current language; here it means no choice.
    if (language.isEmpty())
        return std::nullopt;
    return FTranslator.GetLanguageFile(language);
}
