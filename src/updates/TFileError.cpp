/*
 * Builds file errors: one naming the file with the system's reason for a failed create, one naming
 * only the file.
 */
#include "updates/TFileError.h"

#include <QFileDevice>

TFileError TFileError::CannotCreate(const QFileDevice &file)
{
    return TFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

TFileError TFileError::CannotOpen(const QString &fileName)
{
    return TFileError(QStringLiteral("Cannot open file %1").arg(fileName));
}
