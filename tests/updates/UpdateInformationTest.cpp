/*
 * Checks two parts of TUpdateInformation: Parse, which reads name=value lines of update text into
 * fields, and Compare, which weighs the offered Version against a running version string and
 * returns a TStanding. Parse cases are TParseCase rows fed through GetParam to one parameterised
 * test, and each row gives the text and the three fields it must yield. Compare cases are
 * TVersionCase rows that set only Version on a default-constructed object before calling Compare.
 * Each Parse test is named after its row's Name, so a failure is reported by its label.
 */
#include "updates/TUpdateInformation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One Parse case: the text handed to Parse and the Version, Description and ManifestSignature it
// must produce. An empty QString marks a name the text lacks or does not match.
struct TParseCase
{
    // Used both as the generated test name and by PrintTo. It must therefore be a valid gtest name
    // fragment: letters and digits, no blanks.
    const char *Name;
    QString Text;
    QString Version;
    QString Description;
    QString ManifestSignature;
};

// Lets gtest print a failing case by its label instead of dumping the struct's raw bytes.
void PrintTo(const TParseCase &parse, std::ostream *stream) { *stream << parse.Name; }

class UpdateInformationParse : public testing::TestWithParam<TParseCase>
{
};

// Parse also fills the manifest fields. ARCHIVE matches in any case, and the first size line wins
// over the second, so Size stays 120 rather than 999.
TEST(UpdateInformationParseManifest, ReadsTheManifestLines)
{
    const TUpdateInformation information = TUpdateInformation::Parse(
        u"ARCHIVE=vantelo.zip\nsize=120\nsha256=ab\nSigned=2026-12-01T09:30:00Z\nsize=999"_s);
    EXPECT_EQ(information.Archive, u"vantelo.zip"_s);
    EXPECT_EQ(information.Size, u"120"_s);
    EXPECT_EQ(information.Sha256, u"ab"_s);
    EXPECT_EQ(information.Signed, u"2026-12-01T09:30:00Z"_s);
}

TEST_P(UpdateInformationParse, ReadsTheNamesItKnows)
{
    const TParseCase &parse = GetParam();
    const TUpdateInformation information = TUpdateInformation::Parse(parse.Text);
    EXPECT_EQ(information.Version, parse.Version);
    EXPECT_EQ(information.Description, parse.Description);
    EXPECT_EQ(information.ManifestSignature, parse.ManifestSignature);
}

// The lambda turns each row's Name into the last part of the test name, for example
// Files/UpdateInformationParse.ReadsTheNamesItKnows/Empty.
INSTANTIATE_TEST_SUITE_P(Files, UpdateInformationParse,
    testing::Values(
        TParseCase { "AllThreeWithCrLf", u"version=3.1\r\ndescription=Faster loading\r\nmanifest-signature=c2ln\r\n"_s,
            u"3.1"_s, u"Faster loading"_s, u"c2ln"_s },
        TParseCase { "LoneLineFeedsAndCarriageReturns", u"version=3.1\ndescription=a\rmanifest-signature=s"_s, u"3.1"_s,
            u"a"_s, u"s"_s },
        TParseCase { "NameInAnyCase", u"VERSION=3.1\nDescription=a"_s, u"3.1"_s, u"a"_s, {} },
        TParseCase { "BlankBeforeTheEqualsSignMakesAnotherName", u"version = 3.1\ndescription =a"_s, {}, {}, {} },
        TParseCase {
            "ValueKeepsItsBlanksAndLaterEqualsSigns", u"version= 3.1 \ndescription=a=b "_s, u" 3.1 "_s, u"a=b "_s, {} },
        TParseCase { "FirstLineOfANameWins", u"version=3.1\nversion=9.9"_s, u"3.1"_s, {}, {} },
        TParseCase { "OtherLinesIgnored", u"# notes\nurl=https://x\nversion=3.1\n\nbuild=7"_s, u"3.1"_s, {}, {} },
        TParseCase { "MissingNamesReadEmpty", u"description=only this"_s, {}, u"only this"_s, {} },
        // The archive's own signature is for the versions that checked only that.
        TParseCase { "ArchiveSignatureIgnored", u"signature=YQ==\nversion=3.1"_s, u"3.1"_s, {}, {} },
        TParseCase { "Empty", {}, {}, {}, {} }),
    [](const testing::TestParamInfo<TParseCase> &info) { return std::string(info.param.Name); });

using TStanding = TUpdateInformation::TStanding;

// Offered becomes Version and Running becomes the argument to Compare, while Standing is the
// expected verdict. The char16_t pointers are turned into QString only when the test runs.
struct TVersionCase
{
    const char16_t *Offered;
    const char16_t *Running;
    TStanding Standing;
};

// The rows carry no name, so a case prints as "offered" over "running". The quotes make blanks at
// either end visible, which several Malformed rows depend on.
void PrintTo(const TVersionCase &versions, std::ostream *stream)
{
    *stream << "\"" << QString::fromUtf16(versions.Offered).toStdString() << "\" over \""
            << QString::fromUtf16(versions.Running).toStdString() << "\"";
}

class UpdateInformationVersions : public testing::TestWithParam<TVersionCase>
{
};

TEST_P(UpdateInformationVersions, ComparesNumberByNumber)
{
    const TVersionCase &versions = GetParam();
    // Only Version is set, and the other fields keep their default values.
    TUpdateInformation information;
    information.Version = QString::fromUtf16(versions.Offered);
    EXPECT_EQ(information.Compare(QString::fromUtf16(versions.Running)), versions.Standing);
}

INSTANTIATE_TEST_SUITE_P(Versions, UpdateInformationVersions,
    testing::Values(TVersionCase { u"3.1", u"3.0.9.0", TStanding::Newer },
        TVersionCase { u"3.0.9.1", u"3.0.9.0", TStanding::Newer },
        TVersionCase { u"3.0.10.0", u"3.0.9.0", TStanding::Newer }, TVersionCase { u"10.0", u"9.9", TStanding::Newer },
        TVersionCase { u"3.0.9.0", u"3.0.10.0", TStanding::NotNewer },
        TVersionCase { u"3.0.9.0", u"3.0.9.0", TStanding::NotNewer },
        // Missing numbers count as 0, leading zeros as nothing.
        TVersionCase { u"3.1", u"3.1.0.0", TStanding::NotNewer }, TVersionCase { u"3.01", u"3.1", TStanding::NotNewer },
        // The running version's origin tag is no part of the number.
        TVersionCase { u"3.0.9.0", u"3.0.9.0-store", TStanding::NotNewer },
        TVersionCase { u"3.0.9.1", u"3.0.9.0-store", TStanding::Newer },
        TVersionCase { u"", u"3.0.9.0", TStanding::NoVersion },
        // Anything but numbers and single dots is refused, however it would sort.
        TVersionCase { u"3.0.9.0-store", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3.0.9.0 ", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u" 3.1", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3.1a", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3..1", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3.1.", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"+3.1", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3.1234567890", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"1.2.3.4.5.6.7.8.9", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"\u0663.1", u"3.0.9.0", TStanding::Malformed },
        TVersionCase { u"3.1", u"", TStanding::Malformed }));

} // namespace
