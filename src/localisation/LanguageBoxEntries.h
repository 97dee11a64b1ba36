#pragma once

#include "localisation/TMyLocaleInfo.h"

#include <QList>
#include <QLocale>

#include <vector>

class TMorvaneTranslator;

enum class TLanguageBoxContent
{
    // Only the languages that have texts (a language file or a built-in one).
    WithTexts,
    Every,
};

// The entries of the translation editor's language boxes: for each locale in the given order,
// its language alone and then its language with its country, each skipped when an entry with
// the same caption was already made; sorted by caption ignoring case. Each entry's
// CountryLanguage is the code it stands for.
std::vector<TMyLocaleInfo> LanguageBoxEntries(
    const TMorvaneTranslator &translator, const QList<QLocale> &locales, TLanguageBoxContent content);
