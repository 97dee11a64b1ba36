/*
 * Table-driven test of FillPlaceholders. Each case gives a format, the values and the exact
 * output. Together the cases show that %s and %d both take the next value in order and %% yields
 * one '%'. Inserted values are not scanned again, placeholders beyond the values stay as written,
 * and a lone trailing '%' or '%' before another letter stays untouched.
 */
#include "localisation/FillPlaceholders.h"

#include <gtest/gtest.h>

namespace {

// Name becomes the gtest instance name, so it must contain only letters, digits and '_'.
struct TPlaceholderCase
{
    const char *Name;
    QString Format;
    QStringList Values;
    QString Expected;
};

class FillPlaceholdersTest : public ::testing::TestWithParam<TPlaceholderCase>
{
};

TEST_P(FillPlaceholdersTest, FillsInOrder)
{
    EXPECT_EQ(FillPlaceholders(GetParam().Format, GetParam().Values), GetParam().Expected);
}

const TPlaceholderCase PlaceholderCases[] = {
    { "OneString", QStringLiteral("New version %s is available!"), { QStringLiteral("3.1.0.0") },
        QStringLiteral("New version 3.1.0.0 is available!") },
    { "StringAndNumberInOrder", QStringLiteral("%d of %s"), { QStringLiteral("2"), QStringLiteral("5") },
        QStringLiteral("2 of 5") },
    { "EscapedPercent", QStringLiteral("100%% %s"), { QStringLiteral("done") }, QStringLiteral("100% done") },
    { "ValueWithPlaceholderNotExpandedAgain", QStringLiteral("%s %s"), { QStringLiteral("%s"), QStringLiteral("x") },
        QStringLiteral("%s x") },
    { "MissingValueLeavesPlaceholder", QStringLiteral("%s and %s"), { QStringLiteral("a") },
        QStringLiteral("a and %s") },
    { "LonePercentAtEnd", QStringLiteral("50%"), {}, QStringLiteral("50%") },
    { "OtherLetterUntouched", QStringLiteral("%x"), { QStringLiteral("a") }, QStringLiteral("%x") },
};

INSTANTIATE_TEST_SUITE_P(Formats, FillPlaceholdersTest, ::testing::ValuesIn(PlaceholderCases),
    [](const ::testing::TestParamInfo<TPlaceholderCase> &info) { return std::string(info.param.Name); });

} // namespace
