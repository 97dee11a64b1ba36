/*
 * Tests a modal editor for language files. It shows an original column and a translation column,
 * saves the result as a CR LF file with a byte order mark, and can upload that file as multipart
 * form parts. The fixture wires the editor to a translator over a temporary data folder, a
 * recorded user interface whose message answers the tests preset, a save-dialog callback fed from
 * a queue, and a parent widget. Open sets the user's locale and the current language before it
 * builds the editor. ExecuteWhile queues steps onto the event loop so they run inside Execute's
 * modal loop. A loopback endpoint records uploaded parts in arrival order.
 */
#include "localisation/TScopedDefaultLocale.h"
#include "localisation/TestLanguageFolder.h"
#include "updates/TLoopbackServer.h"
#include "workspace/TRecordingUserInterface.h"

#include "localisation/LanguageMenuEntries.h"
#include "localisation/SupportedLocales.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "window/IMainWindowDialogs.h"
#include "window/TTranslationTableModel.h"
#include "window/TfmSelfTranslate.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// AppName is given to the translator and the editor, and is uploaded as the "type" part.
// AppVersion is uploaded as the "version" part.
const QString AppName = u"Vantelo"_s;
const QString AppVersion = u"3.0.9.0"_s;
// The UTF-8 byte order mark, which every saved language file is expected to start with.
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// Looks a child up by object name. A missing control records a failure with its name and returns
// nullptr.
template <typename T> T *Control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1StringView(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QTableView *Grid(const TfmSelfTranslate &window) { return Control<QTableView>(window, "listTranslation"); }

// Assumes the grid's model is a TTranslationTableModel; the qobject_cast result is dereferenced
// unchecked.
const TTranslationTableModel &Model(const TfmSelfTranslate &window)
{
    return *qobject_cast<const TTranslationTableModel *>(Grid(window)->model());
}

// The row of the line with that key (or that whole line, for a header).
int RowOf(const TfmSelfTranslate &window, const QString &name)
{
    // The model's rows follow the order of this vector, so the position of a match is its grid
    // row. When nothing matches, a failure is recorded and rows.size() is returned, which is past
    // the last row.
    const std::vector<TTranslationRow> &rows = Model(window).Rows().Rows();
    const auto found
        = std::find_if(rows.cbegin(), rows.cend(), [&name](const TTranslationRow &row) { return row.Name == name; });
    EXPECT_NE(found, rows.cend()) << name.toStdString();
    return int(found - rows.cbegin());
}

QString Cell(const TfmSelfTranslate &window, const QString &name, int column)
{
    // Column 0 holds the original text and column 1 the translation, as the header texts in the
    // tests show.
    return Grid(window)->model()->index(RowOf(window, name), column).data().toString();
}

// Starts editing the cell as a double-click would; the editor when one opened.
QLineEdit *StartEditing(const TfmSelfTranslate &window, const QString &name, int column)
{
    QTableView *grid = Grid(window);
    const QModelIndex cell = grid->model()->index(RowOf(window, name), column);
    // edit opens an editor only when the model allows it, so a null result from indexWidget means
    // the cell is not editable.
    grid->edit(cell);
    return qobject_cast<QLineEdit *>(grid->indexWidget(cell));
}

// Types a translation into the value cell and confirms it with Enter.
void Translate(const TfmSelfTranslate &window, const QString &name, const QString &text)
{
    QLineEdit *editor = StartEditing(window, name, TTranslationTableModel::ColumnTranslation);
    ASSERT_NE(editor, nullptr);
    // Selecting all first makes the typed text replace the cell's content instead of being
    // inserted into it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate hands the text to the model on the next turn of the event loop.
    QCoreApplication::processEvents();
}

void Choose(QComboBox *box, const QString &caption)
{
    // findText needs the exact caption and returns -1 when there is none, which the assertion
    // reports by caption.
    const int index = box->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    box->setCurrentIndex(index);
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, which makes startsWith and isEmpty
    // checks fail visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every line ends in CR LF.
bool HasCrLfLineEnds(const QByteArray &bytes)
{
    // For "a\r\nb\r\n" each count is 2 and the result is true. A lone "\n" or "\r" makes the
    // counts differ, and a missing final CR LF fails the endsWith check.
    return bytes.endsWith("\r\n") && bytes.count('\n') == bytes.count("\r\n") && bytes.count('\r') == bytes.count('\n');
}

// One part of a form upload as the server's parser saw it.
struct TReceivedPart
{
    std::string Name;
    std::string FileName;
    std::string Content;
    // The defaulted comparison lets whole part lists be compared with EXPECT_EQ. The stream
    // operator prints only the content size, to keep failure messages short.
    bool operator==(const TReceivedPart &) const = default;
};

std::ostream &operator<<(std::ostream &out, const TReceivedPart &part)
{
    return out << '{' << part.Name << ", " << part.FileName << ", " << part.Content.size() << " bytes}";
}

// The maker's translation endpoint on loopback: records the parts in arrival order and answers
// with a status and a text.
class TTranslationEndpoint
{
public:
    TTranslationEndpoint(int status, std::string answer)
    {
        // The content reader calls the first lambda at each part's headers, which appends a new
        // record. It calls the second for each chunk of body data, which goes to the latest
        // record, so Parts keeps arrival order. Returning true from both keeps the reader going.
        FServer.Routes().Post("/lib/translate.php",
            [this, status, answer](
                const httplib::Request &, httplib::Response &response, const httplib::ContentReader &reader) {
                reader(
                    [this](const httplib::MultipartFormData &part) {
                        Parts.push_back({ part.name, part.filename, {} });
                        return true;
                    },
                    [this](const char *data, size_t length) {
                        Parts.back().Content.append(data, length);
                        return true;
                    });
                // Status and answer are set only after the whole body has been read, so every part
                // is recorded even when the status is an error.
                response.status = status;
                response.set_content(answer, "text/plain");
            });
        FServer.Start();
    }

    // The home page address, without a final "/" as the identity has it.
    QString UrlHome() const { return FServer.Url(QString()); }

    std::vector<TReceivedPart> Parts;

private:
    TLoopbackServer FServer;
};

class SelfTranslateWindowTest : public testing::Test
{
protected:
    SelfTranslateWindowTest()
    {
        // The temporary data folder is added to the translator's search paths. Saves land there,
        // and the tests inspect it afterwards.
        FTranslator.AppendPath(FDataFolder.Path());
        // Inside the offscreen screen (800 by 600), where Qt keeps windows.
        FMainWindow.setGeometry(20, 20, 760, 560);
    }

    // The editor for the current language `current` of a user whose locale is `userLocale`,
    // as ShowSelfTranslate makes it, but not yet shown.
    std::unique_ptr<TfmSelfTranslate> Open(const QString &current, const QLocale &userLocale)
    {
        // The previous one first, so that the machine's locale comes back at the end.
        FUserLocale.reset();
        // The new scope is created only after the old one has been destroyed, so it records the
        // locale that was just restored.
        FUserLocale = std::make_unique<TScopedDefaultLocale>(userLocale);
        FTranslator.SetLanguage(current);
        return std::make_unique<TfmSelfTranslate>(
            FTranslator,
            [this](QWidget *parent, const TFileDialogRequest &request) {
                // The callback records each save-dialog request and answers from FSaveAnswers in
                // order. An empty queue answers with an empty string, which the editor treats as a
                // cancelled dialog.
                EXPECT_NE(parent, nullptr);
                FSaveRequests.push_back(request);
                if (FSaveAnswers.empty())
                    return QString();
                const QString answer = FSaveAnswers.front();
                FSaveAnswers.pop_front();
                return answer;
            },
            AppName, AppVersion, FUrlHome, &FMainWindow);
    }

    // Runs `steps` inside the editor's modal loop once it shows, then returns what Execute
    // returned. The steps end the loop, by a save or by closing the window.
    QString ExecuteWhile(TfmSelfTranslate &window, const QString &current, const std::function<void()> &steps)
    {
        // The parent is shown first, so that the editor can be placed over it.
        FMainWindow.show();
        bool ran = false;
        // A queued call runs only once Execute's modal loop processes events, so the steps see the
        // editor shown and modal. The reference captures stay valid because Execute blocks until
        // the loop ends.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                ran = true;
                EXPECT_EQ(QApplication::activeModalWidget(), &window);
                steps();
                // Whatever happened, no test may hang in the modal loop.
                if (window.isVisible())
                    window.reject();
            },
            Qt::QueuedConnection);
        const QString result = window.Execute(current);
        EXPECT_TRUE(ran);
        return result;
    }

    QStringList DataFolderFiles() const { return QDir(FDataFolder.Path()).entryList(QDir::Files); }

    // Built-in texts before and after, whatever the windows translate.
    TScopedTranslatableTexts FTexts;
    TScopedRecordingUserInterface FUserInterface;
    // Declared after FUserInterface, so the reference is bound to an already constructed recorder.
    TRecordingUserInterface &FUser = FUserInterface.Recorded();
    TTestLanguageFolder FDataFolder;
    TMorvaneTranslator FTranslator { AppName };
    std::unique_ptr<TScopedDefaultLocale> FUserLocale;
    // Nothing is expected to answer on port 9. Tests that upload point this at a loopback endpoint
    // before opening the editor.
    QString FUrlHome = u"http://127.0.0.1:9/"_s;
    std::deque<QString> FSaveAnswers;
    // Every request the save dialog received, in order, checked after each save.
    std::vector<TFileDialogRequest> FSaveRequests;
    // Destroyed first, with any editor still parented to it.
    QWidget FMainWindow;
};

// The user locales used by the tests. Each pairing with a current language decides the target
// language and the mode the editor opens in.
const QLocale Germany(QLocale::German, QLocale::Germany);
const QLocale Canada(QLocale::English, QLocale::Canada);
const QLocale FrenchCanada(QLocale::French, QLocale::Canada);

TEST_F(SelfTranslateWindowTest, GermanUserOfGermanCreatesGermanForGermanyFromAGermanCopy)
{
    const auto window = Open(u"de"_s, Germany);
    window->show();

    EXPECT_TRUE(Control<QRadioButton>(*window, "rbCreateNewTranslation")->isChecked());
    EXPECT_TRUE(Control<QLabel>(*window, "laBasedOn")->isVisible());
    EXPECT_TRUE(Control<QComboBox>(*window, "cbLanguageLocale")->isVisible());
    EXPECT_EQ(Control<QComboBox>(*window, "cbLanguageLocale")->currentText(), u"de - Deutsch ( Deutschland )"_s);
    EXPECT_EQ(Control<QComboBox>(*window, "cbExistingLanguageLocale")->currentText(), u"de - Deutsch"_s);
    // In create mode the target is the base language plus the user's country, lower-cased: "de"
    // with Germany gives "de-de".
    EXPECT_EQ(window->TargetLanguage(), u"de-de"_s);
    EXPECT_EQ(window->BaseLanguage(), u"de"_s);

    // Every line of the German file, the German text on both sides.
    EXPECT_EQ(Model(*window).rowCount(), FTranslator.GetLanguageFile(u"de"_s)->size());
    EXPECT_EQ(Cell(*window, u"[TfmMain]"_s, 0), u"[TfmMain]"_s);
    for (const int column : { 0, 1 }) {
        EXPECT_EQ(Cell(*window, u"10003"_s, column), u"Durchsuchen"_s);
        EXPECT_EQ(Cell(*window, u"32010"_s, column), u"Speichern"_s);
    }
    EXPECT_TRUE(Control<QPushButton>(*window, "btSave")->isEnabled());

    // The window speaks the current language.
    EXPECT_EQ(window->windowTitle(), u"\u00DCbersetzen Sie selbst! (Vielen Dank im Voraus!)"_s);
    EXPECT_EQ(Control<QRadioButton>(*window, "rbCreateNewTranslation")->text(), u"Neue \u00DCbersetzung erstellen"_s);
    EXPECT_EQ(Control<QPushButton>(*window, "btLoad")->text(), u"Laden"_s);
    EXPECT_EQ(Control<QPushButton>(*window, "btSave")->text(), u"Speichern"_s);
    const QTableView *grid = Grid(*window);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u"Original"_s);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), u"\u00DCbersetzung"_s);
    // The first column keeps a fixed width, and the second takes at least the rest.
    EXPECT_EQ(grid->columnWidth(0), 243);
    EXPECT_GE(grid->columnWidth(1), 292);
}

TEST_F(SelfTranslateWindowTest, OpensInEditModeOnlyForTheUsersOwnLocaleCodeAndCancelWritesNothing)
{
    const struct
    {
        // The editor opens in edit mode only when the current language code equals the user's
        // locale code: "en-ca" with Canada. "en" and "de" open in create mode.
        const char16_t *Current;
        QLocale User;
        bool EditMode;
    } cases[] = {
        { u"en-ca", Canada, true },
        { u"en", Canada, false },
        { u"de", Germany, false },
    };
    for (const auto &c : cases) {
        const QString current = QString::fromUtf16(c.Current);
        SCOPED_TRACE(current.toStdString());
        const auto window = Open(current, c.User);
        const QString result = ExecuteWhile(*window, current, [&] {
            EXPECT_EQ(Control<QRadioButton>(*window, "rbEditExistingTranslation")->isChecked(), c.EditMode);
            EXPECT_EQ(Control<QLabel>(*window, "laBasedOn")->isVisible(), !c.EditMode);
            EXPECT_EQ(Control<QComboBox>(*window, "cbLanguageLocale")->isVisible(), !c.EditMode);
            EXPECT_TRUE(window->isSizeGripEnabled());
            EXPECT_EQ(window->parentWidget(), &FMainWindow);
            // Halving odd sizes may put the centres a pixel apart.
            EXPECT_LE((window->geometry().center() - FMainWindow.geometry().center()).manhattanLength(), 1);
            window->reject();
        });
        EXPECT_EQ(result, current) << "the caller re-applies the current language";
    }
    // Cancelling writes no file and asks nothing.
    EXPECT_TRUE(DataFolderFiles().isEmpty());
    EXPECT_TRUE(FUser.Messages.empty());
}

TEST_F(SelfTranslateWindowTest, CloseAsksBeforeLosingTypedTranslations)
{
    const auto window = Open(u"de"_s, Germany);
    const QString result = ExecuteWhile(*window, u"de"_s, [&] {
        Translate(*window, u"32010"_s, u"Sichern"_s);
        // Answering No to the question about losing typed text keeps the editor open with the edit
        // intact. The question defaults to No, and a second click answered Yes closes the editor.
        FUser.Answer = TMessageResult::No;
        Control<QPushButton>(*window, "btClose")->click();
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(FUser.Messages.size(), 1u);
        EXPECT_EQ(FUser.Messages[0].DefaultButton, TMessageResult::No);
        EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Sichern"_s);
        FUser.Answer = TMessageResult::Yes;
        Control<QPushButton>(*window, "btClose")->click();
    });
    EXPECT_EQ(result, u"de"_s);
    EXPECT_TRUE(DataFolderFiles().isEmpty());
}

TEST_F(SelfTranslateWindowTest, ModeButtonsShowAndHideTheCreateModeControls)
{
    const auto window = Open(u"de"_s, Germany);
    window->show();
    Control<QRadioButton>(*window, "rbEditExistingTranslation")->click();
    EXPECT_FALSE(Control<QLabel>(*window, "laBasedOn")->isVisible());
    EXPECT_FALSE(Control<QComboBox>(*window, "cbLanguageLocale")->isVisible());
    // Edit mode targets the current language itself. Create mode switches back to base plus
    // locale.
    EXPECT_EQ(window->TargetLanguage(), u"de"_s);
    Control<QRadioButton>(*window, "rbCreateNewTranslation")->click();
    EXPECT_TRUE(Control<QLabel>(*window, "laBasedOn")->isVisible());
    EXPECT_TRUE(Control<QComboBox>(*window, "cbLanguageLocale")->isVisible());
    EXPECT_EQ(window->TargetLanguage(), u"de-de"_s);
}

TEST_F(SelfTranslateWindowTest, ChoosingALanguageReloadsOnlyUntilTheFirstEdit)
{
    const auto window = Open(u"de"_s, Germany);
    window->show();
    auto *base = Control<QComboBox>(*window, "cbExistingLanguageLocale");

    Choose(base, u"fr - fran\u00E7ais"_s);
    // Before any edit, choosing a base reloads both columns from that language.
    EXPECT_EQ(Cell(*window, u"32010"_s, 0), u"Enregistrer"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Enregistrer"_s);

    Translate(*window, u"32010"_s, u"Sichern"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Sichern"_s);
    // After an edit, changing the base or the locale reloads nothing, so the typed translation
    // survives. Only Load reloads, from the chosen base (Italian), while the target follows the
    // locale box.
    Choose(base, u"it - italiano"_s);
    Choose(Control<QComboBox>(*window, "cbLanguageLocale"), u"fr - fran\u00E7ais ( Canada )"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 0), u"Enregistrer"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Sichern"_s);

    Control<QPushButton>(*window, "btLoad")->click();
    EXPECT_EQ(window->TargetLanguage(), u"fr-ca"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 0), u"Salva"_s);
    EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Salva"_s);
}

TEST_F(SelfTranslateWindowTest, OnlyTheTranslationOfAKeyLineOpensAnEditor)
{
    const auto window = Open(u"de"_s, Germany);
    window->show();
    const struct
    {
        const char16_t *Line;
        int Column;
        bool Editable;
    } cases[] = {
        { u"[TfmSelfTranslate]", 0, false },
        { u"[TfmSelfTranslate]", 1, false },
        { u"32010", 0, false },
        { u"32010", 1, true },
    };
    // Only the translation column of a key line is editable. Header lines and original texts
    // refuse an editor.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(c.Line).toStdString() << ", column " << c.Column);
        QLineEdit *editor = StartEditing(*window, QString::fromUtf16(c.Line), c.Column);
        EXPECT_EQ(editor != nullptr, c.Editable);
        // Escape closes the editor without committing, so the next case starts from an unedited
        // grid.
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(SelfTranslateWindowTest, NoKeyInTheGridThrowsTheTranslationsAway)
{
    const auto window = Open(u"de"_s, Germany);
    window->show();
    Translate(*window, u"32010"_s, u"Sichern"_s);
    QTableView *grid = Grid(*window);
    grid->setCurrentIndex(grid->model()->index(RowOf(*window, u"32010"_s), 1));
    // None of these keys, pressed on the grid itself, closes the dialog or drops the typed
    // translation.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        SCOPED_TRACE(key);
        QTest::keyClick(grid, key);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Cell(*window, u"32010"_s, 1), u"Sichern"_s);
    }
}

TEST_F(SelfTranslateWindowTest, WithoutChoicesTheGridStaysEmptyAndCannotBeSaved)
{
    // No language current: nothing is chosen as the base, and American English has no texts.
    const auto window = Open(u"default"_s, QLocale(QLocale::English, QLocale::UnitedStates));
    window->show();
    auto *base = Control<QComboBox>(*window, "cbExistingLanguageLocale");
    EXPECT_EQ(base->currentIndex(), -1);
    EXPECT_EQ(window->BaseLanguage(), QString());
    EXPECT_EQ(window->TargetLanguage(), u"en-us"_s);
    EXPECT_EQ(Model(*window).rowCount(), 0);
    EXPECT_FALSE(Control<QPushButton>(*window, "btSave")->isEnabled());

    // Choosing a base fills the grid, which is what enables Save.
    Choose(base, u"en - English"_s);
    EXPECT_GT(Model(*window).rowCount(), 0);
    EXPECT_TRUE(Control<QPushButton>(*window, "btSave")->isEnabled());
}

TEST_F(SelfTranslateWindowTest, SavedTranslationGoesToTheDataFolderAndBecomesTheLanguageToSwitchTo)
{
    const auto window = Open(u"fr"_s, FrenchCanada);
    // No answers the question about sending the file, so nothing is uploaded.
    FUser.Answer = TMessageResult::No;
    const QString result = ExecuteWhile(*window, u"fr"_s, [&] {
        EXPECT_EQ(window->TargetLanguage(), u"fr-ca"_s);
        Translate(*window, u"32010"_s, u"Sauvegarder"_s);
        Control<QPushButton>(*window, "btSave")->click();
        EXPECT_FALSE(window->isVisible()) << "closed after the save";
    });
    EXPECT_EQ(result, u"fr-ca"_s);

    // The first data path is writable, so the file goes there without opening the save dialog.
    EXPECT_EQ(DataFolderFiles(), QStringList { u"fr-ca.lng"_s });
    const QByteArray saved = FileBytes(FDataFolder.Path() + u"fr-ca.lng"_s);
    // The saved file starts with the byte order mark and a "[credits]" section, then the base's
    // lines with the typed translation in place.
    EXPECT_TRUE(saved.startsWith(ByteOrderMark + "[credits]\r\n"));
    EXPECT_TRUE(HasCrLfLineEnds(saved));
    EXPECT_TRUE(saved.contains("\r\n32010=Sauvegarder\r\n"));
    EXPECT_TRUE(saved.contains("\r\n10003=Parcourir\r\n"));
    EXPECT_TRUE(FSaveRequests.empty());

    // The question in the current language; "No" sends nothing.
    ASSERT_EQ(FUser.Messages.size(), 1u);
    EXPECT_EQ(FUser.Messages[0].Text,
        u"Souhaitez-vous nous envoyer le fichier de langue pour qu'il soit inclus dans la version officielle ?"_s);
    EXPECT_EQ(FUser.Messages[0].Icon, TMessageIcon::Question);
    EXPECT_EQ(FUser.Messages[0].Buttons, TMessageButtons::YesNo);

    // The Language menu now offers it, from the file.
    EXPECT_EQ(FTranslator.GetTranslationType(u"fr-ca"_s), TTranslationLanguageFileType::tlftFile);
    // After the save, the translator finds the new file and the Language menu lists it under its
    // own caption.
    const std::vector<TMyLocaleInfo> menu = LanguageMenuEntries(FTranslator, SupportedLocales());
    EXPECT_TRUE(std::any_of(menu.cbegin(), menu.cend(), [](const TMyLocaleInfo &entry) {
        return entry.CountryLanguage == u"fr-ca"_s && entry.Caption == u"fr - fran\u00E7ais ( Canada )"_s;
    }));
}

TEST_F(SelfTranslateWindowTest, UnwritableDataFolderLeadsToTheSaveDialog)
{
    // A file where the data folder should be: nobody, not even root, can write below it.
    const QString notAFolder = FDataFolder.Write(u"plain"_s, "x") + u'/';
    // Putting this path first makes it the folder the editor tries to save into first.
    FTranslator.AddPathInFront(notAFolder);
    TTestLanguageFolder elsewhere;
    const QString chosen = elsewhere.Path() + u"mine.lng"_s;
    const QString failsAgain = notAFolder + u"again.lng"_s;

    // AnotherPlace: the dialog proposes the default name, and the chosen path saves. Cancelled: an
    // empty answer gives up. FailsAgainThenCancelled: the second path fails too, the dialog is
    // shown again proposing that path, and then it is cancelled.
    const struct
    {
        const char *Name;
        std::deque<QString> Answers;
        QStringList Proposed;
        bool Saved;
    } cases[] = {
        { "AnotherPlace", { chosen }, { notAFolder + u"fr-ca.lng"_s }, true },
        { "Cancelled", { QString() }, { notAFolder + u"fr-ca.lng"_s }, false },
        { "FailsAgainThenCancelled", { failsAgain, QString() }, { notAFolder + u"fr-ca.lng"_s, failsAgain }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        FUser.Messages.clear();
        FUser.Answer = TMessageResult::No;
        FSaveRequests.clear();
        FSaveAnswers = c.Answers;
        const auto window = Open(u"fr"_s, FrenchCanada);
        window->show();
        Control<QPushButton>(*window, "btSave")->click();

        QStringList proposed;
        for (const TFileDialogRequest &request : FSaveRequests) {
            // In the language of the editor.
            EXPECT_EQ(request.Title, u"Enregistrer le fichier de langue"_s);
            // The request's folder has no trailing slash, so one is added before comparing it with
            // notAFolder.
            EXPECT_EQ(request.Folder + u'/', notAFolder);
            proposed << request.FileName;
        }
        EXPECT_EQ(proposed, c.Proposed);
        const qsizetype failures = c.Proposed.size();
        // One error message for each failed write, that is one for each dialog shown, plus the
        // send question when a save succeeds.
        ASSERT_EQ(FUser.Messages.size(), size_t(failures + (c.Saved ? 1 : 0)));
        for (qsizetype i = 0; i < failures; ++i) {
            EXPECT_EQ(FUser.Messages[size_t(i)].Text,
                u"Impossible d'enregistrer le fichier de langue. Veuillez choisir un autre emplacement."_s);
            EXPECT_EQ(FUser.Messages[size_t(i)].Icon, TMessageIcon::Error);
        }
        EXPECT_EQ(QFile::exists(chosen), c.Saved);
        EXPECT_EQ(window->isVisible(), !c.Saved);
        // The dialog is accepted, and closes, only when a write succeeded.
        EXPECT_EQ(window->result() == QDialog::Accepted, c.Saved);
        if (c.Saved) {
            EXPECT_EQ(FUser.Messages.back().Icon, TMessageIcon::Question);
            EXPECT_TRUE(FileBytes(chosen).startsWith(ByteOrderMark));
            // The file is removed so the next case starts without it.
            QFile::remove(chosen);
        }
    }
    // After all cases, the data folder still holds only the blocking file.
    EXPECT_EQ(DataFolderFiles(), QStringList { u"plain.lng"_s });
}

TEST_F(SelfTranslateWindowTest, YesSendsTheSavedFileWithTheProductAndLanguage)
{
    TTranslationEndpoint endpoint(200, "thanks");
    // The editor uploads to the endpoint's address, so Open must come after this assignment.
    FUrlHome = endpoint.UrlHome();
    FUser.Answer = TMessageResult::Yes;
    const auto window = Open(u"fr"_s, FrenchCanada);
    window->show();
    Control<QPushButton>(*window, "btSave")->click();
    EXPECT_FALSE(window->isVisible());

    const QByteArray saved = FileBytes(FDataFolder.Path() + u"fr-ca.lng"_s);
    ASSERT_FALSE(saved.isEmpty());
    // Four parts arrive in this order: product, version, target language, and the saved file under
    // its own name with identical bytes.
    EXPECT_EQ(endpoint.Parts,
        (std::vector<TReceivedPart> { { "type", "", "Vantelo" }, { "version", "", "3.0.9.0" },
            { "language", "", "fr-ca" }, { "file", "fr-ca.lng", saved.toStdString() } }));
    // First the send question, then the server's answer shown as information.
    ASSERT_EQ(FUser.Messages.size(), 2u);
    EXPECT_EQ(FUser.Messages[1].Text, u"R\u00E9ponse re\u00E7ue :\nthanks"_s);
    EXPECT_EQ(FUser.Messages[1].Icon, TMessageIcon::Information);
}

TEST_F(SelfTranslateWindowTest, SendLanguageFileShowsTheAnswerOrTheSupportAddress)
{
    // SendLanguageFile is called without a window, with a small German file and a home address
    // ending in "/".
    const QString file = FDataFolder.Write(u"de"_s, "\xEF\xBB\xBF[TfmMain]\r\n10003=Durchsuchen\r\n");
    const struct
    {
        int Status;
        bool Sent;
        const char16_t *Message;
    } cases[] = {
        { 200, true, u"Received response:\nthanks" },
        { 500, false, u"Unable to send the file.\nPlease send us the file by email (support@vantelo.app)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Status);
        FUser.Messages.clear();
        TTranslationEndpoint endpoint(c.Status, "thanks");
        EXPECT_EQ(
            TfmSelfTranslate::SendLanguageFile(u"de"_s, file, AppName, AppVersion, endpoint.UrlHome() + u'/'), c.Sent);
        // All four parts arrive whatever the status, because the endpoint reads the whole body
        // first. The file is kept in both cases.
        EXPECT_EQ(endpoint.Parts.size(), 4u);
        ASSERT_EQ(FUser.Messages.size(), 1u);
        EXPECT_EQ(FUser.Messages[0].Text, QString::fromUtf16(c.Message));
        EXPECT_EQ(FUser.Messages[0].Icon, TMessageIcon::Information);
        EXPECT_TRUE(QFile::exists(file));
    }
}

TEST_F(SelfTranslateWindowTest, FollowsLanguageChangesWhileItLivesAndItsMessagesOutliveIt)
{
    {
        // While the editor lives, SetLanguage retitles it and its grid headers at once.
        const auto window = Open(u"en"_s, Canada);
        EXPECT_EQ(window->windowTitle(), u"Translate yourself! (Thank you in advance!)"_s);
        FTranslator.SetLanguage(u"de"_s);
        EXPECT_EQ(window->windowTitle(), u"\u00DCbersetzen Sie selbst! (Vielen Dank im Voraus!)"_s);
        EXPECT_EQ(Grid(*window)->model()->headerData(1, Qt::Horizontal).toString(), u"\u00DCbersetzung"_s);
    }
    // The window is gone; the German messages stay.
    FTranslator.SetLanguage(u"en"_s);
    // With the editor destroyed, switching back to English leaves the shared texts as the editor
    // last translated them.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::MessageReceivedResponse), u"Erhaltene Antwort:"_s);
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::QuestionSendLanguageFile),
        u"M\u00F6chten Sie uns die Sprachdatei senden, damit sie in die offizielle Version aufgenommen wird?"_s);
}

TEST_F(SelfTranslateWindowTest, ShowSelfTranslateWaitsOverTheMainWindowAndFreesTheEditor)
{
    // ShowSelfTranslate builds the editor over the given parent, runs it modally and returns the
    // language to apply. On reject that is the current one, here "xx". Afterwards no editor
    // remains as a child.
    FMainWindow.show();
    bool shown = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            auto *window = qobject_cast<TfmSelfTranslate *>(QApplication::activeModalWidget());
            // A failed ASSERT returns only from the lambda and leaves shown false, so the test
            // still fails without hanging.
            ASSERT_NE(window, nullptr);
            shown = true;
            EXPECT_EQ(window->parentWidget(), &FMainWindow);
            window->reject();
        },
        Qt::QueuedConnection);
    const QString result = TfmSelfTranslate::ShowSelfTranslate(
        &FMainWindow, [](QWidget *, const TFileDialogRequest &) { return QString(); }, u"xx"_s, AppName, AppVersion,
        FUrlHome);
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, u"xx"_s);
    EXPECT_TRUE(FMainWindow.findChildren<TfmSelfTranslate *>().isEmpty());
}

} // namespace
