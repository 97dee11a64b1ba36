#pragma once

#include <QString>

// Whether the system's package manager (dpkg) lists the file as part of an installed package.
// Such a program is updated through the package manager, never replaced behind its back. False
// where there is no dpkg.
bool IsPackageManagerFile(const QString &path);
