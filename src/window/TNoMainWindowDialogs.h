#pragma once

#include "window/IMainWindowDialogs.h"

// Cancels every dialog and opens nothing: for runs of the window that must never wait on a
// person or a network, such as benchmarks and walks over every visible text.
class TNoMainWindowDialogs final : public IMainWindowDialogs
{
public:
    QStringList GetOpenFileNames(QWidget *, TFileDialogRequest &) override { return {}; }
    QString GetSaveFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
    QString AskText(QWidget *, const QString &, const QString &) override { return {}; }
    void ShowFirstNotice(QWidget *) override { }
    void ShowAbout(QWidget *) override { }
    QString ShowSelfTranslate(QWidget *) override { return {}; }
    void CheckForUpdates(QWidget *) override { }
    void SendLanguageFile(QWidget *) override { }
    void ShowOnlineHelp(QWidget *) override { }
    int ChooseConvertedToForget(QWidget *, const QStringList &) override { return -1; }
    void ShowCsvProfiles(QWidget *, const QString &) override { }
    std::optional<QString> MapCsvStatement(QWidget *, const QByteArray &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};
