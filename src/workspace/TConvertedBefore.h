#pragma once

#include "memory/TConversionMemory.h"

#include <optional>
#include <vector>

class TParsedTransaction;

// The loaded transactions that an earlier conversion wrote already: overlapping downloads
// weeks apart bring them back.
class TConvertedBefore
{
public:
    // `transactions` in reading order.
    void Find(const std::vector<TParsedTransaction *> &transactions, TConversionMemory &memory);

    bool At(qsizetype readingPosition) const;
    qsizetype Count() const { return FCount; }
    // Among the reading positions first .. first + count.
    qsizetype CountIn(qsizetype first, qsizetype count) const;
    // The latest conversion that wrote one of them; none when none was converted before.
    const std::optional<TConversionMemory::TConversion> &Last() const { return FLast; }

private:
    std::vector<bool> FMarks;
    qsizetype FCount = 0;
    std::optional<TConversionMemory::TConversion> FLast;
};
