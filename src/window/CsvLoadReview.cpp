/*
 * Provides the program's profile-name input box and the follow-up after a CSV load. ReviewCsvLoad
 * looks only at the last loaded file. A refused profile becomes a warning, and a statement no
 * profile fits goes to the mapping window and is loaded again with the saved profile. Rows left
 * out are returned as status text.
 */
#include "window/CsvLoadReview.h"

#include "window/IMainWindowDialogs.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/DesktopServices.h"
#include "workspace/TConversionWorkspace.h"

#include <QFile>
#include <QInputDialog>

std::optional<QString> TWidgetsCsvProfileNameDialog::AskProfileName(QWidget *parent, const QString &proposal)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, TTranslatableTexts::Text(TextIds::CsvMappingSave),
        TTranslatableTexts::Text(TextIds::CsvMappingProfileName), QLineEdit::Normal, proposal, &ok);
    // Cancelling gives nothing, while an accepted empty name is still returned.
    return ok ? std::optional<QString>(name) : std::nullopt;
}

QString ReviewCsvLoad(
    QWidget *window, TConversionWorkspace &workspace, const QString &profilesFolder, IMainWindowDialogs &dialogs)
{
    if (workspace.LoadedFiles().empty())
        return {};
    // A copy is taken, because the reload below changes the workspace's list.
    const TLoadedFile file = workspace.LoadedFiles().back();
    if (file.Skipped == TLoadedFile::TSkip::Refused) {
        ShowMessageBox(file.Problem, { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        return {};
    }
    if (file.Skipped == TLoadedFile::TSkip::NoProfile) {
        QFile input(file.Path);
        if (!input.open(QIODevice::ReadOnly))
            return {};
        const std::optional<QString> profile
            = dialogs.MapCsvStatement(window, input.readAll(), file.Path, profilesFolder);
        if (!profile)
            return {};
        // The saved profile is chosen for this one reload only and is replaced right after by a
        // choice without a profile name.
        workspace.SetCsvProfiles(TCsvProfileChoice(profilesFolder, *profile));
        workspace.LoadFile(file.Path);
        workspace.SetCsvProfiles(TCsvProfileChoice(profilesFolder, QString()));
        // The review then runs again on the outcome of the reload.
        return ReviewCsvLoad(window, workspace, profilesFolder, dialogs);
    }
    if (file.Rejected.empty())
        return {};
    // The count of rejected rows fills the status text's placeholder.
    return TTranslatableTexts::Text(TextIds::CsvRowsLeftOut).arg(file.Rejected.size());
}
