/*
 * Table tests of TryStrToAmount and StrToAmount. Each table case runs under a decimal point and
 * under a decimal comma. Separate tests cover texts whose value depends on that separator, the
 * length limit, and texts that must at least leave a finite value.
 */
#include "helpers/AmountHelper.h"
#include "helpers/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AmountCase
{
    const char16_t *Text;
    bool IsAmount;
    double Value;
};

// Lets gtest show a case as its quoted text in test names and failure messages.
void PrintTo(const AmountCase &c, std::ostream *os) { *os << '"' << QString::fromUtf16(c.Text).toStdString() << '"'; }

TFormatSettings withDecimalSeparator(QChar separator)
{
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = separator;
    // The thousand separator is always the other one: a decimal '.' gets ',' grouping, a decimal
    // ',' gets '.'.
    settings.ThousandSeparator = separator == u'.' ? u',' : u'.';
    return settings;
}

void expectAmount(const AmountCase &c)
{
    // Starts at 99 so a failed read is seen to reset it: cases with IsAmount false expect 0.
    double value = 99;
    EXPECT_EQ(TryStrToAmount(QString::fromUtf16(c.Text), value), c.IsAmount);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so a value such as 1234.56 need not
    // come out bit for bit.
    EXPECT_DOUBLE_EQ(value, c.Value);
    EXPECT_DOUBLE_EQ(StrToAmount(QString::fromUtf16(c.Text)), c.Value);
}

// Results that do not depend on the system decimal separator.
const AmountCase anySeparatorCases[] = {
    { u"$1,234.56", true, 1234.56 },
    { u"1.234,56 EUR", true, 1234.56 },
    { u"(45.00)", true, -45 },
    { u"45.00-", true, -45 },
    { u"12.50 DR", true, -12.5 },
    { u"12.50 CR", true, -12.5 },
    { u"12.50CR", true, -12.5 },
    { u"12.50C", true, 12.5 },
    { u"12.50 D", true, -12.5 },
    { u"12.50D", true, -12.5 },
    { u"12.50DB", true, -12.5 },
    { u"1 234,56", true, 1234.56 },
    { u"1,234.56-", true, -1234.56 },
    { u"--5", true, 5 },
    { u"12,5000", true, 12.5 },
    { u"1,2345", true, 1.2345 },
    { u"12,5", true, 12.5 },
    { u"\u00A31\u00A0234.50", true, 1234.5 },
    { u"\u20AC 7,10", true, 7.1 },
    { u"USD 99.95", true, 99.95 },
    { u"1'234.50", true, 1234.5 },
    { u"\u009612.00", true, -12 },
    { u"  +8.25  ", true, 8.25 },
    { u"-2000000000000", true, -2000000000000.0 },
    { u"999999999999.99", true, 999999999999.99 },
    { u"1.234.56", false, 0 },
    { u"abc", false, 0 },
    { u"", false, 0 },
    { u"-", false, 0 },
    { u"1E5", false, 0 },
    { u"2000000000000", false, 0 },
    { u"1-2", false, 0 },
};

class AmountWithEitherSeparator : public ::testing::TestWithParam<std::tuple<AmountCase, char16_t>>
{
};

TEST_P(AmountWithEitherSeparator, ReadsAsBanksPrintIt)
{
    const auto [amountCase, separator] = GetParam();
    TScopedFormatSettings settings(withDecimalSeparator(separator));
    expectAmount(amountCase);
}

// Combine pairs each of the 32 table cases with both separators, giving 64 tests.
INSTANTIATE_TEST_SUITE_P(Table, AmountWithEitherSeparator,
    ::testing::Combine(::testing::ValuesIn(anySeparatorCases), ::testing::Values(u'.', u',')));

// Texts left out of the table because their value changes with the system separator.
TEST(Amount, GroupedThousandsDependOnTheSystemSeparator)
{
    {
        TScopedFormatSettings settings(withDecimalSeparator(u'.'));
        // Under a decimal point the comma is taken as grouping, even in "1,23456", which reads
        // 123456.
        expectAmount({ u"1,234", true, 1234 });
        expectAmount({ u"1,23456", true, 123456 });
    }
    {
        // The comma stays and is read as the decimal separator.
        TScopedFormatSettings settings(withDecimalSeparator(u','));
        expectAmount({ u"1,234", true, 1.234 });
    }
}

TEST(Amount, LengthLimitCountsUntrimmedText)
{
    const QString number = QStringLiteral("12.50");
    // 115 spaces and the 5 characters make 120 and are read; one more space, 121, is refused.
    EXPECT_EQ(StrToAmount(QString(120 - number.size(), u' ') + number), 12.5);
    double value = 1;
    EXPECT_FALSE(TryStrToAmount(QString(121 - number.size(), u' ') + number, value));
    // A refused text leaves the value at 0, not at what it held before.
    EXPECT_EQ(value, 0);
}

TEST(Amount, SurvivesHostileText)
{
    // A 5000-digit number, open parentheses, only commas, control and non-characters, a lone
    // point, and sign words without digits.
    const QString texts[] = { QString(5000, u'9'), QStringLiteral("(((((((("), QStringLiteral(",,,,,,"),
        QStringLiteral("\u0000\u0001\uFFFF"), QStringLiteral("."), QStringLiteral("CR DR OD") };
    for (const QString &text : texts) {
        double value = 1;
        // Whether the text is accepted is not checked here, only that the value stays finite.
        TryStrToAmount(text, value);
        EXPECT_TRUE(std::isfinite(value)) << text.toStdString();
    }
}

} // namespace
