#pragma once

#include "model/Callbacks.h"
#include "readers/TStatementLines.h"

#include <QString>

#include <QByteArrayView>

// Which reader a statement file goes to, by its extension alone: a ".txt" file is none of them
// until its content is seen.
enum class TStatementReader
{
    None,
    Ofx,
    Qif,
    Csv
};
TStatementReader StatementReaderFor(const QString &fileName);
// The one choice for a file, made from its extension and, for a ".txt" file, from its first
// bytes: QIF when it starts like a QIF file, CSV otherwise.
TStatementReader ChooseStatementReader(const QString &fileName, QByteArrayView head);

// The load dispatch of the line readers: reads the lines of a statement with the OFX or QIF
// reader and returns the number of transactions kept; 0 for any other reader (CSV statements
// are read from their bytes, see TCSVReader).
int ParseStatementLines(const TStatementLines &lines, TStatementReader reader, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback);
// The same with the reader the file name's extension calls for.
int ParseStatementLines(const TStatementLines &lines, const QString &fileName, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback);
