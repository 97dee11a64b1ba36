/*
 * Tests TTranslationRows, the rows an editor grid shows for a language file. Load pairs each
 * target line with the first base line of the same key as its original. SetValue edits only key
 * rows. FileContents and Save write the rows back as UTF-8 with a byte order mark and CRLF
 * endings. A round-trip test checks that a saved file reads back through TMorvaneTranslator with
 * the same texts for every window. Shown flattens the rows into TShownRow values so whole row
 * lists compare with EXPECT_EQ and print readably when they differ.
 */
#include "localisation/TTranslationRows.h"

#include "localisation/TLanguageLine.h"
#include "localisation/TMorvaneTranslator.h"

#include "TFakeWindow.h"
#include "TestLanguageFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A row as the grid shows it. Fixed marks lines that have no key, such as headers, empty lines and
// lines without an equals sign.
struct TShownRow
{
    QString Name;
    QString Value;
    QString Original;
    bool Fixed = false;
    bool operator==(const TShownRow &) const = default;
};

// Lets gtest print a TShownRow in failure messages as {name = value | original}, with fixed added
// for fixed rows.
std::ostream &operator<<(std::ostream &out, const TShownRow &row)
{
    return out << '{' << row.Name.toStdString() << " = " << row.Value.toStdString() << " | "
               << row.Original.toStdString() << (row.Fixed ? " fixed}" : "}");
}

std::vector<TShownRow> Shown(const TTranslationRows &rows)
{
    std::vector<TShownRow> shown;
    for (const TTranslationRow &row : rows.Rows())
        shown.push_back({ row.Name, row.Value, row.Original, row.Fixed });
    return shown;
}

// An editable row: the key as written, its current value and the base text shown beside it.
TShownRow Key(const char16_t *name, const char16_t *value, const char16_t *original)
{
    return { QString::fromUtf16(name), QString::fromUtf16(value), QString::fromUtf16(original), false };
}

// A fixed row keeps the whole line as both its name and its original, and has no value.
TShownRow Fixed(const char16_t *line) { return { QString::fromUtf16(line), {}, QString::fromUtf16(line), true }; }

const QStringList German { u"[TfmSelfTranslate]"_s, u"32007=Laden"_s, u"32010=Speichern"_s };
const QStringList French { u"[TfmSelfTranslate]"_s, u"32007=Charger"_s, u"32010=Enregistrer"_s };
// Loaded before each case, so the cases can show whether the second Load replaces the earlier rows
// or keeps them.
const QStringList Earlier { u"1=earlier"_s };

struct TLoadCase
{
    const char *Name;
    std::optional<QStringList> Target;
    std::optional<QStringList> Base;
    std::vector<TShownRow> Expected;
};

class TranslationRowsLoad : public testing::TestWithParam<TLoadCase>
{
};

TEST_P(TranslationRowsLoad, TakesTheTargetOrACopyOfTheBaseBesideTheBaseTexts)
{
    TTranslationRows rows;
    rows.Load(Earlier, std::nullopt);
    rows.Load(GetParam().Target, GetParam().Base);
    // The KeyAsWrittenAndValueWithEquals case shows keys compared as written, blanks included:
    // target key " 7 " takes its original from " 7 =spaced", not from "7=base". Only the first
    // equals sign splits a line, so the value is a=b.
    EXPECT_EQ(Shown(rows), GetParam().Expected);
}

// Target and base are optional. Nullopt means there is no file, while an empty list is a file with
// no lines. An empty target with no base clears the rows, but two nullopts keep the Earlier rows.
// A base line with an empty text, or no base line for a key, shows the target value as the
// original.
const TLoadCase LoadCases[] = {
    { "TargetBesideBase", French, German,
        { Fixed(u"[TfmSelfTranslate]"), Key(u"32007", u"Charger", u"Laden"),
            Key(u"32010", u"Enregistrer", u"Speichern") } },
    { "NewTranslationCopiesItsBase", std::nullopt, German,
        { Fixed(u"[TfmSelfTranslate]"), Key(u"32007", u"Laden", u"Laden"),
            Key(u"32010", u"Speichern", u"Speichern") } },
    { "EmptyTargetFileCopiesTheBase", QStringList(), QStringList { u"1=a"_s }, { Key(u"1", u"a", u"a") } },
    { "EmptyTargetFileWithoutBaseEmpties", QStringList(), std::nullopt, {} },
    { "NeitherHasTextsKeepsTheRows", std::nullopt, std::nullopt, { Key(u"1", u"earlier", u"earlier") } },
    { "WithoutBaseTheValueIsItsOwnOriginal", QStringList { u"1=x"_s }, std::nullopt, { Key(u"1", u"x", u"x") } },
    { "EmptyOrMissingBaseTextShowsTheValue", QStringList { u"1=x"_s, u"2=y"_s }, QStringList { u"1="_s },
        { Key(u"1", u"x", u"x"), Key(u"2", u"y", u"y") } },
    { "FirstBaseLineOfTheKeyInAnySection", QStringList { u"[b]"_s, u"7=x"_s },
        QStringList { u"[a]"_s, u"7=first"_s, u"[b]"_s, u"7=second"_s }, { Fixed(u"[b]"), Key(u"7", u"x", u"first") } },
    { "KeyAsWrittenAndValueWithEquals", QStringList { u" 7 =a=b"_s, u"line without equals"_s, QString() },
        QStringList { u"7=base"_s, u" 7 =spaced"_s },
        { Key(u" 7 ", u"a=b", u"spaced"), Fixed(u"line without equals"), Fixed(u"") } },
};

INSTANTIATE_TEST_SUITE_P(Cases, TranslationRowsLoad, testing::ValuesIn(LoadCases),
    [](const testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

TEST(TranslationRows, SetValueChangesOnlyKeyRowsAndKeepsTheLineWhole)
{
    TTranslationRows rows;
    rows.Load(German, std::nullopt);
    // Row 0 is the header, row 1 already holds Laden, and index 3 is past the three rows; each
    // call returns false and changes nothing.
    EXPECT_FALSE(rows.SetValue(0, u"x"_s)) << "header";
    EXPECT_FALSE(rows.SetValue(1, u"Laden"_s)) << "same value";
    EXPECT_FALSE(rows.SetValue(3, u"x"_s)) << "no such row";
    // Each line-break character becomes a blank, so CR LF turns into two spaces and the row stays
    // a single line of the file.
    EXPECT_TRUE(rows.SetValue(1, u"Neu\r\nladen"_s));
    EXPECT_EQ(Shown(rows),
        (std::vector { Fixed(u"[TfmSelfTranslate]"), Key(u"32007", u"Neu  laden", u"Laden"),
            Key(u"32010", u"Speichern", u"Speichern") }));
}

TEST(TranslationRows, FileHasTheMarkAndCrLfAndHeadersAsTheyAre)
{
    TTranslationRows rows;
    // Headers, empty lines and the blanks around keys and equals signs are all written back
    // unchanged.
    rows.Load(QStringList { u"[credits]"_s, u"1=Zo\u00EB"_s, QString(), u"[TfmMain]"_s, u" 2 = x=y "_s }, std::nullopt);
    EXPECT_EQ(
        rows.FileContents(), QByteArray("\xEF\xBB\xBF[credits]\r\n1=Zo\xC3\xAB\r\n\r\n[TfmMain]\r\n 2 = x=y \r\n"));
    // With no rows at all, the file holds only the mark.
    EXPECT_EQ(TTranslationRows().FileContents(), QByteArray("\xEF\xBB\xBF"));
}

// Turns a section's lines into key and value pairs with TLanguageLine::Parse; a later line with
// the same key overwrites the earlier one.
std::map<quint16, QString> TextsOf(const QStringList &sectionLines)
{
    std::map<quint16, QString> texts;
    for (const QString &line : sectionLines) {
        const TLanguageLine parsed = TLanguageLine::Parse(line);
        texts[parsed.Key] = parsed.Value;
    }
    return texts;
}

// What the editor saves, the translator reads: every window's texts as the grid showed them.
TEST(TranslationRows, SavedFileReadsBackThroughTheTranslator)
{
    TMorvaneTranslator builtIn(u"Vantelo"_s);
    builtIn.SetLanguage(u"de"_s);
    TTranslationRows rows;
    // With no target, the rows start as a copy of the built-in German file, each value equal to
    // its original.
    rows.Load(std::nullopt, builtIn.GetLanguageFile(u"de"_s));
    ASSERT_FALSE(rows.IsEmpty());
    const auto edited = std::find_if(
        rows.Rows().cbegin(), rows.Rows().cend(), [](const TTranslationRow &row) { return row.Name == u"10003"_s; });
    ASSERT_NE(edited, rows.Rows().cend());
    // The new value holds an equals sign and a non-ASCII letter, so it checks that both survive
    // the save and that the read-back splits only at the first equals sign.
    ASSERT_TRUE(rows.SetValue(std::size_t(edited - rows.Rows().cbegin()), u"Bl\u00E4ttern = suchen"_s));

    TTestLanguageFolder folder;
    // de-at.lng is written to a folder that becomes the translator's only search folder; the type
    // check below confirms the translator reads this file and not a resource.
    ASSERT_TRUE(rows.Save(folder.Path() + u"de-at.lng"_s));
    TMorvaneTranslator translator(u"Vantelo"_s);
    translator.AppendPath(folder.Path());
    translator.SetLanguage(u"de-at"_s);
    ASSERT_EQ(translator.GetTranslationType(), TTranslationLanguageFileType::tlftFile);

    for (const char16_t *section : { u"credits", u"TfmMain", u"TfmSelfUpdate", u"TfmSelfTranslate" }) {
        SCOPED_TRACE(QString::fromUtf16(section).toStdString());
        TFakeWindow saved(QString::fromUtf16(section));
        translator.Translate(&saved);
        // The expected texts are the built-in German lines of the same section, with only the
        // edited key changed.
        std::map<quint16, QString> expected = TextsOf(builtIn.GetTranslateStrings(QString::fromUtf16(section)));
        if (saved.GetTranslateSectionName() == u"TfmMain"_s)
            expected[10003] = u"Bl\u00E4ttern = suchen"_s;
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(saved.Texts, expected);
        // Unregisters the window before it goes out of scope at the end of the iteration.
        translator.RemoveForm(&saved);
    }
}

TEST(TranslationRows, FailedSaveLeavesNoFile)
{
    TTestLanguageFolder folder;
    TTranslationRows rows;
    rows.Load(German, std::nullopt);
    // A file where the folder should be: no user, not even root, can write below it.
    const QString notAFolder = folder.Write(u"plain"_s, "x");
    // Saving below a plain file fails, and the folder listing afterwards shows that no partial or
    // temporary file was left.
    EXPECT_FALSE(rows.Save(notAFolder + u"/fr-ca.lng"_s));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList { u"plain.lng"_s });
}

} // namespace
