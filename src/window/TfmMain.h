#pragma once

#include "localisation/ITranslatable.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TDialogPaths.h"

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class IMainWindowDialogs;
class QAction;
class QAbstractScrollArea;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class TElidedLabel;
class TFileNameBox;
class TOutputSettingsPanel;
class TPayeeMappingEditor;
class TDateOrderStatus;
class TRawTextView;
class TConvertedBeforeNotice;
class TRepeatsNotice;
struct TReadBackResult;
class TTransactionGrid;

// The main window: the file box, the transaction grid with its row commands, the raw view of
// the last file read, the payee mapping and the output settings. It shows and changes the
// conversion workspace, which does the loading, the row operations and the writing.
//
// Creating the window prepares it from the stored settings and handles the command line;
// closing it stores the settings again.
class TfmMain final : public QMainWindow, public ITranslatable
{
    Q_OBJECT

public:
    // `arguments` exclude the program; `dialogs` outlives the window.
    TfmMain(const QStringList &arguments, IMainWindowDialogs &dialogs, QWidget *parent = nullptr);
    ~TfmMain() override;

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    bool FirstTimeRun() const { return FFirstTimeRun; }

    // Browse: asks for statement files and loads them into an emptied grid.
    void btReadFileClick();
    // Loads one existing .QBO, .QIF, .OFX or .QFX file and rebuilds the grid.
    void OpenStatementFile(const QString &fileName);
    // Convert: asks where to write the ticked rows.
    void btSaveClick();
    bool SaveQIFFile(const QString &fileName);
    bool SaveOFXFile(const QString &fileName, TOutputFormat format);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenus();
    // The Language menu lists the languages with texts each time it opens.
    void mnLanguageClick();
    void LanguageItemClick(const QString &code);
    void mnAddEditTranslationClick();
    QWidget *BuildTransactionsTab();
    QWidget *BuildSourceTab();
    QWidget *BuildPayeeMappingTab();
    QWidget *BuildSettingsColumn();
    void BuildStatusBar();
    // Widens the side columns to what their captions need after a change of language.
    void FitColumnsToCaptions();

    void FormCreate(const QStringList &arguments);
    void LoadFromCommandLine(const QStringList &arguments);
    void RestoreStoredGeometry();
    void ApplicationEvents1Idle();
    void FormCloseQuery();

    void edFileNameKeyPress();
    // The readers count the transactions they have read so far.
    void LoadingProgress(int mode, int progress);
    void RebuildRows();
    void ClearRows();
    void ShowSelectAllState();
    // The notices of repeated transactions and of those converted before, how the dates were
    // read and what the statements' balances say, after the rows changed.
    void ShowLoadReview();
    void UntickRepeatsClick();
    void TickConvertedAgainClick();
    // File ▸ "Forget converted transactions...".
    void mnForgetConvertedClick();
    void ReadDatesOtherWayClick();
    // The status bar says what was written; a file that does not read back as written gets a
    // warning before anyone imports it.
    void ShowReadBack(const QString &fileName, const TReadBackResult &readBack, const QString &notes = QString());
    // The status bar's line, made again in the new language after a change of language.
    void ShowStatus(std::function<QString()> text);
    // Asks for the closing balance of each account whose statement states none; an account left
    // without an answer gets none.
    QHash<const TParsedAccount *, double> AskClosingBalances();
    // Refuses, with a message, institution fields that cannot be written.
    bool InstitutionAccepted();
    void PayeeMappingExit();
    void lvImportItemDblClick(int row);
    // The help panel explains the named control (the default text for an empty name).
    void SetHint(const QString &controlName);
    bool ScrollViewUnderMouse(int angleDelta);

    IMainWindowDialogs &FDialogs;
    TConversionWorkspace FWorkspace;

    TFileNameBox *FFileName;
    QPushButton *FReadFile;
    QPushButton *FChangeAmountSign;
    QCheckBox *FSelectAll;
    QTabWidget *FPages;
    QTabWidget *FSourcePages;
    TTransactionGrid *FGrid;
    TRawTextView *FRawView;
    TPayeeMappingEditor *FPayeeMapping;
    // The column of the row commands left of the pages, and the splitter of the three columns.
    QWidget *FLeftColumn;
    QSplitter *FColumns;
    QScrollArea *FSettingsScroller;
    TOutputSettingsPanel *FSettings;
    QLabel *FHelpHint;
    TElidedLabel *FStatusText;
    std::function<QString()> FStatusSource;
    // The Language menu's entries made when it last opened; the menu owns them.
    QList<QAction *> FLanguageEntries;
    QProgressBar *FProgress;
    TRepeatsNotice *FRepeatsNotice;
    TConvertedBeforeNotice *FConvertedNotice;
    TDateOrderStatus *FDateOrder;

    bool FFirstTime = false;
    bool FFirstTimeRun = false;
    // The scrollable view the wheel scrolls, wherever the mouse then is.
    QAbstractScrollArea *FGridUnderMouse = nullptr;
    QString FProfilesFolder;
    // The control the help panel explains, so a language switch explains it anew.
    QString FHintName;

    TDialogPaths FDialogPaths;
    // The open dialog's filter the user chose last, by its place in the list.
    int FOpenFilter = 0;

    // A statement is being read: the window paints but takes no input, and a request to close
    // waits for the end of the load.
    QString FLoadingFileName;
    bool FLoading = false;
    bool FCloseAfterLoad = false;
    // Loads before the window is first shown (from the command line) show it.
    bool FShowWhileLoading = false;
    unsigned FProgressReports = 0;
    QElapsedTimer FSinceRepaint;
};
