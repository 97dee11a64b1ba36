#include "settings/AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
    // QSaveFile writes to a temporary file in the same folder, syncs it and renames it over
    // the target only when every write succeeded. Unbuffered, because QSaveFile does not
    // notice a write that fails while its buffer is flushed at commit time and would rename a
    // truncated file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
