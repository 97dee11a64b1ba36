/*
 * Runs the self-updater and turns its result into what the user sees: a message when the program
 * is up to date, the server is unreachable or no update is available, and closing the main window
 * once the new program has started.
 */
#include "window/CheckForUpdates.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "window/TfmSelfUpdate.h"
#include "workspace/DesktopServices.h"
#include "workspace/TMyApp.h"

#include <QCoreApplication>
#include <QWidget>

void CheckForUpdates(QWidget *mainWindow)
{
    const TMyApp &app = MyApp();
    // The request is built from the application's version, addresses and setup file name, plus the
    // running executable's path; the surroundings are default ones.
    CheckForUpdates(mainWindow,
        { app.Version, app.VersionURL, app.DownloadURL, app.SetupFileName, app.DownloadWebURL,
            QCoreApplication::applicationFilePath() },
        {});
}

quint16 CheckForUpdates(QWidget *mainWindow, const TUpdateRequest &request, TUpdateSurroundings surroundings)
{
    TSelfUpdater updater(std::move(surroundings));
    // DoUpdate calls back here to show the offer window over mainWindow, and whatever ShowUpdate
    // returns goes back to DoUpdate.
    const quint16 result
        = updater.DoUpdate(request, [mainWindow](const TUpdateOffer &offer, const TUpdateProceedProc &proceed) {
              return TfmSelfUpdate::ShowUpdate(mainWindow, offer, proceed);
          });
    switch (result) {
    case urNotNewer:
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageUpToDate), { TMessageIcon::Information });
        break;
    case urUnreachable:
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageUpdateServerUnreachable).arg(request.VersionURL),
            { TMessageIcon::Warning });
        break;
    case urFailed:
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageUpdatesNotAvailable), { TMessageIcon::Information });
        break;
    case urStarted:
        // Closing, not quitting: the main window stores its settings as it closes, and the new
        // program starts with them.
        mainWindow->close();
        break;
    // Any other result shows nothing and leaves the window open.
    default:
        break;
    }
    return result;
}
