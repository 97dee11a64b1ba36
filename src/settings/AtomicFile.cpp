#include "settings/AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
    // QSaveFile writes to a temporary file in the same folder, syncs it and renames it over
    // the target only when every write succeeded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
