#pragma once

#include "updates/TUpdateError.h"

class QFileDevice;

// The file system refused to open or create a file.
class TFileError : public TUpdateError
{
public:
    using TUpdateError::TUpdateError;

    // For a file that could not be created or truncated for writing, with the system's reason.
    static TFileError CannotCreate(const QFileDevice &file);
    static TFileError CannotOpen(const QString &fileName);
};
