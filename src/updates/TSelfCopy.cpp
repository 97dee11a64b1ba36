/*
 * Carries out the setup run that installs a downloaded program over the installed one on Linux.
 * The target is checked first: the process must be able to write it and its folder, and no other
 * user may write that folder. Each copy is then written to a temporary file beside its target,
 * given the target's owner and mode, flushed to disk and renamed over it, so a reader sees either
 * the old file or the new one. The backup and the install both take that path, and the install
 * reads from an already open handle each time.
 */
#include "updates/TSelfCopy.h"

#include "updates/ProgramVersionStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TFileStatus = struct stat;

bool copyAll(QFile &source, QFile &target)
{
    // Each attempt rewinds the handle, so the copy always starts at the file's first byte.
    if (!source.seek(0))
        return false;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 got = 0;
    while ((got = source.read(buffer.data(), buffer.size())) > 0) {
        if (target.write(buffer.constData(), got) != got)
            return false;
    }
    // A read of -1 ends the loop just as the end of the file does, so got must be 0 for the copy
    // to count as complete.
    return got == 0 && target.flush();
}

// Writes the whole of source to a new file beside target, with the mode and owner of like, and
// renames it over target.
bool replaceWithCopy(QFile &source, const QString &target, const TFileStatus &like)
{
    // The temporary file goes in the same folder as the target, so the rename stays within one
    // file system.
    QTemporaryFile beside(QFileInfo(target).absolutePath() + QStringLiteral("/.vantelo-XXXXXX"));
    if (!beside.open() || !copyAll(source, beside))
        return false;
    const int handle = beside.handle();
    // Only root may give a file away; anyone else owns what it writes. The owner goes first:
    // changing it drops the set-user and set-group bits.
    const bool ownerKept = fchown(handle, like.st_uid, like.st_gid) == 0 || geteuid() != 0;
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file type.
    // fsync puts the data on disk before the name points at it.
    if (!ownerKept || fchmod(handle, like.st_mode & 07777) != 0 || fsync(handle) != 0)
        return false;
    if (::rename(QFile::encodeName(beside.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // The file now carries the target's name, so auto-removal is switched off and nothing deletes
    // it.
    beside.setAutoRemove(false);
    return true;
}

bool copyToBackup(const QString &destination, const QString &backup, const TFileStatus &like)
{
    QFile installed(destination);
    return installed.open(QIODevice::ReadOnly) && replaceWithCopy(installed, backup, like);
}

} // namespace

bool TSelfCopy::MayReplace(const QString &destination)
{
    const QFileInfo file(destination);
    return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable()
        && !OthersMayWrite(file.absolutePath());
}

bool TSelfCopy::OthersMayWrite(const QString &folder)
{
    TFileStatus status {};
    // A folder that cannot be examined counts as writable by others and is therefore refused.
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return true;
    if (status.st_uid != 0 && status.st_uid != geteuid())
        return true;
    if ((status.st_mode & S_IWOTH) != 0)
        return true;
    if ((status.st_mode & S_IWGRP) == 0)
        return false;
    const struct group *group = getgrgid(status.st_gid);
    const struct passwd *owner = getpwuid(status.st_uid);
    const bool personalGroup
        = group && owner && std::strcmp(group->gr_name, owner->pw_name) == 0 && (!group->gr_mem || !group->gr_mem[0]);
    return !personalGroup;
}

bool TSelfCopy::IsReplaceableBy(const QString &destination, const TVersionNumber &version)
{
    const std::optional<TVersionNumber> installed = ReadProgramVersion(destination);
    return !installed || *installed < version;
}

QString TSelfCopy::BackupName(const QString &destination) { return destination + QStringLiteral("_previous"); }

bool TSelfCopy::CopyMe(QFile &source, const QString &destination, const TWaitProc &wait)
{
    TFileStatus installed {};
    // The installed file's mode and owner are taken once, before any attempt, and reused for both
    // the backup and the new program.
    if (!MayReplace(destination) || ::stat(QFile::encodeName(destination).constData(), &installed) != 0)
        return false;
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        wait(CopyPause);
        copyToBackup(destination, BackupName(destination), installed);
        if (replaceWithCopy(source, destination, installed))
            return true;
    }
    return false;
}

void TSelfCopy::RemoveUpdateFolder(const QString &program)
{
    const QFileInfo folder(QFileInfo(program).absolutePath());
    // Besides the prefix, the folder must belong to the running user, or it is left alone.
    if (folder.fileName().startsWith(UpdateFolderPrefix) && folder.ownerId() == geteuid())
        QDir(folder.absoluteFilePath()).removeRecursively();
}

bool TSelfCopy::StartMe(const QString &program, const TWaitProc &wait, const TStartProc &start)
{
    wait(StartPause);
    return QFileInfo(program).isFile() && start(program, {});
}

bool TSelfCopy::StartDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void TSelfCopy::Sleep(std::chrono::milliseconds duration)
{
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

QString TSelfCopy::RunningProgram() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

bool TSelfCopy::OpenRunningProgram(QFile &program)
{
    // The kernel's link to the executable reaches the file itself, not whatever now has its name.
    program.setFileName(QStringLiteral("/proc/self/exe"));
    return program.open(QIODevice::ReadOnly);
}

bool TSelfCopy::StartedThroughPkexec() { return geteuid() == 0 && qEnvironmentVariableIsSet("PKEXEC_UID"); }
