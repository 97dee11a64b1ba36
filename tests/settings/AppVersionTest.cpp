/*
 * Checks GetAppVersion. With no origin.txt beside the program it returns the compiled version, and
 * a program file that does not exist gives an empty text. A readable origin.txt adds its first
 * line, cut and then trimmed, as a "-tag" suffix, and an unreadable one is ignored. Each case
 * builds a fresh temporary folder holding a program file and, if the case asks for one,
 * origin.txt, so no case sees another case's files.
 */
#include "settings/AppVersion.h"

#include "SettingsTestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The version the tests expect the build to carry; every case without a usable tag must give back
// exactly this text.
const QString CompiledVersion = u"3.0.9.0"_s;

TEST(GetAppVersionTest, TheRunningProgramHasTheCompiledVersion)
{
    // Protects the expectations that follow: an origin.txt left beside the test binary would add a
    // tag, and they would fail for a reason that has nothing to do with the code.
    ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + u"/origin.txt"_s));
    EXPECT_EQ(GetAppVersion(), CompiledVersion);
    EXPECT_EQ(GetAppVersion(QCoreApplication::applicationFilePath()), CompiledVersion);
}

TEST(GetAppVersionTest, AFileThatDoesNotExistHasNoVersion)
{
    const QTemporaryDir folder;
    EXPECT_EQ(GetAppVersion(folder.filePath(u"missing-program"_s)), QString());
}

struct TOriginCase
{
    const char *Name;
    std::optional<QByteArray> OriginText; // std::nullopt: no origin.txt at all
    QString ExpectedVersion;
};

class TOriginTagTest : public ::testing::TestWithParam<TOriginCase>
{
};

TEST_P(TOriginTagTest, TheFirstLineOfOriginTxtTagsTheVersion)
{
    const QTemporaryDir folder;
    const QString program = folder.filePath(u"vantelo"_s);
    WriteWholeFile(program, "program");
    if (GetParam().OriginText)
        WriteWholeFile(folder.filePath(u"origin.txt"_s), *GetParam().OriginText);
    EXPECT_EQ(GetAppVersion(program), GetParam().ExpectedVersion);
}

// The last argument names each instance after its Name field instead of an index, so a failing
// case can be told apart in the output.
INSTANTIATE_TEST_SUITE_P(OriginFiles, TOriginTagTest,
    ::testing::Values(TOriginCase { "NoOriginFile", std::nullopt, CompiledVersion },
        TOriginCase { "EmptyOriginFile", QByteArray(), CompiledVersion },
        TOriginCase { "BlankFirstLine", QByteArray(" \t  \r\nsecond line\r\n"), CompiledVersion },
        TOriginCase { "TagWithoutLineEnd", QByteArray("partner"), u"3.0.9.0-partner"_s },
        TOriginCase { "OnlyTheFirstLineCounts", QByteArray("  store  \r\nsecond line\r\n"), u"3.0.9.0-store"_s },
        TOriginCase { "UnixLineEnd", QByteArray("store\nsecond line\n"), u"3.0.9.0-store"_s },
        // 60 characters after two blanks: the first 50 characters are kept, then trimmed.
        TOriginCase { "LongLineIsCutBeforeTrimming",
            QByteArray("  abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ  \r\n"),
            u"3.0.9.0-abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKL"_s },
        TOriginCase { "CutFallsOnABlank", QByteArray("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLM  tail"),
            u"3.0.9.0-abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLM"_s },
        TOriginCase { "AnsiText", QByteArray("caf\xe9"), u"3.0.9.0-café"_s },
        TOriginCase { "Utf8Text", QByteArray("caf\xc3\xa9"), u"3.0.9.0-café"_s }),
    [](const ::testing::TestParamInfo<TOriginCase> &info) { return std::string(info.param.Name); });

TEST(GetAppVersionTest, AnUnreadableOriginLeavesTheVersionWithoutTag)
{
    const QTemporaryDir folder;
    const QString program = folder.filePath(u"vantelo"_s);
    WriteWholeFile(program, "program");
    // A folder named origin.txt exists but cannot be read as a file; the version must then fall
    // back to the one without a tag instead of failing.
    QDir(folder.path()).mkdir(u"origin.txt"_s);
    EXPECT_EQ(GetAppVersion(program), CompiledVersion);
}

} // namespace
