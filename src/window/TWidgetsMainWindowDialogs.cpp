/*
 * Implements IMainWindowDialogs with Qt widgets. File choices go through a QFileDialog set up from
 * a TFileDialogRequest, questions go through QInputDialog, and the program's own forms are shown
 * modally. Most methods pass MyApp()'s name, version and addresses, or the translator's language,
 * on to the form they open. Each dialog lives on the stack for the call and is gone when the
 * method returns.
 */
#include "window/TWidgetsMainWindowDialogs.h"

#include "localisation/TMorvaneTranslator.h"
#include "localisation/Translator.h"
#include "window/CheckForUpdates.h"
#include "window/CsvLoadReview.h"
#include "window/TConverterFirstNotice.h"
#include "window/TfmAbout.h"
#include "window/TfmCsvProfiles.h"
#include "window/TfmSelfTranslate.h"
#include "workspace/DesktopServices.h"
#include "workspace/TMyApp.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {

constexpr int FirstCopyrightYear = 2008;

// Copies the request into the dialog. An empty selected filter or file name is not applied, so
// Qt's own choice stays.
void prepare(QFileDialog &dialog, const TFileDialogRequest &request)
{
    dialog.setWindowTitle(request.Title);
    dialog.setDirectory(request.Folder);
    dialog.setNameFilters(request.NameFilters);
    if (!request.SelectedFilter.isEmpty())
        dialog.selectNameFilter(request.SelectedFilter);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
}

} // namespace

QStringList TWidgetsMainWindowDialogs::GetOpenFileNames(QWidget *parent, TFileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    prepare(dialog, request);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Written back even when the user cancels, so the next request can open with the filter last
    // chosen; this is why the request is not const here.
    request.SelectedFilter = dialog.selectedNameFilter();
    return accepted ? dialog.selectedFiles() : QStringList();
}

QString TWidgetsMainWindowDialogs::GetSaveFileName(QWidget *parent, const TFileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, request);
    // Cancelling, or accepting with nothing chosen, gives an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString TWidgetsMainWindowDialogs::AskText(QWidget *parent, const QString &title, const QString &prompt)
{
    // Cancelling gives an empty text, and trimming also turns an answer of only spaces into an
    // empty one.
    return QInputDialog::getText(parent, title, prompt).trimmed();
}

void TWidgetsMainWindowDialogs::ShowFirstNotice(QWidget *mainWindow) { TConverterFirstNotice::Show(mainWindow); }

void TWidgetsMainWindowDialogs::ShowAbout(QWidget *mainWindow)
{
    TfmAbout::ShowForm(mainWindow, MyApp().Name, MyApp().Version, MyApp().HomeURL, FirstCopyrightYear);
}

QString TWidgetsMainWindowDialogs::ShowSelfTranslate(QWidget *mainWindow)
{
    // Lends the editor this object's save dialog, so its save question works like the other file
    // questions here.
    const auto askSaveFileName
        = [this](QWidget *parent, const TFileDialogRequest &request) { return GetSaveFileName(parent, request); };
    return TfmSelfTranslate::ShowSelfTranslate(
        mainWindow, askSaveFileName, Translator().Language(), MyApp().Name, MyApp().Version, MyApp().HomeURL);
}

// The global qualifier calls the free function; unqualified, the name would be this method and it
// would call itself.
void TWidgetsMainWindowDialogs::CheckForUpdates(QWidget *mainWindow) { ::CheckForUpdates(mainWindow); }

void TWidgetsMainWindowDialogs::SendLanguageFile(QWidget *)
{
    const TMorvaneTranslator &translator = Translator();
    TfmSelfTranslate::SendLanguageFile(
        translator.Language(), translator.GetFileName(), MyApp().Name, MyApp().Version, MyApp().HomeURL);
}

// The parent is not used; the manual opens in the desktop's browser.
void TWidgetsMainWindowDialogs::ShowOnlineHelp(QWidget *) { ShellOpen(MyApp().ManualURL); }

int TWidgetsMainWindowDialogs::ChooseConvertedToForget(QWidget *mainWindow, const QStringList &choices)
{
    bool chosen = false;
    const QString choice = QInputDialog::getItem(mainWindow, TTranslatableTexts::Text(TextIds::ForgetConvertedTitle),
        TTranslatableTexts::Text(TextIds::ForgetConvertedPrompt), choices, 0, false, &chosen);
    // Returns -1 when the user cancels. Otherwise the choice is one of the list's texts, because
    // the item box is not editable. If two choices have the same text, indexOf gives the first of
    // them.
    return chosen ? int(choices.indexOf(choice)) : -1;
}

void TWidgetsMainWindowDialogs::ShowCsvProfiles(QWidget *mainWindow, const QString &profilesFolder)
{
    // Runs modally; its result is not needed.
    TfmCsvProfiles(profilesFolder, mainWindow).exec();
}

std::optional<QString> TWidgetsMainWindowDialogs::MapCsvStatement(
    QWidget *mainWindow, const QByteArray &bytes, const QString &path, const QString &profilesFolder)
{
    // The mapping dialog keeps a reference to this name dialog, so it must live at least as long
    // as the mapping dialog.
    TWidgetsCsvProfileNameDialog names;
    TfmCsvMapping mapping(bytes, path, profilesFolder, names, mainWindow);
    // The mapping dialog accepts only after a profile was written, so an accepted dialog gives
    // that profile's name.
    if (mapping.exec() != QDialog::Accepted)
        return std::nullopt;
    return mapping.SavedProfileName();
}
