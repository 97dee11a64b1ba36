#pragma once

#include "readers/TCsvProfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The words of a column that says which way the money went ("Af"/"Bij", "D"/"C",
// "Debit"/"Credit"...), for the mapping window to offer before the user types them.
struct TCsvIndicatorWords
{
    QStringList Out;
    QStringList In;

    // The words when every non-empty value is one that banks are known to use, each with its
    // counterpart; nothing when a value is unknown or there is none.
    static std::optional<TCsvIndicatorWords> Guess(const QStringList &values);
    // The distinct non-empty values (trimmed, letter case ignored) of a column in the first
    // `rowsWanted` data rows that `profile` finds, in the order they first appear. `column` is a
    // header text or, for a file without a header, "#1", "#2"...
    static QStringList ColumnValues(
        const QByteArray &bytes, const TCsvProfile &profile, const QString &column, int rowsWanted);
};
