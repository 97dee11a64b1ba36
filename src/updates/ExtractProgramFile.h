#pragma once

#include <QString>

// Takes the new program out of a downloaded update archive. The program file is the archive's
// path with its extension replaced by the platform's executable suffix (none on Linux), and the
// entry read is the one named like that file; no name inside the archive decides where anything
// is written. Returns the program file's path, made executable, or an empty text when the archive
// or the entry cannot be read. Throws TFileError when the program file cannot be created.
QString ExtractProgramFile(const QString &archiveName);
