/*
 * Either starts the new program directly for its setup run, or runs it through the elevator to its
 * end and then starts the installed program. RunToEnd waits for a process in short slices so that
 * the caller's whileWaiting runs between them.
 */
#include "updates/TUpdateLauncher.h"

#include "updates/TSelfCopy.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Each wait for the elevated run lasts at most this long before whileWaiting is called again.
constexpr int WaitSliceMs = 50;

} // namespace

TUpdateLauncher::TUpdateLauncher()
    : TUpdateLauncher(TSelfCopy::StartDetached, RunToEnd)
{
}

TUpdateLauncher::TUpdateLauncher(TStartProc start, TRunProc run, QString elevator)
    : FStart(std::move(start))
    , FRun(std::move(run))
    , FElevator(std::move(elevator))
{
}

TUpdateLauncher::TLaunch TUpdateLauncher::Launch(
    const QString &newProgram, const QString &installedProgram, const std::function<void()> &whileWaiting) const
{
    const QStringList setup { QStringLiteral("setup"), installedProgram };
    if (TSelfCopy::MayReplace(installedProgram))
        return FStart(newProgram, setup) ? TLaunch::SetupStarted : TLaunch::Failed;
    // Root's setup run would refuse such a folder too; no need to ask for the password first.
    if (TSelfCopy::OthersMayWrite(QFileInfo(installedProgram).absolutePath()))
        return TLaunch::Failed;
    // Since && short-circuits, the installed program is started only when the elevated run exited
    // with 0.
    const bool done
        = FRun(FElevator, QStringList { newProgram } + setup, whileWaiting) == 0 && FStart(installedProgram, {});
    return done ? TLaunch::SetupDone : TLaunch::Failed;
}

int TUpdateLauncher::RunToEnd(
    const QString &program, const QStringList &arguments, const std::function<void()> &whileWaiting)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child reads end of file rather than this program's input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    // waitForFinished also returns false once the process has already ended, so the state check is
    // what ends the loop then.
    while (!process.waitForFinished(WaitSliceMs) && process.state() != QProcess::NotRunning)
        whileWaiting();
    // A crash counts as -1, whatever exit code the process left.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
