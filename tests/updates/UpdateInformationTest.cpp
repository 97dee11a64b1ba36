#include "updates/TUpdateInformation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct TParseCase
{
    const char *Name;
    QString Text;
    QString Version;
    QString Description;
    QString Signature;
};

void PrintTo(const TParseCase &parse, std::ostream *stream) { *stream << parse.Name; }

class UpdateInformationParse : public testing::TestWithParam<TParseCase>
{
};

TEST_P(UpdateInformationParse, ReadsTheThreeNames)
{
    const TParseCase &parse = GetParam();
    const TUpdateInformation information = TUpdateInformation::Parse(parse.Text);
    EXPECT_EQ(information.Version, parse.Version);
    EXPECT_EQ(information.Description, parse.Description);
    EXPECT_EQ(information.Signature, parse.Signature);
}

INSTANTIATE_TEST_SUITE_P(Files, UpdateInformationParse,
    testing::Values(
        TParseCase { "AllThreeWithCrLf", u"version=3.1\r\ndescription=Faster loading\r\nsignature=c2ln\r\n"_s, u"3.1"_s,
            u"Faster loading"_s, u"c2ln"_s },
        TParseCase {
            "LoneLineFeedsAndCarriageReturns", u"version=3.1\ndescription=a\rsignature=s"_s, u"3.1"_s, u"a"_s, u"s"_s },
        TParseCase { "NameInAnyCase", u"VERSION=3.1\nDescription=a"_s, u"3.1"_s, u"a"_s, {} },
        TParseCase { "BlankBeforeTheEqualsSignMakesAnotherName", u"version = 3.1\ndescription =a"_s, {}, {}, {} },
        TParseCase {
            "ValueKeepsItsBlanksAndLaterEqualsSigns", u"version= 3.1 \ndescription=a=b "_s, u" 3.1 "_s, u"a=b "_s, {} },
        TParseCase { "FirstLineOfANameWins", u"version=3.1\nversion=9.9"_s, u"3.1"_s, {}, {} },
        TParseCase { "OtherLinesIgnored", u"# notes\nurl=https://x\nversion=3.1\n\nbuild=7"_s, u"3.1"_s, {}, {} },
        TParseCase { "MissingNamesReadEmpty", u"description=only this"_s, {}, u"only this"_s, {} },
        TParseCase { "Empty", {}, {}, {}, {} }),
    [](const testing::TestParamInfo<TParseCase> &info) { return std::string(info.param.Name); });

struct TVersionCase
{
    const char16_t *Offered;
    const char16_t *Running;
    bool Newer;
};

void PrintTo(const TVersionCase &versions, std::ostream *stream)
{
    *stream << QString::fromUtf16(versions.Offered).toStdString() << " over "
            << QString::fromUtf16(versions.Running).toStdString();
}

class UpdateInformationVersions : public testing::TestWithParam<TVersionCase>
{
};

TEST_P(UpdateInformationVersions, ComparesAsTextCodeUnitByCodeUnit)
{
    const TVersionCase &versions = GetParam();
    TUpdateInformation information;
    information.Version = QString::fromUtf16(versions.Offered);
    EXPECT_EQ(information.OffersNewerThan(QString::fromUtf16(versions.Running)), versions.Newer);
}

INSTANTIATE_TEST_SUITE_P(Versions, UpdateInformationVersions,
    testing::Values(TVersionCase { u"3.1", u"3.0.9.0", true }, TVersionCase { u"3.0.9.1", u"3.0.9.0", true },
        // "1" sorts before "9".
        TVersionCase { u"3.0.10.0", u"3.0.9.0", false }, TVersionCase { u"3.0.9.0", u"3.0.9.0", false },
        // An origin tag makes the running version the greater.
        TVersionCase { u"3.0.9.0", u"3.0.9.0-store", false }, TVersionCase { u"3.0.9.0-store", u"3.0.9.0", true },
        TVersionCase { u"", u"3.0.9.0", false }, TVersionCase { u"3.1", u"", true },
        // Code units, not letters: every lower-case letter sorts after every upper-case one.
        TVersionCase { u"3.1a", u"3.1B", true }));

} // namespace
