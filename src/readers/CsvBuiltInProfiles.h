#pragma once

#include <QStringList>

// The profiles that come with the program, as resource paths in the order they are tried
// (after the user's own).
QStringList CsvBuiltInProfilePaths();
