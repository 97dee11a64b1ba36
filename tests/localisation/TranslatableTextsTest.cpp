/*
 * Tests the process-wide table of translatable texts. Each text starts as the program's built-in
 * text, and Assign changes only texts whose section and key are known. A TScopedTranslatableTexts
 * brings back the earlier table when it ends. A translator's pass over a window copies that
 * window's section texts into the table. Each test opens a scope first, so its assignments stay
 * within that test.
 */
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include "TFakeWindow.h"
#include "TestLanguageFolder.h"

#include <gtest/gtest.h>

namespace {

// One built-in text: the name gtest shows for the case, the text id, and the text expected both
// before any translation and as the built-in value.
struct TBuiltInCase
{
    const char *Name;
    TTextId Id;
    QString Text;
};

class BuiltInTextTest : public ::testing::TestWithParam<TBuiltInCase>
{
};

TEST_P(BuiltInTextTest, StartsAsTheProgramsOwnText)
{
    // Opening a scope starts again from the built-in texts, so Text and BuiltInText must agree
    // here.
    const TScopedTranslatableTexts texts;
    EXPECT_EQ(TTranslatableTexts::Text(GetParam().Id), GetParam().Text);
    EXPECT_EQ(TTranslatableTexts::BuiltInText(GetParam().Id), GetParam().Text);
}

const TBuiltInCase BuiltInCases[] = {
    { "RowColumn", TextIds::ColumnRowNumber, QStringLiteral("Row #") },
    // The grid's own caption, not the English file's "Record Type".
    { "RecordTypeColumn", TextIds::ColumnRecordType, QStringLiteral("DEBIT/CREDIT") },
    { "SplitColumn", TextIds::ColumnSplit4, QStringLiteral("Split 4") },
    { "OpenDialogTitle", TextIds::OpenDialogTitle, QStringLiteral("Select a transaction file(s)") },
    { "Placeholder", TextIds::FileNamePlaceholder, QStringLiteral("Type a file name here or browse and load...") },
    { "CannotSave", TextIds::MessageCannotSave, QStringLiteral("Cannot save to this file") },
    { "DefaultHint", TextIds::HintDefault,
        QStringLiteral("Hover your mouse over things that are not clear. Visit Help page to see a brief introduction "
                       "about how the process works") },
    { "SendFailedHasTwoLines", TextIds::MessageSendLanguageFileFailed,
        QStringLiteral("Unable to send the file.\nPlease send us the file by email (%s)") },
};

// The naming lambda uses TBuiltInCase::Name, so a failure names the case, for example SplitColumn,
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Texts, BuiltInTextTest, ::testing::ValuesIn(BuiltInCases),
    [](const ::testing::TestParamInfo<TBuiltInCase> &info) { return std::string(info.param.Name); });

TEST(TranslatableTexts, AssignChangesOnlyKnownTexts)
{
    const TScopedTranslatableTexts texts;
    // The section is matched without regard to case: lowercase tfmmain still reaches the TfmMain
    // amount text, while BuiltInText keeps Amount.
    EXPECT_TRUE(TTranslatableTexts::Assign(u"tfmmain", 10022, QStringLiteral("Betrag")));
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("Betrag"));
    EXPECT_EQ(TTranslatableTexts::BuiltInText(TextIds::ColumnAmount), QStringLiteral("Amount"));

    // A caption key and a key of another window's section are no translatable texts.
    EXPECT_FALSE(TTranslatableTexts::Assign(u"TfmMain", 10003, QStringLiteral("x")));
    // Key 10022 is known only under TfmMain, so the same key under TfmSelfTranslate is refused and
    // the German amount text stays.
    EXPECT_FALSE(TTranslatableTexts::Assign(u"TfmSelfTranslate", 10022, QStringLiteral("x")));
    // An id that is not in the table gives an empty string.
    EXPECT_EQ(TTranslatableTexts::Text(TTextId { u"TfmMain", 10003 }), QString());
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("Betrag"));
}

TEST(TranslatableTexts, ScopeRestoresThePreviousTexts)
{
    const TScopedTranslatableTexts outer;
    TTranslatableTexts::Assign(u"TfmMain", 10063, QStringLiteral("outer"));
    {
        const TScopedTranslatableTexts inner;
        // The inner scope starts from the built-in text, not from the value the outer scope
        // assigned.
        EXPECT_EQ(TTranslatableTexts::Text(TextIds::MessageCannotSave), QStringLiteral("Cannot save to this file"));
        TTranslatableTexts::Assign(u"TfmMain", 10063, QStringLiteral("inner"));
    }
    // Ending the inner scope brings back the value assigned before it opened.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::MessageCannotSave), QStringLiteral("outer"));
}

class TranslationPassTest : public ::testing::Test
{
protected:
    // The test folder is the only search folder, so files written in a test are found; codes
    // without a file, such as de and pl here, use the built-in resources.
    TranslationPassTest() { Translator.AppendPath(Folder.Path()); }

    // Declared first, so it is destroyed last, after the translator and the folder, when it brings
    // back the texts the test found.
    TScopedTranslatableTexts Texts;
    TTestLanguageFolder Folder;
    TMorvaneTranslator Translator { QStringLiteral("Vantelo") };
};

TEST_F(TranslationPassTest, PassOverAWindowSetsTheTextsOfItsSection)
{
    TFakeWindow main(QStringLiteral("TfmMain"));
    Translator.SetLanguage(QStringLiteral("de"));
    Translator.Translate(&main);
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("Betrag"));
    // The table's default hint equals what the pass gave the window under key 10461, so the table
    // takes the same section lines the window gets.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::HintDefault), main.Text(10461));
    // Texts of a window that has not been translated stay as they were.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::QuestionSendLanguageFile),
        TTranslatableTexts::BuiltInText(TextIds::QuestionSendLanguageFile));

    // Switching to a language without texts keeps the German texts.
    Translator.SetLanguage(QStringLiteral("default"));
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("Betrag"));
}

TEST_F(TranslationPassTest, EditorTextsOutliveTheEditor)
{
    {
        TFakeWindow editor(QStringLiteral("TfmSelfTranslate"));
        Translator.SetLanguage(QStringLiteral("pl"));
        Translator.Translate(&editor);
        // Unregistering the editor before it is destroyed ends the translator's link to it; the
        // texts it put in the table stay, as the check after the scope shows.
        Translator.RemoveForm(&editor);
    }
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::MessageReceivedResponse), QStringLiteral("Otrzymana odpowiedź:"));
}

TEST_F(TranslationPassTest, TextsFromAnotherSectionOfTheFileDoNotLeak)
{
    // Both sections carry key 10022; only the line in the TfmMain section may set the amount
    // column text.
    Folder.Write(QStringLiteral("xx"), "[TfmSelfTranslate]\n10022=wrong window\n[TfmMain]\n10022=right window\n");
    Translator.SetLanguage(QStringLiteral("xx"));
    TFakeWindow editor(QStringLiteral("TfmSelfTranslate"));
    Translator.Translate(&editor);
    // The editor's pass leaves the amount text built-in, even though the editor's own section has
    // a 10022 line.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("Amount"));
    TFakeWindow main(QStringLiteral("TfmMain"));
    Translator.Translate(&main);
    // Only a pass over a TfmMain window takes the 10022 line from the TfmMain section.
    EXPECT_EQ(TTranslatableTexts::Text(TextIds::ColumnAmount), QStringLiteral("right window"));
}

} // namespace
