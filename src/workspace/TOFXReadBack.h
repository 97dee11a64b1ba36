#pragma once

#include "writers/TOFXFileWriter.h"

#include <QByteArrayView>

#include <vector>

// Reads an OFX-family file this program wrote back with the program's own OFX reader, in the
// character set its header names, and counts each statement as TOFXFileWriter counts what it
// writes: records, amounts, and the digest of IDs, days and amounts. Reading back registers no
// account; the securities of the file's security list, which the first reading registered,
// stay as they are.
class TOFXReadBack
{
public:
    TOFXReadBack() = delete;

    // One entry per statement, in file order.
    static std::vector<TOFXWrittenStatement> ReadStatements(QByteArrayView file);
};
