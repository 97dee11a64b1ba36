#include "workspace/TConvertedBefore.h"

#include "workspace/TMemoryKeys.h"

#include <algorithm>

void TConvertedBefore::Find(const std::vector<TParsedTransaction *> &transactions, TConversionMemory &memory)
{
    const std::vector<qint64> conversions = memory.ConversionsOf(TMemoryKeys(transactions).Keys());
    FMarks.assign(conversions.size(), false);
    FCount = 0;
    FLast.reset();
    qint64 last = 0;
    for (size_t position = 0; position < conversions.size(); ++position) {
        if (conversions[position] == 0)
            continue;
        FMarks[position] = true;
        ++FCount;
        // Conversions are numbered in the order they were made.
        last = std::max(last, conversions[position]);
    }
    if (last != 0)
        FLast = memory.Conversion(last);
}

bool TConvertedBefore::At(qsizetype readingPosition) const
{
    return readingPosition >= 0 && size_t(readingPosition) < FMarks.size() && FMarks[size_t(readingPosition)];
}

qsizetype TConvertedBefore::CountIn(qsizetype first, qsizetype count) const
{
    qsizetype found = 0;
    for (qsizetype position = first; position < first + count; ++position)
        found += At(position) ? 1 : 0;
    return found;
}
