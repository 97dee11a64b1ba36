#pragma once

#include "model/Callbacks.h"
#include "readers/TStatementLines.h"

#include <QString>

// Which reader a statement file goes to, by its extension.
enum class TStatementReader { None, Ofx, Qif };
TStatementReader StatementReaderFor(const QString &fileName);

// The load dispatch: reads the lines of a statement file with the reader its extension calls
// for (OFX family or QIF) and returns the number of transactions kept; 0 for any other file.
int ParseStatementLines(const TStatementLines &lines, const QString &fileName, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback);
