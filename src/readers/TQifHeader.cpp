/*
 * Maps "!" header lines to the section they open, and QIF account type names to account type
 * codes, by exact comparison after ASCII upper-casing.
 */
#include "readers/TQifHeader.h"

#include "helpers/AsciiText.h"
#include "model/TParsedAccount.h"

#include <QLatin1StringView>

namespace {

using L1 = QLatin1StringView;

TQifHeader::TKind classifyType(const QString &value)
{
    if (value == L1("MEMORIZED"))
        return TQifHeader::hkMemorized;
    if (value == L1("SECURITY"))
        return TQifHeader::hkSecurities;
    // Any "!Type:" value not listed here, "Bank" or an unknown word alike, opens a transactions
    // section.
    for (const L1 skipped :
        { L1("CAT"), L1("CLASS"), L1("TAG"), L1("PRICES"), L1("BUDGET"), L1("INVITEM"), L1("TEMPLATE") }) {
        if (value == skipped)
            return TQifHeader::hkSkipped;
    }
    return TQifHeader::hkTransactions;
}

} // namespace

TQifHeader::TKind TQifHeader::Classify(const TQIFReader::TagValue &line)
{
    // "!Account" has no colon, so it arrives with an empty SubTag and the value "Account".
    if (line.Tag != L1("!"))
        return hkNone;
    const QString subTag = AsciiUpperCase(line.SubTag);
    const QString value = AsciiUpperCase(line.Value);
    if (subTag == L1("TYPE"))
        return classifyType(value);
    if (subTag == L1("OPTION") && value == L1("AUTOSWITCH"))
        return hkAccountList;
    if (subTag == L1("CLEAR") && value == L1("AUTOSWITCH"))
        return hkIdle;
    if (subTag.isEmpty() && value == L1("ACCOUNT"))
        return hkAccount;
    return hkNone;
}

std::uint8_t TQifHeader::AccountTypeOf(const QString &qifType)
{
    struct TTypeName
    {
        L1 Name;
        std::uint8_t Type;
    };
    static const TTypeName types[] = {
        { L1("BANK"), TParsedAccount::atBank },
        { L1("CCARD"), TParsedAccount::atCreditCard },
        { L1("CASH"), TParsedAccount::atCash },
        { L1("INVST"), TParsedAccount::atInvestment },
        { L1("OTH A"), TParsedAccount::atOtherAsset },
        { L1("OTH L"), TParsedAccount::atOtherLiability },
    };
    const QString upper = AsciiUpperCase(qifType);
    // A linear search over six names; "oth a" matches "OTH A", but "Oth  A" with two spaces
    // matches nothing and gives atUnknown.
    for (const TTypeName &type : types) {
        if (upper == type.Name)
            return type.Type;
    }
    return TParsedAccount::atUnknown;
}
