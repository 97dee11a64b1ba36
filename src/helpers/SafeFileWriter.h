#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes contents to a temporary file in the target's folder and renames it over the target
// only once everything is on disk, so a crash, a full disk or a read-only folder leaves either
// the old file or the new one, whole, and no partial file. Returns false (with the reason when
// asked) when any step fails.
bool SaveFileSafely(const QString &fileName, QByteArrayView contents, QString *errorString = nullptr);

// The same for contents made while they are written: `produce` hands them, a piece at a time,
// to the write function it is given, and returns false when it could not make them all.
using TWritePiece = std::function<bool(QByteArrayView piece)>;
bool SaveFileSafely(
    const QString &fileName, const std::function<bool(const TWritePiece &)> &produce, QString *errorString = nullptr);
