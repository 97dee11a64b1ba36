#include "updates/ExtractProgramFile.h"

#include "updates/TFileError.h"
#include "updates/TZipArchive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

#ifdef Q_OS_WIN
constexpr QLatin1StringView ExecutableSuffix(".exe");
#else
constexpr QLatin1StringView ExecutableSuffix("");
#endif

QString ProgramPathFor(const QString &archiveName)
{
    const qsizetype dot = archiveName.lastIndexOf(u'.');
    const qsizetype separator = std::max(archiveName.lastIndexOf(u'/'), archiveName.lastIndexOf(u'\\'));
    const QString withoutExtension = dot > separator ? archiveName.left(dot) : archiveName;
    return withoutExtension + ExecutableSuffix;
}

// Copies exactly size bytes; a source that ends early or fails to read is a failure.
bool CopyExactly(QIODevice &source, qint64 size, QIODevice &target)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 got = source.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        if (got <= 0 || target.write(buffer.constData(), got) != got)
            return false;
        left -= got;
    }
    return true;
}

bool ExtractEntry(const QString &archiveName, const QString &entryName, QFile &program)
{
    try {
        TZipArchive archive;
        archive.OpenArchive(archiveName);
        const std::unique_ptr<QIODevice> entry = archive.OpenFile(entryName);
        return entry && CopyExactly(*entry, archive.ZipEntries().GetUncompressedSize(entryName), program);
    } catch (const TUpdateError &) {
        return false;
    }
}

} // namespace

QString ExtractProgramFile(const QString &archiveName)
{
    const QString programPath = ProgramPathFor(archiveName);
    // Without an extension to replace, the program file would be the archive itself.
    if (programPath == archiveName)
        return {};

    QFile program(programPath);
    if (!program.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TFileError::CannotCreate(program);
    const bool extracted = ExtractEntry(archiveName, QFileInfo(programPath).fileName(), program) && program.flush();
    program.close();
    // A half-written program must not be mistaken for the update.
    if (!extracted || !program.setPermissions(program.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser)) {
        program.remove();
        return {};
    }
    return programPath;
}
