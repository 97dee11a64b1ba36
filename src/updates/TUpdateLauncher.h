#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts a downloaded program's setup run ("setup" and the installed program's path), which
// copies the new program over the installed one and starts the copy.
class TUpdateLauncher
{
public:
    using TStartProc = std::function<bool(const QString &program, const QStringList &arguments)>;
    // Runs a program to its end, calling whileWaiting every few milliseconds meanwhile; returns
    // its exit status, or -1 when it did not start or did not end normally.
    using TRunProc = std::function<int(
        const QString &program, const QStringList &arguments, const std::function<void()> &whileWaiting)>;

    // pkexec where the system keeps it: found through PATH, it would be whatever program the
    // user's environment puts first under that name, and the administrator's password would go
    // to it.
    static constexpr QLatin1StringView SystemElevator { "/usr/bin/pkexec" };

    // Starts programs for real and elevates through the system's pkexec.
    TUpdateLauncher();
    TUpdateLauncher(TStartProc start, TRunProc run, QString elevator = SystemElevator);

    enum class TLaunch
    {
        Failed,
        // The setup run goes on on its own; it removes the new program's folder once done.
        SetupStarted,
        // The setup run has replaced the program and ended, and the updated program was started:
        // the new program's folder is no longer needed.
        SetupDone,
    };

    // When this user may replace the installed program, the new one is started directly for its
    // setup run. Otherwise the elevator (pkexec) runs it as root, with the arguments as a list
    // (no shell reads them). That run has no access to the user's desktop, so it only replaces
    // the program, and the updated program is started from here, as this user, once the run has
    // ended well; whileWaiting keeps the window alive meanwhile.
    TLaunch Launch(
        const QString &newProgram, const QString &installedProgram, const std::function<void()> &whileWaiting) const;

    static int RunToEnd(
        const QString &program, const QStringList &arguments, const std::function<void()> &whileWaiting);

private:
    TStartProc FStart;
    TRunProc FRun;
    QString FElevator;
};
