#pragma once

#include "readers/TQIFReader.h"
#include "writers/TQIFWriter.h"

// QIF in both directions under the one name the rest of the program uses: reading statements
// (TQIFReader) and writing records for the target programs (TQIFWriter). Never instantiated.
class TQIFParser : public TQIFReader, public TQIFWriter
{
public:
    TQIFParser() = delete;
};
