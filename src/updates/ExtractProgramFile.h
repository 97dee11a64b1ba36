#pragma once

#include <QString>

// Far beyond any build of the program; an entry claiming more is not taken out.
inline constexpr qint64 MaxProgramSize = 512LL * 1024 * 1024;

// Takes the new program out of a downloaded update archive. The program file is the archive's
// path with its extension replaced by the platform's executable suffix (none on Linux), and the
// entry read is the one named like that file; no name inside the archive decides where anything
// is written. Returns the program file's path, made executable, or an empty text when the archive
// or the entry cannot be read, is larger than maxSize (by the central directory) or does not have
// the CRC-32 the central directory gives. Throws TFileError when the program file cannot be
// created.
QString ExtractProgramFile(const QString &archiveName, qint64 maxSize = MaxProgramSize);
