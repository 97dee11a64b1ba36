/*
 * Checks ApplyPayeeMapping against small "pattern=replacement" tables, one parameterized case per
 * payee. Each case builds a TPayeeMapping from its table lines, maps one payee and compares the
 * result with the expected text.
 */
#include "workspace/TPayeeMapping.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase
{
    QStringList Table;
    const char16_t *Payee;
    const char16_t *Expected;
};

class PayeeMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(PayeeMapping, FirstMatchingPatternDecides)
{
    const MappingCase &c = GetParam();
    EXPECT_EQ(ApplyPayeeMapping(QString::fromUtf16(c.Payee), TPayeeMapping(c.Table)), QString::fromUtf16(c.Expected));
}

// The cases show: a plain pattern replaces only its match; a star at one end extends the match to
// that end of the payee; the first matching line wins and only one line applies; "**" matches an
// empty payee; spaces round a pattern are trimmed but those of a replacement kept; a line without
// "=" deletes the match; blank patterns are ignored.
INSTANTIATE_TEST_SUITE_P(Table, PayeeMapping,
    ::testing::Values(
        MappingCase { { QStringLiteral("AMAZON=Amazon") }, u"AMAZON MKTPLACE PMTS", u"Amazon MKTPLACE PMTS" },
        MappingCase { { QStringLiteral("AMAZON*=Amazon") }, u"AMAZON MKTPLACE PMTS", u"Amazon" },
        MappingCase { { QStringLiteral("*MKTPLACE=Amazon") }, u"AMAZON MKTPLACE PMTS", u"Amazon PMTS" },
        MappingCase { { QStringLiteral("*MKT*=Amazon") }, u"AMAZON MKTPLACE PMTS", u"Amazon" },
        MappingCase { { QStringLiteral("PLACE*=Shop") }, u"AMAZON MKTPLACE PMTS", u"AMAZON MKTShop" },
        MappingCase { { QStringLiteral("*=Everyone"), QStringLiteral("AMAZON=Amazon") }, u"AMAZON", u"Everyone" },
        MappingCase { { QStringLiteral("**=Everyone") }, u"", u"Everyone" },
        MappingCase { { QStringLiteral("AMAZON=First"), QStringLiteral("MKT=Second") }, u"AMAZON MKT", u"First MKT" },
        MappingCase { { QStringLiteral("  amazon  =Amazon") }, u"Pay amazon.com", u"Pay Amazon.com" },
        MappingCase { { QStringLiteral("A*B=x") }, u"A*B C", u"x C" },
        MappingCase { { QStringLiteral("=ignored"), QStringLiteral("   =ignored") }, u"Payee", u"Payee" },
        MappingCase { { QStringLiteral("COFFEE= Coffee ") }, u"COFFEE", u" Coffee " },
        MappingCase { { QStringLiteral("TEA") }, u"GREEN TEA", u"GREEN " },
        MappingCase { { QStringLiteral("STRASSE=Street") }, u"straße", u"straße" },
        MappingCase { {}, u"Unchanged", u"Unchanged" }));

} // namespace
