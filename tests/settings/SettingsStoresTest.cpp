/*
 * Checks the two process-wide settings stores and how AssignSettingsFiles places their files under
 * a temporary home. Before assignment the stores give defaults and drop writes. After assignment
 * each file is placed on its own, either directly in the configuration folder or in a sub-folder,
 * and a configuration folder that cannot be created still leaves the stores answering with
 * defaults. TearDown detaches both stores, so the next test again starts with stores that have no
 * file.
 */
#include "settings/SettingsStores.h"

#include "SettingsTestFiles.h"
#include "TTemporaryHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TSettingsStoresTest : public ::testing::Test
{
protected:
    // The stores live for the whole process: leave them without files for the next test.
    void TearDown() override
    {
        // An empty path puts the store back in the state without a file that the first test relies
        // on.
        AppStorage().AssignFile({});
        CompanyStorage().AssignFile({});
    }
};

TEST_F(TSettingsStoresTest, BeforeTheFilesAreAssignedReadsGiveDefaultsAndWritesAreIgnored)
{
    // The check on home.Config() below proves that the dropped write created no file there.
    const TTemporaryHome home;
    AppStorage().WriteString(u"installed"_s, u"46000"_s);
    QStringList list { u"designed item"_s };
    AppStorage().ReadStringList(u"DateFormatList"_s, list);

    EXPECT_EQ(AppStorage().ReadString(u"installed"_s), QString());
    // With nothing stored, ReadStringList leaves the given list as it was.
    EXPECT_EQ(list, QStringList { u"designed item"_s });
    EXPECT_TRUE(QDir(home.Config()).isEmpty());
}

struct TPlacementCase
{
    const char *Name;
    bool AppFileInBase;
    bool CompanyFileInBase;
    const char *ExpectedAppFile;
    const char *ExpectedCompanyFile;
};

class TSettingsPlacementTest : public TSettingsStoresTest, public ::testing::WithParamInterface<TPlacementCase>
{
};

// Each file stays directly in the configuration folder when it is found there; otherwise it
// goes to the maker's sub-folder. The two decisions do not depend on each other.
TEST_P(TSettingsPlacementTest, EachFileIsLocatedOnItsOwn)
{
    const TTemporaryHome home;
    if (GetParam().AppFileInBase)
        WriteWholeFile(home.Config() + u"/Vantelo.ini"_s, "[main]\nlanguage=de\n");
    if (GetParam().CompanyFileInBase)
        WriteWholeFile(home.Config() + u"/halverd.ini"_s, "");

    AssignSettingsFiles(u"Vantelo"_s);

    EXPECT_EQ(AppStorage().FileName(), home.Config() + QString::fromUtf8(GetParam().ExpectedAppFile));
    EXPECT_EQ(CompanyStorage().FileName(), home.Config() + QString::fromUtf8(GetParam().ExpectedCompanyFile));
    // The sub-folder exists exactly when at least one of the two files had to go into it;
    // BothInTheBaseFolder is the only case that must not create it.
    EXPECT_EQ(
        QFileInfo(home.Config() + u"/Halverd"_s).isDir(), !GetParam().AppFileInBase || !GetParam().CompanyFileInBase);
    // Reading language back confirms that the store opened the file it found, not merely that it
    // took its name.
    EXPECT_EQ(AppStorage().ReadString(u"language"_s), GetParam().AppFileInBase ? u"de"_s : QString());
}

INSTANTIATE_TEST_SUITE_P(Placements, TSettingsPlacementTest,
    ::testing::Values(TPlacementCase { "NeitherFileYet", false, false, "/Halverd/Vantelo.ini", "/Halverd/halverd.ini" },
        TPlacementCase { "BothInTheBaseFolder", true, true, "/Vantelo.ini", "/halverd.ini" },
        TPlacementCase { "OnlyTheApplicationFileInTheBaseFolder", true, false, "/Vantelo.ini", "/Halverd/halverd.ini" },
        TPlacementCase { "OnlyTheCompanyFileInTheBaseFolder", false, true, "/Halverd/Vantelo.ini", "/halverd.ini" }),
    [](const ::testing::TestParamInfo<TPlacementCase> &info) { return std::string(info.param.Name); });

TEST_F(TSettingsStoresTest, WithoutXdgConfigHomeTheFilesGoToDotConfig)
{
    const TTemporaryHome home;
    // With XDG_CONFIG_HOME removed, the folder comes from HOME plus /.config; this is checked both
    // by the path and by the text of the file written.
    const TScopedEnvironmentVariable noConfigHome("XDG_CONFIG_HOME", std::nullopt);
    AssignSettingsFiles(u"Vantelo"_s);
    AppStorage().WriteString(u"installed"_s, u"46000"_s);

    EXPECT_EQ(AppStorage().FileName(), home.Home() + u"/.config/Halverd/Vantelo.ini"_s);
    EXPECT_EQ(ReadWholeFile(home.Home() + u"/.config/Halverd/Vantelo.ini"_s), "[main]\ninstalled=46000\n");
}

TEST_F(TSettingsStoresTest, AnUnusableConfigurationFolderLeavesTheProgramRunningOnDefaults)
{
    const TTemporaryHome home;
    WriteWholeFile(home.Root() + u"/plain-file"_s, "x");
    // A path below a plain file can never become a folder, so the configuration folder cannot be
    // created.
    const TScopedEnvironmentVariable configUnderAFile(
        "XDG_CONFIG_HOME", QFile::encodeName(home.Root() + u"/plain-file/config"_s));

    AssignSettingsFiles(u"Vantelo"_s);
    AppStorage().WriteString(u"installed"_s, u"46000"_s);

    EXPECT_EQ(AppStorage().ReadInteger(u"qifoutputdecimals"_s, 2), 2);
    EXPECT_FALSE(QFileInfo::exists(AppStorage().FileName()));
}

} // namespace
