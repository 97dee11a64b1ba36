#pragma once

#include "updates/TVersionNumber.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Every build of the program carries its version in its file as a stamp that can be found
// without running the program: a setup run, possibly root's, must not run the program it is
// about to replace to learn its version.

// This program's own version, as its stamp gives it.
TVersionNumber OwnProgramVersion();
// The stamp as it lies in a program file carrying version.
QByteArray ProgramVersionStampFor(const QString &version);
// The version of the program file at path; nothing when it cannot be read or carries no
// well-formed stamp.
std::optional<TVersionNumber> ReadProgramVersion(const QString &path);
