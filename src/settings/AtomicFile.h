#pragma once

#include <QByteArrayView>
#include <QString>

// Writes bytes to a temporary file beside path and renames it over path once everything is on
// disk, so a crash or a full disk leaves either the old file or the new one, whole.
// Returns false (and leaves any existing file untouched) when any step fails.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes);
