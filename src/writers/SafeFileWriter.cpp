#include "writers/SafeFileWriter.h"

#include <QSaveFile>

bool SaveFileSafely(const QString &fileName, QByteArrayView contents, QString *errorString)
{
    QSaveFile file(fileName);
    // Writing in place when the folder does not allow a temporary file would break the
    // promise that a failed save leaves the old file intact.
    file.setDirectWriteFallback(false);
    const bool saved = file.open(QIODevice::WriteOnly)
        && file.write(contents.data(), contents.size()) == contents.size() && file.commit();
    if (!saved && errorString)
        *errorString = file.errorString();
    return saved;
}
