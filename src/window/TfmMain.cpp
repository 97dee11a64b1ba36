/*
 * The main window picks statement files, loads them into FWorkspace, and shows the result in the
 * transaction grid, the raw text view and the payee mapping editor; it then saves the ticked rows
 * as QIF or as an OFX-family file using the output settings panel. Every change to the workspace's
 * rows goes through the grid model's ChangeRows, ChangeCells or ChangeRow, so the view learns of
 * it. Dialogs are reached only through IMainWindowDialogs. An application-wide event filter drives
 * the help panel and the wheel scrolling. Settings are read in FormCreate and written in
 * FormCloseQuery, and captions come from the translator through Translate and PostTranslate.
 */
#include "window/TfmMain.h"

#include "helpers/AmountHelper.h"
#include "helpers/Clock.h"
#include "helpers/TDateHelper.h"
#include "localisation/LanguageMenuEntries.h"
#include "localisation/SupportedLocales.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "localisation/Translator.h"
#include "model/TParsedTransaction.h"
#include "settings/SettingsStores.h"
#include "settings/SpecialFolders.h"
#include "settings/TStorage.h"
#include "window/CsvLoadReview.h"
#include "window/IMainWindowDialogs.h"
#include "window/TConvertedBeforeNotice.h"
#include "window/TDateOrderStatus.h"
#include "window/TElidedLabel.h"
#include "window/TFileNameBox.h"
#include "window/TOutputSettingsPanel.h"
#include "window/TPayeeMappingEditor.h"
#include "window/TRawTextView.h"
#include "window/TRepeatsNotice.h"
#include "window/TTransactionGrid.h"
#include "window/TTransactionTableModel.h"
#include "window/WindowPlacement.h"
#include "workspace/DesktopServices.h"
#include "workspace/LoadReviewTexts.h"
#include "workspace/ReadBackTexts.h"
#include "workspace/StartUpSteps.h"
#include "workspace/StatementFileTypes.h"
#include "workspace/TAccountBalances.h"
#include "workspace/TCheckedOFXSave.h"
#include "workspace/TCommandLine.h"
#include "workspace/THintHelper.h"
#include "workspace/TMyApp.h"
#include "workspace/TParsedTransactionView.h"
#include "workspace/TRawText.h"
#include "workspace/TReadBackResult.h"
#include "writers/TOFXFileWriter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <numeric>

namespace {

using V = TParsedTransactionView;

// The client area before any stored size applies; its height also splits the settings column from
// the help panel.
constexpr QSize DesignedClientSize(756, 475);
// The help panel's starting height: the settings get 475 - 103 = 372 pixels above it.
constexpr int HelpPanelHeight = 103;
// Wheel notches come in steps of 120 (one notch of a standard mouse wheel).
constexpr int WheelNotch = QWheelEvent::DefaultDeltasPerStep;

// Object names are what Translate finds controls by and what hintName hands to THintHelper, so
// each named control must keep its name.
template <typename TWidget> TWidget *named(TWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// The name the help panel goes by: Qt's inner parts of a control (an editable box's line edit,
// a view's viewport) are unnamed or carry Qt's own "qt_" names, and stand for the control.
QString hintName(const QWidget *widget)
{
    // Walks up the parents, so an unnamed inner part takes the name of the nearest named control
    // around it.
    for (; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1StringView("qt_")))
            return name;
    }
    // Empty when neither the widget nor any parent carries a usable name.
    return {};
}

// A menu of the menu bar opens with Alt and a letter: the first one, unless the caption marks
// its own.
QString withMnemonic(const QString &caption) { return caption.contains(u'&') ? caption : u'&' + caption; }

// Whatever the caption, one place answers the language file's key for a control.
void setCaption(QObject *control, const QString &caption)
{
    // QMenu, QAbstractButton, QLabel and QGroupBox are all QWidgets, so they are tested before the
    // general QWidget case at the end, which treats anything else as a tab page.
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(withMnemonic(caption));
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(caption);
    else if (auto *page = qobject_cast<QWidget *>(control)) {
        // A tab page: its caption is the tab's text in the tab widget that holds it.
        for (QWidget *parent = page->parentWidget(); parent; parent = parent->parentWidget()) {
            // The loop is needed because a tab page's direct parent is the tab widget's inner
            // stack, not the tab widget itself.
            if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
                tabs->setTabText(tabs->indexOf(page), caption);
                break;
            }
        }
    }
}

// The grid's columns the user showed and hid, as two lists of column numbers; written only once
// there is a choice, so that settings files stay as they were for everyone else.
const QString ShownColumnsKey = QStringLiteral("showncolumns");
// Both keys hold comma-separated column numbers, for example "2,5".
const QString HiddenColumnsKey = QStringLiteral("hiddencolumns");

// Hidden columns are read first and shown columns second, so a column listed under both keys ends
// up shown. Only numbers from 1 up to ColumnCount - 1 are taken: "3,x,0,5" gives columns 3 and 5.
QMap<int, bool> readColumnChoices(const TStorage &storage)
{
    QMap<int, bool> choices;
    for (const auto &[key, shown] : { std::pair { HiddenColumnsKey, false }, std::pair { ShownColumnsKey, true } }) {
        for (const QString &number : storage.ReadString(key).split(u',', Qt::SkipEmptyParts)) {
            bool valid = false;
            const int column = number.toInt(&valid);
            if (valid && column > 0 && column < V::ColumnCount)
                choices[column] = shown;
        }
    }
    return choices;
}

void writeColumnChoices(TStorage &storage, const QMap<int, bool> &choices)
{
    // Nothing is written while there are no choices and neither key has ever been stored. Once
    // either key exists, both are always rewritten, even as empty lists, so clearing every choice
    // is also saved.
    if (choices.isEmpty() && !storage.ValueStored(ShownColumnsKey) && !storage.ValueStored(HiddenColumnsKey))
        return;
    QStringList shown;
    QStringList hidden;
    for (auto choice = choices.begin(); choice != choices.end(); ++choice)
        (choice.value() ? shown : hidden) << QString::number(choice.key());
    storage.WriteString(ShownColumnsKey, shown.join(u','));
    storage.WriteString(HiddenColumnsKey, hidden.join(u','));
}

// Pairs a translatable text with the object name of the control that shows it.
struct TCaptionKey
{
    TTextId Text;
    const char *Control;
};

// Translate searches this table from the top and stops at the first entry whose key matches.
constexpr TCaptionKey CaptionKeys[] = {
    { TextIds::CaptionBrowse, "btReadFile" },
    { TextIds::CaptionSelectAll, "ckSelectAll" },
    { TextIds::CaptionGridTab, "tsGrid" },
    { TextIds::CaptionSourceTab, "tsSource" },
    { TextIds::CaptionFileMenu, "mnFile" },
    { TextIds::CaptionLoad, "mnLoad" },
    { TextIds::CaptionSaveMenu, "mnSave" },
    { TextIds::CaptionExit, "mnExit" },
    { TextIds::CaptionLanguageMenu, "mnLanguage" },
    { TextIds::CaptionAddEditTranslation, "mnAddEditTranslation" },
    { TextIds::CaptionHelpMenu, "mnHelp" },
    { TextIds::CaptionAbout, "mnAbout" },
    { TextIds::CaptionOnlineHelp, "mnOnlineHelp" },
    { TextIds::CaptionCheckForUpdates, "mnCheckForUpdates" },
    { TextIds::CaptionSubmitTranslation, "Submitselectedtranslation1" },
    { TextIds::CaptionAccountType, "laQIFAccountType" },
    { TextIds::CaptionOpenAfterSave, "ckOpenAfterSave" },
    { TextIds::CaptionRawViewTab, "tsSourceRawView" },
    { TextIds::CaptionChangeAmountSign, "btChangeAmountSign" },
    { TextIds::CaptionPayeeMappingTab, "tsPayeeMapping" },
    { TextIds::CaptionTarget, "laTarget1" },
    { TextIds::CaptionDecimals, "grQIFOutDecimals" },
    { TextIds::CaptionDecimalDot, "rbQIFOutDot" },
    { TextIds::CaptionDecimalComma, "rbQIFOutComma" },
    { TextIds::CaptionAmountFormat, "laQIFAmountFormat" },
    { TextIds::CaptionSharesFormat, "laQIFSharesFormat" },
    { TextIds::CaptionConvert, "btSave" },
    { TextIds::CaptionOpenMappingFolder, "OpenMappingFolder1" },
    { TextIds::CaptionForgetConverted, "mnForgetConverted" },
    { TextIds::CaptionCsvProfiles, "mnCsvProfiles" },
    { TextIds::CaptionPayeeMappingForms, "laPayeeMappingForms" },
};

} // namespace

// The widgets are created here without parents and named for captions and hints; each gets its
// parent once the layouts and tabs below take it in.
TfmMain::TfmMain(const QStringList &arguments, IMainWindowDialogs &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , FDialogs(dialogs)
    , FFileName(named(new TFileNameBox, "edFileName"))
    , FReadFile(named(new QPushButton(QStringLiteral("Browse")), "btReadFile"))
    , FChangeAmountSign(named(new QPushButton(QStringLiteral("Change + / -")), "btChangeAmountSign"))
    , FSelectAll(named(new QCheckBox(QStringLiteral("Select &All")), "ckSelectAll"))
    , FPages(named(new QTabWidget, "pcMain"))
    , FSourcePages(named(new QTabWidget, "pcSource"))
    , FGrid(named(new TTransactionGrid(FWorkspace), "lvImport"))
    , FRawView(named(new TRawTextView, "meFileSource"))
    , FPayeeMapping(named(new TPayeeMappingEditor, "PayeeMapping"))
    , FLeftColumn(named(new QWidget, "paLeft"))
    , FColumns(named(new QSplitter(Qt::Horizontal), "spColumns"))
    , FSettingsScroller(named(new QScrollArea, "sbOutputSettings"))
    , FSettings(named(new TOutputSettingsPanel, "paOutputSettings"))
    , FHelpHint(named(new QLabel, "laHelpHint"))
    , FStatusText(named(new TElidedLabel, "laStatus"))
    , FProgress(new QProgressBar)
    , FRepeatsNotice(new TRepeatsNotice)
    , FConvertedNotice(new TConvertedBeforeNotice)
    , FDateOrder(new TDateOrderStatus)
{
    // The menus come first: RestoreStoredGeometry later adds the menu bar's height to the designed
    // size.
    BuildMenus();
    FFileName->SetPlaceholder(TTranslatableTexts::Text(TextIds::FileNamePlaceholder));
    FSelectAll->setChecked(true);

    auto *topBar = new QHBoxLayout;
    topBar->addWidget(FFileName, 1);
    topBar->addWidget(FReadFile);

    auto *leftLayout = new QVBoxLayout(FLeftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(FChangeAmountSign);
    leftLayout->addWidget(FSelectAll);
    leftLayout->addStretch();

    FPages->addTab(BuildTransactionsTab(), QStringLiteral("Transactions"));
    FPages->addTab(BuildSourceTab(), QStringLiteral("Source"));
    FPages->addTab(BuildPayeeMappingTab(), QStringLiteral("Payee Mapping"));

    FColumns->addWidget(FLeftColumn);
    FColumns->addWidget(FPages);
    FColumns->addWidget(BuildSettingsColumn());
    FColumns->setStretchFactor(1, 1);
    FColumns->setChildrenCollapsible(false);
    // At this point the splitter may not have sizes yet; FitColumnsToCaptions then only sets the
    // minimum widths.
    FitColumnsToCaptions();

    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->addLayout(topBar);
    centralLayout->addWidget(FColumns, 1);
    setCentralWidget(central);
    BuildStatusBar();

    // Keyboard order runs from the file box to Browse, then the left column's controls, then the
    // pages.
    setTabOrder(FFileName, FReadFile);
    setTabOrder(FReadFile, FChangeAmountSign);
    setTabOrder(FChangeAmountSign, FSelectAll);
    setTabOrder(FSelectAll, FPages);

    // The workspace pushes the raw lines to the Source tab and reports reading progress through
    // these callbacks while a file loads.
    FWorkspace.SetRawViewHandler(
        [this](const TStatementLines &lines) { FRawView->SetText(TRawText::FromLines(lines)); });
    FWorkspace.SetProgressHandler([this](int mode, int progress) { LoadingProgress(mode, progress); });
    connect(FReadFile, &QPushButton::clicked, this, &TfmMain::btReadFileClick);
    connect(FFileName, &QLineEdit::returnPressed, this, &TfmMain::edFileNameKeyPress);
    connect(FSelectAll, &QCheckBox::clicked, this,
        [this](bool ticked) { FGrid->Model().ChangeCells([this, ticked] { FWorkspace.SetAllTicked(ticked); }); });
    // Every kind of model change refreshes the Select All box, so it always matches the rows.
    connect(&FGrid->Model(), &QAbstractItemModel::dataChanged, this, &TfmMain::ShowSelectAllState);
    connect(&FGrid->Model(), &QAbstractItemModel::modelReset, this, &TfmMain::ShowSelectAllState);
    connect(&FGrid->Model(), &QAbstractItemModel::layoutChanged, this, &TfmMain::ShowSelectAllState);
    connect(FChangeAmountSign, &QPushButton::clicked, this,
        [this] { FGrid->Model().ChangeCells([this] { FWorkspace.ChangeAmountSigns(); }); });
    connect(FGrid, &TTransactionGrid::FlipRequested, this, &TfmMain::lvImportItemDblClick);
    connect(FPayeeMapping, &TPayeeMappingEditor::FocusLeft, this, &TfmMain::PayeeMappingExit);
    connect(FRepeatsNotice, &TGridNotice::ActionClicked, this, &TfmMain::UntickRepeatsClick);
    connect(FConvertedNotice, &TGridNotice::ActionClicked, this, &TfmMain::TickConvertedAgainClick);
    connect(FDateOrder, &TDateOrderStatus::ReadOtherWayClicked, this, &TfmMain::ReadDatesOtherWayClick);
    // The remembered view may be on a tab that is now hidden, so the wheel forgets it until the
    // mouse passes over a view again.
    connect(FPages, &QTabWidget::currentChanged, this, [this] { FGridUnderMouse = nullptr; });
    connect(FSourcePages, &QTabWidget::currentChanged, this, [this] { FGridUnderMouse = nullptr; });
    // The filter sees the events of every widget in the application; eventFilter itself checks
    // that a widget belongs to this window.
    qApp->installEventFilter(this);
    // The help panel explains what the mouse rests on, also while another window has the focus.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // Runs last, once every widget and connection it relies on exists.
    FormCreate(arguments);
}

TfmMain::~TfmMain()
{
    // Closing moves the focus away from the mapping editor, which must not reach a window
    // that is half gone.
    FPayeeMapping->disconnect(this);
    // Without this, the application would keep calling the filter of a destroyed window.
    qApp->removeEventFilter(this);
    Translator().RemoveForm(this);
    // Empties the workspace through the grid model, so the model never refers to rows that are
    // gone.
    ClearRows();
}

void TfmMain::BuildMenus()
{
    // Creates a named menu entry; the empty default key sequence leaves it without a shortcut.
    const auto addAction
        = [this](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {}) {
              QAction *action = named(menu->addAction(caption), name);
              action->setShortcut(shortcut);
              return action;
          };
    QMenu *file = named(menuBar()->addMenu(QStringLiteral("&File")), "mnFile");
    connect(addAction(file, "mnLoad", QStringLiteral("Load..."), QKeySequence::Open), &QAction::triggered, this,
        &TfmMain::btReadFileClick);
    connect(addAction(file, "mnSave", QStringLiteral("Save..."), QKeySequence::Save), &QAction::triggered, this,
        &TfmMain::btSaveClick);
    connect(addAction(file, "OpenMappingFolder1", QStringLiteral("Open Mapping Folder")), &QAction::triggered, this,
        [this] { ShellOpen(FProfilesFolder); });
    connect(addAction(file, "mnCsvProfiles", TTranslatableTexts::Text(TextIds::CaptionCsvProfiles)),
        &QAction::triggered, this, [this] { FDialogs.ShowCsvProfiles(this, FProfilesFolder); });
    connect(addAction(file, "mnForgetConverted", QStringLiteral("Forget converted transactions...")),
        &QAction::triggered, this, &TfmMain::mnForgetConvertedClick);
    file->addSeparator();
    connect(addAction(file, "mnExit", QStringLiteral("Exit"), QKeySequence::Quit), &QAction::triggered, this,
        &QWidget::close);

    QMenu *language = named(menuBar()->addMenu(QStringLiteral("&Language")), "mnLanguage");
    connect(addAction(language, "mnAddEditTranslation", QStringLiteral("Add/Edit translation...")), &QAction::triggered,
        this, &TfmMain::mnAddEditTranslationClick);
    connect(addAction(language, "Submitselectedtranslation1", QStringLiteral("Submit selected translation")),
        &QAction::triggered, this, [this] { FDialogs.SendLanguageFile(this); });
    language->addSeparator();
    // The language entries are rebuilt each time the menu opens, so they follow the language files
    // present at that moment.
    connect(language, &QMenu::aboutToShow, this, &TfmMain::mnLanguageClick);

    QMenu *help = named(menuBar()->addMenu(QStringLiteral("&Help")), "mnHelp");
    connect(addAction(help, "mnOnlineHelp", QStringLiteral("Online Help"), QKeySequence::HelpContents),
        &QAction::triggered, this, [this] { FDialogs.ShowOnlineHelp(this); });
    connect(addAction(help, "mnCheckForUpdates", QStringLiteral("Check For Updates...")), &QAction::triggered, this,
        [this] { FDialogs.CheckForUpdates(this); });
    connect(addAction(help, "mnAbout", QStringLiteral("About")), &QAction::triggered, this,
        [this] { FDialogs.ShowAbout(this); });

    // F10 reaches the menu bar, as on other desktops' windows.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        // The first action of the menu bar is the File menu, which becomes active as if chosen
        // with the keyboard.
        menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
}

void TfmMain::mnLanguageClick()
{
    auto *menu = findChild<QMenu *>(QStringLiteral("mnLanguage"));
    // Deleting the previous entries also removes them from the menu, leaving only the two fixed
    // entries and the separator before the new ones are added.
    qDeleteAll(FLanguageEntries);
    FLanguageEntries.clear();
    TMorvaneTranslator &translator = Translator();
    for (const TMyLocaleInfo &entry : LanguageMenuEntries(translator, SupportedLocales())) {
        QAction *action = menu->addAction(entry.Caption);
        action->setCheckable(true);
        // The current language is ticked; codes compare case-insensitively, so "en-GB" matches
        // "en-gb".
        action->setChecked(entry.CountryLanguage.compare(translator.Language(), Qt::CaseInsensitive) == 0);
        action->setData(entry.CountryLanguage);
        connect(action, &QAction::triggered, this, [this, code = entry.CountryLanguage] { LanguageItemClick(code); });
        FLanguageEntries << action;
    }
    // Submitting is offered only while the active translation comes from a language file.
    findChild<QAction *>(QStringLiteral("Submitselectedtranslation1"))
        ->setEnabled(translator.GetTranslationType() == TTranslationLanguageFileType::tlftFile);
}

void TfmMain::mnAddEditTranslationClick()
{
    // The editor's choice applies to this session; the stored language stays.
    const QString language = FDialogs.ShowSelfTranslate(this);
    // Unlike LanguageItemClick, nothing is written to storage, so the next start uses the stored
    // language again.
    if (!language.isEmpty() && language != Translator().Language())
        Translator().SetLanguage(language);
}

void TfmMain::LanguageItemClick(const QString &code)
{
    TMorvaneTranslator &translator = Translator();
    if (code == translator.Language())
        return;
    translator.SetLanguage(code);
    // Stored so that ApplyStoredLanguage picks the same language at the next start.
    AppStorage().WriteString(QStringLiteral("language"), code);
}

QWidget *TfmMain::BuildTransactionsTab()
{
    auto *save = named(new QPushButton(QStringLiteral("Convert")), "btSave");
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &TfmMain::btSaveClick);

    auto *page = named(new QWidget, "tsGrid");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FRepeatsNotice);
    layout->addWidget(FConvertedNotice);
    layout->addWidget(FGrid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    layout->addLayout(buttons);
    return page;
}

QWidget *TfmMain::BuildSourceTab()
{
    auto *rawPage = named(new QWidget, "tsSourceRawView");
    auto *rawLayout = new QVBoxLayout(rawPage);
    rawLayout->setContentsMargins(0, 0, 0, 0);
    rawLayout->addWidget(FRawView);
    FSourcePages->addTab(rawPage, QStringLiteral("Raw View"));

    auto *page = named(new QWidget, "tsSource");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FSourcePages);
    return page;
}

QWidget *TfmMain::BuildPayeeMappingTab()
{
    auto *forms = named(new QLabel(TTranslatableTexts::Text(TextIds::CaptionPayeeMappingForms)), "laPayeeMappingForms");
    forms->setWordWrap(true);
    auto *page = named(new QWidget, "tsPayeeMapping");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FPayeeMapping, 1);
    layout->addWidget(forms);
    return page;
}

QWidget *TfmMain::BuildSettingsColumn()
{
    FSettingsScroller->setWidget(FSettings);
    FSettingsScroller->setWidgetResizable(true);
    FSettingsScroller->setFrameShape(QFrame::NoFrame);
    // The settings themselves take the focus; the column around them need not.
    FSettingsScroller->setFocusPolicy(Qt::NoFocus);
    // No sideways scrolling: FitColumnsToCaptions instead gives the scroller a minimum width that
    // fits the settings.
    FSettingsScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    FHelpHint->setWordWrap(true);
    FHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *help = named(new QFrame, "paHelp");
    help->setFrameShape(QFrame::StyledPanel);
    auto *helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(FHelpHint);

    auto *column = named(new QSplitter(Qt::Vertical), "spHelp");
    column->addWidget(FSettingsScroller);
    column->addWidget(help);
    column->setStretchFactor(0, 1);
    // The settings get the designed height minus the help panel; any later change in height goes
    // to the settings, because of stretch factor 0.
    column->setSizes({ DesignedClientSize.height() - HelpPanelHeight, HelpPanelHeight });
    column->setChildrenCollapsible(false);
    return column;
}

void TfmMain::BuildStatusBar()
{
    // A range of 0 to 0 makes the bar a busy indicator; the count of lines read appears in the
    // status text instead.
    FProgress->setRange(0, 0);
    FProgress->setMaximumWidth(160);
    FProgress->hide();
    FStatusText->setContentsMargins(6, 0, 0, 0);
    statusBar()->addWidget(FStatusText, 1);
    statusBar()->addPermanentWidget(FDateOrder);
    statusBar()->addPermanentWidget(FProgress);
}

void TfmMain::FormCreate(const QStringList &arguments)
{
    // Both flags start false so the idle handler cannot act while the window is still being set
    // up.
    FFirstTime = false;
    FFirstTimeRun = false;
    setWindowTitle(MyApp().Caption());
    QGuiApplication::setApplicationDisplayName(MyApp().Caption());
    SetTranslatorAppName(MyApp().Name);
    FGridUnderMouse = nullptr;
    ClearRows();
    AssignSettingsFiles(MyApp().Name);
    // Remembered here and acted on only in ApplicationEvents1Idle, once the window is showing.
    FFirstTimeRun = MarkFirstRun();
    ApplyStoredLanguage();
    FDialogPaths.Seed(
        AppStorage().ReadString(QStringLiteral("loadpath")), AppStorage().ReadString(QStringLiteral("savepath")));
    // Index into the open dialog's filter list; 0 when none was stored.
    FOpenFilter = AppStorage().ReadInteger(QStringLiteral("openfilter"), 0);
    FGrid->SetColumnChoices(readColumnChoices(AppStorage()));
    const TOutputSettings settings = TOutputSettings::Read(AppStorage());
    FPayeeMapping->SetLines(settings.PayeeMapping);
    FWorkspace.SetPayeeMapping(TPayeeMapping(settings.PayeeMapping));
    FWorkspace.UseMemory(ConversionMemoryFile());
    FSettings->ShowSettings(settings);
    // Dates read without a year get the current one.
    TDateHelper::SetDefaultYearToUse(Today().year());
    // Translating calls back into Translate for each key and then PostTranslate, so every control
    // must exist by now.
    TranslatorAddPath(CompanyDataFolder(MyApp().Name)).Translate(this);
    FGrid->PopulateColumnHeader();
    FPages->setCurrentIndex(0);
    FProfilesFolder = CompanyDataFolder(QStringLiteral("CSV Mappings"));
    // No named profile; LoadFromCommandLine sets one only for its own loads.
    FWorkspace.SetCsvProfiles(TCsvProfileChoice(FProfilesFolder, QString()));
    FFileName->Exit();
    RestoreStoredGeometry();

    // Loads any statements named on the command line before the grid takes the focus below.
    LoadFromCommandLine(arguments);
    // The grid takes the focus first, so the file box keeps showing its invitation.
    FGrid->setFocus();
    FSettingsScroller->verticalScrollBar()->setValue(0);
    SetHint(QString());
    // Lets pending layout and paint events run before the first-time flag is raised.
    QCoreApplication::processEvents();
    FFirstTime = true;
    // A zero timer fires only once the event loop is running, after the window is on screen.
    QTimer::singleShot(0, this, &TfmMain::ApplicationEvents1Idle);
}

void TfmMain::LoadFromCommandLine(const QStringList &arguments)
{
    if (SkipCommandLine || arguments.isEmpty())
        return;
    // A command line that names an output file converts without the window (see
    // isCommandLineQuiet): every argument here is a statement to load.
    const TCommandLine commandLine = TCommandLine::Parse(arguments, FProfilesFolder);
    // A long load from the command line shows its progress in the window it opens.
    FShowWhileLoading = true;
    // A profile named on the command line applies to these files only and is cleared again after
    // the loop.
    FWorkspace.SetCsvProfiles(TCsvProfileChoice(FProfilesFolder, commandLine.Profile));
    for (const QString &input : commandLine.Inputs) {
        // Arguments that are not existing files are skipped without a message.
        if (!QFileInfo(input).isFile())
            continue;
        FFileName->setText(input);
        OpenStatementFile(input);
    }
    FWorkspace.SetCsvProfiles(TCsvProfileChoice(FProfilesFolder, QString()));
}

void TfmMain::RestoreStoredGeometry()
{
    const TStorage &storage = AppStorage();
    // The designed size plus the menu bar, so the area below the menu measures 756 by 475; a
    // stored size overrides it on the next line.
    resize(DesignedClientSize.width(), DesignedClientSize.height() + menuBar()->sizeHint().height());
    resize(storage.ReadInteger(QStringLiteral("formwidth"), width()),
        storage.ReadInteger(QStringLiteral("formheight"), height()));
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // The primary screen leads the list handed to PlaceOnScreens, and the window is first centred
    // on it, which is where it stays when no position is stored.
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.prepend(primary->availableGeometry());
        move(primary->availableGeometry().center() - rect().center());
    }
    const QRect stored(storage.ReadInteger(QStringLiteral("formleft"), x()),
        storage.ReadInteger(QStringLiteral("formtop"), y()), width(), height());
    // PlaceOnScreens decides the final rectangle from the stored one, the screens' free areas and
    // the title bar height.
    const QRect placed = PlaceOnScreens(stored, screens, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    move(placed.topLeft());
    resize(placed.size());
    // Maximised only after the normal geometry is set, so restoring returns to that geometry.
    if (storage.ReadBoolean(QStringLiteral("formmaximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmMain::ApplicationEvents1Idle()
{
    // Acts only once: FFirstTime is raised at the end of FormCreate and lowered here.
    if (!FFirstTime)
        return;
    FFirstTime = false;
    if (FFirstTimeRun)
        FDialogs.ShowFirstNotice(this);
    // With no file named at start, the open dialog appears at once; a file loaded from the command
    // line fills the box, so no dialog appears.
    if (FFileName->text().isEmpty() || FFileName->ShowsPlaceholder())
        btReadFileClick();
}

void TfmMain::btReadFileClick()
{
    // Ignored during a load, which processes events and could otherwise start a second load.
    if (FLoading)
        return;
    const QString typed = FFileName->text().trimmed();
    // The invitation text is not a file name, so it is not offered to the dialog.
    FDialogPaths.PrepareOpen(typed != FFileName->Placeholder() ? typed : QString(), GetDownloadsFolder());
    const QStringList filters = OpenDialogFilters();
    TFileDialogRequest request { TTranslatableTexts::Text(TextIds::OpenDialogTitle), FDialogPaths.OpenFolder(),
        FDialogPaths.OpenFileName(), filters, filters.value(FOpenFilter), QStringLiteral("QFX") };
    const QStringList files = FDialogs.GetOpenFileNames(this, request);
    // The chosen filter is remembered only when the dialog reports one of the filters it was
    // given.
    if (filters.contains(request.SelectedFilter))
        FOpenFilter = int(filters.indexOf(request.SelectedFilter));
    if (files.isEmpty())
        return;
    // The rows are cleared once, before the first file, not before each file.
    ClearRows();
    FRawView->Clear();
    for (const QString &file : files) {
        FFileName->setText(file);
        FDialogPaths.Opened(file);
        FFileName->Enter();
        OpenStatementFile(file);
        // A close asked for during the load has already closed the window in OpenStatementFile, so
        // the rest of the files are dropped.
        if (FCloseAfterLoad)
            return;
        // Lets the window paint between files, but not take clicks or keys that could start
        // something else.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TfmMain::edFileNameKeyPress()
{
    const QString fileName = FFileName->text();
    // A name that is not an existing file opens the dialog instead of failing.
    if (!QFileInfo(fileName).isFile()) {
        btReadFileClick();
        return;
    }
    ClearRows();
    OpenStatementFile(fileName);
}

void TfmMain::OpenStatementFile(const QString &fileName)
{
    // FLoading prevents re-entry: LoadingProgress processes events during LoadFile.
    if (FLoading || !TConversionWorkspace::CanOpen(fileName))
        return;
    // The rows stay as they are while the file is read, so the grid can paint meanwhile.
    FLoading = true;
    // Only the name without its folder goes into the progress text.
    FLoadingFileName = QFileInfo(fileName).fileName();
    FWorkspace.LoadFile(fileName);
    FLoading = false;
    FProgress->hide();
    // A CSV statement may first need its mapping; what became of it outranks the general review.
    const QString csvReview = ReviewCsvLoad(this, FWorkspace, FProfilesFolder, FDialogs);
    RebuildRows();
    // Set after RebuildRows, whose load review sets its own status; this order lets the CSV
    // message win.
    if (!csvReview.isEmpty())
        ShowStatus([csvReview] { return csvReview; });
    // The close that closeEvent deferred during the load happens now.
    if (FCloseAfterLoad)
        close();
}

void TfmMain::LoadingProgress(int mode, int progress)
{
    // The readers report every few lines; the window repaints a few times a second.
    static constexpr qint64 RepaintInterval = 100;
    static constexpr unsigned ReportsBetweenClockReadings = 1024;
    // Mode 0 starts a load; any other mode is a progress report.
    if (mode == 0) {
        FProgressReports = 0;
        FSinceRepaint.start();
        FProgress->show();
        // A load from the command line shows the window now instead of waiting for it to open.
        if (FShowWhileLoading)
            show();
    } else if (++FProgressReports % ReportsBetweenClockReadings != 0 || FSinceRepaint.elapsed() < RepaintInterval) {
        return;
    }
    FSinceRepaint.restart();
    FStatusText->setText(
        TTranslatableTexts::Text(TextIds::StatusReading).arg(FLoadingFileName, QLocale().toString(progress)));
    // User input stays out so that no click or key acts in the middle of the load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmMain::RebuildRows()
{
    // ChangeRows wraps the rebuild so the model resets around the new rows.
    FGrid->Model().ChangeRows([this] {
        FWorkspace.RebuildRows();
        // Converted before, they would be imported twice; a click ticks them again.
        FWorkspace.SetConvertedBeforeTicked(false);
    });
    // The grid refreshes its view of the rows once the rebuild is done.
    FGrid->ShowRebuiltRows();
    ShowLoadReview();
}

void TfmMain::ShowSelectAllState()
{
    const auto [rows, ticked] = FWorkspace.CountTicks();
    // No ticks among some rows is unchecked, equal counts are checked, and anything else is partly
    // checked. With 10 rows and 4 ticked the box is partly checked; with 0 rows, 0 equals 0, so it
    // is checked.
    const Qt::CheckState state = ticked == 0 && rows > 0 ? Qt::Unchecked
        : ticked == rows                                 ? Qt::Checked
                                                         : Qt::PartiallyChecked;
    // Partly ticked shows as such, and a click then ticks every row; otherwise a click only
    // ever ticks or unticks all.
    FSelectAll->setTristate(state == Qt::PartiallyChecked);
    FSelectAll->setCheckState(state);
}

void TfmMain::ClearRows()
{
    // Clearing goes through ChangeRows so the model drops its rows together with the workspace.
    FGrid->Model().ChangeRows([this] { FWorkspace.Clear(); });
    ShowLoadReview();
}

void TfmMain::ShowLoadReview()
{
    const qsizetype repeats = FWorkspace.RepeatedReferences().RepeatCount();
    // The repeats notice shows only when some references repeat.
    FRepeatsNotice->ShowRepeats(repeats, repeats > 0);
    // The date order evidence is shown only while there are rows to judge.
    FDateOrder->ShowEvidence(FWorkspace.DateOrder(), !FWorkspace.Rows().empty());
    FSettings->ShowStatementAccounts(FWorkspace.StatementsGiveAccountTypes(), FWorkspace.StatementsNameAccounts());
    // The institution fields of a QFX or QBO file belong to the first account it holds.
    if (!FWorkspace.Rows().empty()) {
        // Taken from the first row, which exists because the list was just checked to be
        // non-empty.
        const TParsedTransaction *first = FWorkspace.Rows().front().Transaction;
        FSettings->ShowInstitutionFor(
            TOFXFileWriter::AccountId(first->Account(), FSettings->Settings().Options.DefaultAccountLabel));
    }
    const TConvertedBefore &convertedBefore = FWorkspace.ConvertedBefore();
    FConvertedNotice->ShowConvertedBefore(convertedBefore, convertedBefore.Count() > 0);
    // What went wrong with a file outranks what the balances say.
    ShowStatus([this] {
        const QString problems = LoadProblemsText(FWorkspace.LoadedFiles());
        // Stored as a function so PostTranslate can rebuild the text in another language.
        return problems.isEmpty() ? TAccountBalances(FWorkspace.Transactions()).StatusText() : problems;
    });
}

void TfmMain::TickConvertedAgainClick()
{
    FGrid->Model().ChangeCells([this] { FWorkspace.SetConvertedBeforeTicked(true); });
    // The notice is hidden once the rows are ticked again.
    FConvertedNotice->ShowConvertedBefore(FWorkspace.ConvertedBefore(), false);
}

void TfmMain::mnForgetConvertedClick()
{
    TConversionMemory *memory = FWorkspace.Memory();
    const std::vector<TConversionMemory::TRememberedAccount> accounts
        = memory ? memory->Accounts() : std::vector<TConversionMemory::TRememberedAccount>();
    if (accounts.empty()) {
        ShowMessageBox(TTranslatableTexts::Text(TextIds::ForgetNothingRemembered),
            { TMessageIcon::Information, TMessageButtons::Ok, std::nullopt });
        return;
    }
    // Choice 0 is every account, so choice k refers to accounts[k - 1]: choosing 2 forgets
    // accounts[1].
    QStringList choices { TTranslatableTexts::Text(TextIds::ForgetAllAccounts) };
    for (const TConversionMemory::TRememberedAccount &account : accounts)
        choices << TTranslatableTexts::Text(TextIds::ForgetAccountEntry)
                       .arg(account.Account.Label, QLocale().toString(account.Transactions));
    const int chosen = FDialogs.ChooseConvertedToForget(this, choices);
    // A negative answer is a cancel; anything outside the list is ignored as well.
    if (chosen < 0 || chosen >= choices.size())
        return;
    FGrid->Model().ChangeCells([this, &accounts, chosen] {
        // The "all accounts" entry passes an empty identity.
        FWorkspace.ForgetConverted(chosen == 0 ? QString() : accounts[size_t(chosen - 1)].Account.Identity);
    });
    // Refreshes the notices and the status for what is still remembered.
    ShowLoadReview();
}

void TfmMain::UntickRepeatsClick()
{
    qsizetype unticked = 0;
    // The number of rows unticked is reported in the repeats notice.
    FGrid->Model().ChangeCells([this, &unticked] { unticked = FWorkspace.UntickRepeats(); });
    FRepeatsNotice->ShowUnticked(unticked);
}

void TfmMain::ReadDatesOtherWayClick()
{
    FGrid->Model().ChangeCells([this] { FWorkspace.ReadDatesOtherWay(); });
    // The date order status is shown again after the dates are read the other way.
    FDateOrder->ShowEvidence(FWorkspace.DateOrder(), !FWorkspace.Rows().empty());
}

void TfmMain::PayeeMappingExit()
{
    // The edited mapping reaches the workspace when the focus leaves the editor, then applies to
    // every row.
    FWorkspace.SetPayeeMapping(TPayeeMapping(FPayeeMapping->Lines()));
    FGrid->Model().ChangeCells([this] { FWorkspace.ApplyPayeeMapping(); });
}

void TfmMain::lvImportItemDblClick(int row)
{
    // Only the double-clicked row's sign flips, and only that row is repainted.
    FGrid->Model().ChangeRow(row, [this, row] { FWorkspace.FlipRowSign(row); });
}

void TfmMain::btSaveClick()
{
    // Nothing is saved during a load or while the workspace cannot convert with these settings.
    if (FLoading || !FWorkspace.CanConvert(FSettings->Settings()))
        return;
    const TOutputFormat format = FSettings->Format();
    // Checked before the save dialog, so bad institution fields stop the save before the user
    // picks a name.
    if (!InstitutionAccepted())
        return;
    const QString extension = TOutputFormats::Extension(format);
    const QStringList loaded = FWorkspace.LoadedPaths();
    // The invitation text in the file box is not used as a proposed name.
    FDialogPaths.PrepareSave(FFileName->ShowsPlaceholder() ? QString() : FFileName->text(), loaded, extension);
    // Lower and upper case both match: "qif" gives "(*.qif *.QIF)".
    const QString filter = QStringLiteral("(*.%1 *.%2)").arg(extension, extension.toUpper());
    const QString chosen = FDialogs.GetSaveFileName(this,
        { TTranslatableTexts::Text(TextIds::SaveDialogTitle), FDialogPaths.SaveFolder(), FDialogPaths.SaveFileName(),
            { filter }, QString(), extension });
    if (chosen.isEmpty())
        return;
    FDialogPaths.Saved(chosen);
    // Adds the extension to the chosen name when it lacks it, so the comparison with the loaded
    // files uses the real name.
    const QString fileName = TDialogPaths::WithExtension(chosen, extension);
    // The save dialog asked whether to replace a file; this one is the statement itself.
    if (TDialogPaths::IsOneOf(fileName, loaded)
        && ShowMessageBox(
               TTranslatableTexts::Text(TextIds::QuestionReplaceStatement).arg(QFileInfo(fileName).fileName()),
               { TMessageIcon::Warning, TMessageButtons::YesNo, TMessageResult::No })
            != TMessageResult::Yes)
        return;
    const bool saved = TOutputFormats::IsOfxFamily(format) ? SaveOFXFile(fileName, format) : SaveQIFFile(fileName);
    if (saved && FSettings->Settings().OpenAfterSave)
        ShellOpen(fileName);
}

bool TfmMain::InstitutionAccepted()
{
    const TOutputFormat format = FSettings->Format();
    // Only QFX and QBO carry institution fields that must be valid.
    if (format != TOutputFormat::Qfx && format != TOutputFormat::Qbo)
        return true;
    switch (FSettings->CommitInstitution()) {
    case TOFXInstitution::TProblem::None:
        return true;
    case TOFXInstitution::TProblem::EmptyAccountId:
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageInstitutionNoAccount),
            { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        return false;
    case TOFXInstitution::TProblem::BidNotNumber:
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageInstitutionBidNotNumber),
            { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        return false;
    }
    // Reached only with a value outside the listed problems, which counts as not accepted.
    return false;
}

bool TfmMain::SaveQIFFile(const QString &fileName)
{
    // A large file takes seconds to write and read back: the pointer says so meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return, including the failure below.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    TReadBackResult readBack;
    if (!FWorkspace.SaveQIFFile(fileName, FSettings->Settings(), &readBack))
        return false;
    ShowReadBack(QFileInfo(fileName).fileName(), readBack);
    return true;
}

QHash<const TParsedAccount *, double> TfmMain::AskClosingBalances()
{
    const TOutputSettings settings = FSettings->Settings();
    QHash<const TParsedAccount *, double> balances;
    for (const TParsedAccount *account : FWorkspace.AccountsWithoutBalance(settings)) {
        const QString accountId = TOFXFileWriter::AccountId(account, settings.Options.DefaultAccountLabel);
        const QString answer = FDialogs.AskText(this, TTranslatableTexts::Text(TextIds::ClosingBalanceTitle),
            TTranslatableTexts::Text(TextIds::QuestionClosingBalance).arg(accountId));
        double balance = 0;
        // An empty or unreadable answer leaves that account out, so it is written without a
        // closing balance.
        if (!answer.isEmpty() && TryStrToAmount(answer, balance))
            balances.insert(account, balance);
    }
    return balances;
}

bool TfmMain::SaveOFXFile(const QString &fileName, TOutputFormat format)
{
    // The balances are asked before the wait cursor, since asking shows dialogs.
    const TOFXOutputOptions options = FWorkspace.OFXOptions(FSettings->Settings(), format, AskClosingBalances());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    TCheckedOFXSave saved;
    if (!FWorkspace.SaveOFXFile(fileName, options, saved))
        return false;
    ShowReadBack(QFileInfo(fileName).fileName(), saved.ReadBack, OFXNotesText(saved.Notes, format));
    return true;
}

void TfmMain::ShowReadBack(const QString &fileName, const TReadBackResult &readBack, const QString &notes)
{
    // The news of the conversion needs the room of the status bar.
    FDateOrder->hide();
    ShowStatus([fileName, readBack, notes] {
        const QString status = ConversionStatusText(fileName, readBack);
        // Any notes follow the read-back status after one space.
        return notes.isEmpty() ? status : status + u' ' + notes;
    });
    // A failed read-back also shows a warning box, beyond the status line.
    if (!readBack.Passed())
        ShowMessageBox(ReadBackWarningText(readBack), { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // Closing during a load is put off: the event is ignored, and OpenStatementFile closes the
    // window once the load ends.
    if (FLoading) {
        FCloseAfterLoad = true;
        event->ignore();
        return;
    }
    FormCloseQuery();
    QMainWindow::closeEvent(event);
}

void TfmMain::FormCloseQuery()
{
    // A mapping line still being edited is committed first, so it is included when the lines are
    // written below.
    FPayeeMapping->CommitPendingEdit();
    TStorage &storage = AppStorage();
    // An empty file box leaves the stored load path as it was.
    if (!FFileName->text().isEmpty())
        storage.WriteString(QStringLiteral("loadpath"), FFileName->text());
    if (!FDialogPaths.SaveFileName().isEmpty())
        storage.WriteString(QStringLiteral("savepath"), FDialogPaths.SaveFileName());
    FSettings->Settings().Write(storage);
    writeColumnChoices(storage, FGrid->ColumnChoices());
    // Stored only once the user has chosen another filter, so that settings files stay as
    // they were for everyone else.
    if (FOpenFilter != 0 || storage.ValueStored(QStringLiteral("openfilter")))
        storage.WriteInteger(QStringLiteral("openfilter"), FOpenFilter);
    // A maximised window keeps the place it goes back to when restored.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    storage.WriteInteger(QStringLiteral("formtop"), normal.y());
    storage.WriteInteger(QStringLiteral("formleft"), normal.x());
    storage.WriteInteger(QStringLiteral("formwidth"), normal.width());
    storage.WriteInteger(QStringLiteral("formheight"), normal.height());
    // Written only when maximised or already stored, for the same reason as the open filter above.
    if (isMaximized() || storage.ValueStored(QStringLiteral("formmaximized")))
        storage.WriteBoolean(QStringLiteral("formmaximized"), isMaximized());
    // The mapping lines are written here from the editor, after the settings' own Write.
    storage.WriteStringList(QStringLiteral("payeemapping"), FPayeeMapping->Lines());
}

void TfmMain::SetHint(const QString &controlName)
{
    FHintName = controlName;
    // The name is kept so PostTranslate can show the same hint in a new language.
    FHelpHint->setText(THintHelper::GetHint(controlName));
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Moving over the grid's rows makes the grid the view the wheel scrolls.
        if (FGrid->ShowsRows(watched))
            FGridUnderMouse = FGrid;
        break;
    case QEvent::Enter:
        // Entering the raw view, or its viewport, makes it the view the wheel scrolls.
        if (watched == FRawView || watched == FRawView->viewport())
            FGridUnderMouse = FRawView;
        break;
    case QEvent::Wheel: {
        // A wheel turned sideways scrolls what is under the mouse sideways.
        auto *widget = qobject_cast<QWidget *>(watched);
        const int angleDelta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Only vertical wheel turns inside this window are redirected; the event is consumed only
        // when a view is remembered.
        if (widget && widget->window() == this && angleDelta != 0)
            return ScrollViewUnderMouse(angleDelta);
        break;
    }
    case QEvent::ToolTip:
        // The window shows no tooltips: the help panel explains the control the mouse rests on.
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == this) {
            // Returning true below swallows the tooltip, so only the help panel explains the
            // control.
            SetHint(hintName(widget));
            // A marked row says what it is marked for.
            if (FGrid->ShowsRows(widget)) {
                // When the row under the mouse has a mark, its text replaces the control's hint.
                const QString mark = FGrid->MarkTextAt(widget, static_cast<QHelpEvent *>(event)->pos());
                if (!mark.isEmpty())
                    FHelpHint->setText(mark);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The view the mouse last went over scrolls one line per notch, wherever the mouse is now.
bool TfmMain::ScrollViewUnderMouse(int angleDelta)
{
    if (!FGridUnderMouse)
        return false;
    // At least one step per event: a delta of 240 gives 2 steps, and a smooth-scrolling delta of
    // 60 still gives 1.
    const int notches = std::max(1, std::abs(angleDelta) / WheelNotch);
    // A negative delta scrolls down, with the single step add action; -360 gives 3 steps down.
    const auto step = angleDelta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int notch = 0; notch < notches; ++notch)
        FGridUnderMouse->verticalScrollBar()->triggerAction(step);
    return true;
}

void TfmMain::Translate(quint16 key, const QString &value)
{
    // The placeholder is not a control caption, so it goes to the file box directly.
    if (key == TextIds::FileNamePlaceholder.Key) {
        FFileName->SetPlaceholder(value);
        return;
    }
    for (const TCaptionKey &caption : CaptionKeys) {
        if (caption.Text.Key == key) {
            // A key whose control cannot be found is dropped; each key updates one control at
            // most.
            if (QObject *control = findChild<QObject *>(QLatin1StringView(caption.Control)))
                setCaption(control, value);
            return;
        }
    }
}

QString TfmMain::GetTranslateSectionName() const { return TextIds::MainSection.toString(); }

void TfmMain::PostTranslate()
{
    // Column headers are rebuilt from the current language.
    FGrid->PopulateColumnHeader();
    // The views without a label of their own are named after their tabs.
    FGrid->setAccessibleName(FPages->tabText(0));
    FRawView->setAccessibleName(FSourcePages->tabText(0));
    FPayeeMapping->setAccessibleName(FPages->tabText(2));
    FFileName->setAccessibleName(TTranslatableTexts::Text(TextIds::FileNamePlaceholder));
    FRepeatsNotice->Retranslate();
    FConvertedNotice->Retranslate();
    FDateOrder->Retranslate();
    FSettings->Retranslate();
    FPayeeMapping->Retranslate();
    // Shows the hint for the same control again, now in the new language.
    SetHint(FHintName);
    if (FStatusSource)
        FStatusText->setText(FStatusSource());
    FitColumnsToCaptions();
}

void TfmMain::ShowStatus(std::function<QString()> text)
{
    // Kept so PostTranslate can rebuild the text after a language change.
    FStatusSource = std::move(text);
    FStatusText->setText(FStatusSource());
}

void TfmMain::FitColumnsToCaptions()
{
    // The side columns are as wide as their widest caption needs, in whatever language; the
    // pages between them give way.
    FLeftColumn->layout()->invalidate();
    FSettings->layout()->invalidate();
    FLeftColumn->setMinimumWidth(FLeftColumn->layout()->sizeHint().width());
    FSettingsScroller->setMinimumWidth(
        FSettings->minimumSizeHint().width() + FSettingsScroller->verticalScrollBar()->sizeHint().width());
    QList<int> sizes = FColumns->sizes();
    // Before the splitter is laid out its sizes can add up to 0, and only the minimum widths set
    // above apply.
    if (sizes.size() != 3 || std::accumulate(sizes.cbegin(), sizes.cend(), 0) == 0)
        return;
    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
    sizes[0] = std::max(sizes[0], FLeftColumn->minimumWidth());
    sizes[2] = std::max(sizes[2], FSettingsScroller->minimumWidth());
    // The middle pages get what remains: sizes 100, 400, 200 with minimums 130 and 250 become 130,
    // 320, 250.
    sizes[1] = std::max(0, total - sizes[0] - sizes[2]);
    FColumns->setSizes(sizes);
}
