/*
 * Checks how GetSpecialFolder and the Get...Folder helpers take folders from the user's
 * environment, under a temporary home held by the fixture. Documents and downloads follow
 * user-dirs.dirs when that file is present, and downloads falls back to documents while its own
 * folder is missing. The temp folder comes from TMPDIR. GetDataFolder joins base and sub with a
 * trailing separator and creates the folder, but returns the path even when creating it fails.
 */
#include "settings/SpecialFolders.h"

#include "SettingsTestFiles.h"
#include "TTemporaryHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TSpecialFoldersTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so folders made by one test never reach the
    // next.
    TTemporaryHome FHome;
};

TEST_F(TSpecialFoldersTest, FoldersComeFromTheUsersEnvironment)
{
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::UserProfile), FHome.Home());
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::RoamingAppData), FHome.Config());
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Documents), FHome.Home() + u"/Documents"_s);
    // The Get...Folder helpers end with a separator, while GetSpecialFolder does not.
    EXPECT_EQ(GetDocumentsFolder(), FHome.Home() + u"/Documents/"_s);
}

TEST_F(TSpecialFoldersTest, XdgUserFoldersAreFollowed)
{
    WriteWholeFile(FHome.Config() + u"/user-dirs.dirs"_s,
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n");
    // Only the download folder is created, because downloads falls back to documents unless its
    // folder exists; the documents path is taken from the file without any such check.
    QDir().mkpath(FHome.Home() + u"/Telechargements"_s);

    EXPECT_EQ(GetDocumentsFolder(), FHome.Home() + u"/Dokumente/"_s);
    EXPECT_EQ(GetDownloadsFolder(), FHome.Home() + u"/Telechargements/"_s);
}

TEST_F(TSpecialFoldersTest, DownloadsFolderWhenItExistsElseDocuments)
{
    EXPECT_EQ(GetDownloadsFolder(), FHome.Home() + u"/Documents/"_s);
    QDir().mkpath(FHome.Home() + u"/Downloads"_s);
    EXPECT_EQ(GetDownloadsFolder(), FHome.Home() + u"/Downloads/"_s);
}

TEST_F(TSpecialFoldersTest, TempFolderHasATrailingSeparator)
{
    const TScopedEnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(FHome.Root()));
    EXPECT_EQ(GetTempFolder(), FHome.Root() + u"/"_s);
}

TEST_F(TSpecialFoldersTest, DataFolderWithoutBaseIsCreatedInTheDocumentsFolder)
{
    const QString folder = GetDataFolder(u"Vantelo"_s);
    EXPECT_EQ(folder, FHome.Home() + u"/Documents/Vantelo/"_s);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

struct TDataFolderCase
{
    const char *Name;
    QString Sub;
    QString Base; // relative to the temporary home
    QString Expected;
};

class TDataFolderTest : public TSpecialFoldersTest, public ::testing::WithParamInterface<TDataFolderCase>
{
};

TEST_P(TDataFolderTest, BasePlusSubWithATrailingSeparatorCreatedWithItsParents)
{
    // The base is prefixed with the home, so every folder created stays inside the temporary tree.
    const QString folder = GetDataFolder(GetParam().Sub, FHome.Home() + GetParam().Base);
    EXPECT_EQ(folder, FHome.Home() + GetParam().Expected);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// BaseWithSeparator and BaseWithoutSeparator must give the same shape: exactly one separator
// between base and sub, never two.
INSTANTIATE_TEST_SUITE_P(Folders, TDataFolderTest,
    ::testing::Values(TDataFolderCase { "BaseWithSeparator", u"CSV Mappings"_s, u"/.config/Halverd/"_s,
                          u"/.config/Halverd/CSV Mappings/"_s },
        TDataFolderCase { "BaseWithoutSeparator", u"Vantelo"_s, u"/.config/Halverd"_s, u"/.config/Halverd/Vantelo/"_s },
        TDataFolderCase { "NestedSub", u"a/b"_s, u"/x"_s, u"/x/a/b/"_s },
        TDataFolderCase { "EmptySub", QString(), u"/x"_s, u"/x/"_s }),
    [](const ::testing::TestParamInfo<TDataFolderCase> &info) { return std::string(info.param.Name); });

TEST_F(TSpecialFoldersTest, ADataFolderThatCannotBeCreatedIsStillReturned)
{
    WriteWholeFile(FHome.Root() + u"/plain-file"_s, "x");
    EXPECT_EQ(GetDataFolder(u"Vantelo"_s, FHome.Root() + u"/plain-file"_s), FHome.Root() + u"/plain-file/Vantelo/"_s);
}

} // namespace
