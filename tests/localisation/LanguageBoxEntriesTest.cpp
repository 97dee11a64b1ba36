/*
 * Tests LanguageBoxEntries, which turns the translator and SupportedLocales into entries with a
 * code and a caption. With WithTexts it lists only languages that have texts, the bundled ones
 * plus files in an appended folder, each once and in code order. With Every it lists each
 * supported language alone and with each of its countries, sorted case-insensitively by caption,
 * with no caption twice. Codes and Captions project the entries into string lists so they compare
 * as a whole.
 */
#include "localisation/LanguageBoxEntries.h"
#include "localisation/SupportedLocales.h"
#include "localisation/TMorvaneTranslator.h"

#include "TestLanguageFolder.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList Codes(const std::vector<TMyLocaleInfo> &entries)
{
    QStringList codes;
    for (const TMyLocaleInfo &entry : entries)
        codes << entry.CountryLanguage;
    return codes;
}

QStringList Captions(const std::vector<TMyLocaleInfo> &entries)
{
    QStringList captions;
    for (const TMyLocaleInfo &entry : entries)
        captions << entry.Caption;
    return captions;
}

TEST(LanguageBoxEntries, WithTextsListsEveryLanguageThatHasTextsOnce)
{
    // The folder's file is named by its code. de-at has no bundled resource, so only this file can
    // bring it into the list.
    TTestLanguageFolder folder;
    // A country's file beside the built-in language: both are entries of their own.
    folder.Write(u"de-at"_s, "[TfmMain]\n10003=x\n");
    TMorvaneTranslator translator(u"Vantelo"_s);
    // The folder is appended before LanguageBoxEntries is called, so that de-at is among the
    // languages it finds.
    translator.AppendPath(folder.Path());

    const std::vector<TMyLocaleInfo> entries
        = LanguageBoxEntries(translator, SupportedLocales(), TLanguageBoxContent::WithTexts);
    EXPECT_EQ(Codes(entries),
        (QStringList {
            u"de"_s, u"de-at"_s, u"en"_s, u"en-ca"_s, u"es"_s, u"fr"_s, u"it"_s, u"pl"_s, u"pt"_s, u"ru"_s, u"uk"_s }));
    // Given the order checked above, entries[1] is de-at. Its caption is the language code, the
    // native language name, and the native country name in "( )".
    EXPECT_EQ(entries[1].Caption, u"de - Deutsch ( \u00D6sterreich )"_s);
    EXPECT_EQ(entries[3].Caption, u"en - English ( Canada )"_s);
}

TEST(LanguageBoxEntries, EveryListsEachLanguageAloneAndWithEachCountrySortedByCaption)
{
    const TMorvaneTranslator translator(u"Vantelo"_s);
    const std::vector<TMyLocaleInfo> entries
        = LanguageBoxEntries(translator, SupportedLocales(), TLanguageBoxContent::Every);
    const QStringList captions = Captions(entries);
    const QStringList codes = Codes(entries);

    // A QSet of the captions has as many members as the list only when no caption repeats.
    EXPECT_EQ(QSet<QString>(captions.cbegin(), captions.cend()).size(), captions.size()) << "no caption twice";
    EXPECT_TRUE(std::is_sorted(captions.cbegin(), captions.cend(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    const struct
    {
        const char16_t *Code;
        const char16_t *Caption;
    } expected[] = {
        { u"de", u"de - Deutsch" },
        { u"de-de", u"de - Deutsch ( Deutschland )" },
        { u"fr-ca", u"fr - fran\u00E7ais ( Canada )" },
        { u"ja", u"ja - 日本語" },
        { u"ja-jp", u"ja - 日本語 ( 日本 )" },
    };
    // Only sample entries are checked, each found by code. ASSERT_GE stops before captions[at] is
    // read with an index of -1.
    for (const auto &entry : expected) {
        const qsizetype at = codes.indexOf(QString::fromUtf16(entry.Code));
        ASSERT_GE(at, 0) << QString::fromUtf16(entry.Code).toStdString();
        EXPECT_EQ(captions[at], QString::fromUtf16(entry.Caption));
    }
    // The language-only entry comes once, however many countries speak the language.
    EXPECT_EQ(codes.count(u"en"_s), 1);
}

} // namespace
