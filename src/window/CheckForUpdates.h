#pragma once

#include "updates/TSelfUpdater.h"

class QWidget;

// Help ▸ "Check for updates...": fetches the update information, offers a newer version in the
// offer window over mainWindow, and tells the user when the program is up to date or the update
// failed (nothing when the information could not be fetched or the user chose "Later"). Once
// the new program has been started, mainWindow is closed so that the program ends.
void CheckForUpdates(QWidget *mainWindow);

// The same for a given request and surroundings; returns TSelfUpdater::DoUpdate's result.
quint16 CheckForUpdates(QWidget *mainWindow, const TUpdateRequest &request, TUpdateSurroundings surroundings);
