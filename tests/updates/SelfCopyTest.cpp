/*
 * Tests TSelfCopy, which puts a downloaded program in place of an installed one during a setup
 * run. A fixture writes both programs into two temporary folders and opens the downloaded file
 * once up front. CopyMe is handed that open file and a wait callback that records each pause
 * instead of sleeping, and that lets a test alter the files before the next attempt. Further tests
 * cover the checks made before copying, starting the installed program, backup naming, removing
 * update folders and recognising a pkexec start.
 */
#include "TScopedUnprivileged.h"
#include "settings/TScopedEnvironmentVariable.h"

#include "updates/ProgramVersionStamp.h"
#include "updates/TSelfCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// In octal, OwnerOnly is 0700, ReadAndRun 0555 and Installed 0750. The installed mode differs from
// the download's, so a test can tell which mode the destination ended up with.
constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto ReadAndRun = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto Installed = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

// 12,000 and 87,000 bytes (12 and 29 characters repeated), so either program is recognised
// wherever it turns up.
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

// Truncates earlier content, and sets the mode only after closing, so a mode without write
// permission cannot stop the write.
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
        // As the setup run opens its own program: once, before anything else.
        FSource.setFileName(Source());
        EXPECT_TRUE(FSource.open(QIODevice::ReadOnly));
    }
    // Gives the install folder back to the running user with mode 0700, because tests make it
    // read-only or give it to other accounts and QTemporaryDir must still delete it. The chown
    // result is ignored.
    ~SelfCopyTest() override
    {
        QFile::setPermissions(FInstallFolder.path(), OwnerOnly);
        [[maybe_unused]] const int owner
            = chown(QFile::encodeName(FInstallFolder.path()).constData(), geteuid(), getegid());
    }

    QString Source() const { return FDownloadFolder.filePath(u"Vantelo"_s); }
    QString Destination() const { return FInstallFolder.filePath(u"vantelo"_s); }
    QString Backup() const { return FInstallFolder.filePath(u"vantelo_previous"_s); }
    // Hidden entries are listed too, so a leftover dot-named temporary file would still show.
    QStringList InstallFolderEntries() const
    {
        return QDir(FInstallFolder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Passes the file opened in the constructor rather than a path. After recording each pause,
    // the callback calls FBetweenAttempts with the number of pauses so far, which is the number of
    // the attempt about to run.
    bool CopyMe()
    {
        return TSelfCopy::CopyMe(FSource, Destination(), [this](std::chrono::milliseconds pause) {
            FWaits.push_back(pause);
            if (FBetweenAttempts)
                FBetweenAttempts(int(FWaits.size()));
        });
    }

    QTemporaryDir FDownloadFolder;
    QTemporaryDir FInstallFolder;
    QFile FSource;
    std::vector<std::chrono::milliseconds> FWaits;
    // Called after the wait before each attempt, with the attempt's number from 1.
    std::function<void(int attempt)> FBetweenAttempts;
};

TEST_F(SelfCopyTest, ReplacesTheDestinationWholeAndKeepsItAsTheBackup)
{
    EXPECT_TRUE(CopyMe());
    // A single 1000 ms pause means one attempt was enough; the pause comes before that first
    // attempt.
    EXPECT_EQ(FWaits, std::vector { 1000ms });
    EXPECT_EQ(readFile(Destination()), NewProgram);
    EXPECT_EQ(modeOf(Destination()), Installed) << "the destination keeps its mode";
    EXPECT_EQ(readFile(Backup()), OldProgram);
    EXPECT_EQ(modeOf(Backup()), Installed);
    EXPECT_EQ(InstallFolderEntries(), (QStringList { u"vantelo"_s, u"vantelo_previous"_s }))
        << "no temporary file is left behind";
    EXPECT_EQ(readFile(Source()), NewProgram);
}

// The user who asked for the update may write the downloaded program's folder; what lies at its
// path after the setup run began is not what the administrator agreed to install.
TEST_F(SelfCopyTest, InstallsTheFileItWasStartedFromEvenWhenItsPathIsSwapped)
{
    // After the pause the source path holds another file. CopyMe reads from FSource, opened before
    // the swap, so the destination still receives NewProgram.
    FBetweenAttempts = [this](int) {
        const QString planted = FDownloadFolder.filePath(u"planted"_s);
        writeFile(planted, "#!/bin/sh\necho planted\n", OwnerOnly);
        ASSERT_TRUE(QFile::remove(Source()));
        ASSERT_TRUE(QFile::rename(planted, Source()));
    };
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(readFile(Destination()), NewProgram);
}

// Root replaces a program that another account owns (an administrator's own install folder).
TEST_F(SelfCopyTest, KeepsTheOwnerOfTheInstalledProgram)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(chown(QFile::encodeName(Destination()).constData(), Nobody, Nobody), 0);
    EXPECT_TRUE(CopyMe());
    for (const QString &file : { Destination(), Backup() }) {
        const QFileInfo installed(file);
        EXPECT_EQ(installed.ownerId(), Nobody) << file.toStdString();
        EXPECT_EQ(installed.groupId(), Nobody) << file.toStdString();
        EXPECT_EQ(modeOf(file), Installed) << file.toStdString();
    }
    EXPECT_EQ(readFile(Destination()), NewProgram);
}

TEST_F(SelfCopyTest, ReplacesAnOlderBackup)
{
    // The stale backup differs in content and mode; afterwards it holds the previously installed
    // program.
    writeFile(Backup(), "an older program", OwnerOnly);
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(readFile(Backup()), OldProgram);
}

// Replacing is attempted again after each pause while something stands in the destination's way
// (here a folder under its name), and never writes into what stands there.
TEST_F(SelfCopyTest, RetriesWhileTheDestinationCannotBeReplaced)
{
    // Attempts 1 and 2 meet a folder at the destination. After the third pause the file is back,
    // so attempt 3 succeeds after exactly three 1000 ms pauses.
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
    // Each attempt follows a pause, so four pauses mean four attempts; the folder is left
    // standing.
    EXPECT_EQ(FWaits.size(), 4u);
    EXPECT_TRUE(QFileInfo(Destination()).isDir());
}

TEST_F(SelfCopyTest, RefusesADestinationThatIsNotThere)
{
    ASSERT_TRUE(QFile::remove(Destination()));
    EXPECT_FALSE(CopyMe());
    // Refused before any pause, and nothing such as a backup is created.
    EXPECT_TRUE(FWaits.empty());
    EXPECT_TRUE(InstallFolderEntries().isEmpty());
}

// The setup run was not given the rights to replace the program: it changes nothing.
TEST_F(SelfCopyTest, RefusesAnUnwritableDestination)
{
    // File and folder both become 0555, so inside the unprivileged scope neither can be changed.
    ASSERT_TRUE(QFile::setPermissions(Destination(), ReadAndRun));
    ASSERT_TRUE(QFile::setPermissions(FInstallFolder.path(), ReadAndRun));
    {
        const TScopedUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.Ok());
        EXPECT_FALSE(TSelfCopy::MayReplace(Destination()));
        EXPECT_FALSE(CopyMe());
    }
    // No pause was recorded, so the refusal came before the first attempt, and only the original
    // program remains.
    EXPECT_TRUE(FWaits.empty());
    EXPECT_EQ(readFile(Destination()), OldProgram);
    EXPECT_EQ(InstallFolderEntries(), QStringList { u"vantelo"_s });
}

// Another user who may write the install folder plants a link under the backup's name, to a
// file of the updater's user (or of root) that they want written or opened up.
TEST_F(SelfCopyTest, APlantedBackupLinkIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(u"settings.ini"_s);
    writeFile(victim, "precious", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Backup() is now a link to a 0600 file elsewhere. Afterwards the victim keeps its content and
    // mode, and the backup is no link and holds OldProgram.
    ASSERT_TRUE(QFile::link(victim, Backup()));
    EXPECT_TRUE(CopyMe());
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
    EXPECT_EQ(modeOf(victim), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo(Backup()).isSymLink());
    EXPECT_EQ(readFile(Backup()), OldProgram);
}

struct TInstallFolderCase
{
    const char *Name;
    mode_t Mode;
    // Owner and group the test gives the folder; -1 keeps the test's own.
    int Owner;
    int Group;
    bool Refused;
};

void PrintTo(const TInstallFolderCase &folder, std::ostream *stream) { *stream << folder.Name; }

class SelfCopyInstallFolder : public SelfCopyTest, public testing::WithParamInterface<TInstallFolderCase>
{
};

TEST_P(SelfCopyInstallFolder, IsRefusedWhenOtherUsersMayWriteIt)
{
    const TInstallFolderCase &folder = GetParam();
    // Cases that change owner or group need root. Here -1 becomes uid_t(-1) or gid_t(-1), which
    // chown takes as leaving that id unchanged.
    if ((folder.Owner >= 0 || folder.Group >= 0) && geteuid() != 0)
        GTEST_SKIP() << "only root may give a folder to another owner or group";
    const QByteArray path = QFile::encodeName(FInstallFolder.path());
    ASSERT_EQ(chown(path.constData(), uid_t(folder.Owner), gid_t(folder.Group)), 0);
    ASSERT_EQ(chmod(path.constData(), folder.Mode), 0);
    // OthersMayWrite must match the expected refusal and CopyMe must give the opposite. A refused
    // folder keeps the old program and gains no backup or temporary file.
    EXPECT_EQ(TSelfCopy::OthersMayWrite(FInstallFolder.path()), folder.Refused);
    EXPECT_EQ(CopyMe(), !folder.Refused);
    EXPECT_EQ(readFile(Destination()), folder.Refused ? OldProgram : NewProgram);
    if (folder.Refused) {
        EXPECT_EQ(InstallFolderEntries(), QStringList { u"vantelo"_s });
    }
}

constexpr int Nobody = 65534;
// Debian's "users" group, which every desktop user may be in.
constexpr int Users = 100;

// 0700 and 0755 owned by the test's user are accepted, as is 0775 with root as both owner and
// group. Any folder writable by all is refused, sticky bit or not, as is 0775 with the users
// group, or 0755 owned by another account.
INSTANTIATE_TEST_SUITE_P(Folders, SelfCopyInstallFolder,
    testing::Values(TInstallFolderCase { "OwnAndPrivate", 0700, -1, -1, false },
        TInstallFolderCase { "OwnReadableByAll", 0755, -1, -1, false },
        // root's own group has only root in it.
        TInstallFolderCase { "WritableByThePersonalGroup", 0775, 0, 0, false },
        TInstallFolderCase { "WritableByAll", 0777, -1, -1, true },
        TInstallFolderCase { "WritableByAllButSticky", 01777, -1, -1, true },
        TInstallFolderCase { "WritableByASharedGroup", 0775, -1, Users, true },
        TInstallFolderCase { "AnotherUsers", 0755, Nobody, -1, true }),
    [](const testing::TestParamInfo<TInstallFolderCase> &info) { return std::string(info.param.Name); });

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
    // StartMe makes one 500 ms pause and passes the destination path with an empty argument list.
    EXPECT_EQ(waits, std::vector { 500ms });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, Destination());
    EXPECT_TRUE(started[0].Arguments.isEmpty());

    // For a missing program StartMe returns false without calling start. A start callback that
    // fails also makes it return false.
    EXPECT_FALSE(TSelfCopy::StartMe(FInstallFolder.filePath(u"missing"_s), wait, start));
    EXPECT_EQ(started.size(), 1u) << "a missing program is not started";
    EXPECT_FALSE(TSelfCopy::StartMe(Destination(), wait, [](const QString &, const QStringList &) { return false; }));
}

struct TInstalledVersionCase
{
    const char *Name;
    QByteArray Installed;
    bool Replaceable;
};

void PrintTo(const TInstalledVersionCase &installed, std::ostream *stream) { *stream << installed.Name; }

class SelfCopyInstalledVersion : public testing::TestWithParam<TInstalledVersionCase>
{
};

// The setup run of 3.0.9.0 reads the installed program's version from its file.
TEST_P(SelfCopyInstalledVersion, DecidesWhetherTheSetupReplacesIt)
{
    QTemporaryDir folder;
    const QString installed = folder.filePath(u"vantelo"_s);
    writeFile(installed, GetParam().Installed, Installed);
    EXPECT_EQ(TSelfCopy::IsReplaceableBy(installed, *TVersionNumber::Parse(u"3.0.9.0")), GetParam().Replaceable);
}

// A stamp lying across the border of two chunks of the search.
const QByteArray FarStamp = QByteArray(1024 * 1024 - 10, 'x') + ProgramVersionStampFor(u"3.0.10.0"_s);

// Older, no stamp, a stamp without a version and an empty file are replaceable; same and newer are
// not. An unparsable stamp does not end the search: the later 4.0 is found and, being newer,
// blocks replacement.
INSTANTIATE_TEST_SUITE_P(Programs, SelfCopyInstalledVersion,
    testing::Values(TInstalledVersionCase { "Older", "ELF" + ProgramVersionStampFor(u"3.0.8.0"_s) + "code", true },
        TInstalledVersionCase { "Same", "ELF" + ProgramVersionStampFor(u"3.0.9.0"_s) + "code", false },
        TInstalledVersionCase { "Newer", "ELF" + ProgramVersionStampFor(u"3.0.10.0"_s) + "code", false },
        TInstalledVersionCase { "NewerFarIntoTheFile", FarStamp, false },
        TInstalledVersionCase { "NoStamp", "ELF and code", true },
        TInstalledVersionCase { "StampWithoutAVersion", "ELF" + ProgramVersionStampFor({}) + "code", true },
        TInstalledVersionCase {
            "BrokenStampBeforeAGoodOne", ProgramVersionStampFor(u"x"_s) + ProgramVersionStampFor(u"4.0"_s), false },
        TInstalledVersionCase { "Empty", {}, true }),
    [](const testing::TestParamInfo<TInstalledVersionCase> &info) { return std::string(info.param.Name); });

TEST(SelfCopy, CarriesItsOwnVersionInItsFile)
{
    // The version stamped into this test binary must equal OwnOprogramVersion, which must equal
    // VANTELO_VERSION parsed.
    EXPECT_EQ(ReadProgramVersion(QCoreApplication::applicationFilePath()), OwnProgramVersion());
    EXPECT_EQ(OwnProgramVersion(), TVersionNumber::Parse(QStringLiteral(VANTELO_VERSION)));
}

TEST(SelfCopy, RemovesTheFolderOfAnUpdateOnlyOnceInstalled)
{
    QTemporaryDir base;
    // Both folders hold a Vantelo file; only the one named vantelo-update- with a suffix is
    // removed, while bin and its program stay.
    for (const QString &name : { u"vantelo-update-x1Y2z3"_s, u"bin"_s }) {
        const QString folder = base.filePath(name);
        ASSERT_TRUE(QDir().mkdir(folder));
        writeFile(folder + u"/Vantelo"_s, NewProgram, OwnerOnly);
        TSelfCopy::RemoveUpdateFolder(folder + u"/Vantelo"_s);
    }
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { u"bin"_s });
    EXPECT_TRUE(QFile::exists(base.filePath(u"bin/Vantelo"_s)));
}

TEST(SelfCopy, KeepsTheBackupBesideTheProgram)
{
    // _previous is appended to the whole path, after any extension, so the backup stays in the
    // program's folder.
    EXPECT_EQ(TSelfCopy::BackupName(u"/usr/bin/vantelo"_s), u"/usr/bin/vantelo_previous"_s);
    EXPECT_EQ(TSelfCopy::BackupName(u"/opt/Vantelo.app"_s), u"/opt/Vantelo.app_previous"_s);
}

TEST(SelfCopy, KnowsTheRunningProgram)
{
    EXPECT_EQ(TSelfCopy::RunningProgram(), QCoreApplication::applicationFilePath());
}

TEST(SelfCopy, OpensTheFileTheProcessWasStartedFrom)
{
    QFile program;
    ASSERT_TRUE(TSelfCopy::OpenRunningProgram(program));
    EXPECT_EQ(program.readAll(), readFile(QCoreApplication::applicationFilePath()));
}

TEST(SelfCopy, AStartThroughPkexecIsRootsWithTheAskingUserNamed)
{
    {
        // With PKEXEC_UID unset the answer is false; with it set, the answer is true only when
        // running as root.
        const TScopedEnvironmentVariable unset("PKEXEC_UID", std::nullopt);
        EXPECT_FALSE(TSelfCopy::StartedThroughPkexec());
    }
    const TScopedEnvironmentVariable asked("PKEXEC_UID", "1000");
    EXPECT_EQ(TSelfCopy::StartedThroughPkexec(), geteuid() == 0);
}

} // namespace
