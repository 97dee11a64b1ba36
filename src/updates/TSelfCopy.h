#pragma once

#include "updates/TVersionNumber.h"

#include <QFile>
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

    // How the private folder in which an update puts the new program is named.
    static constexpr QLatin1StringView UpdateFolderPrefix { "vantelo-update-" };
    static constexpr int CopyAttempts = 4;
    static constexpr std::chrono::milliseconds CopyPause { 1000 };
    static constexpr std::chrono::milliseconds StartPause { 500 };

    TSelfCopy() = delete;

    // Linux has no elevation token: a process may replace a program when the program file exists
    // and the process may write it and its folder, as the user who installed it or root may. A
    // folder that other users may write is refused: they could put links or files under the
    // names the setup run writes, or swap the program it installs.
    static bool MayReplace(const QString &destination);
    // Whether a user other than the running one (or root) may write folder: it belongs to such a
    // user, or its mode lets its group or everyone write, unless the group is its owner's
    // personal group (a group of the owner's name without other members).
    static bool OthersMayWrite(const QString &folder);
    // False when the program at destination carries a version that is not older than version:
    // a setup run never installs an older program, or the same one again, over a newer one. A
    // program whose version cannot be read (none stamped) may be replaced.
    static bool IsReplaceableBy(const QString &destination, const TVersionNumber &version);
    // Where the replaced program is kept: "/usr/bin/vantelo" -> "/usr/bin/vantelo_previous".
    static QString BackupName(const QString &destination);

    // Refused (false, nothing waited for or written) unless MayReplace(destination). Otherwise up
    // to CopyAttempts times: wait CopyPause, copy the destination to its backup (a failure there
    // does not matter), then put the source in the destination's place; true as soon as that
    // worked. Each copy is written beside its target and renamed over it with the target's file
    // mode and owner, so the destination is always a whole program, old or new. The source is
    // read from the start through the handle given at each attempt, never opened again by name:
    // whatever comes to lie at its path meanwhile is not installed.
    static bool CopyMe(QFile &source, const QString &destination, const TWaitProc &wait = Sleep);
    // Once the update is installed: removes the private folder of an update in which program
    // lies, with everything in it. Any other folder stays.
    static void RemoveUpdateFolder(const QString &program);
    // Waits StartPause, then starts program without arguments; false when it is not a file or did
    // not start.
    static bool StartMe(const QString &program, const TWaitProc &wait = Sleep, const TStartProc &start = StartDetached);

    // Starts program on its own, outliving this process, with the arguments as a list: no shell
    // ever reads them.
    static bool StartDetached(const QString &program, const QStringList &arguments);
    static void Sleep(std::chrono::milliseconds duration);

    // The file the running process was started from.
    static QString RunningProgram();
    // Opens, for reading, the very file the running process was started from, even when
    // another file has since taken its path.
    static bool OpenRunningProgram(QFile &program);
    // Whether pkexec started this process: it runs as root, without the desktop session of the
    // user who asked for it.
    static bool StartedThroughPkexec();
};
