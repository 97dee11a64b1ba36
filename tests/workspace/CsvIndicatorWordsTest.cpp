/*
 * Checks the guessing of the debit and credit words of a CSV indicator column, and the collecting
 * of that column's values. A guess is offered only when every non-blank value is a known word, and
 * it names both words of each kind it recognised.
 */
#include "workspace/CsvIndicatorWords.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One guess case, whose Title becomes the test name.
struct TGuessCase
{
    const char *Title;
    QStringList Values;
    // Empty lists: nothing is guessed.
    QStringList Out;
    QStringList In;
};

class IndicatorGuessTest : public ::testing::TestWithParam<TGuessCase>
{
};

TEST_P(IndicatorGuessTest, OffersTheWordsOnlyWhenEveryValueIsAKnownOne)
{
    const TGuessCase &guess = GetParam();
    const std::optional<TCsvIndicatorWords> words = TCsvIndicatorWords::Guess(guess.Values);
    // A guess exists exactly when the case expects debit words.
    ASSERT_EQ(words.has_value(), !guess.Out.isEmpty());
    if (words) {
        EXPECT_EQ(words->Out, guess.Out);
        EXPECT_EQ(words->In, guess.In);
    }
}

const TGuessCase GuessCases[] = {
    { "Dutch", { u"Af"_s, u"Bij"_s }, { u"Af"_s }, { u"Bij"_s } },
    // The counterpart of the only word seen, so that the next statement's other rows read.
    { "OnlyOneWay", { u"bij"_s }, { u"Af"_s }, { u"Bij"_s } },
    { "Letters", { u"D"_s, u" C "_s, QString() }, { u"D"_s }, { u"C"_s } },
    { "WordsInCapitals", { u"DEBIT"_s, u"CREDIT"_s }, { u"Debit"_s }, { u"Credit"_s } },
    { "SollHaben", { u"S"_s, u"H"_s }, { u"S"_s }, { u"H"_s } },
    { "Mixed", { u"Af"_s, u"Credit"_s }, { u"Af"_s, u"Debit"_s }, { u"Bij"_s, u"Credit"_s } },
    { "TransactionCodes", { u"BA"_s, u"GT"_s }, {}, {} },
    { "OneUnknownValue", { u"Af"_s, u"Bij"_s, u"Storno"_s }, {}, {} },
    { "NoValues", { QString() }, {}, {} },
};

INSTANTIATE_TEST_SUITE_P(Values, IndicatorGuessTest, ::testing::ValuesIn(GuessCases),
    [](const ::testing::TestParamInfo<TGuessCase> &info) { return std::string(info.param.Title); });

// ColumnValues finds the header without regard to case and trims each value. It drops blanks and
// repeats that differ only in case, keeping the first spelling: "Af", " af ", "Bij" and "" give Af
// and Bij.
TEST(IndicatorColumnValues, AreTheDistinctValuesOfTheDataRows)
{
    TCsvProfile profile;
    profile.Delimiter = u';';
    const QByteArray withHeader = "Datum;Af Bij;Bedrag\n20240201;Af;1,00\n20240202; af ;2,00\n20240203;Bij;3,00\n"
                                  "20240204;;4,00\n";
    EXPECT_EQ(
        TCsvIndicatorWords::ColumnValues(withHeader, profile, u"af bij"_s, 100), (QStringList { u"Af"_s, u"Bij"_s }));
    // The last argument caps the count, so 1 keeps only Af.
    EXPECT_EQ(TCsvIndicatorWords::ColumnValues(withHeader, profile, u"Af Bij"_s, 1), QStringList { u"Af"_s });
    EXPECT_TRUE(TCsvIndicatorWords::ColumnValues(withHeader, profile, u"Code"_s, 100).isEmpty());

    // Without a header, "#2" names the second column by its position.
    profile.Header = TCsvProfile::THeader::None;
    const QByteArray withoutHeader = "20240201;D;1.00\n20240202;C;2.00\n";
    EXPECT_EQ(TCsvIndicatorWords::ColumnValues(withoutHeader, profile, u"#2"_s, 100), (QStringList { u"D"_s, u"C"_s }));
}

} // namespace
