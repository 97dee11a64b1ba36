#pragma once

#include "workspace/IUserInterface.h"

#include <QString>

// The caption of every message box that does not name its own; empty until set.
void SetMessageCaption(const QString &caption);
QString MessageCaption();

// Shows text in a modal message box of the installed user interface (an empty caption means
// the default one) and returns the button that closed it.
TMessageResult ShowMessageBox(const QString &text, TMessageBoxFlags flags, const QString &caption = {});

// Opens a file or folder in the program the desktop associates with it, or a web address in
// the browser. The target is handed over as one address, never through a shell. When the
// desktop cannot open it, a message names the target, so a click never ends in silence.
void ShellOpen(const QString &target);
