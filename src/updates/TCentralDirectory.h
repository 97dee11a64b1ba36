#pragma once

#include "updates/TEndOfCentralDirectoryRecord.h"
#include "updates/TZipEntries.h"

#include <optional>

class QIODevice;

// What an archive says about its members: the closing record and the entries it points to.
class TCentralDirectory
{
public:
    // Reads the closing record, every central directory header and every local header; nothing
    // when any of them is missing or damaged.
    static std::optional<TCentralDirectory> Read(QIODevice &archive);

    const TEndOfCentralDirectoryRecord &EndRecord() const { return FEndRecord; }
    const TZipEntries &Entries() const { return FEntries; }

private:
    bool ReadEntries(QIODevice &archive);
    bool ReadLocalHeaders(QIODevice &archive);

    TEndOfCentralDirectoryRecord FEndRecord;
    TZipEntries FEntries;
};
