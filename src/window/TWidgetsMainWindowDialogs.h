#pragma once

#include "window/IMainWindowDialogs.h"

// Qt's file dialogs (the desktop's own where the platform offers them), Qt's text question,
// the first-run notice, the about box, the translation editor, the update check, the
// translation upload, the manual in the browser, the choice of converted transactions to
// forget and the list of CSV profiles.
class TWidgetsMainWindowDialogs final : public IMainWindowDialogs
{
public:
    QStringList GetOpenFileNames(QWidget *parent, TFileDialogRequest &request) override;
    QString GetSaveFileName(QWidget *parent, const TFileDialogRequest &request) override;
    QString AskText(QWidget *parent, const QString &title, const QString &prompt) override;
    void ShowFirstNotice(QWidget *mainWindow) override;
    void ShowAbout(QWidget *mainWindow) override;
    QString ShowSelfTranslate(QWidget *mainWindow) override;
    void CheckForUpdates(QWidget *mainWindow) override;
    void SendLanguageFile(QWidget *mainWindow) override;
    void ShowOnlineHelp(QWidget *mainWindow) override;
    int ChooseConvertedToForget(QWidget *mainWindow, const QStringList &choices) override;
    void ShowCsvProfiles(QWidget *mainWindow, const QString &profilesFolder) override;
    std::optional<QString> MapCsvStatement(
        QWidget *mainWindow, const QByteArray &bytes, const QString &path, const QString &profilesFolder) override;
};
