// Which start a command line gets, what a start without a window loads, and what a windowed
// start says when it cannot open its window. The real program runs in a private home folder
// with no display to open a window on, so no window ever opens.
#include "TProgramHome.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>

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

QStringList linesOf(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));

struct TStartCase
{
    const char *Name;
    QStringList Arguments;
    bool OpensWindow;
};

void PrintTo(const TStartCase &start, std::ostream *stream)
{
    *stream << start.Name;
}

std::string caseName(const ::testing::TestParamInfo<TStartCase> &info)
{
    return info.param.Name;
}

const TStartCase NoArguments{"NoArguments", {}, true};
const TStartCase StatementOnly{"StatementOnly", {Checking}, true};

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
    EXPECT_EQ(run.ExitCode, 0);
    for (const char *library : {"libQt6Widgets", "libQt6Gui", "libcurl"})
        EXPECT_FALSE(run.Stderr.contains(QString::fromLatin1(library))) << library;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartChoice,
    ::testing::Values(TStartCase{"Help", {QStringLiteral("--help")}, false},
                      TStartCase{"Version", {QStringLiteral("--version")}, false},
                      TStartCase{"Conversion", {Checking, QStringLiteral("out.qif")}, false},
                      TStartCase{"ConversionWithToolkitOptions",
                                 {Checking, QStringLiteral("out.qif"), QStringLiteral("-style"),
                                  QStringLiteral("Fusion")},
                                 false},
                      TStartCase{"SetupOnlyInLowerCase", {QStringLiteral("Setup"), QStringLiteral("out.qif")}, false},
                      TStartCase{"SetupOnlyWithOneMoreArgument",
                                 {QStringLiteral("setup"), Checking, QStringLiteral("out.qif")}, false},
                      NoArguments, StatementOnly,
                      TStartCase{"OutputOnly", {QStringLiteral("out.qif")}, true},
                      TStartCase{"OutputNotQif", {Checking, QStringLiteral("out.txt")}, true},
                      TStartCase{"Setup", {QStringLiteral("setup"), QStringLiteral("out.qif")}, true}),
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

} // namespace
