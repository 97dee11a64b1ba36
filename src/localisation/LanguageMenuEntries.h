#pragma once

#include "localisation/TMyLocaleInfo.h"

#include <QList>
#include <QLocale>

#include <vector>

class TMorvaneTranslator;

// The entries of the Language menu: one per distinct caption among the locales whose
// language, with its country or else alone, has texts; sorted by caption ignoring case.
// Each entry's CountryLanguage is the code to switch to.
std::vector<TMyLocaleInfo> LanguageMenuEntries(const TMorvaneTranslator &translator, const QList<QLocale> &locales);
