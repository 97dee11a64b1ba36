#pragma once

#include "readers/TQIFReader.h"

#include <cstdint>

// What a "!" line announces. Sub-tag and value are compared upper-cased, so "!Type:Bank",
// "!TYPE:BANK" and "!type: bank" are the same header.
class TQifHeader
{
public:
    enum TKind
    {
        hkNone, // not a header this reader knows: an ordinary line
        hkAccountList, // !Option:AutoSwitch
        hkIdle, // !Clear:AutoSwitch
        hkAccount, // !Account
        hkMemorized, // !Type:Memorized
        hkSkipped, // category, class, tag, price, budget, item and template lists
        hkSecurities, // !Type:Security
        hkTransactions, // !Type: with any other value, the account type
    };

    TQifHeader() = delete;

    static TKind Classify(const TQIFReader::TagValue &line);
    // The account type code of a QIF account type such as "Bank" or "Oth A"; 0 when unknown.
    static std::uint8_t AccountTypeOf(const QString &qifType);
};
