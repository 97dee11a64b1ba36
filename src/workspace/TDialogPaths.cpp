/*
 * Holds the folder and proposed file name for the open and save dialogs. Seed fills them from the
 * last session's files that still exist. PrepareOpen and PrepareSave fill the gaps from the file
 * box's text before a dialog is shown, and Opened and Saved record what the user picked. A folder,
 * once set, is changed only by Opened or Saved, so a later Prepare call never moves a dialog away
 * from where the user last went.
 */
#include "workspace/TDialogPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder part of a path as typed, with its separator; empty for a bare name.
QString folderPart(const QString &path) { return path.left(path.lastIndexOf(u'/') + 1); }

// Everything after the last slash; with no slash, lastIndexOf gives -1 and the whole text is the
// name.
QString namePart(const QString &path) { return path.mid(path.lastIndexOf(u'/') + 1); }

} // namespace

void TDialogPaths::Seed(const QString &storedLoadPath, const QString &storedSavePath)
{
    const QFileInfo loaded(storedLoadPath);
    // isFile is false for a missing path or a folder, so a stale entry leaves both fields as they
    // were.
    if (loaded.isFile()) {
        FOpenFolder = loaded.absolutePath();
        FOpenFileName = loaded.fileName();
    }
    const QFileInfo saved(storedSavePath);
    if (saved.isFile()) {
        FSaveFolder = saved.absolutePath();
        FSaveFileName = saved.fileName();
    }
}

void TDialogPaths::PrepareOpen(const QString &typed, const QString &downloadsFolder)
{
    if (FOpenFolder.isEmpty()) {
        const QString folder = folderPart(typed);
        // A bare name gives an empty folder part, and a typed folder that no longer exists fails
        // exists(); either way the dialog starts in downloadsFolder.
        FOpenFolder = !folder.isEmpty() && QDir(folder).exists() ? folder : downloadsFolder;
    }
    // While the box shows its invitation, the name from Seed or an earlier call is kept.
    if (!typed.isEmpty())
        FOpenFileName = namePart(typed);
}

void TDialogPaths::Opened(const QString &file) { FOpenFolder = QFileInfo(file).absolutePath(); }

void TDialogPaths::PrepareSave(const QString &boxText, const QStringList &loadedFiles, const QString &extension)
{
    if (FSaveFolder.isEmpty())
        FSaveFolder = folderPart(boxText);
    const QString name = namePart(boxText);
    // An empty box, or one ending in a slash, proposes the default name instead.
    if (name.isEmpty()) {
        FSaveFileName = QStringLiteral("file1.") + extension;
        return;
    }
    const QString proposed = WithExtension(name, extension);
    // proposed always ends in '.' plus the extension, so chopping extension.size() + 1 leaves the
    // stem: "stmt.qif" with "qif" gives "stmt".
    const QString base = proposed.chopped(extension.size() + 1);
    const QDir folder(FSaveFolder);
    FSaveFileName = proposed;
    // When "stmt.qif" in the save folder is a loaded file, the next try is "stmt-converted.qif",
    // then "stmt-converted-2.qif", and so on. A name of a file that does not exist ends the loop
    // at once.
    for (int attempt = 1; IsOneOf(folder.filePath(FSaveFileName), loadedFiles); ++attempt)
        FSaveFileName = base
            + (attempt == 1 ? QStringLiteral("-converted.") : QStringLiteral("-converted-%1.").arg(attempt))
            + extension;
}

void TDialogPaths::Saved(const QString &file)
{
    FSaveFileName = file;
    FSaveFolder = QFileInfo(file).absolutePath();
}

QString TDialogPaths::WithExtension(const QString &path, const QString &extension)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // Only a dot after the name's first character counts. So "a.b/c" gives "a.b/c.qif" and
    // ".profile" gives ".profile.qif".
    return (dot > nameStart ? path.left(dot) : path) + u'.' + extension;
}

bool TDialogPaths::IsOneOf(const QString &path, const QStringList &files)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has no canonical form, so it matches nothing, not even an equally
    // missing entry.
    if (canonical.isEmpty())
        return false;
    for (const QString &file : files) {
        if (QFileInfo(file).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}
