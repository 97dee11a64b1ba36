#pragma once

#include <QString>

#include "writers/TOutputFormat.h"

struct TOFXWriteNotes;
struct TReadBackResult;

// What the window tells the user about a saved file: the status bar line, and the warning
// for a file that does not read back as written, naming each account and its difference.
QString ConversionStatusText(const QString &fileName, const TReadBackResult &readBack);
QString ReadBackWarningText(const TReadBackResult &readBack);

// What an OFX-family file lacks, for the status bar after the conversion line; empty when it
// lacks nothing.
QString OFXNotesText(const TOFXWriteNotes &notes, TOutputFormat format);

// An amount in units of the last written place, in the user's number format with a true
// minus sign: "−5,432.10".
QString DisplayAmount(qint64 units, int decimals);
