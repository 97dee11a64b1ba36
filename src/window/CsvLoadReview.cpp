#include "window/CsvLoadReview.h"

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
    return ok ? std::optional<QString>(name) : std::nullopt;
}

QString ReviewCsvLoad(
    QWidget *window, TConversionWorkspace &workspace, const QString &profilesFolder, ICsvProfileNameDialog &names)
{
    if (workspace.LoadedFiles().empty())
        return {};
    const TLoadedFile file = workspace.LoadedFiles().back();
    if (file.Skipped == TLoadedFile::TSkip::Refused) {
        ShowMessageBox(file.Problem, { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        return {};
    }
    if (file.Skipped == TLoadedFile::TSkip::NoProfile) {
        QFile input(file.Path);
        if (!input.open(QIODevice::ReadOnly))
            return {};
        TfmCsvMapping mapping(input.readAll(), file.Path, profilesFolder, names, window);
        if (mapping.exec() != QDialog::Accepted)
            return {};
        workspace.SetCsvProfiles(TCsvProfileChoice(profilesFolder, mapping.SavedProfileName()));
        workspace.LoadFile(file.Path);
        workspace.SetCsvProfiles(TCsvProfileChoice(profilesFolder, QString()));
        return ReviewCsvLoad(window, workspace, profilesFolder, names);
    }
    if (file.Rejected.empty())
        return {};
    return TTranslatableTexts::Text(TextIds::CsvRowsLeftOut).arg(file.Rejected.size());
}
