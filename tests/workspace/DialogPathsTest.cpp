/*
 * Checks how the open and save dialogs pick their starting folder and proposed file name. Open
 * starts from the folder of the typed path when that folder exists, otherwise from downloads, and
 * after a file is opened it follows that file's folder. Save proposes the statement's name with
 * the output extension, adding -converted or a number when that name is a loaded file.
 */
#include "workspace/TDialogPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DialogPathsTest : public ::testing::Test
{
protected:
    // Creates an empty file in the temporary folder and returns its path.
    QString Make(const QString &name)
    {
        const QString path = FFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir FFolder;
    TDialogPaths FPaths;
};

TEST_F(DialogPathsTest, OpenStartsInTheTypedFolderOrDownloadsThenFollowsTheChoice)
{
    FPaths.PrepareOpen(QString(), QStringLiteral("/downloads"));
    EXPECT_EQ(FPaths.OpenFolder(), QStringLiteral("/downloads"));
    EXPECT_EQ(FPaths.OpenFileName(), QString());

    TDialogPaths typed;
    typed.PrepareOpen(FFolder.path() + QStringLiteral("/bank.ofx"), QStringLiteral("/downloads"));
    // The folder keeps a trailing slash when it is taken from typed text.
    EXPECT_EQ(typed.OpenFolder(), FFolder.path() + u'/');
    EXPECT_EQ(typed.OpenFileName(), QStringLiteral("bank.ofx"));
    TDialogPaths missingFolder;
    missingFolder.PrepareOpen(QStringLiteral("/no/such/folder/bank.ofx"), QStringLiteral("/downloads"));
    // A typed path in a folder that does not exist falls back to downloads.
    EXPECT_EQ(missingFolder.OpenFolder(), QStringLiteral("/downloads"));

    typed.Opened(Make(QStringLiteral("chosen.qfx")));
    // After a file was opened, its folder wins over the typed text.
    typed.PrepareOpen(QStringLiteral("/elsewhere/x.ofx"), QStringLiteral("/downloads"));
    EXPECT_EQ(typed.OpenFolder(), FFolder.path());
}

TEST_F(DialogPathsTest, SaveProposesAQifBesideTheStatementThatIsNoLoadedFile)
{
    const QString qif = Make(QStringLiteral("checkbook.qif"));
    // This file exists on disk but is not loaded, so the third case below still proposes it.
    Make(QStringLiteral("checkbook-converted.qif"));
    const QString ofx = Make(QStringLiteral("bank.checking.QBO"));
    const QString webConnect = Make(QStringLiteral("checkbook.qbo"));
    // Each case gives the text in the file box, the loaded files, the expected name and the output
    // extension, which defaults to qif.
    const struct
    {
        QString BoxText;
        QStringList Loaded;
        QString Proposed;
        QString Extension = QStringLiteral("qif");
    } cases[] = {
        { ofx, { ofx }, QStringLiteral("bank.checking.qif") },
        { QString(), {}, QStringLiteral("file1.qif") },
        { qif, { qif }, QStringLiteral("checkbook-converted.qif") },
        { qif, { qif, FFolder.filePath(QStringLiteral("checkbook-converted.qif")) },
            QStringLiteral("checkbook-converted-2.qif") },
        // The same file by another spelling of its path is still the statement.
        { qif, { FFolder.path() + QStringLiteral("/./checkbook.qif") }, QStringLiteral("checkbook-converted.qif") },
        // An OFX-family output follows the same rules with its own extension.
        { qif, { qif }, QStringLiteral("checkbook.ofx"), QStringLiteral("ofx") },
        { qif, { qif, webConnect }, QStringLiteral("checkbook-converted.qbo"), QStringLiteral("qbo") },
        { QString(), {}, QStringLiteral("file1.qfx"), QStringLiteral("qfx") },
    };
    // Only the last extension is replaced, so bank.checking.QBO becomes bank.checking.qif. With
    // nothing typed the name is file1. A name that is a loaded file gets -converted, and -2 when
    // that name is loaded too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.BoxText.toStdString());
        TDialogPaths paths;
        paths.PrepareSave(c.BoxText, c.Loaded, c.Extension);
        EXPECT_EQ(paths.SaveFileName(), c.Proposed);
    }
}

TEST_F(DialogPathsTest, SeedsFromStoredPathsThatStillExist)
{
    const QString loaded = Make(QStringLiteral("in.ofx"));
    // The loaded file exists and seeds the open dialog. The stored save path lies in a missing
    // folder, so it leaves the save folder empty.
    FPaths.Seed(loaded, QStringLiteral("/no/such/out.qif"));
    EXPECT_EQ(FPaths.OpenFolder(), FFolder.path());
    EXPECT_EQ(FPaths.OpenFileName(), QStringLiteral("in.ofx"));
    EXPECT_EQ(FPaths.SaveFolder(), QString());
    // A dot in a folder name is not an extension, and an existing extension is replaced whatever
    // its case.
    EXPECT_EQ(TDialogPaths::WithExtension(QStringLiteral("a.b/c"), QStringLiteral("qif")), QStringLiteral("a.b/c.qif"));
    EXPECT_EQ(TDialogPaths::WithExtension(QStringLiteral("x.OFX"), QStringLiteral("qif")), QStringLiteral("x.qif"));
    EXPECT_EQ(TDialogPaths::WithExtension(QStringLiteral("x.qif"), QStringLiteral("qbo")), QStringLiteral("x.qbo"));
}

} // namespace
