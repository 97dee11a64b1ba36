/*
 * Tests how TMorvaneTranslator names locales and picks a starting language. GetMyLocaleInfo
 * returns language code, country code, combined code and caption, adding the country to the last
 * two only when asked. GetLanguageForLocale gives the combined code alone, and MyGetLocaleStr
 * reads one native name. GetDefaultAvailableLanguage uses the user's locale, set through
 * TScopedDefaultLocale before the translator is built, and the files found. It falls back from
 * language-country to the language alone, and then to "default".
 */
#include "localisation/TMorvaneTranslator.h"

#include "TScopedDefaultLocale.h"
#include "TestLanguageFolder.h"

#include <gtest/gtest.h>

namespace {

// CaptionCountry chooses whether the country joins CountryLanguage and Caption; Country is filled
// either way.
struct TLocaleInfoCase
{
    const char *Name;
    QLocale Locale;
    bool CaptionCountry;
    TMyLocaleInfo Expected;
};

class LocaleInfoTest : public ::testing::TestWithParam<TLocaleInfoCase>
{
};

TEST_P(LocaleInfoTest, DescribesTheLocale)
{
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    const TLocaleInfoCase &c = GetParam();
    const TMyLocaleInfo info = translator.GetMyLocaleInfo(c.Locale, c.CaptionCountry);
    EXPECT_EQ(info.Language, c.Expected.Language);
    EXPECT_EQ(info.Country, c.Expected.Country);
    EXPECT_EQ(info.CountryLanguage, c.Expected.CountryLanguage);
    EXPECT_EQ(info.Caption, c.Expected.Caption);
}

TMyLocaleInfo Info(const char *language, const char *country, const char *code, const char16_t *caption)
{
    return { QString::fromLatin1(language), QString::fromLatin1(country), QString::fromLatin1(code),
        QString::fromUtf16(caption) };
}

// Country always holds the locale's lower-case country code, even without CaptionCountry. For
// example, Swiss German gives country "ch" but code "de" and caption "de - Deutsch".
const TLocaleInfoCase LocaleInfoCases[] = {
    { "GermanLanguageOnly", QLocale(QLocale::German, QLocale::Germany), false,
        Info("de", "de", "de", u"de - Deutsch") },
    { "GermanWithCountry", QLocale(QLocale::German, QLocale::Germany), true,
        Info("de", "de", "de-de", u"de - Deutsch ( Deutschland )") },
    // The language keeps its plain name in every region.
    { "SwissGermanLanguageOnly", QLocale(QLocale::German, QLocale::Switzerland), false,
        Info("de", "ch", "de", u"de - Deutsch") },
    { "CanadianEnglishWithCountry", QLocale(QLocale::English, QLocale::Canada), true,
        Info("en", "ca", "en-ca", u"en - English ( Canada )") },
    { "AmericanEnglishLanguageOnly", QLocale(QLocale::English, QLocale::UnitedStates), false,
        Info("en", "us", "en", u"en - English") },
    { "BrazilianPortuguese", QLocale(QLocale::Portuguese, QLocale::Brazil), true,
        Info("pt", "br", "pt-br", u"pt - português ( Brasil )") },
    { "Ukrainian", QLocale(QLocale::Ukrainian, QLocale::Ukraine), true,
        Info("uk", "ua", "uk-ua", u"uk - українська ( Україна )") },
};

INSTANTIATE_TEST_SUITE_P(Locales, LocaleInfoTest, ::testing::ValuesIn(LocaleInfoCases),
    [](const ::testing::TestParamInfo<TLocaleInfoCase> &info) { return std::string(info.param.Name); });

TEST(LocaleNames, LanguageCodeOfALocale)
{
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    const QLocale canada(QLocale::French, QLocale::Canada);
    EXPECT_EQ(translator.GetLanguageForLocale(canada, true), QStringLiteral("fr-ca"));
    // Without the country, the same Canadian French locale gives only the language code.
    EXPECT_EQ(translator.GetLanguageForLocale(canada, false), QStringLiteral("fr"));
    EXPECT_EQ(translator.MyGetLocaleStr(canada, TLocaleInfoKind::NativeCountryName, QStringLiteral("?")),
        QStringLiteral("Canada"));
}

TEST(LocaleNames, PosixLocaleCountsAsAmericanEnglish)
{
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    // The POSIX locale is named like American English, with its country.
    EXPECT_EQ(translator.GetLanguageForLocale(QLocale::c(), true), QStringLiteral("en-us"));
}

struct TDefaultLanguageCase
{
    const char *Name;
    QLocale UserLocale;
    const char *FileInExecutableFolder; // nullptr: none
    const char *Expected;
};

class DefaultAvailableLanguageTest : public ::testing::TestWithParam<TDefaultLanguageCase>
{
};

TEST_P(DefaultAvailableLanguageTest, FollowsTheUsersLocale)
{
    const TDefaultLanguageCase &c = GetParam();
    // The user's locale is set before the translator is built, and GetInstallerLocale below checks
    // that the translator sees it.
    const TScopedDefaultLocale locale(c.UserLocale);
    TTestLanguageFolder executableFolder;
    if (c.FileInExecutableFolder != nullptr)
        executableFolder.Write(QString::fromLatin1(c.FileInExecutableFolder), "[TfmMain]\n10003=x\n");
    TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    // The folder stands in the translator's search path, so a file written there counts as an
    // available language.
    translator.AppendPath(executableFolder.Path());

    EXPECT_EQ(translator.GetInstallerLocale(), c.UserLocale);
    EXPECT_EQ(translator.GetDefaultAvailableLanguage(), QString::fromLatin1(c.Expected));
}

// Traces: en-GB without a file has no en-gb texts, so it falls to bundled "en". de-AT falls to
// "de", and en-CA stops at its bundled en-ca. Japanese has no texts at any level, so it gives
// "default" until a ja file exists. The POSIX locale is read as en-us, which falls to "en".
const TDefaultLanguageCase DefaultLanguageCases[] = {
    { "BritishEnglishFallsBackToEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), nullptr, "en" },
    { "BritishEnglishFileInExecutableFolder", QLocale(QLocale::English, QLocale::UnitedKingdom), "en-gb", "en-gb" },
    { "CanadianEnglishHasItsOwnResource", QLocale(QLocale::English, QLocale::Canada), nullptr, "en-ca" },
    { "AustrianGermanFallsBackToGerman", QLocale(QLocale::German, QLocale::Austria), nullptr, "de" },
    { "JapaneseHasNoTexts", QLocale(QLocale::Japanese, QLocale::Japan), nullptr, "default" },
    { "JapaneseFileInExecutableFolder", QLocale(QLocale::Japanese, QLocale::Japan), "ja", "ja" },
    { "PosixLocaleGivesEnglish", QLocale::c(), nullptr, "en" },
};

INSTANTIATE_TEST_SUITE_P(Locales, DefaultAvailableLanguageTest, ::testing::ValuesIn(DefaultLanguageCases),
    [](const ::testing::TestParamInfo<TDefaultLanguageCase> &info) { return std::string(info.param.Name); });

TEST(DefaultLanguage, UsersLocaleWithCountry)
{
    const TScopedDefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    // GetDefaultLanguage returns en-gb although no en-gb texts exist; compare case
    // BritishEnglishFallsBackToEnglish, where the available language is "en".
    EXPECT_EQ(translator.GetDefaultLanguage(), QStringLiteral("en-gb"));
}

} // namespace
