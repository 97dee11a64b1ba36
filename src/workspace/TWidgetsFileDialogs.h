#pragma once

#include "workspace/IFileDialogs.h"

// Qt's file dialogs (the desktop's own where the platform offers them).
class TWidgetsFileDialogs final : public IFileDialogs
{
public:
    QStringList GetOpenFileNames(QWidget *parent, const TFileDialogRequest &request) override;
    QString GetSaveFileName(QWidget *parent, const TFileDialogRequest &request) override;
};
