/*
 * Lists the CSV profiles that a TCsvProfileFolder reports, each marked as built-in or the user's
 * own, and lets the user copy a built-in one into the folder or open the folder in the desktop's
 * file manager. FProfiles mirrors the list widget row for row, so a row number indexes it
 * directly. fillList reloads both together, and showSelection enables Copy only while a built-in
 * row is current. After a copy, the list is refilled with the same built-in entry selected and the
 * written path shown below it.
 */
#include "window/TfmCsvProfiles.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/DesktopServices.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

} // namespace

TfmCsvProfiles::TfmCsvProfiles(const QString &profilesFolder, QWidget *parent)
    : QDialog(parent)
    , FFolder(profilesFolder)
{
    setObjectName(QStringLiteral("fmCsvProfiles"));
    setWindowTitle(text(TextIds::CsvProfilesTitle));

    auto *intro = new QLabel(text(TextIds::CsvProfilesIntro), this);
    intro->setWordWrap(true);
    lvProfiles = new QListWidget(this);
    lvProfiles->setObjectName(QStringLiteral("lvProfiles"));
    laCopied = new QLabel(this);
    laCopied->setObjectName(QStringLiteral("laCopied"));
    laCopied->setWordWrap(true);
    laCopied->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    btCopy = buttons->addButton(text(TextIds::CsvProfilesCopy), QDialogButtonBox::ActionRole);
    btCopy->setObjectName(QStringLiteral("btCopyProfile"));
    QPushButton *btOpenFolder = buttons->addButton(text(TextIds::CsvProfilesOpenFolder), QDialogButtonBox::ActionRole);
    btOpenFolder->setObjectName(QStringLiteral("btOpenFolder"));
    QPushButton *btClose = buttons->addButton(text(TextIds::CsvProfilesClose), QDialogButtonBox::RejectRole);
    btClose->setObjectName(QStringLiteral("btClose"));
    connect(btCopy, &QPushButton::clicked, this, &TfmCsvProfiles::btCopyClick);
    connect(btOpenFolder, &QPushButton::clicked, this, [this] {
        // mkpath creates the folder if it is missing, so the shell always has a folder to open.
        QDir().mkpath(FFolder.Folder());
        ShellOpen(FFolder.Folder());
    });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvProfiles, &QListWidget::currentRowChanged, this, &TfmCsvProfiles::showSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lvProfiles, 1);
    layout->addWidget(laCopied);
    layout->addWidget(buttons);
    resize(520, 360);
    // Fills the list when the window opens; fillList decides which row starts selected.
    fillList(QString());
}

void TfmCsvProfiles::fillList(const QString &selectedPath)
{
    FProfiles = FFolder.Profiles();
    lvProfiles->clear();
    for (const TCsvProfileFolder::TEntry &profile : FProfiles)
        lvProfiles->addItem(
            text(profile.BuiltIn ? TextIds::CsvProfileBuiltIn : TextIds::CsvProfileYours).arg(profile.Name));
    // Else the first built-in profile: copying one is what the window is mostly opened for.
    auto selected = std::find_if(FProfiles.begin(), FProfiles.end(),
        [&selectedPath](const auto &profile) { return profile.Path == selectedPath; });
    // With no entry at the given path, the first built-in entry is taken; with neither, the
    // iterator stays at end.
    if (selected == FProfiles.end())
        selected
            = std::find_if(FProfiles.begin(), FProfiles.end(), [](const auto &profile) { return profile.BuiltIn; });
    // The row is the entry's distance from the start, because FProfiles and the list widget share
    // one order.
    lvProfiles->setCurrentRow(int(selected - FProfiles.begin()));
    // Called directly as well, because currentRowChanged fires only when the row actually changes,
    // and the refilled list may land on the same number.
    showSelection();
}

void TfmCsvProfiles::showSelection()
{
    const int row = lvProfiles->currentRow();
    // The range check covers an empty list, where currentRow is -1, so Copy stays disabled unless
    // a real built-in row is current.
    btCopy->setEnabled(row >= 0 && row < int(FProfiles.size()) && FProfiles[std::size_t(row)].BuiltIn);
}

void TfmCsvProfiles::btCopyClick()
{
    const int row = lvProfiles->currentRow();
    if (row < 0 || row >= int(FProfiles.size()))
        return;
    // Taken by value: fillList below replaces FProfiles, which would leave a reference dangling.
    const TCsvProfileFolder::TEntry copied = FProfiles[std::size_t(row)];
    const QString written = FFolder.CopyBuiltIn(copied);
    // An empty path means nothing was written; the label and the list are then left as they were.
    if (written.isEmpty())
        return;
    // Native separators show the path as the platform writes it; the label was made selectable so
    // the path can be copied.
    laCopied->setText(text(TextIds::CsvProfileCopied).arg(QDir::toNativeSeparators(written)));
    fillList(copied.Path);
}
