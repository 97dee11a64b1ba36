#pragma once

#include "readers/TStatementLines.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a statement file's bytes the way banks' files need it: a byte-order mark (UTF-8,
// UTF-16 LE/BE) decides when there is one; otherwise, or when the marked text does not decode,
// the system ANSI code page (the mark then stays in the text).
TStatementLines DecodeStatementLines(QByteArray bytes);

// The lines of a regular file, or nothing when it cannot be read (missing, a folder, a pipe,
// no permission, too large to hold). ASCII and UTF-8 files are read a piece at a time when
// their lines are read; other files are converted to UTF-8 in memory here.
std::optional<TStatementLines> ReadStatementLines(const QString &fileName);
