#include "localisation/SupportedLocales.h"

#include <QSet>
#include <QString>

QList<QLocale> SupportedLocales()
{
    static const QList<QLocale> locales = [] {
        QList<QLocale> supported;
        QSet<QString> seen;
        for (const QLocale &locale :
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            // Qt lists some locales twice under one name (a POSIX variant of en_US among them).
            if (locale.language() == QLocale::C || seen.contains(locale.name()))
                continue;
            seen.insert(locale.name());
            supported.append(locale);
        }
        return supported;
    }();
    return locales;
}
