// Which start a command line gets, what a start without a window loads, and what a windowed
// start says when it cannot open its window. The real program runs in a private home folder
// with no display to open a window on, so no window ever opens.
#include "TProgramHome.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

QProcessEnvironment environmentWith(const QString &name, const QString &value)
{
    QProcessEnvironment environment;
    environment.insert(name, value);
    return environment;
}

QStringList linesOf(const QString &text) { return text.split(u'\n', Qt::SkipEmptyParts); }

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));

struct TStartCase
{
    const char *Name;
    QStringList Arguments;
    bool OpensWindow;
};

void PrintTo(const TStartCase &start, std::ostream *stream) { *stream << start.Name; }

std::string caseName(const ::testing::TestParamInfo<TStartCase> &info) { return info.param.Name; }

const TStartCase NoArguments { "NoArguments", {}, true };
const TStartCase StatementOnly { "StatementOnly", { Checking }, true };

using StartChoice = ::testing::TestWithParam<TStartCase>;

// The dynamic loader names every library it loads, and only the window module needs these.
TEST_P(StartChoice, LoadsTheWindowLibrariesOnlyForAWindow)
{
    const TStartCase &start = GetParam();
    const TProgramRun run
        = TProgramHome().Run(start.Arguments, environmentWith(QStringLiteral("LD_DEBUG"), QStringLiteral("libs")));
    if (start.OpensWindow) {
        EXPECT_TRUE(run.Stderr.contains(QStringLiteral("libQt6Widgets.so")));
        return;
    }
    // A quiet run ends normally: 0, or 1 when it had nothing it could write ("Setup" is no file).
    EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 1) << run.ExitCode;
    for (const char *library : { "libQt6Widgets", "libQt6Gui", "libcurl" })
        EXPECT_FALSE(run.Stderr.contains(QString::fromLatin1(library))) << library;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, StartChoice,
    ::testing::Values(TStartCase { "Help", { QStringLiteral("--help") }, false },
        TStartCase { "Version", { QStringLiteral("--version") }, false },
        TStartCase { "Conversion", { Checking, QStringLiteral("out.qif") }, false },
        TStartCase { "ConversionWithToolkitOptions",
            { Checking, QStringLiteral("out.qif"), QStringLiteral("-style"), QStringLiteral("Fusion") }, false },
        TStartCase { "SetupOnlyInLowerCase", { QStringLiteral("Setup"), QStringLiteral("out.qif") }, false },
        TStartCase {
            "SetupOnlyWithOneMoreArgument", { QStringLiteral("setup"), Checking, QStringLiteral("out.qif") }, false },
        NoArguments, StatementOnly, TStartCase { "OutputOnly", { QStringLiteral("out.qif") }, true },
        TStartCase { "OutputNotQif", { Checking, QStringLiteral("out.txt") }, true },
        TStartCase { "Setup", { QStringLiteral("setup"), QStringLiteral("out.qif") }, true }),
    caseName);

using WindowWithoutDisplay = ::testing::TestWithParam<TStartCase>;

TEST_P(WindowWithoutDisplay, SaysHowToConvertWithoutAWindow)
{
    const TProgramRun run = TProgramHome().Run(GetParam().Arguments);
    EXPECT_EQ(run.ExitCode, 1);
    const QStringList lines = linesOf(run.Stderr);
    ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("without a window"))) << run.Stderr.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowWithoutDisplay, ::testing::Values(NoArguments, StatementOnly), caseName);

// A stand-in for Qt Widgets that the loader finds first and cannot load.
TEST(WindowLibraries, MissingOnesAreNamedInOneLine)
{
    TProgramHome program;
    const QString folder = program.Path(QStringLiteral("libraries"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile broken(folder + QStringLiteral("/libQt6Widgets.so.6"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();

    const TProgramRun run = program.Run({}, environmentWith(QStringLiteral("LD_LIBRARY_PATH"), folder));
    EXPECT_EQ(run.ExitCode, 1);
    const QStringList lines = linesOf(run.Stderr);
    ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("libQt6Widgets.so.6"))) << run.Stderr.toStdString();
}

// Without memory files the module goes into a private file of the runtime folder, named by its
// build ID, and a later start loads that file again.
TEST(WindowLibraries, LoadFromAPrivateFileWithoutMemoryFiles)
{
    TProgramHome program;
    const QString runtime = program.Path(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTELO_MEMORY_FILE_REFUSED));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // A preloaded library comes before the sanitizers' runtime, which they take for a mistake.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const TProgramRun run = program.Run({}, environment);
        // The window opened far enough to look for a display.
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Stderr.contains(QStringLiteral("without a window"))) << run.Stderr.toStdString();
        const QFileInfoList files = QDir(runtime).entryInfoList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(files.front().fileName().startsWith(QStringLiteral("vantelo-window-")));
        const QFileDevice::Permissions modes
            = files.front().permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        EXPECT_EQ(modes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A runtime folder that others may enter is no place for code that is about to run.
    ASSERT_TRUE(QFile::setPermissions(runtime,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    const TProgramRun refused = program.Run({}, environment);
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Stderr.contains(QStringLiteral("cannot open the window"))) << refused.Stderr.toStdString();
    EXPECT_TRUE(refused.Stderr.contains(QStringLiteral("memory file"))) << refused.Stderr.toStdString();
}

} // namespace
