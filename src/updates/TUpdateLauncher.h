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

    // Starts programs for real and elevates through pkexec.
    TUpdateLauncher();
    TUpdateLauncher(TStartProc start, TRunProc run, QString elevator);

    // When this user may replace the installed program, the new one is started directly for its
    // setup run. Otherwise the elevator (pkexec) runs it as root, with the arguments as a list
    // (no shell reads them). That run has no access to the user's desktop, so it only replaces
    // the program, and the updated program is started from here, as this user, once the run has
    // ended well; whileWaiting keeps the window alive meanwhile. True when the updated program
    // is on its way.
    bool Launch(
        const QString &newProgram, const QString &installedProgram, const std::function<void()> &whileWaiting) const;

    static int RunToEnd(
        const QString &program, const QStringList &arguments, const std::function<void()> &whileWaiting);

private:
    TStartProc FStart;
    TRunProc FRun;
    QString FElevator;
};
