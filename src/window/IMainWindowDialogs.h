#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What the window asks of an open or save dialog.
struct TFileDialogRequest
{
    QString Title;
    QString Folder;
    // Proposed in the name box; a bare name or a full path.
    QString FileName;
    // In Qt's form, "Name (*.a *.b)".
    QStringList NameFilters;
    // One of NameFilters, chosen when the dialog opens (the first when empty). The open dialog
    // sets it to the filter the user left chosen.
    QString SelectedFilter;
    // Added to a typed name without an extension.
    QString DefaultSuffix;
};

// The modal windows the main window opens and the network and desktop actions it starts. The
// program shows real ones; tests answer them, so no test waits on a modal window or a network.
class IMainWindowDialogs
{
public:
    virtual ~IMainWindowDialogs() = default;

    // The chosen existing files in the dialog's order; empty when cancelled.
    virtual QStringList GetOpenFileNames(QWidget *parent, TFileDialogRequest &request) = 0;
    // Asks before overwriting an existing file; empty when cancelled.
    virtual QString GetSaveFileName(QWidget *parent, const TFileDialogRequest &request) = 0;
    // A line of text the user types in answer to `prompt`; nothing when cancelled or left empty.
    virtual QString AskText(QWidget *parent, const QString &title, const QString &prompt) = 0;
    // The notice of a first start on this machine.
    virtual void ShowFirstNotice(QWidget *mainWindow) = 0;
    virtual void ShowAbout(QWidget *mainWindow) = 0;
    // The translation editor; the language to switch to, or empty to stay.
    virtual QString ShowSelfTranslate(QWidget *mainWindow) = 0;
    // Help ▸ "Check For Updates...", with whatever windows and messages it shows.
    virtual void CheckForUpdates(QWidget *mainWindow) = 0;
    // Language ▸ "Submit selected translation": sends the current language's file to the maker.
    virtual void SendLanguageFile(QWidget *mainWindow) = 0;
    // Help ▸ "Online Help": the manual in the browser.
    virtual void ShowOnlineHelp(QWidget *mainWindow) = 0;
    // File ▸ "Forget converted transactions...": which of `choices` to forget (its position), or
    // -1 when cancelled.
    virtual int ChooseConvertedToForget(QWidget *mainWindow, const QStringList &choices) = 0;
    // File ▸ "CSV Profiles...": the built-in and the user's profiles, built-in ones copied into
    // `profilesFolder` on request.
    virtual void ShowCsvProfiles(QWidget *mainWindow, const QString &profilesFolder) = 0;
    // The mapping window over a CSV statement no profile fits: the name of the profile the
    // user saved into `profilesFolder`, or nothing when cancelled.
    virtual std::optional<QString> MapCsvStatement(
        QWidget *mainWindow, const QByteArray &bytes, const QString &path, const QString &profilesFolder)
        = 0;

protected:
    IMainWindowDialogs() = default;
    IMainWindowDialogs(const IMainWindowDialogs &) = default;
    IMainWindowDialogs &operator=(const IMainWindowDialogs &) = default;
};
