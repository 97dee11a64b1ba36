/*
 * Derives the program path from the archive path and creates that file. It then copies the zip
 * entry of the same name into it, checking length and CRC-32 against the central directory. Any
 * failure after the file is created removes the file again; only a failure to create it throws.
 * TUpdateError from reading the archive becomes a false result inside ExtractEntry.
 */
#include "updates/ExtractProgramFile.h"

#include "updates/TFileError.h"
#include "updates/TZipArchive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <zlib.h>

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
    // Example: "/tmp/upd.zip" gives "/tmp/upd". In "/tmp/v1.2/upd" the dot lies in a folder name,
    // so the name is kept whole and, with no suffix on Linux, equals the archive path.
    const QString withoutExtension = dot > separator ? archiveName.left(dot) : archiveName;
    return withoutExtension + ExecutableSuffix;
}

// Copies exactly size bytes, which must have the CRC-32 crc; a source that ends early or fails
// to read is a failure.
bool CopyExactly(QIODevice &source, qint64 size, quint32 crc, QIODevice &target)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // crc32 with a null buffer returns zlib's starting value.
    uLong copied = crc32(0, nullptr, 0);
    for (qint64 left = size; left > 0;) {
        const qint64 got = source.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        // A read of zero bytes before size bytes have arrived means the entry ended early.
        if (got <= 0 || target.write(buffer.constData(), got) != got)
            return false;
        copied = crc32(copied, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(got));
        left -= got;
    }
    // The CRC is compared only after the whole copy, so a mismatch still leaves the written bytes,
    // which the caller removes.
    return copied == crc;
}

bool ExtractEntry(const QString &archiveName, const QString &entryName, qint64 maxSize, QFile &program)
{
    try {
        TZipArchive archive;
        archive.OpenArchive(archiveName);
        const TZipEntry *found = archive.ZipEntries().Find(entryName);
        // The size comes from the central directory and is checked before any byte is read;
        // CopyExactly then reads no more than that size.
        if (!found || found->CentralHeader().UncompressedSize > maxSize)
            return false;
        const std::unique_ptr<QIODevice> entry = archive.OpenFile(entryName);
        return entry
            && CopyExactly(*entry, found->CentralHeader().UncompressedSize, found->CentralHeader().Crc32, program);
    } catch (const TUpdateError &) {
        return false;
    }
}

} // namespace

QString ExtractProgramFile(const QString &archiveName, qint64 maxSize)
{
    const QString programPath = ProgramPathFor(archiveName);
    // Without an extension to replace, the program file would be the archive itself.
    if (programPath == archiveName)
        return {};

    QFile program(programPath);
    if (!program.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TFileError::CannotCreate(program);
    // Only the program's file name, not its folder, selects the entry inside the archive.
    const bool extracted
        = ExtractEntry(archiveName, QFileInfo(programPath).fileName(), maxSize, program) && program.flush();
    program.close();
    // A half-written program must not be mistaken for the update.
    if (!extracted || !program.setPermissions(program.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser)) {
        // The file is also removed when its execute bits cannot be set.
        program.remove();
        return {};
    }
    return programPath;
}
