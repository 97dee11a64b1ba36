#include "localisation/LanguageBoxEntries.h"

#include "localisation/TMorvaneTranslator.h"

#include <QSet>

#include <algorithm>

std::vector<TMyLocaleInfo> LanguageBoxEntries(
    const TMorvaneTranslator &translator, const QList<QLocale> &locales, TLanguageBoxContent content)
{
    std::vector<TMyLocaleInfo> entries;
    QSet<QString> captions;
    for (const QLocale &locale : locales) {
        for (const bool withCountry : { false, true }) {
            TMyLocaleInfo info = translator.GetMyLocaleInfo(locale, withCountry);
            // A caption names one code, so it is asked about once: most locales repeat their
            // language-only entry, and asking for texts looks for files.
            if (captions.contains(info.Caption))
                continue;
            captions.insert(info.Caption);
            if (content == TLanguageBoxContent::Every || translator.IsTranslationAvailable(info.CountryLanguage))
                entries.push_back(std::move(info));
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TMyLocaleInfo &a, const TMyLocaleInfo &b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    return entries;
}
