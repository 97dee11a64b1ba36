/*
 * Drives the main window end to end with a temporary home, settings file and files folder. The
 * tests cover loading statements from the command line or Browse, the grid's columns, ticks,
 * sorting and frozen first column, conversion to QIF, OFX and QFX, the repeats and
 * converted-before notices, the stored settings, languages, hints and accessibility.
 * TAnsweringDialogs stands in for the window's dialogs: it answers from queues and records each
 * request and each modal window in order. The recording user interface captures message boxes and
 * opened URLs and supplies Answer to questions. Each Open builds a fresh TfmMain over the same
 * settings file, so a test can close one window and open another to see what was stored.
 */
#include "TestPaths.h"
#include "settings/SettingsTestFiles.h"
#include "settings/TTemporaryHome.h"
#include "workspace/TRecordingUserInterface.h"

#include "helpers/Clock.h"
#include "helpers/TDateHelper.h"
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "localisation/Translator.h"
#include "model/TParsedTransaction.h"
#include "window/IMainWindowDialogs.h"
#include "window/TConvertedBeforeNotice.h"
#include "window/TElidedLabel.h"
#include "window/TFrozenColumnView.h"
#include "window/TPayeeMappingEditor.h"
#include "window/TRepeatsNotice.h"
#include "window/TTransactionGrid.h"
#include "window/TfmMain.h"
#include "workspace/StartUpSteps.h"
#include "workspace/THintHelper.h"
#include "workspace/TParsedTransactionView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

using V = TParsedTransactionView;

// Paths into the test data, resolved once when the file's statics are initialised.
const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QString Card = TestDataPath(QStringLiteral("workspace/card.qfx"));
const QString CheckingLater = TestDataPath(QStringLiteral("workspace/checking-later.ofx"));

// Answers the window's file dialogs from queues and keeps what it asked, and lists the modal
// windows it opened in their order.
class TAnsweringDialogs final : public IMainWindowDialogs
{
public:
    // Each open dialog takes one list from the front; an empty queue answers with an empty list,
    // which the window treats as a cancelled dialog.
    std::deque<QStringList> OpenAnswers;
    std::deque<QString> SaveAnswers;
    // The request is recorded before ChosenFilter changes it, so SelectedFilter here is what the
    // window asked the dialog to start with.
    std::vector<TFileDialogRequest> OpenRequests;
    std::vector<TFileDialogRequest> SaveRequests;
    QStringList Shown;
    // The filter the user picks in the open dialog; none keeps the one it opened with.
    QString ChosenFilter;

    // The request is taken by non-const reference so that a chosen filter flows back to the
    // window, as a real dialog reports the user's pick.
    QStringList GetOpenFileNames(QWidget *, TFileDialogRequest &request) override
    {
        OpenRequests.push_back(request);
        Shown << QStringLiteral("open");
        if (!ChosenFilter.isEmpty())
            request.SelectedFilter = ChosenFilter;
        return next(OpenAnswers);
    }
    QString GetSaveFileName(QWidget *, const TFileDialogRequest &request) override
    {
        SaveRequests.push_back(request);
        Shown << QStringLiteral("save");
        return next(SaveAnswers);
    }
    // The prompt is recorded so tests can check which question was asked; the answer comes from
    // TextAnswers, or an empty string once the queue is used up.
    QString AskText(QWidget *, const QString &, const QString &prompt) override
    {
        Shown << QStringLiteral("ask: ") + prompt;
        return next(TextAnswers);
    }
    std::deque<QString> TextAnswers;
    void ShowFirstNotice(QWidget *) override { Shown << QStringLiteral("first notice"); }
    void ShowAbout(QWidget *) override { Shown << QStringLiteral("about"); }
    // Returns TranslatedLanguage, which is empty unless a test sets it, as the language the editor
    // leaves the program in.
    QString ShowSelfTranslate(QWidget *) override
    {
        Shown << QStringLiteral("translation editor");
        return TranslatedLanguage;
    }
    QString TranslatedLanguage;
    void CheckForUpdates(QWidget *) override { Shown << QStringLiteral("update check"); }
    void SendLanguageFile(QWidget *) override { Shown << QStringLiteral("send translation"); }
    void ShowOnlineHelp(QWidget *) override { Shown << QStringLiteral("online help"); }
    // The window receives an index into choices; the default -1 answers with no choice.
    int ChooseConvertedToForget(QWidget *, const QStringList &choices) override
    {
        Shown << QStringLiteral("forget converted");
        ForgetChoices = choices;
        return ForgetAnswer;
    }
    QStringList ForgetChoices;
    int ForgetAnswer = -1;
    void ShowCsvProfiles(QWidget *, const QString &profilesFolder) override
    {
        Shown << QStringLiteral("csv profiles in ") + profilesFolder;
    }
    // std::exchange hands out MappingAnswer once and resets it, so a later mapping window is
    // cancelled unless the test sets a new answer.
    std::optional<QString> MapCsvStatement(QWidget *, const QByteArray &, const QString &path, const QString &) override
    {
        Shown << QStringLiteral("csv mapping of ") + QFileInfo(path).fileName();
        return std::exchange(MappingAnswer, std::nullopt);
    }
    // The profile the mapping window saves; none cancels it.
    std::optional<QString> MappingAnswer;

private:
    // An empty queue yields a default-constructed value: an empty string or an empty list.
    template <typename T> static T next(std::deque<T> &answers)
    {
        if (answers.empty())
            return {};
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        // English texts of the built-in language file, whatever the machine's language.
        StoreSettings("language=en\n");
    }

    // The settings file sits under the temporary home's config folder, so no test reads or writes
    // the real one.
    QString SettingsFile() const { return FHome.Config() + QStringLiteral("/Halverd/Vantelo.ini"); }
    // Overwrites the whole file; otherSections goes after the main lines and must bring its own
    // section headers.
    void StoreSettings(const QByteArray &mainSection, const QByteArray &otherSections = {})
    {
        WriteWholeFile(SettingsFile(), "[main]\n" + mainSection + otherSections);
    }

    // Opens the window the way the program does, without showing it; its first idle moment
    // (the automatic Browse) has passed.
    std::unique_ptr<TfmMain> Open(const QStringList &arguments = {})
    {
        // The window keeps FDialogs, a fixture member that outlives every window a test opens;
        // processEvents lets the step queued for the first idle moment run before the test looks
        // at the window.
        auto window = std::make_unique<TfmMain>(arguments, FDialogs);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // QFile::copy does not overwrite and its result is ignored, so each name must be new within a
    // test; the path is returned either way.
    QString CopyToFiles(const QString &source, const QString &name)
    {
        const QString copy = FFiles.filePath(name);
        QFile::copy(source, copy);
        return copy;
    }

    template <typename T> static T *control(const TfmMain &window, const char *name)
    {
        T *found = window.findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Reads the display text through the view's model, so rows come in the order the grid shows
    // them, sorting included.
    static QStringList column(const TfmMain &window, int columnIndex)
    {
        const QAbstractItemModel *model = control<QTableView>(window, "lvImport")->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, columnIndex).data().toString();
        return texts;
    }

    // A row counts as ticked only when the check state of its row-number column is Qt::Checked.
    static QList<bool> ticks(const TfmMain &window)
    {
        const QAbstractItemModel *model = control<QTableView>(window, "lvImport")->model();
        QList<bool> ticked;
        for (int row = 0; row < model->rowCount(); ++row)
            ticked << (model->index(row, V::colRow).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
        return ticked;
    }

    // Declared first, so the temporary home exists before the other members are made and is
    // removed after them.
    TTemporaryHome FHome;
    QTemporaryDir FFiles;
    TScopedTranslatableTexts FTexts;
    TAnsweringDialogs FDialogs;
    TScopedRecordingUserInterface FUserInterface;
    TRecordingUserInterface &FRecorded = FUserInterface.Recorded();
};

TEST_F(MainWindowTest, StartsWithTheDefaultsAndBrowsesAtTheFirstIdleMoment)
{
    // No file on the command line, so the first idle moment opens the open dialog.
    const auto window = Open();
    EXPECT_TRUE(window->FirstTimeRun());
    // The notice of a first start comes before the dialog, and only on the first start.
    EXPECT_EQ(FDialogs.Shown, (QStringList { u"first notice"_s, u"open"_s }));
    // Every modal window and network action of the menus goes through the dialogs.
    for (const auto &[action, shown] :
        { std::pair { "mnAbout", u"about"_s }, { "mnCheckForUpdates", u"update check"_s },
            { "mnOnlineHelp", u"online help"_s }, { "Submitselectedtranslation1", u"send translation"_s } }) {
        // Triggering each action must end in the matching dialog entry, not in a window of its
        // own.
        control<QAction>(*window, action)->trigger();
        EXPECT_EQ(FDialogs.Shown.last(), shown);
    }
    control<QAction>(*window, "mnCsvProfiles")->trigger();
    // The profiles folder comes from CompanyDataFolder, the same function the mapping test uses to
    // place a profile.
    EXPECT_EQ(FDialogs.Shown.last(), u"csv profiles in "_s + CompanyDataFolder(u"CSV Mappings"_s));
    EXPECT_EQ(control<QAction>(*window, "mnCsvProfiles")->text(), u"CSV Profiles..."_s);
    // A second window over the same settings is not a first start, because the first one stored
    // "installed=".
    const auto second = Open();
    EXPECT_FALSE(second->FirstTimeRun());
    EXPECT_EQ(FDialogs.Shown.count(QStringLiteral("first notice")), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vantelo (3.0.9.0)"));
    EXPECT_EQ(control<QComboBox>(*window, "cbTarget")->currentText(), QStringLiteral("Quicken 2018 for PC"));
    EXPECT_EQ(control<QComboBox>(*window, "cbQIFAccountType")->currentText(), QStringLiteral("Bank"));
    EXPECT_EQ(control<QLineEdit>(*window, "edQIFAccountName")->text(), QStringLiteral("Checking"));
    EXPECT_TRUE(control<QCheckBox>(*window, "ckMarkAllCleared")->isChecked());
    EXPECT_EQ(control<QComboBox>(*window, "cbEncoding")->currentText(), QStringLiteral("Western"));
    EXPECT_TRUE(control<QRadioButton>(*window, "rbQIFOutDot")->isChecked());
    EXPECT_EQ(control<QSpinBox>(*window, "edQIFDecimalAmounts")->value(), 2);
    EXPECT_EQ(control<QSpinBox>(*window, "edQIFDecimalShares")->value(), 6);
    EXPECT_EQ(control<QComboBox>(*window, "edQIFDateFormat")->currentText(), QStringLiteral("MM/DD'YYYY"));
    EXPECT_FALSE(control<QCheckBox>(*window, "ckOpenAfterSave")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*window, "edFileName")->text(),
        QStringLiteral("Type a file name here or browse and load..."));
    EXPECT_TRUE(control<QLineEdit>(*window, "edFileName")->font().italic());
    // Captions come from the language file.
    EXPECT_EQ(control<QAction>(*window, "mnSave")->text(), QStringLiteral("Convert..."));
    EXPECT_EQ(control<QCheckBox>(*window, "ckOpenAfterSave")->text(), QStringLiteral("Open after conversion"));

    // Two requests, one from each window's automatic Browse.
    ASSERT_EQ(FDialogs.OpenRequests.size(), 2u);
    const TFileDialogRequest &browse = FDialogs.OpenRequests.front();
    EXPECT_EQ(browse.Title, QStringLiteral("Select a file with transactions"));
    EXPECT_EQ(browse.DefaultSuffix, QStringLiteral("QFX"));
    EXPECT_EQ(browse.NameFilters,
        (QStringList { u"Bank statements (*.ofx *.OFX *.qfx *.QFX *.qbo *.QBO *.qif *.QIF *.csv *.CSV *.tsv "
                       u"*.TSV *.txt *.TXT)"_s,
            u"OFX statements (*.ofx *.OFX)"_s, u"Quicken Web Connect (*.qfx *.QFX)"_s,
            u"QuickBooks Web Connect (*.qbo *.QBO)"_s, u"QIF files (*.qif *.QIF)"_s, u"CSV statements (*.csv *.CSV)"_s,
            u"Tab-separated statements (*.tsv *.TSV)"_s, u"Text statements (QIF or CSV) (*.txt *.TXT)"_s,
            u"All Files (*)"_s }));
    EXPECT_EQ(browse.SelectedFilter, browse.NameFilters.front());
    // The first start writes the installed key at once, before any window closes.
    EXPECT_TRUE(ReadWholeFile(SettingsFile()).find("installed=") != std::string::npos);
}

TEST_F(MainWindowTest, ShowsStoredSettingsAndFallsBackOnUnreadableOnes)
{
    // DateFormatList=2 goes with the two entries in its section, and qifoutputdecimalseparator=1
    // selects the comma.
    StoreSettings("language=en\ninstalled=46000\nFileTarget=YNAB\nDefaultAccountType=CCard\n"
                  "DefaultAccountName=Visa\nMarkAllCleared=0\nencoding=Hebrew\nqifoutputdecimals=3\n"
                  "qifoutputsharedecimals=4\nqifoutputdecimalseparator=1\nDateFormatList=2\nDateFormat=D.M.YYYY\n"
                  "OpenAfterSave=1\npayeemapping=1\n",
        "[main_DateFormatList]\n0=D.M.YYYY\n1=YYYY/MM/DD\n[main_payeemapping]\n0=AMAZON*=Amazon\n");
    const auto window = Open();
    EXPECT_FALSE(window->FirstTimeRun());
    EXPECT_EQ(control<QComboBox>(*window, "cbTarget")->currentText(), QStringLiteral("YNAB"));
    EXPECT_EQ(control<QComboBox>(*window, "cbQIFAccountType")->currentText(), QStringLiteral("CCard"));
    EXPECT_EQ(control<QLineEdit>(*window, "edQIFAccountName")->text(), QStringLiteral("Visa"));
    EXPECT_FALSE(control<QCheckBox>(*window, "ckMarkAllCleared")->isChecked());
    EXPECT_EQ(control<QComboBox>(*window, "cbEncoding")->currentText(), QStringLiteral("Hebrew"));
    EXPECT_TRUE(control<QRadioButton>(*window, "rbQIFOutComma")->isChecked());
    EXPECT_EQ(control<QSpinBox>(*window, "edQIFDecimalAmounts")->value(), 3);
    EXPECT_EQ(control<QSpinBox>(*window, "edQIFDecimalShares")->value(), 4);
    const auto *dates = control<QComboBox>(*window, "edQIFDateFormat");
    EXPECT_EQ(dates->currentText(), QStringLiteral("D.M.YYYY"));
    EXPECT_EQ(dates->count(), 2);
    EXPECT_TRUE(control<QCheckBox>(*window, "ckOpenAfterSave")->isChecked());
    EXPECT_EQ(control<TPayeeMappingEditor>(*window, "PayeeMapping")->Lines(),
        QStringList { QStringLiteral("AMAZON*=Amazon") });

    // Each value here is unreadable or unknown, and each control must show its default instead.
    StoreSettings("language=en\ninstalled=46000\nFileTarget=Quicken 1999\nMarkAllCleared=yes\nencoding=Klingon\n"
                  "qifoutputdecimals=many\nqifoutputsharedecimals=99\nqifoutputdecimalseparator=x\n");
    const auto fallback = Open();
    EXPECT_EQ(control<QComboBox>(*fallback, "cbTarget")->currentText(), QStringLiteral("Quicken 2018 for PC"));
    EXPECT_TRUE(control<QCheckBox>(*fallback, "ckMarkAllCleared")->isChecked());
    EXPECT_EQ(control<QComboBox>(*fallback, "cbEncoding")->currentText(), QStringLiteral("Western"));
    EXPECT_EQ(control<QSpinBox>(*fallback, "edQIFDecimalAmounts")->value(), 2);
    // A share count of 99 shows as 10, while unreadable values fall back to defaults, so an
    // out-of-range number is held to the box's upper bound.
    EXPECT_EQ(control<QSpinBox>(*fallback, "edQIFDecimalShares")->value(), 10);
    EXPECT_TRUE(control<QRadioButton>(*fallback, "rbQIFOutDot")->isChecked());
}

TEST_F(MainWindowTest, TheOpenDialogKeepsTheFilterTheUserChose)
{
    // The first window's Browse reports the QIF filter as chosen; closing that window stores it.
    FDialogs.ChosenFilter = u"QIF files (*.qif *.QIF)"_s;
    Open()->close();
    FDialogs.ChosenFilter.clear();
    const auto second = Open();
    ASSERT_EQ(FDialogs.OpenRequests.size(), 2u);
    // The second window's automatic Browse starts with the stored filter even though this dialog
    // picks none.
    EXPECT_EQ(FDialogs.OpenRequests[1].SelectedFilter, u"QIF files (*.qif *.QIF)"_s);
    // A later Browse in the same window opens with it too.
    QTest::mouseClick(control<QPushButton>(*second, "btReadFile"), Qt::LeftButton);
    EXPECT_EQ(FDialogs.OpenRequests.back().SelectedFilter, u"QIF files (*.qif *.QIF)"_s);
}

TEST_F(MainWindowTest, ACsvStatementNoProfileFitsGoesToTheMappingWindowAndLoadsWithTheProfileSavedThere)
{
    // Two full amount columns: neither a built-in profile nor the automatic detection settles it.
    const QString statement = FFiles.filePath(u"odd.csv"_s);
    // The semicolons, day-first dates and decimal commas of this statement match the profile
    // written below.
    WriteWholeFile(statement, "When;What;Sum A;Sum B\n01.02.2026;Bakery;-3,50;1,00\n02.02.2026;Salary;2000,00;1,00\n");
    // MappingAnswer is empty, so the mapping window is cancelled and nothing is loaded.
    const auto cancelled = Open({ statement });
    EXPECT_TRUE(FDialogs.Shown.contains(u"csv mapping of odd.csv"_s)) << FDialogs.Shown.join(u", ").toStdString();
    EXPECT_TRUE(column(*cancelled, V::colName).isEmpty());

    // The profile the mapping window would have saved; the folder is known once the window
    // has started.
    const QString folder = CompanyDataFolder(u"CSV Mappings"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteWholeFile(folder + u"Mine.csvmap"_s,
        "[Profile]\nFormat = 1\n[Read]\nDelimiter = ;\n[Columns]\nDate = When\nPayee = What\nAmount = Sum A\n"
        "[Values]\nDateFormat = dd.MM.yyyy\nDecimalMark = ,\n");
    // The mapping window now names the saved profile, and the window reads the statement with it:
    // payees in file order.
    FDialogs.MappingAnswer = u"Mine"_s;
    const auto mapped = Open({ statement });
    EXPECT_EQ(column(*mapped, V::colName), (QStringList { u"Bakery"_s, u"Salary"_s }));
}

TEST_F(MainWindowTest, AStatusLineLongerThanItsRoomEndsWithAnEllipsisAndLeavesTheDateOrderWhole)
{
    const auto window = Open({ Checking });
    auto *status = control<TElidedLabel>(*window, "laStatus");
    const auto *dateOrder = control<QWidget>(*window, "paDateOrder");
    // Four copies make the line far wider than the status bar.
    const QString longLine = u"CHECKING 123456: closing balance 2,156.56 on 2005-08-31; "_s.repeated(4);
    status->setText(longLine);
    QCoreApplication::processEvents();

    ASSERT_TRUE(dateOrder->isVisible());
    EXPECT_GE(dateOrder->width(), dateOrder->sizeHint().width());
    // ShownText is the elided text drawn, while text() keeps the full line.
    EXPECT_TRUE(status->ShownText().endsWith(u'\u2026')) << status->ShownText().toStdString();
    EXPECT_EQ(status->text(), longLine);
}

TEST_F(MainWindowTest, LoadsTheCommandLineFilesWithoutBrowsing)
{
    // The missing file is skipped without a dialog; the card's two rows and checking's three are
    // numbered 1 to 5 across both files, and the box shows the last file loaded.
    const auto window = Open({ Card, QStringLiteral("/no/such/file.ofx"), Checking });
    EXPECT_TRUE(FDialogs.OpenRequests.empty());
    EXPECT_EQ(column(*window, V::colRow), (QStringList { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s }));
    EXPECT_EQ(ticks(*window), QList<bool>(5, true));
    EXPECT_EQ(control<QLineEdit>(*window, "edFileName")->text(), Checking);
    EXPECT_FALSE(control<QLineEdit>(*window, "edFileName")->font().italic());
}

TEST_F(MainWindowTest, BrowseLoadsEveryChosenFileIntoAnEmptiedGrid)
{
    const QString ofc = CopyToFiles(Checking, QStringLiteral("statement.ofc"));
    const auto window = Open({ Checking });
    FDialogs.OpenAnswers = { { Card, ofc, Checking } };
    // Checking is already loaded; if the grid were not emptied, the three chosen files would add
    // to its three rows.
    QTest::mouseClick(control<QPushButton>(*window, "btReadFile"), Qt::LeftButton);

    ASSERT_EQ(FDialogs.OpenRequests.size(), 1u);
    // The dialog opens where the box's file is and proposes its name.
    EXPECT_EQ(FDialogs.OpenRequests[0].Folder, QFileInfo(Checking).absolutePath() + u'/');
    EXPECT_EQ(FDialogs.OpenRequests[0].FileName, QStringLiteral("checking.ofx"));
    // The .ofc file is not one the window opens: two files, five rows numbered across both.
    EXPECT_EQ(column(*window, V::colRow), (QStringList { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s }));
    EXPECT_EQ(control<QLineEdit>(*window, "edFileName")->text(), Checking);
}

TEST_F(MainWindowTest, ColumnsFitTheirWidestText)
{
    const QString statement = FFiles.filePath(QStringLiteral("long-memo.qif"));
    WriteWholeFile(statement,
        "!Type:Bank\r\nD01/02/2026\r\nT-1.00\r\nPShop\r\n"
        "MA memo much longer than its caption, as banks write them\r\n^\r\n");
    const auto window = Open({ statement });
    const auto *grid = control<QTableView>(*window, "lvImport");
    const QFontMetrics metrics(grid->font());
    // The memo column is wider than its text alone, so a long memo shows whole rather than cut
    // off.
    EXPECT_GT(grid->columnWidth(V::colMemo),
        metrics.horizontalAdvance(QStringLiteral("A memo much longer than its caption, as banks write them")));
}

TEST_F(MainWindowTest, ColumnsNoRowFillsStartHiddenAndTheCaptionMenuShowsThemForGood)
{
    const auto window = Open({ Checking });
    auto *grid = control<TTransactionGrid>(*window, "lvImport");
    // These columns always have data in a bank statement, so none starts hidden.
    for (const int column : { int(V::colRow), int(V::colDate), int(V::colAmount), int(V::colName) })
        EXPECT_FALSE(grid->isColumnHidden(column)) << column;
    // A bank statement has no securities, and no split fills its twelve columns.
    for (const int column : { int(V::colSecurityName), int(V::colQuantity), int(V::colFirstSplit), V::ColumnCount - 1 })
        EXPECT_TRUE(grid->isColumnHidden(column)) << column;

    QMenu menu;
    grid->FillColumnMenu(menu);
    const auto entry = [&menu](const QString &caption) {
        const QList<QAction *> actions = menu.actions();
        const auto found = std::find_if(
            actions.begin(), actions.end(), [&caption](const QAction *action) { return action->text() == caption; });
        return found == actions.end() ? nullptr : *found;
    };
    // The row column has no menu entry, so it cannot be hidden.
    EXPECT_EQ(entry(u"Row #"_s), nullptr);
    ASSERT_NE(entry(u"Security Name"_s), nullptr);
    EXPECT_FALSE(entry(u"Security Name"_s)->isChecked());
    // Triggering toggles: Security Name is shown and Memo, which started shown, is hidden.
    entry(u"Security Name"_s)->trigger();
    entry(u"Memo"_s)->trigger();
    EXPECT_FALSE(grid->isColumnHidden(V::colSecurityName));
    // A column shown from the menu is wide enough for its caption, not left at a minimum width.
    EXPECT_GT(grid->columnWidth(V::colSecurityName),
        QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Security Name")));
    EXPECT_TRUE(grid->isColumnHidden(V::colMemo));

    window->close();
    // The next window over the same settings keeps both choices, so they are stored when the
    // window closes.
    const auto again = Open({ Checking });
    auto *regrid = control<TTransactionGrid>(*again, "lvImport");
    EXPECT_FALSE(regrid->isColumnHidden(V::colSecurityName));
    EXPECT_TRUE(regrid->isColumnHidden(V::colMemo));
}

// Where a click ticks or unticks a row's tick in `view`.
QPoint tickCentre(const QTableView &view, const QModelIndex &index)
{
    // Builds the option a view's delegate would draw with, check indicator and text included, so
    // the style places the indicator as it does on screen; the centre of that rectangle is where a
    // click toggles the tick.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

class FrozenColumnTest : public MainWindowTest
{
protected:
    // Two hundred rows with payees and memos wider than the grid.
    std::unique_ptr<TfmMain> OpenWideStatement()
    {
        // Two hundred records with amounts -1.00 to -200.00 and long payees and memos, so the grid
        // scrolls both ways.
        QByteArray records = "!Type:Bank\r\n";
        for (int i = 1; i <= 200; ++i)
            records += "D01/02/2026\r\nT-" + QByteArray::number(i) + ".00\r\nPA payee whose name fills half a screen "
                + QByteArray::number(i) + "\r\nMA memo as long as banks write them, and longer still\r\n^\r\n";
        const QString statement = FFiles.filePath(QStringLiteral("wide.qif"));
        WriteWholeFile(statement, records);
        auto window = Open({ statement });
        Grid = control<TTransactionGrid>(*window, "lvImport");
        // The frozen view is looked up as a child of the grid; null means the grid has none, which
        // the tests assert against.
        Frozen = Grid->findChild<TFrozenColumnView *>();
        return window;
    }

    void ScrollToTheFarRight()
    {
        // processEvents lets the frozen view reposition after the scroll before the test measures
        // it.
        Grid->horizontalScrollBar()->setValue(Grid->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }

    TTransactionGrid *Grid = nullptr;
    TFrozenColumnView *Frozen = nullptr;
};

TEST_F(FrozenColumnTest, TheTicksAndRowNumbersStayInSightWhileTheGridScrollsSideways)
{
    const auto window = OpenWideStatement();
    ASSERT_NE(Frozen, nullptr);
    // The scroll range must exceed the first column's width, or scrolling right could not take
    // that column out of sight.
    ASSERT_GT(Grid->horizontalScrollBar()->maximum(), Grid->columnWidth(V::colRow));
    Grid->verticalScrollBar()->setValue(50);
    ScrollToTheFarRight();
    // The row column's right edge lies left of the viewport, so only the frozen copy can show it.
    EXPECT_LT(Grid->columnViewportPosition(V::colRow) + Grid->columnWidth(V::colRow), 0);

    // The frozen column lies over the left edge of the grid's rows, its caption over theirs.
    EXPECT_TRUE(Frozen->isVisible());
    EXPECT_EQ(Frozen->viewport()->mapTo(Grid, QPoint(0, 0)), Grid->viewport()->mapTo(Grid, QPoint(0, 0)));
    EXPECT_EQ(Frozen->viewport()->height(), Grid->viewport()->height());
    EXPECT_EQ(Frozen->horizontalHeader()->height(), Grid->horizontalHeader()->height());
    EXPECT_EQ(Frozen->width(), Grid->columnWidth(V::colRow));
    // The frozen view shares the grid's model but hides every column except the row column.
    for (int column = 0; column < V::ColumnCount; ++column)
        EXPECT_EQ(Frozen->isColumnHidden(column), column != V::colRow) << column;
    EXPECT_EQ(Frozen->model()->headerData(V::colRow, Qt::Horizontal).toString(), u"Row #"_s);
    // Its rows are the grid's rows, scrolled as far.
    for (const int y : { 1, Grid->viewport()->height() / 2, Grid->viewport()->height() - 2 })
        EXPECT_EQ(Frozen->rowAt(y), Grid->rowAt(y)) << y;
    // The vertical scroll bar counts rows, so value 50 puts row 50 at the top of both views.
    EXPECT_EQ(Frozen->rowAt(1), 50);
    Grid->verticalScrollBar()->setValue(120);
    // No events are processed between setting the value and reading the row, so the frozen view
    // follows the grid's scroll bar at once.
    EXPECT_EQ(Frozen->rowAt(1), 120);

    // A click on one of its ticks unticks the row; a click beside the tick selects the row in
    // the grid, as in the grid itself. The grid keeps the focus.
    window->activateWindow();
    Grid->setFocus();
    // Row 121 is on screen just below the top row 120; its amount is -122.00.
    const QModelIndex tick = Grid->model()->index(121, V::colRow);
    QTest::mouseClick(Frozen->viewport(), Qt::LeftButton, {}, tickCentre(*Frozen, tick));
    EXPECT_EQ(tick.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // One unticked row among ticked ones puts Select All into the partial state.
    EXPECT_EQ(control<QCheckBox>(*window, "ckSelectAll")->checkState(), Qt::PartiallyChecked);
    const QRect cell = Frozen->visualRect(tick);
    // Three pixels in from the cell's right edge lies beside the tick but inside the row column.
    QTest::mouseClick(Frozen->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    EXPECT_EQ(Frozen->selectionModel(), Grid->selectionModel());
    // Both views use one selection model, so a selection made in the frozen view is the grid's
    // selection.
    EXPECT_EQ(Grid->selectionModel()->selectedRows(), QModelIndexList { tick });
    EXPECT_EQ(Grid->currentIndex().row(), 121);
    EXPECT_EQ(tick.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(window->focusWidget(), Grid);

    // Enter on that row flips it, as a double click on the frozen column does.
    QTest::keyClick(Grid, Qt::Key_Return);
    // Enter flips the sign of the current row, row 121, from -122.00 to 122.00; the double click
    // flips it back.
    EXPECT_EQ(column(*window, V::colAmount)[121], u"122.00"_s);
    Q_EMIT Frozen->doubleClicked(tick);
    EXPECT_EQ(column(*window, V::colAmount)[121], u"-122.00"_s);
}

TEST_F(FrozenColumnTest, AWheelTurnedSidewaysScrollsTheGridSideways)
{
    const auto window = OpenWideStatement();
    // The point is inside the grid's viewport, and the mouse is moved there first so the grid
    // counts as hovered.
    const QPoint position(200, 20);
    QTest::mouseMove(Grid->viewport(), position);
    // A horizontal delta of -120 is one notch sideways with no vertical part.
    QWheelEvent wheel(position, Grid->viewport()->mapToGlobal(position), {}, { -120, 0 }, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Grid->viewport(), &wheel);
    EXPECT_GT(Grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Grid->verticalScrollBar()->value(), 0);
}

TEST_F(FrozenColumnTest, HidingColumnsAndSortingKeepTheFrozenColumnInStep)
{
    const auto window = OpenWideStatement();
    ASSERT_NE(Frozen, nullptr);
    QMenu menu;
    Grid->FillColumnMenu(menu);
    for (QAction *action : menu.actions()) {
        // Triggering the entries hides Memo and Date, which both started shown.
        if (action->text() == u"Memo"_s || action->text() == u"Date"_s)
            action->trigger();
    }
    ASSERT_TRUE(Grid->isColumnHidden(V::colMemo));
    ScrollToTheFarRight();
    for (int column = 0; column < V::ColumnCount; ++column)
        EXPECT_EQ(Frozen->isColumnHidden(column), column != V::colRow) << column;
    EXPECT_EQ(Frozen->width(), Grid->columnWidth(V::colRow));
    // Hidden columns change the grid's layout, and the frozen view must still line up with the
    // grid's viewport.
    EXPECT_EQ(Frozen->viewport()->mapTo(Grid, QPoint(0, 0)), Grid->viewport()->mapTo(Grid, QPoint(0, 0)));

    // A wider first column widens the frozen one; widening the frozen one widens the grid's.
    Grid->setColumnWidth(V::colRow, 90);
    EXPECT_EQ(Frozen->width(), 90);
    Frozen->setColumnWidth(V::colRow, 100);
    EXPECT_EQ(Grid->columnWidth(V::colRow), 100);
    EXPECT_EQ(Frozen->width(), 100);

    // The sort mark follows the grid; a click on the frozen caption sorts the grid.
    Grid->horizontalHeader()->setSortIndicator(V::colAmount, Qt::AscendingOrder);
    EXPECT_EQ(Frozen->horizontalHeader()->sortIndicatorSection(), int(V::colAmount));
    const QPoint caption(Frozen->width() / 2, Frozen->horizontalHeader()->height() / 2);
    // The first click on the frozen caption sorts the grid ascending by row; the second turns the
    // order to descending.
    QTest::mouseClick(Frozen->horizontalHeader()->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(Grid->horizontalHeader()->sortIndicatorSection(), int(V::colRow));
    EXPECT_EQ(column(*window, V::colRow).front(), u"1"_s);
    QTest::mouseClick(Frozen->horizontalHeader()->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(Grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Frozen->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(*window, V::colRow).front(), u"200"_s);
    // The frozen view shows row 200 at its top, the same reordered rows as the grid.
    EXPECT_EQ(Frozen->indexAt(QPoint(5, 1)).data().toString(), u"200"_s);

    // A new load marks the reading order on both.
    window->OpenStatementFile(Checking);
    EXPECT_EQ(Frozen->horizontalHeader()->sortIndicatorSection(), int(V::colRow));
    EXPECT_EQ(Frozen->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(FrozenColumnTest, ScreenReadersMeetOneTableWithEveryColumn)
{
    const auto window = OpenWideStatement();
    ASSERT_NE(Frozen, nullptr);
    ScrollToTheFarRight();
    const QAbstractItemModel *model = Grid->model();
    // A table node counts only if it is a view over the grid's model, so other tables in the
    // window are ignored.
    const auto showsTheRows = [model](const QAccessibleInterface *node) {
        const auto *view = qobject_cast<const QAbstractItemView *>(node->object());
        return node->role() == QAccessible::Table && view && view->model() == model;
    };
    // The tree a screen reader walks from the window.
    QList<QAccessibleInterface *> tables;
    // The walk stops at each table without going into it, so cells are not counted as further
    // tables.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::Table) {
            if (showsTheRows(node))
                tables << node;
            return;
        }
        for (int child = 0; child < node->childCount(); ++child) {
            if (QAccessibleInterface *inner = node->child(child))
                walk(inner);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window.get()));
    // Exactly one table over these rows is reachable from the window: the grid.
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->object(), Grid);
    QAccessibleTableInterface *table = tables[0]->tableInterface();
    ASSERT_NE(table, nullptr);
    // The grid's table exposes every model column, including ones hidden on screen, and all 200
    // rows.
    EXPECT_EQ(table->columnCount(), model->columnCount());
    EXPECT_EQ(table->rowCount(), 200);
    EXPECT_EQ(table->columnDescription(V::colRow), u"Row #"_s);
    QAccessibleInterface *firstTick = table->cellAt(0, V::colRow);
    ASSERT_NE(firstTick, nullptr);
    EXPECT_EQ(firstTick->text(QAccessible::Name), u"1"_s);
    EXPECT_TRUE(firstTick->state().checked);

    // Nor does a screen reader that hears of a widget through its events meet a second table.
    int tablesShown = 0;
    // Checks each widget separately, as a screen reader told of a widget by an event would query
    // it, so a visible second table would be counted here.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        if (node && showsTheRows(node) && !node->state().invisible)
            ++tablesShown;
    }
    EXPECT_EQ(tablesShown, 1);
    QAccessibleInterface *frozen = QAccessible::queryAccessibleInterface(Frozen);
    ASSERT_NE(frozen, nullptr);
    // The frozen view reports itself invisible, has no children and takes no focus, so a screen
    // reader does not meet it as a table.
    EXPECT_TRUE(frozen->state().invisible);
    EXPECT_EQ(frozen->childCount(), 0);
    EXPECT_EQ(Frozen->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindowTest, EnterInTheFileBoxLoadsAnExistingFileOrBrowses)
{
    const auto window = Open({ Card });
    auto *box = control<QLineEdit>(*window, "edFileName");
    // Checking exists, so Enter replaces the card's two rows with checking's three.
    box->setText(Checking);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(column(*window, V::colRow), (QStringList { u"1"_s, u"2"_s, u"3"_s }));

    // The missing file opens the open dialog instead; its empty answer leaves the three rows.
    box->setText(FFiles.filePath(QStringLiteral("missing.qbo")));
    QTest::keyClick(box, Qt::Key_Return);
    // One request only, because the command-line file kept the first idle moment from browsing.
    EXPECT_EQ(FDialogs.OpenRequests.size(), 1u);
    EXPECT_EQ(column(*window, V::colRow).size(), 3);
}

TEST_F(MainWindowTest, RowCommands)
{
    const auto window = Open({ Checking });
    auto *grid = control<QTableView>(*window, "lvImport");
    // Captured in reading order before any sorting.
    const QStringList amounts = column(*window, V::colAmount);

    grid->horizontalHeader()->setSortIndicator(V::colAmount, Qt::AscendingOrder);
    // The grid sorts by value: as text, "-42.17" would come first, while by amount -800.00 comes
    // first and 2,150.00 last.
    EXPECT_EQ(amounts, (QStringList { u"-42.17"_s, u"2,150.00"_s, u"-800.00"_s }));
    EXPECT_EQ(column(*window, V::colAmount), (QStringList { u"-800.00"_s, u"-42.17"_s, u"2,150.00"_s }));
    grid->horizontalHeader()->setSortIndicator(V::colName, Qt::DescendingOrder);
    EXPECT_EQ(column(*window, V::colName).front(), QStringLiteral("PAYROLL ACME CORP"));
    // Sorting by the row column ascending restores reading order for the rest of the test.
    grid->horizontalHeader()->setSortIndicator(V::colRow, Qt::AscendingOrder);

    auto *selectAll = control<QCheckBox>(*window, "ckSelectAll");
    // All rows start ticked, so the first click unticks them all and the second ticks them again.
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(ticks(*window), QList<bool>(3, false));
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(ticks(*window), QList<bool>(3, true));
    // Some rows unticked: Select All shows it, and a click ticks them all again.
    grid->model()->setData(grid->model()->index(1, V::colRow), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
    // From the partial state a click ticks every row instead of unticking.
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(ticks(*window), QList<bool>(3, true));
    EXPECT_EQ(selectAll->checkState(), Qt::Checked);
    QTest::mouseClick(selectAll, Qt::LeftButton);
    EXPECT_EQ(selectAll->checkState(), Qt::Unchecked);
    // This last click ticks everything again, so the sign change below applies to all rows.
    QTest::mouseClick(selectAll, Qt::LeftButton);

    auto *changeSign = control<QPushButton>(*window, "btChangeAmountSign");
    // The button flips the sign of every ticked row; a second click restores the captured amounts.
    QTest::mouseClick(changeSign, Qt::LeftButton);
    EXPECT_EQ(column(*window, V::colAmount), (QStringList { u"42.17"_s, u"-2,150.00"_s, u"800.00"_s }));
    QTest::mouseClick(changeSign, Qt::LeftButton);
    EXPECT_EQ(column(*window, V::colAmount), amounts);

    // A double click on any cell flips only that row.
    Q_EMIT grid->doubleClicked(grid->model()->index(1, V::colName));
    EXPECT_EQ(column(*window, V::colAmount)[1], QStringLiteral("-2,150.00"));
    grid->setCurrentIndex(grid->model()->index(1, V::colName));
    // Enter flips the current row back, so every amount matches the capture again.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(column(*window, V::colAmount), amounts);
}

TEST_F(MainWindowTest, TheKeyboardReachesTheMenus)
{
    const auto window = Open({ Checking });
    // A leading ampersand in a menu title gives it a keyboard mnemonic.
    for (const char *menu : { "mnFile", "mnLanguage", "mnHelp" })
        EXPECT_TRUE(control<QMenu>(*window, menu)->title().startsWith(u'&')) << menu;
    window->activateWindow();
    // F10 activates the menu bar at its first menu.
    QTest::keyClick(window.get(), Qt::Key_F10);
    EXPECT_EQ(window->menuBar()->activeAction(), control<QMenu>(*window, "mnFile")->menuAction());
}

TEST_F(MainWindowTest, SortingKeepsTheCurrentRowAndTheSelectionForEnter)
{
    const auto window = Open({ Checking });
    auto *grid = control<QTableView>(*window, "lvImport");
    // Row 1 holds 2,150.00 before sorting.
    grid->setCurrentIndex(grid->model()->index(1, V::colName));
    ASSERT_EQ(grid->model()->index(1, V::colAmount).data().toString(), QStringLiteral("2,150.00"));

    grid->horizontalHeader()->setSortIndicator(V::colAmount, Qt::AscendingOrder);
    // After the ascending sort by amount that row is last, row 2, and it stays current and
    // selected.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 2);
    // Enter flips the moved row, so 2,150.00 becomes -2,150.00 in its new place.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(column(*window, V::colAmount), (QStringList { u"-800.00"_s, u"-42.17"_s, u"-2,150.00"_s }));
}

TEST_F(MainWindowTest, TheWheelScrollsTheViewLastHoveredOneLinePerNotch)
{
    QByteArray records = "!Type:Bank\r\n";
    for (int i = 1; i <= 200; ++i)
        records += "D01/02/2026\r\nT-" + QByteArray::number(i) + ".00\r\nPShop\r\n^\r\n";
    const QString statement = FFiles.filePath(QStringLiteral("many.qif"));
    WriteWholeFile(statement, records);
    const auto window = Open({ statement });
    auto *grid = control<QTableView>(*window, "lvImport");
    auto *accountName = control<QLineEdit>(*window, "edQIFAccountName");
    // The wheel event goes to the account name box, not the grid, so the grid scrolls only through
    // the window's handling of the last hovered view.
    const auto turnWheel = [accountName](int notches) {
        QWheelEvent wheel(QPointF(5, 5), accountName->mapToGlobal(QPointF(5, 5)), {}, { 0, -120 * notches },
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(accountName, &wheel);
    };
    turnWheel(1);
    // The grid has not been hovered yet, so the wheel leaves it.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);

    QTest::mouseMove(grid->viewport(), QPoint(20, 20));
    turnWheel(1);
    // One notch moves one row; two more notches move to row 3.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 1);
    turnWheel(2);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 3);

    // Another page forgets the hovered view.
    control<QTabWidget>(*window, "pcMain")->setCurrentIndex(2);
    turnWheel(1);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 3);
}

TEST_F(MainWindowTest, MappingEditsApplyWhenTheEditorLosesTheFocus)
{
    const auto window = Open({ Checking });
    // Focus changes reach widgets only in an active window, so the test waits for activation
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *mapping = control<TPayeeMappingEditor>(*window, "PayeeMapping");
    mapping->setItem(0, 0, new QTableWidgetItem(QStringLiteral("*ACME*")));
    mapping->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Acme")));
    // Filling row 0 makes the editor add an empty row for the next pattern.
    EXPECT_EQ(mapping->rowCount(), 2);
    mapping->setFocus();
    // The pattern is not applied while the editor has the focus.
    EXPECT_EQ(column(*window, V::colName)[1], QStringLiteral("PAYROLL ACME CORP"));
    control<QLineEdit>(*window, "edQIFAccountName")->setFocus();
    EXPECT_EQ(column(*window, V::colName)[1], QStringLiteral("Acme"));
}

TEST_F(MainWindowTest, ConvertProposesANameAndAlwaysWritesQif)
{
    // A name with two dots and an upper-case extension: only the last extension is replaced, by a
    // lower-case .qif.
    const QString statement = CopyToFiles(Checking, QStringLiteral("bank.checking.QBO"));
    const auto window = Open({ statement });
    FDialogs.SaveAnswers = { FFiles.filePath(QStringLiteral("out.txt")) };
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    ASSERT_EQ(FDialogs.SaveRequests.size(), 1u);
    EXPECT_EQ(FDialogs.SaveRequests[0].Title, QStringLiteral("Save data to..."));
    EXPECT_EQ(FDialogs.SaveRequests[0].Folder, FFiles.path() + u'/');
    EXPECT_EQ(FDialogs.SaveRequests[0].FileName, QStringLiteral("bank.checking.qif"));
    // The chosen .txt name is saved as .qif, and no .txt file is written.
    EXPECT_TRUE(QFileInfo(FFiles.filePath(QStringLiteral("out.qif"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(FFiles.filePath(QStringLiteral("out.txt"))));

    // A box showing the invitation proposes file1.qif.
    auto *box = control<QLineEdit>(*window, "edFileName");
    box->clear();
    // Clearing the box and leaving it makes it show its invitation, and a box showing the
    // invitation names no file.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &focusOut);
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_EQ(FDialogs.SaveRequests.back().FileName, QStringLiteral("file1.qif"));

    // Nothing ticked: nothing asked, but said.
    QTest::mouseClick(control<QCheckBox>(*window, "ckSelectAll"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    // The count is unchanged at two, so no save dialog opened.
    EXPECT_EQ(FDialogs.SaveRequests.size(), 2u);
    EXPECT_EQ(
        FRecorded.MessageTexts(), QStringList { QStringLiteral("There is nothing to convert: no row is ticked.") });
}

TEST_F(MainWindowTest, AQifStatementIsNeverProposedAsItsOwnOutputNorReplacedUnasked)
{
    // A QIF input, so the name proposed for the output must differ from the statement's own.
    const QString statement
        = CopyToFiles(TestDataPath(QStringLiteral("workspace/day-first-dates.qif")), QStringLiteral("checkbook.qif"));
    const QByteArray original = ReadWholeFile(statement).c_str();
    const auto window = Open({ statement });
    // Two answers, one per Convert click, both the statement itself.
    FDialogs.SaveAnswers = { statement, statement };
    FRecorded.Answer = TMessageResult::No;
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    ASSERT_EQ(FDialogs.SaveRequests.size(), 1u);
    EXPECT_EQ(FDialogs.SaveRequests[0].FileName, QStringLiteral("checkbook-converted.qif"));
    // Chosen all the same, the statement is named as such and "No" is the default.
    ASSERT_EQ(FRecorded.Messages.size(), 1u);
    EXPECT_TRUE(
        FRecorded.Messages[0].Text.startsWith(QStringLiteral("checkbook.qif is the statement you are converting")));
    EXPECT_EQ(FRecorded.Messages[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(FRecorded.Messages[0].DefaultButton, TMessageResult::No);
    // The No answer left the statement unchanged.
    EXPECT_EQ(QByteArray(ReadWholeFile(statement).c_str()), original);

    FRecorded.Answer = TMessageResult::Yes;
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    // With Yes the statement is replaced by the converted output.
    EXPECT_NE(QByteArray(ReadWholeFile(statement).c_str()), original);
}

TEST_F(MainWindowTest, AFailedConvertSaysSoAndOpensNothing)
{
    // OpenAfterSave is on, so a successful conversion would open the written file.
    StoreSettings("language=en\nOpenAfterSave=1\n");
    const auto window = Open({ Checking });
    // The folder does not exist, so writing fails.
    FDialogs.SaveAnswers = { FFiles.filePath(QStringLiteral("no/such/folder/out.qif")) };
    control<QAction>(*window, "mnSave")->trigger();
    ASSERT_EQ(FRecorded.MessageTexts().size(), 1);
    // The system's reason, not only that it failed.
    EXPECT_TRUE(FRecorded.MessageTexts()[0].endsWith(QStringLiteral(": No such file or directory")))
        << FRecorded.MessageTexts()[0].toStdString();
    EXPECT_TRUE(FRecorded.Opened.isEmpty());

    FDialogs.SaveAnswers = { FFiles.filePath(QStringLiteral("out.qif")) };
    control<QAction>(*window, "mnSave")->trigger();
    // After a successful conversion the written file is opened through the user interface, once.
    EXPECT_EQ(FRecorded.Opened, QList<QUrl> { QUrl::fromLocalFile(FFiles.filePath(QStringLiteral("out.qif"))) });
}

TEST_F(MainWindowTest, StatementsThatAreNotStatementsSaySoAndNothingIsConverted)
{
    const auto window = Open({ TestDataPath(QStringLiteral("workspace/empty.ofx")) });
    auto *status = control<QLabel>(*window, "laStatus");
    // The status line names the empty file, and Convert refuses with a message instead of a save
    // dialog.
    EXPECT_EQ(status->text(), QStringLiteral("empty.ofx is empty: there is nothing to read in it."));
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_TRUE(FDialogs.SaveRequests.empty());
    EXPECT_EQ(FRecorded.MessageTexts(),
        QStringList { QStringLiteral("There is nothing to convert: no transactions are loaded.") });

    // Loading another statement replaces the status line with the truncated file's text.
    window->OpenStatementFile(TestDataPath(QStringLiteral("workspace/truncated.ofx")));
    EXPECT_TRUE(status->text().endsWith(
        QStringLiteral("truncated.ofx ends early after 2 transactions: the rest of the statement is missing from the "
                       "file.")))
        << status->text().toStdString();
}

TEST_F(MainWindowTest, ADatePatternThatWritesNoDateIsRefusedWithTheReason)
{
    // A stored date pattern that writes no date is caught when Convert is clicked, before any save
    // dialog.
    StoreSettings("language=en\nFileTarget=YNAB\nDateFormat=banana\n");
    const auto window = Open({ Checking });
    FDialogs.SaveAnswers = { FFiles.filePath(QStringLiteral("out.qif")) };
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_TRUE(FDialogs.SaveRequests.empty());
    ASSERT_EQ(FRecorded.Messages.size(), 1u);
    EXPECT_TRUE(FRecorded.Messages[0].Text.startsWith(QStringLiteral("The date format \"banana\" does not name")));

    auto *dates = control<QComboBox>(*window, "edQIFDateFormat");
    dates->setCurrentText(QStringLiteral("DD.MM.YYYY"));
    // editingFinished is emitted directly, as when the user leaves the box; a valid pattern is
    // taken without a message.
    Q_EMIT dates->lineEdit()->editingFinished();
    dates->setCurrentText(QStringLiteral("DD/MM"));
    Q_EMIT dates->lineEdit()->editingFinished();
    // The rejected pattern is refused with the second message, and the box goes back to the last
    // pattern it accepted.
    EXPECT_EQ(dates->currentText(), QStringLiteral("DD.MM.YYYY"));
    ASSERT_EQ(FRecorded.Messages.size(), 2u);
    EXPECT_TRUE(FRecorded.Messages[1].Text.startsWith(QStringLiteral("The date format \"DD/MM\" does not name")));

    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    // The save answer queued earlier is still there, because the first Convert never asked for it;
    // the file is written with the accepted pattern.
    EXPECT_NE(ReadWholeFile(FFiles.filePath(QStringLiteral("out.qif"))).find("\r\nD15.11.2026\r\n"), std::string::npos);
    EXPECT_EQ(FRecorded.Messages.size(), 2u);
}

TEST_F(MainWindowTest, TheAccountBoxesSayWhenStatementsGiveTheirOwnAccounts)
{
    const auto window = Open();
    auto *types = control<QLabel>(*window, "laQIFAccountTypeFromStatements");
    auto *names = control<QLabel>(*window, "laQIFAccountNameFromStatements");
    // Both labels are hidden while nothing is loaded.
    EXPECT_FALSE(types->isVisible());
    EXPECT_FALSE(names->isVisible());
    window->OpenStatementFile(TestDataPath(QStringLiteral("workspace/bank-and-card.ofx")));
    EXPECT_TRUE(types->isVisible());
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->text(),
        QStringLiteral("The loaded statements name their own accounts: Account Name applies only where one does not."));
    // Each row's account name comes from its statement, not from the Account Name box.
    EXPECT_EQ(column(*window, V::colAccountName),
        (QStringList { QStringLiteral("CHECKING"), QStringLiteral("Credit Card 123412341234"),
            QStringLiteral("Credit Card 123412341234") }));
}

TEST_F(MainWindowTest, OverlappingStatementsAreMarkedAndTheirRepeatsUntickedOnRequest)
{
    const auto window = Open({ Checking, CheckingLater });
    auto *notice = control<QFrame>(*window, "paRepeats");
    auto *text = control<QLabel>(*window, "laRepeats");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(text->text().startsWith(u"3 repeated transactions"_s));
    // checking.ofx: 01 02 03; checking-later.ofx: 02 03 and one transaction twice. First
    // occurrences are lighter than their repeats, and every repeat names the row it repeats.
    const auto *grid = control<TTransactionGrid>(*window, "lvImport");
    const QAbstractItemModel *model = grid->model();
    const QVariant first = TRepeatsNotice::FirstOccurrenceColour();
    const QVariant repeat = TRepeatsNotice::RepeatColour();
    QVariantList marks;
    QStringList descriptions;
    for (int row = 0; row < model->rowCount(); ++row) {
        marks << model->index(row, V::colName).data(Qt::BackgroundRole);
        descriptions << model->index(row, V::colName).data(Qt::AccessibleDescriptionRole).toString();
    }
    // Row 0 is unmarked; rows 1, 2 and 5 are first occurrences; rows 3, 4 and 6 are repeats.
    EXPECT_EQ(marks, (QVariantList { QVariant(), first, first, repeat, repeat, first, repeat }));
    const QString firstText = u"First occurrence of a bank ID that other rows repeat"_s;
    EXPECT_EQ(descriptions,
        (QStringList { QString(), firstText, firstText, u"Repeats row 2: the same bank ID in the same account"_s,
            u"Repeats row 3: the same bank ID in the same account"_s, firstText,
            u"Repeats row 6: the same bank ID in the same account"_s }));
    EXPECT_EQ(ticks(*window), QList<bool>(7, true));

    // The help panel says the same of the row the mouse rests on.
    const QPoint repeatCell = grid->visualRect(model->index(3, V::colName)).center();
    // A tool tip event on the cell fills the help panel with the row's description.
    QHelpEvent rest(QEvent::ToolTip, repeatCell, grid->viewport()->mapToGlobal(repeatCell));
    QCoreApplication::sendEvent(grid->viewport(), &rest);
    EXPECT_EQ(control<QLabel>(*window, "laHelpHint")->text(), descriptions[3]);

    auto *untick = control<QPushButton>(*window, "btUntickRepeats");
    QTest::mouseClick(untick, Qt::LeftButton);
    // Only the repeats, rows 3, 4 and 6, are unticked; the button is then disabled and the notice
    // stays to report it.
    EXPECT_EQ(ticks(*window), (QList<bool> { true, true, true, false, false, true, false }));
    EXPECT_FALSE(untick->isEnabled());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(text->text(), u"3 repeated transactions were unticked; their first occurrences stay ticked."_s);

    FDialogs.OpenAnswers = { { Card } };
    // Browse loads the card alone into an emptied grid: no repeats, so the notice hides.
    QTest::mouseClick(control<QPushButton>(*window, "btReadFile"), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    // OpenStatementFile adds to the grid rather than emptying it, so the card loaded a second time
    // repeats both its rows.
    window->OpenStatementFile(Card);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(untick->isEnabled());
    EXPECT_EQ(text->text(), u"2 repeated transactions (same bank ID in the same account) are marked below."_s);
}

TEST_F(MainWindowTest, TheStatusBarSaysHowTheDatesWereReadAndCanReadThemTheOtherWay)
{
    // The preferred format is global, and TDateHelper::Initialize at the end restores it for later
    // tests.
    TDateHelper::SetPreferredDateFormat(u"m/d/y"_s);
    const auto window = Open({ TestDataPath(u"workspace/ambiguous-dates.qif"_s) });
    auto *text = control<QLabel>(*window, "laDateOrder");
    auto *otherWay = control<QPushButton>(*window, "btReadDatesOtherWay");
    EXPECT_EQ(text->text(), u"Dates read as month/day/year, your regional order: all fit both orders"_s);
    EXPECT_TRUE(otherWay->isVisible());
    EXPECT_EQ(otherWay->text(), u"Read as day/month/year"_s);
    const QStringList monthFirst = column(*window, V::colDate);

    // The button rereads the dates day first and now offers the month-first reading.
    QTest::mouseClick(otherWay, Qt::LeftButton);
    EXPECT_EQ(text->text(), u"Dates read as day/month/year, as before: all fit both orders"_s);
    EXPECT_EQ(otherWay->text(), u"Read as month/day/year"_s);
    EXPECT_NE(column(*window, V::colDate), monthFirst);

    FDialogs.OpenAnswers = { { TestDataPath(u"workspace/day-first-dates.qif"_s) } };
    // Browse loads a file whose dates are unambiguous, so the button is hidden.
    QTest::mouseClick(control<QPushButton>(*window, "btReadFile"), Qt::LeftButton);
    EXPECT_EQ(text->text(), u"Dates read as day/month/year: 25/04/2026 in row 3 settles it"_s);
    EXPECT_FALSE(otherWay->isVisible());
    TDateHelper::Initialize();
}

TEST_F(MainWindowTest, AConversionIsReadBackAndSummedUpInTheStatusBar)
{
    const auto window = Open({ Checking, Card });
    FDialogs.SaveAnswers = { FFiles.filePath(u"out.qif"_s) };
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    // Five transactions from both files; the total adds the two accounts' closing balances and is
    // formatted for the current locale.
    EXPECT_EQ(control<QLabel>(*window, "laStatus")->text(),
        u"Converted 5 transactions of 2 accounts to out.qif (total %1), read back and checked"_s.arg(
            QLocale().toString(1307.83 + 180.01, 'f', 2)));
    EXPECT_TRUE(FRecorded.Messages.empty());
    // The date order panel is hidden after a conversion.
    EXPECT_FALSE(control<QWidget>(*window, "paDateOrder")->isVisible());
}

TEST_F(MainWindowTest, TheOfxFamilyDisablesTheQifSettingsAndFollowsTheFormatIntoTheFile)
{
    const auto window = Open({ Card });
    control<QComboBox>(*window, "cbOutputFormat")->setCurrentText(u"QFX"_s);
    // These controls apply only to QIF output, while the account name still applies.
    for (const char *qifOnly : { "cbTarget", "ckMarkAllCleared", "cbEncoding", "grQIFOutDecimals", "edQIFDateFormat" })
        EXPECT_FALSE(control<QWidget>(*window, qifOnly)->isEnabled()) << qifOnly;
    EXPECT_TRUE(control<QWidget>(*window, "edQIFAccountName")->isEnabled());
    // QFX is always 1.0.2; its institution fields start with the account's ID.
    EXPECT_FALSE(control<QWidget>(*window, "cbOFXVersion")->isEnabled());
    EXPECT_TRUE(control<QWidget>(*window, "grInstitution")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*window, "edInstitutionAccount")->text(), u"4111111111111111"_s);

    // A field that cannot be written is refused before anything is asked.
    control<QLineEdit>(*window, "edIntuBid")->setText(u"30a0"_s);
    // The non-numeric bid is refused before any save dialog opens.
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_EQ(
        FRecorded.MessageTexts(), QStringList { TTranslatableTexts::Text(TextIds::MessageInstitutionBidNotNumber) });
    EXPECT_TRUE(FDialogs.SaveRequests.empty());

    control<QLineEdit>(*window, "edIntuBid")->setText(u"3000"_s);
    control<QLineEdit>(*window, "edInstitutionOrg")->setText(u"Card Bank"_s);
    control<QLineEdit>(*window, "edInstitutionFid")->setText(u"1234"_s);
    FDialogs.SaveAnswers = { FFiles.filePath(u"out.txt"_s) };
    // The closing balance question is answered with -250.5, written with two decimals.
    FDialogs.TextAnswers = { u"-250.5"_s };
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    ASSERT_EQ(FDialogs.SaveRequests.size(), 1u);
    // The loaded statement itself is never proposed.
    EXPECT_EQ(FDialogs.SaveRequests[0].FileName, u"card-converted.qfx"_s);
    // The save dialog offers only the chosen format's extension.
    EXPECT_EQ(FDialogs.SaveRequests[0].NameFilters, QStringList { u"(*.qfx *.QFX)"_s });
    EXPECT_EQ(FDialogs.SaveRequests[0].DefaultSuffix, u"qfx"_s);
    EXPECT_TRUE(FDialogs.Shown.contains(
        TTranslatableTexts::Text(TextIds::QuestionClosingBalance).arg(u"4111111111111111"_s).prepend(u"ask: "_s)));
    const QString qfx = QString::fromLatin1(ReadWholeFile(FFiles.filePath(u"out.qfx"_s)).c_str());
    EXPECT_TRUE(qfx.contains(u"<ORG>Card Bank\r\n<FID>1234\r\n</FI>\r\n<INTU.BID>3000\r\n"_s)) << qfx.toStdString();
    EXPECT_TRUE(qfx.contains(u"<LEDGERBAL>\r\n<BALAMT>-250.50\r\n"_s));
    EXPECT_TRUE(control<QLabel>(*window, "laStatus")->text().endsWith(u"read back and checked"_s));

    // Without an answer the balance is left out, and the status bar says so.
    control<QComboBox>(*window, "cbOutputFormat")->setCurrentText(u"OFX"_s);
    EXPECT_TRUE(control<QWidget>(*window, "cbOFXVersion")->isEnabled());
    EXPECT_FALSE(control<QWidget>(*window, "grInstitution")->isEnabled());
    // TextAnswers is now empty, so the balance question gets an empty answer and the balance is
    // left out.
    FDialogs.SaveAnswers = { FFiles.filePath(u"plain.ofx"_s) };
    QTest::mouseClick(control<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_FALSE(QString::fromLatin1(ReadWholeFile(FFiles.filePath(u"plain.ofx"_s)).c_str()).contains(u"LEDGERBAL"_s));
    EXPECT_TRUE(control<QLabel>(*window, "laStatus")
                    ->text()
                    .endsWith(TTranslatableTexts::Text(TextIds::StatusBalanceLeftOut).arg(u"4111111111111111"_s)));

    // The institution fields are kept for the account.
    window->close();
    // Closing stores the account's institution fields on one line separated by tabs.
    EXPECT_NE(ReadWholeFile(SettingsFile()).find("0=4111111111111111\t3000\tCard Bank\t1234"), std::string::npos);
}

TEST_F(MainWindowTest, RowsConvertedBeforeArriveUntickedAndMarkedUntilTickedAgainOrForgotten)
{
    // Today is fixed, so the remembered conversion date is known.
    const TScopedToday today(QDate(2026, 11, 30));
    {
        // The first window converts checking.ofx to bank.qif and is destroyed when its block ends.
        const auto first = Open({ Checking });
        FDialogs.SaveAnswers = { FFiles.filePath(u"bank.qif"_s) };
        QTest::mouseClick(control<QPushButton>(*first, "btSave"), Qt::LeftButton);
    }
    // checking-later.ofx: two transactions of checking.ofx, then a new one twice.
    const auto window = Open({ CheckingLater });
    auto *notice = control<QFrame>(*window, "paConvertedBefore");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(control<QLabel>(*window, "laConvertedBefore")->text(),
        u"2 transactions were converted before (last on 2026-11-30 to bank.qif)"_s);
    // The two rows converted before arrive unticked and marked; the new ones stay ticked.
    EXPECT_EQ(ticks(*window), (QList<bool> { false, false, true, true }));
    const QAbstractItemModel *model = control<QTableView>(*window, "lvImport")->model();
    QList<bool> marked;
    for (int row = 0; row < model->rowCount(); ++row)
        marked << (model->index(row, V::colName).data(Qt::BackgroundRole) == TConvertedBeforeNotice::ConvertedColour());
    EXPECT_EQ(marked, (QList<bool> { true, true, false, false }));

    auto *tickAgain = control<QPushButton>(*window, "btTickConvertedAgain");
    // Ticking the converted rows again ticks all four and disables the button.
    QTest::mouseClick(tickAgain, Qt::LeftButton);
    EXPECT_EQ(ticks(*window), QList<bool>(4, true));
    EXPECT_FALSE(tickAgain->isEnabled());

    // Index 1 picks the checking account, the second choice after "All accounts".
    FDialogs.ForgetAnswer = 1;
    control<QAction>(*window, "mnForgetConverted")->trigger();
    EXPECT_EQ(FDialogs.ForgetChoices, (QStringList { u"All accounts"_s, u"CHECKING 4417001234 (3 transactions)"_s }));
    // Forgetting hides the notice and clears the mark from the row at once.
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(model->index(0, V::colName).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(FRecorded.Messages.empty());

    // With nothing remembered, a message says so.
    control<QAction>(*window, "mnForgetConverted")->trigger();
    ASSERT_EQ(FRecorded.Messages.size(), 1u);
    EXPECT_EQ(FRecorded.Messages[0].Text, u"No converted transactions are remembered."_s);
}

TEST_F(MainWindowTest, TheStatusBarShowsTheStatementsClosingBalance)
{
    const auto window = Open({ Checking });
    // The balance is formatted for the current locale, so the test holds under any regional
    // settings.
    EXPECT_EQ(control<QLabel>(*window, "laStatus")->text(),
        u"CHECKING 4417001234: closing balance %1 on 2026-11-30"_s.arg(QLocale().toString(1307.83, 'f', 2)));
}

TEST_F(MainWindowTest, ClosingStoresTheSettingsInOrder)
{
    // The installed key comes first, so no first-start notice or stored default disturbs the order
    // checked below.
    StoreSettings("language=en\ninstalled=46000\n");
    const auto window = Open({ Checking });
    control<QComboBox>(*window, "cbTarget")->setCurrentText(QStringLiteral("MYOB"));
    control<QLineEdit>(*window, "edQIFAccountName")->setText(QStringLiteral("Savings"));
    control<QSpinBox>(*window, "edQIFDecimalAmounts")->setValue(4);
    control<TPayeeMappingEditor>(*window, "PayeeMapping")->SetLines({ QStringLiteral("A*=B") });
    window->close();

    // The whole file is compared, key order and blank lines between sections included; the
    // position and size keys take the window's own values.
    const QString expected = QStringLiteral(
        "[main]\nlanguage=en\ninstalled=46000\nloadpath=%1\nOpenAfterSave=0\nDefaultAccountName=Savings\n"
        "DefaultAccountType=Bank\nDateFormatList=4\nDateFormat=MM/DD'YYYY\nMarkAllCleared=1\nFileTarget=MYOB\n"
        "encoding=Western\nqifoutputdecimals=4\nqifoutputsharedecimals=6\nqifoutputdecimalseparator=0\n"
        "OutputFormat=QIF\nOFXVersion=1.0.2\nformtop=%2\nformleft=%3\nformwidth=%4\nformheight=%5\npayeemapping=1\n\n\n"
        "[main_DateFormatList]\n0=MM/DD'YYYY\n1=MM/DD/YYYY\n2=DD/MM/YYYY\n3=YYYY-MM-DD\n\n\n"
        "[main_payeemapping]\n0=A*=B\n")
                                 .arg(Checking)
                                 .arg(window->y())
                                 .arg(window->x())
                                 .arg(window->width())
                                 .arg(window->height());
    EXPECT_EQ(ReadWholeFile(SettingsFile()), expected.toStdString());

    // The next start restores the window where it was.
    const auto again = Open();
    // The next window starts with the stored size.
    EXPECT_EQ(again->size(), window->size());
}

TEST_F(MainWindowTest, AMaximisedWindowStartsMaximisedAndAWindowOutOfSightComesBack)
{
    // A position far off every screen is moved back into the primary screen's available area, and
    // the stored size is kept.
    StoreSettings("language=en\ninstalled=46000\nformtop=-5000\nformleft=-5000\nformwidth=700\nformheight=480\n");
    const auto window = Open();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window->pos()));
    EXPECT_EQ(window->size(), QSize(700, 480));
    window->showMaximized();
    QCoreApplication::processEvents();
    window->close();
    // The size it goes back to when restored is kept.
    const std::string stored = ReadWholeFile(SettingsFile());
    // A maximised window stores the size it returns to when restored, along with the maximised
    // flag.
    EXPECT_NE(stored.find("formwidth=700\nformheight=480\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("formmaximized=1\n"), std::string::npos) << stored;

    const auto again = Open();
    EXPECT_TRUE(again->isMaximized());
}

TEST_F(MainWindowTest, RestingTheMouseOnAControlExplainsItInTheHelpPanel)
{
    const auto window = Open();
    auto *hint = control<QLabel>(*window, "laHelpHint");
    EXPECT_EQ(hint->text(), THintHelper::GetHint(QString()));
    // restOn returns whether the event was handled; a handled event shows no tool tip.
    const auto restOn = [](QWidget *widget) {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        return QCoreApplication::sendEvent(widget, &event);
    };
    // The date box's own line edit stands for the box.
    auto *dates = control<QComboBox>(*window, "edQIFDateFormat");
    EXPECT_TRUE(restOn(dates->lineEdit()));
    EXPECT_EQ(hint->text(), THintHelper::GetHint(QStringLiteral("edQIFDateFormat")));
    EXPECT_FALSE(QToolTip::isVisible());
    // Resting on the label shows the hint of the edit it labels.
    restOn(control<QLabel>(*window, "laQIFAccountName"));
    EXPECT_EQ(hint->text(), THintHelper::GetHint(QStringLiteral("edQIFAccountName")));
    // Inside the grid, the grid explains itself.
    restOn(control<QTableView>(*window, "lvImport")->viewport());
    EXPECT_EQ(hint->text(), TTranslatableTexts::Text(TextIds::HintGrid));
}

TEST_F(MainWindowTest, TheLanguageMenuListsSwitchesAndStoresLanguages)
{
    // A language file in the user's config folder, with texts keyed by number.
    WriteWholeFile(FHome.Config() + QStringLiteral("/Halverd/Vantelo/de.lng"),
        "[TfmMain]\n10029=Datei aus Datei\n10003=Suchen\n10022=Summe\n10211=Datei nennen\n"
        "10043=Auszug waehlen\n10066=Alles\n10461=Hilfe aus Datei\n");
    const auto window = Open();
    auto *language = control<QMenu>(*window, "mnLanguage");
    // aboutToShow makes the menu rebuild its entries, so each lookup sees the current language
    // checked.
    const auto entry = [language](const QString &code) -> QAction * {
        Q_EMIT language->aboutToShow();
        for (QAction *action : language->actions()) {
            if (action->data().toString() == code)
                return action;
        }
        return nullptr;
    };
    ASSERT_NE(entry(QStringLiteral("de")), nullptr);
    EXPECT_FALSE(entry(QStringLiteral("de"))->isChecked());
    EXPECT_TRUE(entry(QStringLiteral("en"))->isChecked());
    // Sending a translation is disabled while the built-in English is in use.
    EXPECT_FALSE(control<QAction>(*window, "Submitselectedtranslation1")->isEnabled());

    entry(QStringLiteral("de"))->trigger();
    // Switching to de applies the file's texts to menus, buttons, column captions, the file box's
    // invitation and the help panel, and stores the language.
    EXPECT_EQ(control<QMenu>(*window, "mnFile")->title(), QStringLiteral("&Datei aus Datei"));
    EXPECT_EQ(control<QPushButton>(*window, "btReadFile")->text(), QStringLiteral("Suchen"));
    EXPECT_EQ(control<QTableView>(*window, "lvImport")->model()->headerData(V::colAmount, Qt::Horizontal),
        QStringLiteral("Summe"));
    EXPECT_EQ(control<QLineEdit>(*window, "edFileName")->text(), QStringLiteral("Datei nennen"));
    EXPECT_EQ(control<QLabel>(*window, "laHelpHint")->text(), QStringLiteral("Hilfe aus Datei"));
    EXPECT_TRUE(ReadWholeFile(SettingsFile()).find("language=de") != std::string::npos);
    EXPECT_TRUE(entry(QStringLiteral("de"))->isChecked());
    EXPECT_TRUE(control<QAction>(*window, "Submitselectedtranslation1")->isEnabled());
    QTest::mouseClick(control<QPushButton>(*window, "btReadFile"), Qt::LeftButton);
    EXPECT_EQ(FDialogs.OpenRequests.back().Title, QStringLiteral("Auszug waehlen"));
    // The open dialog's title and "All Files" filter are translated as well.
    EXPECT_EQ(FDialogs.OpenRequests.back().NameFilters.last(), QStringLiteral("Alles (*)"));

    entry(QStringLiteral("en"))->trigger();
    EXPECT_EQ(control<QMenu>(*window, "mnFile")->title(), QStringLiteral("&File"));
    EXPECT_EQ(control<QLineEdit>(*window, "edFileName")->text(),
        QStringLiteral("Type a file name here or browse and load..."));
    // Switching back to English restores the built-in texts.
    EXPECT_EQ(control<QLabel>(*window, "laHelpHint")->text(), TTranslatableTexts::BuiltInText(TextIds::HintDefault));
}

TEST_F(MainWindowTest, TheTranslationEditorsLanguageAppliesWithoutBeingStored)
{
    const auto window = Open();
    // The editor leaves the program in German.
    FDialogs.TranslatedLanguage = QStringLiteral("de");
    control<QAction>(*window, "mnAddEditTranslation")->trigger();
    EXPECT_EQ(FDialogs.Shown.last(), QStringLiteral("translation editor"));
    // The German text comes from outside this test, as it wrote no de.lng here.
    EXPECT_EQ(control<QPushButton>(*window, "btReadFile")->text(), QStringLiteral("Durchsuchen"));
    EXPECT_TRUE(ReadWholeFile(SettingsFile()).find("language=en") != std::string::npos);
    // The language is global, so the test puts English back for the tests that follow.
    Translator().SetLanguage(QStringLiteral("en"));
}

TEST_F(MainWindowTest, AStoredLanguageWithoutTextsChecksNoEntry)
{
    // A code that no language file matches.
    StoreSettings("language=xx\n");
    const auto window = Open();
    auto *language = control<QMenu>(*window, "mnLanguage");
    Q_EMIT language->aboutToShow();
    // The menu still lists more than three languages, and none is checked.
    EXPECT_GT(language->actions().size(), 3);
    for (QAction *action : language->actions())
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
}

TEST_F(MainWindowTest, EveryControlTheKeyboardReachesHasAName)
{
    const auto window = Open({ Checking });
    QStringList unnamed;
    // Skips widgets the keyboard cannot reach: no focus, disabled, in another window, or handing
    // their focus to a proxy.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // A widget that hands its focus on (a tab widget to its tabs) is spoken for by the other.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled() || widget->window() != window.get()
            || widget->focusProxy())
            continue;
        // Inner parts of a control (an editable box's line edit, a spin box's editor) speak for
        // the control.
        if (qobject_cast<QLineEdit *>(widget) && widget->parentWidget() != nullptr
            && (qobject_cast<QComboBox *>(widget->parentWidget()) || qobject_cast<QSpinBox *>(widget->parentWidget())))
            continue;
        // A control with no accessible interface, or with an empty name, is listed by object and
        // class name so the failure shows which one.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).isEmpty())
            unnamed << widget->objectName() + u':' + QString::fromLatin1(widget->metaObject()->className());
    }
    EXPECT_EQ(unnamed, QStringList());
}

} // namespace
