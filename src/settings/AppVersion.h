#pragma once

#include <QString>

// The version text of the program file at filePath (empty means the running executable):
// the version compiled into the program, followed by "-" and the tag of an "origin.txt"
// beside the file when that holds one. A file that does not exist gives the empty text.
QString GetAppVersion(const QString &filePath = {});
