#include "updates/TLittleEndianRecord.h"

// Returns the bytes only when exactly size arrived, so every field offset stays inside them.
std::optional<TLittleEndianRecord> TLittleEndianRecord::Read(QIODevice &device, qsizetype size)
{
    QByteArray bytes = device.read(size);
    if (bytes.size() != size)
        return std::nullopt;
    return TLittleEndianRecord(std::move(bytes));
}
