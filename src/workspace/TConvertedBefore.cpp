/*
 * Marks which loaded transactions, by reading position, the conversion memory says an earlier
 * conversion wrote, counts them and keeps the latest such conversion. Find builds the memory keys,
 * groups the positions by account and asks the memory once per account. At and CountIn then only
 * read the marks. Each Find resets all state first, so it replaces an earlier result.
 */
#include "workspace/TConvertedBefore.h"

#include "workspace/TMemoryKeys.h"

#include <algorithm>

void TConvertedBefore::Find(const std::vector<TParsedTransaction *> &transactions, TConversionMemory &memory)
{
    const TMemoryKeys keys(transactions);
    FMarks.assign(transactions.size(), false);
    FCount = 0;
    FLast.reset();
    qint64 last = 0;
    for (size_t account = 0; account < keys.Accounts().size(); ++account) {
        std::vector<size_t> positions;
        std::vector<TConversionMemory::TKey> asked;
        for (size_t position = 0; position < transactions.size(); ++position) {
            if (keys.AccountOf()[position] == account) {
                positions.push_back(position);
                asked.push_back(keys.Keys()[position]);
            }
        }
        // The answers are read in step with `positions`, one per asked key; a zero answer means
        // that transaction was never written.
        const std::vector<qint64> conversions = memory.ConversionsOf(keys.Accounts()[account], asked);
        for (size_t i = 0; i < positions.size(); ++i) {
            if (conversions[i] == 0)
                continue;
            FMarks[positions[i]] = true;
            ++FCount;
            // Conversions are numbered in the order they were made.
            last = std::max(last, conversions[i]);
        }
    }
    // `last` stays 0 when nothing matched, so FLast stays empty and Last() reports none.
    if (last != 0)
        FLast = memory.Conversion(last);
}

bool TConvertedBefore::At(qsizetype readingPosition) const
{
    // Negative positions, and positions past the last Find's transactions, read as not converted.
    return readingPosition >= 0 && size_t(readingPosition) < FMarks.size() && FMarks[size_t(readingPosition)];
}

qsizetype TConvertedBefore::CountIn(qsizetype first, qsizetype count) const
{
    qsizetype found = 0;
    // For example, CountIn(2, 3) checks positions 2, 3 and 4.
    for (qsizetype position = first; position < first + count; ++position)
        found += At(position) ? 1 : 0;
    return found;
}
