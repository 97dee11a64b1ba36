/*
 * Tests LanguageMenuEntries, which lists every language that has texts, bundled or from appended
 * folders, as a code and a caption in code order. TEntry reduces TMyLocaleInfo to those two fields
 * so that whole vectors compare with ==, and operator<< lets gtest print a failing entry. A last
 * test checks SupportedLocales: no locale name twice, no "C" locale, and country locales such as
 * en_CA present.
 */
#include "localisation/LanguageMenuEntries.h"
#include "localisation/SupportedLocales.h"
#include "localisation/TMorvaneTranslator.h"

#include "TestLanguageFolder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct TEntry
{
    QString Code;
    QString Caption;
    bool operator==(const TEntry &) const = default;
};

// gtest prints unequal values through this overload; it sits in the same namespace as TEntry so
// lookup finds it.
std::ostream &operator<<(std::ostream &out, const TEntry &entry)
{
    return out << entry.Code.toStdString() << " \"" << entry.Caption.toStdString() << '"';
}

std::vector<TEntry> Entries(const TMorvaneTranslator &translator)
{
    std::vector<TEntry> entries;
    for (const TMyLocaleInfo &info : LanguageMenuEntries(translator, SupportedLocales()))
        entries.push_back({ info.CountryLanguage, info.Caption });
    return entries;
}

// Codes are plain ASCII, so Latin-1 decoding is enough; captions need UTF-16 for their native
// names.
TEntry Entry(const char *code, const char16_t *caption)
{
    return { QString::fromLatin1(code), QString::fromUtf16(caption) };
}

// Sorted by code, so a country entry such as en-ca comes right after its language.
const std::vector<TEntry> BuiltInEntries {
    Entry("de", u"de - Deutsch"),
    Entry("en", u"en - English"),
    Entry("en-ca", u"en - English ( Canada )"),
    Entry("es", u"es - español"),
    Entry("fr", u"fr - français"),
    Entry("it", u"it - italiano"),
    Entry("pl", u"pl - polski"),
    Entry("pt", u"pt - português"),
    Entry("ru", u"ru - русский"),
    Entry("uk", u"uk - українська"),
};

TEST(LanguageMenuEntries, OneEntryPerBuiltInLanguage)
{
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    EXPECT_EQ(Entries(translator), BuiltInEntries);
}

TEST(LanguageMenuEntries, LanguageFileAddsItsEntry)
{
    TTestLanguageFolder folder;
    folder.Write(QStringLiteral("en-gb"), "[TfmMain]\n10003=Browse\n");
    folder.Write(QStringLiteral("ja"), "[TfmMain]\n10003=x\n");
    TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    translator.AppendPath(folder.Path());

    std::vector<TEntry> expected = BuiltInEntries;
    // Index 3 is after en-ca and before es. After that insert, index 7 is after it and before pl,
    // which keeps the list in code order.
    expected.insert(expected.begin() + 3, Entry("en-gb", u"en - English ( United Kingdom )"));
    expected.insert(expected.begin() + 7, Entry("ja", u"ja - 日本語"));
    EXPECT_EQ(Entries(translator), expected);
}

TEST(SupportedLocales, EveryLocaleOnceWithoutPosix)
{
    const QList<QLocale> locales = SupportedLocales();
    QStringList names;
    for (const QLocale &locale : locales)
        names.append(locale.name());
    EXPECT_EQ(names.size(), QSet<QString>(names.cbegin(), names.cend()).size());
    // "C" is QLocale's name for the POSIX locale.
    EXPECT_FALSE(names.contains(QStringLiteral("C")));
    EXPECT_TRUE(names.contains(QStringLiteral("en_CA")));
    EXPECT_TRUE(names.contains(QStringLiteral("de_DE")));
}

} // namespace
