/*
 * Saves the current text table and short month names, installs the built-in table and an empty
 * month list, and puts both saved values back on destruction.
 */
#include "localisation/TScopedTranslatableTexts.h"

TScopedTranslatableTexts::TScopedTranslatableTexts()
    : FPrevious(TTranslatableTexts::CurrentTable())
    , FPreviousMonths(TTranslatableTexts::ShortMonthNames())
{
    TTranslatableTexts::CurrentTable() = TTranslatableTexts::BuiltInTable();
    TTranslatableTexts::SetShortMonthNames({});
}

TScopedTranslatableTexts::~TScopedTranslatableTexts()
{
    TTranslatableTexts::CurrentTable() = FPrevious;
    TTranslatableTexts::SetShortMonthNames(FPreviousMonths);
}
