#pragma once

#include "workspace/TReadBackResult.h"
#include "writers/TQIFOutputOptions.h"

#include <QString>

#include <span>

class IQIFLineSink;
class TParsedTransaction;

// A QIF file saved, and what reading it back found.
struct TCheckedSave
{
    bool Written = false;
    // Why the file could not be written, as the system says it.
    QString Error;
    // Meaningful only when the file was written.
    TReadBackResult ReadBack;
};

// Saves the transactions as a QIF file (see SaveFileSafely), lines also shown to `observer`
// when there is one; false, with the system's reason when asked, when the file could not be
// written.
bool WriteQIFFileSafely(const QString &fileName, std::span<TParsedTransaction *const> transactions,
    const TQIFOutputOptions &options, IQIFLineSink *observer = nullptr, QString *errorString = nullptr);

// Saves the transactions as a QIF file, the same bytes TQIFFileAssembler makes and with the
// same care as an unchecked save (see SaveFileSafely), counting per account what is written
// while it is written; then reads the saved file back with the program's QIF reader and
// compares. The writer's date pattern is the caller's to set first. Shows nothing to the user.
TCheckedSave SaveCheckedQIFFile(
    const QString &fileName, std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options);
