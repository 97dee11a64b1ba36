#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces the file's contents in one step: the bytes go to a temporary file in the same
// folder, which is renamed over the file only when everything was written. On failure (full
// disk, read-only folder, invalid name, a folder in the way) the old file stays as it was,
// no partial file is left behind, the result is false and *errorString says why.
bool SaveFileSafely(const QString &fileName, QByteArrayView contents, QString *errorString = nullptr);
