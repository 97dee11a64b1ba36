/*
 * Maps the folder kinds to Qt's standard locations and hands out paths in two forms:
 * GetSpecialFolder without a trailing '/', the other getters with one added by
 * IncludeTrailingPathDelimiter. GetDataFolder and GetDownloadsFolder fall back to the documents
 * folder.
 */
#include "settings/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QStandardPaths::StandardLocation StandardLocationOf(TSpecialFolder folder)
{
    switch (folder) {
    case TSpecialFolder::Documents:
        return QStandardPaths::DocumentsLocation;
    case TSpecialFolder::UserProfile:
        return QStandardPaths::HomeLocation;
    case TSpecialFolder::RoamingAppData:
        // $XDG_CONFIG_HOME, by default ~/.config
        return QStandardPaths::GenericConfigLocation;
    }
    // Reached only by a value outside the enum.
    Q_UNREACHABLE();
    return QStandardPaths::HomeLocation;
}

} // namespace

QString IncludeTrailingPathDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString GetSpecialFolder(TSpecialFolder folder)
{
    const QString location = QStandardPaths::writableLocation(StandardLocationOf(folder));
    // An empty location is passed through as it is, so callers can test for it.
    return location.isEmpty() ? location : QDir::cleanPath(location);
}

QString GetDataFolder(const QString &sub, const QString &base)
{
    const QString root = base.isEmpty() ? GetDocumentsFolder() : base;
    // Example: root "/home/u/Documents" and sub "Statements" give "/home/u/Documents/Statements/";
    // an empty sub gives the root with its separator.
    const QString folder = IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(root) + sub);
    // mkpath's result is not checked, so the path is returned whether or not the folder exists.
    QDir().mkpath(folder);
    return folder;
}

QString GetDocumentsFolder() { return IncludeTrailingPathDelimiter(GetSpecialFolder(TSpecialFolder::Documents)); }

QString GetDownloadsFolder()
{
    // The XDG user folder when one is configured, else ~/Downloads.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A configured folder that does not exist on disk falls through to the documents folder.
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return IncludeTrailingPathDelimiter(QDir::cleanPath(downloads));
    return GetDocumentsFolder();
}

QString GetTempFolder() { return IncludeTrailingPathDelimiter(QDir::tempPath()); }
