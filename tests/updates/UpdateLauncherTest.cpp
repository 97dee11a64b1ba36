#include "TScopedUnprivileged.h"

#include "updates/TUpdateLauncher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct TProgramCall
{
    QString Program;
    QStringList Arguments;

    bool operator==(const TProgramCall &) const = default;
};

void PrintTo(const TProgramCall &call, std::ostream *stream)
{
    *stream << call.Program.toStdString() << " " << call.Arguments.join(u' ').toStdString();
}

const QString NewProgram = u"/tmp/vantelo-update-x/Vantelo"_s;

// An installed program, and a launcher whose starts and runs are recorded, not made.
class UpdateLauncherTest : public testing::Test
{
protected:
    UpdateLauncherTest()
    {
        QFile installed(Installed());
        EXPECT_TRUE(installed.open(QIODevice::WriteOnly));
    }
    ~UpdateLauncherTest() override
    {
        // So that the folder can go.
        QFile::setPermissions(FFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Installed() const { return FFolder.filePath(u"vantelo"_s); }

    // The installed program and its folder as root's files, which the user may not write.
    void MakeInstalledReadOnly()
    {
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto executable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(Installed(), readable | executable));
        ASSERT_TRUE(QFile::setPermissions(FFolder.path(), readable | executable));
    }

    TUpdateLauncher::TLaunch Launch()
    {
        const TUpdateLauncher launcher(
            [this](const QString &program, const QStringList &arguments) {
                FStarts.push_back({ program, arguments });
                return FStartWorks;
            },
            [this](const QString &program, const QStringList &arguments, const std::function<void()> &) {
                FRuns.push_back({ program, arguments });
                return FRunStatus;
            });
        return launcher.Launch(NewProgram, Installed(), [] {});
    }

    QTemporaryDir FFolder;
    bool FStartWorks = true;
    int FRunStatus = 0;
    std::vector<TProgramCall> FStarts;
    std::vector<TProgramCall> FRuns;
};

using enum TUpdateLauncher::TLaunch;

TEST_F(UpdateLauncherTest, StartsTheSetupRunDirectlyWhenTheUserMayReplaceTheProgram)
{
    EXPECT_EQ(Launch(), SetupStarted);
    EXPECT_EQ(FStarts, (std::vector<TProgramCall> { { NewProgram, { u"setup"_s, Installed() } } }));
    EXPECT_TRUE(FRuns.empty());
}

TEST_F(UpdateLauncherTest, FailsWhenTheProgramDoesNotStart)
{
    FStartWorks = false;
    EXPECT_EQ(Launch(), Failed);
}

struct TElevatedCase
{
    const char *Name;
    int RunStatus;
    bool StartWorks;
    bool Launched;
};

void PrintTo(const TElevatedCase &elevated, std::ostream *stream) { *stream << elevated.Name; }

class UpdateLauncherElevated : public UpdateLauncherTest, public testing::WithParamInterface<TElevatedCase>
{
};

// pkexec runs the setup as root, which only replaces the program; the updated program is then
// started here, as the user, and only when that run ended well.
TEST_P(UpdateLauncherElevated, RunsTheSetupThroughPkexecThenStartsTheUpdatedProgram)
{
    const TElevatedCase &elevated = GetParam();
    MakeInstalledReadOnly();
    FRunStatus = elevated.RunStatus;
    FStartWorks = elevated.StartWorks;
    TUpdateLauncher::TLaunch launched = Failed;
    {
        const TScopedUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.Ok());
        launched = Launch();
    }
    EXPECT_EQ(launched, elevated.Launched ? SetupDone : Failed);
    EXPECT_EQ(FRuns, (std::vector<TProgramCall> { { u"/usr/bin/pkexec"_s, { NewProgram, u"setup"_s, Installed() } } }))
        << "pkexec as the system keeps it, never through PATH";
    if (elevated.RunStatus == 0)
        EXPECT_EQ(FStarts, (std::vector<TProgramCall> { { Installed(), {} } }));
    else
        EXPECT_TRUE(FStarts.empty());
}

// Another user could plant files in such a folder; root's setup run would refuse it, so the
// administrator is not asked for a password in vain.
TEST_F(UpdateLauncherTest, RefusesAnInstallFolderThatOthersMayWrite)
{
    ASSERT_TRUE(QFile::setPermissions(FFolder.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_EQ(Launch(), Failed);
    EXPECT_TRUE(FStarts.empty());
    EXPECT_TRUE(FRuns.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, UpdateLauncherElevated,
    testing::Values(TElevatedCase { "SetupDone", 0, true, true },
        TElevatedCase { "UpdatedProgramDoesNotStart", 0, false, false },
        // pkexec's statuses for a dismissed and a refused authentication.
        TElevatedCase { "AuthenticationDismissed", 126, true, false },
        TElevatedCase { "NotAuthorised", 127, true, false }, TElevatedCase { "SetupFailed", 2, true, false }),
    [](const testing::TestParamInfo<TElevatedCase> &info) { return std::string(info.param.Name); });

struct TRunCase
{
    const char *Name;
    QString Program;
    QStringList Arguments;
    int Status;
};

void PrintTo(const TRunCase &run, std::ostream *stream) { *stream << run.Name; }

class UpdateLauncherRunToEnd : public testing::TestWithParam<TRunCase>
{
};

TEST_P(UpdateLauncherRunToEnd, GivesTheExitStatus)
{
    const TRunCase &run = GetParam();
    EXPECT_EQ(TUpdateLauncher::RunToEnd(run.Program, run.Arguments, [] {}), run.Status);
}

INSTANTIATE_TEST_SUITE_P(Programs, UpdateLauncherRunToEnd,
    testing::Values(TRunCase { "Succeeds", u"true"_s, {}, 0 }, TRunCase { "Fails", u"false"_s, {}, 1 },
        TRunCase { "OwnStatus", u"sh"_s, { u"-c"_s, u"exit 126"_s }, 126 },
        TRunCase { "Killed", u"sh"_s, { u"-c"_s, u"kill -9 $$"_s }, -1 },
        TRunCase { "Missing", u"/nonexistent/pkexec"_s, {}, -1 }),
    [](const testing::TestParamInfo<TRunCase> &info) { return std::string(info.param.Name); });

// The program ends only once the waiting side has done something, so it ends only if the
// waiting side keeps running while it waits.
TEST(UpdateLauncherWaiting, KeepsTheWaitingSideRunningUntilTheProgramEnds)
{
    QTemporaryDir folder;
    const QString signal = folder.filePath(u"go-on"_s);
    int calls = 0;
    const int status = TUpdateLauncher::RunToEnd(
        u"sh"_s, { u"-c"_s, u"while [ ! -e \"$1\" ]; do sleep 0.01; done"_s, u"sh"_s, signal }, [&calls, &signal] {
            if (++calls == 3) {
                QFile file(signal);
                file.open(QIODevice::WriteOnly);
            }
        });
    EXPECT_EQ(status, 0);
    EXPECT_GE(calls, 3);
}

} // namespace
