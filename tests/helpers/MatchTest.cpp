/*
 * Checks TMatchHelper::Match against a table. Keywords are a comma-separated list of quoted texts,
 * compared with the text under exact, starts-with or contains rules. The Mode enum exists only to
 * be turned into Match's two boolean flags.
 */
#include "helpers/TMatchHelper.h"

#include <gtest/gtest.h>

namespace {

enum class Mode
{
    Exact,
    StartsWith,
    Contains
};

struct MatchCase
{
    const char16_t *Text;
    const char16_t *Keywords;
    Mode MatchMode;
    bool Expected;
};

class KeywordMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(KeywordMatch, FollowsMode)
{
    const MatchCase &c = GetParam();
    // Exact sets the first flag and StartsWith the second; Contains passes both as false.
    EXPECT_EQ(TMatchHelper::Match(QString::fromUtf16(c.Text), QString::fromUtf16(c.Keywords),
                  c.MatchMode == Mode::Exact, c.MatchMode == Mode::StartsWith),
        c.Expected)
        << QString::fromUtf16(c.Text).toStdString() << " / " << QString::fromUtf16(c.Keywords).toStdString();
}

// Case is ignored, so "feb" matches "FEB" and "déc." matches "DÉC". A longer keyword never matches
// a shorter text, as "PAYMENTS" and "Acme" show. An empty keyword matches only an empty text.
INSTANTIATE_TEST_SUITE_P(Table, KeywordMatch,
    ::testing::Values(MatchCase { u"Payment Services Inc", u"\"PAYMENTS\"", Mode::Contains, false },
        MatchCase { u"Payment Services Inc", u"\"PAYMENT\"", Mode::Contains, true },
        MatchCase { u"Jan.", u"\"JAN\",\"FEB\"", Mode::Exact, true },
        MatchCase { u"feb", u"\"JAN\",\"FEB\"", Mode::Exact, true },
        MatchCase { u"POS PURCHASE 4411", u"\"POS PURCHASE\"", Mode::StartsWith, true },
        MatchCase { u"POS PURCHASE 4411", u"\"POS PURCHASE\"", Mode::Exact, false },
        MatchCase { u"Card: POS*PURCHASE", u"\"POS PURCHASE\"", Mode::Contains, true },
        MatchCase { u"déc.", u"\"DÉC\"", Mode::Exact, true },
        MatchCase { u"Acme, Inc", u"\"ACME, INC\"", Mode::Exact, true },
        MatchCase { u"Acme", u"\"ACME, INC\"", Mode::Exact, false }, MatchCase { u"", u"\"\"", Mode::Exact, true },
        MatchCase { u"x", u"\"\"", Mode::Contains, false }, MatchCase { u"A#B", u"\"A#B\"", Mode::Exact, false },
        MatchCase { u"Dr. Smith", u"\"DR. SMITH\"", Mode::Exact, true }));

TEST(KeywordMatch, ExtraValueIsOneMoreKeyword)
{
    // The fifth argument acts as one more keyword, compared like the list entries and also without
    // regard to case.
    EXPECT_TRUE(
        TMatchHelper::Match(QStringLiteral("Mar"), QStringLiteral("\"JAN\""), true, false, QStringLiteral("mar")));
    EXPECT_FALSE(
        TMatchHelper::Match(QStringLiteral("Apr"), QStringLiteral("\"JAN\""), true, false, QStringLiteral("mar")));
}

} // namespace
