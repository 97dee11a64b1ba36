#pragma once

#include "settings/TStorage.h"

#include <QString>

// The program's own settings file (AppName + ".ini"). Every settings value lives here.
TStorage &AppStorage();

// The maker's file "halverd.ini"; only its folder is used, as the base of the program's data
// folders.
TStorage &CompanyStorage();

// Locates both files in the user's roaming application-data folder ($XDG_CONFIG_HOME, by
// default ~/.config) and assigns them. Each file is used directly in that folder when it
// exists there, else in its "Halverd" sub-folder (created when missing); the two decisions
// are independent.
void AssignSettingsFiles(const QString &appName);
