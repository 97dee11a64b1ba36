/*
 * Checks the hint shown for each control. A control name picks a topic, a control and its label
 * share one, and any other name, even an empty one, gets the default hint. Hints are read through
 * the translatable texts, so a translation replaces the built-in text, and an empty translation
 * falls back to the built-in default.
 */
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/THintHelper.h"

#include <gtest/gtest.h>

namespace {

// One case, where Name becomes the test name and Hint is the id of the expected text.
struct THintCase
{
    const char *Name;
    QString ControlName;
    TTextId Hint;
};

class HintHelperTest : public ::testing::TestWithParam<THintCase>
{
protected:
    // Keeps each case's text changes from reaching other tests.
    TScopedTranslatableTexts FTexts;
};

TEST_P(HintHelperTest, NamesPickTheirTopic)
{
    // Compared with the current text of the id rather than a fixed string, so the check holds in
    // any language.
    EXPECT_EQ(THintHelper::GetHint(GetParam().ControlName), TTranslatableTexts::Text(GetParam().Hint));
}

// A control and its label share a topic; everything else gets the default text.
const THintCase HintCases[] = {
    { "ChangeSignButton", QStringLiteral("btChangeAmountSign"), TextIds::HintAmountSign },
    { "AccountTypeBox", QStringLiteral("cbQIFAccountType"), TextIds::HintAccountTypeOwn },
    { "AccountTypeLabel", QStringLiteral("laQIFAccountType"), TextIds::HintAccountTypeOwn },
    { "AccountNameBox", QStringLiteral("edQIFAccountName"), TextIds::HintAccountNameOwn },
    { "AccountNameLabel", QStringLiteral("laQIFAccountName"), TextIds::HintAccountNameOwn },
    { "ClearedBox", QStringLiteral("ckMarkAllCleared"), TextIds::HintCleared },
    { "DatesBox", QStringLiteral("edQIFDateFormat"), TextIds::HintDateFormat },
    { "DatesLabel", QStringLiteral("laQIFDateFormat"), TextIds::HintDateFormat },
    { "EncodingBox", QStringLiteral("cbEncoding"), TextIds::HintEncoding },
    { "EncodingLabel", QStringLiteral("laEncoding"), TextIds::HintEncoding },
    { "OpenAfterSaveBox", QStringLiteral("ckOpenAfterSave"), TextIds::HintOpenAfter },
    { "TargetBox", QStringLiteral("cbTarget"), TextIds::HintTarget },
    { "TargetLabel", QStringLiteral("laTarget1"), TextIds::HintTarget },
    { "ConvertButton", QStringLiteral("btSave"), TextIds::HintConvert },
    { "Grid", QStringLiteral("lvImport"), TextIds::HintGrid },
    { "GridTab", QStringLiteral("tsGrid"), TextIds::HintGrid },
    { "FileBox", QStringLiteral("edFileName"), TextIds::HintBrowse },
    { "BrowseButton", QStringLiteral("btReadFile"), TextIds::HintBrowse },
    { "SelectAll", QStringLiteral("ckSelectAll"), TextIds::HintSelectAll },
    { "SourceTab", QStringLiteral("tsSource"), TextIds::HintSource },
    { "RawView", QStringLiteral("tsSourceRawView"), TextIds::HintSource },
    { "PayeeMappingTab", QStringLiteral("tsPayeeMapping"), TextIds::HintPayeeMapping },
    { "TabBar", QStringLiteral("pcMain"), TextIds::HintTabs },
    { "DecimalsGroup", QStringLiteral("grQIFOutDecimals"), TextIds::HintDecimals },
    { "AmountDecimals", QStringLiteral("edQIFDecimalAmounts"), TextIds::HintDecimals },
    { "CommaMark", QStringLiteral("rbQIFOutComma"), TextIds::HintDecimals },
    { "StatusBar", QStringLiteral("laStatus"), TextIds::HintDefault },
    { "EmptyName", QString(), TextIds::HintDefault },
};

// Test names come from the Name field.
INSTANTIATE_TEST_SUITE_P(Controls, HintHelperTest, ::testing::ValuesIn(HintCases),
    [](const ::testing::TestParamInfo<THintCase> &info) { return info.param.Name; });

TEST(HintHelper, FollowsTheLanguageButNeverGoesBlank)
{
    TScopedTranslatableTexts texts;
    // A translation in the main section replaces the built-in hint for that key.
    TTranslatableTexts::Assign(TextIds::MainSection, TextIds::HintTarget.Key, QStringLiteral("Zielprogramm wählen"));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("cbTarget")), QStringLiteral("Zielprogramm wählen"));
    // An empty translation of the default hint makes GetHint fall back to the built-in default
    // text.
    TTranslatableTexts::Assign(TextIds::MainSection, TextIds::HintDefault.Key, QString());
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("laStatus")), TTranslatableTexts::BuiltInText(TextIds::HintDefault));
}

} // namespace
