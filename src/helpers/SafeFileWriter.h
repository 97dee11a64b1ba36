#pragma once

#include <QByteArrayView>
#include <QString>

// Writes contents to a temporary file in the target's folder and renames it over the target
// only once everything is on disk, so a crash, a full disk or a read-only folder leaves either
// the old file or the new one, whole, and no partial file. Returns false (with the reason when
// asked) when any step fails.
bool SaveFileSafely(const QString &fileName, QByteArrayView contents, QString *errorString = nullptr);
