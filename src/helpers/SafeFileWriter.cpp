#include "helpers/SafeFileWriter.h"

#include <QSaveFile>

bool SaveFileSafely(const QString &fileName, QByteArrayView contents, QString *errorString)
{
    return SaveFileSafely(
        fileName, [contents](const TWritePiece &write) { return write(contents); }, errorString);
}

bool SaveFileSafely(
    const QString &fileName, const std::function<bool(const TWritePiece &)> &produce, QString *errorString)
{
    QSaveFile file(fileName);
    // Writing in place when the folder does not allow a temporary file would break the
    // promise that a failed save leaves the old file intact.
    file.setDirectWriteFallback(false);
    // Unbuffered: QSaveFile does not notice a write that fails while its buffer is flushed at
    // commit time, and would rename a truncated file over the old one.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const TWritePiece write
        = [&file](QByteArrayView piece) { return file.write(piece.data(), piece.size()) == piece.size(); };
    QString reason;
    if (saved && !produce(write)) {
        // Cancelling replaces the system's reason (a full disk) by one of its own.
        reason = file.errorString();
        file.cancelWriting();
        saved = false;
    }
    saved = saved && file.commit();
    if (!saved && errorString)
        *errorString = reason.isEmpty() ? file.errorString() : reason;
    return saved;
}
