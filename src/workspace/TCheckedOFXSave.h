#pragma once

#include "workspace/TCheckedQIFSave.h"
#include "writers/TOFXFileWriter.h"

// An OFX-family file saved, what it lacks, and what reading it back found.
struct TCheckedOFXSave
{
    bool Written = false;
    // Meaningful only when the file was written.
    TOFXWriteNotes Notes;
    TReadBackResult ReadBack;
};

// Saves the transactions as an OFX-family file with the same care as a QIF file (see
// SaveFileSafely: a failed write keeps the old file), then reads it back with the program's
// OFX reader and compares, statement by statement, the accounts, records, amounts and the
// IDs and days. Shows nothing to the user.
TCheckedOFXSave SaveCheckedOFXFile(
    const QString &fileName, std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options);
