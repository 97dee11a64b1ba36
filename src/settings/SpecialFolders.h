#pragma once

#include <QString>

enum class TSpecialFolder
{
    Documents,
    UserProfile,
    RoamingAppData,
};

// The folder's path without a trailing separator, empty when the platform has none.
QString GetSpecialFolder(TSpecialFolder folder);

// base (the documents folder when empty) + sub, with a trailing separator. The folder is
// created with its missing parents; a failure to create it is ignored.
QString GetDataFolder(const QString &sub, const QString &base = {});

// The following return their folder with a trailing separator.
QString GetDocumentsFolder();
// The user's Downloads folder, or the documents folder when there is none.
QString GetDownloadsFolder();
QString GetTempFolder();

// path with exactly one trailing separator added when it has none; empty stays empty.
QString IncludeTrailingPathDelimiter(const QString &path);
