#pragma once

#include "workspace/TCsvProfileFolder.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// File ▸ "CSV Profiles...": the profiles CSV statements are read with, the user's own marked
// as theirs, in the order they are tried; a built-in one is copied into the user's folder,
// where it can be changed, on request.
class TfmCsvProfiles : public QDialog
{
public:
    explicit TfmCsvProfiles(const QString &profilesFolder, QWidget *parent = nullptr);

private:
    // Selects the profile at `selectedPath`, else the first built-in one.
    void fillList(const QString &selectedPath);
    void showSelection();
    void btCopyClick();

    TCsvProfileFolder FFolder;
    // In the list's order.
    std::vector<TCsvProfileFolder::TEntry> FProfiles;

    QListWidget *lvProfiles = nullptr;
    QLabel *laCopied = nullptr;
    QPushButton *btCopy = nullptr;
};
