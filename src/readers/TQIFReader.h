#pragma once

#include "model/Callbacks.h"
#include "readers/TStatementLines.h"

#include <QString>
#include <QStringView>

// Reads a QIF file, already split into lines, into accounts, transactions with their split parts
// and investment fields, and the securities of its security lists. One field per line: a field
// letter followed by its value; "^" closes a record; lines starting with "!" are headers.
class TQIFReader
{
public:
    TQIFReader() = delete;

    // One line taken apart.
    struct TagValue
    {
        // The field letter; two letters for "K" lines.
        QString Tag;
        // Everything after the tag.
        QString FullValue;
        // For "M" and "!" lines holding a ":": the trimmed texts before and after the first ":".
        // Otherwise SubTag is empty and Value is FullValue.
        QString SubTag;
        QString Value;
    };

    // Returns the number of records completed, memorized ones included. viewCallback receives
    // every finished transaction outside memorized lists, in file order; loadCallback gets
    // (0, 0) first, (1, records so far) before each line and may stop the reading by returning
    // false, and (2, 0) at the very end, also when an error ends the reading. aDateFormat is
    // tried first for every date; empty means the preferred format.
    static int ParseStrings(const TStatementLines &list, const TLoadCallback &loadCallback,
        const TImportItemCallback &viewCallback, const QString &aDateFormat);

    static TagValue LineToTagValue(QStringView line);
};
