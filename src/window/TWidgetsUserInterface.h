#pragma once

#include "workspace/IUserInterface.h"

// The user interface of the windowed program: Qt message boxes owned by the active window, and
// the desktop's opener (xdg-open on Linux, which gets the address as a single argument).
// Installed at start-up with InstallUserInterface; the core itself never links Qt Widgets.
class TWidgetsUserInterface : public IUserInterface
{
public:
    TMessageResult ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption) override;
    bool OpenExternally(const QUrl &target) override;
};
