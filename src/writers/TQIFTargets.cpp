/*
 * Builds the fixed table of what each importing program expects and hands out its entries by
 * identifier. The table is built on first use and kept for the whole run. Info sends an identifier
 * outside the table to the first entry, and DisplayTexts reads the entries in table order, so the
 * rows must stay in the order of TQIFTargets::TTarget.
 */
#include "writers/TQIFTargets.h"

#include <array>

namespace {

using TTargetTable = std::array<TQIFTargetInfo, TQIFTargets::Count>;

// Each row is display text, fixed date pattern, account-block rule, cleared line, type header
// before every record, always UTF-8. The array holds Count entries, so one row too many fails to
// compile.
TTargetTable buildTargets()
{
    using enum TAccountBlockRule;
    const QString usDate = QStringLiteral("MM/DD'YYYY");
    const QString dayFirst = QStringLiteral("DD/MM/YYYY");
    // Left empty: rows that use it (MS Money or other, YNAB) take the user's pattern instead.
    const QString userPattern;
    return { {
        { QStringLiteral("Quicken 2018 for PC"), usDate, InvestmentOnly, true, false, false },
        { QStringLiteral("Quicken 2017 for PC"), usDate, Always, true, false, false },
        { QStringLiteral("Quicken 2015-16 for PC"), usDate, InvestmentOnly, true, false, false },
        { QStringLiteral("Quicken 2014 or earlier"), usDate, Always, true, false, false },
        { QStringLiteral("MS Money or other"), userPattern, Never, true, false, false },
        { QStringLiteral("NetSuite"), dayFirst, Never, false, true, false },
        { QStringLiteral("MYOB"), QStringLiteral("DD/MM/YY"), Never, false, false, false },
        { QStringLiteral("Reckon"), dayFirst, Never, true, false, false },
        { QStringLiteral("YNAB"), userPattern, Never, true, false, true },
        { QStringLiteral("Quicken 2007 for Mac"), usDate, Always, true, false, false },
        { QStringLiteral("AccountEdge"), dayFirst, Never, false, false, false },
        { QStringLiteral("old MS Money non US"), dayFirst, Never, false, false, false },
        { QStringLiteral("Quicken French 2015-16"), usDate, InvestmentOnly, true, false, false },
        { QStringLiteral("Quicken French before 2015-16"), usDate, Always, true, false, false },
    } };
}

const TTargetTable &targets()
{
    // A function-local static is initialised once, on the first call, even with several threads.
    static const TTargetTable table = buildTargets();
    return table;
}

} // namespace

const TQIFTargetInfo &TQIFTargets::Info(std::uint8_t target)
{
    // For example target 200 is not below Count (14), so it reads entry 0, "Quicken 2018 for PC".
    return targets()[target < Count ? target : std::uint8_t(Quicken2018PC)];
}

QStringList TQIFTargets::DisplayTexts()
{
    QStringList texts;
    texts.reserve(Count);
    for (const TQIFTargetInfo &target : targets())
        texts << target.DisplayText;
    return texts;
}
