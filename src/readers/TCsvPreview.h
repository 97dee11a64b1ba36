#pragma once

#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"
#include "readers/TCsvRowReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The first rows of a CSV statement as a profile would read them, without making accounts or
// transactions: what the mapping window shows while the user chooses.
struct TCsvPreview
{
    struct TRow
    {
        int Line = 0;
        QString Text;
        TCsvRow Values;
        // Why the row cannot be read; empty when it can.
        QString Reason;
    };

    // The columns the file has, to choose roles from ("#1", "#2"... without a header).
    QStringList Columns;
    char Delimiter = ',';
    // Set when the profile does not fit the file at all.
    TCsvProblem Refused;
    std::vector<TRow> Rows;

    static TCsvPreview Of(const QByteArray &bytes, const TCsvProfile &profile, int rowsWanted);
    // The first row that cannot be read, or null.
    const TRow *FirstProblem() const;
};
