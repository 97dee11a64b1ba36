#include "updates/TSelfCopy.h"

#include "helpers/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <unistd.h>

namespace {

// Writes the whole of source to a new file beside target and renames it over target.
bool CopyWhole(const QString &source, const QString &target, QFileDevice::Permissions mode)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const bool copied = SaveFileSafely(target, [&input](const TWritePiece &write) {
        QByteArray buffer(256 * 1024, Qt::Uninitialized);
        qint64 got = 0;
        while ((got = input.read(buffer.data(), buffer.size())) > 0) {
            if (!write(QByteArrayView(buffer.constData(), got)))
                return false;
        }
        return got == 0;
    });
    return copied && QFile::setPermissions(target, mode);
}

} // namespace

bool TSelfCopy::MayReplace(const QString &destination)
{
    const QFileInfo file(destination);
    return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

QString TSelfCopy::BackupName(const QString &destination) { return destination + QStringLiteral("_previous"); }

bool TSelfCopy::CopyMe(const QString &source, const QString &destination, const TWaitProc &wait)
{
    if (!MayReplace(destination))
        return false;
    const QFileDevice::Permissions mode = QFileInfo(destination).permissions();
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        wait(CopyPause);
        CopyWhole(destination, BackupName(destination), mode);
        if (CopyWhole(source, destination, mode))
            return true;
    }
    return false;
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

bool TSelfCopy::StartedThroughPkexec() { return geteuid() == 0 && qEnvironmentVariableIsSet("PKEXEC_UID"); }
