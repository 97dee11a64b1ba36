#include "localisation/TScopedTranslatableTexts.h"

TScopedTranslatableTexts::TScopedTranslatableTexts()
    : FPrevious(TTranslatableTexts::CurrentTable())
{
    TTranslatableTexts::CurrentTable() = TTranslatableTexts::BuiltInTable();
}

TScopedTranslatableTexts::~TScopedTranslatableTexts() { TTranslatableTexts::CurrentTable() = FPrevious; }
