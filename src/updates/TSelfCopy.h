#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// The setup start of a downloaded update ("vantelo setup <installed program>"): the new program
// copies itself over the installed one and starts the copy. The program links this without the
// rest of the updates subsystem, so that no start but the window's loads libcurl or OpenSSL.
// Never instantiated.
class TSelfCopy
{
public:
    using TWaitProc = std::function<void(std::chrono::milliseconds)>;
    using TStartProc = std::function<bool(const QString &program, const QStringList &arguments)>;

    static constexpr int CopyAttempts = 4;
    static constexpr std::chrono::milliseconds CopyPause { 1000 };
    static constexpr std::chrono::milliseconds StartPause { 500 };

    TSelfCopy() = delete;

    // Linux has no elevation token: a process may replace a program when the program file exists
    // and the process may write it and its folder, as the user who installed it or root may.
    static bool MayReplace(const QString &destination);
    // Where the replaced program is kept: "/usr/bin/vantelo" -> "/usr/bin/vantelo_previous".
    static QString BackupName(const QString &destination);

    // Refused (false, nothing waited for or written) unless MayReplace(destination). Otherwise up
    // to CopyAttempts times: wait CopyPause, copy the destination to its backup (a failure there
    // does not matter), then put the source in the destination's place; true as soon as that
    // worked. Each copy is written beside its target and renamed over it with the target's file
    // mode, so the destination is always a whole program, old or new.
    static bool CopyMe(const QString &source, const QString &destination, const TWaitProc &wait = Sleep);
    // Waits StartPause, then starts program without arguments; false when it is not a file or did
    // not start.
    static bool StartMe(const QString &program, const TWaitProc &wait = Sleep, const TStartProc &start = StartDetached);

    // Starts program on its own, outliving this process, with the arguments as a list: no shell
    // ever reads them.
    static bool StartDetached(const QString &program, const QStringList &arguments);
    static void Sleep(std::chrono::milliseconds duration);

    // The file the running process was started from.
    static QString RunningProgram();
    // Whether pkexec started this process: it runs as root, without the desktop session of the
    // user who asked for it.
    static bool StartedThroughPkexec();
};
