/*
 * Shows Qt file dialogs, either to open several existing files or to save one file. Both kinds are
 * set up from the same request by prepare; a cancelled dialog yields an empty result.
 */
#include "workspace/TWidgetsFileDialogs.h"

#include <QFileDialog>

namespace {

void prepare(QFileDialog &dialog, const TFileDialogRequest &request)
{
    dialog.setWindowTitle(request.Title);
    dialog.setDirectory(request.Folder);
    dialog.setNameFilters(request.NameFilters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    // A suggested file name is preselected only when the request has one; otherwise the dialog
    // opens with no selection.
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
}

} // namespace

QStringList TWidgetsFileDialogs::GetOpenFileNames(QWidget *parent, const TFileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    prepare(dialog, request);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString TWidgetsFileDialogs::GetSaveFileName(QWidget *parent, const TFileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, request);
    // A dialog that was cancelled, or that was accepted with nothing selected, gives an empty
    // name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
