// The real program's setup start, as an update starts it: "vantelo setup <installed program>"
// copies itself over a scratch installed program and starts that copy. There is no display, so
// the copy, started without arguments, ends by itself once it finds it cannot open its window.
#include "updates/ProgramVersionStamp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr auto Installed = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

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

class SetupStartTest : public testing::Test
{
protected:
    SetupStartTest()
    {
        EXPECT_TRUE(QDir().mkpath(FFolder.filePath(u"install"_s)));
        EXPECT_TRUE(QDir().mkpath(FFolder.filePath(u"loader"_s)));
        QFile installed(InstalledProgram());
        EXPECT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write("the program before the update");
        installed.close();
        EXPECT_TRUE(installed.setPermissions(Installed));
    }

    QString InstalledProgram() const { return FFolder.filePath(u"install/vantelo"_s); }

    // The dynamic loader of every process started with this environment writes what it does to
    // a file of its own, named after the process.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *display : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PKEXEC_UID" })
            environment.remove(QString::fromLatin1(display));
        environment.insert(u"HOME"_s, FFolder.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, FFolder.filePath(u"config"_s));
        environment.insert(u"LD_DEBUG"_s, u"files"_s);
        environment.insert(u"LD_DEBUG_OUTPUT"_s, FFolder.filePath(u"loader/process"_s));
        return environment;
    }

    QString LoaderLog(qint64 processId) const
    {
        return QString::fromLocal8Bit(readFile(FFolder.filePath(u"loader/process.%1"_s.arg(processId))));
    }

    // The loader logs of processes other than the setup run that ran the installed program.
    bool InstalledProgramRan(qint64 setupProcess) const
    {
        const QDir loader(FFolder.filePath(u"loader"_s));
        for (const QString &name : loader.entryList(QDir::Files)) {
            if (name == u"process.%1"_s.arg(setupProcess))
                continue;
            if (QString::fromLocal8Bit(readFile(loader.filePath(name)))
                    .contains(u"initialize program: "_s + InstalledProgram()))
                return true;
        }
        return false;
    }

    // Runs the setup start of program to its end.
    void RunSetup(QProcess &setup, const QString &program = QStringLiteral(VANTELO_PROGRAM))
    {
        setup.setProcessEnvironment(Environment());
        setup.setWorkingDirectory(FFolder.path());
        setup.start(program, { u"setup"_s, InstalledProgram() });
        ASSERT_TRUE(setup.waitForStarted());
        ASSERT_TRUE(setup.waitForFinished(60000));
    }

    QTemporaryDir FFolder;
};

// As an update leaves it: the new program beside its archive, in a private folder of its own.
TEST_F(SetupStartTest, RemovesTheUpdatesPrivateFolderOnceInstalled)
{
    const QString update = FFolder.filePath(u"vantelo-update-Ab12Cd"_s);
    ASSERT_TRUE(QDir().mkpath(update));
    ASSERT_TRUE(
        QFile::setPermissions(update, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTELO_PROGRAM), update + u"/Vantelo"_s));
    {
        QFile archive(update + u"/Vantelo.zip"_s);
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write("the archive");
    }
    QProcess setup;
    RunSetup(setup, update + u"/Vantelo"_s);
    EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(InstalledProgram()), readFile(QStringLiteral(VANTELO_PROGRAM)));
    EXPECT_FALSE(QFileInfo::exists(update));
}

TEST(SetupStart, TheProgramCarriesItsVersionInItsFile)
{
    EXPECT_EQ(ReadProgramVersion(QStringLiteral(VANTELO_PROGRAM)), TVersionNumber::Parse(u"" VANTELO_VERSION));
}

// An installed program as new as the update, or newer, stays: no setup run goes backwards.
TEST_F(SetupStartTest, LeavesANewerInstalledProgramAlone)
{
    const QByteArray newer = "ELF" + ProgramVersionStampFor(u"99.0"_s) + "the newer program";
    {
        QFile installed(InstalledProgram());
        ASSERT_TRUE(installed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        installed.write(newer);
    }
    QProcess setup;
    RunSetup(setup);
    EXPECT_EQ(readFile(InstalledProgram()), newer);
    EXPECT_FALSE(QFile::exists(InstalledProgram() + u"_previous"_s));
}

TEST_F(SetupStartTest, ReplacesTheInstalledProgramWithItselfAndStartsIt)
{
    QProcess setup;
    qint64 setupProcess = 0;
    QObject::connect(&setup, &QProcess::started, [&setup, &setupProcess] { setupProcess = setup.processId(); });
    RunSetup(setup);
    EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();

    EXPECT_EQ(readFile(InstalledProgram()), readFile(QStringLiteral(VANTELO_PROGRAM)));
    EXPECT_EQ(modeOf(InstalledProgram()), Installed);
    EXPECT_EQ(readFile(InstalledProgram() + u"_previous"_s), QByteArray("the program before the update"));

    const QString setupLog = LoaderLog(setupProcess);
    ASSERT_FALSE(setupLog.isEmpty());
    for (const char *library : { "libQt6Widgets", "libQt6Gui", "libcurl", "libcrypto" })
        EXPECT_FALSE(setupLog.contains(QString::fromLatin1(library))) << library << " loaded by the setup run";

    // The copy runs on its own, outliving the setup run.
    QDeadlineTimer deadline(30000);
    while (!InstalledProgramRan(setupProcess) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(InstalledProgramRan(setupProcess)) << "the updated program was not started";
}

} // namespace
