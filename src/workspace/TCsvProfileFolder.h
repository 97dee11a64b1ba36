#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// The profiles CSV statements are read with, as the user sees them: their own in the profile
// folder and the ones that come with the program; and the writing of a profile into that
// folder, which never replaces one of the user's files without asking.
class TCsvProfileFolder
{
public:
    struct TEntry
    {
        // The profile's Name, or its file's base name when it has none or cannot be read.
        QString Name;
        // A file in the folder, or the resource of a built-in profile.
        QString Path;
        bool BuiltIn = false;
    };

    explicit TCsvProfileFolder(QString folder);

    const QString &Folder() const { return FFolder; }
    // The user's profiles, then the built-in ones: the order they are tried in.
    std::vector<TEntry> Profiles() const;
    // Writes `contents` as `fileName` into the folder, made when missing. A file of that name
    // is replaced only when the user says Yes; a write that fails is explained. Returns the
    // path written, or empty when nothing was written.
    QString Write(const QString &fileName, QByteArrayView contents) const;
    // Writes a built-in profile's text, byte for byte, under its own file name.
    QString CopyBuiltIn(const TEntry &profile) const;

private:
    QString FFolder;
};
