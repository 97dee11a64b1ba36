#pragma once

#include "model/Callbacks.h"
#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A data row that could not be read.
struct TCsvRejectedRow
{
    // 1-based line of the file where the row starts.
    int Line = 0;
    QString Text;
    QString Reason;

    // "row 17: '31.02.2024' is not a date in dd.MM.yyyy" and the row's text.
    QString Message() const;
};

struct TCsvReadResult
{
    // Transactions handed over.
    int Count = 0;
    // Set when the profile does not fit the file (a column it needs is missing, no header, a
    // failing test row): nothing was read.
    TCsvProblem Refused;
    // Set when a bad row stopped the reading: nothing was handed over.
    TCsvRejectedRow Stopped;
    // Rows left out under "OnBadRow = skip".
    std::vector<TCsvRejectedRow> Skipped;

    bool Succeeded() const { return !Refused.IsSet() && Stopped.Line == 0; }
    // Why nothing was read, for messages; empty after a reading that succeeded.
    QString FailureText() const;
};

// Reads a CSV statement with a mapping profile into accounts and transactions, as the OFX
// and QIF readers do. The transactions reach viewCallback only when the whole file was read
// (or its bad rows skipped), so a stopped reading leaves no transactions behind. loadCallback
// gets (0, 0), (1, rows read) for every row, and (2, 0) at the end; a false answer stops the
// reading and hands over nothing. A caller that moves the bytes in lets the reader free them as
// soon as the rows are read.
class TCSVReader
{
public:
    TCSVReader() = delete;

    static TCsvReadResult Read(QByteArray bytes, const TCsvProfile &profile, const TLoadCallback &loadCallback,
        const TImportItemCallback &viewCallback);
};
