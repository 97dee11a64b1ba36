#pragma once

#include "writers/TOutputFormat.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TConversionWorkspace;
struct TOFXWriteNotes;
struct TOutputSettings;
struct TReadBackResult;

// The summary a quiet conversion prints for scripts (--report): one JSON object with every
// input and what became of it, the output and what reading it back found, how the dates were
// read and the repeated bank transaction IDs.
class TConversionReport
{
public:
    // Made before the output is written: what counts as converted before is what the memory
    // held when the statements were loaded.
    explicit TConversionReport(const TConversionWorkspace &workspace);

    // The output file, when the command line names one; `readBack` is null when nothing was
    // written, `notes` too and for a QIF file.
    void SetOutput(const QString &path, const TOutputSettings &settings, TOutputFormat format,
        const TReadBackResult *readBack, const TOFXWriteNotes *notes = nullptr);

    QByteArray Json() const;

private:
    const TConversionWorkspace &FWorkspace;
    QString FOutputPath;
    const TOutputSettings *FSettings = nullptr;
    TOutputFormat FFormat = TOutputFormat::Qif;
    const TReadBackResult *FReadBack = nullptr;
    const TOFXWriteNotes *FNotes = nullptr;
    // Per loaded file, its transactions converted before.
    std::vector<qsizetype> FConvertedBefore;
};
