#pragma once

#include "localisation/TTranslatableTexts.h"

// Puts every translatable text back to its built-in English value for its lifetime and
// restores the previous values afterwards, so that a test starts from the built-in texts and
// leaves no translation behind.
class TScopedTranslatableTexts
{
public:
    TScopedTranslatableTexts();
    ~TScopedTranslatableTexts();
    TScopedTranslatableTexts(const TScopedTranslatableTexts &) = delete;
    TScopedTranslatableTexts &operator=(const TScopedTranslatableTexts &) = delete;

private:
    TTranslatableTexts::TTable FPrevious;
    QStringList FPreviousMonths;
};
