#include "TScopedUnprivileged.h"
#include "settings/TScopedEnvironmentVariable.h"

#include "updates/TSelfCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto ReadAndRun = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto Installed = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

const QByteArray OldProgram = QByteArray("old program ").repeated(1000);
const QByteArray NewProgram = QByteArray("new program, somewhat longer ").repeated(3000);

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mode bits; QFileInfo adds what the running user may do.
QFileDevice::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.setPermissions(mode));
}

// An installed program and a downloaded one on temporary files. The waits are recorded, not
// waited for, and a test may change the files between attempts.
class SelfCopyTest : public testing::Test
{
protected:
    SelfCopyTest()
    {
        writeFile(Source(), NewProgram, OwnerOnly);
        writeFile(Destination(), OldProgram, Installed);
    }
    ~SelfCopyTest() override { QFile::setPermissions(FInstallFolder.path(), OwnerOnly); }

    QString Source() const { return FDownloadFolder.filePath(u"Vantelo"_s); }
    QString Destination() const { return FInstallFolder.filePath(u"vantelo"_s); }
    QString Backup() const { return FInstallFolder.filePath(u"vantelo_previous"_s); }
    QStringList InstallFolderEntries() const
    {
        return QDir(FInstallFolder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    bool CopyMe()
    {
        return TSelfCopy::CopyMe(Source(), Destination(), [this](std::chrono::milliseconds pause) {
            FWaits.push_back(pause);
            if (FBetweenAttempts)
                FBetweenAttempts(int(FWaits.size()));
        });
    }

    QTemporaryDir FDownloadFolder;
    QTemporaryDir FInstallFolder;
    std::vector<std::chrono::milliseconds> FWaits;
    // Called after the wait before each attempt, with the attempt's number from 1.
    std::function<void(int attempt)> FBetweenAttempts;
};

TEST_F(SelfCopyTest, ReplacesTheDestinationWholeAndKeepsItAsTheBackup)
{
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(FWaits, std::vector { 1000ms });
    EXPECT_EQ(readFile(Destination()), NewProgram);
    EXPECT_EQ(modeOf(Destination()), Installed) << "the destination keeps its mode";
    EXPECT_EQ(readFile(Backup()), OldProgram);
    EXPECT_EQ(modeOf(Backup()), Installed);
    EXPECT_EQ(InstallFolderEntries(), (QStringList { u"vantelo"_s, u"vantelo_previous"_s }))
        << "no temporary file is left behind";
    EXPECT_EQ(readFile(Source()), NewProgram);
}

TEST_F(SelfCopyTest, ReplacesAnOlderBackup)
{
    writeFile(Backup(), "an older program", OwnerOnly);
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(readFile(Backup()), OldProgram);
}

// Replacing is attempted again after each pause while something stands in the destination's way
// (here a folder under its name), and never writes into what stands there.
TEST_F(SelfCopyTest, RetriesWhileTheDestinationCannotBeReplaced)
{
    FBetweenAttempts = [this](int attempt) {
        if (attempt == 1) {
            ASSERT_TRUE(QFile::remove(Destination()));
            ASSERT_TRUE(QDir().mkdir(Destination()));
        }
        if (attempt == 3) {
            ASSERT_TRUE(QDir().rmdir(Destination()));
            writeFile(Destination(), OldProgram, Installed);
        }
    };
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(FWaits, (std::vector { 1000ms, 1000ms, 1000ms }));
    EXPECT_EQ(readFile(Destination()), NewProgram);
}

TEST_F(SelfCopyTest, GivesUpAfterFourAttempts)
{
    FBetweenAttempts = [this](int attempt) {
        if (attempt == 1) {
            ASSERT_TRUE(QFile::remove(Destination()));
            ASSERT_TRUE(QDir().mkdir(Destination()));
        }
    };
    EXPECT_FALSE(CopyMe());
    EXPECT_EQ(FWaits.size(), 4u);
    EXPECT_TRUE(QFileInfo(Destination()).isDir());
}

TEST_F(SelfCopyTest, RefusesADestinationThatIsNotThere)
{
    ASSERT_TRUE(QFile::remove(Destination()));
    EXPECT_FALSE(CopyMe());
    EXPECT_TRUE(FWaits.empty());
    EXPECT_TRUE(InstallFolderEntries().isEmpty());
}

// The setup run was not given the rights to replace the program: it changes nothing.
TEST_F(SelfCopyTest, RefusesAnUnwritableDestination)
{
    ASSERT_TRUE(QFile::setPermissions(Destination(), ReadAndRun));
    ASSERT_TRUE(QFile::setPermissions(FInstallFolder.path(), ReadAndRun));
    {
        const TScopedUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.Ok());
        EXPECT_FALSE(TSelfCopy::MayReplace(Destination()));
        EXPECT_FALSE(CopyMe());
    }
    EXPECT_TRUE(FWaits.empty());
    EXPECT_EQ(readFile(Destination()), OldProgram);
    EXPECT_EQ(InstallFolderEntries(), QStringList { u"vantelo"_s });
}

TEST_F(SelfCopyTest, MayReplaceAProgramItMayWrite)
{
    EXPECT_TRUE(TSelfCopy::MayReplace(Destination()));
    EXPECT_FALSE(TSelfCopy::MayReplace(FInstallFolder.path())) << "a folder is no program";
}

struct TStartedProgram
{
    QString Program;
    QStringList Arguments;
};

TEST_F(SelfCopyTest, StartMeWaitsHalfASecondThenStartsTheProgramWithoutArguments)
{
    std::vector<std::chrono::milliseconds> waits;
    std::vector<TStartedProgram> started;
    const auto start = [&started](const QString &program, const QStringList &arguments) {
        started.push_back({ program, arguments });
        return true;
    };
    const auto wait = [&waits](std::chrono::milliseconds pause) { waits.push_back(pause); };

    EXPECT_TRUE(TSelfCopy::StartMe(Destination(), wait, start));
    EXPECT_EQ(waits, std::vector { 500ms });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, Destination());
    EXPECT_TRUE(started[0].Arguments.isEmpty());

    EXPECT_FALSE(TSelfCopy::StartMe(FInstallFolder.filePath(u"missing"_s), wait, start));
    EXPECT_EQ(started.size(), 1u) << "a missing program is not started";
    EXPECT_FALSE(TSelfCopy::StartMe(Destination(), wait, [](const QString &, const QStringList &) { return false; }));
}

TEST(SelfCopy, KeepsTheBackupBesideTheProgram)
{
    EXPECT_EQ(TSelfCopy::BackupName(u"/usr/bin/vantelo"_s), u"/usr/bin/vantelo_previous"_s);
    EXPECT_EQ(TSelfCopy::BackupName(u"/opt/Vantelo.app"_s), u"/opt/Vantelo.app_previous"_s);
}

TEST(SelfCopy, KnowsTheRunningProgram)
{
    EXPECT_EQ(TSelfCopy::RunningProgram(), QCoreApplication::applicationFilePath());
}

TEST(SelfCopy, AStartThroughPkexecIsRootsWithTheAskingUserNamed)
{
    {
        const TScopedEnvironmentVariable unset("PKEXEC_UID", std::nullopt);
        EXPECT_FALSE(TSelfCopy::StartedThroughPkexec());
    }
    const TScopedEnvironmentVariable asked("PKEXEC_UID", "1000");
    EXPECT_EQ(TSelfCopy::StartedThroughPkexec(), geteuid() == 0);
}

} // namespace
