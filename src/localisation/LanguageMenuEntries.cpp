/*
 * Builds the Language menu: each locale offers at most one code with texts, the first of language
 * with country and language alone that has a file or resource. Entries are kept once per caption
 * and sorted by caption ignoring case.
 */
#include "localisation/LanguageMenuEntries.h"

#include "localisation/TMorvaneTranslator.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

std::optional<TMyLocaleInfo> AvailableEntry(const TMorvaneTranslator &translator, const QLocale &locale)
{
    // Country first, so a locale whose country has its own texts offers those; otherwise its
    // language-only texts stand for it.
    for (const bool withCountry : { true, false }) {
        TMyLocaleInfo info = translator.GetMyLocaleInfo(locale, withCountry);
        if (translator.IsTranslationAvailable(info.CountryLanguage))
            return info;
    }
    return std::nullopt;
}

} // namespace

std::vector<TMyLocaleInfo> LanguageMenuEntries(const TMorvaneTranslator &translator, const QList<QLocale> &locales)
{
    std::vector<TMyLocaleInfo> entries;
    QSet<QString> captions;
    for (const QLocale &locale : locales) {
        std::optional<TMyLocaleInfo> entry = AvailableEntry(translator, locale);
        if (!entry || captions.contains(entry->Caption))
            continue;
        captions.insert(entry->Caption);
        entries.push_back(std::move(*entry));
    }
    // stable_sort keeps the locales' order among captions that differ only in case.
    std::stable_sort(entries.begin(), entries.end(), [](const TMyLocaleInfo &a, const TMyLocaleInfo &b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    return entries;
}
