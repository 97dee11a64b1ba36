#pragma once

#include <QString>
#include <QStringList>

// Where the open and save dialogs start and what name they propose, for the life of a window:
// seeded from the paths the last session stored, then following the files the user chose.
class TDialogPaths
{
public:
    // The last session's loaded and saved files; names of files that no longer exist are left.
    void Seed(const QString &storedLoadPath, const QString &storedSavePath);

    // Before the open dialog: `typed` is the file box's text, empty while it shows its invitation.
    // A first open starts in the typed folder when it exists, else in the downloads folder.
    void PrepareOpen(const QString &typed, const QString &downloadsFolder);
    void Opened(const QString &file);
    const QString &OpenFolder() const { return FOpenFolder; }
    const QString &OpenFileName() const { return FOpenFileName; }

    // Before the save dialog: the file box's text (empty while it shows its invitation) gives
    // the proposed name with the output's extension (lower case, without the dot), never the
    // name of one of `loadedFiles` (a statement would otherwise be offered as its own output).
    void PrepareSave(
        const QString &boxText, const QStringList &loadedFiles, const QString &extension = QStringLiteral("qif"));
    void Saved(const QString &file);
    const QString &SaveFolder() const { return FSaveFolder; }
    const QString &SaveFileName() const { return FSaveFileName; }

    // "bank.checking.QBO" with "qif" -> "bank.checking.qif"; a name without an extension gets one.
    static QString WithExtension(const QString &path, const QString &extension);
    // True when `path` names the same existing file as one of `files`.
    static bool IsOneOf(const QString &path, const QStringList &files);

private:
    QString FOpenFolder;
    QString FOpenFileName;
    QString FSaveFolder;
    QString FSaveFileName;
};
