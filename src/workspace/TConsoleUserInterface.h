#pragma once

#include "workspace/IUserInterface.h"

// The user interface of a run without a window: messages go to standard error and nothing is
// opened. A question gets the answer that commits to nothing (Cancel, else No, else Ok).
class TConsoleUserInterface : public IUserInterface
{
public:
    TMessageResult ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption) override;
    bool OpenExternally(const QUrl &target) override;
};
